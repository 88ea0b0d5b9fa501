/*
 * Drives layout widgets by resizing, dragging and clicking, and checks the geometry and state that
 * result. Splitter positions are in twips while widget sizes are in pixels, at 15 twips to the
 * pixel, so expected numbers change unit from line to line. The splitter tests mostly share one
 * window helper and one drag helper, and let the window settle before they measure. The
 * rule-driven resizer is called by hand after a change of size, and the key store at the end needs
 * no window.
 */
#include "platform/core/twips.h"
#include "platform/forms/form.h"
#include "support/windows.h"
#include "uikit/helpers/key_store.h"
#include "uikit/layout/chart_maximiser.h"
#include "uikit/layout/display_list.h"
#include "uikit/layout/progress_bar.h"
#include "uikit/layout/resizer.h"
#include "uikit/layout/splitter.h"

#include <QListWidget>

namespace uikit {
namespace {

using namespace testing_support;

/// A window that a splitter fills.
struct Split {
    Split(const SplitterProperties& properties, QSize pixels)
        : splitter(*window.body().fill(new zqSplitter2(properties))) {
        splitter.setPanes(new QListWidget, new QListWidget);
        show(window, pixels);
    }

    void grow(QSize by) {
        window.resize(window.size() + by);
        settle();
    }

