// The arithmetic of the process chain.
#include "energymod/plant/strand/strand.h"

#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/generators/heat_recovery.h"
#include "energymod/plant/standard/tables.h"
#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/strand/plausibility.h"
#include "platform/core/error.h"

#include <algorithm>
#include <cmath>

namespace plant {
namespace {

void requireHotWater(PlantKind kind, const char* routine) {
    if (kind != PlantKind::HotWater)
        throw core::Error(
            QString("C4701Bereich->%1: diese Funktion darf nur bei Trinkwasserberechnung gerufen werden").arg(routine));
}

float heatOf(const GeneratorPtr& generator) {
    return generator ? generator->qgWE() : 0;
}

float auxiliaryOf(const GeneratorPtr& generator) {
    return generator ? generator->qgHE() : 0;
}

}  // namespace

// The array is two blocks of carrierCount places, heat first. Carrier number 2 has place 2 for
// heat and carrierCount + 2 for auxiliary energy. The range test must stay ahead of the sum: a
// number too large for heat would otherwise land in the auxiliary block and be booked there
// unnoticed.
std::size_t CarrierEnergies::placeOf(Energy use, Carrier carrier) {
    if (code(carrier) < 0 || code(carrier) >= carrierCount)
        throw core::Error(core::errc::outOfRange, "C4701Strang->ETraeger: Energieträger nicht gefunden");
    return (use == Energy::Heat ? 0 : carrierCount) + code(carrier);
}

float CarrierEnergies::at(Energy use, Carrier carrier) const {
    return values_[placeOf(use, carrier)];
}

void CarrierEnergies::add(Energy use, Carrier carrier, float energy) {
    values_[placeOf(use, carrier)] += energy;
}

CarrierEnergies& CarrierEnergies::operator+=(const CarrierEnergies& other) {
    std::ranges::transform(values_, other.values_, values_.begin(), std::plus());
    return *this;
}

void C4701Strang::Refresh() {
    if (data)
        bIsWohngebaeude = data->isResidential();
    // A boiler that heats works out its mean temperature from the heating circuit, and a strand without a
    // distribution has the standard's circuit. It is given here, where the strand is stored, so that the edit that
    // took the distribution away stores and counts the one that comes back, and not the first figure read later.
    if (AnlageTyp == PlantKind::Heating && !Verteilung &&
        std::ranges::any_of(Erzeuger, [](const GeneratorPtr& generator) {
            return dynamic_cast<const C4701Kessel*>(generator.get()) && generator->CalcValue != Basis::Direct;
        }))
        setDefaultVerteilung(*this);
    // The check may change values of the strand, so it runs before the first store and before the
    // components are refreshed.
    chkPlausibilitaet(*this);
    saveXMLInDatabase();

    if (Verteilung)
        Verteilung->Refresh();
    if (Speicher)
        Speicher->Refresh();
    for (const GeneratorPtr& generator : Erzeuger)
        generator->Refresh();
    if (Speicher)
        Speicher->refreshPump();
    if (AnlageTyp == PlantKind::Ventilation && Venti)
        Venti->Refresh();
    if (carriesWater()) {
        checkCoverage(*this);
        workOutResults();
    }
    saveXMLInDatabase();
}

void C4701Strang::workOutResults() {
    // The components keep some results in the strand's document, each worked out when it is asked for. Asked for
    // here, in the order in which they follow from each other, the document stored holds them as every reading
    // gives them; left to the readings, it would hold what the one before a refresh had asked, and a look at
    // another page would store other figures. A result that cannot be worked out is left as it was: the
    // assessment, which needs it, says why.
    const auto workOut = [](const std::function<void()>& result) {
        // Each result has its own try, so one that fails does not keep the later ones from being
        // worked out. Exceptions other than core::Error still leave Refresh.
        try {
            result();
        } catch (const core::Error&) {
        }
    };
    if (Verteilung) {
        workOut([&] { Verteilung->qdWE(); });
        workOut([&] { Verteilung->qhdWE(); });
        workOut([&] { Verteilung->qdHE(); });
        if (Verteilung->Pumpe)
            workOut([&] { Verteilung->Pumpe->qHE(); });
    }
    for (const GeneratorPtr& generator : Erzeuger) {
        // The share has to stay ahead of the auxiliary energy, for the reason given in alphaqgHE.
        workOut([&] { generator->alphag(); });
        workOut([&] { generator->egWE(); });
        workOut([&] { generator->qgHE(); });
    }
    if (Speicher) {
        workOut([&] { Speicher->qbs(); });
        workOut([&] { Speicher->qsWE(); });
        workOut([&] { Speicher->qhsWE(); });
        workOut([&] { Speicher->qsHE(); });
    }
}

// Hot water in a building that is not residential gives 0 here and in the stages below. Otherwise
// the yearly demand is spread over the area: 6000 kWh/a on 150 m² give 40.
float C4701Strang::q() const {
    return countsZero() ? 0 : quotient(Qabs, An);
}

// A strand without this component has no loss at this stage. A use other than Energy::Auxiliary is
// answered with the heat loss; qd and qs work in the same way.
float C4701Strang::qce(Energy eUC) const {
    if (countsZero() || !Uebergabe)
        return 0;
    return eUC == Energy::Auxiliary ? Uebergabe->qceHE() : Uebergabe->qceWE();
}

float C4701Strang::qd(Energy eUC) const {
    if (countsZero() || !Verteilung)
        return 0;
    return eUC == Energy::Auxiliary ? Verteilung->qdHE() : Verteilung->qdWE();
}

float C4701Strang::qs(Energy eUC) const {
    if (countsZero() || !Speicher)
        return 0;
    return eUC == Energy::Auxiliary ? Speicher->qsHE() : Speicher->qsWE();
}

float C4701Strang::heatWithLosses() const {
    return qce(Energy::Heat) + q() + qd(Energy::Heat) + qs(Energy::Heat);
}

float C4701Strang::qSumme(Energy eUC) const {
    // Added up in single precision and in this order, as the results are to be reproduced to the digit.
    float stages = qd(eUC);
    stages += qs(eUC);
    stages += qce(eUC);
    if (eUC == Energy::Auxiliary)
        return stages;
    switch (AnlageTyp) {
    case PlantKind::HotWater: return stages + q();
    // More credit than need counts as 0. With stages of 10, a demand of 50 and credits of 8 and 60
    // the sum is 10 + (50 - 8 - 60) = -8, so the generators deliver nothing.
    case PlantKind::Heating: return std::max(0.0f, stages + (q() - qh_TW - qh_L));
    default: return 0;
    }
}

float C4701Strang::qhTWd() const {
    requireHotWater(AnlageTyp, "qhTWd");
    return !countsZero() && Verteilung ? Verteilung->qhdWE() : 0;
}

float C4701Strang::qhTWs() const {
    requireHotWater(AnlageTyp, "qhTWs");
    return !countsZero() && Speicher ? Speicher->qhsWE() : 0;
}

// Not const, because the ventilation case refreshes the strand and so stores it. The heating case
// tests the area before it asks q, which divides by it.
float C4701Strang::qh() {
    switch (AnlageTyp) {
    case PlantKind::HotWater: return qhTWd() + qhTWs();
    case PlantKind::Heating: return An > 0 ? q() : 0;
    case PlantKind::Ventilation: return qhL(true);
    default: throw core::Error("C4701Bereich->qh: AnlageTyp nicht gefunden");
    }
}

// An air change of 0.6 gives 0.2 times lossPerAirChange. One of 0.3 gives a ventilation strand
// -0.1 times it, which raises qhL, where the value is subtracted; other strands take the amount
// without its sign.
float C4701Strang::qhn() {
    constexpr double standardRate = 0.4;  // 1/h; the difference is taken in double
    const double demand = (static_cast<double>(na4701()) - standardRate) * lossPerAirChange;
    return AnlageTyp == PlantKind::Ventilation ? demand : std::abs(demand);
}

// What the generators give, less the losses of distribution and transfer and the demand of the
// changed air flow. With false the caller answers for the refresh and spares the checks and stores
// that come with it, as calcNaForAllHeizleistung does.
float C4701Strang::qhL(bool bRefresh) {
    if (bRefresh)
        Refresh();
    const auto [recovery, heatPump, heatingRegister] = airGenerators();
    const float generated = heatOf(recovery) + heatOf(heatPump) + heatOf(heatingRegister);
    return generated - qd(Energy::Heat) - qce(Energy::Heat) - qhn();
}

// A heating strand works against its own demand, the other kinds against qh_H. With bWRG set, qWRG
// throws unless this is a ventilation strand.
float C4701Strang::qh_real(bool bWRG) {
    const float demand = qhn() + (AnlageTyp == PlantKind::Heating ? qh() : qh_H);
    return bWRG ? demand - qWRG() : demand;
}

// A demand of 81 gives 3 * 81 / (3 + 2.4) = 45, as the fourth root of 81 is 3. Zero and negative
// demands give 0; the root of a negative number would be NaN.
float C4701Strang::qGB(bool bWRG) {
    const double demand = qh_real(bWRG);
    return demand > 0 ? 3 * demand / (std::pow(demand, 0.25) + 2.4) : 0;
}

// The table is read with the demand after heat recovery and the output as a multiple of the heat
// load. The test keeps a load of 0 from being divided by.
float C4701Strang::fullLoadHours(float output, float heatLoad) {
    return heatLoad > 0 ? tabVolllaststunden.f(qh_real(true), output / heatLoad) : 0;
}

float C4701Strang::alpha(Slot slot) const {
    float share = 0;
    for (const GeneratorPtr& generator : Erzeuger) {
        if (generator->ID == slot)
            share = generator->alphag();
    }
    return share;
}

float C4701Strang::eg(Slot slot) const {
    const GeneratorPtr generator = FindErzeugerByID(Erzeuger, slot);
    return generator ? generator->egWE() : 0;
}

float C4701Strang::qgHE(Slot slot) const {
    return countsZero() ? 0 : auxiliaryOf(FindErzeugerByID(Erzeuger, slot));
}

float C4701Strang::alphaqgHE(Slot slot) const {
    // The share comes first: a solar plant divides by the one it has stored.
    const float share = alpha(slot);
    return share * qgHE(slot);
}

float C4701Strang::alphaqgHESumme() const {
    float sum = 0;
    for (Slot slot : generatorSlots)
        sum += alphaqgHE(slot);
    return sum;
}

float C4701Strang::fp(Slot slot, Energy eUC) const {
    if (eUC == Energy::Auxiliary)
        return TC4_1_fp(electricity());
    const GeneratorPtr generator = FindErzeugerByID(Erzeuger, slot);
    return generator ? generator->fpWE() : 0;
}

float C4701Strang::QEErz(Slot slot, Energy eUC) const {
    if (carriesWater()) {
        if (eUC == Energy::Auxiliary)
            return alphaqgHE(slot);
        // In this order, as getters store: a boiler gives a strand without distribution the standard one.
        const float expenditure = eg(slot);
        const float share = alpha(slot);
        // With a factor of 1.1, a share of 0.9 and 100 to deliver, the generator uses 99. C++
        // leaves open in which order the operands of a product are evaluated, hence the two values
        // named beforehand.
        return expenditure * share * qSumme(Energy::Heat);
    }
    // A ventilation strand counts its generators by their place in the list.
    if (AnlageTyp != PlantKind::Ventilation || code(slot) >= Erzeuger.size())
        return 0;
    const GeneratorPtr& generator = *(Erzeuger.begin() + code(slot));
    if (eUC == Energy::Auxiliary)
        return generator->qgHE();
    const GeneratorKind kind = generator->Typ();
    if (kind != GeneratorKind::HeatRecovery && !isHeatPump(kind) && kind != GeneratorKind::HeatingRegister)
        return 0;
    const float heat = generator->qgWE();
    return heat * generator->egWE();
}

float C4701Strang::QPErz(Slot slot, Energy eUC) const {
    return fp(slot, eUC) * QEErz(slot, eUC);
}

// The common source of QESumme, ETraeger and EStromErzeuger, so that total, carriers and split
// book the same generators. It refreshes nothing itself. In a ventilation strand the heat recovery
// is not booked.
void C4701Strang::forEachHeatEnergy(const std::function<void(const C4701Erzeuger&, float)>& book) const {
    if (carriesWater()) {
        for (Slot slot : generatorSlots) {
            if (const GeneratorPtr generator = FindErzeugerByID(Erzeuger, slot))
                book(*generator, QEErz(slot, Energy::Heat));
        }
    } else if (AnlageTyp == PlantKind::Ventilation) {
        const AirGenerators air = airGenerators();
        if (air.heatPump) {
            // As getters store, the order of calls can matter: the pump is asked for its factor
            // first, the register below for its heat first. Do not level the two.
            const float expenditure = air.heatPump->egWE();
            book(*air.heatPump, expenditure * air.heatPump->qgWE());
        }
        if (air.heatingRegister) {
            const float heat = air.heatingRegister->qgWE();
            book(*air.heatingRegister, heat * air.heatingRegister->egWE());
        }
    }
}

float C4701Strang::auxiliaryEnergy() const {
    if (AnlageTyp == PlantKind::Ventilation)
        return ventilationAuxiliary();
    return carriesWater() ? alphaqgHESumme() + qSumme(Energy::Auxiliary) : 0;
}

float C4701Strang::ventilationAuxiliary() const {
    // Where there are generators, the heat recovery accounts for the fan.
    const auto [recovery, heatPump, heatingRegister] = airGenerators();
    // Adding the fan beside the recovery would count it twice. With an empty list recovery is
    // null, so a strand that has no fan either gets 0 for this term.
    const float fanAndRecovery = Erzeuger.empty() && Venti ? Venti->qgHE() : auxiliaryOf(recovery);
    return fanAndRecovery + auxiliaryOf(heatPump) + auxiliaryOf(heatingRegister) + qce(Energy::Auxiliary) +
           qd(Energy::Auxiliary);
}

float C4701Strang::QESumme(Energy eUC) {
    if (AnlageTyp == PlantKind::Ventilation)
        Refresh();
    if (eUC == Energy::Auxiliary)
        return auxiliaryEnergy();
    float sum = 0;
    forEachHeatEnergy([&](const C4701Erzeuger&, float energy) { sum += energy; });
    return sum;
}

float C4701Strang::QPSumme(Energy eUC) {
    if (carriesWater()) {
        float sum = 0;
        for (Slot slot : generatorSlots)
            sum += QPErz(slot, eUC);
        // QPErz covers the auxiliary energy of the generators only, weighted with their shares.
        // That of transfer, distribution and storage is added here once.
        if (eUC == Energy::Auxiliary)
            sum += TC4_1_fp(electricity()) * qSumme(eUC);
        return sum;
    }
    if (AnlageTyp != PlantKind::Ventilation)
        return 0;
    if (eUC == Energy::Auxiliary)
        return TC4_1_fp(electricity()) * QESumme(eUC);
    Refresh();
    // The factors in the order of the standard's worksheet, the register's first.
    const auto [recovery, heatPump, heatingRegister] = airGenerators();
    float sum = 0;
    if (heatingRegister) {
        const float factor = heatingRegister->fpWE();
        const float expenditure = heatingRegister->egWE();
        sum += factor * expenditure * heatingRegister->qgWE();
    }
    if (heatPump) {
        const float heat = heatPump->qgWE();
        const float expenditure = heatPump->egWE();
        sum += heat * expenditure * heatPump->fpWE();
    }
    return sum;
}

CarrierEnergies C4701Strang::ETraeger() const {
    CarrierEnergies carriers;
    forEachHeatEnergy([&](const C4701Erzeuger& generator, float energy) {
        // The floor area turns values per m² into kWh/a: 40 on 150 m² are 6000. Generators with
        // the same carrier add up in one place.
        carriers.add(Energy::Heat, generator.efpWE(), energy * An);
    });
    carriers.add(Energy::Auxiliary, electricity(), auxiliaryEnergy() * An);
    return carriers;
}

ElectricSplit C4701Strang::EStromErzeuger() const {
    ElectricSplit split;
    // The split goes by the sort of generator and not by its carrier, so the second sum also takes
    // in what a boiler burns.
    forEachHeatEnergy([&](const C4701Erzeuger& generator, float energy) {
        (generator.Typ() == GeneratorKind::Electric ? split.directElectric : split.other) += energy * An;
    });
    return split;
}

std::optional<VentilationData> C4701Strang::ventilationData() const {
    return data && carriesWater() ? data->getLueftungsData(LStrangBez) : std::nullopt;
}

// Each call writes its result to na4701_, so a value from setNa4701 lasts only where no
// ventilation strand supplies one. A value of 0 means not set and turns into the standard air
// change.
float C4701Strang::na4701() {
    if (const auto ventilation = ventilationData())
        na4701_ = ventilation->na4701;
    if (na4701_ == 0)
        na4701_ = standardAirChange;
    return na4701_;
}

float C4701Strang::EtaWRG() const {
    if (carriesWater())
        return ventilationData().value_or(VentilationData{}).EtaWRG;
    const auto recovery = Erzeuger.first<C4701WRG>();
    return recovery ? recovery->EtaWRG() : 0;
}

std::shared_ptr<C4701WRG> C4701Strang::ownRecovery() const {
    if (AnlageTyp != PlantKind::Ventilation)
        throw core::Error("C4701Strang->EtaWRG: Aufruf nur bei Lüftungsstrang erlaubt");
    return Erzeuger.first<C4701WRG>();
}

float C4701Strang::EtaWRGunkorr() const {
    const auto recovery = ownRecovery();
    return recovery ? recovery->EtaWRGunkorr : 0;
}

float C4701Strang::Fg() const {
    const auto recovery = ownRecovery();
    return recovery ? recovery->Fg() : 0;
}

float C4701Strang::qWRG() const {
    const auto recovery = ownRecovery();
    return recovery ? recovery->qWRG() : 0;
}

AirGenerators C4701Strang::airGenerators() const {
    AirGenerators air;
    for (const GeneratorPtr& generator : Erzeuger) {
        if (generator->Typ() == GeneratorKind::HeatRecovery)
            air.recovery = generator;
        else if (isHeatPump(generator->Typ()))
            air.heatPump = generator;
        else if (generator->Typ() == GeneratorKind::HeatingRegister)
            air.heatingRegister = generator;
    }
    return air;
}

void C4701Strang::calcNaForAllHeizleistung() {
    if (AnlageTyp != PlantKind::Ventilation)
        throw core::Error(wrongPlantKindError,
                          "C4701Strang->calcNaForAllHeizleistung(): nur bei Lüftung-Strängen rufen");
    constexpr float highestAirChange = 10;  // 1/h
    constexpr float tolerance = 0.01f;      // kWh/(m²·a)
    constexpr int maxHalvings = 50;

    const float target = data ? data->remainingHeatingDemand() : qh_H;
    float lower = 0;
    float upper = highestAirChange;
    // The values tried here stay in force because ventilationData is empty for a ventilation
    // strand; na4701() would otherwise overwrite them.
    na4701_ = upper;
    // One refresh serves the whole search. The loop asks qhL without it, so the strand is not
    // checked and stored at every try.
    Refresh();
    // Halves the interval on the assumption that more air brings more heat: too little heat makes
    // the present value the lower bound, too much the upper one. From 10 with too much heat it
    // goes to 5, and if that falls short, to 7.5. If even 10 falls short, both bounds are 10 and
    // the search ends there.
    for (int halvings = 0; halvings < maxHalvings; ++halvings) {
        const float shortfall = target - qhL(false);
        if (std::abs(shortfall) < tolerance)
            break;
        (shortfall > 0 ? lower : upper) = na4701_;
        na4701_ = (upper + lower) / 2;
    }
    saveXMLInDatabase();
}

bool C4701Strang::IsBivalent() const {
    // Two generators alone are not enough: one has to hold the peak slot.
    return Erzeuger.size() >= 2 && ExistErzeugerID(Erzeuger, Slot::Peak);
}

bool C4701Strang::bWRGExist() const {
    return AnlageTyp == PlantKind::Ventilation && std::ranges::any_of(Erzeuger, [](const GeneratorPtr& generator) {
               return generator->Typ() == GeneratorKind::HeatRecovery && generator->CalcValue != Basis::Ignored;
           });
}

bool C4701Strang::bWPLLExist() const {
    return AnlageTyp == PlantKind::Ventilation && ExistErzeugerTyp(Erzeuger, GeneratorKind::AirAirPump);
}

int C4701Strang::SolarDef() const {
    // An area equal to the limit already counts as large.
    return An < smallBuildingArea ? 1 : 2;
}

}  // namespace plant
