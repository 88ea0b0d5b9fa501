/// A schematic map of Germany on which the climate region is picked.
#pragma once

#include "energycalc/enums.h"

#include <QWidget>

#include <optional>

namespace energymod {

/// Places are longitude (x) and latitude (y) in degrees. Outside the country the region is the reference climate.
energycalc::EvZone_t_ regionAt(const QPointF& place);

class RegionMap final : public QWidget {
    Q_OBJECT

public:
    enum class Theme { States, Regions };

    explicit RegionMap(Theme theme, QWidget* parent = nullptr);

    void setMarker(const QPointF& place);
    /// This region stands out.
    void setChosen(energycalc::EvZone_t_ region);
    /// Where a place is shown.
    QPointF positionOf(const QPointF& place) const { return projection().map(place); }

    QSize sizeHint() const override { return {300, 350}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void hovered(const QPointF& place);
    void clicked(const QPointF& place);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QTransform projection() const;
    void paintRegions(QPainter& painter) const;
    void paintLabels(QPainter& painter) const;

    Theme theme_;
    std::optional<QPointF> marker_;
    energycalc::EvZone_t_ chosen_ = energycalc::EvZone_Deutschland;
};

}  // namespace energymod
