/// A circulating pump.
#pragma once

#include "energymod/plant/components/component.h"

namespace plant {

class C4701Pumpe : public Device {
public:
    PumpControl Typ = PumpControl::None;
    float p = 0;  ///< electric power, W
    float d = 0;  ///< d/a
    float z = 0;  ///< h/d
    float t = 0;  ///< running time, h/a
    bool bfp = false;
    bool bP = false;

    /// The pump of `owner` from the current branch.
    static C4701Pumpe fromXML(corelib::CZqXml& xml, C4701Strang* owner, Basis basis);

    /// Correction factor for the kind of control.
    float fp();
    void setFp(float value) { fp_ = value; }
    /// Auxiliary energy, kWh/(m²·a).
    float qHE();
    void setQHE(float value) { qHE_ = value; }

    void createXML(corelib::CZqXml& xml);
    void createProdXML(corelib::CZqXml& xml);
    void importXML(corelib::CZqXml& xml);

private:
    void writeValues(corelib::CZqXml& xml);

    float fp_ = 0;
    float qHE_ = 0;
};

}  // namespace plant