    // Has to stay above splitter: members are initialised in the order they are declared, and
    // splitter is taken from this window's body.
    forms::Form window{nullptr, forms::Frame::Bare};
    zqSplitter2& splitter;
};

void dragBar(zqSplitter2& splitter, QPoint by) {
    QWidget& bar = control(splitter, "imgSplitter");
    // QTest reads a null point as the middle of the widget, so the grip must not be (0, 0), or the
    // distance dragged would be wrong.
    const QPoint grip(2, 2);
    QTest::mousePress(&bar, Qt::LeftButton, {}, grip);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, grip + by);
    settle();
}

// At 15 twips to the pixel, 1530 puts the split at pixel 102, between panes that end at 100 and
// begin at 106. The window grows by 40 pixels, or 600 twips, and the left pane gets none, all or
// 145 of them, according to the style.
TEST(Splitter, GrowthGoesToThePaneThatTheStyleNames) {
    for (const auto& [style, left] :
         {std::pair(zqResizeRightOrBottomControl, 1530), std::pair(zqResizeLeftOrTopControl, 2130),
          std::pair(zqResizeBothControls, 1675)}) {
        Split split({.SplitterLeft = 1530, .SplitterOrientation = zqVertical, .ResizeStyle = style}, {400, 200});
        EXPECT_EQ(split.splitter.pane(0)->width(), 100);
        EXPECT_EQ(split.splitter.pane(1)->x(), 106);
        split.grow({40, 0});
        EXPECT_EQ(split.splitter.SplitterLeft(), left);
        expectTidy(split.window, "splitter");
    }
}

// The right pane is to have 4500 twips, or 300 pixels, which a window of 200 or 260 pixels cannot
// hold, so the split stays at 300 twips. At 500 pixels the right pane has its width and the left
// side gets what remains.
TEST(Splitter, AFixedRightPaneTakesGrowthUntilItHasItsWidth) {
    Split split(
        {.SplitterOrientation = zqVertical, .ResizeStyle = zqResizeLeftOrTopControl, .FixRightOrBottomSize = 4500},
        {200, 200});
    EXPECT_EQ(split.splitter.SplitterLeft(), 300);
    split.grow({60, 0});
    EXPECT_EQ(split.splitter.SplitterLeft(), 300);
    split.grow({240, 0});
    EXPECT_EQ(split.splitter.pane(1)->width(), 300);
}

TEST(Splitter, ADragStopsAtTheMinimumSizes) {
    Split split({.SplitterTop = 1500}, {200, 300});
    int moves = 0;
    QObject::connect(&split.splitter, &zqSplitter2::SplitterMove, [&] { ++moves; });
    // The drags build on each other. The window is 300 pixels or 4500 twips high, so the long drag
    // down stops at 4500 − 300 = 4200 and the one up at 300. Three drags give three signals, even
    // where the bar is stopped short.
    for (const auto& [by, top] : {std::pair(40, 2080), std::pair(900, 4200), std::pair(-900, 300)}) {
        dragBar(split.splitter, {0, by});
        EXPECT_EQ(split.splitter.SplitterTop(), top);
    }
    EXPECT_EQ(moves, 3);
}

TEST(Splitter, TheJumpButtonCollapsesAndRestoresWhileTheWindowFollows) {
    Split split({.SplitterLeft = 3300,
                 .SplitterOrientation = zqVertical,
                 .ResizeStyle = zqResizeLeftOrTopControl,
                 .JumpButton = zqjbLeft,
                 .ResizeForm = true},
                {600, 200});
    zqSplitter2& splitter = split.splitter;
    const int rightWidth = splitter.pane(1)->width();
    auto& button = control<QAbstractButton>(splitter, "cbJumpSpl");
    splitter.setErrorSignal(true);
    EXPECT_FALSE(splitter.isBlinking());

    button.click();
    settle();
    EXPECT_EQ(splitter.JumpButtonState(), zqjbsBorderSpl);
    // Collapsing takes the split from 3300 to 300 twips, and the window gives up those 200 pixels,
    // which leaves the right pane as wide as before.
    EXPECT_NEAR(split.window.width(), 400, 2);
    EXPECT_EQ(splitter.pane(1)->width(), rightWidth);
    EXPECT_TRUE(splitter.isBlinking());

    button.click();
    settle();
    EXPECT_NEAR(splitter.SplitterLeft(), 3300, 30);
    EXPECT_EQ(splitter.pane(1)->width(), rightWidth);
    EXPECT_FALSE(splitter.isBlinking());
    expectTidy(split.window, "splitter_jump");
}

TEST(Splitter, TheJumpButtonOfAPaneCollapsedWithoutAnEarlierSplitDoesNothing) {
    Split split({.SplitterLeft = 300, .SplitterOrientation = zqVertical, .JumpButton = zqjbLeft}, {600, 200});
    zqSplitter2& splitter = split.splitter;
    ASSERT_EQ(splitter.JumpButtonState(), zqjbsBorderSpl);
    control<QAbstractButton>(splitter, "cbJumpSpl").click();
    settle();
    EXPECT_EQ(splitter.SplitterLeft(), 300);

    // Set in code, the split remembers where it was.
    splitter.setSplitterLeft(4000);
    splitter.setSplitterLeft(300);
    control<QAbstractButton>(splitter, "cbJumpSpl").click();
    settle();
    EXPECT_EQ(splitter.SplitterLeft(), 4000);
}

TEST(Splitter, ARightPaneWidenedInAMaximisedWindowGivesItsSurplusBackWhenTheWindowIsRestored) {
    Split split({.SplitterLeft = 3000,
                 .SplitterOrientation = zqVertical,
                 .ResizeStyle = zqResizeLeftOrTopControl,
                 .JumpButton = zqjbLeft,
                 .ResizeForm = true,
                 .FixRightOrBottomSize = 4500},
                {600, 200});
    zqSplitter2& splitter = split.splitter;
    split.window.showMaximized();
    settle();
    // The screen must have room for a right pane of more than 600 pixels, wider than the whole
    // restored window, or the surplus this test is about would not arise.
    ASSERT_GT(split.window.width(), 700);
    // The maximised window keeps its size, so the right pane grows well beyond its width.
    dragBar(splitter, {core::toPixels(1500 - splitter.SplitterLeft()), 0});
    const int left = splitter.SplitterLeft();
    ASSERT_LT(left, 2500);
    ASSERT_GT(splitter.pane(1)->width(), 600);

    split.window.showNormal();
    settle();
    EXPECT_EQ(split.window.width(), 600);
    EXPECT_EQ(splitter.SplitterLeft(), left);
    EXPECT_EQ(splitter.JumpButtonState(), zqjbsMiddleSpl);
    EXPECT_TRUE(splitter.pane(0)->isVisible());

    // A window too narrow for both collapses the left pane, and the jump button opens it again.
    split.grow({-300, 0});
    ASSERT_EQ(splitter.JumpButtonState(), zqjbsBorderSpl);
    const int right = splitter.pane(1)->width();
    control<QAbstractButton>(splitter, "cbJumpSpl").click();
    settle();
    EXPECT_EQ(splitter.JumpButtonState(), zqjbsMiddleSpl);
    EXPECT_TRUE(splitter.pane(0)->isVisible());
    EXPECT_EQ(splitter.pane(1)->width(), right) << "the window grows for the opened pane";
}

TEST(Splitter, ASinglePaneResizesItselfWithinItsParent) {
    QWidget window;
    // Declared after its parent and so destroyed first, which takes it off the parent's list of
    // children; the other way round the window would delete an object on the stack.
    zqSplitter2 splitter({.Style = zqSinglePaneRight, .designSize = {1500, 1500}}, &window);
    show(window, {300, 200});
    dragBar(splitter, {900, 0});
    EXPECT_EQ(splitter.Width(), 4500 - 240 + 60);

    splitter.setSplitterOrientation(zqHorizontal);
    EXPECT_THAT(ui().shown(), HasText("Cannot Set Orientation to Horizontal"));
    EXPECT_EQ(splitter.properties().SplitterOrientation, zqVertical);
}

// Names and starting geometry matter here: rules find widgets by object name, and growth is
// measured from a window of 200 by 200 pixels.
struct Resizer : testing::Test {
    Resizer() { window.resize(200, 200); }

