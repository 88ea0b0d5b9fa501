/*
 * Draws a bar chart, with optional line series, rules and a value table, onto a canvas.
 * Construction turns the bar series into a flat list of bars whose slots and stacked ends are
 * settled; drawing then reads that list for the axis ranges as well as for the boxes. Layout comes
 * before paint: the table's height and the axes' widths fix the width of a category, which in turn
 * decides whether labels and table values stand upright. Painting goes from back to front, and
 * bars, points, labels and filled table cells leave hot spots on the canvas.
 */
#include "platform/chart/canvas.h"

#include "platform/core/locale.h"

#include <QPainter>

#include <cmath>

namespace chart {
namespace {

constexpr double barShare = 0.7;  ///< of a category's width
constexpr double widestBar = 90;

// A series may be shorter than the list of categories; what it lacks reads as NAN, which callers
// treat as a missing value.
double valueAt(const Series& series, int category) {
    return category < std::ssize(series.values) ? series.values[category] : NAN;
}

/// One bar, or one piece of a stack.
struct Bar {
    int series;
    int category;
    int slot;  ///< its place among the bars that stand side by side
    // Both ends are in the units of the axis, not pixels; for a negative value `to` lies below
    // `from`.
    double from;
    double to;
};

// Holds references to the canvas and the chart, so both must outlive it.
class BarPainter {
public:
    BarPainter(Canvas& canvas, const BarChart& chart)
        : canvas_(canvas), painter_(canvas.painter), chart_(chart),
          categories_(static_cast<int>(chart.categories.size())) {
        // The longest series counts too, so values beyond the last category name still get a
        // place.
        for (const Series& series : chart.series)
            categories_ = std::max(categories_, static_cast<int>(series.values.size()));
        stackBars();
    }

    void draw() {
        canvas_.begin(chart_.look, chart_.title);
        // With a value table the row heads carry the swatches and names instead.
        if (!chart_.valueTable)
            canvas_.legend(legendEntries());
        const QRectF free = canvas_.free.adjusted(0, gap, 0, 0);
        const auto rows = static_cast<double>(std::ssize(chart_.series));
        double leftWidth = 0;
        // The plot needs the table's height to measure its axes, while the table's layout needs
        // the category width that results. So this may run twice, and each run replaces
        // `leftWidth` and `categoryWidth_`. It allows one line for the labels, whose real height
        // is settled afterwards.
        const auto place = [&](double tableHeight) {
            Plot plot(chart_.left, rangeOf(Side::Left), chart_.right, rangeOf(Side::Right),
                      free.height() - tableHeight - lineHeight);
            leftWidth = std::max(plot.axisWidth(canvas_, Side::Left), tableHeadWidth());
            plot.box = free.adjusted(leftWidth, 0, -plot.axisWidth(canvas_, Side::Right), 0);
            categoryWidth_ = plot.box.width() / std::max(categories_, 1);
            return plot;
        };
        double tableHeight = chart_.valueTable ? std::min(rows * lineHeight, free.height() / 2) : 0;
        Plot plot = place(tableHeight);
        // Values wider than their cells read upwards at the usual size rather than shrink to illegibility.
        tableUpright_ = chart_.valueTable && widestValue() > std::max(categoryWidth_ - 1 - tableInset(), 1.0);
        if (tableUpright_) {
            // Turned text needs a row as tall as the widest value is long, and the changed plot
            // height can alter the axis widths, hence the second placing.
            tableHeight = std::min(rows * (widestValue() + gap), free.height() / 2);
            plot = place(tableHeight);
        }
        // Names set upright on request may take more of the height than those turned only for want of width.
        const double labelShare = chart_.uprightCategories ? 0.4 : 0.25;
        const double labelHeight =
            labelsAreUpright() ? std::min(widestLabel() + gap, free.height() * labelShare) : lineHeight + 3;
        // From the bottom up come the table, the labels and the plot; only now does the box get
        // its final lower edge.
        plot.box.setBottom(free.bottom() - tableHeight - labelHeight);
        if (plot.box.isEmpty())
            return;

        plot.drawBehind(canvas_, chart_.look);
        drawBars(plot);
        plot.drawFrame(canvas_);
        drawRules(plot);
        for (int index = 0; index < std::ssize(chart_.series); ++index)
            if (chart_.series[index].kind == Series::Kind::Line)
                drawLine(plot, index);
        drawLabels({plot.box.left(), plot.box.bottom(), categoryWidth_, labelHeight});
        // The table starts at the left of the free area, so that its head lies below the axis and
        // its columns line up with the categories above.
        if (tableHeight > 0)
            drawTable({free.left(), free.bottom() - tableHeight, plot.box.right() - free.left(), tableHeight},
                      leftWidth);
    }

private:
    void stackBars() {
        struct Stack {
            double above = 0;
            double below = 0;
        };
        std::map<int, std::vector<Stack>> stacks;  // by slot
        std::map<Side, int> slotOfSide;
        for (int index = 0; index < std::ssize(chart_.series); ++index) {
            const Series& series = chart_.series[index];
            if (series.kind != Series::Kind::Bars)
                continue;
            // Stacked, the bar series of one side share a slot, given out when the side first
            // appears: left, right, left get 0, 1, 0. Otherwise each series takes the next free
            // slot: 0, 1, 2.
            const int slot = chart_.stacked ? slotOfSide.try_emplace(series.side, slots_).first->second : slots_;
            slots_ = std::max(slots_, slot + 1);
            stacks[slot].resize(categories_);
            for (int category = 0; category < categories_; ++category) {
                const double value = valueAt(series, category);
                if (!std::isfinite(value))
                    continue;
                // Positive and negative values pile up apart from each other: 3, -2, 4 in one
                // stack give bars from 0 to 3, 0 to -2 and 3 to 7. `end` is a reference, so it may
                // grow only after the bar has taken its old value.
                double& end = value < 0 ? stacks[slot][category].below : stacks[slot][category].above;
                bars_.push_back({index, category, slot, end, end + value});
                end += value;
            }
        }
    }

