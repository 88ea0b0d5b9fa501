/*
 * Copies the results of a variant or a strand into the current row of a data source, addressing
 * each column by name. A number goes in either unchanged through put or as an entry in the
 * column's display unit through enter, and the choice is made column by column. Most functions
 * bring the strand or variant up to date before they read from it. FillDsStrangDaten takes a const
 * strand and reports it as it stands. Per-generator and per-plant columns get their names from a
 * fixed stem and a number.
 */
#include "energymod/plant/result_sheets.h"

#include "datalink/source/datasource.h"
#include "energymod/plant/variant/assessment.h"

namespace plant {
namespace {

using datalink::CZQCMDatasource;
using enum Energy;

struct Cell {
    QString column;
    float value;
};

/// Stores the numbers as they are.
void put(CZQCMDatasource& source, std::initializer_list<Cell> cells) {
    for (const auto& [column, value] : cells)
        source.setValueNoConv(column, datalink::currentRow, value);
}

/// Takes them as entries in the columns' display units.
void enter(CZQCMDatasource& source, std::initializer_list<Cell> cells) {
    for (const auto& [column, value] : cells)
        source.setValueColRow(column, datalink::currentRow, value);
}

/// The sheets count the generators from 1.
QString numberOf(Slot slot) {
    // A slot with code 0 gives "1", so its columns are called Alpha1, eg1 and so on.
    return QString::number(code(slot) + 1);
}

// Both values start at 0, so a missing generator adds nothing to the sums.
struct AirHeat {
    float finalEnergy = 0;
    float factor = 0;

