/*
 * Lays cells over each other and converts between the text a cell holds and numbers or truth
 * values. The property bits in flags_ decide what merge() copies, so a property unset in the upper
 * cell lets the lower one show through.
 */
#include "platform/grid/model/cell.h"

#include "platform/core/locale.h"

#include <cmath>
#include <limits>

namespace grid {

// The values stay in their slots, so lastText() still answers the old text.
void Cell::clear() {
    flags_ = 0;
    items_.reset();
}

void Cell::merge(const Cell& other) {
    // The list has no property bit, so it must be taken before the return for a cell without
    // flags.
    if (other.items_)
        items_ = other.items_;
    if (other.flags_ == 0)
        return;
    const auto take = [&](std::uint32_t property, auto slot) {
        if (other.has(property))
            this->*slot = other.*slot;
    };
    take(property::text, &Cell::text_);
    take(property::mask, &Cell::mask_);
    take(property::label, &Cell::label_);
    take(property::dataType, &Cell::dataType_);
    take(property::type, &Cell::type_);
    take(property::style, &Cell::style_);
    take(property::textColor, &Cell::textColor_);
    take(property::backColor, &Cell::backColor_);
    take(property::highlightTextColor, &Cell::highlightTextColor_);
    take(property::highlightBackColor, &Cell::highlightBackColor_);
    take(property::border, &Cell::border_);
    take(property::font, &Cell::font_);
    take(property::bitmap, &Cell::bitmap_);
    take(property::alignment, &Cell::alignment_);
    take(property::join, &Cell::join_);
    take(property::readOnly, &Cell::readOnly_);
    take(property::icon, &Cell::icon_);
    // Adds bits and removes none: what was set here before stays set.
    flags_ |= other.flags_;
}

void Cell::setText(QString text, int dataType) {
    set(property::text, text_, std::move(text));
    setDataType(dataType);
}

double Cell::number() const {
    return core::leadingNumber(text());
}

// Written with a decimal point in any locale and six decimals: 1.5 becomes "1.500000", and smaller
// fractions are rounded away.
void Cell::setNumber(double number) {
    setText(QString::number(number, 'f', 6), data_type::number);
}

int leadingInteger(QStringView text) {
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    const bool negative = at < text.size() && text[at] == u'-';
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    // Capped after each digit, so 64 bits suffice for any length. "99999999999" gives 2147483647,
    // with a minus sign -2147483647.
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        value = std::min<std::int64_t>(value * 10 + (text[at].unicode() - u'0'), std::numeric_limits<int>::max());
    return static_cast<int>(negative ? -value : value);
}

bool Cell::boolean() const {
    // "true", "T" and "12abc" are true; "0", "0.9", "False" and "x" are not.
    return text_.startsWith(u't', Qt::CaseInsensitive) || leadingInteger(text_) != 0;
}

void Cell::setBoolean(bool value) {
    setText(value ? "1" : "0", data_type::boolean);
}

}  // namespace grid
