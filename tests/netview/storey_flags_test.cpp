/// With one storey shown, its flags are laid out for the picture of that storey: a flag left out beside the flags of
/// another storey comes back once that storey is no longer shown.
#include "mouse_net.h"
#include "netview/view_settings.h"
#include "pipecalc/elements/flag_names.h"
#include "scripted_dialogs.h"

#include <set>

namespace {

class StoreyFlags : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// The ids of the elements whose flags stand on the picture.
    std::set<std::uint32_t> flagged() {
        std::set<std::uint32_t> ids;
        for (const auto& [id, box] : flags())
            ids.insert(id);
        return ids;
    }
    bool leftOut(std::uint32_t id) {
        return view->container().elements().getElem(id)->winData(view->document()).aInscriptions[0].bHidden;
    }
};

// Two storeys of mains lie side by side in the plan, too close for the flags of both at the scale that shows the
// whole net, so that some are left out. With the upper storey alone, each of its pipes has its flag at the same
// scale; with every height again, the flags stand as they stood before.
TEST_F(StoreyFlags, AStoreyShownAloneGivesItsFlagsTheRoomOfTheOthers) {
    std::vector<std::uint32_t> lower, upper;
    for (std::int32_t k = 0; k < 8; ++k)
        lower.push_back(drawPipe({0, 600 * k, 0}, {3000, 600 * k, 0}));
    // Drawn between the lower ones, then lifted by 3 m.
    for (std::int32_t k = 0; k < 8; ++k) {
        upper.push_back(drawPipe({0, 600 * k + 300, 0}, {3000, 600 * k + 300, 0}));
        netview_tests::raiseJoined(view->container().elements().getElem(upper.back()), 6000);
    }
    showSupplyFlags();
    view->zoomAll();
    bldmodel::Zq3dData_t_& document = view->document();
    const Boxes everyHeight = flags();
    const std::size_t leftOutAtEveryHeight = document.flagsLeftOut();
    ASSERT_GT(leftOutAtEveryHeight, 0u) << "the flags of both storeys need more room than there is";

    document.resetFlag(bldmodel::Zq3dData_t_::AllVisible);
    document.setVisibleRange(5000, 10000);
    link().initVisibleRangeInStatusBar();
    view->refresh();
    view->zoomAll();
    const std::set<std::uint32_t> shown = flagged();
    for (std::uint32_t id : upper) {
        EXPECT_TRUE(shown.count(id)) << "pipe " << id;
        EXPECT_FALSE(leftOut(id)) << "pipe " << id;
    }
    EXPECT_EQ(document.flagsLeftOut(), 0u);

    document.setFlag(bldmodel::Zq3dData_t_::AllVisible);
    link().initVisibleRangeInStatusBar();
    view->refresh();
    view->zoomAll();
    EXPECT_EQ(flags(), everyHeight);
    EXPECT_EQ(document.flagsLeftOut(), leftOutAtEveryHeight);
}

}  // namespace
