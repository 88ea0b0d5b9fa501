/// A calculation the editor runs that ends refused leaves the net as it was before it: the results of the run
/// before stay, byte for byte, with the sides the picture was drawn with.
#include "corehub/database/container.h"
#include "pipecalc/first_start.h"
#include "pipecalc/net/kept_calculation.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "support/pipe_net.h"
#include "support/sample_nets.h"
#include "support/support.h"
#include "support/valve_catalogue_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace {

using namespace pipecalc;
using namespace pipecalc_tests;

// Goes to the run as well as to stored(), so the byte comparisons concern a single format.
constexpr std::int16_t version = 100;

// The net in its file form, as bytes. Binary mode leaves line-end bytes unaltered, and calling
// str() on the moved stream hands the buffer over without copying it.
std::string stored(bldmodel::ZqCalcElementList_t_& list) {
    std::ostringstream out(std::ios::binary);
    list.saveStream(out, version);
    return std::move(out).str();
}

class KeptCalculation : public testing::Test, protected ValveCatalogueFile {
protected:
    bool calculate(TwoBranchNet& n, corelib::ZqFrame_t_& frame) {
        return calculateOrKeep(n.net.list, version, frame, testCatalog(), *valves);
    }
};

TEST_F(KeptCalculation, ARefusedRunLeavesTheResultsAndSidesOfTheRunBefore) {
    // Each row spoils a net that has already been calculated, so that its next run ends with a
    // cancel error.
    const struct {
        const char* what;
        void (*edit)(TwoBranchNet&);
    } cases[] = {
        {"an open pipe end",
         [](TwoBranchNet& n) {
             // The return of branch B no longer reaches its tee.
             n.bReturn->open(1).resetNeighbour();
             n.teeR->open(2).resetNeighbour();
         }},
        {"a pipe series the catalogue does not hold",
         [](TwoBranchNet& n) {
             n.aSupply->record.RohrKey.Main.assign(u"ZZZ");
             n.aSupply->record.RohrKey.Sub1.assign(u"ZZZ");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh net per case keeps one edit from carrying over into the next.
        TwoBranchNet n;
        ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
        corelib::ZqFrame_t_ first;
        ASSERT_TRUE(calculate(n, first)) << frameTexts(first);
        const float flow = n.trunk->Ideal;
        const float emitted = n.a->getRadiatorData()->Qeff;
        const std::uint16_t side = n.trunk->nSide;
        // Without these guards the comparisons after the refused run could pass on zeros, since a
        // value that was not calculated would stay unchanged too.
        ASSERT_GT(flow, 0);
        ASSERT_GT(emitted, 0);
        ASSERT_NE(side & (RcRR_t_::Side_ArrowA | RcRR_t_::Side_ArrowB), 0);
        ASSERT_TRUE(n.net.list.getFlag(bldmodel::ZqCalcElementList_t_::ZqCalc_Calculated));

        c.edit(n);
        // Taken after the edit, not before it: the refused run has to take back its own changes
        // while the edit itself stays.
        const std::string edited = stored(n.net.list);
        corelib::ZqFrame_t_ refused;
        EXPECT_FALSE(calculate(n, refused));
        ASSERT_TRUE(refused.hasCancelError()) << frameTexts(refused);
        // Compared inside EXPECT_TRUE, so a failure prints the message instead of two binary
        // streams.
        EXPECT_TRUE(stored(n.net.list) == edited) << "the net is what the edit made";
        EXPECT_EQ(n.trunk->Ideal, flow);
        EXPECT_EQ(n.a->getRadiatorData()->Qeff, emitted);
        EXPECT_EQ(n.trunk->nSide, side);
        EXPECT_TRUE(n.net.list.getFlag(bldmodel::ZqCalcElementList_t_::ZqCalc_Calculated)) << "with its results";
        // The links are found again: the next run calculates as before.
        EXPECT_EQ(n.trunk->open(1).pNeighbour, n.teeS);
    }
}

TEST_F(KeptCalculation, ASoundRunKeepsWhatItCalculated) {
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    const std::string before = stored(n.net.list);
    corelib::ZqFrame_t_ frame;
    ASSERT_TRUE(calculate(n, frame)) << frameTexts(frame);
    // The counterpart to the refused run: success must alter the stored bytes. It also shows that
    // those bytes react to a calculation, without which the equality in the test above would prove
    // little.
    EXPECT_FALSE(stored(n.net.list) == before);
    EXPECT_GT(n.trunk->Ideal, 0);
}

}  // namespace
