/// Every flag the picture shows can be grabbed where it is drawn, also that of a straight run whose pieces change,
/// as when a pump splits a main and the piece behind it runs on round a bend with a riser.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/inscription_modes.h"
#include "bldmodel/modes/view_modes.h"
#include "mouse_net.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/records/element_types.h"
#include "scripted_dialogs.h"
#include "shown_kinds.h"

#include <sstream>
#include <string>

namespace {

using corelib::ZqVectorLong_t_;

class GrabbedRunFlags : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// Each flag on the picture that a pick at its middle does not find, one line each.
    std::string ungrabbable() {
        std::ostringstream out;
        for (const auto& [id, box] : flags()) {
            const bldmodel::ZqElementsABC_t_* found = view->document().findInfoElement(box.center());
            if (!found || found->getId() != id)
                out << "the flag of " << id << " finds " << (found ? int(found->getId()) : 0) << "\n";
        }
        return out.str();
    }
};

TEST_F(GrabbedRunFlags, TheFlagOfEveryPipeOfARunIsGrabbedWhereItIsDrawn) {
    netview_tests::showEveryKind(*view);
    if (!view->container().installationInfo().bVisible)
        link().invertFlags();
    // A main and a riser drawn on from its end round a bend: one run, the main its first pipe.
    const std::uint32_t main = drawPipe({0, 0, 0}, {12000, 0, 0});
    const std::uint32_t riser = drawPipe({12000, 0, 0}, {12000, 8000, 0});
    ASSERT_NE(riser, main);
    view->refresh();
    EXPECT_EQ(ungrabbable(), "") << "a run of two pipes";

    // A pump splits the main: the piece behind it runs on with the riser, whose id is the lower of the two.
    netview_tests::placeOne(*view, pipecalc::RcMode_Pump, {4000, 0, 0}, {2000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    const auto pipes = all(pipecalc::RcElem_RR);
    ASSERT_EQ(pipes.size(), 3u);
    const std::uint32_t piece = pipes.back()->getId();
    ASSERT_GT(piece, riser);
    const auto shown = flagsById();
    EXPECT_FALSE(shown.contains(piece)) << "the piece runs on with the riser, whose flag is the run's";
    ASSERT_TRUE(shown.contains(riser)) << "the riser shows the run's flag";
    EXPECT_EQ(ungrabbable(), "") << "after the split";

    // The pointer over that flag in the move mode is offered the grab.
    QString hint;
    QObject::connect(view.get(), &netview::NetView::statusText, [&](const QString& text) { hint = text; });
    view->startMode(bldmodel::ZqMode_InscriptionMove);
    netview_tests::moveAt(*view, shown.at(riser).center());
    EXPECT_EQ(hint.toStdString(), "Maustaste drücken: Beschriftung greifen.");
}

}  // namespace
