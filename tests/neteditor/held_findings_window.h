/// A window on the example net for the tests of the check's findings that a step leaves standing.
#pragma once

#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/view_modes.h"
#include "example_window.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/grid_control.h"
#include "pipecalc/elements/kinds.h"
#include "uikit/messages/error_list_view.h"

#include "support/support.h"

namespace neteditor {

class HeldFindingsWindow : public ExampleWindow {
protected:
    int rows() { return window.findChild<uikit::CzqErrListView*>()->m_ZqTreGrd().engine().sheet().rowCount(); }
    /// Deletes the pipe at a radiator's first opening, which leaves the radiator joined on one side only.
    void cutRadiator() {
        const bldmodel::ZqElementsABC_t_* pipe = nullptr;
        for (const bldmodel::ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == pipecalc::RcElem_RHK && e->open(0).pNeighbour &&
                e->open(0).pNeighbour->getKind() == pipecalc::RcElem_RR) {
                pipe = e->open(0).pNeighbour;
                break;
            }
        ASSERT_TRUE(pipe);
        view().startMode(bldmodel::ZqMode_Select);
        view().selectOnly(pipe->getId());
        testing_support::ui().answers.push_back(core::Answer::Yes);
        view().deleteSelection();
        view().startMode(bldmodel::ZqMode_Free);
    }
};

}  // namespace neteditor
