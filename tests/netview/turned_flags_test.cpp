/// A calculated net whose radiator is turned with its risers: each flag on the picture shows what its element holds
/// after the turn, once, and none is left behind with the numbers it showed while the turn was under way.
#include "netview/primitive_store.h"
#include "netview/view_settings.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/net/example_net.h"
#include "random_edits.h"
#include "shown_kinds.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using corelib::ZqVectorLong_t_;

class TurnedFlags : public netview_tests::RandomEdits {
protected:
    /// The texts of the picture, each with its place and how often it is drawn.
    std::vector<std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t>> texts() {
        if (bldmodel::ZqModeABC_t_* mode = view().container().currentMode())
            mode->undraw();
        std::vector<std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t>> out;
        for (const auto& [p, count] : view().store().instances())
            if (p.kind == netview::Primitive::Text && count.final + count.temporary > 0)
                out.emplace_back(p.text.toStdString(), p.points[0].x, p.points[0].y, count.final + count.temporary);
        std::ranges::sort(out);
        return out;
    }
    /// What one picture shows that the other does not, one line each.
    static std::string differ(const std::vector<std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t>>& a,
                              const std::vector<std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t>>& b) {
        std::ostringstream out;
        for (const auto& t : a)
            if (std::ranges::find(b, t) == b.end())
                out << "shown: \"" << std::get<0>(t) << "\" x" << std::get<3>(t) << "\n";
        for (const auto& t : b)
            if (std::ranges::find(a, t) == a.end())
                out << "missing: \"" << std::get<0>(t) << "\" x" << std::get<3>(t) << "\n";
        return out.str();
    }
};

TEST_F(TurnedFlags, ATurnedRadiatorWithItsRisersLeavesNoFlagWithTheNumbersOfTheTurnOnThePicture) {
    pipecalc::createExampleNet(folder.filePath("haus_rcd.zq3"));
    open("haus");
    netview_tests::showEveryKind(view());
    // The pipes' flags show the pressures they take from their partners.
    netview::FlagSettings settings;
    ASSERT_TRUE(settings.read(view().link().settings()));
    for (auto& list : settings.lists)
        for (netview::FlagKind& kind : list)
            for (netview::FlagLine& line : kind.lines)
                if (line.name == pipecalc::RcFlagName_pDiff || line.name == pipecalc::RcFlagName_pRest)
                    line.visible = true;
    settings.write(view().link().settings());
    view().link().reloadFlags();
    if (!view().container().installationInfo().bVisible)
        view().link().invertFlags();
    view().zoomAll();
    ASSERT_TRUE(calculate());
    ASSERT_EQ(differ(texts(), (view().refresh(), texts())), "");

    // The radiator nearest the root and its two risers, chosen by clicks, turned about a point on the radiator.
    const struct {
        const char* what;
        float angle;
        bool anew;
        bool moved;
    } turns[] = {{"turned by 90 degrees", 90, false, false},
                 {"turned by 270 degrees", 270, false, false},
                 {"placed anew, turned by 90 degrees", 90, true, false},
                 {"the riser's flag moved, turned by 90 degrees", 90, false, true},
                 {"the riser's flag moved, turned by 270 degrees", 270, false, true}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.what);
        if (turn.anew) {
            ASSERT_TRUE(view().document().showFlagMoveDlg());
            view().refresh();
        }
        if (turn.moved) {
            // Put 1.5 m to the left in the drawing, as "Beschriftung verschieben" puts it.
            bldmodel::ZqRect_t_& box = *view().container().elements().getElem(6)->getInscriptionRect(
                std::int16_t(0), view().document().getInfoRectIndex());
            box = bldmodel::ZqRect_t_(box.x1 - 3000, box.y1, box.x2 - 3000, box.y2);
            view().refresh();
        }
        select({17200, 1000, 600}, false);
        select({16200, 6000, 600}, true);
        select({18200, 6000, 600}, true);
        ASSERT_EQ(view().container().selected().getCount(), 5u) << "with the valves on the risers";
        dialogs.turn = {};
        dialogs.turn.fAngle = turn.angle;
        dialogs.turn.bCopy = false;
        drag(bldmodel::ZqMode_SelectRotMir, {17200, 1000, 600}, {19200, 1000, 600});
        view().startMode(bldmodel::ZqMode_Free);
        const auto turned = texts();
        view().refresh();
        EXPECT_EQ(differ(turned, texts()), "") << "the picture after the turn is the one a drawing anew gives";
        view().undo();
        view().refresh();
        if (turn.anew) {
            view().undo();
            view().refresh();
        }
    }
}

}  // namespace
