/// The project's two pages on the climate: one to pick the region on a map, one with the region's tables.
#pragma once

#include "energymod/pages/building/node_page.h"

namespace energymod {

class RegionMap;

/// Has the lists for the method and the region. A proof by the ordinance fixes the region.
class ClimatePage : public NodePage {
protected:
    ClimatePage(CData_t_& data, const QString& name, const QString& regionTitle);

    /// After the method or the region may have changed.
    void applyChoice();
    virtual void showRegion(energycalc::EvZone_t_ region) = 0;
    bool isRegionFixed() const { return fixed_; }

    uikit::Panel regionGroup_;
    uikit::Sources sources_;

private:
    void display(bool sameNode) override;

    bool fixed_ = true;
};

class CEVUC4108ProjektRegion final : public ClimatePage {
public:
    explicit CEVUC4108ProjektRegion(CData_t_& data);

private:
    void showRegion(energycalc::EvZone_t_ region) override;
    void hover(const QPointF& place);
    void pick(const QPointF& place);

    forms::Label* hoveredRegion_;
    std::vector<RegionMap*> maps_;
};

class CEVUC4108ProjektKlima final : public ClimatePage {
public:
    explicit CEVUC4108ProjektKlima(CData_t_& data);

private:
    void showRegion(energycalc::EvZone_t_ region) override;
    void alignTemperatures();
    bool eventFilter(QObject* watched, QEvent* event) override;

    gridctl::CGridctlCtrl* irradianceGrid_;
    gridctl::CGridctlCtrl* temperatureGrid_;
    datalink::DatasourcePtr irradiance_;
    datalink::DatasourcePtr temperature_;
    forms::Label* absentNote_;
};

}  // namespace energymod
