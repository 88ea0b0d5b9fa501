/// A strand: one process chain of DIN V 4701-10, from the heat transfer in the rooms back to the generators.
/// Energies are in kWh per m² of the strand's floor area and year unless stated.
#pragma once

#include "energymod/plant/components/distribution.h"
#include "energymod/plant/components/fan.h"
#include "energymod/plant/components/storage.h"
#include "energymod/plant/components/transfer.h"
#include "energymod/plant/generators/generator_list.h"
#include "energymod/plant/messages.h"
#include "energymod/plant/strand/context.h"
#include "energymod/plant/strand/house_scheme.h"

namespace plant {

class C4701Kessel;
class C4701WRG;

/// Final energy by its use and its carrier, kWh/a.
class CarrierEnergies {
public:
    /// Both throw for a number that is no carrier.
    float at(Energy use, Carrier carrier) const;
    void add(Energy use, Carrier carrier, float energy);
    CarrierEnergies& operator+=(const CarrierEnergies& other);

private:
    static std::size_t placeOf(Energy use, Carrier carrier);

    std::array<float, energyKinds.size() * carrierCount> values_{};
};

/// Final energy for heat, kWh/a.
struct ElectricSplit {
    float directElectric = 0;
    float other = 0;
};

/// The stages that depart from the standard's values, which reports print bold.
struct BoldValues {
    bool distribution = false;
    bool storage = false;
    std::array<bool, generatorSlots.size()> generators{};  ///< by `Slot`
};

/// The generators that count in a ventilation strand: of each sort the last.
struct AirGenerators {
    GeneratorPtr recovery;
    GeneratorPtr heatPump;
    GeneratorPtr heatingRegister;
};

class C4701Strang {
public:
    C4701Strang() = default;
    /// The components point back to their strand.
    C4701Strang(const C4701Strang&) = delete;
    C4701Strang& operator=(const C4701Strang&) = delete;

    // What the variant fills in. Without `data` the strand stands alone and is stored nowhere.

    StrandContext* data = nullptr;
    corelib::CZqErrList* ErrList = nullptr;
    QString Variante;
    QString Bezeichnung;
    PlantKind AnlageTyp = PlantKind::None;
    float An = 0;                  ///< floor area served, m²
    float Qabs = 0;                ///< demand served, kWh/a
    float qh_TW = 0;               ///< heating: the gains from hot water
    float qh_L = 0;                ///< heating: what the ventilation delivers
    float qh_H = 0;                ///< ventilation: the building's heating demand
    bool bfpRed = false;           ///< electricity has the reduced primary-energy factor
    bool bIsWohngebaeude = false;  ///< residential; otherwise hot water counts zero
    AirSystem eLuftAnlage = AirSystem::Free;

    // What the XML holds.

    std::unique_ptr<C4701Uebergabe> Uebergabe;
    std::unique_ptr<C4701Verteilung> Verteilung;
    std::unique_ptr<C4701Speicher> Speicher;
    GeneratorList Erzeuger;
    std::unique_ptr<C4701Venti> Venti;
    QString LStrangBez;  ///< the ventilation strand that an exhaust-air heat pump draws on; empty for the first

    /// Puts a new, blank component of this strand into one of the places above.
    template <class Part>
    Part& attach(std::unique_ptr<Part>& place) {
        place = std::make_unique<Part>();
        place->Strang = this;
        return *place;
    }

    /// Checks and stores the strand, refreshes its components in the order of the chain, works out the results
    /// they keep in its document and stores it again.
    void Refresh();
    /// The components of a new strand of that kind, refreshed.
    void createDefaultValues(PlantKind kind);

    // The stages

    /// Demand.
    float q() const;
    /// Loss or auxiliary energy of transfer, distribution and storage.
    float qce(Energy eUC) const;
    float qd(Energy eUC) const;
    float qs(Energy eUC) const;
    /// The demand and the heat losses of the three stages, without any credit.
    float heatWithLosses() const;
    /// The heat that the generators have to deliver, or the auxiliary energy of the three stages.
    float qSumme(Energy eUC) const;

    // The heating balance

    /// The losses of hot-water distribution and storage that heat the building. Throw for other strands.
    float qhTWd() const;
    float qhTWs() const;
    /// What a hot-water or ventilation strand contributes, or what a heating strand has to cover.
    float qh();
    /// The demand that an air change above the standard one adds.
    float qhn();
    /// The heat that a ventilation strand delivers.
    float qhL(bool bRefresh);
    /// The demand that the generators work against; with `bWRG` less the recovered heat.
    float qh_real(bool bWRG);
    /// The heat load that goes with it, W/m².
    float qGB(bool bWRG);
    /// h/a of a generator in a ventilation strand; output and heat load in W/m².
    float fullLoadHours(float output, float heatLoad);

