/*
 * Checks one strand for combinations that do not fit together and adds a German text to the strand
 * for each finding. The strand's kind selects one of three sets of checks, for hot water, heating
 * or ventilation. They are not purely reading: some put the strand right as they go, with or
 * without a text, and later checks see the corrected values. A separate check tests whether the
 * shares of the generators add up to 1.
 */
#include "energymod/plant/strand/plausibility.h"

#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/generators/heating_register.h"
#include "energymod/plant/standard/tables.h"
#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/strand/strand.h"

#include <cmath>

namespace plant {
namespace {

// Lives for a single check. It holds a reference to the strand, so corrections reach the caller's
// object, while size and distribution type are fixed at construction and do not follow later
// changes.
class StrandCheck {
public:
    // An area of exactly `smallBuildingArea` still counts as small. `decentral_` can be true only
    // if there is a distribution, and `heating` relies on that when it uses `Verteilung` without
    // testing it.
    explicit StrandCheck(C4701Strang& strand)
        : strand_(strand), large_(strand.An > smallBuildingArea),
          decentral_(strand.Verteilung && strand.Verteilung->bDez) {}

    void hotWater();
    void heating();
    void ventilation();

private:
    void baseGenerator();
    void solarStorage();
    void heatingTransfer();
    void flowTemperature(float flow);
    void airSystem();

    // The condition is evaluated before the call. Where it contains `std::exchange`, the value is
    // therefore changed whether or not a text is added.
    void warnIf(bool doubtful, const char* text) const {
        if (doubtful)
            strand_.addPlausText(text);
    }
    bool has(GeneratorKind kind) const { return ExistErzeugerTyp(strand_.Erzeuger, kind); }

