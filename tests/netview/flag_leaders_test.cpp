/// The leaders of flags that gave way, on a calculated net: a pipe's leader reaches the pipe's line beside the arrow of
/// its flow at its middle rather than end on the arrow's tip or in the air beside it, no leader starts on the arrow of
/// another element's flow (a valve sits where its pipe shows the flow) or runs through one (two mains side by side),
/// and no two leaders cross, at any zoom, in the plan and oblique, and after the flags were placed anew.
#include "bldmodel/net/inscriptions.h"
#include "mouse_net.h"
#include "netview/dialogs.h"
#include "netview/view_settings.h"

#include <QFont>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using Segment = std::pair<ZqPoint_t_, ZqPoint_t_>;

struct WindowDialogs : netview::NetDialogs {
    WindowDialogs() : NetDialogs(nullptr) {}
};

/// Whether the segments a and b have a point in common.
bool meet(const Segment& a, const Segment& b) {
    const auto side = [](const ZqPoint_t_& p, const ZqPoint_t_& q, const ZqPoint_t_& r) {
        const std::int64_t v = std::int64_t(q.x - p.x) * (r.y - p.y) - std::int64_t(q.y - p.y) * (r.x - p.x);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    };
    const auto within = [](const ZqPoint_t_& p, const ZqPoint_t_& q, const ZqPoint_t_& r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    const int s1 = side(a.first, a.second, b.first), s2 = side(a.first, a.second, b.second);
    const int s3 = side(b.first, b.second, a.first), s4 = side(b.first, b.second, a.second);
    if (s1 * s2 < 0 && s3 * s4 < 0)
        return true;
    return (s1 == 0 && within(a.first, a.second, b.first)) || (s2 == 0 && within(a.first, a.second, b.second)) ||
           (s3 == 0 && within(b.first, b.second, a.first)) || (s4 == 0 && within(b.first, b.second, a.second));
}

/// The distance of `p` from the segment from `a` to `b`.
double apart(const ZqPoint_t_& p, const ZqPoint_t_& a, const ZqPoint_t_& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(double(p.x) - (a.x + t * dx), double(p.y) - (a.y + t * dy));
}

class FlagLeaders : public netview_tests::MouseNet<WindowDialogs> {
protected:
    /// The leaders on the picture, with their elements.
    std::vector<std::pair<ZqElementsABC_t_*, Segment>> leaders() {
        flags();
        std::vector<std::pair<ZqElementsABC_t_*, Segment>> out;
        for (ZqElementsABC_t_* e : view->container().elements()) {
            const bldmodel::ZqDrawnInscription_t_& drawn = e->winData(view->document()).aInscriptions[0];
            if (drawn.bLeader && !drawn.aLines.empty())
                out.push_back({e, {drawn.aLeader[0], drawn.aLeader[1]}});
        }
        return out;
    }

    /// The strokes of the arrows a pipe draws along its line, the one at the point its flag belongs to among them.
    std::vector<Segment> arrowsOf(ZqElementsABC_t_& e) {
        std::vector<Segment> out;
        for (const auto& c : e.winData(view->document()).aCommands.commands())
            if (c.kind == bldmodel::ZqDrawCommandContainer_t_::Kind::Line && c.part == -2)
                out.push_back({c.a, c.b});
        return out;
    }

    /// Each leader of a pipe that does not reach the pipe's line at the view's scale, each that meets an arrow of its
    /// pipe's flow, each that starts on an arrow of another element, and each two leaders that cross, one line each.
    std::string faults() {
        const auto lines = leaders();
        std::ostringstream out;
        bldmodel::Zq3dData_t_& data = view->document();
        for (const auto& [e, leader] : lines) {
            corelib::ZqVectorLong_t_ a, b;
            if (bldmodel::inscriptionBody(*e, data) || !e->nearLine(a, b))
                continue;
            // Half a pixel of rounding each way, from the leader's end and from the projected line.
            if (const double off =
                    apart(leader.first, data.projectionStandard(a), data.projectionStandard(b)) * data.getZoom();
                off > 1)
                out << "the leader of " << e->getId() << " stops " << off << " px short of its pipe\n";
        }
        for (const auto& [e, leader] : lines)
            if (e->showsFlow())
                for (const Segment& stroke : arrowsOf(*e))
                    if (meet(leader, stroke)) {
                        out << "the leader of " << e->getId() << " meets an arrow of its pipe\n";
                        break;
                    }
        // A leader that starts on the arrow of another element's flow seems to name that element.
        std::vector<std::pair<ZqElementsABC_t_*, Segment>> arrows;
        for (ZqElementsABC_t_* e : view->container().elements())
            if (e->showsFlow())
                for (const Segment& stroke : arrowsOf(*e))
                    arrows.push_back({e, stroke});
        for (const auto& [e, leader] : lines)
            for (const auto& [other, stroke] : arrows)
                if (other != e && apart(leader.first, stroke.first, stroke.second) * data.getZoom() < 2) {
                    out << "the leader of " << e->getId() << " starts on an arrow of " << other->getId() << "\n";
                    break;
                }
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (std::size_t j = i + 1; j < lines.size(); ++j)
                if (lines[i].second.first != lines[j].second.first && meet(lines[i].second, lines[j].second))
                    out << "the leaders of " << lines[i].first->getId() << " and " << lines[j].first->getId()
                        << " cross\n";
        return out.str();
    }

    /// Each leader that runs through the arrow of another element's flow, one line each.
    std::string crossings() {
        const auto lines = leaders();
        std::ostringstream out;
        std::vector<std::pair<ZqElementsABC_t_*, Segment>> arrows;
        for (ZqElementsABC_t_* e : view->container().elements())
            if (e->showsFlow())
                for (const Segment& stroke : arrowsOf(*e))
                    arrows.push_back({e, stroke});
        for (const auto& [e, leader] : lines)
            for (const auto& [other, stroke] : arrows)
                if (other != e && meet(leader, stroke)) {
                    out << "the leader of " << e->getId() << " runs through an arrow of " << other->getId() << "\n";
                    break;
                }
        return out.str();
    }
};

TEST_F(FlagLeaders, EachLeaderStartsClearOfTheArrowsAndReachesItsPipesLineAndNoTwoCrossAtAnyZoom) {
    const struct {
        std::int32_t projection;
        std::size_t lines;
        QSize size;  ///< empty: the fixture's
    } cases[] = {
        {bldmodel::ZqProjection_Top, 1, {}},
        {bldmodel::ZqProjection_Top, 3, {}},
        {bldmodel::ZqProjection_Isometrie, 2, {}},
        {bldmodel::ZqProjection_Isometrie, 4, {}},
        // At the size the editor's window gives the view, where the leaders crowd.
        {bldmodel::ZqProjection_Top, 2, QSize(835, 430)},
        {bldmodel::ZqProjection_Isometrie, 3, QSize(835, 430)},
        {bldmodel::ZqProjection_Isometrie, 6, QSize(835, 430)},
    };
    std::size_t seen = 0, pipes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE((c.projection == bldmodel::ZqProjection_Top ? "from above, " : "oblique, ") +
                     std::to_string(c.lines) + " lines");
        openCalculatedNet(QStringLiteral("calc%1_%2_%3").arg(c.projection).arg(c.lines).arg(c.size.width()),
                          c.projection, c.lines, c.size);
        for (int step = 0; step < 6; ++step) {
            SCOPED_TRACE("zoom step " + std::to_string(step));
            for (const bool anew : {false, true}) {
                if (anew)
                    netview_tests::placeFlagsAnew(*view);
                for (const auto& [e, leader] : leaders()) {
                    ++seen;
                    pipes += e->showsFlow() ? 1 : 0;
                }
                EXPECT_EQ(faults(), "") << (anew ? "after the flags were placed anew" : "");
            }
            view->zoomBy(1.25f);
        }
    }
    EXPECT_GT(pipes, 20u) << "pipes whose flags gave way";
    EXPECT_GT(seen, pipes);
}

