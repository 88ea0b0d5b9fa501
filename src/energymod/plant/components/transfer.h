/// Heat transfer: the emitters in the rooms, their position and their control.
#pragma once

#include "energymod/plant/components/component.h"

namespace plant {

class C4701Uebergabe : public Component {
public:
    EmitterSystem System = EmitterSystem::None;
    RoomControl Regelung = RoomControl::None;
    EmitterPosition Anordnung = EmitterPosition::None;
    std::int32_t HerstThermostatventil = 0;  ///< valve series, see `VentilBaureiheEnumToStr`
    std::int32_t HerstThermostat = 0;        ///< thermostat head, see `ThermostatKopfEnumToStr`

    /// Heat loss, kWh/(m²·a).
    float qceWE() const;
    /// Auxiliary energy: the standard counts none.
    float qceHE() const { return 0; }
    QString getBeschreibung() const;

    void createXML(corelib::CZqXml& xml) const;
    void importXML(corelib::CZqXml& xml);
};

}  // namespace plant