    template <class Widget = QWidget>
    Widget* place(const char* name, const QRect& geometry) {
        auto* widget = new Widget(&window);
        widget->setObjectName(name);
        widget->setGeometry(geometry);
        return widget;
    }

    QWidget window;
};

TEST_F(Resizer, FollowsItsRulesWithoutDriftAndNeverBelowTheFirstSize) {
    QWidget* field = place("zqField", {10, 10, 100, 20});
    QWidget* unit = place("luzqField", {112, 10, 20, 20});
    QWidget* combo = place<QComboBox>("combo", {10, 40, 100, 24});
    QWidget* button = place("button", {150, 170, 40, 20});
    // Tabs part the fields of a rule and a carriage return ends it; names match without regard to
    // case. For 40 pixels of growth, 50 widens zqField by 20 and moves it down by 20, and
    // luzqField follows it down without a rule of its own. The combo box widens by 40 but keeps
    // its height despite the second 100.
    ZQResizer resizer(&window, "ZQFIELD\t2\t50\t0\t0\t50\rbutton\t1\t2\rcombo\t2\t100\t100\r");
    resizer.Resize();
    // Half of a single pixel has to be rounded at each step; summed over 40 steps the error would
    // miss the exact 20, so the result must not build on the rounded step before.
    for (int step = 1; step <= 40; ++step) {
        window.resize(200 + step, 200 + step);
        resizer.Resize();
    }
    EXPECT_EQ(field->geometry(), QRect(10, 30, 120, 20));
    EXPECT_EQ(unit->geometry(), QRect(112, 30, 20, 20));
    EXPECT_EQ(combo->size(), QSize(140, 24));
    EXPECT_EQ(button->pos(), QPoint(190, 210));

    window.resize(50, 50);
    resizer.Resize();
    EXPECT_EQ(button->pos(), QPoint(150, 170));
}

TEST_F(Resizer, ShowsFaultyRules) {
    place("a", {0, 0, 10, 10});
    for (const auto& [rules, message] :
         {std::pair("a\t1\t5\r", "Unbekannter SpecifiedBehaviour-Wert 5"),
          std::pair("a\t3\r", "Unbekannter Behaviour-Wert 3"), std::pair("a\t1\t0\t0\t0\t0\t0\r", "Zu viele Felder")}) {
        ZQResizer resizer(&window, rules);
        resizer.Resize();
        resizer.Resize();
        EXPECT_THAT(ui().shown(), HasText(QString("ZQResizer->Resize: \n") + message));
    }
}

TEST(ProgressBar, ShowsTheShareEvenOutsideItsBounds) {
    zqProgressbar bar;
    bar.setBorderStyle(false);
    bar.resize(36, 100);
    // Turning the bar swaps its sides: 36 by 100 becomes 100 wide and 36 high, and 36 − 3 − 2
    // leaves the 31 rows.
    bar.setOrientation(Qt::Vertical);
    bar.setValue(25);
    bar.show();
    settle();
    // The drawing area leaves 3 pixels above and 2 below: 31 rows, of which nearest(0,75 × 31) are empty.
    EXPECT_EQ(bar.Picture1().geometry(), QRect(0, 3, 100, 31));
    EXPECT_EQ(bar.filledPart(), QRect(0, 23, 100, 8));
    EXPECT_EQ(bar.Orientation(), Qt::Vertical);
    EXPECT_FALSE(bar.BorderStyle());

    // A press on the bar is only a press; a click is one on the strips.
    QStringList events;
    QObject::connect(&bar, &zqProgressbar::MouseDown, [&] { events << "down"; });
    QObject::connect(&bar, &zqProgressbar::Click, [&] { events << "click"; });
    QTest::mouseClick(&bar.Picture1(), Qt::LeftButton, {}, {5, 5});
    QTest::mouseClick(&bar, Qt::LeftButton, {}, {5, 1});
    EXPECT_EQ(events.join(' '), "down click");

    bar.setValue(50);
    bar.setMin(60);
    // (50 − 60) / (100 − 60) is −25%: the text shows the share as it is, while the filled part is
    // simply empty.
    EXPECT_EQ(bar.shownText(), "-25%");
    EXPECT_TRUE(bar.filledPart().isEmpty());
    bar.setMax(0);
    bar.setTexttyp(Texttyp_t_::Beides);
    bar.setText(" fertig");
    EXPECT_EQ(bar.shownText(), "0% fertig");
}

TEST(DisplayList, IsFilledByItsOwnerAndIgnoresMouseAndKeys) {
    forms::Form page;
    auto* list = page.body().fill(new UCNonUserListBox);
    list->ListBox().addItems({"Bauteile", "Varianten"});
    show(page, {300, 200});
    const QPoint item = list->visualItemRect(list->item(1)).center();
    // Through the window, which finds the widget under the mouse as a real click does.
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(&page, item));
    press(Qt::Key_Down);
    EXPECT_THAT(list->selectedItems(), testing::IsEmpty());
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_FALSE(list->hasFocus());
}

