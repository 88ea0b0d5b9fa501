/*
 * Checks the catalogue records in memory first, then the size variable and the choice of a fluid
 * state, and last a catalogue file created from nothing. In that file test, one record per table
 * is bound to the connection and serves as both search key and result. The key fields are set,
 * `readBlock(n)` searches by the first n key parts, and the row found is read from the same
 * record. Key parts that are not set again carry over to the next read, so the order of the
 * assignments matters.
 */
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "pipecalc/catalog/component_catalog.h"
#include "pipecalc/catalog/fluid.h"
#include "pipecalc/catalog/pipe_catalog.h"
#include "pipecalc/catalog/strategy.h"
#include "pipecalc/first_start.h"
#include "support/support.h"

#include <cmath>
#include <limits>

using namespace pipecalc;

// The second argument of `compare` is the number of leading key parts to look at, and 0 means the
// whole key. With 1, "std" equals "STD" and the second parts are not reached; with 0, "cu" sorts
// before "ST".
TEST(CatalogueRecords, KeysCompareCaseBlindAndPartByPart) {
    RcBaseRohrMat_t_ a;
    RcBaseRohrMat_t_ b;
    a.aKey = {"std", "cu"};
    b.aKey = {"STD", "ST"};
    EXPECT_EQ(a.compare(b, 1), 0);
    EXPECT_EQ(a.compare(b, 0), -1);
    EXPECT_EQ(b.compare(a, 2), 1);
    b.aKey.Sub1 = "CU";
    EXPECT_EQ(a.compare(b, 0), 0);

    // An empty key part has to sort before letters and digits alike.
    RcBaseRohrHerst_t_ blank;
    RcBaseRohrHerst_t_ letter;
    letter.aKey.Main = "A";
    RcBaseRohrHerst_t_ digit;
    digit.aKey.Main = "1";
    EXPECT_EQ(blank.compare(letter, 0), -1);
    EXPECT_EQ(blank.compare(digit, 0), -1);

    // The size is the third key part, after two text parts. With 2 the comparison stops before it
    // and the rows are equal; with 3 it decides.
    RcBaseRohrReihe_t_ dn20;
    RcBaseRohrReihe_t_ dn25;
    dn20.fDN = 0.02F;
    dn25.fDN = 0.025F;
    EXPECT_EQ(dn20.compare(dn25, 0), -1);
    EXPECT_EQ(dn25.compare(dn20, 3), 1);
    EXPECT_EQ(dn20.compare(dn25, 2), 0);

    // A NaN is neither less than nor greater than a number, so plain comparisons would give no
    // usable order. Here it sorts before every real diameter tried.
    RcBaseDaemmReihe_t_ nan;
    RcBaseDaemmReihe_t_ d28;
    nan.fDiameter = std::numeric_limits<float>::quiet_NaN();
    d28.fDiameter = 0.028F;
    EXPECT_EQ(nan.compare(d28, 0), -1);
    EXPECT_EQ(d28.compare(nan, 2), 0);

    // Components have three text parts, so the size comes fourth and a comparison of 3 parts
    // ignores it.
    RcBaseKompNenn_t_ k15;
    RcBaseKompNenn_t_ k20;
    k15.fDN = 0.015F;
    k20.fDN = 0.02F;
    EXPECT_EQ(k15.compare(k20, 0), -1);
    EXPECT_EQ(k15.compare(k20, 3), 0);
}

TEST(CatalogueRecords, CopyingAndComparingAcrossClassesFailsItsCheck) {
    RcBaseDaemmMat_t_ material;
    RcBaseDaemmHerst_t_ maker;
    EXPECT_THROW(material.compare(maker, 0), core::Error);
    EXPECT_THROW(material.copyData(maker), core::Error);

    RcBaseDaemmReihe_t_ row;
    row.aKey = {"BSP", "MW"};
    row.fDiameter = 0.015F;
    row.fLambda = 0.035F;
    row.aValues[9] = 0.1F;
    // The clone comes back as a base pointer; the cast to a reference throws if the copy has lost
    // its class.
    const std::unique_ptr<corelib::ZqBaseObj_t_> copy = row.clone();
    const auto& cloned = dynamic_cast<const RcBaseDaemmReihe_t_&>(*copy);
    EXPECT_EQ(cloned.aValues, row.aValues);
    EXPECT_EQ(cloned.fLambda, 0.035F);
}

