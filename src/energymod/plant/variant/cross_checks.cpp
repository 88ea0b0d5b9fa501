/*
 * Compares the plants of a variant with each other, and the building's stated heat supply with the
 * calculated one, and reports contradictions to the hub as plausibility texts. The visitors for
 * heating and ventilation test against what the hot-water visitor left in the members, so
 * hot-water strands must come first. finish combines the flags gathered from all strands and
 * therefore comes last. Independently of that, getHeizungKategorie derives a heat supply from the
 * calculated carrier energies, in the form in which checkHeatSupply compares it with the stated
 * one.
 */
#include "energymod/plant/variant/cross_checks.h"

#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/generators/heating_register.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/variant/hub.h"

namespace plant {

// Only the first heating register of the strand is asked, and a strand without one covers nothing.
bool coversAllHeating(const C4701Strang& strand) {
    const auto coil = strand.Erzeuger.first<C4701Heizregister>();
    return strand.AnlageTyp == PlantKind::Ventilation && coil && coil->bNaAll;
}

// The hub keeps one copy of each text, so several strands with the same doubt lead to one message.
void CrossPlantCheck::warnIf(bool doubtful, const char* text) {
    if (doubtful)
        hub_.addPlausText(text);
}

void CrossPlantCheck::visit(const C4701Strang& strand) {
    switch (strand.AnlageTyp) {
    case PlantKind::HotWater: return visitHotWater(strand);
    case PlantKind::Heating: return visitHeating(strand);
    case PlantKind::Ventilation: return visitVentilation(strand);
    default: return;
    }
}

// Later finds overwrite earlier ones, so with several combi boilers or water-heating pumps the
// last one is what the heating strands are compared with.
void CrossPlantCheck::visitHotWater(const C4701Strang& strand) {
    for (const GeneratorPtr& generator : strand.Erzeuger) {
        if (const auto* boiler = dynamic_cast<const C4701Kessel*>(generator.get()); boiler && isCombi(boiler->Typ))
            combiBoiler_ = boiler->Typ;
        if (isWaterHeatingPump(generator->Typ()))
            hotWaterPump_ = generator->Typ();
        // Set even if the recovery is 0: finish only asks whether there is such a pump, while
        // visitVentilation asks for a value above 0.
        if (generator->Typ() == GeneratorKind::ExhaustWaterPump)
            exhaustPumpRecovery_ = strand.EtaWRG();
    }
}

void CrossPlantCheck::visitHeating(const C4701Strang& strand) {
    heatingStrand_ = true;
    storageHeating_ |= strand.Uebergabe && strand.Uebergabe->System == EmitterSystem::ElectricStorage;
    // A strand without generators still counts as a heating strand in finish, but the pump and
    // boiler rules have nothing to compare.
    if (!strand.Erzeuger.exists())
        return;
    heatingExhaustPump_ |= ExistErzeugerTyp(strand.Erzeuger, GeneratorKind::ExhaustWaterPump);
    warnIf(hotWaterPump_ && !ExistErzeugerTyp(strand.Erzeuger, *hotWaterPump_),
           "Bei Wahl einer Heizungs-Wärmepumpe für TW, muss dieselbe auch bei Heizung gewählt werden "
           "(als Grund- oder Spitzenlasterzeuger)");
    const auto boiler = strand.Erzeuger.first<C4701Kessel>();
    // A heating strand with no boiler at all is doubtful too; testing that first also keeps the
    // null pointer from being dereferenced.
    warnIf(combiBoiler_ && (!boiler || boiler->Typ != *combiBoiler_),
           "Bei Wahl eines Kombi-Kessels für TW,muss dieser auch bei Heizung gewählt werden "
           "(als Grund- oder Spitzenlasterzeuger)");
}

void CrossPlantCheck::visitVentilation(const C4701Strang& strand) {
    ventilationStrand_ = true;
    // `recovery` is about this strand alone and decides its warning, while heatRecovery_ remembers
    // for finish whether any strand had it.
    const bool recovery = ExistErzeugerTyp(strand.Erzeuger, GeneratorKind::HeatRecovery);
    heatRecovery_ |= recovery;
    airAirPump_ |= strand.bWPLLExist();
    ventilationCoversHeating_ |= coversAllHeating(strand);
    warnIf(exhaustPumpRecovery_.value_or(0) > 0 && strand.eLuftAnlage != AirSystem::Exhaust && !recovery,
           "Bei Wahl einer Trinkwasser-Wärmepumpe Abluft/Zuluft mit  0 / 60 / 80 % WRG, muss eine "
           "Abluft/Zuluft-Anlage mit WRGbei der Lüftung gewählt werden.");
}

// The flags cover the whole variant: storage heating in one strand and heat recovery in another
// are enough for the reduced factor. ruledOut suppresses both the text and the result.
bool CrossPlantCheck::finish(bool ruledOut) {
    const bool hotWaterExhaustPump = exhaustPumpRecovery_.has_value();
    warnIf(hotWaterExhaustPump && !ventilationStrand_, "L: Abluft/Wasser-Wärmepumpe ohne Lüftungsstrang?");
    warnIf((hotWaterExhaustPump || heatingExhaustPump_) && airAirPump_,
           "L: Abluft/Wasser-Wärmepumpe und Luft/Luft-Wärmepumpe?");
    warnIf(heatingStrand_ && ventilationCoversHeating_,
           "L: Sie haben mindestens einen Heizungsstrang angelegt, obwohl "
           "die Lüftungsanlage den gesamten Heizwärmebedarf des Gebäudes decken soll?");

    const bool reduced = !ruledOut && storageHeating_ && heatRecovery_;
    warnIf(reduced, "wenn Speicherheizung und Lüftung mit WRG vorhanden ist, "
                    "wird für H und L mit Primärenergiefaktor von 2,0 für Strom gerechnet");
    return reduced;
}

// Finds the carrier that delivers the most heat, then checks whether its group reaches the
// threshold. With electricity 50, reduced electricity 35 and gas 15, electricity leads and the
// share is 85 / 100, so the answer is ElectricStorage; with 50, 25 and 25 it is 0.75 and the
// answer Boiler.
std::optional<HeatSupplyFinding> getHeizungKategorie(const PlantResults& results) {
    using enum Carrier;
    const auto heatOf = [&](Carrier carrier) { return results.carrierEnergy(Energy::Heat, carrier); };
    float total = 0;
    float most = 0;
    Carrier leading = None;
    for (int number = 0; number < carrierCount; ++number) {
        const auto carrier = static_cast<Carrier>(number);
        total += heatOf(carrier);
        // The strict comparison lets the carrier with the lower number win a tie, and a carrier
        // without heat never leads.
        if (heatOf(carrier) > most) {
            most = heatOf(carrier);
            leading = carrier;
        }
    }
    if (most == 0)
        return std::nullopt;

    // The ordinance's thresholds, in single precision like the shares: exactly 70 % is enough.
    const auto from = [](float share, float threshold, HeatSupply category) {
        // A leading carrier that misses its threshold falls back to Boiler, not to Other.
        return share >= threshold ? category : HeatSupply::Boiler;
    };
    const bool electric = isOneOf(leading, Electricity, ElectricityReduced);
    if (leading != CogenerationFossil && !isRenewable(leading) && !electric)
        return {{isOneOf(leading, Oil, NaturalGas, LiquidGas) ? HeatSupply::Boiler : HeatSupply::Other}};
    // `most` is above 0 here, so a total of 0 needs negative amounts; the test keeps the divisions
    // below from dividing by zero.
    if (total == 0)
        return {{HeatSupply::Boiler}};
    if (electric)
        return {{from((heatOf(ElectricityReduced) + heatOf(Electricity)) / total, 0.8f, HeatSupply::ElectricStorage)}};
    if (leading == CogenerationFossil)
        return {{from(most / total, 0.7f, HeatSupply::Cogeneration)}};
    // The share is returned even below the threshold: 40 and 20 out of 100 give Boiler with a
    // share of 0.6.
    const float share = (heatOf(CogenerationRenewable) + heatOf(DistrictRenewable)) / total;
    return {{from(share, 0.7f, HeatSupply::Renewable), share}};
}

void checkHeatSupply(PlantHub& hub, HeatSupply stated, HeatSupply found) {
    if (stated == found)
        return;
    const auto warn = [&](const char* opening, const char* finding) {
        hub.addPlausText(QString("Sie haben im Gebäudeteil in der Auswahl 'überwiegend Beheizt durch%1%2' gewählt, "
                                 "obwohl Ihre Anlage %3 betrieben wird.")
                             .arg(opening, HeizungEnumToStr(stated), finding));
    };
    switch (found) {
    case HeatSupply::Boiler: return warn(" ", "überwiegend durch Heizkessel");
    case HeatSupply::Cogeneration: return warn("' ", "überwiegend durch Kraft-Wärme-Kopplung");
    case HeatSupply::Renewable: return warn(" ", "mit mehr als 70% durch Erneuerbare Energien");
    case HeatSupply::Other: return warn(" ", "überwiegend durch sonstige Wärmeerzeuger");
    default: return;  // Heat pumps run on electricity too, so that carrier proves no storage heating.
    }
}

// Both directions share one text. Stated but not found gives "weniger"; found but not stated
// inserts "nicht " and gives "mehr".
void checkElectricHotWater(PlantHub& hub, bool stated, bool found) {
    if (stated != found)
        hub.addPlausText(QString("Sie haben im Gebäudeteil %1das Kontrollkästchen 'Wohngebäude mit überwiegender "
                                 "Warmwasserbereitung aus elektr. Strom' gewählt, obwohl Ihre Warmwasserbereitung "
                                 "mit %2 als 50% elektrischem Strom betrieben wird.")
                             .arg(stated ? "" : "nicht ", stated ? "weniger" : "mehr"));
}

}  // namespace plant