    // Needs `bars_` filled. The `to` ends suffice, since each `from` is 0 or the `to` of an
    // earlier bar on the same side. Rules count for the left axis alone, against which they are
    // drawn.
    Range rangeOf(Side side) const {
        Range range;
        for (const Bar& bar : bars_)
            if (chart_.series[bar.series].side == side)
                range.include(bar.to);
        for (const Series& series : chart_.series)
            if (series.side == side && series.kind == Series::Kind::Line)
                for (const double value : series.values)
                    range.include(value);
        if (side == Side::Left)
            for (const Rule& rule : chart_.rules)
                range.include(rule.value);
        // Bars grow from 0, so it must be in view; a side with nothing on it stays empty.
        if (!range.isEmpty())
            range.include(0);
        return range;
    }

    // One entry for each series, in order, so an entry's index is also the series' index;
    // `drawTable` relies on this, and default colours match those of the bars and lines.
    std::vector<LegendEntry> legendEntries() const {
        std::vector<LegendEntry> entries;
        for (const Series& series : chart_.series)
            entries.push_back({series.name, colorOr(series.color, entries.size()),
                               series.kind == Series::Kind::Line ? std::optional(LineStyle::Solid) : std::nullopt});
        return entries;
    }

    double tableHeadWidth() const {
        double width = 0;
        for (const Series& series : chart_.series)
            if (chart_.valueTable && !series.name.isEmpty())
                width = std::max(width, swatchWidth + canvas_.widthOf(series.name) + gap);
        // Long names may not take more than a third of the width from the plot.
        return std::min(width, canvas_.free.width() / 3);
    }

    double widestLabel() const {
        double width = 0;
        for (const QString& label : chart_.categories)
            width = std::max(width, canvas_.widthOf(label));
        return width;
    }