// The picture in the font the editor shows on a desktop without fonts of its own, where the flags are wider: the
// flags of the two mains side by side then give way across the other main, whose arrows lie beside their leaders.
TEST_F(FlagLeaders, NoLeaderRunsThroughTheArrowOfAnotherPipeInTheWiderFont) {
    QFont font = view->font();
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    const struct {
        std::int32_t projection;
        std::size_t lines;
        QSize size;  ///< empty: the fixture's
    } cases[] = {
        {bldmodel::ZqProjection_Top, 1, {}},
        {bldmodel::ZqProjection_Top, 2, QSize(835, 430)},
        {bldmodel::ZqProjection_Isometrie, 1, QSize(834, 423)},
        {bldmodel::ZqProjection_Isometrie, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.projection == bldmodel::ZqProjection_Top ? "from above, " : "oblique, ") +
                     std::to_string(c.lines) + " lines");
        openCalculatedNet(QStringLiteral("wide%1_%2_%3").arg(c.projection).arg(c.lines).arg(c.size.width()),
                          c.projection, c.lines, c.size);
        view->setFont(font);
        view->zoomAll();
        for (int step = 0; step < 6; ++step) {
            SCOPED_TRACE("zoom step " + std::to_string(step));
            EXPECT_EQ(faults() + crossings(), "");
            view->zoomBy(1.25f);
        }
    }
}

