// The passes over the strands, and their results.
#include "energymod/plant/variant/assessment.h"

#include "corelib/messages/message_list.h"
#include "energycalc/calc.h"
#include "energymod/plant/standard/reference_plants.h"
#include "energymod/plant/standard/tables.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/variant/cross_checks.h"
#include "energymod/plant/variant/hub.h"
#include "energymod/plant/variant/strand_source.h"

#include <QScopedValueRollback>

namespace plant {
namespace {

/// Heating comes last, as it covers only what the other two leave.
constexpr std::array assessmentOrder{PlantKind::HotWater, PlantKind::Ventilation, PlantKind::Heating};

bool exceeds(float sum, float whole) {
    constexpr double tolerance = 0.001;  // %, compared with the excess as it is stored
    // Without a sum there is nothing to report, and a whole of zero would divide by zero.
    // Otherwise 100.1 against 100 is an excess of 0.1 % and is reported, while 100.0005 is 0.0005
    // % and passes.
    if (sum <= 0 || whole == 0)
        return false;
    const float excess = (sum - whole) / whole * 100;
    return excess > tolerance;
}

/// A product missing from the catalogue, or a boiler without an efficiency, leaves its strand yielding next to nothing
/// until the data is found: the pass then gives no e_P to judge the building by.
bool plantsComplete(const corelib::CZqErrList* messages) {
    // Judges by the message numbers, so it has to run after the pass that adds them. Without a
    // list the plants count as complete.
    return !messages || std::ranges::none_of(messages->m_colErrMsg, [](const corelib::CZqErrMsg& message) {
        return message.m_lNum == code(Message::BoilerWithoutEfficiency) ||
               message.m_lNum == code(Message::ProductNotFound);
    });
}

template <class Term>
float sumOverPlants(Term term) {
    float sum = 0;
    for (PlantKind kind : plantKinds)
        sum += term(kind);
    return sum;
}

}  // namespace

C4701Variante::C4701Variante() = default;
// Defined here because the header only declares `StrandSource`, and the unique_ptr needs the
// complete type to destroy it.
C4701Variante::~C4701Variante() = default;

void C4701Variante::InitClass(PlantHub& hub, corelib::CZqErrList& errList) {
    // A call with the same hub and list keeps the source and the current strand, and merely
    // positions on the variant again.
    if (hub_ != &hub || errList_ != &errList) {
        FreeClass();
        source_ = std::make_unique<StrandSource>(hub, errList, results_);
        hub_ = &hub;
        errList_ = &errList;
    }
    setVariante(tables().Variante(DBKind()).text("Variante"));
}

void C4701Variante::FreeClass() {
    // The strand is released while the source it was read through still exists.
    aktStrang_.reset();
    source_.reset();
    hub_ = nullptr;
    errList_ = nullptr;
}

// The gate for whatever cannot work unbound: it throws before `InitClass`. `DBKind` and `variant`
// test the pointer themselves and fall back to the project tables and empty facts.
StrandSource& C4701Variante::source() const {
    if (!source_)
        throw core::Error(core::errc::objectNotSet, "C4701Variante: InitClass wurde nicht gerufen");
    return *source_;
}

PlantTables& C4701Variante::tables() const {
    return source().tables();
}

TableSet C4701Variante::DBKind() const {
    return source_ ? source_->DBKind : TableSet::Project;
}

void C4701Variante::setDBKind(TableSet set) {
    source().DBKind = set;
}

VariantFacts C4701Variante::variant() const {
    return source_ ? source_->variant() : VariantFacts{};
}

void C4701Variante::Calc(PlantKind eAnlage) {
    // Restores the caller's table set on every way out, exceptions included. As `source()` throws
    // when unbound, this line also guards the use of `hub_` and `errList_` below.
    const QScopedValueRollback inProject(source().DBKind, TableSet::Project);
    energycalc::ZqCalc& building = hub_->EVCalc();
    building.getMessages(*errList_);
    try {
        corehub::Transaction transaction(tables().connection(TableSet::Project));
        // A strand without components yet is not read by the assessment, but its page shows its shares.
        source().withRows([&] { source().updateAllShares(); });
        bool complete = true;
        if (tables().variant().has(energycalc::EV_ePUser)) {
            // With a typed e_P there is no assessment, so the results of an earlier pass are
            // emptied and `complete` stays true.
            results_ = {};
            followBuilding();
        } else {
            assess(eAnlage);
            complete = plantsComplete(errList_);
        }
        // Follows `assess`, which has stored the variant row with its new e_P by then. The next
        // call in turn reads the building's results and that row, so the three steps must keep
        // this order.
        building.calcKennwerte(complete);
        reportMissingFactor();
        transaction.commit();
        // Set after the commit, so the flag describes a pass whose data was really stored.
        incomplete_ = !complete;
    } catch (...) {
        // Half a pass, or the pass over another variant, must not be taken for a result.
        results_ = {};
        incomplete_ = false;
        // The messages gathered so far are shown before the exception travels on, as they may
        // explain it.
        hub_->showMessages();
        throw;
    }
    hub_->showMessages();
}

void C4701Variante::assess(PlantKind eAnlage) {
    bool electricHotWater = false;
    source().withRows([&] {
        chkGlobalPlausibilitaet();
        calcAnlagen(eAnlage);
        electricHotWater = results_.bTWUeberwiegendStrom();
        // Whether hot water is mainly electric is known only after a pass, yet it affects the
        // factor that pass should use. So the plants are calculated once, and again with
        // `hotWater` set if the reduced factor already holds for heating and ventilation.
        if (ReducedFactor& reduced = source().reducedFactor; reduced.heatingAndVentilation && electricHotWater) {
            reduced.hotWater = true;
            hub_->addPlausText("wenn zusätzlich auch noch dezentrale WW-Bereitung aus überwiegend elektrischem "
                               "Strom(keineWP) gewählt ist, dann gilt 2,0 für H,L+TW");
            calcAnlagen(eAnlage);
        }
    });

    // Read afresh after the strands are done, then changed and written back as a whole.
    energycalc::EvVariante_t_ row = tables().variant();
    row.eFlag |= energycalc::EV_WRG;
    // e_P sums all three plants, so a pass over one of them leaves the stored value as it is.
    if (eAnlage == allPlants)
        row.feP = eP();
    tables().storeVariant(row);
    // Reads the variant row again, and gets the hot water finding of the first calculation even if
    // a second one followed.
    checkAgainstBuilding(electricHotWater);
}

void C4701Variante::followBuilding() {
    // The strands' shares of the building's area and demand, and what follows from them in their documents, are
    // stored by the step that changed the building. Left to the next reading of a strand, a mere look at its page
    // would store them.
    source().withRows([&] {
        for (PlantKind kind : plantKinds)
            for (const QString& name : source().strandNames(kind))
                source().readStrangFromDB(kind, name);
    });
}

void C4701Variante::reportMissingFactor() {
    const energycalc::EvVariante_t_ row = tables().variant();
    // Nothing to report if e_P is typed, if no primary energy is required, or if a positive factor
    // is stored.
    if (row.has(energycalc::EV_ePUser) || !hub_->EVCalc().getCalcResultsVariante(false).primaryEnergy.required ||
        row.feP > 0)
        return;
    // Separates strands that yield no factor from a variant that has no plant at all, as each case
    // has its own message.
    const bool hasStrands = std::ranges::any_of(
        plantKinds, [&](PlantKind kind) { return !tables().strands(TableSet::Project, kind).empty(); });
    AddErrMsg(errList_, hasStrands ? Message::PlantsGiveNoFactor : Message::VariantWithoutPlant, {row.Variante});
}

// `aktStrang_` owns the strand and the caller gets a bare pointer, which is good only until the
// next load. Loops must finish with one strand before they fetch another.
C4701Strang* C4701Variante::loadAktStrang(PlantKind kind, const QString& name) {
    aktStrang_ = source().readStrangFromDB(kind, name);
    if (aktStrang_)
        aktStrang_->Refresh();
    return aktStrang_.get();
}

// Visits the strands of all plants even when a single one is assessed, because the check compares
// plants with each other. It must precede `calcAnlagen`, as `assess` relies on the reduced factor
// set at its end.
void C4701Variante::chkGlobalPlausibilitaet() {
    CrossPlantCheck check(*hub_);
    for (PlantKind kind : plantKinds) {
        for (const QString& name : source().strandNames(kind)) {
            if (const C4701Strang* strand = loadAktStrang(kind, name))
                check.visit(*strand);
        }
    }
    // Replaces the whole structure, so `hotWater` returns to its default and does not carry over
    // from an earlier `Calc`.
    source().reducedFactor = {.heatingAndVentilation = check.finish(tables().variant().has(energycalc::EV_fpRed))};
}

void C4701Variante::calcAnlagen(PlantKind eAnlage) {
    hub_->EVCalc().getMessages(*errList_);
    results_.startPass();
    for (PlantKind kind : assessmentOrder) {
        if (isOneOf(eAnlage, allPlants, kind))
            calcPlant(kind, eAnlage == allPlants);
    }
    // The classification needs the strands of all plants, so it is closed only after a full pass
    // and marked with the variant it belongs to.
    if (eAnlage == allPlants) {
        results_.systematics.finish();
        results_.systematicsOf = variant().name;
    }
}

void C4701Variante::calcPlant(PlantKind kind, bool classify) {
    const VariantFacts building = variant();
    const QStringList names = source().strandNames(kind);
    // The gain starts from zero and is labelled with the variant's name, so it can be told which
    // variant it was calculated for.
    results_.gains[kind] = 0;
    results_.gainsOf[kind] = building.name;
    // A plant without strands has none of the stages, whatever the variant calculated before had.
    results_.stages[kind] = {};
    float area = 0;
    float demand = 0;
    for (const QString& name : names) {
        C4701Strang* strand = loadAktStrang(kind, name);
        // A row without components adds no area or demand. It clears the stages too, so they
        // reflect the last strand even when that one is empty.
        if (!strand) {
            results_.stages[kind] = {};
            continue;
        }
        area += strand->An;
        demand += strand->Qabs;
        // Has to come before `add`, so that the results take up the strand in its final state.
        if (coversAllHeating(*strand))
            strand->calcNaForAllHeizleistung();
        // The strand's weight is its share of the floor area: 50 m² in a building of 200 m² counts
        // 0.25.
        results_.add(*strand, quotient(strand->An, building.An));
        if (classify)
            results_.systematics.getSystematics(*strand);
    }
    // Without strands the sum is 0 and `exceeds` answers false, so `names.last()` is not reached
    // on an empty list. The same holds for the demand below.
    if (exceeds(area, building.An))
        AddErrMsg(errList_, Message::AreasExceedBuilding, {building.name, kind, names.last()});
    if (exceeds(demand, building.demandOf(kind)))
        AddErrMsg(errList_, Message::DemandsExceedBuilding, {building.name, kind, names.last()});
}

void C4701Variante::checkAgainstBuilding(bool electricHotWater) {
    const energycalc::EvVariante_t_ stated = tables().variant();
    // If the results give no category, the certificate text and the comparison of heat supply are
    // skipped; the hot water check runs regardless.
    if (const auto found = getHeizungKategorie(results_)) {
        if (found->renewableShare)
            results_.certificate[code(CertificateText::RenewableShare)] =
                descriptionNumber(*found->renewableShare * 100);
        checkHeatSupply(*hub_, static_cast<HeatSupply>(stated.eHeizung), found->category);
    }
    checkElectricHotWater(*hub_, stated.has(energycalc::EV_UeberwiegendStrom), electricHotWater);
}

std::optional<float> C4701Variante::rateByReferencePlant(const QString& catalogueName) {
    const auto plant = tables().findCataloguePlant(catalogueName);
    if (!plant)
        return std::nullopt;
    // Looks the factor up at the current variant's floor area and specific heating demand, so one
    // catalogue plant can give different values for different buildings.
    const std::optional<float> factor =
        GetAnlageTable(AnlageNameToID(plant->Variante), ReferenceQuantity::ExpenditureFactor)
            .at(An(), q(PlantKind::Heating));
    if (factor) {
        // Changes the stored row only. `results_` stays as it was, so `eP()` still answers from
        // the last pass.
        energycalc::EvVariante_t_ row = tables().variant();
        row.feP = *factor;
        tables().storeVariant(row);
    }
    return factor;
}

float C4701Variante::An() const {
    return variant().An;
}

float C4701Variante::q(PlantKind eAnlage) const {
    const VariantFacts building = variant();
    // For example, 10000 kWh/a on 200 m² gives 50; without a floor area the answer is 0 instead of
    // a division by zero.
    return building.An > 0 ? building.demandOf(eAnlage) / building.An : 0;
}

// Hot water and ventilation answer with the gains stored by `calcPlant`. Any value other than the
// three plants, such as `allPlants`, gives 0.
float C4701Variante::qh(PlantKind eAnlage) const {
    if (isOneOf(eAnlage, PlantKind::HotWater, PlantKind::Ventilation))
        return results_.gains[eAnlage];
    if (eAnlage != PlantKind::Heating || An() <= 0)
        return 0;
    // Heating covers the remainder: with a demand of 90 and gains of 10 and 25 it is 55. Gains
    // above the demand would make it negative, so it stops at 0. The inner calls return from the
    // first branch and recurse no further.
    return std::max(0.0f, q(eAnlage) - qh(PlantKind::HotWater) - qh(PlantKind::Ventilation));
}

float C4701Variante::QE(Energy eUC, PlantKind eAnlage) const {
    return results_.energy[eAnlage].delivered.at(code(eUC));
}

float C4701Variante::QP(Energy eUC, PlantKind eAnlage) const {
    return results_.energy[eAnlage].primary.at(code(eUC));
}

float C4701Variante::QESumme(Energy eUC) const {
    return sumOverPlants([&](PlantKind kind) { return QE(eUC, kind); });
}

float C4701Variante::QPSumme(Energy eUC) const {
    return sumOverPlants([&](PlantKind kind) { return QP(eUC, kind); });
}

float C4701Variante::QESummeA(Energy eUC) const {
    return quotient(QESumme(eUC), An());
}

float C4701Variante::QPSummeA(Energy eUC) const {
    return quotient(QPSumme(eUC), An());
}

float C4701Variante::eP() const {
    const VariantFacts building = variant();
    // Auxiliary energy counts in the numerator: 12000 + 1000 kWh/a of primary energy for a demand
    // of 2500 + 7500 kWh/a gives 1.3.
    return quotient(QPSumme(Energy::Heat) + QPSumme(Energy::Auxiliary), building.fQTW + building.fQh);
}

float C4701Variante::ETraeger(Carrier eTraeger) const {
    return sumOverPlants([&](PlantKind kind) { return ETraegerAnlage(kind, eTraeger); });
}

float C4701Variante::ETraegerAnlage(PlantKind eAnlage, Carrier eTraeger) const {
    const CarrierEnergies& carriers = results_.energy[eAnlage].carriers;
    // Adds the carrier's use for heat and for auxiliary energy; `ETraegerUC` keeps the two apart.
    return carriers.at(Energy::Heat, eTraeger) + carriers.at(Energy::Auxiliary, eTraeger);
}

float C4701Variante::ETraegerUC(Energy eUC, Carrier eTraeger) const {
    return results_.carrierEnergy(eUC, eTraeger);
}

QString C4701Variante::Ausweis(CertificateText eTeil) const {
    return results_.certificate.at(code(eTeil));
}

bool C4701Variante::chkBeschreibung(PlantKind eAnlage, Stage eStufe) const {
    // `calcPlant` clears these flags before it reads the strands, so a plant without strands
    // answers false for each stage.
    return results_.stages[eAnlage].at(code(eStufe));
}

}  // namespace plant
