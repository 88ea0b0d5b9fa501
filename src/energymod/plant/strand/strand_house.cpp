// Which layers of the house picture show a strand. The order of switching counts, as layers hide each other.
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/generators/heating_register.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

namespace plant {
namespace {

// The numbers are what HouseScheme::Enabled is given, see StrandLayers::on. Each stands for a
// layer of the picture, so the gaps must not be closed by renumbering.
enum class Layer {
    // These move a part inside the thermal envelope.
    RoofVentilationInside = 1,
    BoilerInside = 2,
    HotWaterStorageInside = 4,
    RoofDuctsInside = 5,
    HeatingPipesInside = 6,
    HotWaterPipesInside = 7,
    BufferInside = 9,

    InstantHeater = 11,
    SmallStorage = 12,
    SmallStorageElectric = 13,
    SmallStorageGas = 14,
    HotWaterPipe = 15,
    CirculationPipe = 16,
    StorageElement = 17,
    StorageCharging = 18,
    HotWaterStorage = 19,
    CombinedSolarStorage = 20,
    CombiCirculation = 21,
    CombiHotWater = 22,
    SolarPlant = 23,
    RoofAirPump = 24,
    RoofPumpHotWaterPipe = 25,
    Buffer = 26,
    WithoutBuffer = 27,
    BufferPipes = 28,
    BufferElement = 29,
    HeatPumpPipe = 30,
    HeatingWaterSource = 31,
    HeatingBrineSource = 32,
    HeatingAirSource = 33,
    HotWaterWaterSource = 34,
    HotWaterBrineSource = 35,
    HotWaterAirSource = 36,
    HeatNetwork = 37,
    HeatingDistrict = 38,
    HeatingCogeneration = 39,
    HotWaterDistrict = 40,
    HotWaterCogeneration = 41,
    HeatingPipe = 42,
    Radiators = 43,
    ElectricHeaters = 44,
    FloorHeating = 45,
    Control1K = 46,
    Control2K = 47,
    ControlElectronic = 48,
    ControlOptimised = 49,
    CellarRecovery = 50,
    CellarAirPump = 51,
    CellarPumpHotWater = 52,
    PumpHotWaterConnection = 54,
    ExhaustDuct = 56,
    CentralExhaust = 58,
    RoofRecovery = 59,
    RoofRegister = 60,
    RoofRegisterElectric = 61,
    RoofRegisterWater = 62,
    CellarRegister = 63,
    CellarRegisterElectric = 64,
    CellarRegisterWater = 65,
    GeneratorRoom = 66,
    ElectricElement = 69,
    HeatingPump = 72,
    HeatingLowTemperature = 73,
    HeatingCondensing = 74,
    HotWaterPump = 76,
    HotWaterLowTemperature = 77,
    HotWaterCondensing = 78,
    CombiBoiler = 79,
    ReducedFactor = 80,
};
using enum Layer;

// Works out the layers of one strand. It holds references and plain pointers to the strand's
// components and owns none of them, so it must not outlive the strand or an exchange of its
// components. Distribution and storage are null where the strand has none.
class StrandLayers {
public:
    StrandLayers(const C4701Strang& strand, HouseScheme& picture, const HouseData& house)
        : strand_(strand), picture_(picture), house_(house), net_(strand.Verteilung.get()),
          storage_(strand.Speicher.get()), mainsInside_(net_ && net_->OrtBereichV == Location::Inside) {}

    void show() const;

private:
    void hotWaterStages() const;
    void hotWaterGenerator(const C4701Erzeuger& generator, bool second) const;
    void heatingStages() const;
    void heatingGenerator(const C4701Erzeuger& generator, bool second) const;
    void boiler(const C4701Kessel& boiler, Layer lowTemperature, Layer condensing) const;
    void network(Layer source) const;
    void ventilationStages() const;
    void ventilationGenerator(const C4701Erzeuger& generator) const;