TEST(SizeVariable, ProposeRespectsFixedValuesAndRanges) {
    RcVar_t_ empty;
    EXPECT_TRUE(empty.propose(0.02F));
    EXPECT_EQ(empty.getValueIfSet(), 0.02F);

    // A fixed value refuses a different proposal and stays as it is, but proposing the same value
    // succeeds.
    RcVar_t_ fixed;
    fixed.fix(0.02F);
    EXPECT_EQ(fixed.getValueIfSet(), 0.02F);
    EXPECT_FALSE(fixed.propose(0.025F));
    EXPECT_EQ(fixed.fValue, 0.02F);
    EXPECT_TRUE(fixed.propose(0.02F));

    // A refused proposal still changes a range: `fValue` moves to the nearer limit, so 0.032 gives
    // 0.025 and 0.01 gives 0.015. A false result therefore doesn't mean that nothing changed.
    RcVar_t_ range;
    range.setFlag(RcVar_t_::Range);
    range.fMin = 0.015F;
    range.fMax = 0.025F;
    EXPECT_FALSE(range.propose(0.032F));
    EXPECT_EQ(range.fValue, 0.025F);
    EXPECT_FALSE(range.propose(0.01F));
    EXPECT_EQ(range.fValue, 0.015F);
    EXPECT_TRUE(range.propose(0.02F));
    EXPECT_EQ(range.fValue, 0.02F);
    range.clear();
    EXPECT_EQ(range, RcVar_t_{});
}

// The mean of 70 and 50 is 60, which the 60 degree state meets exactly. For 72 and 50 it is 61, so
// the next warmer state, 70, is taken. For 90 and 70 it is 80, above the warmest state, and the
// result is empty, as it is for an empty list.
TEST(FluidState, FirstStateNotColderThanTheMean) {
    std::vector<RcWaermZust_t_> states;
    for (float t : {50.0F, 60.0F, 70.0F}) {
        RcWaermZust_t_ state;
        state.fTemp = t;
        states.push_back(state);
    }
    EXPECT_EQ(chooseFluidState(states, 70, 50)->fTemp, 60.0F);
    EXPECT_EQ(chooseFluidState(states, 72, 50)->fTemp, 70.0F);
    EXPECT_FALSE(chooseFluidState(states, 90, 70));
    EXPECT_FALSE(chooseFluidState({}, 70, 50));
}

