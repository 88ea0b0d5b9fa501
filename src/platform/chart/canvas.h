/// What the painters of the three kinds of chart share: texts, title, legend, value axes and hot spots.
#pragma once

#include "platform/chart/chart.h"
#include "platform/chart/scale.h"

#include <QFont>
#include <QPainterPath>
#include <QPen>

class QPainter;

namespace chart {

inline constexpr double lineHeight = 15;
inline constexpr double gap = 6;
inline constexpr double swatchWidth = 22;  ///< with the space behind it
inline constexpr QRgb ink = 0x202428;
inline constexpr QRgb frameInk = 0x707880;

struct HotSpot {
    QPainterPath shape;
    Hit hit;
};

struct LegendEntry {
    QString name;
    QColor color;
    std::optional<LineStyle> line;  ///< a filled square otherwise
};

/// `wanted`, or the colour at `index` of the standard palette.
QColor colorOr(const QColor& wanted, std::size_t index);
QPen penOf(const QColor& color, double width, LineStyle style = LineStyle::Solid);

class Canvas {
public:
    Canvas(QPainter& painter, const QRectF& area);

    QPainter& painter;
    QRectF free;  ///< what title, legend and axes have left of the area
    std::vector<HotSpot> hotSpots;

    /// Paints the background and the title.
    void begin(const Look& look, const QString& title);
    /// At the right where there is room, otherwise below. Entries without a name are left out.
    void legend(std::vector<LegendEntry> entries);
    void swatch(const QPointF& leftMiddle, const LegendEntry& entry);

    double widthOf(const QString& text) const;
    /// One line, made smaller and then shortened if it is too wide for `box`. It starts from `pixelSize` if given.
    void text(const QRectF& box, Qt::Alignment horizontal, const QString& text, const QColor& color = ink,
              int pixelSize = 0);
    /// The size at which all of `texts` fit a box of `size`, so that cells alike are set alike.
    int fittingPixelSize(const QStringList& texts, const QSizeF& size) const;
    /// The same, reading upwards.
    void uprightText(const QRectF& box, Qt::Alignment horizontal, const QString& text);

    void marker(const QPointF& centre, const QColor& color);
    void addHotSpot(const QRectF& box, const Hit& hit);
    void addHotSpot(const QPointF& centre, const Hit& hit);

private:
    int scaled(int pixels) const;

    bool bold_ = false;  ///< while the title is set
    double fontScale_ = 1;
};

/// The rectangle that data are drawn in, with one or two value axes.
class Plot {
public:
    /// The right axis exists only if it has data or a maximum. `height` decides how dense the labels are.
    Plot(const Axis& left, Range leftData, const Axis& right, Range rightData, double height);

    QRectF box;

    /// The room that the axis needs beside the box.
    double axisWidth(const Canvas& canvas, Side side) const;
    /// Background, grid and axes.
    void drawBehind(Canvas& canvas, const Look& look) const;
    void drawFrame(Canvas& canvas) const;
    double y(double value, Side side) const;

private:
    struct ValueAxis {
        QString title;
        Scale scale;
    };
    void drawAxis(Canvas& canvas, const ValueAxis& axis, Side side) const;

    ValueAxis left_;
    std::optional<ValueAxis> right_;
};

void draw(Canvas& canvas, const BarChart& chart);
void draw(Canvas& canvas, const PieChart& chart);
void draw(Canvas& canvas, const XYChart& chart);

}  // namespace chart
