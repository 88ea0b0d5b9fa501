/// The flags of what a drawing mode shows before its click keep off the lines of the pipes on the picture, as the
/// flags of the net do: a radiator dragged along a calculated main shows none of its flags across the main's line
/// or the arrows of its flow.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/snap/geometry.h"
#include "mouse_net.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/modes/pipe_sides.h"
#include "scripted_dialogs.h"

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;

class PreviewFlagsOffLines : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A stroke of a pipe on the picture: its line or an arrow of its flow.
    struct Stroke {
        std::uint32_t pipe;
        ZqPoint_t_ a, b;
    };
    std::vector<Stroke> strokes;
    std::set<const ZqElementsABC_t_*> standing;

    /// Notes the pipes' strokes and the elements as the picture shows them before the mode begins.
    void noteStanding() {
        strokes.clear();
        standing.clear();
        for (ZqElementsABC_t_* e : view->container().elements()) {
            standing.insert(e);
            if (e->getKind() != std::uint32_t(pipecalc::RcElem_RR) || !e->isVisible(view->document(), -1))
                continue;
            for (const auto& c : e->winData(view->document()).aCommands.commands())
                if (c.kind == bldmodel::ZqDrawCommandContainer_t_::Kind::Line)
                    strokes.push_back({e->getId(), c.a, c.b});
        }
    }
    /// Each flag of the preview across a stroke that stood, one line each, and how many flags the preview shows.
    std::pair<std::string, std::size_t> previewFaults() {
        std::ostringstream out;
        std::size_t shown = 0;
        for (ZqElementsABC_t_* e : view->container().elements()) {
            if (standing.count(e))
                continue;
            const std::optional<ZqRect_t_> flag = flagOf(*e);
            if (!flag)
                continue;
            ++shown;
            // A flag may touch a line with its edge; it must not lie across one.
            const ZqRect_t_ inner(flag->x1 + 1, flag->y1 + 1, flag->x2 - 1, flag->y2 - 1);
            for (const Stroke& s : strokes)
                if (bldmodel::ZqWqInterface_t_::meetsWindow({inner.x1, inner.y1}, {inner.x2, inner.y2}, s.a, s.b)) {
                    out << "the flag of " << e->getId() << " lies across pipe " << s.pipe << '\n';
                    break;
                }
        }
        return {out.str(), shown};
    }
};

TEST_F(PreviewFlagsOffLines, ARadiatorDraggedAlongACalculatedMainShowsNoFlagAcrossItsLines) {
    openCalculatedNet(QStringLiteral("calc"), bldmodel::ZqProjection_Top, 3);
    // The longest supply main that runs along x: the body is dragged along it, and later moved off it.
    ZqElementsABC_t_* main = nullptr;
    std::int32_t longest = 0;
    for (ZqElementsABC_t_* pipe : all(pipecalc::RcElem_RR)) {
        const corelib::ZqVectorLong_t_ d = pipe->open(1).aPos - pipe->open(0).aPos;
        if (pipecalc::isPipeOfSide(pipe, true) && d.y == 0 && d.z == 0 && std::abs(d.x) > longest) {
            main = pipe;
            longest = std::abs(d.x);
        }
    }
    ASSERT_TRUE(main);
    ASSERT_GE(longest, 4000) << "a main long enough to drag a body along";
    const corelib::ZqVectorLong_t_ a = main->open(0).aPos, b = main->open(1).aPos;
    const std::int32_t west = std::min(a.x, b.x);
    // On the raster, a little way in from the main's western end.
    const Vector start{(west / 200 + 3) * 200, a.y, a.z};
    for (const float zoom : {1.0f, 2.0f, 0.8f}) {
        SCOPED_TRACE(zoom);
        view->zoomAll();
        view->zoomBy(zoom);
        view->refresh();
        noteStanding();
        view->startMode(pipecalc::RcMode_Radiator);
        level(start);
        click(start);
        doubleClick(start);
        expectPreviewAlong({start + Vector(600, 0, 0), start + Vector(1200, 0, 0), start + Vector(2000, 0, 0)},
                           [this] { return previewFaults(); });
        view->startMode(bldmodel::ZqMode_Free);
    }
}

}  // namespace
