/// The flags and leaders of a calculated net as the screen shows them, measured in device pixels: no leader comes
/// so near an arrow of a flow, its own pipe's included, that the two strokes touch on the screen, and no flag box
/// touches a body, its own element's included, at the zooms the program offers, in plan and oblique, in both fonts,
/// and after the flags were placed anew.
#include "bldmodel/net/inscriptions.h"
#include "mouse_net.h"
#include "netview/dialogs.h"

#include <QFont>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;
using Segment = std::pair<ZqPoint_t_, ZqPoint_t_>;

struct WindowDialogs : netview::NetDialogs {
    WindowDialogs() : NetDialogs(nullptr) {}
};

/// The distance of `p` from the segment `s`.
double apart(const ZqPoint_t_& p, const Segment& s) {
    const double dx = double(s.second.x) - s.first.x, dy = double(s.second.y) - s.first.y, l2 = dx * dx + dy * dy;
    const double t =
        l2 > 0 ? std::clamp(((double(p.x) - s.first.x) * dx + (double(p.y) - s.first.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(double(p.x) - (s.first.x + t * dx), double(p.y) - (s.first.y + t * dy));
}

/// The distance of two segments: nothing where they cross, else that of the nearest end from the other.
double apart(const Segment& a, const Segment& b) {
    const auto side = [](const ZqPoint_t_& p, const ZqPoint_t_& q, const ZqPoint_t_& r) {
        const std::int64_t v = std::int64_t(q.x - p.x) * (r.y - p.y) - std::int64_t(q.y - p.y) * (r.x - p.x);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    };
    if (side(a.first, a.second, b.first) * side(a.first, a.second, b.second) < 0 &&
        side(b.first, b.second, a.first) * side(b.first, b.second, a.second) < 0)
        return 0;
    return std::min({apart(a.first, b), apart(a.second, b), apart(b.first, a), apart(b.second, a)});
}

/// The gap between two boxes; nothing where they overlap.
double apart(const ZqRect_t_& a, const ZqRect_t_& b) {
    return std::hypot(std::max({0.0, double(b.x1) - a.x2, double(a.x1) - b.x2}),
                      std::max({0.0, double(b.y1) - a.y2, double(a.y1) - b.y2}));
}

class FlagClearance : public netview_tests::MouseNet<WindowDialogs> {
protected:
    /// Two strokes a pixel wide, drawn smooth, touch on the screen unless a clear pixel lies between them.
    static constexpr double touching = 2;

    /// Each leader that comes within `touching` pixels of an arrow of a flow, each flag within `touching` pixels of
    /// a body, of an arrow or of another flag, one line each.
    std::string faults() {
        bldmodel::Zq3dData_t_& data = view->document();
        const double zoom = data.getZoom();
        std::vector<std::pair<ZqElementsABC_t_*, Segment>> arrows, leaders;
        std::vector<std::pair<ZqElementsABC_t_*, ZqRect_t_>> bodies;
        for (ZqElementsABC_t_* e : view->container().elements()) {
            if (!e->isVisible(data, -1))
                continue;
            if (const ZqRect_t_* body = bldmodel::inscriptionBody(*e, data);
                body && body->x1 < body->x2 && body->y1 < body->y2)
                bodies.push_back({e, *body});
            if (e->showsFlow())
                for (const auto& c : e->winData(data).aCommands.commands())
                    if (c.kind == bldmodel::ZqDrawCommandContainer_t_::Kind::Line && c.part == -2)
                        arrows.push_back({e, {c.a, c.b}});
            const bldmodel::ZqDrawnInscription_t_& drawn = e->winData(data).aInscriptions[0];
            if (drawn.bLeader && !drawn.aLines.empty())
                leaders.push_back({e, {drawn.aLeader[0], drawn.aLeader[1]}});
        }
        std::ostringstream out;
        for (const auto& [e, leader] : leaders)
            for (const auto& [other, stroke] : arrows)
                if (const double px = apart(leader, stroke) * zoom; px < touching) {
                    out << "the leader of " << e->getId() << " comes " << px << " px near an arrow of "
                        << other->getId() << "\n";
                    break;
                }
        // Leaders that fan out from one place (a radiator and its valve) meet there; any others keep a clear pixel
        // between them.
        for (std::size_t i = 0; i < leaders.size(); ++i)
            for (std::size_t j = i + 1; j < leaders.size(); ++j)
                if (const auto& a = leaders[i].second, &b = leaders[j].second;
                    std::hypot(double(a.first.x) - b.first.x, double(a.first.y) - b.first.y) * zoom >= touching)
                    if (const double px = apart(a, b) * zoom; px < touching)
                        out << "the leaders of " << leaders[i].first->getId() << " and " << leaders[j].first->getId()
                            << " come " << px << " px near each other\n";
        const auto shown = flags();
        for (const auto& [id, box] : shown) {
            for (const auto& [other, body] : bodies)
                if (const double px = apart(box, body) * zoom; px < touching) {
                    out << "the flag of " << id << " comes " << px << " px near the body of " << other->getId() << "\n";
                    break;
                }
            const Segment edges[] = {{{box.x1, box.y1}, {box.x2, box.y1}},
                                     {{box.x2, box.y1}, {box.x2, box.y2}},
                                     {{box.x2, box.y2}, {box.x1, box.y2}},
                                     {{box.x1, box.y2}, {box.x1, box.y1}}};
            for (const auto& [other, stroke] : arrows)
                if (box.isIn(stroke.first) || std::any_of(std::begin(edges), std::end(edges), [&](const Segment& edge) {
                        return apart(edge, stroke) * zoom < touching;
                    })) {
                    out << "the flag of " << id << " touches an arrow of " << other->getId() << "\n";
                    break;
                }
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                if (apart(shown[i].second, shown[j].second) * zoom < touching)
                    out << "the flags of " << shown[i].first << " and " << shown[j].first << " touch\n";
        return out.str();
    }
};

TEST_F(FlagClearance, NoLeaderTouchesAnArrowAndNoFlagABodyOnTheScreen) {
    const struct {
        std::int32_t projection;
        std::size_t lines;
        bool wide;
    } cases[] = {
        {bldmodel::ZqProjection_Top, 1, false},       {bldmodel::ZqProjection_Top, 2, false},
        {bldmodel::ZqProjection_Top, 3, false},       {bldmodel::ZqProjection_Top, 2, true},
        {bldmodel::ZqProjection_Isometrie, 2, false}, {bldmodel::ZqProjection_Isometrie, 3, true},
    };
    QFont wider = view->font();
    wider.setFamilies({QStringLiteral("DejaVu Sans")});
    std::size_t leaders = 0;
    for (const auto& c : cases) {
        for (const QSize size : {QSize(), QSize(835, 430)}) {
            SCOPED_TRACE((c.projection == bldmodel::ZqProjection_Top ? "from above, " : "oblique, ") +
                         std::to_string(c.lines) + (c.wide ? " lines, wider font" : " lines") +
                         (size.isValid() ? ", at the editor's size" : ""));
            openCalculatedNet(
                QStringLiteral("clear%1_%2_%3_%4").arg(c.projection).arg(c.lines).arg(c.wide).arg(size.width()),
                c.projection, c.lines, size);
            if (c.wide) {
                view->setFont(wider);
                view->zoomAll();
            }
            // Fitted, four steps in, then back out to two below the fitted size, as the keys zoom.
            int step = 0;
            for (const float by : {1.0f, 1.25f, 1.25f, 1.25f, 1.25f, 0.8f * 0.8f * 0.8f * 0.8f, 0.8f, 0.8f}) {
                view->zoomBy(by);
                SCOPED_TRACE("zoom step " + std::to_string(step++));
                for (const bool anew : {false, true}) {
                    if (anew)
                        netview_tests::placeFlagsAnew(*view);
                    const std::string found = faults();
                    EXPECT_EQ(found, "") << (anew ? "after the flags were placed anew" : "");
                    for (ZqElementsABC_t_* e : view->container().elements())
                        leaders += e->winData(view->document()).aInscriptions[0].bLeader ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(leaders, 50u) << "flags that gave way with a leader";
}

}  // namespace

namespace {

/// The flags that stand across the screen's edge, one line each: cut there, a flag reads as nothing.
std::string cutFlags(netview::NetView& view, const std::vector<std::pair<std::uint32_t, ZqRect_t_>>& shown) {
    const ZqRect_t_ area = view.visibleArea();
    std::ostringstream out;
    for (const auto& [id, box] : shown)
        if (area.intersect(box) && !area.isIn(box))
            out << "the flag of " << id << " is cut at the screen's edge\n";
    return out.str();
}

TEST_F(FlagClearance, NoFlagIsCutAtTheScreensEdgeAtAnyZoomOrWindowSize) {
    const struct {
        std::int32_t projection;
        QSize first, then;
    } cases[] = {
        {bldmodel::ZqProjection_Top, QSize(1600, 975), QSize(1200, 800)},
        {bldmodel::ZqProjection_Isometrie, QSize(835, 430), QSize(600, 700)},
    };
    std::size_t checked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE((c.projection == bldmodel::ZqProjection_Top ? "from above, " : "oblique, ") +
                     std::to_string(c.first.width()) + " px wide");
        openCalculatedNet(QStringLiteral("edge%1_%2").arg(c.projection).arg(c.first.width()), c.projection, 3, c.first);
        // Fitted, out three steps and in six, then the window of the other size, in and out again.
        int step = 0;
        for (const float by : {1.0f, 0.8f, 0.8f, 0.8f, 1.25f, 1.25f, 1.25f, 1.25f, 1.25f, 1.25f, 0.0f, 1.25f, 0.8f}) {
            if (by == 0.0f)
                view->resize(c.then);
            else
                view->zoomBy(by);
            SCOPED_TRACE("step " + std::to_string(step++));
            const auto shown = flags();
            checked += shown.size();
            EXPECT_EQ(cutFlags(*view, shown), "");
        }
    }
    EXPECT_GT(checked, 100u) << "flags on the screen";
}

}  // namespace
