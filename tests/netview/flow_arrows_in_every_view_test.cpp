/// The flow arrows of a calculated net read as arrows in every projection: a head seen edge on would fold onto its
/// pipe's line and show nothing of the flow. This matters most in the elevations, where the mains of a pair run one
/// behind the other; the risers seen there are the pipe drawing's own tests.
#include "mouse_net.h"
#include "netview/dialogs.h"

#include <cmath>
#include <sstream>
#include <string>

namespace {

using bldmodel::ZqPoint_t_;

struct WindowDialogs : netview::NetDialogs {
    WindowDialogs() : NetDialogs(nullptr) {}
};

/// The distance of `p` from the straight line through `a` and `b`.
double offLine(const ZqPoint_t_& p, const ZqPoint_t_& a, const ZqPoint_t_& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    return std::abs(dx * (double(p.y) - a.y) - dy * (double(p.x) - a.x)) / std::hypot(dx, dy);
}

class FlowArrowsInEveryView : public netview_tests::MouseNet<WindowDialogs> {
protected:
    struct Seen {
        int pipes = 0;     ///< pipes seen along their length with arrows
        std::string flat;  ///< one line for each of them whose arrows lie on its line
    };

    /// The pipes that show a flow and are seen along a good part of their length: how wide their arrows stand
    /// off their lines on the picture.
    Seen look() {
        Seen seen;
        std::ostringstream flat;
        bldmodel::Zq3dData_t_& document = view->document();
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements()) {
            if (e->getKind() != std::uint32_t(pipecalc::RcElem_RR) || !e->showsFlow())
                continue;
            const Vector a3 = e->open(0).aPos, b3 = e->open(1).aPos;
            const double length = std::hypot(double(b3.x - a3.x), double(b3.y - a3.y), double(b3.z - a3.z));
            const ZqPoint_t_ a = document.projectionStandard(a3), b = document.projectionStandard(b3);
            if (std::hypot(double(b.x - a.x), double(b.y - a.y)) < length / 2)
                continue;
            double widest = 0;
            int strokes = 0;
            for (const auto& c : e->winData(document).aCommands.commands())
                if (c.kind == bldmodel::ZqDrawCommandContainer_t_::Kind::Line && c.part == -2) {
                    ++strokes;
                    widest = std::max({widest, offLine(c.a, a, b), offLine(c.b, a, b)});
                }
            if (strokes == 0)
                continue;
            ++seen.pipes;
            // A head stands out by half its length to each side, a tenth of a metre (200 units) at the example's
            // pair spacing; one seen edge on stands out by nothing.
            if (widest < 50)
                flat << "pipe " << e->getId() << " stands out " << widest << '\n';
        }
        seen.flat = flat.str();
        return seen;
    }
};

TEST_F(FlowArrowsInEveryView, StandOffTheirPipesInThePlanTheObliqueViewsAndBothElevations) {
    const struct {
        const char* what;
        std::int32_t projection;
        float alpha;
        int pipes;  ///< how many pipes with arrows it sees along their length
    } cases[] = {
        // The example net lies in one plane: mains along x, their pair one behind the other in y, and branches
        // along y to the radiators.
        {"Draufsicht", bldmodel::ZqProjection_Top, 0, 16},
        {"Isometrie", bldmodel::ZqProjection_Isometrie, 0, 16},
        {"Kabinett", bldmodel::ZqProjection_Kabinett, 0, 8},
        {"Seitenansicht, the mains across it", bldmodel::ZqProjection_Side, 0, 8},
        {"Seitenansicht turned, the branches across it", bldmodel::ZqProjection_Side, 90, 8},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openCalculatedNet(QStringLiteral("calc%1").arg(n++), c.projection, 0);
        view->setProjectionKind(c.projection, c.alpha, 0);
        const Seen seen = look();
        EXPECT_EQ(seen.pipes, c.pipes);
        EXPECT_EQ(seen.flat, "");
    }
}

}  // namespace
