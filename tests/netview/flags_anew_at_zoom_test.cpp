/// Flags placed anew by "Beschriftung neu setzen…" are the program's flags, not the user's: a zoom and a flag that
/// gets more lines place them anew as they place every flag the program put, and the net keeps none of them.
#include "mouse_net.h"
#include "netview/dialogs.h"
#include "netview/view_settings.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/net/example_net.h"
#include "shown_kinds.h"

#include <sstream>
#include <string>

namespace {

using bldmodel::ZqRect_t_;

struct WindowDialogs : netview::NetDialogs {
    WindowDialogs() : NetDialogs(nullptr) {}
};

class FlagsAnewAtZoom : public netview_tests::MouseNet<WindowDialogs> {
protected:
    /// The example net fitted to the window, every kind's flag shown.
    void openExampleNet() {
        pipecalc::createExampleNet(folder.filePath("haus_rcd.zq3"));
        openView("haus");
        netview_tests::showEveryKind(*view);
        if (!view->container().installationInfo().bVisible)
            link().invertFlags();
        view->zoomAll();
        ASSERT_GE(flags().size(), 12u);
    }

    /// Switches the pipes' lines "Länge" and "Nennweite" on or off, as "Beschriftung…" does.
    void pipeLengthsAndSizes(bool on) {
        netview::FlagSettings settings;
        ASSERT_TRUE(settings.read(view->link().settings()));
        for (auto& list : settings.lists)
            for (netview::FlagKind& kind : list)
                if (kind.name == pipecalc::RcFlagName_RR2 || kind.name == pipecalc::RcFlagName_RRTO ||
                    kind.name == pipecalc::RcFlagName_RRBK)
                    for (netview::FlagLine& line : kind.lines)
                        if (line.name == pipecalc::RcFlagName_Laenge || line.name == pipecalc::RcFlagName_DN)
                            line.visible = on;
        settings.write(view->link().settings());
        view->link().reloadFlags();
        view->refresh();
    }

    /// Every two flags that overlap, every flag over the screen's edge while its element lies on the screen, and
    /// every flag the net would keep as placed by the user, one line each.
    std::string faults() {
        const Boxes boxes = flags();
        bldmodel::Zq3dData_t_& data = view->document();
        const std::int16_t index = data.getInfoRectIndex();
        const ZqRect_t_ screen = view->visibleArea();
        std::ostringstream out;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].second.intersect(boxes[j].second))
                    out << "the flags of " << boxes[i].first << " and " << boxes[j].first << " overlap\n";
        for (const auto& [id, box] : boxes) {
            bldmodel::ZqElementsABC_t_* e = view->container().elements().getElem(id);
            std::uint16_t end = 0;
            if (screen.isIn(data.projectionStandard(e->getInscriptionStart(end, nullptr, index))) && !screen.isIn(box))
                out << "the flag of " << id << " goes over the screen's edge\n";
            if (e->storedInscriptionRect(index).isJustified())
                out << "the flag of " << id << " is kept as one the user placed\n";
        }
        return out.str();
    }
};

TEST_F(FlagsAnewAtZoom, PlacedAnewTheyStandAtEachZoomWhereAZoomPutsEveryFlagOfTheProgram) {
    openExampleNet();
    view->zoomBy(1.25f);
    const Boxes in = flags();
    view->zoomBy(0.8f);
    view->zoomBy(0.8f);
    const Boxes out = flags();
    view->zoomBy(1.25f);
    const Boxes fitted = flags();
    ASSERT_EQ(faults(), "");

    netview_tests::placeFlagsAnew(*view);
    EXPECT_EQ(faults(), "");
    EXPECT_EQ(flags(), fitted) << "placed anew, the flags stand where the zoom put them";
    const struct {
        const char* step;
        float factor;
        const Boxes& expected;
    } zooms[] = {{"one step in", 1.25f, in}, {"back", 0.8f, fitted}, {"one step out", 0.8f, out}};
    for (const auto& zoom : zooms) {
        SCOPED_TRACE(zoom.step);
        view->zoomBy(zoom.factor);
        EXPECT_EQ(faults(), "");
        EXPECT_EQ(flags(), zoom.expected);
    }
    // The step is still one undo step, and undone and redone the flags are found as before.
    view->zoomBy(1.25f);
    view->undo();
    view->refresh();
    EXPECT_EQ(flags(), fitted);
    view->redo();
    view->refresh();
    EXPECT_EQ(flags(), fitted);
}

TEST_F(FlagsAnewAtZoom, PlacedAnewAndGivenMoreLinesTheyGiveWayAsTheFirstShownFlagsDo) {
    openExampleNet();
    pipeLengthsAndSizes(true);
    const Boxes longer = flags();
    ASSERT_EQ(faults(), "");
    pipeLengthsAndSizes(false);

    netview_tests::placeFlagsAnew(*view);
    pipeLengthsAndSizes(true);
    EXPECT_EQ(faults(), "");
    EXPECT_EQ(flags(), longer);
}

}  // namespace