TEST(FirstStartCatalogue, HoldsTheExampleSeriesStrategiesInsulationComponentAndWater) {
    const QString path = testing_support::tempPath("Katalog_RC.zq3");
    createCatalogue(path);
    const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(path);

    auto& makers = connection->bind<RcBaseRohrHerst_t_>();
    auto& materials = connection->bind<RcBaseRohrMat_t_>();
    auto& series = connection->bind<RcBaseRohrReihe_t_>();
    makers.aKey.Main = "std";
    ASSERT_TRUE(makers.readBlock(1));
    EXPECT_EQ(makers.sName.trimmed(), "Normmaße, Beispiel");
    materials.aKey.Main = "STD";
    EXPECT_TRUE(materials.readBlock(1));
    EXPECT_EQ(materials.blockSize(), 2);
    // Maker, material and size together make up the three parts searched for below.
    series.aKey = {"STD", "ST"};
    series.fDN = 0.015F;
    ASSERT_TRUE(series.readBlock(3));
    EXPECT_EQ(series.fDN, 0.015F);
    EXPECT_NEAR(series.fDi, 0.016, 1e-7);
    EXPECT_NEAR(series.fGewicht, 1.219, 0.001);
    EXPECT_EQ(series.fK, 4.5e-5F);
    // Only the size is set anew; maker and material are still those of the previous read.
    series.fDN = 0.05F;
    ASSERT_TRUE(series.readBlock(3));
    EXPECT_NEAR(series.fDi, 0.053, 1e-7);
    series.aKey = {"STD", "CU"};
    series.fDN = 0.012F;
    ASSERT_TRUE(series.readBlock(3));
    EXPECT_NEAR(series.fDa, 0.015, 1e-7);
    EXPECT_EQ(series.fLambda, 380.0F);
    // No row has this size, and the search doesn't fall back on the neighbouring 0.012.
    series.fDN = 0.011F;
    EXPECT_FALSE(series.readBlock(3));

    auto& strategyNames = connection->bind<RcBaseStrategie_t_>();
    auto& strategyRows = connection->bind<RcBaseStratReihe_t_>();
    strategyNames.aKey.Main = "W05";
    ASSERT_TRUE(strategyNames.readBlock(1));
    strategyRows.aKey.Main = "W05";
    // Searching by the name alone selects all rows of the strategy and leaves the record on the
    // first, the one for size 0.01.
    ASSERT_TRUE(strategyRows.readBlock(1));
    EXPECT_EQ(strategyRows.blockSize(), 7);
    EXPECT_EQ(strategyRows.fDN, 0.01F);
    EXPECT_EQ(strategyRows.fW, 0.3F);
    EXPECT_EQ(strategyRows.fWMax, 0.6F);

    auto& insulationMakers = connection->bind<RcBaseDaemmHerst_t_>();
    auto& insulationMaterials = connection->bind<RcBaseDaemmMat_t_>();
    auto& insulation = connection->bind<RcBaseDaemmReihe_t_>();
    insulationMakers.aKey.Main = "BSP";
    EXPECT_TRUE(insulationMakers.readBlock(1));
    insulationMaterials.aKey.Main = "BSP";
    EXPECT_TRUE(insulationMaterials.readBlock(1));
    insulation.aKey = {"BSP", "MW"};
    insulation.fDiameter = 0.02F;
    ASSERT_TRUE(insulation.readBlock(3));
    EXPECT_EQ(insulation.fLambda, 0.035F);
    EXPECT_EQ(insulation.aValues[0], 0.01F);
    EXPECT_EQ(insulation.aValues[9], 0.1F);

    // These three tables are only bound; no row is read from them.
    connection->bind<RcBaseKompHerst_t_>();
    connection->bind<RcBaseKompGrp_t_>();
    connection->bind<RcBaseKompProd_t_>();
    auto& component = connection->bind<RcBaseKompNenn_t_>();
    component.aKey = {"BSP", "ARM", "SF"};
    component.fDN = 0.025F;
    ASSERT_TRUE(component.readBlock(4));
    EXPECT_EQ(component.fZeta, 2.0F);

    auto& fluids = connection->bind<RcBaseWaermtr_t_>();
    auto& states = connection->bind<RcBaseWaermZust_t_>();
    fluids.aKey.Main = "H2O";
    ASSERT_TRUE(fluids.readBlock(1));
    EXPECT_EQ(fluids.sName.trimmed(), "Wasser");
    states.aKey.Main = "H2O";
    ASSERT_TRUE(states.readBlock(1));
    EXPECT_EQ(states.blockSize(), 12);
    // Expected values at one temperature. The tolerances are relative: 0.1 % for `rho` and `cp`, 1
    // % for `eta`, so at 20 degrees `fRho` may be off by about 1.
    struct Check {
        float t;
        double rho;
        double eta;
        double cp;
    };
    for (const Check& c :
         {Check{20, 998.2, 1.0016e-3, 4184}, Check{60, 983.2, 4.665e-4, 4185}, Check{80, 971.8, 3.545e-4, 4197}}) {
        // The fluid's key is still set from the block read above, so the temperature alone picks
        // the row as second key part.
        states.fTemp = c.t;
        ASSERT_TRUE(states.readBlock(2)) << c.t;
        EXPECT_NEAR(states.fRho, c.rho, c.rho * 1e-3) << c.t;
        EXPECT_NEAR(states.fEta, c.eta, c.eta * 1e-2) << c.t;
        EXPECT_NEAR(states.fCp, c.cp, c.cp * 1e-3) << c.t;
    }
}