    // Valid only once `categoryWidth_` is set. At a width of 50 a label of 56 turns, being over
    // 55, while one of 54 stays level; from 60 on labels turn only on request.
    bool labelsAreUpright() const {
        return chart_.uprightCategories || (categoryWidth_ < 60 && widestLabel() > categoryWidth_ * 1.1);
    }
    double middleOf(const Plot& plot, int category) const {
        return plot.box.left() + (category + 0.5) * categoryWidth_;
    }

    void drawBars(const Plot& plot) {
        // A category 100 wide with two slots gives bars of 35 each.
        const double width = std::min(categoryWidth_ * barShare / std::max(slots_, 1), widestBar);
        painter_.setPen(penOf(ink, 0.5));
        for (const Bar& bar : bars_) {
            const Series& series = chart_.series[bar.series];
            // Centres the group on the category: two slots start at -1 and 0 bar widths from the
            // middle, three at -1.5, -0.5 and 0.5. The 2.0 keeps the half that integer division
            // would drop.
            const double left = middleOf(plot, bar.category) + (bar.slot - slots_ / 2.0) * width;
            // The corners come in either order, depending on the sign, so the box is normalized
            // before it is cut to the plot.
            const QRectF box =
                QRectF(QPointF(left, plot.y(bar.from, series.side)), QPointF(left + width, plot.y(bar.to, series.side)))
                    .normalized()
                    .intersected(plot.box);
            // A value of 0 has no height, so it gets neither a bar nor a hot spot.
            if (box.isEmpty())
                continue;
            painter_.setBrush(bar.category < std::ssize(series.pointColors) ? series.pointColors[bar.category]
                                                                            : colorOr(series.color, bar.series));
            painter_.drawRect(box);
            // Reports the series' own value, not the top of the stack. The index is in range
            // because `stackBars` makes bars only from values that exist.
            canvas_.addHotSpot(box, {.series = bar.series, .point = bar.category, .y = series.values[bar.category]});
        }
    }

    void drawRules(const Plot& plot) {
        // Draws nothing for a level outside the plot, but still returns it for placing the rule's
        // text.
        const auto across = [&](double value, const QPen& pen) {
            const double level = plot.y(value, Side::Left);
            painter_.setPen(pen);
            if (level >= plot.box.top() && level <= plot.box.bottom())
                painter_.drawLine(QLineF(plot.box.left(), level, plot.box.right(), level));
            return level;
        };
        across(0, penOf(ink, 0.8));
        for (const Rule& rule : chart_.rules) {
            const QColor color = rule.color.isValid() ? rule.color : ink;
            const double level = across(rule.value, penOf(color, 1.6, rule.style));
            canvas_.text({plot.box.left(), level - lineHeight, plot.box.width() - gap, lineHeight}, Qt::AlignRight,
                         rule.text, color);
        }
    }

    void drawLine(const Plot& plot, int index) {
        const Series& series = chart_.series[index];
        const QColor color = colorOr(series.color, index);
        const auto at = [&](int category) {
            return QPointF(middleOf(plot, category), plot.y(valueAt(series, category), series.side));
        };
        // One pixel of tolerance keeps points on the very edge: a box from 100 to 300 shows levels
        // from 99 to 301. A NaN level fails the comparison and so counts as not shown.
        const auto isShown = [&](int category) {
            return std::abs(at(category).y() - plot.box.center().y()) <= plot.box.height() / 2 + 1;
        };
        painter_.setPen(penOf(color, 2));
        // A segment needs both its ends shown, so the line breaks at a gap and is left out, not
        // cut, towards a point outside.
        for (int category = 1; category < categories_; ++category)
            if (isShown(category - 1) && isShown(category))
                painter_.drawLine(at(category - 1), at(category));
        // Markers come after all segments and so lie on top; a point between two gaps is still
        // visible by its marker.
        for (int category = 0; category < categories_; ++category) {
            if (!isShown(category))
                continue;
            canvas_.marker(at(category), color);
            canvas_.addHotSpot(at(category), {.series = index, .point = category, .y = series.values[category]});
        }
    }

