// Escape while a pair asks for the side of its return: the supply pipe it placed goes again with its step, so that no
// half pair stays, and what came before it stays as it was.
#include "random_edits.h"

#include <gtest/gtest.h>

namespace {

using netview_tests::Bytes;
using netview_tests::click;
using netview_tests::difference;
using netview_tests::doubleClick;
using netview_tests::level;
using netview_tests::metre;
using netview_tests::moveTo;
using netview_tests::ZqVectorLong_t_;

class PairEscape : public netview_tests::RandomEdits {};

TEST_F(PairEscape, LeavesNoHalfPairAndKeepsWhatCameBefore) {
    const struct {
        const char* what;
        ZqVectorLong_t_ start, way, side;
    } cases[] = {
        // The whole pair drawn before stays with its two steps.
        {"in free space, beside a whole pair", {0, -2 * metre, 0}, {2 * metre, 0, 0}, {0, -metre / 2, 0}},
        // The click divided the pipe at the pair's start and put a tee there: the pipe is whole again.
        {"from the middle of a lone supply pipe", {0, 2 * metre, 0}, {0, 2 * metre, 0}, {metre / 2, 0, 0}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(QString("escape%1").arg(n++));
        drawFrom(pipecalc::RcMode_Double, {-metre, 0, 0}, {{metre, 0, 0}, {metre, -metre / 2, 0}});
        escape();
        drawFrom(pipecalc::RcMode_PipeTo, {-metre, 2 * metre, 0}, {{metre, 2 * metre, 0}});
        escape();
        ASSERT_EQ(faults(), "");
        const Bytes before = bytes();
        const std::size_t depth = container().undoStack().getCount();
        const std::size_t pipes = ofKind(pipecalc::RcElem_RR).size();

        netview::NetView& v = view();
        v.startMode(pipecalc::RcMode_Double);
        level(v, c.start);
        click(v, c.start);
        doubleClick(v, c.start);
        moveTo(v, c.start + c.way);
        click(v, c.start + c.way);
        moveTo(v, c.start + c.way + c.side);
        ASSERT_GT(ofKind(pipecalc::RcElem_RR).size(), pipes) << "the supply pipe is placed";
        ASSERT_EQ(container().undoStack().getCount(), depth + 1);
        escape();

        EXPECT_TRUE(bytes() == before) << difference(before, bytes());
        EXPECT_EQ(container().undoStack().getCount(), depth);
        EXPECT_FALSE(container().canRedo());
        EXPECT_EQ(faults(), "");
        EXPECT_EQ(editFault, "");
        // The steps before are untouched: undo takes back the lone pipe, and then the pair's return and supply.
        view().undo();
        EXPECT_EQ(ofKind(pipecalc::RcElem_RR).size(), 2u);
        EXPECT_EQ(faults(), "");
    }
}

}  // namespace