TEST(ChartMaximiser, ShowsTheChartAloneAndPutsItBack) {
    forms::Form page;
    page.body().label("Temperaturverlauf");
    QWidget* chart = page.body().fill(new QWidget);
    auto* button = new ZqMaxGrafik(chart);
    show(page, {400, 300});
    const QRect before = chart->geometry();
    EXPECT_EQ(button->geometry().topRight(), chart->rect().topRight());

    // Has to exist before the click, since its function runs while the chart's window is open;
    // there a plain key such as X closes the window.
    const NextDialog maximised([&](QDialog& window) {
        EXPECT_EQ(chart->size(), window.size());
        EXPECT_FALSE(button->moveWithControl());
        press(Qt::Key_X);
        EXPECT_FALSE(window.isVisible());
    });
    button->click();
    settle();
    EXPECT_TRUE(maximised.opened());
    EXPECT_EQ(chart->window(), &page);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->geometry(), before);
    page.resize(500, 300);
    settle();
    EXPECT_EQ(chart->width(), before.width() + 100);
}

TEST(KeyStore, KeepsTextsAndWholeNumbersUnderKeysThatExist) {
    constexpr auto user = CZQRegestry::Root::CurrentUser;
    CZQRegestry store;
    store.setValue(user, "Talvero\\EV", "Zone", 7);
    EXPECT_FALSE(store.succeeded());

    store.CreateKey(user, "Talvero\\EV");
    store.setValue(user, "Talvero\\EV", "Zone", 7);
    store.setValue(user, "Talvero\\EV", "Ort", "Köln, Süd");
    // A fraction is neither a text nor a whole number, so it is not stored and the field does not
    // come to exist.
    store.setValue(user, "Talvero\\EV", "Faktor", 0.5);
    EXPECT_EQ(store.value(user, "talvero\\ev", "ZONE"), core::Variant(7));
    EXPECT_EQ(store.value(user, "Talvero\\EV", "Ort"), core::Variant("Köln, Süd"));
    EXPECT_FALSE(store.ExistField(user, "Talvero\\EV", "Faktor"));
    EXPECT_TRUE(store.DeleteKey(user, "Talvero\\EV"));
    EXPECT_FALSE(store.ExistKey(user, "Talvero\\EV"));
}

TEST(KeyStore, MakesTheKeysOnTheWayToANewOne) {
    constexpr auto user = CZQRegestry::Root::CurrentUser;
    CZQRegestry store;
    store.CreateKey(user, "Talvero\\EV\\Druck");
    EXPECT_TRUE(store.succeeded());
    for (const char* key : {"Talvero", "Talvero\\EV", "talvero\\ev\\druck"})
        EXPECT_TRUE(store.ExistKey(user, key)) << key;
    store.setValue(user, "Talvero", "Zone", 3);
    // Making a sibling passes through a key that exists already, which must keep its value.
    store.CreateKey(user, "Talvero\\Andere");
    EXPECT_EQ(store.value(user, "Talvero", "Zone"), core::Variant(3));
    store.CreateKey(user, "");
    EXPECT_FALSE(store.succeeded());
}

}  // namespace
}  // namespace uikit
