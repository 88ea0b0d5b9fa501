/// The heat exchanger of a supply-and-exhaust ventilation. Its heat costs no final energy; its auxiliary
/// energy is that of the frost protection and of the strand's fan.
#pragma once

#include "energymod/plant/generators/generator.h"

namespace plant {

class C4701WRG : public C4701Erzeuger {
public:
    C4701WRG() : C4701Erzeuger(GeneratorKind::HeatRecovery) {}

    bool bDIBT = false;      ///< the efficiency was measured under the DIBt criteria
    bool bVorw = false;      ///< the air is pre-heated electrically against frost
    float EtaWRGunkorr = 0;  ///< efficiency as stated, 0 to 1

    /// The efficiency that counts.
    float EtaWRG() const;
    /// Its correction factor.
    float Fg() const;
    /// Heat recovered, kWh/(m²·a).
    float qWRG() const;
    /// The same, or 0 if the heat recovery is not taken into account.
    float qgWE() override;

    /// The outside temperature below which the air is pre-heated, °C.
    float tGrenz();
    void setTGrenz(float value) { tGrenz_ = value; }
    /// Degree hours of pre-heating, kKh/a.
    float FGTVorw();
    /// Its electricity, kWh/(m²·a).
    float qVorw();

    Carrier efpWE() const override { return Carrier::None; }
    float egWE() override { return calcEgWE(); }
    float alphag() override { return 1; }
    float alphaBiv() override;
    QString getBeschreibung() const override;

    void createXML(corelib::CZqXml& xml) override;
    void importXML(corelib::CZqXml& xml) override;

private:
    float calcEgWE() override { return 0; }
    float calcQgHE() override;

    float tGrenz_ = 0;
};

}  // namespace plant
