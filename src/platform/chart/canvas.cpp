/*
 * Lays out and paints the parts that the chart painters share, around one shrinking rectangle.
 * `begin` fills and trims `free`, so it must run first; `legend` then cuts off its own strip, and
 * the plot goes into what remains. Texts are measured and drawn with the same cached fonts, chosen
 * by the canvas's weight and scale. A Plot can tell its axis widths before it has a box; the
 * caller sets `box` from them, and only then are the drawing methods and `y` meaningful.
 */
#include "platform/chart/canvas.h"

#include <QFontMetricsF>
#include <QPainter>

#include <array>
#include <map>
#include <unordered_map>

namespace chart {
namespace {

constexpr int textPixels = 11;
constexpr int smallestPixels = 8;
constexpr int titlePixels = 13;
// Pixels of plot height for one label: a plot 320 high asks its scale for about 10.
constexpr double labelSpacing = 32;

/// The chart font at one size, and its measures.
class Lettering {
public:
    explicit Lettering(const QFont& made) : font(made), metrics_(made) {}

    /// Axis labels and captions come back on every chart of a print, and each measure lays the text out.
    double widthOf(const QString& text) {
        constexpr std::size_t mostKept = 4096;
        if (const auto known = widths_.find(text); known != widths_.end())
            return known->second;
        // Emptying the whole cache bounds its memory without tracking which texts are still in
        // use. Widths are returned by value, so no caller is left with a dangling one.
        if (widths_.size() >= mostKept)
            widths_.clear();
        return widths_.emplace(text, metrics_.horizontalAdvance(text)).first->second;
    }
    const QFontMetricsF& metrics() const { return metrics_; }