    // The layers go on in the order of the list, so that order is part of the result. Nothing is
    // switched off here; only ventilationGenerator does that, for one layer.
    void on(std::initializer_list<Layer> layers) const {
        for (Layer layer : layers)
            picture_.Enabled(code(layer), true);
    }
    void onIf(bool shown, std::initializer_list<Layer> layers) const {
        if (shown)
            on(layers);
    }
    bool circulates() const { return net_ && net_->TW_LaengeDef == Circulation::With; }
    bool hasIndirectStorage() const { return storage_ && isIndirect(storage_->Typ); }

    const C4701Strang& strand_;
    HouseScheme& picture_;
    const HouseData& house_;
    const C4701Verteilung* net_;
    const C4701Speicher* storage_;
    // Worked out from net_. Members are initialised in the order of their declaration, so this one
    // has to stay below it. It is false too where there is no distribution.
    const bool mainsInside_;
};

void StrandLayers::show() const {
    const PlantKind kind = strand_.AnlageTyp;
    onIf(strand_.bfpRed, {ReducedFactor});
    if (kind == PlantKind::HotWater)
        hotWaterStages();
    else if (kind == PlantKind::Heating)
        heatingStages();
    else if (kind == PlantKind::Ventilation)
        ventilationStages();

    // The generators come after the stages, so their layers are switched on later than those of
    // pipes and storage. The count goes by the place in the list and not by the slot, and matters
    // only for electric generators.
    int position = 0;
    for (const GeneratorPtr& generator : strand_.Erzeuger) {
        const bool second = ++position == 2;
        if (kind == PlantKind::HotWater)
            hotWaterGenerator(*generator, second);
        else if (kind == PlantKind::Heating)
            heatingGenerator(*generator, second);
        else if (kind == PlantKind::Ventilation)
            ventilationGenerator(*generator);
    }
}

void StrandLayers::hotWaterStages() const {
    const GeneratorKind base = ErzeugerTypByID(strand_.Erzeuger, Slot::Base);
    // A boiler in the base slot is drawn with pipes even if bDez is set. With any other base
    // generator bDez leaves the pipes out, and an electric one appears as an instant heater.
    if (net_ && net_->bDez && base != GeneratorKind::Boiler) {
        onIf(base == GeneratorKind::Electric, {InstantHeater});
    } else if (net_) {
        on({HotWaterPipe});
        onIf(circulates(), {CirculationPipe});
        onIf(mainsInside_, {HotWaterPipesInside});
    }
    if (hasIndirectStorage()) {
        on({HotWaterStorage});
        onIf(storage_->Aufstellort == Location::Inside, {HotWaterStorageInside});
        onIf(base == GeneratorKind::Boiler || isWaterHeatingPump(base) || isHeatNetwork(base), {StorageCharging});
    } else if (storage_) {
        onIf(isElectric(storage_->Typ), {SmallStorage, SmallStorageElectric});
        onIf(storage_->Typ == StorageType::Gas, {SmallStorage, SmallStorageGas});
    }
}

// Shared by hot water and heating, which pass their own layers for the two types. Every boiler
// shows the generator room, and a combi boiler has the same layer in both kinds of strand.
void StrandLayers::boiler(const C4701Kessel& boiler, Layer lowTemperature, Layer condensing) const {
    on({GeneratorRoom});
    onIf(boiler.Typ == BoilerType::LowTemperature, {lowTemperature});
    onIf(boiler.Typ == BoilerType::Condensing, {condensing});
    onIf(isCombi(boiler.Typ), {CombiBoiler});
}

void StrandLayers::network(Layer source) const {
    on({GeneratorRoom, source, HeatNetwork});
    onIf(mainsInside_, {BoilerInside});
}

void StrandLayers::hotWaterGenerator(const C4701Erzeuger& generator, bool second) const {
    if (const auto* kessel = dynamic_cast<const C4701Kessel*>(&generator)) {
        boiler(*kessel, HotWaterLowTemperature, HotWaterCondensing);
        // With a storage, the water pipes of the combi boiler stay off and only the layers from
        // hotWaterStages show the hot water.
        if (isCombi(kessel->Typ)) {
            onIf(!storage_, {CombiHotWater});
            onIf(!storage_ && circulates(), {CombiCirculation});
            onIf(mainsInside_, {HotWaterPipesInside});
        }
    }
    // Boilers are finished above and end in the default. So does an exhaust-air heat pump, which
    // ventilationStages draws with the help of HouseData::exhaustAirPump.
    switch (generator.Typ()) {
    case GeneratorKind::WaterWaterPump: return on({GeneratorRoom, HeatPumpPipe, HotWaterWaterSource, HotWaterPump});
    case GeneratorKind::BrineWaterPump: return on({GeneratorRoom, HeatPumpPipe, HotWaterBrineSource, HotWaterPump});
    case GeneratorKind::AirWaterPump: return on({GeneratorRoom, HeatPumpPipe, HotWaterPump, HotWaterAirSource});
    case GeneratorKind::Solar: return on({SolarPlant});
    case GeneratorKind::Electric:
        // Without a storage only the second generator in the list shows an element. With an
        // indirect storage the element belongs to the storage, whatever the generator's position.
        // Electric and gas storages already have their layers from hotWaterStages.
        onIf(!storage_ && second, {ElectricElement});
        return onIf(hasIndirectStorage(), {StorageElement});
    case GeneratorKind::DistrictHeat: return network(HotWaterDistrict);
    case GeneratorKind::Cogeneration: return network(HotWaterCogeneration);
    default: return;
    }
}

void StrandLayers::heatingStages() const {
    if (const auto& transfer = strand_.Uebergabe) {
        onIf(transfer->System == EmitterSystem::Radiators, {Radiators, HeatingPipe});
        onIf(transfer->System == EmitterSystem::Floor, {FloorHeating});
        onIf(isElectric(transfer->System), {Radiators, ElectricHeaters});
        onIf(transfer->Regelung == RoomControl::Band2K, {Control2K});
        onIf(transfer->Regelung == RoomControl::Band1K, {Control1K});
        onIf(transfer->Regelung == RoomControl::Electronic, {ControlElectronic});
        onIf(transfer->Regelung == RoomControl::ElectronicOptimised, {ControlOptimised});
    }
    onIf(mainsInside_, {HeatingPipesInside});
    // Without a storage the pipes are drawn only between a transfer and a distribution. With one
    // the distribution is enough, and a storage that is no buffer gets the layer for pipes without
    // buffer.
    if (!storage_)
        return onIf(strand_.Uebergabe && net_, {WithoutBuffer});
    const bool buffer = storage_->Typ == StorageType::Buffer;
    onIf(buffer, {Buffer});
    onIf(net_ != nullptr, {buffer ? BufferPipes : WithoutBuffer});
    onIf(storage_->Aufstellort == Location::Inside, {BufferInside});
}

void StrandLayers::heatingGenerator(const C4701Erzeuger& generator, bool second) const {
    if (const auto* kessel = dynamic_cast<const C4701Kessel*>(&generator)) {
        boiler(*kessel, HeatingLowTemperature, HeatingCondensing);
        // The boiler has a place of its own here, so it can stand inside while the mains run
        // elsewhere; HeatingPipesInside follows the distribution alone.
        onIf(kessel->H_Aufstellort == Location::Inside, {BoilerInside});
    }
    switch (generator.Typ()) {
    case GeneratorKind::WaterWaterPump: return on({GeneratorRoom, HeatPumpPipe, HeatingWaterSource, HeatingPump});
    case GeneratorKind::BrineWaterPump: return on({GeneratorRoom, HeatPumpPipe, HeatingBrineSource, HeatingPump});
    case GeneratorKind::AirWaterPump: return on({GeneratorRoom, HeatPumpPipe, HeatingAirSource, HeatingPump});
    case GeneratorKind::ExhaustWaterPump: return on({CentralExhaust, GeneratorRoom, HeatingPump});
    // The flag comes from the hot-water strand through getGlobalHausData, which therefore has to
    // run first. If that strand has an indirect storage, the combined one is left out.
    case GeneratorKind::Solar: on({SolarPlant}); return onIf(!house_.indirectStorage, {CombinedSolarStorage});
    case GeneratorKind::Electric:
        if (!storage_)
            return onIf(second, {ElectricElement});
        if (storage_->Typ != StorageType::Buffer)
            throw core::Error("C4701Strang->setHausData:Heizungsspeicher nicht vom Typ:Puffer");
        return on({BufferElement});
    case GeneratorKind::DistrictHeat: return network(HeatingDistrict);
    case GeneratorKind::Cogeneration: return network(HeatingCogeneration);
    default: return;
    }
}

void StrandLayers::ventilationStages() const {
    if (strand_.eLuftAnlage == AirSystem::Exhaust) {
        on({ExhaustDuct});
        // The pump is a generator of the hot-water strand but is drawn here, with the exhaust air
        // it uses. That is why a ventilation strand switches on a hot-water layer.
        onIf(house_.exhaustAirPump, {CentralExhaust, GeneratorRoom, HotWaterPump});
    }
    onIf(mainsInside_, {RoofVentilationInside, RoofDuctsInside});
}

void StrandLayers::ventilationGenerator(const C4701Erzeuger& generator) const {
    // The place of the distribution chooses between cellar and roof layers, so without a defined
    // place nothing is shown. Every defined place other than the cellar counts as roof.
    if (!net_ || !isDefined(net_->OrtBereichV))
        return;
    const bool cellar = net_->OrtBereichV == Location::Cellar;
    const bool supplyAir = strand_.eLuftAnlage == AirSystem::SupplyAndExhaust;

    // A register outside the cellar appears only with supply air. The layer of its mode goes on
    // before that of the register itself.
    if (const auto* coil = dynamic_cast<const C4701Heizregister*>(&generator); coil && (cellar || supplyAir)) {
        onIf(coil->Betriebsart == RegisterMode::Electric, {cellar ? CellarRegisterElectric : RoofRegisterElectric});
        onIf(coil->Betriebsart == RegisterMode::Water, {cellar ? CellarRegisterWater : RoofRegisterWater});
        on({cellar ? CellarRegister : RoofRegister});
    } else if (generator.Typ() == GeneratorKind::AirAirPump) {
        on({cellar ? CellarAirPump : RoofAirPump});
        onIf(supplyAir && house_.exhaustAirPump,
             {cellar ? CellarPumpHotWater : RoofPumpHotWaterPipe, PumpHotWaterConnection});
    } else if (generator.Typ() == GeneratorKind::HeatRecovery) {
        onIf(cellar, {CellarRecovery});
        // This layer is set both ways. In the cellar it goes off while CellarRecovery goes on;
        // elsewhere with supply air it goes on; elsewhere without supply air it stays as it was.
        if (cellar || supplyAir)
            picture_.Enabled(code(RoofRecovery), !cellar);
    }
}

}  // namespace

void C4701Strang::getGlobalHausData(HouseData& house) const {
    if (AnlageTyp != PlantKind::HotWater)
        return;
    // Without a storage the flag keeps the value that house came with.
    if (Speicher)
        house.indirectStorage = isIndirect(Speicher->Typ);
    if (!Erzeuger.exists())
        return;
    house.exhaustAirPump = ExistErzeugerTyp(Erzeuger, GeneratorKind::ExhaustWaterPump);
    // Reset first, so that a strand without a boiler clears the flag. With several boilers the
    // last one decides.
    house.combiBoiler = false;
    for (const GeneratorPtr& generator : Erzeuger) {
        if (const auto* boiler = dynamic_cast<const C4701Kessel*>(generator.get()))
            house.combiBoiler = isCombi(boiler->Typ);
    }
}

void C4701Strang::setHausData(HouseScheme& cHaus, const HouseData& house) const {
    StrandLayers(*this, cHaus, house).show();
}

}  // namespace plant