    // One generator. All are 0 for an empty slot.

    /// Coverage share.
    float alpha(Slot slot) const;
    /// Expenditure factor.
    float eg(Slot slot) const;
    /// Auxiliary energy, and that times the share.
    float qgHE(Slot slot) const;
    float alphaqgHE(Slot slot) const;
    /// The primary-energy factor of its final energy for heat, or that of electricity.
    float fp(Slot slot, Energy eUC) const;
    /// Final and primary energy. A ventilation strand takes the generator at that place in the list instead.
    float QEErz(Slot slot, Energy eUC) const;
    float QPErz(Slot slot, Energy eUC) const;

    // The whole strand

    float alphaqgHESumme() const;
    /// Final and primary energy. A ventilation strand is refreshed first.
    float QESumme(Energy eUC);
    float QPSumme(Energy eUC);
    /// Adds up to the two `QESumme` times the floor area.
    CarrierEnergies ETraeger() const;
    ElectricSplit EStromErzeuger() const;

    // Ventilation. Hot-water and heating strands take air change and efficiency from their ventilation strand.

    /// Air change, 1/h.
    float na4701();
    void setNa4701(float airChange) { na4701_ = airChange; }
    float EtaWRG() const;
    /// Of the heat recovery. These three throw unless this is a ventilation strand.
    float EtaWRGunkorr() const;
    float Fg() const;
    float qWRG() const;
    AirGenerators airGenerators() const;
    /// Searches and stores the air change at which this strand covers all that hot water leaves of the heating demand.
    void calcNaForAllHeizleistung();

    /// A hot-water or heating strand.
    bool carriesWater() const { return isOneOf(AnlageTyp, PlantKind::HotWater, PlantKind::Heating); }
    Carrier electricity() const { return bfpRed ? Carrier::ElectricityReduced : Carrier::Electricity; }
    bool IsBivalent() const;
    /// A ventilation strand with a heat recovery that counts, and one with an air/air heat pump.
    bool bWRGExist() const;
    bool bWPLLExist() const;
    /// The variant heats water with an exhaust-air heat pump.
    bool bWPAWExist() const;
    /// The size class of a solar plant: 1 small, 2 large.
    int SolarDef() const;

    // Other strands and the catalogue

    /// For a heating register: the first boiler of another strand, which it keeps alive. Null if there is none.
    std::shared_ptr<C4701Kessel> getHeizkessel(const QString& name, PlantKind kind) const;
    /// For a heating register: how many boilers another strand has to draw on.
    int countHeizkessel(const QString& name, PlantKind kind) const;
    /// Gives the product to the boiler of that plant's first strand, unless it has one.
    void setHerKesselKey(PlantKind kind, const ProductKey& key) const;
    QString getHerstXML(const QString& group, const ProductKey& key) const;

    // Pages and reports

    QString getBeschreibung(Stage stage) const;
    BoldValues getBoldValues() const;
    /// Only a hot-water strand changes `house`.
    void getGlobalHausData(HouseData& house) const;
    /// Switches on the layers that show this strand.
    void setHausData(HouseScheme& cHaus, const HouseData& house) const;

    void addMessage(Message number, const core::Variant::Array& furtherFields = {}) const;
    void addPlausText(const QString& text) const;

    // XML

    corelib::CZqXml createXML();
    /// Throws at an unknown name. Components that do not fit the kind of plant are announced and reset the strand.
    void importXML(corelib::CZqXml& xml);
    /// The same from a stored text. Throws if that is no XML.
    void importXML(const QString& text);
    void saveXMLInDatabase();

private:
    void workOutResults();
    bool countsZero() const { return AnlageTyp == PlantKind::HotWater && !bIsWohngebaeude; }
    std::optional<VentilationData> ventilationData() const;
    std::shared_ptr<C4701WRG> ownRecovery() const;
    float ventilationAuxiliary() const;
    /// Calls `book` with each generator that burns final energy for heat, and that energy.
    void forEachHeatEnergy(const std::function<void(const C4701Erzeuger&, float)>& book) const;
    float auxiliaryEnergy() const;
    QString describeGenerators() const;
    /// Each answers whether what it read fits the kind of plant.
    bool importComponent(corelib::CZqXml& xml, const QString& name);
    bool importGenerators(corelib::CZqXml& xml);

    float na4701_ = 0;
};

}  // namespace plant
