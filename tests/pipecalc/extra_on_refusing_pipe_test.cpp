// A valve or component hangs on a pipe somewhere along it. Where the pipe refuses the point, as it does where one of
// its extra elements sits off its line, the valve is refused too, with the error of a place that is no extra target,
// and the net stays as it was.
#include "pipe_window.h"

#include "bldmodel/net/undo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace pipecalc;
using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqFoundOpen_t_;
using corelib::ZqVectorLong_t_;

namespace {

struct Placed {
    bool ok = false;
    std::int32_t errorKind = 0;
    std::uint32_t host = 0;
};

// Places a valve at `at` for good, as a trial that leaves it out of the net when it is refused.
Placed placeValve(pipecalc_tests::PipeWindow& window, const ZqVectorLong_t_& at) {
    auto* valve = new RcRVE_t_();
    valve->setId(window.document.getNewId());
    valve->open(0).aPos = at;
    ZqElementsABC_t_* element = valve;
    bldmodel::Zq3dReverse_t_ step(1);
    bool final = true;
    Placed placed;
    placed.ok = window.document.netEditing().add(element, nullptr, &step, final, nullptr, nullptr, true);
    bldmodel::ZqTargetContainer_t_& targets = window.document.netEditing().targets();
    if (!placed.ok) {
        placed.errorKind = targets.getTarget(targets.getErrOpening()).aResult.eOpeningKind;
        delete element;
    } else {
        placed.host = element->open(0).lNeighbourID;
    }
    return placed;
}

}  // namespace

TEST(ExtraOnAPipe, IsRefusedWhereThePipeRefusesThePoint) {
    struct Case {
        const char* what;
        // Builds the net around a pipe from the origin to (4000,0,0) and answers that pipe.
        std::function<void(pipecalc_tests::PipeWindow&, RcRR_t_&)> around;
        bool placed;
    };
    const Case cases[] = {
        {"a free pipe", [](pipecalc_tests::PipeWindow&, RcRR_t_&) {}, true},
        {"a valve of the pipe left off its line",
         [](pipecalc_tests::PipeWindow& w, RcRR_t_& pipe) {
             auto* stray = new RcRVE_t_();
             stray->setId(w.document.getNewId());
             stray->open(0).aPos = ZqVectorLong_t_(1000, 1000, 0);
             stray->open(0).setNeighbour(&pipe);
             w.container.elements().add(stray);
             pipe.setDbFlag(ZqElementsABC_t_::ZqGetExtra);
         },
         false},
    };
    for (const Case& c : cases) {
        pipecalc_tests::PipeWindow window;
        auto* pipe = window.add<RcRR_t_>({0, 0, 0}, {4000, 0, 0});
        c.around(window, *pipe);
        const auto before = window.container.elements().getCount();
        Placed placed;
        ASSERT_NO_THROW(placed = placeValve(window, {2000, 0, 0})) << c.what;
        EXPECT_EQ(placed.ok, c.placed) << c.what;
        if (c.placed) {
            EXPECT_EQ(placed.host, pipe->getId()) << c.what;
            EXPECT_EQ(window.container.elements().getCount(), before + 1) << c.what;
        } else {
            EXPECT_EQ(placed.errorKind, ZqFoundOpen_t_::ZqOpening_ErrorNoExtra) << c.what;
            EXPECT_EQ(window.container.elements().getCount(), before) << c.what;
        }
    }
}