    // `cell` is a copy that moves one category to the right at each step. Categories without a
    // name get no label.
    void drawLabels(QRectF cell) {
        const bool upright = labelsAreUpright();
        for (int category = 0; category < chart_.categories.size(); ++category, cell.translate(categoryWidth_, 0)) {
            if (upright)
                canvas_.uprightText(cell.adjusted(0, 4, 0, 0), Qt::AlignRight, chart_.categories[category]);
            else
                canvas_.text(cell.adjusted(1, 0, -1, 0), Qt::AlignHCenter, chart_.categories[category]);
            canvas_.addHotSpot(cell, {.kind = Hit::Kind::CategoryLabel, .point = category});
        }
    }

    /// Flush right, so that the digits of a column line up, yet near the middle of a wide cell.
    double tableInset() const { return std::max(2.0, categoryWidth_ / 2 - 22); }

    // Formats values just as `drawTable` does, so that what is measured is what is drawn.
    QStringList tableTexts() const {
        QStringList shown;
        for (const auto& series : chart_.series)
            for (int category = 0; category < categories_; ++category)
                if (const double value = valueAt(series, category); std::isfinite(value))
                    shown << core::fixedText(value, chart_.decimals, true);
        return shown;
    }

    double widestValue() const {
        double width = 0;
        for (const QString& text : tableTexts())
            width = std::max(width, canvas_.widthOf(text));
        return width;
    }

    void drawTable(const QRectF& table, double headWidth) {
        const std::vector<LegendEntry> entries = legendEntries();
        // No division by zero: `draw` comes here only with a table height above 0, which takes at
        // least one series.
        const double height = table.height() / std::ssize(entries);
        const double inset = tableInset();
        // One size for the whole table: a long number must not stand smaller than its neighbours.
        const int pixels = canvas_.fittingPixelSize(tableTexts(), {std::max(categoryWidth_ - 1 - inset, 1.0), height});
        for (int row = 0; row < std::ssize(entries); ++row) {
            const double top = table.top() + row * height;
            if (!entries[row].name.isEmpty()) {
                canvas_.swatch({table.left(), top + height / 2}, entries[row]);
                canvas_.text({table.left() + swatchWidth, top, headWidth - swatchWidth - 2, height}, Qt::AlignLeft,
                             entries[row].name);
            }
            for (int category = 0; category < categories_; ++category) {
                const QRectF cell(table.left() + headWidth + category * categoryWidth_, top, categoryWidth_, height);
                painter_.setPen(penOf(QColor(frameInk).lighter(), 0.7));
                painter_.setBrush(Qt::white);
                // The cell is painted before the value is looked at, so the grid stays complete
                // where values are missing.
                painter_.drawRect(cell);
                const double value = valueAt(chart_.series[row], category);
                if (!std::isfinite(value))
                    continue;
                const QString text = core::fixedText(value, chart_.decimals, true);
                if (tableUpright_)
                    canvas_.uprightText(cell.adjusted(0, gap / 2, 0, -gap / 2), Qt::AlignRight, text);
                else
                    canvas_.text(cell.adjusted(1, 0, -inset, 0), Qt::AlignRight, text, ink, pixels);
                canvas_.addHotSpot(cell, {.series = row, .point = category, .y = value});
            }
        }
    }

    Canvas& canvas_;
    QPainter& painter_;
    const BarChart& chart_;
    int categories_;
    // How many bars stand side by side in a category, the same for all categories even where some
    // have no value.
    int slots_ = 0;
    std::vector<Bar> bars_;
    // 0 until `draw` has placed the plot; the label and table measurements depend on it.
    double categoryWidth_ = 0;
    bool tableUpright_ = false;
};

}  // namespace

void draw(Canvas& canvas, const BarChart& chart) {
    BarPainter(canvas, chart).draw();
}

}  // namespace chart
