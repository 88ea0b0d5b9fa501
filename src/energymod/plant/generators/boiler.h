/// A boiler, by DIN V 4701-10 section 5.1.4 for hot water and 5.3.4.2 for heating.
#pragma once

#include "energymod/plant/generators/generator.h"

namespace plant {

class C4701Kessel : public C4701Erzeuger {
public:
    C4701Kessel() : C4701Erzeuger(GeneratorKind::Boiler) {}

    BoilerType Typ = BoilerType::None;  ///< hides the generator's `Typ()`
    Location H_Aufstellort = Location::None;
    float qn = 0;     ///< nominal output, kW
    float H_t30 = 0;  ///< return temperature at the 30 % test, °C
    float PHETW = 0;  ///< a product's electric power when it heats water, kW
    bool bQn = false;
    bool bPHe = false;
    bool bqb70 = false;
    bool bEta30 = false;
    bool btm30 = false;
    bool bEta100 = false;

    void Refresh() override;

    /// Efficiency at 30 % load.
    float Eta30();
    void setEta30(float value) { eta30_ = value; }
    /// Efficiency at full load. For heating it is always derived from `Eta30`.
    float Eta100();
    void setEta100(float value) { eta100_ = value; }
    /// Stand-by loss at 70 °C, as a fraction of the nominal output.
    float qb70();
    void setQb70(float value) { qb70_ = value; }
    /// Electric power, kW.
    float PHE();
    void setPHE(float value) { PHE_ = value; }
    /// Stand-by loss at the mean boiler temperature.
    float qb();
    /// Load ratio φ.
    float Phi() const;

    float alphaBiv() override;
    /// Nor while it heats water without an efficiency, unless its results were typed.
    bool hasResults() const override {
        return C4701Erzeuger::hasResults() && (CalcValue == Basis::Direct || !withoutEfficiency_);
    }
    QString getBeschreibung() const override;

    void createXML(corelib::CZqXml& xml) override;
    void createProdXML(corelib::CZqXml& xml) const;
    void importXML(corelib::CZqXml& xml) override;

private:
    float calcEgWE() override;
    float calcQgHE() override;
    float hotWaterExpenditure();
    float heatingExpenditure();
    void setAllFlags(bool given);
    void takeProduct();
    void takeValues(const C4701Kessel& product);
    float standardOutput() const;
    float standardEta30() const;
    float standardHotWaterEta100() const;
    /// Mean boiler temperature, °C.
    float tkm() const;
    /// Location factor: inside the envelope, part of the stand-by loss is of use.
    float fc();
    /// Load factor f_φ.
    float fphi();

    float qb70_ = 0;
    float PHE_ = 0;
    float eta30_ = 0;
    float eta100_ = 0;
    bool withoutEfficiency_ = false;  ///< at the last working out of the factor
};

}  // namespace plant
