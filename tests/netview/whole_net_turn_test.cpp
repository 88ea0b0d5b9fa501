// A whole net turned or mirrored in one go: every element of it moves, so none lands on one that stays, and none of
// them may be left out; so also for a copy of it put down where nothing stands. The turned net keeps every element,
// each link is known at both of its ends, the status line tells of nothing left out, and one undo gives back the bytes
// the net had.
#include "pipecalc/net/example_net.h"

#include "random_edits.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::Bytes;
using netview_tests::difference;

class WholeNetTurn : public netview_tests::RandomEdits {
protected:
    /// How many elements of each kind the net holds.
    std::map<std::uint32_t, int> kinds() {
        std::map<std::uint32_t, int> out;
        for (ZqElementsABC_t_* e : netElements())
            ++out[e->getKind()];
        return out;
    }
    /// Each link that only one of its ends knows.
    std::string oneSidedLinks() {
        std::string out;
        for (ZqElementsABC_t_* e : container().elements())
            for (std::uint16_t n = 0; n < e->getOpenCount(); ++n) {
                if (!e->open(n).hasNeighbour())
                    continue;
                const ZqElementsABC_t_* other = container().elements().getElem(e->open(n).lNeighbourID);
                // An element sitting on another hangs on it by its opening 0; that one is marked as carrying it.
                bool back = other && e->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra) && n == 0 &&
                            other->getDbFlag(ZqElementsABC_t_::ZqGetExtra);
                for (std::uint16_t m = 0; other && m < other->getOpenCount() && !back; ++m)
                    back = other->open(m).lNeighbourID == e->getId();
                if (!back)
                    out += std::to_string(e->getId()) + " names " + std::to_string(e->open(n).lNeighbourID) +
                           ", which does not name it back; ";
            }
        return out;
    }
    /// The open point of an element nearest to the middle of the net, where the user grabs the whole net.
    ZqVectorLong_t_ middle() {
        std::int64_t x1 = std::numeric_limits<std::int32_t>::max(), y1 = x1, x2 = -x1, y2 = -x1;
        for (ZqElementsABC_t_* e : netElements())
            for (std::uint16_t n = 0; n < e->getOpenCount(); ++n) {
                const ZqVectorLong_t_& p = e->open(n).aPos;
                x1 = std::min<std::int64_t>(x1, p.x), x2 = std::max<std::int64_t>(x2, p.x);
                y1 = std::min<std::int64_t>(y1, p.y), y2 = std::max<std::int64_t>(y2, p.y);
            }
        ZqVectorLong_t_ best;
        std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
        for (ZqElementsABC_t_* e : netElements())
            for (std::uint16_t n = 0; n < e->getOpenCount(); ++n) {
                const ZqVectorLong_t_& p = e->open(n).aPos;
                const std::int64_t d = std::llabs(p.x - (x1 + x2) / 2) + std::llabs(p.y - (y1 + y2) / 2);
                if (d < nearest)
                    nearest = d, best = p;
            }
        return best;
    }
};

TEST_F(WholeNetTurn, EveryElementOfATurnedOrMirroredNetStaysAndOneUndoGivesTheNetBack) {
    const struct {
        const char* what;
        float angle;
        bool mirror;
        bool copy;
        ZqVectorLong_t_ drag;
    } cases[] = {
        {"turned by 90 degrees in place", 90, false, false, {}},
        {"turned by 180 degrees in place", 180, false, false, {}},
        {"turned by 90 degrees and dragged 3 m", 90, false, false, {3 * netview_tests::metre, 0, 0}},
        {"mirrored across a drag of 2 m", 0, true, false, {0, 2 * netview_tests::metre, 0}},
        {"turned by 90 degrees as a copy 40 m away", 90, false, true, {40 * netview_tests::metre, 0, 0}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString("whole%1").arg(n++);
        pipecalc::createExampleNet(folder.filePath(name + "_rcd.zq3"));
        open(name);
        const std::map<std::uint32_t, int> before = kinds();
        ASSERT_GT(before.size(), 3u);
        ASSERT_EQ(faults(), "");
        for (ZqElementsABC_t_* e : netElements())
            container().selected().add(e->getId());
        const Bytes was = bytes();
        const std::size_t depth = container().undoStack().getCount();
        QSignalSpy outcome(&view(), &netview::NetView::editOutcome);

        dialogs.turn = {};
        dialogs.turn.fAngle = c.angle;
        dialogs.turn.bMirror = c.mirror;
        dialogs.turn.bCopy = c.copy;
        const ZqVectorLong_t_ grip = middle();
        drag(bldmodel::ZqMode_SelectRotMir, grip, grip + c.drag);
        view().startMode(bldmodel::ZqMode_Free);

        ASSERT_FALSE(outcome.isEmpty());
        EXPECT_EQ(outcome.last().at(0).toString().toStdString(), "") << "nothing of the net is left out";
        std::map<std::uint32_t, int> expected = before;
        if (c.copy)
            for (auto& [kind, count] : expected)
                count *= 2;
        EXPECT_EQ(kinds(), expected);
        EXPECT_EQ(faults(), "");
        EXPECT_EQ(oneSidedLinks(), "");
        ASSERT_EQ(container().undoStack().getCount(), depth + 1) << "the turn is one step";
        view().undo();
        EXPECT_TRUE(bytes() == was) << difference(was, bytes());
    }
}

}  // namespace
