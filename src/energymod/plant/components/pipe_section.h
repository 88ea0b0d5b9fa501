/// One run of pipe or duct in a distribution ("Teilstrecke").
#pragma once

#include "energymod/plant/components/component.h"

namespace plant {

class C4701TS : public Component {
public:
    Location Einbauort = Location::None;
    PipeKind LeitungsTyp = PipeKind::None;
    float tm = 0;  ///< mean temperature of the medium, °C
    float l = 0;   ///< m
    float t = 0;   ///< h/d; set by `qdWE`
    Circulation TW_LaengeDef = Circulation::None;

    /// W/(m·K); the standard's value while the distribution uses those.
    float U();
    void setU(float value) { U_ = value; }
    /// Ambient temperature, °C.
    float tum() const;
    /// The share of the heat given off that is lost to the building.
    float fa() const;
    /// Heat loss, kWh/a.
    float qdWE();
    /// The part of a hot-water loss that heats the building, kWh/a.
    float qhdWE();

    void createXML(corelib::CZqXml& xml) const;
    void importXML(corelib::CZqXml& xml);

private:
    bool distributionUses(Basis basis) const;
    float standardU();
    float hotWaterLossShare() const;
    float heatingLossShare() const;
    /// kWh/a lost while the circulation stands still and the pipe cools down.
    float Qdz();

    float U_ = 0;
};

}  // namespace plant
