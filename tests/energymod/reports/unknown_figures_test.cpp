/*
 * Takes from a strand of the example what some of its figures rest on, and checks that these
 * figures have no value, rather than 0, while the independent ones stay. The parameterised test
 * runs one LostData after another: it calculates the variant, spoils the current strand and builds
 * the heat, auxiliary and summary sheets directly from it. The last test does the same for the
 * results of a whole variant, for which the spoiled strand is saved first.
 */
#include "energymod/pages/plant/results/sheet.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/generators/solar.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "results_fixture.h"

#include <gmock/gmock.h>

namespace energymod {
namespace {

using namespace plant;

/// A part of the example's strand that loses what its figures rest on, and which figures of the sheets are then
/// none while the others stay.
struct LostData {
    const char* variant;
    PlantKind plant;
    // Called on the calculated strand, just before its sheets are built.
    std::function<void(C4701Strang&)> lose;
    // Column names of the heat sheet. Sums belong here as well, since a sum with one unknown part
    // is itself unknown.
    QStringList emptyHeat;
    QStringList keptHeat;
    // Left out where the auxiliary energy does not depend on the lost part; the summary must then
    // still show it.
    QStringList emptyAuxiliary{};
};

// Makes the device go by a catalogue product while its key names none, so there is nothing to take
// its figures from.
void withoutProduct(Device& device) {
    device.CalcValue = Basis::Catalogue;
    device.setProductKey({});
}

class UnknownFigures : public BuildingPrint, public testing::WithParamInterface<LostData> {};

TEST_P(UnknownFigures, AreLeftEmptyOnTheStrandsSheets) {
    const LostData& lost = GetParam();
    select(CVLIndizes_t_(lost.variant));
    data->calcEnEVAll();
    C4701Variante& plants = data->EVCalc4701();
    ASSERT_TRUE(plants.setAnlage(lost.plant));
    const std::shared_ptr<C4701Strang> strand = plants.getAktStrang();
    // The strand is changed in memory only, and the sheets below are given this same object.
    lost.lose(*strand);

    const ResultSheet heat = heatSheet(*strand);
    for (const QString& column : lost.emptyHeat)
        EXPECT_FALSE(heat.figure(column).value) << column.toStdString();
    for (const QString& column : lost.keptHeat)
        EXPECT_TRUE(heat.figure(column).value) << column.toStdString();

    const ResultSheet auxiliary = auxiliarySheet(*strand);
    for (const QString& column : lost.emptyAuxiliary)
        EXPECT_FALSE(auxiliary.figure(column).value) << column.toStdString();
    // Each case spoils a generator or the store, so transfer, distribution and the primary energy
    // factor keep their auxiliary figures.
    for (const char* column : {"qce", "qd", "fp"})
        EXPECT_TRUE(auxiliary.figure(column).value) << column;

    const ResultSheet summary = summarySheet(*strand);
    // Every case loses some heat figure, so the totals of heat and primary energy are always none.
    // The auxiliary total is none exactly when the case names empty auxiliary columns: it is for
    // the solar plant, but not for the store.
    EXPECT_FALSE(summary.figure("Wärme").value);
    EXPECT_FALSE(summary.figure("Primär").value);
    EXPECT_EQ(summary.figure("Hilfs").value.has_value(), lost.emptyAuxiliary.isEmpty());
}

// The number at the end of a column tells the generators apart: in the solar case the columns with
// 3 are emptied and those with 1 stay, yet EndSum and PrimSum, which add up both, are empty.
INSTANTIATE_TEST_SUITE_P(OfTheExample, UnknownFigures,
                         testing::Values(
                             // The product of the heating boiler is looked for before one was chosen.
                             LostData{
                                 "Standard",
                                 PlantKind::Heating,
                                 [](C4701Strang& strand) { withoutProduct(*strand.Erzeuger.first<C4701Kessel>()); },
                                 {"eg1", "End1", "Prim1", "EndSum", "PrimSum"},
                                 {"Alpha1", "fp1", "q", "qce", "qd", "qSumme"},
                                 {"qg1", "Alphaqg1", "End", "EndSum", "Prim", "PrimSum"}},
                             // The boiler beside it keeps its figures.
                             LostData{"Effizienz",
                                      PlantKind::HotWater,
                                      [](C4701Strang& strand) { withoutProduct(*strand.Erzeuger.first<C4701Solar>()); },
                                      {"Alpha3", "eg3", "End3", "Prim3", "EndSum", "PrimSum"},
                                      {"Alpha1", "eg1", "End1", "Prim1", "qs", "qSumme"},
                                      {"qg3", "Alphaqg3", "End", "Prim"}},
                             // A hot-water boiler without an efficiency.
                             LostData{"Standard",
                                      PlantKind::HotWater,
                                      [](C4701Strang& strand) {
                                          C4701Kessel& boiler = *strand.Erzeuger.first<C4701Kessel>();
                                          // With the manual basis and bEta100 set, the boiler goes
                                          // by the typed efficiency. The 0 counts as no
                                          // efficiency, so eg1 and the energy that follows from it
                                          // are none, while the share Alpha1 stays.
                                          boiler.CalcValue = Basis::Manual;
                                          boiler.bEta100 = true;
                                          boiler.setEta100(0);
                                      },
                                      {"eg1", "End1", "Prim1", "EndSum", "PrimSum"},
                                      {"Alpha1", "fp1", "qs", "qSumme"}},
                             // A store that is not found loses and credits nothing, which is no figure either.
                             LostData{"Standard",
                                      PlantKind::HotWater,
                                      [](C4701Strang& strand) { withoutProduct(*strand.Speicher); },
                                      {"qs", "qhTWS", "qhTWSum", "qSumme", "End1", "Prim1", "EndSum", "PrimSum"},
                                      {"q", "qce", "qd", "qhTWd", "Alpha1", "eg1", "fp1"}}));

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(BuildingPrint, TheVariantsPlantResultsStayEmptyWhileABoilerLacksItsProduct) {
    plant::C4701Variante& plants = data->EVCalc4701();
    ASSERT_TRUE(plants.setAnlage(plant::PlantKind::Heating));
    const std::shared_ptr<plant::C4701Strang> strand = plants.getAktStrang();
    plant::C4701Kessel& boiler = *strand->Erzeuger.first<plant::C4701Kessel>();
    boiler.CalcValue = plant::Basis::Catalogue;
    // Here the key is filled in but leads to no product, unlike the empty key of withoutProduct().
    boiler.setProductKey({"XYZ", 1, 2});
    // The variant's sheet is built from the plants and not from this strand object, so the changed
    // boiler is stored beforehand.
    data->transact([&] { strand->saveXMLInDatabase(); });
    const ResultSheet sheet = variantResultSheet(plants);
    // One boiler without figures is enough to leave the variant's totals and its e_P without a
    // value.
    for (const char* column : {"eP", "PSum", "ESumA", "qE02", "qP1"})
        EXPECT_FALSE(sheet.figure(column).value) << column;
}

}  // namespace
}  // namespace energymod