    const QFont font;

private:
    QFontMetricsF metrics_;
    std::unordered_map<QString, double> widths_;
};

/// Made once for each size: a font made anew would be looked up anew for each text that it measures and draws.
Lettering& letteringOf(bool bold, int pixelSize) {
    // Never destroyed: fonts must not be released after the application object.
    static auto& made = *new std::map<std::pair<bool, int>, Lettering>;
    const std::pair key{bold, pixelSize};
    // Map nodes stay where they are, so references handed out earlier survive the making of
    // further sizes.
    if (const auto known = made.find(key); known != made.end())
        return known->second;
    QFont font;
    font.setFamilies({"Liberation Sans", "Arial"});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Unhinted widths scale, so the layout is the same on every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return made.try_emplace(key, font).first->second;
}

}  // namespace

QColor colorOr(const QColor& wanted, std::size_t index) {
    static constexpr std::array<QRgb, 8> palette{0x2f6fad, 0xe08a2c, 0x4c9a52, 0xc8463d,
                                                 0x8561a8, 0x3aa6b0, 0xb5a32f, 0x7d8791};
    // Indexes past the palette wrap round, so index 8 gets the first colour again. The entries
    // carry no alpha; QColor makes them opaque.
    return wanted.isValid() ? wanted : QColor(palette[index % palette.size()]);
}

QPen penOf(const QColor& color, double width, LineStyle style) {
    // Indexed by the enumerator's value, so the order must follow that of LineStyle.
    static constexpr std::array patterns{Qt::SolidLine, Qt::DashLine, Qt::DotLine};
    return {color, width, patterns[static_cast<std::size_t>(style)], Qt::FlatCap, Qt::RoundJoin};
}

Canvas::Canvas(QPainter& target, const QRectF& area) : painter(target), free(area) {}

int Canvas::scaled(int pixels) const {
    // Never 0, which is no valid pixel size for a font. 11 pixels at a scale of 1.5 give 16.5 and
    // round to 17.
    return std::max(1, static_cast<int>(std::lround(pixels * fontScale_)));
}

void Canvas::begin(const Look& look, const QString& title) {
    if (look.fontScale > 0)
        fontScale_ = look.fontScale;
    // Filled before the margin is taken off, so that the colour reaches the edge of the area.
    if (look.background.isValid())
        painter.fillRect(free, look.background);
    free.adjust(gap, gap, -gap, -gap);
    if (title.isEmpty())
        return;
    // `text` picks its font by this flag. It has to be reset afterwards, or the legend and axis
    // labels would be measured and set in bold too.
    bold_ = true;
    // The line height does not grow with the scale, so the box limits the title: at a font scale
    // of 2 it starts from 26 pixels and `text` brings it down to 17, the height of the box.
    const int titleSize = std::max(1, static_cast<int>(std::lround(titlePixels * fontScale_ * look.titleScale)));
    text({free.left(), free.top(), free.width(), lineHeight + 2}, Qt::AlignHCenter, title, ink, titleSize);
    bold_ = false;
    free.setTop(free.top() + lineHeight + gap);
}

void Canvas::legend(std::vector<LegendEntry> entries) {
    std::erase_if(entries, [](const LegendEntry& entry) { return entry.name.isEmpty(); });
    if (entries.empty())
        return;
    double width = 0;
    for (const LegendEntry& entry : entries)
        width = std::max(width, swatchWidth + widthOf(entry.name) + gap);
    // One very long name may not make a column wider than the area; `text` shortens it instead.
    // The lower bound of 1 keeps the column count below from dividing by nothing in a tiny area.
    width = std::min(width, std::max(free.width(), 1.0));

    const int count = static_cast<int>(entries.size());
    const bool isWide = free.width() > 1.4 * free.height();
    // Beside the plot only in a wide area, with more than three entries, in a column under a third
    // of the width that is no taller than the area.
    const bool beside = isWide && count > 3 && width < free.width() / 3 && count * lineHeight <= free.height();
    // With 400 pixels free and entries 90 wide, 400 / 96 gives 4 columns; six entries then take 2
    // rows.
    const int columns = beside ? 1 : std::clamp(static_cast<int>(free.width() / (width + gap)), 1, count);
    // There is no gap after the last column, hence the one taken off. The row count is an integer
    // division rounded up, so it must be done before multiplying by the line height.
    const QSizeF size(columns * (width + gap) - gap, (count + columns - 1) / columns * lineHeight);
    QPointF origin;
    if (beside) {
        origin = {free.right() - size.width(), free.center().y() - size.height() / 2};
        // Handing back the smaller rectangle is what keeps the plot clear of the legend; the other
        // branch does the same at the bottom.
        free.setRight(origin.x() - gap);
    } else {
        origin = {free.center().x() - size.width() / 2, free.bottom() - size.height()};
        free.setBottom(origin.y() - gap);
    }
    for (int i = 0; i < count; ++i) {
        // Entries fill row by row; both index operations are on integers.
        const QRectF cell(origin + QPointF(i % columns * (width + gap), i / columns * lineHeight),
                          QSizeF(width, lineHeight));
        swatch({cell.left(), cell.center().y()}, entries[i]);
        text(cell.adjusted(swatchWidth, 0, 0, 0), Qt::AlignLeft, entries[i].name);
    }
}

void Canvas::swatch(const QPointF& leftMiddle, const LegendEntry& entry) {
    if (entry.line) {
        painter.setPen(penOf(entry.color, 1.6, *entry.line));
        // Stops 4 pixels short of the swatch width, which leaves the space before the name.
        painter.drawLine(leftMiddle, leftMiddle + QPointF(swatchWidth - 4, 0));
    } else {
        painter.setPen(penOf(ink, 0.5));
        painter.setBrush(entry.color);
        painter.drawRect(QRectF(leftMiddle + QPointF(4, -4.5), QSizeF(10, 9)));
    }
}

double Canvas::widthOf(const QString& text) const {
    // Measured at the normal size and current weight, before any shrinking that `text` may do.
    return letteringOf(bold_, scaled(textPixels)).widthOf(text);
}

int Canvas::fittingPixelSize(const QStringList& texts, const QSizeF& size) const {
    // Steps down a pixel at a time until the height and the widest text fit. At the least size it
    // gives up, and the result may still be too wide; `text` then shortens what does not fit.
    int pixels = scaled(textPixels);
    const auto isTooBig = [&] {
        if (pixels > size.height())
            return true;
        Lettering& lettering = letteringOf(bold_, pixels);
        return std::ranges::any_of(texts,
                                   [&](const QString& text) { return lettering.widthOf(text) > size.width() + 0.5; });
    };
    // A small font scale can put the normal size below 8, as 0.5 does with 6. The limit then
    // follows it, and nothing shrinks.
    const int least = std::min(smallestPixels, scaled(textPixels));
    while (pixels > least && isTooBig())
        --pixels;
    return pixels;
}

void Canvas::text(const QRectF& box, Qt::Alignment horizontal, const QString& text, const QColor& color,
                  int pixelSize) {
    int pixels = pixelSize > 0 ? pixelSize : scaled(textPixels);
    const auto isTooBig = [&] {
        // Half a pixel of excess is tolerated, so that rounding in the measures does not cost a
        // whole font size.
        return letteringOf(bold_, pixels).widthOf(text) > box.width() + 0.5 || pixels > box.height();
    };
    // Texts made smaller on purpose may stand below the usual least size, but are not shrunk further.
    const int least = std::min(smallestPixels, scaled(textPixels));
    while (pixels > least && isTooBig())
        --pixels;
    Lettering& lettering = letteringOf(bold_, pixels);
    const QFontMetricsF& metrics = lettering.metrics();
    const QFont& font = lettering.font;
    // One pixel more than the box, and so more than the half pixel tolerated above: a text
    // accepted there is not shortened here.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width() + 1);
    // Measured again, because the shortened text has a width of its own to align by.
    const double spare = box.width() - lettering.widthOf(shown);
    const double indent = horizontal & Qt::AlignRight ? spare : horizontal & Qt::AlignHCenter ? spare / 2 : 0;
    if (painter.font() != font)
        painter.setFont(font);
    painter.setPen(color);
    // The point given is the left end of the baseline. Half the height of a capital below the
    // middle centres capitals in the box.
    painter.drawText(QPointF(box.left() + indent, box.center().y() + metrics.capHeight() / 2), shown);
}

void Canvas::uprightText(const QRectF& box, Qt::Alignment horizontal, const QString& words) {
    painter.save();
    painter.translate(box.bottomLeft());
    painter.rotate(-90);
    text({0, 0, box.height(), box.width()}, horizontal, words);
    painter.restore();
}

void Canvas::marker(const QPointF& centre, const QColor& color) {
    painter.setPen(penOf(ink, 0.5));
    painter.setBrush(color);
    painter.drawEllipse(centre, 2.8, 2.8);
}

void Canvas::addHotSpot(const QRectF& box, const Hit& hit) {
    QPainterPath shape;
    shape.addRect(box);
    // Order matters: hit testing searches from the back, so a spot added later wins where two
    // overlap.
    hotSpots.push_back({shape, hit});
}

void Canvas::addHotSpot(const QPointF& centre, const Hit& hit) {
    // Makes a square of 10 pixels, larger than the drawn marker, so that a point is easier to hit.
    constexpr double reach = 5;
    addHotSpot(QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach), hit);
}

