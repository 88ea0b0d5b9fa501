/// Framed boxes of labelled values, the blocks of which the forms of the building reports are made.
#pragma once

#include "corelib/records/recordset.h"
#include "platform/core/locale.h"
#include "platform/report/table.h"

namespace energymod {

/// For the wide tables: "Arial Narrow", or a smaller "Arial" where it is missing.
report::Font narrowFont(double size);

/// A stored figure as its field shows it: a single by the digits it holds, not by its binary value, which lies a
/// little off many a decimal (0.145 just below it), so that both round it the same way.
inline double figureOf(const corelib::IZqRecordset& rows, const QString& name) {
    const core::Variant value = rows.Value(name);
    return value.type() == core::Variant::Type::Float ? core::ownDigits(value.toFloat()) : value.toDouble();
}

}  // namespace energymod

namespace energymod::boxes {

inline constexpr int gap = 114;
inline constexpr int padding = 60;

/// A label, its value and the unit behind it. A text as value takes the place of the unit too.
struct Entry {
    QString label;
    report::Cell value{};
    QString unit{};
};

inline Entry number(const QString& label, double value, int decimals, const QString& unit = {}) {
    return {label, report::Cell(value).decimals(decimals), unit};
}

/// Without a value, because it was not calculated, the place of the number stays empty beside its unit.
inline Entry number(const QString& label, std::optional<double> value, int decimals, const QString& unit = {}) {
    return value ? number(label, *value, decimals, unit) : Entry{label, report::Cell(), unit};
}

struct Widths {
    int value = 900;
    int unit = 900;
};

/// Values with their labels and units, their decimals under each other; `text` is a line before them.
void addList(report::Section& band, const report::Box& box, const std::vector<Entry>& entries, const QString& text = {},
             Widths widths = {});

/// A frame with a bold title; answers the place inside for what it holds.
report::Box addFrame(report::Section& band, const report::Box& box, const QString& title);

inline void addBox(report::Section& band, const report::Box& box, const QString& title,
                   const std::vector<Entry>& entries, const QString& text = {}, Widths widths = {}) {
    addList(band, addFrame(band, box, title), entries, text, widths);
}

/// The height of a box that holds `lines` lines below its title.
constexpr int heightFor(int lines) {
    return 2 * padding + (lines + 1) * report::rowHeight;
}

}  // namespace energymod::boxes
