// A selection that a view command keeps stays drawn after the command: the rectangle that follows toggles against
// what the user sees chosen.
#include "mouse_net.h"
#include "netview/dialogs.h"
#include "shown_kinds.h"

#include <set>

namespace {

struct WindowDialogs : netview::NetDialogs {
    WindowDialogs() : NetDialogs(nullptr) {}
};

class KeptSelection : public netview_tests::MouseNet<WindowDialogs> {
protected:
    /// The selection's highlight on the picture: the strokes drawn in its colour over the final picture.
    int highlighted() {
        int n = 0;
        for (const auto& [primitive, count] : view->store().instances())
            n += primitive.color == 26 ? count.temporary : 0;
        return n;
    }
    std::set<std::uint32_t> chosen() {
        std::set<std::uint32_t> ids;
        for (std::uint32_t id : view->container().selected())
            ids.insert(id);
        return ids;
    }
};

TEST_F(KeptSelection, FlagsPlacedAnewForTheChosenElementsLeaveThemDrawnChosen) {
    const std::uint32_t left = drawPipe({0, 0, 0}, {4000, 0, 0});
    const std::uint32_t right = drawPipe({0, -4000, 0}, {4000, -4000, 0});
    ASSERT_NE(left, right);
    // Flags on every element, so that placing them anew redraws the chosen ones.
    netview_tests::showEveryKind(*view);
    if (!view->container().installationInfo().bVisible)
        view->link().invertFlags();
    view->refresh();
    for (const std::int32_t mode : {bldmodel::ZqMode_SelectAdd, bldmodel::ZqMode_Select}) {
        SCOPED_TRACE(mode);
        view->document().drawSelection(false);
        view->container().selected().clear();
        view->startMode(bldmodel::ZqMode_Select);
        selectRectangle({-1000, 1000, 0}, {5000, -1000, 0});
        view->startMode(mode);
        ASSERT_EQ(chosen(), std::set<std::uint32_t>{left});
        // Away from every element, so that no highlight under the pointer counts.
        moveTo({2000, -2000, 0});
        const int before = highlighted();
        ASSERT_GT(before, 0);

        // Confirmed as proposed: the chosen elements.
        netview_tests::placeFlagsAnew(*view);
        EXPECT_EQ(chosen(), std::set<std::uint32_t>{left});
        EXPECT_TRUE(view->document().getFlag(bldmodel::Zq3dData_t_::SelectionDrawn));
        EXPECT_EQ(highlighted(), before) << "the kept selection is drawn as before";
        moveTo({2000, -2500, 0});
        EXPECT_EQ(highlighted(), before);
    }
    // The next rectangle adds to what is seen chosen.
    selectRectangle({-1000, -3000, 0}, {5000, -5000, 0});
    EXPECT_EQ(chosen(), (std::set<std::uint32_t>{left, right}));
}

}  // namespace