Plot::Plot(const Axis& left, Range leftData, const Axis& right, Range rightData, double height)
    : left_{left.title, Scale(left, leftData, static_cast<int>(height / labelSpacing))} {
    if (!rightData.isEmpty() || right.maximum)
        right_ = {right.title, Scale(right, rightData, static_cast<int>(height / labelSpacing))};
}

double Plot::axisWidth(const Canvas& canvas, Side side) const {
    // Without a right axis only a margin is kept.
    if (side == Side::Right && !right_)
        return gap;
    const ValueAxis& axis = side == Side::Right ? *right_ : left_;
    double width = 0;
    for (const double tick : axis.scale.ticks())
        width = std::max(width, canvas.widthOf(axis.scale.label(tick)));
    // Labels 20 wide need 26 with their gap, and 47 if a title stands beside them. `box` is not
    // used, so this can be asked before the box is set.
    return width + gap + (axis.title.isEmpty() ? 0 : lineHeight + gap);
}

void Plot::drawBehind(Canvas& canvas, const Look& look) const {
    canvas.painter.fillRect(box, look.plot);
    canvas.painter.setPen(penOf(look.grid, 0.7));
    // Grid lines follow the left axis only; right ticks may lie at other heights.
    for (const double tick : left_.scale.ticks())
        canvas.painter.drawLine(QLineF(box.left(), y(tick, Side::Left), box.right(), y(tick, Side::Left)));
    drawAxis(canvas, left_, Side::Left);
    if (right_)
        drawAxis(canvas, *right_, Side::Right);
}

void Plot::drawAxis(Canvas& canvas, const ValueAxis& axis, Side side) const {
    const bool isLeft = side == Side::Left;
    // The same measure that layout asks for, so labels and title fill exactly the room reserved
    // outside the box.
    const double width = axisWidth(canvas, side);
    const double edge = isLeft ? box.left() : box.right();
    canvas.painter.setPen(penOf(frameInk, 0.7));
    for (const double tick : axis.scale.minorTicks())
        canvas.painter.drawLine(QLineF(edge, y(tick, side), edge + (isLeft ? -2 : 2), y(tick, side)));
    for (const double tick : axis.scale.ticks()) {
        const double level = y(tick, side);
        // Set again for each tick, because `text` leaves the painter with its own pen.
        canvas.painter.setPen(penOf(frameInk, 0.7));
        canvas.painter.drawLine(QLineF(edge, level, edge + (isLeft ? -3 : 3), level));
        canvas.text({isLeft ? edge - width : edge + gap, level - lineHeight / 2, width - gap, lineHeight},
                    isLeft ? Qt::AlignRight : Qt::AlignLeft, axis.scale.label(tick));
    }
    // The title takes the outermost line of the reserved width, on the far side of the labels.
    canvas.uprightText({isLeft ? edge - width : edge + width - lineHeight, box.top(), lineHeight, box.height()},
                       Qt::AlignHCenter, axis.title);
}

void Plot::drawFrame(Canvas& canvas) const {
    canvas.painter.setPen(penOf(frameInk, 0.8));
    // Without this a brush left by earlier drawing would fill the rectangle over the data.
    canvas.painter.setBrush(Qt::NoBrush);
    canvas.painter.drawRect(box);
}

double Plot::y(double value, Side side) const {
    // A right side without an axis of its own is measured on the left one.
    const Scale& scale = side == Side::Right && right_ ? right_->scale : left_.scale;
    // Screen y grows downwards: with the bottom at 300 and a height of 200, a fraction of 0.25
    // lies at 250. Values beyond the scale land outside the box.
    return box.bottom() - scale.fraction(value) * box.height();
}

}  // namespace chart
