/*
 * Draws a schematic map of Germany and tells which climate region a place belongs to. The country
 * is read once from a resource and divided into cells, each nearest to one centre. Painting uses
 * the shapes of the cells, regionAt() just the nearest centre; both rest on squaredDistance(), so
 * a click finds the region that is drawn there. projection() turns degrees into pixels, and its
 * inverse turns mouse positions back into the places that the signals carry.
 */
#include "energymod/pages/building/region_map.h"

#include "platform/forms/style.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace energymod {
namespace {

using energycalc::EvZone_t_;

/// The length of a degree of longitude in degrees of latitude, in the middle of the country.
constexpr double longitudeScale = 0.63;
// From 5.6 to 15.3 degrees east and from 47.1 to 55.1 north. Latitude grows northwards, so top()
// of this rectangle is its southern edge.
constexpr QRectF shownArea{5.6, 47.1, 9.7, 8.0};
constexpr QColor landColor{0xe4, 0xec, 0xdc};

struct Label {
    QString text;
    QPointF place;
};

/// The land that is nearer to `centre` than to any other cell's.
struct Cell {
    EvZone_t_ region;
    QPointF centre;
    QPolygonF shape{};
};

struct Country {
    QPolygonF outline;
    std::vector<QPolygonF> borders;
    std::vector<Label> cities;
    std::vector<Label> regionNumbers;
    std::vector<Cell> cells;
};

// A degree east counts 0.63 and a degree north 1, which gives squares of about 0.4 and 1.
// Distances are only compared, so no root is needed.
double squaredDistance(const QPointF& from, const QPointF& to) {
    const QPointF way((to.x() - from.x()) * longitudeScale, to.y() - from.y());
    return QPointF::dotProduct(way, way);
}

/// The part of a convex shape that is nearer to `own` than to `other`.
QPolygonF nearerPart(const QPolygonF& shape, const QPointF& own, const QPointF& other) {
    // Positive on the side of `own` and 0 halfway. The squares of the point cancel out, so the
    // lead changes linearly along an edge and its zero can be interpolated exactly.
    const auto lead = [&](const QPointF& point) { return squaredDistance(point, other) - squaredDistance(point, own); };
    QPolygonF part;
    for (qsizetype i = 0; i < shape.size(); ++i) {
        const QPointF from = shape[i];
        const QPointF to = shape[(i + 1) % shape.size()];
        // Zero counts as inside. Compared with its own centre a cell has a lead of 0 everywhere
        // and stays whole, so the caller need not leave it out.
        if (lead(from) >= 0)
            part << from;
        // The edge crosses the middle line, and the crossing becomes a corner. Leads of 3 and -1
        // put it at 3 / (3 + 1), three quarters of the way. As the signs differ, the divisor
        // cannot be 0.
        if ((lead(from) >= 0) != (lead(to) >= 0))
            part << from + (to - from) * (lead(from) / (lead(from) - lead(to)));
    }
    return part;
}

Country readCountry() {
    QFile file(":/energymod/germany.txt");
    file.open(QIODevice::ReadOnly);
    Country country;
    // A line is a keyword, for some kinds a name of one word, and points written as
    // longitude,latitude with decimal points. An empty line still yields one empty word, so
    // words[0] exists and matches nothing.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList words = line.split(u' ');
        QPolygonF points;
        for (const QString& word : words.filter(","))
            points << QPointF(word.section(u',', 0, 0).toDouble(), word.section(u',', 1).toDouble());

        if (words[0] == "outline") {
            // Several outline lines would join into one polygon, whereas each border stays a line
            // of its own.
            country.outline << points;
        } else if (words[0] == "border") {
            country.borders.push_back(points);
        } else if (words[0] == "city") {
            country.cities.push_back({words.value(1), points.value(0)});
        } else if (words[0] == "region") {
            // The number stands at the first point, and every point, the first included, becomes
            // the centre of a cell. So a region may consist of several cells.
            country.regionNumbers.push_back({words.value(1), points.value(0)});
            for (const QPointF& centre : points)
                country.cells.push_back({static_cast<EvZone_t_>(words.value(1).toInt()), centre});
        }
    }
    // Only possible once all lines are read, because each cell is cut back against every centre.
    // What remains of the shown area may still reach beyond the country.
    for (Cell& cell : country.cells) {
        cell.shape = shownArea;
        for (const Cell& other : country.cells)
            cell.shape = nearerPart(cell.shape, cell.centre, other.centre);
    }
    return country;
}

const Country& germany() {
    static const Country country = readCountry();
    return country;
}

