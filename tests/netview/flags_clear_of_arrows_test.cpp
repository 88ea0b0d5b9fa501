/// On a calculated net the pipes show the way of their flows with arrows, and a flag gives way to them as it gives
/// way to the pipes' lines: none stands on an arrow, at any zoom, in the plan or oblique, nor after the flags were
/// placed anew.
#include "bldmodel/snap/geometry.h"
#include "mouse_net.h"
#include "netview/dialogs.h"
#include "netview/view_settings.h"

#include <QFile>

#include <sstream>
#include <string>

namespace {

using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;

struct WindowDialogs : netview::NetDialogs {
    WindowDialogs() : NetDialogs(nullptr) {}
};

class FlagsClearOfArrows : public netview_tests::MouseNet<WindowDialogs> {
protected:
    void openCalculatedNet(std::int32_t projection, std::size_t lines) {
        MouseNet::openCalculatedNet(QStringLiteral("calc%1_%2").arg(projection).arg(lines), projection, lines);
    }

    /// The strokes of the flow arrows on the picture, with the pipes that draw them.
    std::vector<std::pair<std::uint32_t, std::pair<ZqPoint_t_, ZqPoint_t_>>> arrowStrokes() {
        std::vector<std::pair<std::uint32_t, std::pair<ZqPoint_t_, ZqPoint_t_>>> out;
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements()) {
            if (e->getKind() != std::uint32_t(pipecalc::RcElem_RR) || !e->showsFlow())
                continue;
            for (const auto& c : e->winData(view->document()).aCommands.commands())
                if (c.kind == bldmodel::ZqDrawCommandContainer_t_::Kind::Line && c.part == -2)
                    out.push_back({e->getId(), {c.a, c.b}});
        }
        return out;
    }

    /// Each flag that an arrow's stroke meets, one line each.
    std::string flagsOnArrows() {
        const auto strokes = arrowStrokes();
        std::ostringstream out;
        for (const auto& [id, box] : flags())
            for (const auto& [pipe, s] : strokes)
                if (bldmodel::ZqWqInterface_t_::meetsWindow({box.x1, box.y1}, {box.x2, box.y2}, s.first, s.second)) {
                    out << "the flag of " << id << " lies on an arrow of " << pipe << '\n';
                    break;
                }
        return out.str();
    }
};

TEST_F(FlagsClearOfArrows, NoFlagStandsOnAFlowArrowAtAnyZoomNorAfterTheFlagsArePlacedAnew) {
    const struct {
        std::int32_t projection;
        std::size_t lines;
    } cases[] = {
        {bldmodel::ZqProjection_Top, 1},
        {bldmodel::ZqProjection_Top, 3},
        {bldmodel::ZqProjection_Isometrie, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.projection == bldmodel::ZqProjection_Top ? "from above, " : "oblique, ") +
                     std::to_string(c.lines) + " lines");
        openCalculatedNet(c.projection, c.lines);
        ASSERT_GT(arrowStrokes().size(), 20u);
        for (int step = 0; step < 4; ++step) {
            SCOPED_TRACE("zoom step " + std::to_string(step));
            EXPECT_GE(flags().size(), 5u);
            EXPECT_EQ(flagsOnArrows(), "");
            // Nor on one another.
            EXPECT_EQ(netview_tests::overlappingFlags(flags()), "");
            netview_tests::placeFlagsAnew(*view);
            EXPECT_EQ(flagsOnArrows(), "") << "after the flags were placed anew";
            EXPECT_EQ(netview_tests::overlappingFlags(flags()), "") << "after the flags were placed anew";
            view->zoomBy(1.25f);
        }
    }
}

}  // namespace
