/*
 * Checks how the components window shares out its space, on the example project and at several
 * window sizes. The tests select an element or press a button, let the window settle, and then
 * compare pane sizes, scroll bars and splitter positions. Two splitters matter: one between the
 * messages at the left and the element pane at the right, and one inside the element pane between
 * the list and the editor. Splitter settings and positions are in twips, window sizes in pixels.
 */
#include "gridctl/engine/bound_grid.h"
#include "partsmod/elements/element_control.h"
#include "platform/core/twips.h"
#include "uikit/grid/grid.h"
#include "uikit/layout/splitter.h"
#include "window_fixture.h"

#include <QScrollBar>

#include <QTabBar>

namespace partsmod {
namespace {

using namespace testing_support;
using namespace partscalc;

using Layout = PartsWindow;

TEST_F(Layout, EveryEditorAndTheMaterialsDialogFitTheWindow) {
    const std::pair<BtElemGroup_t_, const char*> editors[] = {{ZQ_GR_Aussenwand, "parts_walls"},
                                                              {ZQ_GR_FensterTueren, "parts_windows"},
                                                              {ZQ_GR_MehrflaechenElement, "parts_multi_surface"},
                                                              {ZQ_GR_ElementGruppe, "parts_groups"}};
    for (const auto& [group, name] : editors) {
        main->findChild<CUCBTElement*>()->SetSelBTElement(group, "");
        expectTidy(*main, name);
    }
    main->findChild<CUCBTElement*>()->SetSelBTElement(ZQ_GR_Aussenwand, "AW1");
    control<QTabBar>(*main, "tsGrafik").setCurrentIndex(1);
    expectTidy(*main, "parts_glaser");

    // Set up before the tool click that opens the dialog; the layout is examined inside the
    // callback, while the dialog is up.
    const NextDialog dialog([](QDialog& window) { expectTidy(window, "parts_materials"); });
    main->ABToolClick("BaustCat");
    EXPECT_TRUE(dialog.opened());
}

TEST_F(Layout, AWallOfFourLayersShowsWholeWithoutScrolling) {
    main->findChild<CUCBTElement*>()->SetSelBTElement(ZQ_GR_Aussenwand, "AW1");
    const gridctl::CZqUGCtrl& layers = control<uikit::Grid>(*main, "zqtgrWandschicht").engine();
    ASSERT_EQ(layers.sheet().rowCount(), 5) << "four layers and the new row";
    // The window on a screen of 1280 × 800 and of 1024 × 768.
    for (const QSize size : {QSize(1272, 700), QSize(1016, 640)}) {
        main->resize(size);
        settle();
        EXPECT_FALSE(layers.verticalScrollBar()->isVisible()) << size.width();
        EXPECT_FALSE(layers.horizontalScrollBar()->isVisible()) << size.width();
    }
}

TEST_F(Layout, TheElementPaneKeepsItsWidthAndTheMessagesTakeWhatTheWindowGains) {
    uikit::zqSplitter2* messages = nullptr;
    // The window has more than one splitter, and this one is recognised by its jump button
    // pointing left.
    for (auto* splitter : main->findChildren<uikit::zqSplitter2*>())
        if (splitter->properties().JumpButton == uikit::zqjbLeft)
            messages = splitter;
    ASSERT_TRUE(messages);
    EXPECT_EQ(messages->properties().ResizeStyle, uikit::zqResizeLeftOrTopControl);
    EXPECT_TRUE(messages->properties().ResizeForm);
    EXPECT_EQ(messages->properties().FixRightOrBottomSize, 11000);

    // Converts the pixel widths to twips, the unit of the fixed size of 11000.
    const auto widths = [&] {
        return std::pair(core::toTwips(messages->pane(0)->width()), core::toTwips(messages->pane(1)->width()));
    };
    main->findChild<CUCBTElement*>()->SetSelBTElement(ZQ_GR_FensterTueren, "AF1");
    std::vector<int> lefts;
    for (const int width : {1016, 1166, 1272}) {
        main->resize(width, 700);
        settle();
        const auto [left, right] = widths();
        // One pixel of tolerance, because a size in twips need not be a whole number of pixels.
        EXPECT_NEAR(right, 11000, core::twipsPerPixel) << width;
        lefts.push_back(left);
        expectTidy(*main, QString("parts_windows_%1").arg(width));
    }
    // The window grows by 1166 - 1016 = 150 and then by 1272 - 1166 = 106 pixels, and all of it
    // must show up at the left. Two widths go into each difference, hence two pixels of tolerance.
    EXPECT_NEAR(lefts[1] - lefts[0], core::toTwips(150), 2 * core::twipsPerPixel);
    EXPECT_NEAR(lefts[2] - lefts[1], core::toTwips(106), 2 * core::twipsPerPixel);
}

TEST_F(Layout, WithAnEditorTheListIsHeldLowAndWithoutItTakesTheWholePane) {
    uikit::zqSplitter2* messages = nullptr;
    for (auto* splitter : main->findChildren<uikit::zqSplitter2*>())
        if (splitter->properties().JumpButton == uikit::zqjbLeft)
            messages = splitter;
    ASSERT_TRUE(messages);
    // Searched for within the right pane only, so that the outer splitter cannot be found again.
    auto* editorSplit = messages->pane(1)->findChild<uikit::zqSplitter2*>();
    ASSERT_TRUE(editorSplit);
    const int listAboveEditor = editorSplit->SplitterHeight() + 1800;
    EXPECT_EQ(editorSplit->SplitterTop(), listAboveEditor);

    clickButton("Aufbau");
    settle();
    // The click has taken the editor away. The minimum of 1800 must go with it, and the bar sits
    // at the very bottom, leaving the full height to the list.
    EXPECT_EQ(editorSplit->properties().MinVerticalSize, 0);
    EXPECT_EQ(editorSplit->SplitterTop(), editorSplit->Height());

    // Dragged elsewhere, the bar goes back to its place when the editor comes again.
    clickButton("Aufbau");
    // The click before brought the editor back. The bar is now moved off its place, and the next
    // two clicks take the editor away and bring it again, after which the 4000 must be forgotten.
    editorSplit->setSplitterTop(4000);
    clickButton("Aufbau");
    clickButton("Aufbau");
    settle();
    EXPECT_EQ(editorSplit->properties().MinVerticalSize, 1800);
    EXPECT_EQ(editorSplit->SplitterTop(), listAboveEditor);
}

}  // namespace
}  // namespace partsmod