    C4701Strang& strand_;
    const bool large_;
    const bool decentral_;
};

void StrandCheck::hotWater() {
    // A reference to the strand's pointer, not a copy: if `baseGenerator` creates a storage, the
    // checks below see it.
    const auto& storage = strand_.Speicher;
    // Has to come before `baseGenerator`, which may create or convert the storage.
    warnIf(!strand_.Erzeuger.exists() && storage && isIndirect(storage->Typ), "TW:Speicher ohne Erzeuger");
    baseGenerator();

    const bool solar = ExistErzeugerID(strand_.Erzeuger, Slot::Solar);
    // Judges the storage as `baseGenerator` has left it, including a type it has just changed to
    // `Gas`.
    if (solar)
        solarStorage();
    if (storage) {
        warnIf(storage->Typ == StorageType::ElectricSmall && !decentral_,
               "TW:Bei Kleinspeicher muß dez. Verteilung vorhanden sein");
        warnIf(storage->Aufstellort != Location::Inside && decentral_,
               "TW: bei dez. Verteilung muß Speicher innerhalb th. Hülle sein");
    }
    // Decentral distribution is exempt, as is a small building; a large one with central
    // distribution needs `Circulation::With`.
    warnIf(strand_.Verteilung && large_ && !decentral_ && strand_.Verteilung->TW_LaengeDef != Circulation::With,
           "TW:Verteilung ohne Zirkulation nur bis 500m² möglich.");
    warnIf(decentral_ && solar, "TW:Bei Dezentrale Trinkwasserbereitung darf keine Solaranlage vorhanden sein.");
}

// Checks whether storage, distribution and building size suit the generator in the base place.
// Only the branch for gas storage changes the strand. An empty place matches no kind handled here
// and adds nothing.
void StrandCheck::baseGenerator() {
    const auto& storage = strand_.Speicher;
    const GeneratorKind kind = ErzeugerTypByID(strand_.Erzeuger, Slot::Base);
    if (const auto boiler = std::dynamic_pointer_cast<C4701Kessel>(FindErzeugerByID(strand_.Erzeuger, Slot::Base))) {
        const bool combi = isCombi(boiler->Typ);
        warnIf(combi && large_, "TW:Kombi-Kessel nur bis 500m² erlaubt");
        warnIf(combi && storage, "TW:Speicher trotz Kombi-Kessel?");
        // A boiler whose type is still `None` is not reported as too large.
        warnIf(!combi && boiler->Typ != BoilerType::None && decentral_ && large_,
               "TW: Kessel für dezentraler Verteilung zu groß");
    } else if (isWaterHeatingPump(kind) || isHeatNetwork(kind)) {
        warnIf(decentral_, "TW:WP und FW darf nicht in dez. Netz gewählt werden");
    } else if (kind == GeneratorKind::GasStorage) {
        // This generator needs a storage, so a missing one is created first; the next line
        // dereferences it.
        if (!storage)
            setDefaultSpeicher(strand_);
        // Sets the type to `Gas` in any case and adds the text only if it was another one before,
        // so a second check of the same strand stays silent.
        warnIf(std::exchange(storage->Typ, StorageType::Gas) != StorageType::Gas, "TW:auf Gas-Erzeuger umgestellt");
        // A peak generator beside gas storage is taken out without a text.
        RemoveErzeugerByID(strand_.Erzeuger, Slot::Peak);
    } else if (kind == GeneratorKind::Electric) {
        warnIf(storage && !isElectric(storage->Typ), "TW:Speichertyp passt nicht mit Erzeugungsart");
    }
}

// Stops at the first fundamental finding: without a storage there is nothing to dereference, and
// with the wrong type the volume says nothing useful.
void StrandCheck::solarStorage() {
    constexpr float largestVolume = 3000;  // l
    const auto& storage = strand_.Speicher;
    if (!storage)
        return strand_.addPlausText("TW:Bei Solar muß Speicher vorhanden sein");
    if (!isIndirect(storage->Typ))
        return strand_.addPlausText("TW:falscher Solarspeicher gewählt");
    const bool bivalent = storage->Typ == StorageType::BivalentSolar;
    warnIf(!bivalent && !large_, "TW:bis 500m² muß bivalenter Solarspeicher gewählt werden");
    // The solar part counts only for a bivalent storage: 1800 l plus 1200 l gives 3000 l and is
    // reported, as the limit itself is included. Another type with `V` of 2900 passes, whatever
    // its `Vsol`.
    warnIf(storage->V + (bivalent ? storage->Vsol : 0) >= largestVolume,
           "TW:ab 3000m³ können Solaranlagen nicht mehr pauschal berechnet werden");
}

void StrandCheck::heating() {
    if (decentral_) {
        warnIf(has(GeneratorKind::Solar), "H: Bei dezentralem System ist keine Solaranlage möglich");
        warnIf(strand_.Speicher != nullptr, "H: Bei dezentralem System kein Speicher möglich");
        // `decentral_` guarantees that there is a distribution here.
        warnIf(strand_.Verteilung->Pumpe.has_value(), "H: Bei dezentralem System keine Umwälzpumpe möglich");
    }
    const auto boiler = strand_.Erzeuger.first<C4701Kessel>();
    // Corrects the boiler as well as reporting it, so the text appears once and not on the next
    // check. Only the first boiler of the strand is looked at.
    if (boiler && large_ && boiler->H_Aufstellort == Location::Inside) {
        boiler->H_Aufstellort = Location::Cellar;
        strand_.addPlausText("H: Kessel können nur bis 500m² in der thermischen Hülle aufgestellt werden.");
    }
    if (strand_.Uebergabe)
        heatingTransfer();
    if (strand_.Verteilung)
        flowTemperature(strand_.Verteilung->H_tV);
}

// Call only with a `Uebergabe` present, as `heating` does. The distribution may be missing.
void StrandCheck::heatingTransfer() {
    C4701Uebergabe& transfer = *strand_.Uebergabe;
    const auto& distribution = strand_.Verteilung;
    // Beside other strands, a floor heating may well hang on a hotter circuit.
    warnIf(transfer.System == EmitterSystem::Floor && distribution && distribution->H_tV > 35 && strand_.data &&
               strand_.data->strandCount(PlantKind::Heating) == 1,
           "H: Fußbodenheizung mit Vorlauftemperatur > 35°C?");

    // Brings the room control into line with the emitters, without a text: electric systems get
    // `SingleRoom`, while radiators and floor heating lose it and get `Band1K`. Other controls of
    // water-based emitters stay as they are.
    if (isElectric(transfer.System)) {
        transfer.Regelung = RoomControl::SingleRoom;
        warnIf(distribution != nullptr, "H: Elektroheizung mit Verteilung?");
    } else if (isOneOf(transfer.System, EmitterSystem::Radiators, EmitterSystem::Floor) &&
               transfer.Regelung == RoomControl::SingleRoom) {
        transfer.Regelung = RoomControl::Band1K;
    }
}

// The limits are strict, so the limit itself passes. A constant-temperature boiler fits only at
// exactly 90 °C: 85 gives the first text, 95 the second. A condensing boiler passes at 55 °C and
// is reported at 60.
void StrandCheck::flowTemperature(float flow) {
    if (const auto boiler = strand_.Erzeuger.first<C4701Kessel>()) {
        const bool constant = boiler->Typ == BoilerType::ConstantTemperature;
        warnIf(constant && flow < 90, "H: Standard-Kessel mit Vorlauftemperatur < 90°C?");
        warnIf(constant && flow > 90, "H: Standard-Kessel mit Vorlauftemperatur > 90°C?");
        warnIf(isLowTemperature(boiler->Typ) && flow > 70, "H: NT-Kessel mit Vorlauftemperatur > 70°C?");
        warnIf(isCombi(boiler->Typ) && large_, "H:Kombi-Kessel nur bis 500m² erlaubt");
        warnIf(isCondensing(boiler->Typ) && flow > 55, "H: BW-Kessel mit Vorlauftemperatur > 55°C?");
    }
    // Unlike the boiler checks, which take the first boiler, this looks at every generator, as a
    // pump may stand in any place.
    for (const GeneratorPtr& generator : strand_.Erzeuger)
        warnIf(isWaterHeatingPump(generator->Typ()) && flow > 55, "H: Wärmepumpe mit Vorlauftemperatur > 55°C?");
}

void StrandCheck::ventilation() {
    warnIf(large_, "L: Die Randbedingungen für die Standardwerte der Lüftungsanlage "
                   "sind nur gültig für Gebäude kleiner 500m²");
    if (strand_.Erzeuger.exists()) {
        // Heat recovery alone does not count as heating. Such a strand is expected to have
        // `AirBelow20` as its emitter system.
        const bool heats = has(GeneratorKind::AirAirPump) || has(GeneratorKind::HeatingRegister);
        warnIf(!heats && strand_.Uebergabe && strand_.Uebergabe->System != EmitterSystem::AirBelow20,
               "L: für Anlagen mit oder ohne WRG, aber ohne Heizfunktion muß bei "
               "Übergabe immer 'unter 20°C' gewählt werden");
        // Runs only for a strand with generators, so fan and air system are not compared without
        // them.
        airSystem();
    }
    // Without its boiler the register's water heat would count with no primary energy at all.
    if (const auto coil = strand_.Erzeuger.first<C4701Heizregister>(); coil && strand_.data)
        warnIf(coil->Betriebsart == RegisterMode::Water && !coil->supplyingBoiler(),
               "L: Das Heizregister wird von keinem Strang mit Kessel versorgt, seine Wärme zählt ohne Primärenergie");
    warnIf(has(GeneratorKind::AirAirPump) && strand_.EtaWRG() >= highRecoveryEfficiency,
           "L: L/L-Wärmepumpe mit oder ohne TW-Bereitung kann nur bei 0% oder 60% WRG gewählt werden, nicht bei 80%");
    // A ventilation strand keeps no storage: whatever was there is dropped at the end of the
    // check, without a text.
    strand_.Speicher.reset();
}

void StrandCheck::airSystem() {
    const auto& fan = strand_.Venti;
    const bool recovery = has(GeneratorKind::HeatRecovery);
    switch (strand_.eLuftAnlage) {
    case AirSystem::SupplyAndExhaust:
        // Highly efficient recovery needs direct-current fans, so the fan is switched over and the
        // text added only if it ran on something else. The test for `fan` protects the access,
        // since a missing fan is reported just below.
        if (recovery && fan && strand_.EtaWRG() >= highRecoveryEfficiency)
            warnIf(std::exchange(fan->Stromart, Current::Direct) != Current::Direct,
                   "L: Zu-/Abluftanlagen mit WRG80% gibt es nur DC-Ventilatoren");
        warnIf(recovery && !fan, "L: Zu-/Abluftanlage ohne Ventilator?");
        break;
    case AirSystem::Exhaust:
        warnIf(recovery, "L: Bei Abluftanlagen kann keine WRG gewählt werden");
        warnIf(has(GeneratorKind::HeatingRegister), "L: Bei Abluftanlagen kann kein Heizregister gewählt werden");
        warnIf(!fan, "L: Abluftanlage ohne Ventilator?");
        break;
    // Free ventilation has neither fan nor the three kinds of generator tested here. Each is
    // reported on its own, so several texts can come together.
    case AirSystem::Free:
        warnIf(fan != nullptr, "L: Freie Lüftung mit Ventilator?");
        warnIf(recovery, "L: Freie Lüftung mit WRG?");
        warnIf(has(GeneratorKind::AirAirPump), "L: Freie Lüftung mit Abluft/Zuluft-Wärmepumpe?");
        warnIf(has(GeneratorKind::HeatingRegister), "L: Freie Lüftung mit Heizregister");
        break;
    }
}

}  // namespace

// Texts are collected in the strand and nothing is returned. The strand may be changed by the
// call, so values read from it earlier can be out of date. Kinds of plant not listed are left
// alone.
void chkPlausibilitaet(C4701Strang& strand) {
    StrandCheck check(strand);
    switch (strand.AnlageTyp) {
    case PlantKind::HotWater: return check.hotWater();
    case PlantKind::Heating: return check.heating();
    case PlantKind::Ventilation: return check.ventilation();
    default: return;
    }
}

// Changes no generator, only adds a text. With no generators the sum is 0 and the text is added.
void checkCoverage(const C4701Strang& strand) {
    constexpr float tolerance = 0.0005f;
    float sum = 0;
    for (const GeneratorPtr& generator : strand.Erzeuger)
        sum += generator->alphag();
    // The tolerance absorbs rounding of the shares: 0.9997 is 0.0003 off and passes, 0.999 is
    // 0.001 off and is reported. Too much coverage counts just as too little.
    if (std::abs(1 - sum) >= tolerance)
        strand.addPlausText(QString(strand.AnlageTyp == PlantKind::HotWater ? "TW: " : "H: ") +
                            "Deckungsanteil der Erzeuger ergibt nicht 1");
}

}  // namespace plant