// No leader runs through another pipe's arrow in the editor's own font either, nor in the wider font on a picture
// zoomed out, where the flags crowd most. There the places left to a flag that gives way are few: one whose leader
// would run through an arrow, start on one or cross another leader is passed over for one whose leader only crosses
// a pipe, or the flag is left out (a valve between two mains, oblique; a valve on a main seen from above).
TEST_F(FlagLeaders, NoLeaderRunsThroughTheArrowOfAnotherPipeInEitherFontZoomedInOrOut) {
    const struct {
        std::int32_t projection;
        std::size_t lines;
        bool wide;
        QSize size;  ///< empty: the fixture's
    } cases[] = {
        {bldmodel::ZqProjection_Isometrie, 2, false, {}},
        {bldmodel::ZqProjection_Isometrie, 3, false, {}},
        {bldmodel::ZqProjection_Top, 1, true, {}},
        {bldmodel::ZqProjection_Top, 2, true, {}},
        {bldmodel::ZqProjection_Top, 1, false, {}},
        // At the size the editor's window gives the view, where two leaders crossed as well.
        {bldmodel::ZqProjection_Top, 2, false, QSize(835, 430)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.projection == bldmodel::ZqProjection_Top ? "from above, " : "oblique, ") +
                     std::to_string(c.lines) + (c.wide ? " lines, wider font" : " lines") +
                     (c.size.isValid() ? ", at the editor's size" : ""));
        openCalculatedNet(
            QStringLiteral("zoomed%1_%2_%3_%4").arg(c.projection).arg(c.lines).arg(c.wide).arg(c.size.width()),
            c.projection, c.lines, c.size);
        if (c.wide) {
            QFont font = view->font();
            font.setFamilies({QStringLiteral("DejaVu Sans")});
            view->setFont(font);
        }
        view->zoomAll();
        // Fitted, zoomed in twice, then out to below the fitted size.
        int step = 0;
        for (const float by : {1.0f, 1.25f, 1.25f, 0.512f, 0.8f, 0.8f}) {
            view->zoomBy(by);
            SCOPED_TRACE("zoom step " + std::to_string(step++));
            EXPECT_EQ(faults() + crossings(), "");
        }
    }
}

}  // namespace
