/// What the user copies out of a calculated net stands where no run calculated it: it holds no results and keeps
/// its side, through a calculation that is refused, one that does not reach it, and a save of the net.
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/net/kept_calculation.h"
#include "pipecalc/vdi/calc_errors.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "support/pipe_net.h"
#include "support/sample_nets.h"
#include "support/support.h"
#include "support/valve_catalogue_file.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace pipecalc;
using namespace pipecalc_tests;
using bldmodel::ZqElementsABC_t_;

constexpr std::int16_t version = 100;

class UnreachedElements : public testing::Test, protected ValveCatalogueFile {
protected:
    void SetUp() override {
        ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
        corelib::ZqFrame_t_ first;
        ASSERT_TRUE(calculate(first)) << frameTexts(first);
        ASSERT_TRUE(n.trunkBack->getCalcFlag(RcCalcFlag_Return));
        ASSERT_TRUE(n.trunk->holdsResults());
        ASSERT_GT(n.trunk->DNout, 0);
        // The root copied with its two pipes, as the editor places a copy: new ids, outside the calculated net,
        // joined to one another only. Only one root is active: the original.
        root = copyOf(n.root);
        supply = copyOf(n.trunk);
        ret = copyOf(n.trunkBack);
        root->setMutant(RcROOT_t_::Mutant_virtual);
        n.net.link(root, 1, supply, 1);
        n.net.link(ret, 2, root, 2);
        n.net.list.init(&n.net.frame, corelib::ZqModulRC);
        ASSERT_FALSE(n.net.frame.hasMessages()) << frameTexts(n.net.frame);
        for (RcElementsABC_t_* e : copies())
            ASSERT_FALSE(e->holdsResults()) << e->getId();
    }

    bool calculate(corelib::ZqFrame_t_& frame) {
        return calculateOrKeep(n.net.list, version, frame, testCatalog(), *valves);
    }

    template <class T>
    T* copyOf(T* e) {
        T* copy = static_cast<T*>(e->clone());
        copy->resetDbFlag(ZqElementsABC_t_::ZqGetExtra);
        copy->markNotInNet();
        copy->setId(n.net.list.getMaxId() + 1);
        for (std::uint16_t i = 0; i < copy->getOpenCount(); ++i)
            copy->open(i).resetNeighbour();
        n.net.list.add(copy);
        return copy;
    }

    std::vector<RcElementsABC_t_*> copies() const { return {root, supply, ret}; }

    /// The copies as they are after the last step: outside the net, without results, each on the side it was
    /// copied from.
    void expectUntouched(const bldmodel::ZqElementList_t_& list) {
        for (RcElementsABC_t_* was : copies()) {
            SCOPED_TRACE(was->getId());
            auto* e = dynamic_cast<RcElementsABC_t_*>(list.getElem(was->getId()));
            ASSERT_TRUE(e);
            EXPECT_TRUE(e->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet));
            EXPECT_FALSE(e->holdsResults());
        }
        const auto* pipe = dynamic_cast<const RcRR_t_*>(list.getElem(ret->getId()));
        ASSERT_TRUE(pipe);
        EXPECT_EQ(pipe->inscriptionList(), RcFlagName_RRBK) << "a return keeps the returns' flag";
    }

    TwoBranchNet n;
    RcROOT_t_* root = nullptr;
    RcRR_t_* supply = nullptr;
    RcRR_t_* ret = nullptr;
};

TEST_F(UnreachedElements, ARunThatDoesNotReachACopyGivesItNoResultsAndLeavesItsSide) {
    corelib::ZqFrame_t_ frame;
    ASSERT_TRUE(calculate(frame)) << frameTexts(frame);
    EXPECT_FALSE(n.trunk->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet));
    EXPECT_TRUE(n.trunk->holdsResults());
    expectUntouched(n.net.list);
    // Nor does a second one.
    corelib::ZqFrame_t_ again;
    ASSERT_TRUE(calculate(again)) << frameTexts(again);
    expectUntouched(n.net.list);
}

TEST_F(UnreachedElements, ACopiedRootIsCalculatedFromAndARefusedRunGivesTheCopiesNoResults) {
    // The copied root made the active one: it stands with its two pipes, whose far ends are open. The run starts
    // from it, though no run reached it before, and names the open end.
    n.root->setMutant(RcROOT_t_::Mutant_virtual);
    root->setMutant(RcROOT_t_::Mutant_real);
    corelib::ZqFrame_t_ refused;
    EXPECT_FALSE(calculate(refused));
    ASSERT_TRUE(refused.hasCancelError()) << frameTexts(refused);
    EXPECT_FALSE(refused.hasMessage(corelib::ZqModulRC, RCALC_RE_NO_START_ELEM)) << frameTexts(refused);
    bool named = false;
    for (const corelib::CZqErrMsg& m : refused.messages())
        named = named || (m.m_lNum == RCALC_IE_LOOP_ERROR && !m.m_colDbFieldList.empty() &&
                          m.m_colDbFieldList.front().toInt() == static_cast<int>(supply->getId()));
    EXPECT_TRUE(named) << frameTexts(refused);
    expectUntouched(n.net.list);
    EXPECT_TRUE(n.trunk->holdsResults()) << "the original keeps its results";
}

TEST_F(UnreachedElements, ASavedCopyIsReadBackWithoutResults) {
    std::ostringstream out(std::ios::binary);
    n.net.list.saveStream(out, version);
    const std::string bytes = out.str();
    bldmodel::ZqCalcElementList_t_ read;
    struct Destroy {
        bldmodel::ZqCalcElementList_t_& list;
        ~Destroy() { list.clearAndDestroy(); }
    } destroy{read};
    installPipeNetFactory(read);
    std::istringstream in(bytes, std::ios::binary);
    read.loadStream(in, bytes.size(), version);
    expectUntouched(read);
    const auto* trunk = dynamic_cast<const RcElementsABC_t_*>(read.getElem(n.trunk->getId()));
    ASSERT_TRUE(trunk);
    EXPECT_TRUE(trunk->holdsResults()) << "the original keeps its results";
}

}  // namespace
