/*
 * Checks that a hidden tool bar stays hidden when its layout moves to another window or its view
 * is cleared and shown again. The layout is read from the bar and put back by setLayoutData() or
 * handed to show().
 */
#include "platform/forms/bar/bar_view.h"

#include <QMainWindow>
#include <QToolBar>
#include <gtest/gtest.h>

namespace forms {
namespace {

void fill(Bar& bar) {
    bar.addTool({.name = "tPrint", .caption = "Drucken"});
    bar.addTool({.name = "tOpen", .caption = "Öffnen"});
    bar.addBand({"Standard", "Standard", Band::Kind::ToolBar, {"tPrint"}});
    bar.addBand({"Extra", "Extra", Band::Kind::ToolBar, {"tOpen"}});
}

QToolBar* toolBar(QMainWindow& window, const QString& name) {
    return window.findChild<QToolBar*>(name);
}

TEST(BarLayout, AHiddenToolBarStaysHiddenWhenItsLayoutIsHandedToAnotherWindow) {
    QMainWindow first;
    BarView firstView(first);
    Bar bar;
    fill(bar);
    // A bar that no view has shown yet has no layout to give.
    EXPECT_TRUE(bar.layoutData().isEmpty());
    firstView.show(bar);
    toolBar(first, "Extra")->hide();
    const QByteArray layout = bar.layoutData();
    ASSERT_FALSE(layout.isEmpty());

    // Applied before it shows, and again while it shows.
    QMainWindow second;
    BarView secondView(second);
    Bar other;
    fill(other);
    other.setLayoutData(layout);
    secondView.show(other);
    // isHidden() is asked because isVisible() is false for a tool bar whose window is not on
    // screen.
    EXPECT_TRUE(toolBar(second, "Extra")->isHidden());
    EXPECT_FALSE(toolBar(second, "Standard")->isHidden());

    // Both bars are turned to the opposite of the layout, so applying it again has to change each
    // of them.
    toolBar(second, "Extra")->show();
    toolBar(second, "Standard")->hide();
    other.setLayoutData(layout);
    EXPECT_TRUE(toolBar(second, "Extra")->isHidden());
    EXPECT_FALSE(toolBar(second, "Standard")->isHidden());
}

TEST(BarLayout, TheBarsOwnLayoutOutlivesTheViewAndWinsOverTheWindowsOlderOne) {
    QMainWindow window;
    BarView view(window);
    Bar bar;
    fill(bar);
    view.show(bar);
    // Taken before the hiding, so it contradicts the state that clear() keeps.
    const QByteArray bothShown = bar.layoutData();
    toolBar(window, "Standard")->hide();
    view.clear();  // the view keeps its last state in the bar

    view.show(bar, bothShown);
    EXPECT_TRUE(toolBar(window, "Standard")->isHidden());
    EXPECT_FALSE(toolBar(window, "Extra")->isHidden());
}

}  // namespace
}  // namespace forms
