/// The coil that heats the supply air of a ventilation strand, electrically or with water from another strand's boiler.
#pragma once

#include "energymod/plant/components/pump.h"
#include "energymod/plant/generators/generator.h"

#include <memory>
#include <optional>

namespace plant {

class C4701Kessel;
class C4701WP;

class C4701Heizregister : public C4701Erzeuger {
public:
    C4701Heizregister() : C4701Erzeuger(GeneratorKind::HeatingRegister) {}

    RegisterMode Betriebsart = RegisterMode::None;
    QString KesselKey;                         ///< the strand that supplies the water
    PlantKind KesselAnlage = PlantKind::None;  ///< its plant
    std::optional<C4701Pumpe> Pumpe;           ///< only carried through the XML
    float tzumax = 0;                          ///< highest supply-air temperature, °C
    bool bQGb = false;
    bool btzumax = false;
    bool bqHR04 = false;
    bool bNaAll = false;  ///< the ventilation is to cover the whole heating demand

    void Refresh() override;

    /// Output at the standard air change, W/m².
    float qHR04();
    void setQHR04(float value) { qHR04_ = value; }
    /// Output at the strand's air change, W/m².
    float qgHR();
    /// The building's heat load, W/m².
    float qGB();
    void setQGB(float value) { qGB_ = value; }
    /// Net of what an air/air heat pump of the strand supplies.
    float qgWE() override;
    void setQgWE(float value) { qgWE_ = value; }

    /// Follows from the operating mode.
    Carrier efpWE() const override;
    float alphag() override { return 1; }
    float alphaBiv() override;
    QString getBeschreibung() const override;

    void createXML(corelib::CZqXml& xml) override;
    void createProdXML(corelib::CZqXml& xml) const;
    void importXML(corelib::CZqXml& xml) override;

    /// The boiler of the chosen strand; none where no strand is chosen or the strand has lost its boiler.
    std::shared_ptr<C4701Kessel> supplyingBoiler() const;

private:
    float calcEgWE() override;
    float calcQgHE() override;
    void checkMode() const;

    std::weak_ptr<C4701WP> heatPump_;
    float qHR04_ = 0;
    float qGB_ = 0;
    float qgWE_ = 0;
};

}  // namespace plant
