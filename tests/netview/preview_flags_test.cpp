/// The flags of what a drawing mode shows before the click: the pair that follows the pointer from a root shows the
/// flags of its two pipes beside one another, each readable, as the flags of the placed pair are.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "mouse_net.h"
#include "netview/primitive_store.h"
#include "pipecalc/modes/net_modes.h"
#include "scripted_dialogs.h"
#include "shown_kinds.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;

class PreviewFlags : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// The texts the picture shows for now, each with its box.
    std::vector<std::pair<std::string, ZqRect_t_>> temporaryTexts() {
        std::vector<std::pair<std::string, ZqRect_t_>> out;
        for (const auto& [p, count] : view->store().instances())
            if (p.kind == netview::Primitive::Text && count.temporary > 0) {
                const ZqPoint_t_ at(std::int32_t(p.points[0].x), std::int32_t(p.points[0].y));
                const ZqPoint_t_ size = view->document().getTextSize(p.text);
                out.emplace_back(p.text.toStdString(), ZqRect_t_(at.x, at.y, at.x + size.x - 1, at.y + size.y - 1));
            }
        return out;
    }
    /// Every two texts of the picture for now that lie on one another, one line each.
    std::string overlaps() {
        return netview_tests::overlapping(temporaryTexts(), [](const std::string& a, const std::string& b) {
            return "\"" + a + "\" lies on \"" + b + "\"\n";
        });
    }
};

TEST_F(PreviewFlags, ThePairThatFollowsThePointerFromARootShowsItsPipesFlagsBesideOneAnother) {
    netview_tests::showEveryKind(*view);
    if (!view->container().installationInfo().bVisible)
        link().invertFlags();
    // A root with its return 0.2 m south, turned towards +x; the pair mode follows it.
    const Vector supply{-16000, -6000, 0};
    placeRootTowardsX(supply);
    ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);
    // Along the root's direction, at the zoom of a new window, at half of it and at a quarter, where a flag is
    // higher than the pair is wide.
    std::int32_t x = -8000;
    for (const float zoom : {1.0f, 0.5f, 0.5f}) {
        view->zoomBy(zoom);
        moveTo({x - 2000, -6000, 0});
        const Vector to{x += 1000, -6000, 0};
        moveTo(to);
        SCOPED_TRACE(view->document().getZoom());
        EXPECT_GE(temporaryTexts().size(), 2u) << "the preview shows the flags of both pipes";
        EXPECT_EQ(overlaps(), "");
    }
}

}  // namespace
