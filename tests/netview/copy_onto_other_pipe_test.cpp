/// A pipe copied or moved onto a pipe of other data takes that pipe's place. Where it then continues a pipe of its
/// own data in a straight line, the net unites the two at once, and the step ends on the pipe that stays: one pipe
/// along both, marked as no copy or move any more, with undo and redo going back and forth over it.
#include "bldmodel/document/data_container.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"

#include "random_edits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

constexpr std::int32_t metre = 2000;

class CopyOntoOtherPipe : public netview_tests::RandomEdits {
protected:
    pipecalc::RcRR_t_* pipeFrom(const ZqVectorLong_t_& at) {
        for (ZqElementsABC_t_* e : netElements())
            if (e->getKind() == pipecalc::RcElem_RR && e->open(0).aPos == at)
                return dynamic_cast<pipecalc::RcRR_t_*>(e);
        return nullptr;
    }
    /// Each pipe as "from-to", and each element still marked as copied or moved.
    std::string pipes() {
        std::string out;
        for (ZqElementsABC_t_* e : netElements()) {
            if (e->getKind() == pipecalc::RcElem_RR)
                out += netview_tests::text(e->open(0).aPos) + "-" + netview_tests::text(e->open(1).aPos) + " ";
            if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_Copying | ZqElementsABC_t_::ZqWork_Moving))
                out += "(" + std::to_string(e->getId()) + " still marked) ";
        }
        return out;
    }
};

TEST_F(CopyOntoOtherPipe, APipeThatTakesThePlaceOfOneOfOtherDataIsUnitedWithItsNeighbour) {
    const struct {
        const char* what;
        std::int32_t mode;
    } transforms[] = {{"copy", bldmodel::ZqMode_SelectCopy}, {"move", bldmodel::ZqMode_SelectMove}};
    int n = 0;
    for (const auto& t : transforms)
        // The pipe of other data is drawn after the plain one beside it, on either side of it.
        for (const bool otherFirst : {false, true}) {
            SCOPED_TRACE(std::string(t.what) + (otherFirst ? ", other data at x 0-2 m" : ", other data at x 2-4 m"));
            open(QString("net%1").arg(n++));
            const ZqVectorLong_t_ plainAt{otherFirst ? 2 * metre : 0, 0, 0};
            const ZqVectorLong_t_ otherAt{otherFirst ? 0 : 2 * metre, 0, 0};
            const ZqVectorLong_t_ length{2 * metre, 0, 0};
            // Drawn with a lot of its own, the second pipe stays apart from the first; then the first is plain
            // again and the second keeps a lot the others lack.
            drawFrom(pipecalc::RcMode_PipeTo, plainAt, {plainAt + length});
            ASSERT_TRUE(pipeFrom(plainAt));
            pipeFrom(plainAt)->Los = "L1";
            drawFrom(pipecalc::RcMode_PipeTo, otherAt, {otherAt + length});
            ASSERT_TRUE(pipeFrom(otherAt));
            ASSERT_TRUE(pipeFrom(plainAt));
            pipeFrom(otherAt)->Los = "L2";
            pipeFrom(plainAt)->Los = "";
            const ZqVectorLong_t_ spare{0, 2 * metre, 0};
            drawFrom(pipecalc::RcMode_PipeTo, spare, {spare + length});
            ASSERT_TRUE(pipeFrom(spare));
            view().startMode(bldmodel::ZqMode_Free);
            const std::size_t depth = container().undoStack().getCount();
            const netview_tests::Bytes before = bytes();

            container().selected().clear();
            container().selected().add(pipeFrom(spare)->getId());
            drag(t.mode, spare + length / 2, otherAt + length / 2);
            view().startMode(bldmodel::ZqMode_Free);

            const std::string plain = t.mode == bldmodel::ZqMode_SelectCopy ? "(0, 4000, 0)-(4000, 4000, 0) " : "";
            EXPECT_EQ(pipes(), "(0, 0, 0)-(8000, 0, 0) " + plain) << "the pipe put there is one with its neighbour";
            EXPECT_EQ(faults(), "");
            ASSERT_EQ(container().undoStack().getCount(), depth + 1);
            const netview_tests::Bytes after = bytes();
            view().undo();
            const netview_tests::Bytes undone = bytes();
            EXPECT_TRUE(undone == before) << netview_tests::difference(before, undone);
            view().redo();
            const netview_tests::Bytes redone = bytes();
            EXPECT_TRUE(redone == after) << netview_tests::difference(after, redone);
        }
}

}  // namespace
