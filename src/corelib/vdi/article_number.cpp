/*
 * Maps part numbers such as 110 to places in the text of an article number and reads, writes and
 * compares the parts there. `set` and `get` both find their place through `calcOffest`, and the
 * comparisons go through `get`, so a part that cannot be read throws instead of counting as
 * different.
 */
#include "corelib/vdi/article_number.h"

#include <array>

namespace corelib {
namespace {

struct Part {
    int part;
    int offset;
    int width;
};

// The parts lie end to end: fifteen of width 3 fill 0 to 44, then 700 takes 45 to 49 and 760 takes
// 50 to 52, which makes `usedLength` 53. The order matters too, since `productParts` selects the
// first fifteen.
constexpr std::array<Part, 17> parts{{{100, 0, 3},
                                      {110, 3, 3},
                                      {160, 6, 3},
                                      {200, 9, 3},
                                      {250, 12, 3},
                                      {260, 15, 3},
                                      {300, 18, 3},
                                      {350, 21, 3},
                                      {360, 24, 3},
                                      {400, 27, 3},
                                      {450, 30, 3},
                                      {460, 33, 3},
                                      {500, 36, 3},
                                      {550, 39, 3},
                                      {560, 42, 3},
                                      {700, 45, 5},
                                      {760, 50, 3}}};
constexpr std::size_t productParts = 15;

QString errorText(ZqVdiTGAnr_t_::ErrorType type) {
    switch (type) {
    case ZqVdiTGAnr_t_::ErrInvalidPart: return "invalid TGA no. part, value: ";
    case ZqVdiTGAnr_t_::ErrUnknownSA: return "unkown SA, value: ";
    }
    ZQ_UNREACH("Unknown Error_t_::ErrorType");
}

}  // namespace

ZqVdiTGAnr_t_::Error_t_::Error_t_(ErrorType type, const QString& value, Position where)
    : ClassError(type, "VectorLongError: " + errorText(type) + value, where) {}

int ZqVdiTGAnr_t_::calcOffest(int part, int& width) {
    for (const Part& place : parts) {
        if (place.part == part) {
            width = place.width;
            return place.offset;
        }
    }
    throwError(Error_t_(ErrInvalidPart, QString::number(part)));
}

void ZqVdiTGAnr_t_::set(int part, int value) {
    int width = 0;
    const int offset = calcOffest(part, width);
    const int largest = width == 3 ? 999 : 99999;
    // Checked before anything is written. `anyValue` is negative and has to be let through
    // explicitly.
    if (value != anyValue && (value < 0 || value > largest))
        throwError(Error_t_(ErrInvalidPart, QString::number(value)));
    // Part 110 with the value 7 becomes "007" at characters 3 to 5.
    const QString text = value == anyValue ? QString(width, u'?') : QString::number(value).rightJustified(width, u'0');
    for (int i = 0; i < width; ++i)
        (*this)[offset + i] = text[i].unicode();
}

int ZqVdiTGAnr_t_::get(int part) const {
    int width = 0;
    const int offset = calcOffest(part, width);
    const QStringView text = view().mid(offset, width);
    if (std::ranges::all_of(text, [](QChar c) { return c == u'?'; }))
        return anyValue;
    // Needed before `toInt`, which would ignore blanks around a number. A part with only some
    // question marks, "0?7", fails here, and so does a part still blank from default construction.
    if (!std::ranges::all_of(text, [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-'; }))
        throwError(Error_t_(ErrInvalidPart, text.toString()));
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throwError(Error_t_(ErrInvalidPart, text.toString()));
    return value;
}

void ZqVdiTGAnr_t_::setQuery() {
    // The characters beyond the used 53 stay as they are.
    for (int i = 0; i < usedLength; ++i)
        (*this)[i] = u'?';
}

void ZqVdiTGAnr_t_::reset() {
    for (int i = 0; i < usedLength; ++i)
        (*this)[i] = u'0';
}

bool ZqVdiTGAnr_t_::comp(const ZqVdiTGAnr_t_& other) const {
    for (std::size_t i = 0; i < productParts; ++i) {
        if (!comp(parts[i].part, other))
            return false;
    }
    return true;
}

bool ZqVdiTGAnr_t_::comp(int part, const ZqVdiTGAnr_t_& other) const {
    return comp(get(part), other.get(part));
}

}  // namespace corelib
