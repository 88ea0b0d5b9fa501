/// A flag without a leader must name its element plainly: it stands near the element's own point, measured from the
/// point (a body's edge) and not from the arrow of a flow drawn there, and no other element's line, arrow or body
/// lies as near it as its own drawing does. Where another lies as near, the flag keeps a leader, however near it
/// stands; where none does, a flag beside its element has none.
#include "bldmodel/net/inscriptions.h"
#include "bldmodel/snap/geometry.h"
#include "mouse_net.h"
#include "netview/dialogs.h"
#include "pipecalc/elements/pipe.h"
#include "shown_kinds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;
using corelib::ZqVectorLong_t_;

struct WindowDialogs : netview::NetDialogs {
    WindowDialogs() : NetDialogs(nullptr) {}
};

double apart(const ZqRect_t_& r, const ZqRect_t_& box) {
    return std::hypot(std::max({0.0, double(box.x1) - r.x2, double(r.x1) - box.x2}),
                      std::max({0.0, double(box.y1) - r.y2, double(r.y1) - box.y2}));
}

double apart(const ZqPoint_t_& p, const ZqPoint_t_& a, const ZqPoint_t_& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, length = dx * dx + dy * dy;
    const double t =
        length > 0 ? std::clamp(((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / length, 0.0, 1.0) : 0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

/// From a flag's box to a stroke: nought where the stroke meets it, else from an end of the stroke or a corner.
double apart(const ZqRect_t_& r, const ZqPoint_t_& a, const ZqPoint_t_& b) {
    if (bldmodel::ZqWqInterface_t_::meetsWindow({r.x1, r.y1}, {r.x2, r.y2}, a, b))
        return 0;
    double nearest = std::min(apart(r, ZqRect_t_(a.x, a.y, a.x, a.y)), apart(r, ZqRect_t_(b.x, b.y, b.x, b.y)));
    for (const ZqPoint_t_& corner :
         {ZqPoint_t_(r.x1, r.y1), ZqPoint_t_(r.x2, r.y1), ZqPoint_t_(r.x1, r.y2), ZqPoint_t_(r.x2, r.y2)})
        nearest = std::min(nearest, apart(corner, a, b));
    return nearest;
}

class FlagsNamedPlainly : public netview_tests::MouseNet<WindowDialogs> {
protected:
    /// How near an element's drawing a flag stands: a body and a fitting's symbol by their box, a pipe by every
    /// stroke it draws, its line and the arrows of its flow.
    double distance(ZqElementsABC_t_& e, const ZqRect_t_& flag) {
        bldmodel::Zq3dData_t_& data = view->document();
        const bldmodel::ZqWinData_t_& drawn = e.winData(data);
        ZqVectorLong_t_ a, b;
        if (bldmodel::inscriptionBody(e, data) || !e.nearLine(a, b))
            return drawn.aBox.isJustified() ? apart(flag, drawn.aBox) : std::numeric_limits<double>::infinity();
        double nearest = std::numeric_limits<double>::infinity();
        for (const auto& c : drawn.aCommands.commands())
            if (c.kind == bldmodel::ZqDrawCommandContainer_t_::Kind::Line)
                nearest = std::min(nearest, apart(flag, c.a, c.b));
        return nearest;
    }

    /// Each flag on the picture that has no leader though it stands far from its point or as near another
    /// element's drawing as its own, and each that stands beside its element alone and still draws one.
    std::string faults() {
        flags();
        bldmodel::Zq3dData_t_& data = view->document();
        const std::int16_t index = data.getInfoRectIndex();
        const double millimetre = 96 / 25.4 / data.getZoom();
        const double reach = 6 * millimetre;
        // Two units either way for the rounding of boxes and strokes.
        constexpr double slack = 2;
        std::vector<ZqElementsABC_t_*> drawn;
        for (ZqElementsABC_t_* e : view->container().elements())
            if (e != data.getMouse() && e->isVisible(data, -1))
                drawn.push_back(e);
        std::ostringstream out;
        for (ZqElementsABC_t_* e : drawn) {
            const bldmodel::ZqDrawnInscription_t_& flag = e->winData(data).aInscriptions[0];
            const ZqRect_t_* box = e->getInscriptionRect(std::int16_t(0), index);
            if (flag.aLines.empty() || !box || !box->isJustified())
                continue;
            ++checked;
            std::uint16_t end = 0;
            const ZqPoint_t_ point = data.projectionStandard(e->getInscriptionStart(end, nullptr, index));
            const ZqRect_t_* body = bldmodel::inscriptionBody(*e, data);
            const double fromPoint =
                body && body->isJustified() && body->isIn(point) ? apart(*box, *body) : apart(*box, {point, point});
            const double own = std::min(distance(*e, *box), reach);
            double other = std::numeric_limits<double>::infinity();
            ZqElementsABC_t_* nearest = nullptr;
            for (ZqElementsABC_t_* o : drawn)
                if (o != e)
                    if (const double d = distance(*o, *box); d < other)
                        other = d, nearest = o;
            if (!flag.bLeader && fromPoint > reach + slack)
                out << "the flag of " << e->getId() << " stands " << fromPoint / millimetre
                    << " mm from its point without a leader\n";
            else if (!flag.bLeader && other < own - slack)
                out << "the flag of " << e->getId() << " lies nearer " << nearest->getId()
                    << " than its own element without a leader\n";
            else if (flag.bLeader && fromPoint < reach - slack && other > own + slack)
                out << "the flag of " << e->getId() << " stands beside its element alone and draws a leader\n";
        }
        return out.str();
    }
    std::size_t checked = 0;  ///< flags looked at
};

TEST_F(FlagsNamedPlainly, OnACalculatedNetAFlagWithoutALeaderIsNearerItsOwnElementThanAnyOtherAtEveryZoom) {
    const struct {
        std::int32_t projection;
        std::size_t lines;
        QSize size;  ///< empty: the fixture's
    } cases[] = {
        // At the size the editor's window gives the view: where the flags of the main's pipes met the other pipe of
        // the pair, and the flag over the joint at its end, beside three arrows, lost its leader.
        {bldmodel::ZqProjection_Isometrie, 1, QSize(835, 430)},
        {bldmodel::ZqProjection_Isometrie, 3, QSize(835, 430)},
        {bldmodel::ZqProjection_Isometrie, 1, {}},
        {bldmodel::ZqProjection_Top, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.projection == bldmodel::ZqProjection_Top ? "from above, " : "oblique, ") +
                     std::to_string(c.lines) + " lines, " + std::to_string(c.size.width()));
        openCalculatedNet(QStringLiteral("calc%1_%2_%3").arg(c.projection).arg(c.lines).arg(c.size.width()),
                          c.projection, c.lines, c.size);
        for (int step = 0; step < 4; ++step) {
            SCOPED_TRACE("zoom step " + std::to_string(step));
            EXPECT_EQ(faults(), "");
            netview_tests::placeFlagsAnew(*view);
            EXPECT_EQ(faults(), "") << "after the flags were placed anew";
            view->zoomBy(1.25f);
        }
    }
    EXPECT_GT(checked, 300u);
}

TEST_F(FlagsNamedPlainly, AFlagThatGivesWayToAPipeAcrossItsOwnNamesItsOwnPlainlyOrLeadsToIt) {
    // A supply 1 m long and, across its middle without a joint, a return: the supply's flag, where its pipe puts
    // it, lies on the return. Seen from above and oblique.
    bldmodel::ZqCalcElementList_t_ list;
    pipecalc::installPipeNetFactory(list);
    const std::pair<ZqVectorLong_t_, ZqVectorLong_t_> ends[] = {{{0, 0, 0}, {2000, 0, 0}},
                                                                {{1000, -1000, 0}, {1000, 1000, 0}}};
    for (std::size_t i = 0; i < std::size(ends); ++i) {
        auto* pipe = new pipecalc::RcRR_t_();
        pipe->setId(std::uint32_t(i + 1));
        pipe->nSide = i == 0 ? pipecalc::RcRR_t_::newFlowPipe : pipecalc::RcRR_t_::newReturnPipe;
        pipe->open(0).aPos = ends[i].first;
        pipe->open(1).aPos = ends[i].second;
        pipe->setXbase();
        pipe->setYbase();
        pipe->setZbase();
        pipe->initOpen(0, -pipe->getBase(0));
        pipe->initOpen(1, pipe->getBase(0));
        list.add(pipe);
    }
    list.save(folder.filePath("across_rcd.zq3"), 100);
    list.clearAndDestroy();
    openView("across");
    netview_tests::showEveryKind(*view);
    if (!view->container().installationInfo().bVisible)
        link().invertFlags();
    for (const std::int32_t projection : {bldmodel::ZqProjection_Top, bldmodel::ZqProjection_Isometrie}) {
        SCOPED_TRACE(projection == bldmodel::ZqProjection_Top ? "from above" : "oblique");
        view->setProjectionKind(projection, 0, 0);
        view->zoomAll();
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE("zoom step " + std::to_string(step));
            ASSERT_EQ(flags().size(), 2u);
            EXPECT_EQ(faults(), "");
            view->zoomBy(0.8f);
        }
    }
}

}  // namespace
