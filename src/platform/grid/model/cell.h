/// One cell: a set of optional properties, so that defaults and a source's values can be laid over each other.
#pragma once

#include "platform/grid/model/list_items.h"

#include <QColor>
#include <QIcon>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QFont;

namespace grid {

/// The bits of `Cell::flags`. Callers store and pass these numbers.
namespace property {
enum : std::uint32_t {
    text = 0x1,
    mask = 0x2,
    label = 0x4,
    dataType = 0x8,
    type = 0x20,
    style = 0x40,
    textColor = 0x80,
    backColor = 0x100,
    highlightTextColor = 0x200,
    highlightBackColor = 0x400,
    border = 0x800,
    font = 0x2000,
    bitmap = 0x4000,
    alignment = 0x8000,
    join = 0x20000,
    readOnly = 0x1000000,
    icon = 0x4000000,
};
}

namespace data_type {
enum : int { text = 1, number = 2, boolean = 3, time = 4 };
}

/// The built-in cell types. Added ones follow.
namespace cell_type {
enum : int { normal, dropList, checkBox, arrow, button, sortArrow };
}

/// Bits of `Cell::style`; each belongs to one cell type.
namespace style {
enum : int { multiLine = 0x2, sortDescending = 0x10, sortAscending = 0x20, buttonOnlyWhenCurrent = 0x200 };
}

namespace align {
enum : int { left = 1, right = 2, center = 4, top = 8, bottom = 16, middle = 32 };
}

/// Thin lines. The same four bits mean medium lines when shifted left by 4, and thick ones by 8.
namespace border {
enum : int { left = 1, top = 2, right = 4, bottom = 8, recessed = 0x1000, raised = 0x2000 };
}

namespace check_state {
enum : int { off, on, grayed };
}

/// The origin of joined cells holds how many more columns and rows it spans; the others hold the way back to it.
struct Join {
    bool origin = false;
    int cols = 0;
    int rows = 0;

    bool operator==(const Join&) const = default;
};

/// A getter answers a neutral value while its property is not set. Unsetting keeps the value, which
/// `setFlags` can bring back.
class Cell {
public:
    std::uint32_t flags() const { return flags_; }
    void setFlags(std::uint32_t flags) { flags_ = flags; }
    bool has(std::uint32_t anyOf) const { return (flags_ & anyOf) != 0; }
    void unset(std::uint32_t properties) { flags_ &= ~properties; }
    /// Unsets everything and drops the list items.
    void clear();
    /// Takes over the properties that are set in `other`, and its list items if it has any.
    void merge(const Cell& other);

    QString text() const { return get(property::text, text_); }
    /// The text last given, even if the property has been unset since.
    const QString& lastText() const { return text_; }
    void setText(QString text, int dataType = data_type::text);
    /// Numbers and truth values are held as text.
    double number() const;
    void setNumber(double number);
    bool boolean() const;
    void setBoolean(bool value);
    int dataType() const { return has(property::dataType) ? dataType_ : int{data_type::text}; }
    void setDataType(int type) { set(property::dataType, dataType_, type); }

    QString mask() const { return get(property::mask, mask_); }
    void setMask(QString mask) { set(property::mask, mask_, std::move(mask)); }
    QString label() const { return get(property::label, label_); }
    void setLabel(QString label) { set(property::label, label_, std::move(label)); }
    int type() const { return get(property::type, type_); }
    void setType(int type) { set(property::type, type_, type); }
    int style() const { return get(property::style, style_); }
    void setStyle(int style) { set(property::style, style_, style); }
    bool isMultiLine() const { return type() == cell_type::normal && (style() & style::multiLine) != 0; }
    bool readOnly() const { return get(property::readOnly, readOnly_); }
    void setReadOnly(bool readOnly) { set(property::readOnly, readOnly_, readOnly); }
    int alignment() const { return get(property::alignment, alignment_); }
    void setAlignment(int alignment) { set(property::alignment, alignment_, alignment); }
    int border() const { return get(property::border, border_); }
    void setBorder(int border) { set(property::border, border_, border); }

    /// Colours that are not set are invalid; the palette then decides.
    QColor textColor() const { return get(property::textColor, textColor_); }
    void setTextColor(QColor color) { set(property::textColor, textColor_, color); }
    QColor backColor() const { return get(property::backColor, backColor_); }
    void setBackColor(QColor color) { set(property::backColor, backColor_, color); }
    QColor highlightTextColor() const { return get(property::highlightTextColor, highlightTextColor_); }
    void setHighlightTextColor(QColor color) { set(property::highlightTextColor, highlightTextColor_, color); }
    QColor highlightBackColor() const { return get(property::highlightBackColor, highlightBackColor_); }
    void setHighlightBackColor(QColor color) { set(property::highlightBackColor, highlightBackColor_, color); }

    const QFont* font() const { return has(property::font) ? font_.get() : nullptr; }
    void setFont(std::shared_ptr<const QFont> font) { set(property::font, font_, std::move(font)); }
    /// Shown in the middle of a cell without text, else before the text.
    QIcon bitmap() const { return get(property::bitmap, bitmap_); }
    void setBitmap(QIcon bitmap) { set(property::bitmap, bitmap_, std::move(bitmap)); }
    /// Always shown at the left.
    QIcon icon() const { return get(property::icon, icon_); }
    void setIcon(QIcon icon) { set(property::icon, icon_, std::move(icon)); }

    std::optional<Join> join() const { return has(property::join) ? std::optional(join_) : std::nullopt; }
    void setJoin(Join join) { set(property::join, join_, join); }

    /// Null for a cell without a list.
    const std::shared_ptr<const ListItems>& items() const { return items_; }
    void setItems(std::shared_ptr<const ListItems> items) { items_ = std::move(items); }

private:
    template <class T>
    T get(std::uint32_t property, const T& slot) const {
        return has(property) ? slot : T{};
    }
    template <class T>
    void set(std::uint32_t property, T& slot, T value) {
        slot = std::move(value);
        flags_ |= property;
    }

    std::uint32_t flags_ = 0;
    int dataType_ = data_type::text;
    int type_ = cell_type::normal;
    int style_ = 0;
    int alignment_ = 0;
    int border_ = 0;
    bool readOnly_ = false;
    Join join_;
    QString text_, mask_, label_;
    QColor textColor_, backColor_, highlightTextColor_, highlightBackColor_;
    QIcon bitmap_, icon_;
    std::shared_ptr<const QFont> font_;
    std::shared_ptr<const ListItems> items_;
};

/// The whole number that a text begins with, after blanks and a sign; 0 without digits. "12abc" is 12.
int leadingInteger(QStringView text);

}  // namespace grid
