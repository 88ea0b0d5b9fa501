/// The fan of a ventilation strand. Its branch also carries the strand's air change and kind of ventilation.
#pragma once

#include "energymod/plant/components/component.h"

namespace plant {

class C4701Venti : public Device {
public:
    Current Stromart = Current::None;
    VentilationUnit WoLueAn = VentilationUnit::None;  ///< follows from the strand when `PVenti` is read
    float fz = 0;                                     ///< factor for intermittent running against frost
    float PReg = 0;                                   ///< power of the control, W
    bool bEWT = false;                                ///< the air comes through a ground heat exchanger

    void Refresh();

    /// Specific power, W/(m³/h).
    float PVenti();
    void setPVenti(float value) { PVenti_ = value; }
    /// Auxiliary energy of the motor, of the control, and of both. kWh/(m²·a)
    float qVent();
    float qReg() const;
    float qgHE();
    void setQgHE(float value) { qgHE_ = value; }

    void createXML(corelib::CZqXml& xml);
    void createProdXML(corelib::CZqXml& xml);
    void importXML(corelib::CZqXml& xml);

private:
    float exhaustPower() const;
    float supplyAndExhaustPower();
    /// The kind of unit that the strand's heat pump and distribution give a supply and exhaust system.
    VentilationUnit unitOfStrand() const;

    float PVenti_ = 0;
    float qgHE_ = 0;
};

}  // namespace plant
