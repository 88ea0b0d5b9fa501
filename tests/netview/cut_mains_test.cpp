// A flow runs from the root out along the supply, through a radiator and back along the return. A main cut with the
// key leaves the part beyond the cut without a way from the root, though it still hangs on the root by the other
// main, or forms rings of its own: that part shows no flow any more. The part the root still feeds keeps its
// arrows, and undo and redo bring back the net as it was, arrows and all.
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/example_net.h"

#include "random_edits.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using bldmodel::ZqElementsABC_t_;
using netview_tests::Bytes;
using netview_tests::difference;

/// The example net in internal units (2000 a metre): supply main along y 5.6 m, return main along y 5.8 m, the
/// root at x 10.2 m, the first radiator's tees at x 8.1 m (supply) and 9.1 m (return).
constexpr std::int32_t supplyY = 11200;
constexpr std::int32_t returnY = 11600;
constexpr std::int32_t rootX = 20400;
constexpr std::int32_t firstSupplyTeeX = 16200;
constexpr std::int32_t secondSupplyTeeX = 9000;
constexpr std::int32_t firstReturnTeeX = 18200;
constexpr std::int32_t secondReturnTeeX = 11000;
constexpr std::int32_t near = 2;

class CutMains : public netview_tests::RandomEdits {
protected:
    /// The main pipe along `y` between the two x, either way round.
    std::uint32_t mainPipe(std::int32_t y, std::int32_t x1, std::int32_t x2) {
        const auto at = [&](const ZqElementsABC_t_& e, int n, std::int32_t x) {
            return std::abs(e.open(n).aPos.x - x) <= near && std::abs(e.open(n).aPos.y - y) <= near;
        };
        for (ZqElementsABC_t_* e : ofKind(pipecalc::RcElem_RR))
            if ((at(*e, 0, x1) && at(*e, 1, x2)) || (at(*e, 0, x2) && at(*e, 1, x1)))
                return e->getId();
        return 0;
    }
    /// The pipes of the first radiator and the mains between it and the root: all east of its supply tee.
    std::set<std::uint32_t> pipesOfTheFirstRadiator() {
        std::set<std::uint32_t> ids;
        for (ZqElementsABC_t_* e : ofKind(pipecalc::RcElem_RR))
            if (std::min(e->open(0).aPos.x, e->open(1).aPos.x) >= firstSupplyTeeX - near)
                ids.insert(e->getId());
        return ids;
    }
};

TEST_F(CutMains, WhatACutLeavesWithoutAWayFromTheRootShowsNoFlowAndUndoBringsItBack) {
    enum Cut { SupplyAfterFirst, ReturnAfterFirst, BothAfterFirst, SupplyAtRoot };
    const struct {
        const char* what;
        Cut cut;
        bool firstKeepsFlow;  ///< the first radiator is still fed, everything beyond it is not
    } cases[] = {
        {"the supply main cut behind the first radiator, the rest hanging on the return", SupplyAfterFirst, true},
        {"the return main cut behind the first radiator, the rest hanging on the supply", ReturnAfterFirst, true},
        {"both mains cut behind the first radiator, the rest a ring net without root", BothAfterFirst, true},
        {"the supply main cut at the root", SupplyAtRoot, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString("cut%1").arg(n++);
        pipecalc::createExampleNet(folder.filePath(name + "_rcd.zq3"));
        open(name);
        ASSERT_TRUE(calculate());
        const std::set<std::uint32_t> shown = pipesShowingFlow();
        ASSERT_EQ(shown.size(), ofKind(pipecalc::RcElem_RR).size()) << "every pipe of a calculated net shows flow";

        std::vector<std::uint32_t> cut;
        if (c.cut == SupplyAfterFirst || c.cut == BothAfterFirst)
            cut.push_back(mainPipe(supplyY, firstSupplyTeeX, secondSupplyTeeX));
        if (c.cut == ReturnAfterFirst || c.cut == BothAfterFirst)
            cut.push_back(mainPipe(returnY, firstReturnTeeX, secondReturnTeeX));
        if (c.cut == SupplyAtRoot)
            cut.push_back(mainPipe(supplyY, rootX, firstSupplyTeeX));
        for (std::uint32_t id : cut)
            ASSERT_NE(id, 0u) << "the main pipe to cut";
        view().startMode(bldmodel::ZqMode_Select);
        const Bytes before = bytes();

        view().selectOnly(cut.front());
        for (std::uint32_t id : cut)
            if (!container().selected().isInList(id))
                container().selected().add(id);
        QTest::keyClick(&view(), Qt::Key_Delete);
        for (std::uint32_t id : cut)
            ASSERT_FALSE(container().elements().getElem(id)) << "deleted";
        std::set<std::uint32_t> fed;
        if (c.firstKeepsFlow)
            fed = pipesOfTheFirstRadiator();
        EXPECT_EQ(pipesShowingFlow(), fed);
        const Bytes deleted = bytes();

        view().undo();
        EXPECT_EQ(pipesShowingFlow(), shown) << "undo brings the net back with its arrows";
        EXPECT_TRUE(bytes() == before) << difference(before, bytes());
        view().redo();
        EXPECT_EQ(pipesShowingFlow(), fed);
        EXPECT_TRUE(bytes() == deleted) << difference(deleted, bytes());
        view().undo();
        EXPECT_TRUE(bytes() == before) << difference(before, bytes());
    }
}

}  // namespace
