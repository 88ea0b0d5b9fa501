/// A refused "Berechnen" keeps what the run before gave beyond the net file's records as well: the values of the
/// openings and the outlet temperatures stay results, so the exchange text and the data form still show them.
#include "pipecalc/elements/element_base.h"
#include "pipecalc/net/kept_calculation.h"
#include "support/pipe_net.h"
#include "support/sample_nets.h"
#include "support/support.h"
#include "support/valve_catalogue_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace pipecalc;
using namespace pipecalc_tests;

struct Beyond {
    std::vector<float> drops;
    std::vector<float> zetas;
    float tempToOut;
    float tempBackOut;
    bool held;
    bool operator==(const Beyond&) const = default;
};

std::vector<Beyond> beyondTheFile(bldmodel::ZqCalcElementList_t_& list) {
    std::vector<Beyond> all;
    for (long i = 0; i < list.getCount(); ++i) {
        auto* e = dynamic_cast<RcElementsABC_t_*>(list[i]);
        if (!e)
            continue;
        Beyond b{{},
                 {},
                 e->TempToOut,
                 e->TempBackOut,
                 (e->nHeldValues & ~(RcHeld_NoReal | RcHeld_NoReturnTemp)) == e->allHeld()};
        for (int n = 1; n <= e->openCount(); ++n) {
            b.drops.push_back(e->getRcOpening(n).Open_pDrop);
            b.zetas.push_back(e->getRcOpening(n).OpenZeta);
        }
        all.push_back(std::move(b));
    }
    return all;
}

class KeptOpeningValues : public testing::Test, protected ValveCatalogueFile {};

TEST_F(KeptOpeningValues, ARefusedRunLeavesTheOpeningDropsAndOutletTemperaturesOfTheRunBefore) {
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    corelib::ZqFrame_t_ first;
    ASSERT_TRUE(calculateOrKeep(n.net.list, 100, first, testCatalog(), *valves)) << frameTexts(first);
    const std::vector<Beyond> calculated = beyondTheFile(n.net.list);
    long drops = 0;
    for (const Beyond& b : calculated) {
        EXPECT_TRUE(b.held);
        for (float drop : b.drops)
            drops += drop > 0;
    }
    ASSERT_GT(drops, 0) << "the run gave no pressure drop at any opening";

    // The return of branch B no longer reaches its tee: the next run is refused.
    n.bReturn->open(1).resetNeighbour();
    n.teeR->open(2).resetNeighbour();
    corelib::ZqFrame_t_ refused;
    EXPECT_FALSE(calculateOrKeep(n.net.list, 100, refused, testCatalog(), *valves));
    ASSERT_TRUE(refused.hasCancelError()) << frameTexts(refused);
    EXPECT_TRUE(beyondTheFile(n.net.list) == calculated);
}

}  // namespace
