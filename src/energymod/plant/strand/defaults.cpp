/*
 * Fills a strand with the standard's default parts and sizes its pipes, ducts and pumps from the
 * floor area. createDefaultValues sets the plant kind, then transfer, distribution, hot-water
 * storage and generators, and refreshes the strand at the end. Pipe sections, pumps and fans are
 * not part of that run; they are made by separate calls, which read the floor area at that moment.
 * Sections need an existing distribution whose layout has been chosen, and a heating pump needs a
 * transfer once there is a distribution. Parts point back to their strand, so it must outlive
 * them. Unsupported kinds and missing choices end in a core::Error.
 */
#include "energymod/plant/strand/defaults.h"

#include "energymod/plant/generators/district_heat.h"
#include "energymod/plant/generators/electric_element.h"
#include "energymod/plant/generators/heat_pump.h"
#include "energymod/plant/generators/heat_recovery.h"
#include "energymod/plant/generators/heating_register.h"
#include "energymod/plant/standard/tables.h"
#include "platform/core/error.h"

namespace plant {
namespace {

// Never returns, so the default branches that call it need no value or break after it.
[[noreturn]] void failPlantKind(const char* routine) {
    throw core::Error(QString("mod4701Def->%1(): AnlageTyp nicht definiert oder wird nicht unterstützt").arg(routine));
}

// Expects TSNetz to exist already, which setDefaultTS ensures. The callers that need more than the
// common fields set them through the returned reference at once.
C4701TS& addSection(C4701Strang& strand, PipeKind kind, Location location, double temperature, double length) {
    C4701TS& section = strand.Verteilung->TSNetz->emplace_back();
    section.Strang = &strand;
    section.LeitungsTyp = kind;
    section.Einbauort = location;
    section.tm = temperature;
    section.l = length;
    return section;
}

/// m per flat of 80 m².
double stubLength(PipeKind kind) {
    switch (kind) {
    case PipeKind::UnderSinkStub: return 1;
    case PipeKind::BathroomStub: return 3;
    case PipeKind::SeveralTapsStub: return 4;
    case PipeKind::Connection: return 6;
    // Kinds that are not stubs have no length per flat, so a decentral net with such a kind gets a
    // section of 0 m.
    default: return 0;
    }
}

void addHotWaterSections(C4701Strang& strand) {
    constexpr double keptHot = 50;      // °C
    constexpr double coolingDown = 32;  // °C, the mean between draws
    const C4701Verteilung& net = *strand.Verteilung;
    // Checked before the decentral case, so even a net without mains needs a circulation choice.
    if (!isOneOf(net.TW_LaengeDef, Circulation::With, Circulation::Without))
        throw core::Error("mod4701Def->setDefaultTS(): Laenge nicht definiert");

    const double An = strand.An;
    // A stub is marked as not circulating and gets the cooler mean temperature even if the central
    // net circulates, since its water stands between draws.
    const auto addStub = [&](PipeKind kind, Location location, double length) {
        addSection(strand, kind, location, coolingDown, length).TW_LaengeDef = Circulation::Without;
    };
    // A decentral net consists of this single stub: 160 m² with a bathroom stub gives 160 / 80 * 3
    // = 6 m. Mains and risers are left out.
    if (net.bDez)
        return addStub(net.TW_DezLTyp, net.OrtBereichA, An / 80 * stubLength(net.TW_DezLTyp));

    const bool circulates = net.TW_LaengeDef == Circulation::With;
    const auto addCentral = [&](PipeKind kind, Location location, double length) {
        // The pipe stays hot by circulation or, without it, when `TW_EHzg` is set; otherwise it
        // cools down between draws.
        const double temperature = circulates || net.TW_EHzg ? keptHot : coolingDown;
        addSection(strand, kind, location, temperature, length).TW_LaengeDef = net.TW_LaengeDef;
    };
    // Circulation doubles the length, as the water also needs a way back: 100 m² gives 28 m with
    // it and 14 m without.
    addCentral(PipeKind::Main, net.OrtBereichV, circulates ? 0.02 * An + 26 : 0.01 * An + 13);
    addCentral(PipeKind::Riser, net.OrtBereichS, (circulates ? 0.075 : 0.038) * An);
    // 6 m per flat of 80 m², so 7.5 m for 100 m², with or without circulation.
    addStub(PipeKind::Connection, net.OrtBereichS, stubLength(PipeKind::Connection) * An / 80);
}

void addHeatingSections(C4701Strang& strand) {
    const C4701Verteilung& net = *strand.Verteilung;
    // The choice decides the length of the mains below, so an unset one cannot be given a default
    // here.
    if (!isOneOf(net.H_SLVerteilung, RiserLayout::Outside, RiserLayout::Inside))
        throw core::Error("mod4701Def->setDefaultTS(): Strangleitungsverteilung nicht festgelegt");
    const double An = strand.An;
    const double temperature = net.HKtm();
    // For 100 m² the mains are 33.5 m with outside risers and 30 m with inside ones.
    const double mains = net.H_SLVerteilung == RiserLayout::Outside ? 0.05 * An + 28.5 : 0.025 * An + 27.5;
    addSection(strand, PipeKind::Main, net.OrtBereichV, temperature, mains);
    addSection(strand, PipeKind::Riser, net.OrtBereichS, temperature, 0.075 * An);
    // The connections dominate: 55 m for 100 m², against 7.5 m of risers.
    addSection(strand, PipeKind::Connection, net.OrtBereichA, temperature, 0.55 * An);
}

/// The mean over the heating period, °C. Refreshes the generators, as it depends on their defaults.
double supplyAirTemperature(C4701Strang& strand) {
    // Register and heat pump are collected separately, so that their order in the list does not
    // decide which one counts. A register with another design temperature than 45 or 35 keeps the
    // value of an earlier one, or 0 if there is none.
    std::optional<double> behindRegister;
    std::optional<double> heatPumpOutput;
    for (const GeneratorPtr& generator : strand.Erzeuger) {
        // Must come before the fields are read, as refreshing may fill them.
        generator->Refresh();
        if (const auto* coil = dynamic_cast<const C4701Heizregister*>(generator.get())) {
            // The standard gives the mean for these two design temperatures only.
            behindRegister = coil->tzumax == 45 ? 35 : coil->tzumax == 35 ? 29 : behindRegister.value_or(0);
        } else if (const auto* pump = dynamic_cast<const C4701WP*>(generator.get())) {
            if (pump->Typ() == GeneratorKind::AirAirPump)
                heatPumpOutput = pump->LLWP_qWP04;
        }
    }
    // A register takes precedence over a heat pump and over heat recovery, whatever efficiency
    // they have.
    if (behindRegister)
        return *behindRegister;
    // With an efficiency of 0.8 and an output of 4 this is 11.2 + 16 = 27.2 °C.
    if (heatPumpOutput)
        return strand.EtaWRG() * 14 + (*heatPumpOutput * 2.5 + 6);
    // Without either, ducts inside the envelope count as being at room temperature. Elsewhere the
    // recovery decides: an efficiency of 0.6 gives about 13.3 °C, 1 gives 20 °C, and 0 leaves 3.3
    // °C, close to the mean outside temperature in BetaMittel.
    return strand.Verteilung->OrtBereichV == Location::Inside ? roomTemperature : strand.EtaWRGunkorr() * 16.7 + 3.3;
}

void addDucts(C4701Strang& strand) {
    const C4701Verteilung& net = *strand.Verteilung;
    const double An = strand.An;
    // Computed even for a pure exhaust system, where the value is not used; the generators are
    // refreshed as a side effect.
    const double supply = supplyAirTemperature(strand);
    if (strand.eLuftAnlage == AirSystem::SupplyAndExhaust) {
        // An air-to-air heat pump supplies air at its own temperature, so its connections keep the
        // supply temperature even inside the envelope.
        const bool atRoomTemperature = net.OrtBereichA == Location::Inside && !strand.bWPLLExist();
        addSection(strand, PipeKind::Main, net.OrtBereichV, supply, 0.02 * An + 10);
        addSection(strand, PipeKind::Connection, net.OrtBereichA, atRoomTemperature ? roomTemperature : supply,
                   0.11 * An);
    }
    // Free ventilation matches neither condition and ends up with an empty list of sections.
    // Exhaust air leaves the rooms at room temperature; 100 m² gives 9.5 m.
    if (isOneOf(strand.eLuftAnlage, AirSystem::Exhaust, AirSystem::SupplyAndExhaust))
        addSection(strand, PipeKind::ExhaustDuct, net.OrtBereichV, roomTemperature, 0.02 * An + 7.5);
}

/// W. The smaller the spread, the more water has to be moved.
float heatingPumpPower(int spreadClass, float An) {
    struct Line {
        double perArea;
        double base;
    };
    constexpr Line bySpreadClass[] = {{0.046, 41}, {0.059, 44}, {0.085, 45}, {0.15, 80}};
    // Relies on SpreizungsKlasse returning 1 to 4; another number would read outside the array.
    // Class 2 with 100 m² gives 5.9 + 44 = 49.9 W, class 4 gives 95 W.
    const Line& line = bySpreadClass[spreadClass - 1];
    return line.perArea * An + line.base;
}

// For generators that carry a maker and an energy carrier. Gas storage, electric element and
// district heat are built directly in generatorOfKind, which does not set the default maker for
// them.
template <class Generator, class... Arguments>
std::shared_ptr<Generator> standardGenerator(Carrier carrier, Arguments... arguments) {
    auto generator = std::make_shared<Generator>(arguments...);
    generator->Hersteller = makerOfDefaults;
    generator->setEfpWE(carrier);
    return generator;
}

// The conditions are separate and not a chain because they overlap: an exhaust-air water pump gets
// a bivalence type, a use and a design. The air-to-air pump is the one without a bivalence type.
GeneratorPtr standardHeatPump(GeneratorKind kind, Carrier electricity) {
    using enum GeneratorKind;
    const auto pump = standardGenerator<C4701WP>(electricity, kind);
    if (kind != AirAirPump)
        pump->WWP_BivTyp = Bivalence::Parallel;
    // 10 °C lies on the axis of tabWWWPFt, as the brine temperature of 1 °C below does on that of
    // tabSWWPFt.
    if (kind == WaterWaterPump)
        pump->setValue(HeatPumpValue::WWWP_twasser, 10);
    if (kind == BrineWaterPump)
        pump->setValue(HeatPumpValue::SWWP_tsole, 1);
    if (kind == AirWaterPump)
        pump->LWP_Ansaugung = AirIntake::Direct;
    if (kind == ExhaustWaterPump)
        pump->AWWP_Kombi = HeatPumpUse::HotWaterOnly;
    if (isOneOf(kind, ExhaustWaterPump, AirAirPump))
        pump->LWP_Ausfuehrung = AirPumpDesign::WithoutRecovery;
    return pump;
}

// `electricity` reaches the heat pumps, the register and the heat recovery; the other kinds have a
// fixed carrier or set none here.
GeneratorPtr generatorOfKind(GeneratorKind kind, Carrier electricity) {
    if (isHeatPump(kind))
        return standardHeatPump(kind, electricity);
    switch (kind) {
    case GeneratorKind::Boiler: {
        const auto boiler = standardGenerator<C4701Kessel>(Carrier::Oil);
        boiler->Typ = BoilerType::LowTemperature;
        boiler->H_Aufstellort = Location::Cellar;
        return boiler;
    }
    case GeneratorKind::HeatingRegister: {
        const auto coil = standardGenerator<C4701Heizregister>(electricity);
        coil->Betriebsart = RegisterMode::Electric;
        return coil;
    }
    case GeneratorKind::HeatRecovery: {
        const auto recovery = standardGenerator<C4701WRG>(electricity);
        // The lowest efficiency on the axis of tabWRGFg.
        recovery->EtaWRGunkorr = 0.6f;
        recovery->bDIBT = recovery->bVorw = true;
        return recovery;
    }
    case GeneratorKind::Solar: {
        const auto solar = standardGenerator<C4701Solar>(Carrier::None);
        solar->Typ = CollectorType::Flat;
        return solar;
    }
    // A gas-heated storage acts as a generator itself, so the storage class stands in the
    // generator list here.
    case GeneratorKind::GasStorage: {
        const auto heater = std::make_shared<C4701Speicher>();
        heater->Typ = StorageType::Gas;
        heater->setEfpWE(Carrier::NaturalGas);
        return heater;
    }
    case GeneratorKind::Electric: return std::make_shared<C4701ElektroStab>();
    case GeneratorKind::DistrictHeat:
    // Both kinds share one class and differ in the carrier, whose primary-energy factors are 1.3
    // for district heat and 0.7 for cogeneration.
    case GeneratorKind::Cogeneration: {
        const auto network = std::make_shared<C4701Fern>(kind);
        network->BivTyp = Bivalence::Parallel;
        network->setEfpWE(kind == GeneratorKind::DistrictHeat ? Carrier::DistrictFossil : Carrier::CogenerationFossil);
        return network;
    }
    default: throw core::Error("mod4701Def->getDefaultErzeuger: Element nicht gefunden");
    }
}

}  // namespace

float HKExp(const C4701Strang& strang) {
    if (!strang.Uebergabe)
        throw core::Error("mod4701Def->HKExp: kein Übergabe-Objekt gefunden");
    // Every system other than floor heating gets 1.3, an unset one included. Both values satisfy
    // the lower limit of 1 in T5_1_tm.
    return strang.Uebergabe->System == EmitterSystem::Floor ? 1.1f : 1.3f;
}

void setDefaultUebergabe(C4701Strang& strang) {
    // Hot water is drawn at the tap and has no transfer to a room, so one left from another plant
    // kind is removed.
    if (strang.AnlageTyp == PlantKind::HotWater)
        return strang.Uebergabe.reset();
    C4701Uebergabe& transfer = strang.attach(strang.Uebergabe);
    const bool heating = strang.AnlageTyp == PlantKind::Heating;
    if (!heating && strang.AnlageTyp != PlantKind::Ventilation)
        failPlantKind("setDefaultÜbergabe");
    transfer.System = heating ? EmitterSystem::Radiators : EmitterSystem::AirAbove20;
    transfer.Regelung = heating ? RoomControl::Band1K : RoomControl::SingleRoom;
    transfer.Anordnung = EmitterPosition::OuterWall;
}

void setDefaultVerteilung(C4701Strang& strang) {
    C4701Verteilung& net = strang.attach(strang.Verteilung);
    net.setCalcValue(Basis::Standard);
    // Water mains run through the cellar by default and ducts inside the envelope; in the latter
    // case supplyAirTemperature falls back to room temperature.
    net.OrtBereichV = strang.carriesWater() ? Location::Cellar : Location::Inside;
    net.OrtBereichA = net.OrtBereichS = Location::Inside;
    switch (strang.AnlageTyp) {
    case PlantKind::HotWater:
        // Must be set for a later setDefaultTS, which refuses an unset circulation; the riser
        // layout of the heating case is needed for the same reason.
        net.TW_LaengeDef = Circulation::Without;
        net.TW_DezLTyp = PipeKind::Connection;
        break;
    case PlantKind::Heating:
        net.H_SLVerteilung = RiserLayout::Inside;
        net.H_PumpenRegelung = PumpControl::Controlled;
        // A spread of exactly 15 K, which still falls in class 2 and so sets the line that
        // getDefaultPumpe uses.
        net.setTemperatures({70, 55});
        break;
    case PlantKind::Ventilation: break;
    default: failPlantKind("setDefaultVerteilung");
    }
}

void setDefaultSpeicher(C4701Strang& strang) {
    // An air strand has nothing to store, so an existing storage is dropped.
    if (!strang.carriesWater())
        return strang.Speicher.reset();
    C4701Speicher& storage = strang.attach(strang.Speicher);
    storage.Hersteller = makerOfDefaults;
    storage.CalcValue = Basis::Standard;
    storage.Anzahl = 1;
    if (strang.AnlageTyp == PlantKind::HotWater) {
        storage.Typ = StorageType::Indirect;
        storage.Aufstellort = Location::Cellar;
    } else {
        // createDefaultValues does not ask for this buffer; a heating strand gets it when this
        // function is called for it directly.
        storage.Typ = StorageType::Buffer;
        storage.Aufstellort = Location::Inside;
        storage.PumpeBetrieb = PumpOperation::WithGenerator;
    }
}

void setDefaultTS(C4701Strang& strang) {
    if (!strang.Verteilung)
        throw core::Error(core::errc::objectNotSet, "mod4701Def->setDefaultTS(): Der Strang hat keine Verteilung");
    // Starts a new list, so sections from an earlier call or edited by the user are lost. It also
    // has to exist before addSection appends to it.
    strang.Verteilung->TSNetz.emplace();
    switch (strang.AnlageTyp) {
    case PlantKind::HotWater: return addHotWaterSections(strang);
    case PlantKind::Heating: return addHeatingSections(strang);
    case PlantKind::Ventilation: return addDucts(strang);
    default: failPlantKind("setDefaultTS");
    }
}

C4701Pumpe getDefaultPumpe(C4701Strang& strang) {
    C4701Pumpe pump;
    pump.Strang = &strang;
    pump.Hersteller = makerOfDefaults;
    const float hours = PumpeLaufzeit(strang.AnlageTyp, strang.An);
    // For 100 m² this gives 27.8 W and about 11.75 h/d.
    if (strang.AnlageTyp == PlantKind::HotWater) {
        pump.Typ = PumpControl::Uncontrolled;
        pump.p = 27 + 0.008 * strang.An;
        pump.z = hours;
        pump.d = hotWaterDays;
        // Uses `d` and `z`, so both must be set before; about 4114 h/a for 100 m².
        pump.t = pump.d * pump.z;
    } else if (strang.AnlageTyp == PlantKind::Heating) {
        const auto& net = strang.Verteilung;
        pump.Typ = net ? net->H_PumpenRegelung : PumpControl::Controlled;
        // The class for spreads above 10 and up to 15 K, assumed when there is no distribution to
        // read temperatures from.
        int spread = 2;
        if (net) {
            // The class belongs to the circuit of the emitters, whose exponent is asked for first: a strand without
            // a transfer has none, and is refused with the exponent's error.
            static_cast<void>(HKExp(strang));
            spread = SpreizungsKlasse(net->H_tV, net->H_tR);
        }
        pump.p = heatingPumpPower(spread, strang.An);
        // 24 h on 185 days make 4440 h/a, independent of the floor area.
        pump.t = hours * heatingDays;
    }
    return pump;
}

std::unique_ptr<C4701Venti> getDefaultVenti(C4701Strang& strang) {
    std::unique_ptr<C4701Venti> fan;
    strang.attach(fan);
    fan->Hersteller = makerOfDefaults;
    fan->Stromart = Current::Direct;
    // Comes last so that the fan refreshes with its current and strand already set. The caller
    // owns the result; it is not stored in the strand.
    fan->Refresh();
    return fan;
}

GeneratorPtr getDefaultErzeuger(C4701Strang& strang, GeneratorKind kind) {
    GeneratorPtr generator = generatorOfKind(kind, strang.electricity());
    // The generator knows its strand, but the strand does not list it until the caller adds it to
    // `Erzeuger`, as createDefaultValues does.
    generator->Strang = &strang;
    generator->CalcValue = Basis::Standard;
    generator->setAlphag(1);
    return generator;
}

// A product has no strand to take defaults from, so its values are flagged as given.

C4701Speicher getDefaultProdSpeicher() {
    C4701Speicher storage;
    storage.CalcValue = Basis::Catalogue;
    storage.Typ = StorageType::Indirect;
    storage.bqbs = storage.bInhalt = true;
    return storage;
}

C4701Solar getDefaultProdSolar() {
    C4701Solar solar;
    solar.CalcValue = Basis::Catalogue;
    solar.Typ = CollectorType::Flat;
    return solar;
}

C4701Kessel getDefaultProdKessel() {
    C4701Kessel boiler;
    boiler.CalcValue = Basis::Catalogue;
    boiler.Typ = BoilerType::LowTemperature;
    // Marks three boiler values as given; the solar product above has no such flags to set.
    boiler.bPHe = boiler.bqb70 = boiler.bEta30 = true;
    return boiler;
}

void C4701Strang::createDefaultValues(PlantKind kind) {
    // Comes first because the helpers below choose their defaults by this field.
    AnlageTyp = kind;
    setDefaultUebergabe(*this);
    setDefaultVerteilung(*this);
    if (kind == PlantKind::HotWater)
        setDefaultSpeicher(*this);
    // Reached after the kind has been accepted, so an unsupported one leaves the old generators in
    // place.
    Erzeuger.clear();
    // For ventilation `eLuftAnlage` must be set beforehand: recovery needs both air streams, so an
    // exhaust-only or free system ends up without a generator.
    if (carriesWater())
        Erzeuger.add(getDefaultErzeuger(*this, GeneratorKind::Boiler));
    else if (eLuftAnlage == AirSystem::SupplyAndExhaust)
        Erzeuger.add(getDefaultErzeuger(*this, GeneratorKind::HeatRecovery));
    Refresh();
}

}  // namespace plant
