/// An electric heat pump of any of the five kinds. Its expenditure factor is the reciprocal of a seasonal
/// performance factor, which weights the coefficients measured at test points for this plant's temperatures.
#pragma once

#include "energymod/plant/generators/generator.h"

#include <array>

namespace plant {

/// The inputs that only one kind of heat pump has. `Eps…` are coefficients of performance at a test point.
enum class HeatPumpValue {
    WWWP_twasser,  ///< water/water: source temperature, kept within 8 to 12 °C
    EpsW10W35,
    SWWP_tsole,  ///< brine/water: source temperature, kept within -3 to 2 °C
    EpsB0W35,
    EpsA7W35,  ///< air/water, at -7 °C
    EpsA2W35,
    EpsA10W35,
    EpsA20W40,  ///< exhaust air/water
    AWWP_EpsN,  ///< the same, for hot water only
    EpsE,       ///< air/air: electrical performance ratio
    EpsA20,
    EpsAmin3,
    EpsA4,
    EpsA10,
};

/// The air temperatures that `Ft` weights. The numbers are the rows of the standard's tables.
enum class TestPoint { AirMinus7, Air2, Air10, SupplyMinus3, Supply4, Supply10, Exhaust20 };

class C4701WP : public C4701Erzeuger {
public:
    explicit C4701WP(GeneratorKind kind = GeneratorKind::None) : C4701Erzeuger(kind) {}

    Bivalence WWP_BivTyp = Bivalence::None;
    float WWP_dtB = 0;  ///< spread in operation, K; set by `fdt`
    AirPumpDesign LWP_Ausfuehrung = AirPumpDesign::None;
    AirIntake LWP_Ansaugung = AirIntake::None;
    float LLWP_qtwWP = 0;  ///< the output that goes to hot water, W/m²
    float LLWP_PelWP = 0;  ///< compressor power, W/(m³/h)
    float LLWP_qWP04 = 0;  ///< output at the standard air change, W/m²
    float PumpeP = 0;      ///< source pump, W
    float Pumpet = 0;      ///< h/a
    float AWWP_tbez = 0;   ///< water temperature on the test bench, °C
    HeatPumpUse AWWP_Kombi = HeatPumpUse::None;

    bool btEin = false;  ///< flags the source temperature
    bool btPumpe = false;
    bool bPPumpe = false;
    bool bEpsN = false;  ///< flags `EpsW10W35`, `EpsB0W35`, `EpsA20W40` and `AWWP_EpsN`
    bool btBez = false;
    bool bEpsA7 = false;
    bool bEpsA2 = false;
    bool bEpsA10 = false;  ///< flags `EpsA10W35` and `EpsA10`
    bool bEpsA3 = false;
    bool bEpsA4 = false;
    bool bEpsA20 = false;
    bool bQGb = false;
    bool bEpsE = false;
    bool bPelWP = false;
    bool bqWP04 = false;
    bool bdtPruef = false;
    bool bVLBetrieb = false;
    bool bqgWP = false;  ///< flags `qnWP`

    /// The kinds share the places of their values, so those of the old kind show through until `Refresh`.
    void setTyp(GeneratorKind kind) override { kind_ = kind; }
    /// Both throw for a value of another kind.
    float value(HeatPumpValue which) const;
    void setValue(HeatPumpValue which, float value);

    void Refresh() override;

    /// Spread on the test bench, K.
    float dtPruef() const;
    void setDtPruef(float value) { dtPruef_ = value; }
    /// Air flow in operation, % of the maximum.
    float VLBetrieb() const;
    void setVLBetrieb(float value) { VLBetrieb_ = value; }
    /// The building's heat load, W/m².
    float qGB();
    void setQGB(float value) { qGB_ = value; }
    /// Nominal output, W/m².
    float qnWP() const;
    void setQnWP(float value) { qnWP_ = value; }
    /// Bivalence temperature, °C. With standard values it follows from the other generators.
    float tBiv();
    void setTBiv(float value) { tBiv_ = value; }
    /// Of the ventilation whose exhaust air it uses.
    float EtaWRG() const;

    /// Correction for the temperatures. Only the air/water and air/air kinds have several test points.
    float Ft(TestPoint point = TestPoint::AirMinus7) const;
    /// Correction for the spread.
    float fdt();
    /// Seasonal performance factor.
    float Beta();
    /// Full-load hours of an air/air heat pump, h/a.
    float tVL();
    float qgWE() override;
    void setQgWE(float value) { qgWE_ = value; }

    float alphag() override;
    float alphaBiv() override;
    QString getBeschreibung() const override;

    void createXML(corelib::CZqXml& xml) override;
    void importXML(corelib::CZqXml& xml) override;

private:
    float calcEgWE() override;
    float calcQgHE() override;
    std::size_t placeOf(HeatPumpValue which, bool writing) const;
    void standardUnless(bool given, HeatPumpValue which, float standard);
    void refreshSourcePump(double powerFactor);
    void refreshExhaustWater();
    void refreshAirAir();
    float flowTemperature() const;
    float exhaustWaterFt() const;
    float airAirFt(TestPoint point) const;
    float exhaustWaterPerformance();
    /// `direct`: under direct input, which writes the design output with them whatever the kind.
    void writeKindLeaves(corelib::CZqXml& xml, bool direct);
    void takeNumberedTemperatures(int number);

    std::array<float, 6> kindValues_{};
    float tBiv_ = 0;
    float qgWE_ = 0;
    float qGB_ = 0;
    float dtPruef_ = 0;
    float VLBetrieb_ = 0;
    float qnWP_ = 0;
};

}  // namespace plant
