/// The check's findings that a step leaves standing are found by checking the net again: a check that cannot run
/// then, because the pipe catalogue has become unreadable since, is none the user asked for. It leaves the list as
/// it is and says nothing; "Prüfen" tells the failure when the user asks.
#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/view_modes.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/grid_control.h"
#include "held_findings_window.h"
#include "netview/mouse_net.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"
#include "platform/store/database.h"
#include "uikit/messages/error_list_view.h"

#include "support/support.h"

#include <QAction>

namespace neteditor {
namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class HeldFindingsRecheck : public HeldFindingsWindow {
protected:
    void check() { window.findChild<QAction*>("checkNet")->trigger(); }
    /// The middle of a long level pipe joined at both ends.
    ZqVectorLong_t_ mainMiddle() {
        for (const ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == pipecalc::RcElem_RR && e->open(0).hasNeighbour() && e->open(1).hasNeighbour() &&
                e->open(0).aPos.z == e->open(1).aPos.z) {
                const ZqVectorLong_t_ d = e->open(1).aPos - e->open(0).aPos;
                if (std::abs(d.x) + std::abs(d.y) > 4000)
                    return e->open(0).aPos + d / 2;
            }
        ADD_FAILURE() << "the example net has a long main";
        return {};
    }
};

TEST_F(HeldFindingsRecheck, AStepAfterTheCatalogueWasSpoiltLeavesTheListAndShowsNoBox) {
    cutRadiator();
    if (HasFatalFailure())
        return;
    check();
    const int found = rows();
    ASSERT_GT(found, 0) << "the check names the radiator joined on one side";
    // A catalogue the program still takes as its own, without the table the calculation reads its pipes from.
    {
        store::Database catalogue(pipeCataloguePath());
        catalogue.execute(QStringLiteral("DROP TABLE RCC_RohrReihe"));
    }
    testing_support::ui().messages.clear();
    testing_support::ui().errors.clear();
    const std::size_t steps = view().container().undoStack().getCount();
    view().zoomAll();
    netview_tests::placeOne(view(), pipecalc::RcMode_Valve, mainMiddle(), {400, 0, 0});
    view().startMode(bldmodel::ZqMode_Free);
    ASSERT_GT(view().container().undoStack().getCount(), steps) << "the valve is a step";
    EXPECT_EQ(rows(), found) << "the radiator is still joined on one side only";
    EXPECT_EQ(testing_support::ui().shown().toStdString(), "") << "no box for a check nobody asked for";
}

}  // namespace
}  // namespace neteditor
