/// Radiators dragged along a main lie over it in plan, and their bodies hide the stretch of the main beneath them: the
/// leader of a pipe's flag reaches its pipe where no body lies, where the pipe leaves such a place, on a net drawn
/// from above and oblique, at every zoom, and after the flags were placed anew.
#include "bldmodel/net/inscriptions.h"
#include "bldmodel/snap/geometry.h"
#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;

class LeadersOffBodies : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A root at the origin with its pair east to 8 m, and two radiators started on the supply main and dragged east
    /// along it: the first 1,4 m long from 3 m, the second from 5 m. The piece of the main between their tees runs
    /// under the first body for 1,4 m of its 2 m, its middle among them, and free for the last 0,6 m.
    void drawNet() {
        placeRootTowardsX({0, 0, 0});
        moveTo({4000, 0, 0});
        click({16000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        placeRadiator({6000, 0, 0}, {2800, 0, 0});
        placeRadiator({10000, 0, 0}, {1600, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(all(pipecalc::RcElem_RHK).size(), 2u);
        showSupplyFlags();
        view->zoomAll();
        view->refresh();
    }

    /// The bodies on the picture, with their elements; a fitting drawn as a point (a tee) hides nothing.
    std::vector<std::pair<ZqElementsABC_t_*, ZqRect_t_>> bodies() {
        std::vector<std::pair<ZqElementsABC_t_*, ZqRect_t_>> out;
        for (ZqElementsABC_t_* e : view->container().elements())
            if (const ZqRect_t_* body = bldmodel::inscriptionBody(*e, view->document());
                body && body->x1 < body->x2 && body->y1 < body->y2)
                out.push_back({e, *body});
        return out;
    }

    /// Each pipe's leader that reaches its pipe inside another element's body, where the pipe's line also runs
    /// free of the bodies for a few pixels, or that runs through a body, one line each; `leaders` counts the leaders
    /// of pipes on the picture. A fitting's own pipe that the fitting's symbol and a radiator hide all along (a
    /// connection seen from above) has no other place.
    std::string faults(std::size_t& leaders) {
        flags();
        bldmodel::Zq3dData_t_& data = view->document();
        const auto shown = bodies();
        const auto hidden = [&](ZqElementsABC_t_* e, const ZqPoint_t_& p, std::int32_t margin) {
            return std::any_of(shown.begin(), shown.end(), [&](const auto& body) {
                const ZqRect_t_& r = body.second;
                return body.first != e && ZqRect_t_(r.x1 - margin, r.y1 - margin, r.x2 + margin, r.y2 + margin).isIn(p);
            });
        };
        const auto pixels = std::int32_t(std::ceil(3 / data.getZoom()));
        std::ostringstream out;
        for (ZqElementsABC_t_* e : view->container().elements()) {
            const bldmodel::ZqDrawnInscription_t_& drawn = e->winData(data).aInscriptions[0];
            corelib::ZqVectorLong_t_ a3, b3;
            if (!drawn.bLeader || drawn.aLines.empty() || bldmodel::inscriptionBody(*e, data) || !e->nearLine(a3, b3))
                continue;
            ++leaders;
            const ZqPoint_t_ a = data.projectionStandard(a3), b = data.projectionStandard(b3);
            bool free = false;
            for (int k = 0; k <= 64 && !free; ++k)
                free = !hidden(e, ZqPoint_t_(a.x + (b.x - a.x) * k / 64, a.y + (b.y - a.y) * k / 64), pixels);
            const ZqPoint_t_ &from = drawn.aLeader[0], &to = drawn.aLeader[1];
            if (!free)
                continue;
            if (hidden(e, from, 0))
                out << "the leader of " << e->getId() << " reaches its pipe inside a body\n";
            // It may touch a fitting its pipe runs into as it leaves the pipe there.
            const auto sitsOn = [&](ZqElementsABC_t_* other) {
                for (std::uint16_t k = 0; k < e->getOpenCount(); ++k)
                    if (e->open(k).pNeighbour == other)
                        return true;
                return false;
            };
            for (const auto& [other, body] : shown)
                if (other != e && !sitsOn(other) && !body.isIn(from) &&
                    bldmodel::ZqWqInterface_t_::meetsWindow({body.x1, body.y1}, {body.x2, body.y2}, from, to))
                    out << "the leader of " << e->getId() << " runs through the body of " << other->getId() << "\n";
        }
        return out.str();
    }
};

TEST_F(LeadersOffBodies, APipesLeaderReachesItWhereNoBodyLiesOverItAtEveryZoom) {
    for (const std::int32_t projection : {bldmodel::ZqProjection_Top, bldmodel::ZqProjection_Isometrie}) {
        SCOPED_TRACE(projection == bldmodel::ZqProjection_Top ? "from above" : "oblique");
        openView(QString("net%1").arg(projection));
        drawNet();
        view->setProjectionKind(projection, 0, 0);
        view->zoomAll();
        std::size_t leaders = 0;
        for (int step = 0; step < 6; ++step) {
            SCOPED_TRACE("zoom step " + std::to_string(step));
            for (const bool anew : {false, true}) {
                if (anew) {
                    dialogs.answer = true;
                    ASSERT_TRUE(view->document().showFlagMoveDlg());
                    dialogs.answer = false;
                    view->refresh();
                }
                EXPECT_EQ(faults(leaders), "") << (anew ? "after the flags were placed anew" : "");
            }
            view->zoomBy(1.25f);
        }
        EXPECT_GT(leaders, 0u) << "pipes' flags with leaders";
    }
}

}  // namespace
