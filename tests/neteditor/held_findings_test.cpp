/// The check's messages tell of faults of the net: an undo that mends a fault takes its message out of the list,
/// and the redo that brings the fault back brings its message back.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/grid_control.h"
#include "held_findings_window.h"
#include "pipecalc/elements/kinds.h"
#include "uikit/messages/error_list_view.h"

#include "support/support.h"

#include <QAction>
#include <QLabel>

namespace neteditor {
namespace {

using bldmodel::ZqElementsABC_t_;

using HeldFindings = HeldFindingsWindow;

TEST_F(HeldFindings, AnUndoThatMendsAFaultTakesItsMessageAwayAndTheRedoBringsItBack) {
    QAction* check = window.findChild<QAction*>("checkNet");
    check->trigger();
    ASSERT_EQ(rows(), 0) << "the example net is sound";
    cutRadiator();
    if (HasFatalFailure())
        return;
    check->trigger();
    const int found = rows();
    ASSERT_GT(found, 0) << "the check names the radiator joined on one side";

    view().undo();
    EXPECT_EQ(rows(), 0) << "the undo joined the radiator again: no message tells of a fault that is not there";
    view().redo();
    EXPECT_EQ(rows(), found) << "the redo cut it again";
    // Another step leaves what still holds standing.
    view().startMode(bldmodel::ZqMode_Select);
    view().startMode(bldmodel::ZqMode_Free);
    EXPECT_EQ(rows(), found);

    // A calculation's messages are the run's: they stay until the next run, whatever the steps since.
    window.findChild<QAction*>("calculate")->trigger();
    const int run = rows();
    ASSERT_GT(run, 0);
    view().undo();
    EXPECT_EQ(rows(), run);
}

}  // namespace
}  // namespace neteditor