    // For example, a final energy of 10 with a factor of 1.8 gives 18.
    float primaryEnergy() const { return finalEnergy * factor; }
};

/// Enters the heat and the expenditure factor of a generator of a ventilation strand, 0 if there is none.
AirHeat enterAirHeat(CZQCMDatasource& source, const GeneratorPtr& generator, const QString& suffix) {
    const float heat = generator ? generator->qgWE() : 0;
    const float expenditure = generator ? generator->egWE() : 0;
    enter(source, {{"qL" + suffix, heat}, {"e" + suffix, expenditure}});
    // The expenditure factor is final energy per unit of heat, so the product is the final energy:
    // a heat of 20 at a factor of 0.3 gives 6.
    return {heat * expenditure, generator ? generator->fpWE() : 0};
}

}  // namespace

void FillDsVarianteSumme(CZQCMDatasource& source, C4701Variante& variant) {
    variant.Calc(allPlants);
    for (PlantKind kind : plantKinds) {
        const QString number = QString::number(code(kind));
        // The final energies of heat and auxiliary stay in separate columns, while qP holds the
        // primary energy of both together.
        put(source, {{"qh" + number, variant.qh(kind)},
                     {"qE0" + number, variant.QE(Heat, kind)},
                     {"qE1" + number, variant.QE(Auxiliary, kind)},
                     {"qP" + number, variant.QP(Auxiliary, kind) + variant.QP(Heat, kind)}});
    }
    // As above, ESum and HESum are kept apart and PSum adds both kinds of energy; the columns
    // ending in A follow the same pattern.
    put(source, {{"ESum", variant.QESumme(Heat)},
                 {"HESum", variant.QESumme(Auxiliary)},
                 {"PSum", variant.QPSumme(Heat) + variant.QPSumme(Auxiliary)},
                 {"eP", variant.eP()},
                 {"ESumA", variant.QESummeA(Heat)},
                 {"HESumA", variant.QESummeA(Auxiliary)},
                 {"PSumA", variant.QPSummeA(Heat) + variant.QPSummeA(Auxiliary)}});
}

void FillDsLueftungHE(CZQCMDatasource& source, C4701Strang& strand) {
    // This has to stay ahead of the reads below, which would otherwise show the strand as it was
    // before the refresh.
    const float total = strand.QESumme(Auxiliary);  // refreshes the strand
    // The factor of the base slot serves for the whole strand, so the primary energy is simply
    // total times factor.
    const float factor = strand.fp(Slot::Base, Auxiliary);
    const auto [recovery, heatPump, heatingRegister] = strand.airGenerators();
    // A device that the strand lacks is entered as 0.
    const auto auxiliaryOf = [](const auto& device) { return device ? device->qgHE() : 0; };
    // A strand without generators shows the auxiliary energy of Venti in qLWRG, any other strand
    // that of its recovery. The sheet has a single total, which therefore fills both End and
    // EndSum, and likewise Prim and PrimSum.
    enter(source, {{"qLHr", auxiliaryOf(heatingRegister)},
                   {"qLWP", auxiliaryOf(heatPump)},
                   {"qLWRG", strand.Erzeuger.empty() ? auxiliaryOf(strand.Venti) : auxiliaryOf(recovery)},
                   {"qce", strand.qce(Auxiliary)},
                   {"qd", strand.qd(Auxiliary)},
                   {"End", total},
                   {"EndSum", total},
                   {"fp", factor},
                   {"Prim", total * factor},
                   {"PrimSum", total * factor}});
}

void FillDsLueftungWE(CZQCMDatasource& source, C4701Strang& strand) {
    // The generators are fetched only after the refresh.
    strand.Refresh();
    const AirGenerators generators = strand.airGenerators();
    // The result is dropped on purpose: the recovery shows its heat and factor but takes no part
    // in the final and primary energy sums.
    enterAirHeat(source, generators.recovery, "WRG");
    const AirHeat pump = enterAirHeat(source, generators.heatPump, "WP");
    const AirHeat coil = enterAirHeat(source, generators.heatingRegister, "Hr");
    // With 6 for the heat pump and 5 for the register, EndSum is 11. Each primary energy uses its
    // own generator's factor, so PrimSum can't be had from EndSum and one factor.
    enter(source, {{"qd", strand.qd(Heat)},
                   {"qce", strand.qce(Heat)},
                   {"qhn", strand.qhn()},
                   {"qHL", strand.qhL(true)},
                   {"EndWP", pump.finalEnergy},
                   {"EndHr", coil.finalEnergy},
                   {"EndSum", coil.finalEnergy + pump.finalEnergy},
                   {"fpWP", pump.factor},
                   {"fpHr", coil.factor},
                   {"PrimWP", pump.primaryEnergy()},
                   {"PrimHr", coil.primaryEnergy()},
                   {"PrimSum", coil.primaryEnergy() + pump.primaryEnergy()}});
}

void FillDsStrangHE(CZQCMDatasource& source, C4701Strang& strand) {
    strand.Refresh();
    // Only qce passes through the unit conversion here. Moving a column between enter and put
    // changes the stored number wherever its display unit differs.
    enter(source, {{"qce", strand.qce(Auxiliary)}});
    put(source, {{"qd", strand.qd(Auxiliary)}, {"qs", strand.qs(Auxiliary)}});
    for (Slot slot : generatorSlots) {
        const QString number = numberOf(slot);
        put(source, {{"Alpha" + number, strand.alpha(slot)},
                     {"qg" + number, strand.qgHE(slot)},
                     {"Alphaqg" + number, strand.alphaqgHE(slot)}});
    }
    // Unlike on the ventilation sheet, the primary energy comes from the strand itself; the factor
    // of the base slot is only shown beside it.
    const float total = strand.QESumme(Auxiliary);
    const float primary = strand.QPSumme(Auxiliary);
    put(source, {{"End", total},
                 {"EndSum", total},
                 {"fp", strand.fp(Slot::Base, Auxiliary)},
                 {"Prim", primary},
                 {"PrimSum", primary}});
}

void FillDsStrangWE(CZQCMDatasource& source, C4701Strang& strand) {
    strand.Refresh();
    enter(source, {{"q", strand.q()}});
    // For other plants these two columns are left untouched, not set to 0.
    if (strand.AnlageTyp == PlantKind::Heating)
        put(source, {{"qhTW", strand.qh_TW}, {"qhL", strand.qh_L}});
    enter(source, {{"qce", strand.qce(Heat)}});
    put(source, {{"qd", strand.qd(Heat)}, {"qs", strand.qs(Heat)}, {"qSumme", strand.qSumme(Heat)}});
    for (Slot slot : generatorSlots) {
        const QString number = numberOf(slot);
        put(source, {{"Alpha" + number, strand.alpha(slot)},
                     {"eg" + number, strand.eg(slot)},
                     {"End" + number, strand.QEErz(slot, Heat)},
                     {"fp" + number, strand.fp(slot, Heat)},
                     {"Prim" + number, strand.QPErz(slot, Heat)}});
    }
    // The sums are asked of the strand, not added up from the slots above.
    put(source, {{"EndSum", strand.QESumme(Heat)}, {"PrimSum", strand.QPSumme(Heat)}});
    // These columns too are written for one plant kind only, the parts qhTWd and qhTWs next to the
    // strand's demand qh().
    if (strand.AnlageTyp == PlantKind::HotWater)
        put(source, {{"qhTWd", strand.qhTWd()}, {"qhTWs", strand.qhTWs()}, {"qhTWSum", strand.qh()}});
}

void FillDsStrangAbs(CZQCMDatasource& source, C4701Strang& strand) {
    // The strand's results are per m², so the area turns them into yearly totals: 150 m² at 80
    // kWh/(m²·a) give 12000 kWh/a.
    put(source, {{"Wärme", strand.An * strand.QESumme(Heat)},
                 {"Hilfs", strand.An * strand.QESumme(Auxiliary)},
                 {"Primär", strand.An * (strand.QPSumme(Auxiliary) + strand.QPSumme(Heat))}});
}

void FillDsStrangDaten(CZQCMDatasource& source, const C4701Strang& strand) {
    put(source, {{"An", strand.An}, {"Qabs", strand.Qabs}, {"qa", strand.q()}});
}

}  // namespace plant
