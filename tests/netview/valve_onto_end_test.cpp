/// A valve moved or copied on its own onto the end of another pipe, where a floor end or a stopper closes it: the
/// element standing there stays what it is, and the net hangs together.
#include "random_edits.h"

#include <gtest/gtest.h>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::metre;

// Builds a small net for each case, drags a valve onto the closed end of another pipe, and checks
// that the closing element survives and that the links still fit. The elements are remembered by
// id across the drag.
class ValveOntoEnd : public netview_tests::RandomEdits {};

TEST_F(ValveOntoEnd, TheElementClosingTheEndStaysWhatItIs) {
    const struct {
        const char* what;
        std::int32_t transform;
        std::int32_t closing;
        std::uint32_t kind;
    } cases[] = {
        {"moved onto a floor end", bldmodel::ZqMode_SelectMove, pipecalc::RcMode_Floor, pipecalc::RcElem_RBO},
        {"copied onto a floor end", bldmodel::ZqMode_SelectCopy, pipecalc::RcMode_Floor, pipecalc::RcElem_RBO},
        {"moved onto a stopper", bldmodel::ZqMode_SelectMove, pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a net of its own name, so nothing carries over from the one before.
        open(QString("net%1").arg(n++));
        const ZqVectorLong_t_ end(2 * metre, 0, 0);
        drawFrom(pipecalc::RcMode_PipeTo, {0, 0, 0}, {end});
        drawFrom(c.closing, end, {end});
        // The second pipe runs parallel to the first, 2 m away, and the valve sits at its middle,
        // 1 m along.
        drawFrom(pipecalc::RcMode_PipeTo, {0, -2 * metre, 0}, {{2 * metre, -2 * metre, 0}});
        const ZqVectorLong_t_ valveAt(metre, -2 * metre, 0);
        drawFrom(pipecalc::RcMode_Valve, valveAt, {valveAt});
        view().startMode(bldmodel::ZqMode_Free);
        // 0 stands for not found, and the assertions below rely on it.
        std::uint32_t closing = 0, valve = 0;
        for (ZqElementsABC_t_* e : container().elements()) {
            if (e->getKind() == c.kind)
                closing = e->getId();
            if (e->getKind() == pipecalc::RcElem_RVE)
                valve = e->getId();
        }
        ASSERT_NE(closing, 0u);
        ASSERT_NE(valve, 0u);
        // Only the valve may be selected, or the drag would take its pipe along.
        container().selected().clear();
        container().selected().add(valve);
        drag(c.transform, valveAt, end);
        view().startMode(bldmodel::ZqMode_Free);
        // Looked up again by id: an element replaced by the drag would be missing here or show
        // another kind.
        const ZqElementsABC_t_* still = container().elements().getElem(closing);
        ASSERT_TRUE(still);
        EXPECT_EQ(still->getKind(), c.kind) << "the end is closed as it was";
        // Both helpers return their findings as text, so a failure prints them.
        EXPECT_EQ(faults(), "");
        EXPECT_EQ(oneSidedLinks(), "");
    }
}

}  // namespace
