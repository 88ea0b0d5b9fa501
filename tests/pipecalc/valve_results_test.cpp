#include "corehub/database/container.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/first_start.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "support/pipe_net.h"
#include "support/sample_nets.h"
#include "support/support.h"
#include "support/valve_catalogue_file.h"

#include <gtest/gtest.h>

#include <optional>

using namespace pipecalc;
using namespace pipecalc_tests;

namespace {

/// What a calculated valve shows must fit together: a valve that counts with a drop has the kv of that drop.
class ValveResults : public testing::Test, protected ValveCatalogueFile {
protected:
    /// Calculates the net; answers the density the run worked with.
    double calculate(TwoBranchNet& n) {
        EXPECT_TRUE(n.net.init()) << frameTexts(n.net.frame);
        RcCalc calc(n.net.list, n.net.frame, testCatalog());
        calc.setValveCatalogue(&*valves);
        EXPECT_TRUE(calc.calc()) << frameTexts(n.net.frame);
        return calc.net() ? calc.net()->density() : 0.0;
    }
};

TEST_F(ValveResults, AValveNoPresettingSetShowsTheKvAndSizeOfTheDropItCountsWith) {
    struct Case {
        const char* what;
        RcVdiVentType_t_ kind;
        std::int16_t i100, i110;
        float dn;
        bool presetting;
        bool mayTakeExcess;  ///< "Zusatzparameter"
    };
    const Case cases[] = {
        // The strand rule presets a strand valve only when it may take the whole excess of its strand.
        {"strand valve, presetting on", RcVdiVentType_Strangreg, 3, 1, 0.020F, true, false},
        {"strand valve, presetting off", RcVdiVentType_Strangreg, 3, 1, 0.020F, false, true},
        {"thermostatic valve, presetting off", RcVdiVentType_Therm, 2, 1, 0.015F, false, false},
        {"lockshield, presetting off", RcVdiVentType_Verschr, 2, 2, 0.015F, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoBranchNet n;
        RcElementVentil_t_* valve = n.net.valveOn(n.bReturn, c.i100, c.i110, c.dn, c.kind);
        valve->MaxP = c.mayTakeExcess ? 1 : 0;
        if (c.presetting)
            n.root->net.nFlags |= RcNet_Presetting;
        const double rho = calculate(n);
        ASSERT_GT(rho, 0);
        // Nothing set it: fully open, and it says so. Only a thermostatic valve shows a setting: the one its
        // selection chose for the largest drop it may take, which the run prepares with or without presetting.
        EXPECT_EQ(valve->EinCa.isEmpty(), c.kind != RcVdiVentType_Therm);
        EXPECT_TRUE(valve->getFlag(RcElementVentil_t_::IsOpen));
        EXPECT_FALSE(valve->getFlag(RcElementVentil_t_::IsDim));
        EXPECT_GT(valve->pDrop, 0);
        EXPECT_FLOAT_EQ(valve->pDrop, valve->pOpen);
        EXPECT_GT(valve->kv, 0);
        EXPECT_NEAR(RcElementVentil_t_::calcDropFromKv(valve->kv, n.bReturn->Ideal, static_cast<float>(rho)),
                    valve->pDrop, 1e-3 * valve->pDrop);
        EXPECT_FLOAT_EQ(valve->DNca, c.dn);
    }
}

TEST_F(ValveResults, APresetStrandValveIsNotMarkedOpen) {
    TwoBranchNet n;
    RcElementVentil_t_* valve = n.net.valveOn(n.bReturn, 3, 1, 0.020F, RcVdiVentType_Strangreg);
    valve->MaxP = 1;
    n.root->net.nFlags |= RcNet_Presetting;
    const double rho = calculate(n);
    EXPECT_FALSE(valve->EinCa.isEmpty());
    EXPECT_TRUE(valve->getFlag(RcElementVentil_t_::IsDim));
    EXPECT_FALSE(valve->getFlag(RcElementVentil_t_::IsOpen));
    EXPECT_GT(valve->pDrop, valve->pOpen);
    EXPECT_NEAR(RcElementVentil_t_::calcDropFromKv(valve->kv, n.bReturn->Ideal, static_cast<float>(rho)), valve->pDrop,
                1e-3 * valve->pDrop);
}

}  // namespace