QColor regionColor(EvZone_t_ region) {
    constexpr int goldenAngle = 137;  // keeps the hues of neighbouring numbers apart
    // Regions 1, 2 and 3 get the hues 137, 274 and 51. Odd numbers are also more saturated, 85
    // against 55.
    return QColor::fromHsv(region * goldenAngle % 360, 55 + region % 2 * 30, 238);
}

}  // namespace

EvZone_t_ regionAt(const QPointF& place) {
    if (!germany().outline.containsPoint(place, Qt::OddEvenFill))
        return energycalc::EvZone_Deutschland;
    // The range must not be empty, so the resource needs at least one region.
    return std::ranges::min(germany().cells, {}, [&](const Cell& cell) { return squaredDistance(cell.centre, place); })
        .region;
}

RegionMap::RegionMap(Theme theme, QWidget* parent) : QWidget(parent), theme_(theme) {
    // Without tracking, Qt reports moves only while a button is held, and hovered() would stay
    // silent.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RegionMap::setMarker(const QPointF& place) {
    marker_ = place;
    update();
}

void RegionMap::setChosen(EvZone_t_ region) {
    chosen_ = region;
    update();
}

// The smaller scale lets the whole area fit. At 300 by 350 pixels the height decides: 350 / 8 =
// 43.75 pixels for a degree of latitude, and about 27.6 for one of longitude. A point passes the
// steps from last to first: centred, scaled with y turned upwards, then moved to the middle of the
// widget.
QTransform RegionMap::projection() const {
    const double scale = std::min(width() / (shownArea.width() * longitudeScale), height() / shownArea.height());
    return QTransform::fromTranslate(width() / 2.0, height() / 2.0)
        .scale(scale * longitudeScale, -scale)
        .translate(-shownArea.center().x(), -shownArea.center().y());
}

void RegionMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(forms::colors::line);
    painter.setBrush(forms::colors::field);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

    const QTransform toScreen = projection();
    const QPolygonF outline = toScreen.map(germany().outline);
    painter.setBrush(landColor);
    painter.drawPolygon(outline);
    paintRegions(painter);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(forms::colors::disabledText, 0.8));
    for (const QPolygonF& border : germany().borders)
        painter.drawPolyline(toScreen.map(border));
    painter.setPen(QPen(forms::colors::quietText, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Drawn again without a fill, since the regions have covered the inner half of the first line.
    painter.drawPolygon(outline);
    paintLabels(painter);

    if (marker_) {
        painter.setPen(forms::colors::field);
        painter.setBrush(forms::colors::bad);
        painter.drawEllipse(positionOf(*marker_), 4, 4);
    }
}

void RegionMap::paintRegions(QPainter& painter) const {
    const QTransform toScreen = projection();
    QPainterPath land;
    land.addPolygon(toScreen.map(germany().outline));
    painter.save();
    // Cuts the cells off at the outline. restore() lifts the clip again, so the labels may reach
    // beyond the land.
    painter.setClipPath(land);
    for (const Cell& cell : germany().cells) {
        if (theme_ == Theme::States && cell.region != chosen_)
            continue;
        const QColor color = cell.region == chosen_ ? forms::colors::accent.lighter(150) : regionColor(cell.region);
        // A line in the colour of the fill closes the fine seams that antialiasing leaves between
        // neighbouring cells.
        painter.setPen(color);
        painter.setBrush(color);
        painter.drawPolygon(toScreen.map(cell.shape));
    }
    painter.restore();
}

void RegionMap::paintLabels(QPainter& painter) const {
    const bool cities = theme_ == Theme::States;
    QFont font = painter.font();
    font.setBold(!cities);
    painter.setFont(font);
    painter.setPen(forms::colors::text);
    painter.setBrush(forms::colors::text);
    for (const Label& label : cities ? germany().cities : germany().regionNumbers) {
        const QPointF position = positionOf(label.place);
        if (cities)
            painter.drawEllipse(position, 1.8, 1.8);
        const int alignment = cities ? Qt::AlignHCenter | Qt::AlignBottom : Qt::AlignCenter;
        // The tiny rectangle is only an anchor, and TextDontClip lets the text exceed it. A city's
        // name ends one pixel above the centre of its dot.
        painter.drawText(QRectF(position - QPointF(1, 3), QSizeF(2, 2)), alignment | Qt::TextDontClip, label.text);
    }
}

void RegionMap::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT hovered(projection().inverted().map(event->position()));
}

void RegionMap::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed, even outside it; dragging off the map
    // thus cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        Q_EMIT clicked(projection().inverted().map(event->position()));
}

}  // namespace energymod
