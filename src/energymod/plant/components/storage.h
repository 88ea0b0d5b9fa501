/// A hot-water or buffer storage: a strand's storage stage, and as a gas-fired water heater also a generator.
#pragma once

#include "energymod/plant/generators/generator.h"

namespace plant {

class C4701Speicher : public C4701Erzeuger {
public:
    C4701Speicher() : C4701Erzeuger(GeneratorKind::GasStorage) {}

    StorageType Typ = StorageType::None;  ///< hides the generator's `Typ()`
    Location Aufstellort = Location::None;
    float V = 0;              ///< l; of a solar storage the upper, stand-by part
    float Vsol = 0;           ///< l; its lower, solar part
    std::int32_t Anzahl = 0;  ///< how many of the catalogue product there are
    float PumpeP = 0;         ///< loading pump, W
    float Pumpet = 0;         ///< h/a
    PumpOperation PumpeBetrieb = PumpOperation::None;
    bool bqbs = false;
    bool bInhalt = false;  ///< flags `V` and `Vsol`
    bool bPumpeP = false;
    bool bPumpet = false;

    void Refresh() override;
    /// The pump's figures once more, after the strand's generators have been refreshed: a lone boiler loads the
    /// storage for its full-load hours, which follow from the output it has just been given.
    void refreshPump();

    /// The standard volume in l. For a solar storage it also sets `Vsol`.
    float VSpeicher();
    /// Stand-by loss, kWh/d.
    float qbs();
    void setQbs(float value) { qbs_ = value; }
    /// Heat loss, the part of it that heats the building, and the pump's energy. kWh/(m²·a)
    float qsWE();
    float qhsWE();
    float qsHE();
    void setQsWE(float value) { qsWE_ = value; }
    void setQhsWE(float value) { qhsWE_ = value; }
    void setQsHE(float value) { qsHE_ = value; }

    /// The stored share with direct input, otherwise all of the hot water.
    float alphag() override;
    float alphaBiv() override;

    /// Describes it as a generator.
    QString getBeschreibung() const override { return "Gasbeheizter Trinkwasserspeicher"; }
    /// Describes it as the storage stage.
    QString getSpeicherBeschreibung() const;

    void createXML(corelib::CZqXml& xml) override;
    void createProdXML(corelib::CZqXml& xml) const;
    void importXML(corelib::CZqXml& xml) override;

private:
    float calcEgWE() override;
    float calcQgHE() override;
    void takeProduct();
    float loadingHours() const;
    double standbyLoss() const;
    /// Stand-by days a year, weighted by the storage's excess temperature against that of the test.
    double lossDays() const;

    float qbs_ = 0;
    float qsWE_ = 0;
    float qhsWE_ = 0;
    float qsHE_ = 0;
};

}  // namespace plant
