/// A solar thermal plant, by DIN V 4701-10 section 5.1.4. Its only final energy is that of its pump.
#pragma once

#include "energymod/plant/generators/generator.h"

namespace plant {

class C4701Solar : public C4701Erzeuger {
public:
    C4701Solar() : C4701Erzeuger(GeneratorKind::Solar) {}

    CollectorType Typ = CollectorType::None;  ///< hides the generator's `Typ()`
    float Eta0 = 0;                           ///< efficiency without heat loss
    float k1 = 0;                             ///< W/(m²·K)
    float k2 = 0;                             ///< W/(m²·K²)
    float Ac = 0;                             ///< aperture area, m²
    float C = 0;                              ///< heat capacity, kJ/(m²·K)
    float IAM50 = 0;                          ///< correction for light that falls in at 50°
    float Lsol = 0;                           ///< all pipes of the solar circuit, m
    float Neigung = 0;                        ///< tilt, degrees
    float Ausrichtung = 0;                    ///< deviation from south, degrees
    float PumpeP = 0;                         ///< W
    float Pumpet = 0;                         ///< h/a
    bool bEta0 = false;
    bool bk1 = false;
    bool bk2 = false;
    bool bAc = false;
    bool bC = false;
    bool bIAM50 = false;
    bool bLsol = false;
    bool bNeigung = false;
    bool bAusrichtung = false;
    /// The pump's power and running time are the planner's when these are -1, the standard's otherwise. They stay
    /// numbers, as in the stored files: a 1 there keeps the standard's value but still writes the stored one.
    float bPumpeP = 0;
    float bPumpet = 0;
    static bool pumpGiven(float flag);

    void Refresh() override;

    /// The standard collector area, m².
    float calc_Ac() const;
    /// What these collectors would yield in the standard's reference plant, kWh/a.
    float Qsys() const;
    /// What they yield in this plant, kWh/a.
    float Qsol() const;

    float alphag() override;
    float alphaBiv() override;
    QString getBeschreibung() const override;

    void createXML(corelib::CZqXml& xml) override;
    void createProdXML(corelib::CZqXml& xml) const;
    void importXML(corelib::CZqXml& xml) override;

private:
    float calcEgWE() override;
    float calcQgHE() override;
    void refuseVentilation(const char* routine) const;
    void setAllFlags(bool given);
    void setProductFlags(bool given);
    void takeProduct();
    bool isSmallPlant() const;
    /// The heat that the strand's generators have to deliver, kWh/a.
    float annualHeat() const;
    /// The product of the corrections for size, pipes and storage.
    double plantFactor() const;
    /// The storage losses that the sun makes up for, kWh/a.
    double coveredStorageLoss() const;
};

}  // namespace plant
