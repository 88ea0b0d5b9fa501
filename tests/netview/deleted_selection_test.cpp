/// A selection deleted with the key takes its own elements and nothing else: a pipe that stays is never united on
/// the way with one that goes, and what sits on it stays with it.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;
using Spans = std::vector<std::pair<std::int32_t, std::int32_t>>;

struct YesDialogs : netview_tests::ScriptedDialogs {
    YesDialogs() { answer = true; }
};

class DeletedSelection : public netview_tests::MouseNet<YesDialogs> {
protected:
    bool netSound() {
        try {
            return view->container().elements().test(nullptr, 0);
        } catch (const std::exception&) {
            return false;
        }
    }
    /// The pipes of the net by the x of their ends, the lower first.
    Spans pipeSpans() {
        Spans spans;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            spans.emplace_back(std::min(e->open(0).aPos.x, e->open(1).aPos.x),
                               std::max(e->open(0).aPos.x, e->open(1).aPos.x));
        std::sort(spans.begin(), spans.end());
        return spans;
    }
};

TEST_F(DeletedSelection, APipeInLineWithADeletedOneKeepsItsSpanAndWhatSitsOnIt) {
    // A main from 0 to 4 m with a component on it, a branch up from its end and a pipe on in line to 8 m. The
    // branch goes first, and the tee is left with the two pipes in line while the second of them is still to go.
    // Which of the two took the other over depends on the order they were drawn in: the main kept the pipe in line
    // as a part of itself, or the pipe in line took the main, and its component named a pipe that was gone.
    const struct {
        const char* order;
        std::vector<std::pair<ZqVectorLong_t_, ZqVectorLong_t_>> pipes;
    } cases[] = {
        {"main, branch, pipe in line",
         {{{0, 0, 0}, {4000, 0, 0}}, {{4000, 0, 0}, {4000, 4000, 0}}, {{4000, 0, 0}, {8000, 0, 0}}}},
        {"branch, pipe in line, main",
         {{{4000, 4000, 0}, {4000, 0, 0}}, {{4000, 0, 0}, {8000, 0, 0}}, {{0, 0, 0}, {4000, 0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        openView(QString("net%1").arg(&c - cases));
        for (const auto& [from, to] : c.pipes)
            drawPipe(from, to);
        view->startMode(pipecalc::RcMode_Component);
        level({2000, 0, 0});
        click({2000, 0, 0});
        doubleClick({2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(all(pipecalc::RcElem_RT).size(), 1U);
        ASSERT_EQ(all(pipecalc::RcElem_RKO).size(), 1U);
        ASSERT_TRUE(netSound());
        const std::size_t depth = view->container().undoStack().getCount();

        // The rectangle holds the tee, the branch and the pipe in line, and of the main only its end.
        selectRectangle({4000, -1000, 0}, {9000, 5000, 0});
        ASSERT_TRUE(view->container().hasSelected());
        QTest::keyClick(view.get(), Qt::Key_Delete);
        moveTo({2000, 2000, 0});

        EXPECT_TRUE(netSound());
        EXPECT_EQ(pipeSpans(), (Spans{{0, 4000}}));
        EXPECT_TRUE(all(pipecalc::RcElem_RT).empty());
        ASSERT_EQ(all(pipecalc::RcElem_RKO).size(), 1U);
        ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 1U);
        EXPECT_EQ(all(pipecalc::RcElem_RKO).front()->open(0).lNeighbourID, all(pipecalc::RcElem_RR).front()->getId());
        EXPECT_EQ(view->container().undoStack().getCount(), depth + 1);

        view->undo();
        EXPECT_TRUE(netSound());
        EXPECT_EQ(pipeSpans(), (Spans{{0, 4000}, {4000, 4000}, {4000, 8000}}));
        EXPECT_EQ(all(pipecalc::RcElem_RT).size(), 1U);
        EXPECT_EQ(all(pipecalc::RcElem_RKO).size(), 1U);
    }
}

}  // namespace
