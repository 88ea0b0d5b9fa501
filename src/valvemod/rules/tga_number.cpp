/*
 * Reads and writes the numbered parts of the article code by their place. getVdiOTgaPos holds the
 * layout, and both reading and writing go through it; the valve-part functions first translate
 * their own numbering into code parts. Places count from 1 while QString counts from 0, hence the
 * start - 1 in the string calls.
 */
#include "valvemod/rules/tga_number.h"

#include "platform/core/error.h"

namespace valvemod {

namespace {

/// Parts 0 to 14 have two digits, 15 (the nominal size) four, 16 (the accessory) two.
constexpr int dnPart = 15;
constexpr int accessoryPart = 16;

core::Error valveError(const QString& source, const QString& description) {
    return core::Error(core::errc::objectBase, description, source);
}

}  // namespace

QString newTgaNumber() {
    return QString(tgaLength, u'0');
}

void getVdiOTgaPos(int ePart, int& lStart, int& lLen) {
    if (ePart < 0 || ePart >= tgaPartCount)
        throw valveError("getVdiOTgaPos", "unknown ZqVdiOTgaPart");
    if (ePart == dnPart) {
        lStart = 31;
        lLen = 4;
    } else if (ePart == accessoryPart) {
        lStart = 35;
        lLen = 2;
    } else {
        // Part 3 begins at place 7. Parts 0 to 14 fill places 1 to 30, so part 15 follows at 31
        // and part 16 ends at 36, the full length.
        lStart = 2 * ePart + 1;
        lLen = 2;
    }
}

int getVdiOTgaPart(const QString& sTga, int ePart) {
    int start = 0;
    int length = 0;
    getVdiOTgaPos(ePart, start, length);
    if (sTga.size() < start - 1 + length)
        return -1;
    const QString digits = sTga.mid(start - 1, length);
    // toInt alone would also accept a sign or a leading blank, such as "+5".
    for (const QChar c : digits)
        if (!c.isDigit())
            return -1;
    return digits.toInt();
}

QString setVdiOTgaPart(const QString& sTga, int ePart, const core::Variant& vValue) {
    int start = 0;
    int length = 0;
    getVdiOTgaPos(ePart, start, length);
    // In a two-digit part 7 becomes "07" and 123 becomes "12". A code that is too short is filled
    // with zeros up to the end of the part.
    QString text = vValue.toString().left(length);
    text = text.rightJustified(length, u'0');
    QString result = sTga;
    if (result.size() < start - 1 + length)
        result = result.leftJustified(start - 1 + length, u'0');
    return result.replace(start - 1, length, text);
}

int tgaPartOf(int eValvePart) {
    // Indexed by valvePart_t_, so the order has to follow that enum: ValvePart_DN, value 8, gives
    // part 15.
    static constexpr int parts[valvePartCount] = {2, 3, 4, 5, 6, 9, 10, accessoryPart, dnPart};
    if (eValvePart < 0 || eValvePart >= valvePartCount)
        throw valveError("getTgaPart", "unknown ValvePart");
    return parts[eValvePart];
}

int getTgaPart(const QString& sTGA, int eValvePart) {
    return getVdiOTgaPart(sTGA, tgaPartOf(eValvePart));
}

int getValveFlagPart(int eValvePart) {
    if (eValvePart < ValvePart_Antrieb || eValvePart > ValvePart_Oberflaeche)
        throw valveError("getValveFlagPart", "unknown ValvePart");
    // ValvePart_Werkstoff is 5 and gives 32, the matching valveFlagPart_t_ value.
    return 1 << eValvePart;
}

}  // namespace valvemod
