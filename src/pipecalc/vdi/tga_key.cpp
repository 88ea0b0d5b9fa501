/*
 * Reads, writes and compares the fixed-width decimal fields of an article key through one table
 * that maps a level to its offset and width. Reading signals trouble with negative marks, and the
 * comparisons build on those marks, while writing throws. Whole keys are compared level by level
 * along the front of the table.
 */
#include "pipecalc/vdi/tga_key.h"

#include "platform/core/error.h"

#include <array>

namespace pipecalc {
namespace {

struct Place {
    int level;
    int offset;
    int width;
};

// The order matters: `compareLevels` walks a prefix of this table, so the 15 product levels must
// stay in front of 700 and 760.
constexpr std::array<Place, 17> places{{{100, 0, 2},
                                        {110, 2, 2},
                                        {160, 4, 2},
                                        {200, 6, 2},
                                        {250, 8, 2},
                                        {260, 10, 2},
                                        {300, 12, 2},
                                        {350, 14, 2},
                                        {360, 16, 2},
                                        {400, 18, 2},
                                        {450, 20, 2},
                                        {460, 22, 2},
                                        {500, 24, 2},
                                        {550, 26, 2},
                                        {560, 28, 2},
                                        {700, 30, 4},
                                        {760, 34, 2}}};
constexpr int keyLength = 36;
constexpr std::size_t productLevels = 15;

const Place* placeOf(int level) {
    for (const Place& place : places) {
        if (place.level == level)
            return &place;
    }
    return nullptr;
}

// The first result other than 1 decides, so an early mismatch (0) hides an unreadable level (-1)
// further on.
int compareLevels(const QString& a, const QString& b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (const int result = vdiCompareKeyLevel(places[i].level, a, b); result != 1)
            return result;
    }
    return 1;
}

}  // namespace

int vdiGetKeyLevel(int level, const QString& key) {
    const Place* place = placeOf(level);
    if (!place)
        return tgaUnknownLevel;
    const QStringView field = QStringView(key).mid(place->offset, place->width);
    if (field.size() < place->width)
        return tgaNoNumber;
    if (std::ranges::all_of(field, [](QChar c) { return c == u'?'; }))
        return tgaAnyValue;
    int value = 0;
    int sign = 1;
    bool digits = false;
    // A sign counts only before the digits: "-5" gives -5, "5-" and "1?" give no number. The
    // widest field holds four characters, so the lowest value is -999 and cannot collide with the
    // marks from -1000 down.
    for (const QChar c : field) {
        if (c == u'+' || c == u'-') {
            if (digits)
                return tgaNoNumber;
            sign = c == u'-' ? -1 : 1;
        } else if (c >= u'0' && c <= u'9') {
            value = value * 10 + (c.unicode() - u'0');
            digits = true;
        } else {
            return tgaNoNumber;
        }
    }
    return digits ? sign * value : tgaNoNumber;
}

void vdiSetKeyLevel(int level, QString& key, int index) {
    const Place* place = placeOf(level);
    if (!place)
        throw core::Error(QString("Unknown level of a TGA key: %1").arg(level));
    // The bound is 100 for two digits and 10000 for level 700, so a number never outgrows its
    // field and shifts the ones behind it.
    int largest = 1;
    for (int i = 0; i < place->width; ++i)
        largest *= 10;
    if (index != tgaAnyValue && (index < 0 || index >= largest))
        throw core::Error(QString("Level %1 of a TGA key cannot hold %2").arg(level).arg(index));
    // Padding keeps the offsets valid; levels still blank read as `tgaNoNumber` until they are
    // set.
    if (key.size() < keyLength)
        key = key.leftJustified(keyLength, u' ');
    const QString field =
        index == tgaAnyValue ? QString(place->width, u'?') : QString::number(index).rightJustified(place->width, u'0');
    key.replace(place->offset, place->width, field);
}

int vdiCompareKeyLevel(int level, const QString& a, const QString& b) {
    const int left = vdiGetKeyLevel(level, a);
    const int right = vdiGetKeyLevel(level, b);
    // The marks must be caught before the equality below, or two unreadable levels would count as
    // equal.
    if (left == tgaUnknownLevel || left == tgaNoNumber || right == tgaUnknownLevel || right == tgaNoNumber)
        return -1;
    return left == tgaAnyValue || right == tgaAnyValue || left == right ? 1 : 0;
}

int vdiCompareProductKeys(const QString& a, const QString& b) {
    return compareLevels(a, b, productLevels);
}

int vdiCompareValveKeys(const QString& a, const QString& b) {
    return compareLevels(a, b, places.size());
}

QString vdiZeroKey() {
    return QString(keyLength, u'0');
}

// For 1 and 5 the key is "0105" followed by 32 question marks.
QString vdiProductPattern(int index100, int index110) {
    QString key(keyLength, u'?');
    vdiSetKeyLevel(100, key, index100);
    vdiSetKeyLevel(110, key, index110);
    return key;
}

}  // namespace pipecalc
