// Elements drawn apart from every net: the check and the calculation warn of each one whose end is free, and the
// net itself still calculates.
#include "pipecalc/calc/driver.h"
#include "support/environment.h"
#include "support/pipe_net.h"

#include <gtest/gtest.h>

#include <set>

using namespace pipecalc;
using namespace pipecalc_tests;

namespace {

/// One radiator off a root, and whatever is drawn beside it.
struct OneRadiator {
    PipeNet net;
    OneRadiator() {
        RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
        RcRR_t_* supply = net.pipe({0, 0, 0}, {3, 0, 0});
        RcElementsABC_t_* radiator = net.consumer({3, 0, 0}, {3, 0, 1}, 1000);
        RcRR_t_* back = net.pipe({3, 0, 1}, {0, 0, 1});
        net.link(root, 1, supply, 1);
        net.link(supply, 2, radiator, 1);
        net.link(radiator, 2, back, 1);
        net.link(back, 2, root, 2);
    }
    RcElementsABC_t_* boiler(NetAt from, NetAt to) {
        auto* b = net.make<RcRKES_t_>(RcElem_RKES);
        b->open(0).aPos = from.units();
        b->open(1).aPos = to.units();
        b->CubeSize = corelib::ZqVectorLong_t_(2800, 1200, 1200);
        b->setXbase();
        b->setYbase();
        b->setZbase();
        return b;
    }
};

/// The elements named by a warning "is not connected".
std::set<std::int32_t> apart(const corelib::ZqFrame_t_& frame) {
    std::set<std::int32_t> ids;
    for (const corelib::CZqErrMsg& m : frame.messages())
        if (m.m_lNum == RCALC_IE_ELEM_NOT_CONNECTED && m.m_eKind == corelib::ZqErrKindWarning)
            ids.insert(m.m_colDbFieldList.at(0).toInt());
    return ids;
}

TEST(ApartElements, ABoilerDrawnApartIsNamedAsAStrayPipeIsAndTheNetCalculates) {
    const struct {
        const char* name;
        bool pipes;  ///< the boiler's pair drawn on, its far ends free
    } cases[] = {{"a boiler alone", false}, {"a boiler with its pair", true}};
    for (const auto& c : cases) {
        for (const bool calculate : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (calculate ? ", calculated" : ", checked"));
            OneRadiator n;
            RcElementsABC_t_* boiler = n.boiler({0, 6, 0}, {1, 6, 0});
            std::set<std::int32_t> expected{std::int32_t(boiler->id())};
            if (c.pipes) {
                RcRR_t_* a = n.net.pipe({0, 6, 0}, {0, 9, 0});
                RcRR_t_* b = n.net.pipe({1, 6, 0}, {1, 9, 0});
                n.net.link(boiler, 1, a, 1);
                n.net.link(boiler, 2, b, 1);
                // Joined on both sides, the boiler is not the free end: its pipes are.
                expected = {std::int32_t(a->id()), std::int32_t(b->id())};
            }
            ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
            RcCalc run(n.net.list, n.net.frame, testCatalog());
            // Warnings are findings, so that neither counts as a run without messages.
            EXPECT_FALSE(calculate ? run.calc() : run.check());
            if (calculate) {
                EXPECT_TRUE(n.net.list.getFlag(bldmodel::ZqCalcElementList_t_::ZqCalc_Calculated))
                    << frameTexts(n.net.frame);
            }
            EXPECT_EQ(apart(n.net.frame), expected) << frameTexts(n.net.frame);
            EXPECT_FALSE(n.net.frame.hasCancelError()) << frameTexts(n.net.frame);
        }
    }
}

}  // namespace
