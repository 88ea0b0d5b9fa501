// A whole net turned or mirrored in one go: every element of it moves, so none lands on one that stays, and none of
// them may be left out; so also for a copy of it put down where nothing stands. The turned net keeps every element,
// each link is known at both of its ends, the status line tells of nothing left out, and one undo gives back the bytes
// the net had.
#include "pipecalc/net/example_net.h"

#include "random_edits.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::Bytes;
using netview_tests::difference;

class WholeNetTurn : public netview_tests::RandomEdits {
protected:
    /// An element hung on another by its opening 0 (a valve on its pipe), with the ends of its host and its
    /// distances from them.
    struct Hung {
        std::uint32_t kind;
        std::uint32_t hostKind;
        std::vector<ZqVectorLong_t_> host;
        double from0, from1;
    };
    std::vector<Hung> hung() {
        std::vector<Hung> out;
        for (ZqElementsABC_t_* e : netElements()) {
            if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra) || !e->getOpenCount())
                continue;
            const ZqElementsABC_t_* host = container().elements().getElem(e->open(0).lNeighbourID);
            if (!host || host->getOpenCount() < 2)
                continue;
            Hung h{e->getKind(),
                   host->getKind(),
                   {},
                   apart(e->open(0).aPos, host->open(0).aPos),
                   apart(e->open(0).aPos, host->open(1).aPos)};
            for (std::uint16_t n = 0; n < host->getOpenCount(); ++n)
                h.host.push_back(host->open(n).aPos);
            out.push_back(h);
        }
        return out;
    }
    static double apart(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        return std::hypot(double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z);
    }
    /// Each element hung on another that is not found again on the image of its host under `place`, at its distances
    /// from both of the host's ends to the unit; each one found stands for one of those only.
    std::string lostHung(const std::vector<Hung>& was, const std::function<ZqVectorLong_t_(ZqVectorLong_t_)>& place) {
        std::string out;
        std::vector<Hung> now = hung();
        for (const Hung& h : was) {
            const auto found = std::find_if(now.begin(), now.end(), [&](const Hung& n) {
                if (n.kind != h.kind || n.hostKind != h.hostKind || n.host.size() != h.host.size())
                    return false;
                for (std::size_t i = 0; i < h.host.size(); ++i)
                    if (apart(n.host[i], place(h.host[i])) > 1)
                        return false;
                return std::abs(n.from0 - h.from0) <= 1 && std::abs(n.from1 - h.from1) <= 1;
            });
            if (found == now.end())
                out += "an element of kind " + std::to_string(h.kind) + " " + std::to_string(std::lround(h.from0)) +
                       " and " + std::to_string(std::lround(h.from1)) + " units from the ends of its host at (" +
                       std::to_string(h.host[0].x) + ";" + std::to_string(h.host[0].y) + "), is not found there; ";
            else
                now.erase(found);
        }
        return out;
    }
    /// Where the turn put the points of the net, read off an element of a kind the net holds once, which does not
    /// stay where it was; in the plane, turned or mirrored, and moved as that element was.
    std::function<ZqVectorLong_t_(ZqVectorLong_t_)> placeOf(const std::map<std::uint32_t, ZqVectorLong_t_[2]>& was,
                                                            bool mirror) {
        for (ZqElementsABC_t_* e : netElements()) {
            const auto old = was.find(e->getKind());
            if (old == was.end() || e->getOpenCount() < 2 || e->open(0).aPos == old->second[0])
                continue;
            const ZqVectorLong_t_ a0 = old->second[0], a1 = old->second[1];
            const ZqVectorLong_t_ b0 = e->open(0).aPos, b1 = e->open(1).aPos;
            const double alpha = std::atan2(double(a1.y) - a0.y, double(a1.x) - a0.x);
            const double beta = std::atan2(double(b1.y) - b0.y, double(b1.x) - b0.x);
            // Turned by beta - alpha, or mirrored across the axis at half of alpha + beta.
            const double t = mirror ? alpha + beta : beta - alpha;
            const double c = std::cos(t), s = std::sin(t);
            return [=](const ZqVectorLong_t_& p) {
                const double x = double(p.x) - a0.x, y = double(p.y) - a0.y;
                const double tx = mirror ? c * x + s * y : c * x - s * y;
                const double ty = mirror ? s * x - c * y : s * x + c * y;
                return ZqVectorLong_t_(b0.x + std::int32_t(std::lround(tx)), b0.y + std::int32_t(std::lround(ty)),
                                       b0.z + p.z - a0.z);
            };
        }
        ADD_FAILURE() << "no element shows where the turn put the net";
        return [](const ZqVectorLong_t_& p) { return p; };
    }
    /// The ends of each element of a kind the net holds once, with two ends apart in the plane.
    std::map<std::uint32_t, ZqVectorLong_t_[2]> onceEach() {
        std::map<std::uint32_t, ZqVectorLong_t_[2]> out;
        for (const auto& [kind, count] : kindCounts())
            for (ZqElementsABC_t_* e : count == 1 ? ofKind(std::int32_t(kind)) : std::vector<ZqElementsABC_t_*>())
                if (e->getOpenCount() >= 2 &&
                    (e->open(0).aPos.x != e->open(1).aPos.x || e->open(0).aPos.y != e->open(1).aPos.y)) {
                    out[kind][0] = e->open(0).aPos;
                    out[kind][1] = e->open(1).aPos;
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
        const std::map<std::uint32_t, int> before = kindCounts();
        ASSERT_GT(before.size(), 3u);
        const std::vector<Hung> valves = hung();
        ASSERT_FALSE(valves.empty()) << "the net carries valves on its pipes";
        const std::map<std::uint32_t, ZqVectorLong_t_[2]> reference = onceEach();
        ASSERT_FALSE(reference.empty());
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
        EXPECT_EQ(kindCounts(), expected);
        EXPECT_EQ(faults(), "");
        EXPECT_EQ(oneSidedLinks(), "");
        // Each valve sits on the turned copy of the pipe it sat on, as far from either end as before; so does each
        // valve of the net a copy leaves where it was.
        EXPECT_EQ(lostHung(valves, placeOf(reference, c.mirror)), "");
        if (c.copy) {
            EXPECT_EQ(lostHung(valves, [](const ZqVectorLong_t_& p) { return p; }), "");
        }
        ASSERT_EQ(container().undoStack().getCount(), depth + 1) << "the turn is one step";
        view().undo();
        EXPECT_TRUE(bytes() == was) << difference(was, bytes());
    }
}

}  // namespace
