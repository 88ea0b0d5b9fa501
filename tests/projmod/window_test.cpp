/*
 * Drives the project window as a user would, with mouse, keys, toolbar clicks and dialogs, and
 * checks the outcome in the tree, on disk and in the messages shown. A typical test makes a
 * project and module files with newProject() and newModule(), selects a node with choose(),
 * triggers an action and then compares tree().GetPath() and files(). told() hands over the
 * messages given since its last call, so it serves both to check for silence and to drop old text.
 * Answers in ui.answers and NextDialog handlers have to be set before the action that asks. A
 * module file stays in use until closeModules(), so the place of that call decides whether
 * deleting, moving or compacting can succeed.
 */
#include "window_fixture.h"

#include "applib/ini/ini_file.h"
#include "corehub/database/connection.h"
#include "platform/core/twips.h"
#include "platform/store/database.h"
#include "projmod/common/recent_modules.h"
#include "projmod/main/help_box.h"
#include "projmod/main/project_pages.h"
#include "projmod/pages/addresses.h"
#include "projmod/pages/overview.h"
#include "projmod/storage/catalogues.h"
#include "projmod/tree/editing.h"
#include "projmod/tree/template_tree.h"
#include "uikit/layout/splitter.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTabBar>
#include <QTextDocumentFragment>

#include <set>

namespace projmod {
namespace {

using namespace testing_support;
using core::Answer;
using testing::ElementsAre;
using testing::IsEmpty;

// The visibility of the widget is part of the loop condition, so a hidden tab widget gives an
// empty list whatever tabs it holds. Tabs hidden one by one are skipped, and the order is that of
// the tab indexes.
QStringList captionsOf(const QTabWidget& tabs) {
    QStringList captions;
    for (int i = 0; tabs.isVisible() && i < tabs.count(); ++i)
        if (tabs.isTabVisible(i))
            captions << tabs.tabText(i);
    return captions;
}

// The result follows the order of this array, not that of the toolbar, so expected strings have to
// name the tools in the same order. A tool missing from the array goes unnoticed by the tests that
// compare with this function.
QString enabledTools(CPRUCMain& manager) {
    QStringList names;
    for (const char* name : {"tCopy", "tPaste", "tDelete", "tProjOpen", "tKomprimieren", "tDekomprimieren",
                             "tOldProjConv", "tSendEMail", "tProjUSichtUAlleProj", "tDBRepComp"})
        if (manager.GetActiveBar().tool(name).isEnabled())
            names << name;
    return names.join(' ');
}

// The window must already hold an address page with a line edit, since both lookups are
// dereferenced untested. The field belongs to whichever role is in front, which is how the role
// tests read different values through the same call.
QLineEdit& firstAddressField(const QWidget& window) {
    return *window.findChild<Adressen*>()->findChild<QLineEdit*>();
}

TEST_F(ProjectWindow, AllWorkIsThereAfterARestartAndARenaming) {
    EXPECT_EQ(tree().GetPath(), path("Beispiel.zq3"));
    newProject("Haus");
    enter(firstAddressField(*window), "Müller");
    // The path names the node to start from and the second argument the name given to the new
    // file: starting from Haus_EV.zq3 with "Bestand" makes Bestand_EV.zq3.
    newModule("Haus.zq3/Haus_BT.zq3", "Haus");
    closeModules();
    newModule("Haus.zq3/Haus_EV.zq3", "Bestand");
    closeModules();
    newModule("Haus.zq3/Bestand_EV.zq3", "Neubau");
    EXPECT_EQ(window->barOwner()->GetModulProp().FullModulPath(), path("Haus.zq3/Neubau_EV.zq3"));

    // A second start() is the restart. The tree has to come back on the module file opened last,
    // not on the project or the example.
    ASSERT_TRUE(start());
    EXPECT_EQ(tree().GetPath(), path("Haus.zq3/Neubau_EV.zq3"));
    choose("Haus.zq3");
    press(Qt::Key_F2);
    type("Villa");
    press(Qt::Key_Return);
    EXPECT_EQ(tree().GetPath(), path("Villa.zq3"));
    // Files named after the project take its new name, so Haus_BT and Haus_PR become Villa_BT and
    // Villa_PR. Bestand_EV and Neubau_EV have names of their own and keep them.
    EXPECT_THAT(files("Villa.zq3"), ElementsAre("Bestand_EV.zq3", "Neubau_EV.zq3", "Villa_BT.zq3", "Villa_PR.zq3"));
    EXPECT_FALSE(core::folderExists(path("Haus.zq3")));
    EXPECT_EQ(firstAddressField(*window).text().trimmed(), "Müller");
    // The recent files follow the renaming, also those named after the project.
    EXPECT_THAT(ReadSelectModuls(), ElementsAre(path("Villa.zq3/Neubau_EV.zq3"), path("Villa.zq3/Bestand_EV.zq3"),
                                                path("Villa.zq3/Villa_BT.zq3")));
    press(Qt::Key_F2);
    // Blanks around the typed name are dropped: "  Haus " has to give the folder Haus.zq3.
    type("  Haus ");
    press(Qt::Key_Return);
    EXPECT_EQ(tree().GetPath(), path("Haus.zq3"));
    EXPECT_EQ(told(), "");
}

TEST_F(ProjectWindow, AClickOnTheSelectedNodeRenamesItOnlyOnceTheUserIsInTheTree) {
    FileTree& view = tree().view();
    Node& project = *view.selectedNode();
    ASSERT_EQ(project.path(), path("Beispiel.zq3"));
    const QRect text = view.visualItemRect(&project);
    const QPoint onText(text.left() + 10, text.center().y());
    // Half an indentation to the left of the item's rectangle lies in the branch area, where the
    // arrow is drawn. A click there must not count as one on the text.
    const QPoint onArrow(text.left() - view.indentation() / 2, text.center().y());
    const auto clickAt = [&](QPoint point) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
        // Waiting out the double-click interval also keeps the next click from being joined with
        // this one into a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);  // the editor of a click opens late
    };
    // Item views make their editors children of the viewport, so the search starts there. The
    // visibility test matters after Escape, because a closed editor may live on until its deferred
    // deletion.
    const auto renaming = [&] {
        const auto* editor = view.viewport()->findChild<QLineEdit*>();
        return editor && editor->isVisible();
    };
    // The program selected the node at the start: the first click only takes the user into the tree.
    ASSERT_TRUE(view.hasFocus());
    clickAt(onText);
    EXPECT_FALSE(renaming());
    // A click on the arrow only opens or closes the node.
    const bool wasExpanded = project.isExpanded();
    // Two clicks bring the node back to its first state: if it was expanded, the loop expects
    // false and then true. The selection and the missing editor are checked after both.
    for (const bool expanded : {!wasExpanded, wasExpanded}) {
        clickAt(onArrow);
        EXPECT_EQ(project.isExpanded(), expanded);
        EXPECT_FALSE(renaming());
        EXPECT_EQ(view.selectedNode(), &project);
    }
    // The same click that did nothing at first now opens the editor, because the user has
    // meanwhile clicked in the tree.
    clickAt(onText);
    EXPECT_TRUE(renaming());
    press(Qt::Key_Escape);
    EXPECT_FALSE(renaming());
    EXPECT_EQ(told(), "");
}

/// The tooltip window, while it is up.
QLabel* shownTip() {
    // The tip is looked for among the widgets of the whole application, hidden ones included. The
    // object name keeps other labels out, and the visibility test makes a hidden tip count as
    // gone.
    for (QWidget* window : QApplication::allWidgets())
        if (auto* tip = qobject_cast<QLabel*>(window); tip && tip->objectName() == "frmToolTip" && tip->isVisible())
            return tip;
    return nullptr;
}

/// The mouse comes to rest there.
void askToolTip(FileTree& view, QPoint at) {
    // Both the cursor and the event are needed: the event asks for the tip, while the tip's later
    // disappearance is tested by moving the cursor alone. The tip does not have to be up on
    // return, so callers wait for it.
    QCursor::setPos(view.viewport()->mapToGlobal(at));
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &help);
}

TEST_F(ProjectWindow, ANodeExplainsItselfInTheFormsTooltipWindowUntilTheMouseLeavesIt) {
    FileTree& view = tree().view();
    const Node& project = *view.selectedNode();
    const QRect node = view.visualItemRect(&project);
    const QPoint onText(node.left() + 10, node.center().y());
    askToolTip(view, onText);
    const auto shown = shownTip;
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() != nullptr; }, 1500));
    // The label holds rich text, so it is turned into plain text before the comparison, which
    // leaves the markup free to change.
    EXPECT_EQ(QTextDocumentFragment::fromHtml(shown()->text()).toPlainText().trimmed(), "Projekt Beispiel");
    // The tip hangs from the mouse position, not from the node: 2 pixels to the left of it and 18
    // below.
    EXPECT_EQ(shown()->pos(), view.viewport()->mapToGlobal(onText) + QPoint(-2, 18));
    // Time leaves it up; the mouse on another node takes it away.
    QTest::qWait(300);
    EXPECT_TRUE(shown());
    // This lands in the row below, given rows of equal height. A node from 40 to 59 is 20 high,
    // and 59 + 20 = 79 is the last pixel line of the row from 60 to 79.
    QCursor::setPos(view.viewport()->mapToGlobal(QPoint(onText.x(), node.bottom() + node.height())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == nullptr; }, 500));
}

TEST_F(ProjectWindow, TheTreeScrolledUnderTheRestingMouseTakesAwayTheTooltipOfTheNodeThatWasThere) {
    FileTree& view = tree().view();
    const Node& project = *view.selectedNode();
    // Room for about five rows forces a scroll bar. Without one the scroll steps below would move
    // nothing, which the assertion after it guards against.
    view.setMaximumHeight(5 * view.visualItemRect(&project).height());
    settle();
    ASSERT_GT(view.verticalScrollBar()->maximum(), 0) << "the tree is too short to scroll";
    // The vertical position is half a row from the top of the viewport, not the node's present
    // place, because scrolled() first brings the node to the top.
    const QPoint onText(view.visualItemRect(&project).left() + 10, view.visualItemRect(&project).height() / 2);
    // Takes the way of scrolling as a parameter and tells whether the tip went away within half a
    // second. It also checks that the position really changed, since a tip that vanished without
    // scrolling would prove nothing.
    const auto scrolled = [&](auto scroll) {
        // The first run leaves the tree scrolled. Putting the node back at the top gives the
        // second run the same start and makes onText hit the node again.
        view.scrollToItem(&project, QAbstractItemView::PositionAtTop);
        askToolTip(view, onText);
        EXPECT_TRUE(QTest::qWaitFor([] { return shownTip() != nullptr; }, 1500));
        const int top = view.verticalScrollBar()->value();
        scroll();
        EXPECT_NE(view.verticalScrollBar()->value(), top) << "the tree scrolls";
        return QTest::qWaitFor([] { return shownTip() == nullptr; }, 500);
    };
    EXPECT_TRUE(scrolled([&] {
        // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user, which
        // scrolls down. The cursor itself stays where it is.
        QWheelEvent wheel(onText, view.viewport()->mapToGlobal(onText), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
    })) << "by the wheel";
    EXPECT_TRUE(scrolled([&] { view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); }))
        << "by the scroll bar";
    EXPECT_EQ(told(), "");
}

TEST_F(ProjectWindow, TabsAndToolsFollowTheSelection) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_BT.zq3", "Haus");
    closeModules();
    // An empty file is enough here, because the tools follow from the kind of node and nothing
    // unpacks it.
    core::writeFile(path("Alt.zqz"), "");
    // Haus_EV.zq3 has not been made, so its node stands for a file that could be: it can be opened
    // but not copied, and tDBRepComp is greyed. The empty path is the folder for projects, which
    // has no pages.
    const struct {
        const char* node;
        const char* tabs;
        const char* tools;
    } cases[] = {
        {"Haus.zq3", "Adressen Beschreibung-Projekt Projektübersicht Kataloge",
         "tCopy tDelete tKomprimieren tSendEMail tProjUSichtUAlleProj tDBRepComp"},
        {"Haus.zq3/Haus_BT.zq3", "Adressen Beschreibung-Anlage Bearbeitungsstand Kataloge",
         "tCopy tDelete tProjOpen tKomprimieren tSendEMail tProjUSichtUAlleProj tDBRepComp"},
        {"Haus.zq3/Haus_EV.zq3", "Adressen Beschreibung Bearbeitungsstand Kataloge",
         "tDelete tProjOpen tKomprimieren tSendEMail tProjUSichtUAlleProj"},
        {"Alt.zqz", "", "tDelete tDekomprimieren tSendEMail tProjUSichtUAlleProj"},
        {"", "", "tDelete tProjUSichtUAlleProj tDBRepComp"},
    };
    for (const auto& expected : cases) {
        choose(expected.node);
        EXPECT_EQ(captionsOf(tabs()).join(' '), expected.tabs);
        EXPECT_EQ(enabledTools(manager()), expected.tools);
        // Brings the pages to the front in turn and checks their layout. A node without pages,
        // such as Alt.zqz, gives no captions and skips the loop.
        for (int tab = 0; tab < captionsOf(tabs()).size(); ++tab) {
            tabs().setCurrentIndex(tab);
            expectTidy(manager(), baseName(expected.node) + QString::number(tab));
        }
    }
    // The last node chosen was the folder for projects. By then the project database that the
    // pages had shown must have been let go.
    EXPECT_FALSE(corehub::isDatabaseInUse(path("Haus.zq3/Haus_PR.zq3")));
    EXPECT_EQ(window->barOwner()->windowTitle(), "Ravuveverurivuved - " + path());

    // The tool is listed above as tProjUSichtUAlleProj; its name has to be recognised in capitals
    // too.
    manager().ABToolClick("TPROJUSICHTUALLEPROJ");
    expectTidy(manager(), "all_projects");
    EXPECT_TRUE(window->findChild<ProjUSichtUAlleProj*>());
    choose("Haus.zq3");
    EXPECT_FALSE(window->findChild<ProjUSichtUAlleProj*>());

    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), tabs().tabBar());
    // The tools belong to the tree: once the focus is on the tab bar, none of the listed ones is
    // enabled, although the node is still selected.
    EXPECT_EQ(enabledTools(manager()), "");
    firstAddressField(*window).setFocus();
    // Choosing the node that is already selected has to bring the tools back after the focus was
    // in a field of the pages.
    choose("Haus.zq3");
    EXPECT_EQ(enabledTools(manager()), cases[0].tools);
    EXPECT_EQ(told(), "");
}

TEST_F(ProjectWindow, AfterADialogTheToolsFollowTheTreeWhetherOrNotItsWindowIsActiveAgain) {
    choose({});
    // The handler has to be in place before the click, as it fills in and closes the dialog which
    // that click opens.
    const NextDialog dialog([&](QDialog& asking) {
        control<QLineEdit>(asking, "zqtbName").setText("Haus");
        click(asking, "Ok");
    });
    click(tree(), "Neues Projekt");
    settle();  // no window manager activates the main window again
    EXPECT_TRUE(dialog.opened());
    EXPECT_EQ(tree().GetPath(), path("Haus.zq3"));
    EXPECT_EQ(enabledTools(manager()), "tCopy tDelete tKomprimieren tSendEMail tProjUSichtUAlleProj tDBRepComp");
}

TEST_F(ProjectWindow, TheHelpBoxKeepsTheHeightOfItsLongestPageAtTheWidthItHas) {
    // The cast to a reference throws if the frame of that name is not a HelpBox, so the test stops
    // here instead of going on with a wrong widget.
    auto& box = dynamic_cast<HelpBox&>(*window->findChild<QFrame*>("picSelection"));
    // Collects the heights in a set, so that equal heights fall together: a single entry means
    // that the box did not jump between the pages.
    const auto heightsOfAllPages = [&] {
        std::set<int> heights;
        for (const HelpPage page : {HelpPage::UCHelpAdressen, HelpPage::UCHelpBeschr, HelpPage::UCHelpBearb,
                                    HelpPage::UCHelpProjUeber, HelpPage::UCHelpKataloge}) {
            box.ShowHelpPage(page);
            expectTidy(box, "help_box");
            heights.insert(box.height());
        }
        return heights;
    };
    // The pages start at their narrowest, and the box grows lower as they are given more room.
    const std::set<int> narrow = heightsOfAllPages();
    const int narrowWidth = box.width();
    auto& splitter = *manager().findChild<uikit::zqSplitter2*>();
    // The splitter counts in twips, so the 150 pixels are converted. Moving it to the left takes
    // room from the tree and gives it to the pages with the help box.
    splitter.setSplitterLeft(splitter.SplitterLeft() - core::toTwips(150));
    const std::set<int> wide = heightsOfAllPages();
    // Without this check the comparison of heights could rest on a box that had not become wider
    // at all.
    ASSERT_GT(box.width(), narrowWidth);
    ASSERT_EQ(wide.size(), 1U);
    ASSERT_EQ(narrow.size(), 1U);
    EXPECT_GT(*narrow.begin(), *wide.begin());
}

TEST_F(ProjectWindow, ThePagesStartAtTheirOwnWidthAndTheTreeTakesWhatTheWindowGains) {
    const QWidget& pages = control(manager(), "fraRight");
    const QWidget& trees = control(manager(), "tsProjectTree");
    // In twips: the pages as designed, 10380 - 3000 - 60; and the window is no narrower than the bar (60) and the
    // pages' least room (5800) together.
    EXPECT_NEAR(pages.width(), core::toPixels(7320), 1);

    QMdiSubWindow& host = *window->moduleWindows().front();
    host.showNormal();
    host.resize(800, 600);
    settle();
    const int treeWidth = trees.width();
    host.resize(1000, 600);
    settle();
    // The pixel of tolerance allows for rounding between twips and pixels. At 96 dots per inch a
    // pixel is 15 twips, so 7320 twips are 488 pixels.
    EXPECT_NEAR(pages.width(), core::toPixels(7320), 1);
    // The window went from 800 to 1000 pixels, and the whole gain of 200 goes to the tree while
    // the pages stay as they were.
    EXPECT_EQ(trees.width(), treeWidth + 200);

    // Narrower than the least width, the window is widened to it, and the pages keep their room.
    host.resize(200, 600);
    settle();
    // At this width nothing is left for the tree: 5860 - 60 - 5800 = 0.
    EXPECT_EQ(manager().width(), core::toPixels(5860));
    EXPECT_NEAR(pages.width(), core::toPixels(5800), 1);
    expectTidy(host, "narrowest");
    // Lower than 2000 twips, it is made that high.
    host.resize(800, core::toPixels(1500));
    settle();
    EXPECT_EQ(host.height(), core::toPixels(2000));
}

TEST_F(ProjectWindow, EachRoleKeepsWhatWasTypedForIt) {
    newProject("Haus");
    auto& roles = control<QTabBar>(*window, "tsAdressKartei");
    firstAddressField(*window).setFocus();
    type("Bau");
    // Nothing confirms the typed text before the switch, so changing the role has to store "Bau"
    // by itself. The fourth role then starts empty, which shows that the roles do not share their
    // values.
    roles.setCurrentIndex(3);
    EXPECT_EQ(firstAddressField(*window).text().trimmed(), "");
    firstAddressField(*window).setFocus();
    type("Entwurf");
    // The restart comes while the cursor is still in the field, so text not yet confirmed has to
    // be saved by closing as well.
    ASSERT_TRUE(start());
    EXPECT_EQ(firstAddressField(*window).text().trimmed(), "Bau");
    // The strip is looked up again in the window that the restart brought up; roles was taken from
    // the window before it.
    control<QTabBar>(*window, "tsAdressKartei").setCurrentIndex(3);
    EXPECT_EQ(firstAddressField(*window).text().trimmed(), "Entwurf");
}

TEST_F(ProjectWindow, CopiesAndMovesProjectsAndModuleFiles) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_EV.zq3", "Plan");
    closeModules();
    choose("Haus.zq3");
    press(Qt::Key_C, Qt::ControlModifier);
    // One copy serves two pastes: pasting a copied project does not use it up. The second paste
    // leaves Zwei.zq3 selected, which the cut below relies on.
    for (const char* name : {"Eins", "Zwei"})
        naming(name, [&] { press(Qt::Key_V, Qt::ControlModifier); });
    // As with renaming, the file named after the project follows the new name, Haus_BT becoming
    // Eins_BT, while Plan_EV keeps its own.
    EXPECT_THAT(files("Eins.zq3"), ElementsAre("Eins_BT.zq3", "Eins_PR.zq3", "Plan_EV.zq3"));
    EXPECT_EQ(tree().GetPath(), path("Zwei.zq3"));

    core::makeFolder(path("Ablage"));
    press(Qt::Key_X, Qt::ControlModifier);
    choose("Ablage");
    // A cut project asks for a name on pasting too, and the old name is allowed, since the target
    // folder is another one.
    naming("Zwei", [&] { press(Qt::Key_V, Qt::ControlModifier); });
    EXPECT_THAT(tree().view().shownNodes(path("Zwei.zq3")), IsEmpty());
    EXPECT_EQ(tree().GetPath(), path("Ablage/Zwei.zq3"));
    // Unlike a copy, a cut is used up by its paste, so pasting is no longer offered.
    EXPECT_THAT(enabledTools(manager()), testing::Not(HasText("tPaste")));

    newProject("Leer");
    choose("Haus.zq3/Haus_BT.zq3");
    press(Qt::Key_C, Qt::ControlModifier);
    choose("Leer.zq3");
    // No name is asked for here. This kind of file carries the name of its project, so Haus_BT
    // becomes Leer_BT.
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(tree().GetPath(), path("Leer.zq3/Leer_BT.zq3"));
    EXPECT_EQ(told(), "");

    // The copied file is still remembered from above. Removing its project behind the program's
    // back makes the next paste run into a source that is gone.
    core::removePath(path("Haus.zq3"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_THAT(told(), HasText("existiert nicht mehr."));
}

TEST_F(ProjectWindow, APasteThatCannotGoAnywhereDoesNothingFromEveryRoad) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_EV.zq3", "Plan");
    closeModules();
    core::makeFolder(path("Ablage"));
    // The folder was made on disk without the tree, which has to read it again before
    // FindPathNode() can find its node.
    tree().refreshFolder(path());
    FileTree& view = tree().view();
    Node* root = static_cast<Node*>(view.topLevelItem(0));
    ASSERT_TRUE(root);
    // Lists the paths of files and folders at any depth, so an unwanted copy shows up wherever it
    // was put.
    const auto everything = [&] {
        QStringList found;
        for (QDirIterator it(path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();)
            found << it.next();
        return found;
    };
    const QStringList before = everything();
    // The selection may go, or move, after the tools were set; a project cannot go onto the computer, and a module
    // file only into a project.
    const std::vector<std::pair<QString, Node*>> cases{{"Haus.zq3", nullptr},
                                                       {"Haus.zq3", root},
                                                       {"Haus.zq3/Plan_EV.zq3", nullptr},
                                                       {"Haus.zq3/Plan_EV.zq3", view.FindPathNode(path("Ablage"))}};
    for (const auto& [source, target] : cases) {
        SCOPED_TRACE((source + " > " + (target ? target->text(0) : "-")).toStdString());
        // The key and the toolbar reach the paste by different ways, and both have to refuse by
        // themselves. The toolbar call goes straight to the window and does not depend on the tool
        // being enabled.
        for (const auto& paste : std::vector<std::function<void()>>{
                 [&] { press(Qt::Key_V, Qt::ControlModifier); },
                 [&] { window->ReceiveABToolClick(applib::CZQActiveBar::MNU_PASTE_TOOLNAME); }}) {
            choose(source);
            ASSERT_EQ(tree().GetPath(), path(source));
            press(Qt::Key_C, Qt::ControlModifier);
            tree().setFocus();
            // Sets the target directly, after the copy. A null target clears the current item,
            // which stands for a selection that has gone.
            view.setCurrentItem(target);
            settle();
            // Should a name be asked for after all, the handler answers it. The paste would then
            // run to its end and be noticed, rather than leave the test waiting in a dialog.
            const NextDialog asking([](QDialog& dialog) {
                control<QLineEdit>(dialog, "zqtbName").setText("Kopie");
                click(dialog, "Ok");
            });
            paste();
            regainFocus();
            EXPECT_FALSE(asking.opened());
            EXPECT_EQ(told(), "");
        }
    }
    EXPECT_EQ(everything(), before);
}

TEST_F(ProjectWindow, WhatIsNeededOrInUseStays) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_EV.zq3", "Plan");
    // There is no closeModules() before this: the refusals below rest on Plan still being open.
    window->ModulSelected({"PR"});
    // Replaces the list of answers on each call, so one left over from an earlier attempt cannot
    // answer the next question. The messages come back to the caller, which may ignore them.
    const auto tryToDelete = [&](const QString& node, Answer answer = Answer::Yes) {
        choose(node);
        ui.answers = {answer};
        press(Qt::Key_Delete);
        return told();
    };
    EXPECT_THAT(tryToDelete("Haus.zq3/Haus_BT.zq3"), HasText("benötigt wird"));
    EXPECT_THAT(tryToDelete("Haus.zq3/Plan_EV.zq3"), HasText("Um die Anlage löschen zu können"));
    choose("Haus.zq3/Plan_EV.zq3");
    press(Qt::Key_X, Qt::ControlModifier);
    choose("Haus.zq3");
    naming("Anders", [&] { press(Qt::Key_V, Qt::ControlModifier); });
    EXPECT_EQ(told(), "Sie können die Anlage Plan nicht verschieben, weil auf die Anlage noch zugegriffen wird.");
    EXPECT_THAT(tryToDelete("Haus.zq3"), HasText("Um das Projekt zu löschen"));
    // The refused deletion left the project selected, so the cut applies to Haus.zq3 without
    // another choose(). F2 below builds on the same selection.
    press(Qt::Key_X, Qt::ControlModifier);
    naming("Anders", [&] { press(Qt::Key_V, Qt::ControlModifier); });
    EXPECT_THAT(told(), HasText("nicht verschieben"));
    press(Qt::Key_F2);
    type("Anders");
    press(Qt::Key_Return);
    EXPECT_THAT(told(), HasText("Um das Projekt zu löschen"));
    // A refused rename must not leave the pages locked: the fields can still be edited.
    EXPECT_TRUE(firstAddressField(*window).isEnabled());

    closeModules();
    // With the module closed the deletion is possible, and now the answer alone decides. No keeps
    // the three files.
    tryToDelete("Haus.zq3", Answer::No);
    EXPECT_THAT(files("Haus.zq3"), ElementsAre("Haus_BT.zq3", "Haus_PR.zq3", "Plan_EV.zq3"));
    tryToDelete("Haus.zq3/Plan_EV.zq3");
    EXPECT_THAT(files("Haus.zq3"), ElementsAre("Haus_BT.zq3", "Haus_PR.zq3"));
    tryToDelete("Haus.zq3");
    EXPECT_FALSE(core::folderExists(path("Haus.zq3")));
    // After the project is gone, the selection moves up to the folder that held it.
    EXPECT_EQ(tree().GetPath(), path());
}

TEST_F(ProjectWindow, DeletingAFolderThatIsNoProjectIsRefusedFromEveryRoad) {
    newProject("Haus");
    core::makeFolder(path("Ablage"));
    const QDir folder(path());
    const QStringList before = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    FileTree& view = tree().view();
    tree().refreshFolder(path());
    Node* root = static_cast<Node*>(view.topLevelItem(0));
    ASSERT_TRUE(root);
    // A plain folder tells why it stays; the folder for projects, a drive, and the computer above it stay silently.
    const std::vector<std::pair<Node*, QString>> cases{
        {view.FindPathNode(path("Ablage")),
         "Sie können diesen Ordner nicht löschen.\r\nEs handelt sich hierbei um keinen Projektordner."},
        {view.FindPathNode(path()), ""},
        {root, ""}};
    for (const auto& [node, message] : cases) {
        ASSERT_TRUE(node);
        SCOPED_TRACE(node->text(0).toStdString());
        // Both ways of deleting are tried on the same node, because a refusal leaves it in place
        // for the second one.
        for (const auto& remove : std::vector<std::function<void()>>{
                 [&] { press(Qt::Key_Delete); },
                 [&] { window->ReceiveABToolClick(applib::CZQActiveBar::MNU_DELETE_TOOLNAME); }}) {
            regainFocus();
            tree().setFocus();
            view.setCurrentItem(node);
            settle();
            remove();
            // Compares the whole text, so the two cases with an empty message also prove that
            // nothing was said.
            EXPECT_EQ(told(), message);
        }
    }
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST_F(ProjectWindow, AFileInUseIsCopiedAndItsCopyCompactedWhileAFreeOneIsCompactedBeforeTheCopy) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_EV.zq3", "Plan");
    closeModules();
    // Lets go of the databases that the tree holds, because the file is next written to directly.
    tree().CloseAllDBs();
    const QString plan = path("Haus.zq3/Plan_EV.zq3");
    {
        // Room left by data that was taken away again, which a compaction gives back.
        store::Database file(plan);
        // The query writes 500 rows of 1000 random bytes, about half a megabyte, and drops them.
        // SQLite keeps the freed pages in the file, so it stays large until it is compacted. The
        // block closes the database before the size is taken.
        file.execute("CREATE TABLE Ballast(x); INSERT INTO Ballast WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                     "SELECT i + 1 FROM n WHERE i < 500) SELECT randomblob(1000) FROM n; DROP TABLE Ballast");
    }
    const qint64 grown = QFileInfo(plan).size();
    const auto copyPlanAs = [&](const QString& name) {
        choose("Haus.zq3/Plan_EV.zq3");
        press(Qt::Key_C, Qt::ControlModifier);
        choose("Haus.zq3");
        naming(name, [&] { press(Qt::Key_V, Qt::ControlModifier); });
    };

    ASSERT_TRUE(window->ModulSelected(applib::ModuleFile::fromPath(plan)));  // its module holds it
    copyPlanAs("Kopie");
    EXPECT_EQ(told(), "");
    EXPECT_EQ(QFileInfo(plan).size(), grown) << "a file in use is left as it is";
    ASSERT_TRUE(core::fileExists(path("Haus.zq3/Kopie_EV.zq3")));
    // The source could not be compacted while in use, so the saving has to come from compacting
    // the copy.
    EXPECT_LT(QFileInfo(path("Haus.zq3/Kopie_EV.zq3")).size(), grown);

    closeModules();
    copyPlanAs("Zweite");
    EXPECT_EQ(told(), "");
    // This time the original itself has shrunk, as it was free and was compacted ahead of the
    // copy. Comparing the data then shows that nothing was lost on the way.
    EXPECT_LT(QFileInfo(plan).size(), grown);
    EXPECT_EQ(dataOf(path("Haus.zq3/Zweite_EV.zq3")), dataOf(plan));
}

TEST_F(ProjectWindow, ConvertsThePreviousLayoutButAsksBeforeReplacing) {
    // Builds two projects in the previous layout from the example's project file. Alt has no
    // counterpart in the new layout, while Beispiel.zq3 already exists and would have to be
    // replaced.
    for (const QString name : {"Alt", "Beispiel"}) {
        core::makeFolder(path(name + ".zq"));
        core::copyPath(path("Beispiel.zq3/Beispiel_PR.zq3"), path(name + ".zq/" + name + ".PR"));
    }
    press(Qt::Key_F5);
    // No answer was prepared, so the existing project has to stay complete. Its Beispiel_BT.zq3 is
    // the proof, since the old folder has no such file.
    EXPECT_THAT(told(), HasText("Beispiel.zq3"));
    EXPECT_THAT(files("Beispiel.zq3"), testing::Contains("Beispiel_BT.zq3"));
    EXPECT_TRUE(firstAddressField(*window).isEnabled());

    choose("Alt.zq");
    EXPECT_EQ(tree().databases().project, path("Alt.zq3/Alt_PR.zq3"));
    // With Yes the old project takes the place of the new one instead of being merged into it:
    // just the project file is left, and the tree shows a single node for the path.
    ui.answers = {Answer::Yes};
    choose("Beispiel.zq");
    EXPECT_THAT(tree().view().shownNodes(path("Beispiel.zq3")), ElementsAre(tree().view().selectedNode()));
    EXPECT_THAT(files("Beispiel.zq3"), ElementsAre("Beispiel_PR.zq3"));
}

TEST_F(ProjectWindow, AFileMadeForOneBeingOpenedShowsAsAFileWhileTheTreeStaysOnTheFileOpened) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_EV.zq3", "Plan");
    closeModules();
    tree().CloseAllDBs();
    core::removePath(path("Haus.zq3/Haus_BT.zq3"));
    // The tree now shows the removed file as one that could be made, a node of kind ntNewModul.
    // That is the state the call under test starts from.
    tree().MakeUpdateOverTree();
    choose("Haus.zq3/Plan_EV.zq3");
    // Looks the node up afresh each time, as a pointer kept from before may not outlive a change
    // of the tree.
    const auto componentsNode = [&] { return tree().view().FindPathNode(path("Haus.zq3/Haus_BT.zq3")); };
    ASSERT_TRUE(componentsNode());
    ASSERT_EQ(componentsNode()->kind(), NodeKind::ntNewModul);

    int clicks = 0;
    // Connected after choose(), so that its own click is not counted. The connection refers to a
    // local variable and is cut as soon as the call is over.
    const QMetaObject::Connection counting =
        QObject::connect(&tree(), &SelectionTree::NodeClick, [&](const Node&) { ++clicks; });
    EXPECT_TRUE(CreateNewModul(tree(), path("Haus.zq3/Haus_BT.zq3")));
    QObject::disconnect(counting);
    ASSERT_TRUE(componentsNode());
    EXPECT_EQ(componentsNode()->kind(), NodeKind::ntModulFile);
    EXPECT_EQ(tree().GetPath(), path("Haus.zq3/Plan_EV.zq3"));
    EXPECT_EQ(clicks, 0) << "the pages stay with the file being opened";
    EXPECT_EQ(told(), "");
}

TEST_F(ProjectWindow, OpensPathsForOtherPrograms) {
    // Each path breaks a different rule: the ending, the project folder, the kind, the folder
    // above, the project's name in the file name, and a name without a kind. Keller_BT is refused
    // in Haus.zq3, while Plan_EV is accepted below, as that kind may have a name of its own.
    const std::pair<const char*, const char*> refused[] = {
        {"Haus.zq3/Haus_BT.mdb", "nicht um eine Zq-Anlage"},
        {"Haus/Haus_BT.zq3", "nicht in einem Zq-Verzeichnis"},
        {"Haus.zq3/Haus_XY.zq3", "ist kein gültige Zq-Anlage"},
        {"Fort/Haus.zq3/Haus_BT.zq3", "Es gibt kein Verzeichnis"},
        {"Haus.zq3/Keller_BT.zq3", "entspricht nicht"},
        {"Haus.zq3/Haus.zq3", "Fehler beim Öffnen der Anlage"},
    };
    for (const auto& [name, reason] : refused)
        EXPECT_THAT(manager().OpenModul(path(name)), HasText(reason));
    // A refused path must not leave a project folder behind, though a valid one may create it.
    EXPECT_FALSE(core::folderExists(path("Haus.zq3")));

    const QString file = path("Haus.zq3/Plan_EV.zq3");
    // Neither the project nor the file exists yet. Opening a valid path makes them, and an empty
    // result means success.
    EXPECT_EQ(manager().OpenModul(file), "");
    EXPECT_EQ(tree().GetPath(), file);
    closeModules();
    core::removePath(path("Haus.zq3/Haus_BT.zq3"));
    // The file that the energy file needs is made without the pages being told of another node meanwhile.
    int clicks = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&tree(), &SelectionTree::NodeClick, [&](const Node&) { ++clicks; });
    choose("Haus.zq3/Plan_EV.zq3");
    // Drops the clicks caused by choose(), so that the count covers the creation of the file
    // alone.
    clicks = 0;
    EXPECT_TRUE(CreateNewModul(tree(), path("Haus.zq3/Haus_BT.zq3")));
    QObject::disconnect(counting);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(tree().GetPath(), file);
    EXPECT_THAT(tree().view().shownNodes(path("Haus.zq3/Haus_BT.zq3")), testing::SizeIs(1));
    // The needed file is removed once more, this time to show that OpenModul() makes it again
    // without help.
    core::removePath(path("Haus.zq3/Haus_BT.zq3"));
    EXPECT_EQ(manager().OpenModul(file), "");
    EXPECT_THAT(files("Haus.zq3"), ElementsAre("Haus_BT.zq3", "Haus_PR.zq3", "Plan_EV.zq3"));
    EXPECT_EQ(told(), "");

    closeModules();
    // Without its catalogue the module cannot start. The caller gets a general refusal as the
    // result, while the reason is told to the user.
    core::removePath(corelib::ZqPaths().CatalogPath() + "/Katalog_EV.zq3");
    EXPECT_THAT(manager().OpenModul(file), HasText("konnte nicht gestartet werden"));
    EXPECT_THAT(told(), HasText("weil der Katalog"));
    // Write protection is the next obstacle, set while the catalogue is still missing; the message
    // has to name the protection.
    QFile::setPermissions(file, QFile::ReadOwner);
    manager().OpenModul(file);
    EXPECT_THAT(told(), HasText("besitzt einen Schreibschutz"));
}

TEST_F(ProjectWindow, HandsADamagedModuleFileToItsModuleWithoutTouchingIt) {
    const QString file = path("Haus.zq3/Plan_EV.zq3");
    ASSERT_EQ(manager().OpenModul(file), "");
    closeModules();
    // Discards what the first opening may have said, so that the later check sees the damaged
    // file's messages alone.
    told();
    const QByteArray sound = core::readFile(file);
    const QByteArray cut = sound.left(sound.size() / 2);
    core::writeFile(file, cut);
    // The module is the one to tell why the file cannot be used: the manager neither reads nor measures it.
    EXPECT_THAT(manager().OpenModul(file), HasText("konnte nicht gestartet werden"));
    EXPECT_THAT(told().toStdString(), testing::Not(testing::HasSubstr("ModulSelected")));
    // Compared with == inside EXPECT_TRUE, so that a failure does not print the contents of a
    // binary file.
    EXPECT_TRUE(core::readFile(file) == cut);
}

TEST_F(ProjectWindow, OffersToCompactUntilThatSucceeds) {
    const QString file = path("Haus.zq3/Haus_BT.zq3");
    ASSERT_EQ(manager().OpenModul(file), "");
    closeModules();
    {
        const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(file);
        connection->database().execute("CREATE TABLE ballast AS SELECT zeroblob(600000)");
        connection->database().execute("DROP TABLE ballast");
    }
    const auto open = [&](Answer answer) {
        ui.answers = {answer};
        EXPECT_EQ(manager().OpenModul(file), "");
        return told();
    };
    EXPECT_THAT(open(Answer::No), HasText("sollten bereinigt werden"));
    // The module opened by the line before still holds the file, so even Yes cannot compact it
    // now, and the offer has to come again later.
    EXPECT_THAT(open(Answer::Yes), HasText("wird jetzt übersprungen"));
    closeModules();
    const qint64 before = QFileInfo(file).size();
    EXPECT_THAT(open(Answer::Yes), HasText("sollten bereinigt werden"));
    EXPECT_LT(QFileInfo(file).size(), before);
    // The file is compact now, so the prepared Yes is not needed and nothing is said.
    EXPECT_EQ(open(Answer::Yes), "");
}

TEST_F(ProjectWindow, RemembersTheLastFiveModuleFiles) {
    // Eight names go in. "c" is the same file as "C" apart from case and moves to the front,
    // giving c, Notiz_XY, F, E, D as the five that are kept, numbered from 0.
    for (const char* name : {"A", "B", "C", "D", "E", "F", "Notiz_XY", "c"})
        AddModulToLastSelectModuls(path("H&H.zq3/") + '/' + name + (QString(name).contains('_') ? ".zq3" : "_EV.zq3"));
    // Entry 2 is F, which does not exist on disk. It is reported and dropped from the list, so E
    // and D move up to places 2 and 3.
    manager().ABToolClick("tLastOpenModul2");
    EXPECT_THAT(told(), HasText("F_EV.zq3\r\nexistiert nicht mehr"));
    // The entries are read after the band has opened, with its name in capitals here. In their
    // texts the ampersand of H&H is doubled, as a single one would mark a shortcut key.
    manager().ABBandOpen("BDPROJECT");
    QStringList entries;
    for (const QString& tool : manager().GetActiveBar().band("bdProject").tools.filter("tLastOpenModul"))
        entries << tool + ' ' + manager().GetActiveBar().tool(tool).text().remove("H&&H\\Energieeinsparverordnung ");
    // A file of a kind that is not installed here keeps its place in the list without being offered.
    EXPECT_THAT(entries, ElementsAre("tLastOpenModul0 &1. c", "tLastOpenModul2 &3. E", "tLastOpenModul3 &4. D"));
}

TEST_F(ProjectWindow, EachWorkerHasTemplatesAndAPlace) {
    newProject("Haus");
    auto& field = control<QLineEdit>(*window, "zqtbBearbeiter");
    enter(field, "ab");
    // Without a Yes an unknown worker is not taken on, and the field goes back to the one before.
    EXPECT_EQ(field.text(), "zq");
    ui.answers = {Answer::Yes};
    enter(field, "ab");
    // The new worker starts on the example, not on Haus.zq3, which is the place of the worker zq.
    // The last line of the test returns there.
    EXPECT_EQ(tree().GetPath(), path("Beispiel.zq3"));

    tabs("tsProjectTree").setCurrentIndex(1);
    FileTree& templates = window->findChild<VorgabeBaum*>()->view();
    templates.setCurrentItem(templates.GetRootNode()->findChild("ab_EV.zq3"));
    EXPECT_THAT(captionsOf(tabs()), ElementsAre("Adressen", "Beschreibung-Anlage"));
    expectTidy(manager(), "templates");
    tabs("tsProjectTree").setCurrentIndex(0);
    EXPECT_EQ(captionsOf(tabs()).size(), 4);

    ASSERT_TRUE(start());
    EXPECT_EQ(applib::CZqGlobals().KurzBezBearbeiter(), "ab");
    told();
    // Writes a worker into the settings who was not set up, to see the next start report it.
    applib::CzqIniManager(applib::CZqGlobals::GetZQIniFile()).WriteString(iniSection, "Bearbeiter", "xy");
    ASSERT_TRUE(start());
    EXPECT_THAT(told(), HasText("Der frühere Bearbeiter xy"));
    // The short name is recognised whatever its case.
    enter(control(*window, "zqtbBearbeiter"), "ZQ");
    EXPECT_EQ(tree().GetPath(), path("Haus.zq3"));
}

TEST_F(ProjectWindow, DoesNotStartOnAProtectedCatalogue) {
    // Read permission alone is left on the project catalogue; start() has to refuse and name the
    // file.
    QFile::setPermissions(corelib::ZqPaths().CatalogPath() + "/Katalog_PR.zq3", QFile::ReadOwner);
    EXPECT_FALSE(start());
    EXPECT_THAT(told(), HasText("Katalog_PR.zq3\r\nhat einen Schreibschutz."));
}

}  // namespace
}  // namespace projmod

namespace projmod {
namespace {

TEST_F(ProjectWindow, TheTabKeyGoesFromPartToPartOfTheWindow) {
    // tabbing() takes the modifier for each press of the Tab key, so a list of these two constants
    // reads as a route through the window.
    constexpr Qt::KeyboardModifiers tab = Qt::NoModifier;
    constexpr Qt::KeyboardModifiers back = Qt::ShiftModifier;
    choose("Beispiel.zq3");
    tree().view().setFocus();
    EXPECT_THAT(tabbing({tab, tab, tab}), ElementsAre("tsProject", "tsAdressKartei", "zqtbName"));
    // Above the tree, the worker's box and the buttons; "Neue Anlage" is greyed on a project.
    EXPECT_THAT(tabbing({back, back, back, back, back, back, back}),
                ElementsAre("tsAdressKartei", "tsProject", "zqtvwProject", "Neues Projekt", "...", "zqtbBearbeiter",
                            "tsProjectTree"));
    // Backwards from the trees' strip into the last field of the page in front, and field by field out of it.
    EXPECT_THAT(tabbing({back, back, tab, tab, tab}),
                ElementsAre("Adress-Kartei", "zqtbEMail", "Adress-Kartei", "tsProjectTree", "zqtbBearbeiter"));

    tabs().setCurrentIndex(ProjectPages::tkBeschreibung);
    tabs().tabBar()->setFocus();
    // The first stop on this page is not given by name. What matters is that it lies within the
    // page and that one more step leaves it; the way back is checked against the same name.
    const QStringList description = tabbing({tab, tab});
    EXPECT_NE(description[0], "tsProjectTree");
    EXPECT_EQ(description[1], "tsProjectTree");
    EXPECT_THAT(tabbing({back, back}), ElementsAre(description[0], "tsProject"));

    // With no project there are no pages: from the tree to its strip, or to the overview of all projects.
    choose({});
    EXPECT_THAT(tabbing({tab, tab}), ElementsAre("tsProjectTree", "zqtbBearbeiter"));
    manager().ABToolClick("TPROJUSICHTUALLEPROJ");
    auto* overview = window->findChild<ProjUSichtUAlleProj*>();
    ASSERT_TRUE(overview);
    tree().view().setFocus();
    press(Qt::Key_Tab);
    // The overview may choose which of its widgets takes the focus, so the check asks whether it
    // lies inside. The next step has to lead out again to the trees' strip.
    EXPECT_TRUE(overview->isAncestorOf(QApplication::focusWidget()));
    EXPECT_THAT(tabbing({tab, tab}), ElementsAre("tsProjectTree", "zqtbBearbeiter"));

    // With the templates in front, the way leads from the strip to their tree and on to the strip
    // of the pages.
    tabs("tsProjectTree").setCurrentIndex(1);
    tabs("tsProjectTree").tabBar()->setFocus();
    EXPECT_THAT(tabbing({tab, tab}), ElementsAre("zqtvwVorgabe", "tsProject"));
}

}  // namespace
}  // namespace projmod

namespace projmod {
namespace {

TEST_F(ProjectWindow, RefreshKeepsTheSelectionAndTheOpenBranches) {
    // As the window opens, on the example; then on a project made since.
    for (const QString project : {"Beispiel.zq3", "Haus.zq3"}) {
        // The second project is made inside the loop, so the first round sees the window just as
        // it opened.
        if (project == "Haus.zq3")
            newProject("Haus");
        choose(project);
        tree().view().selectedNode()->setExpanded(true);
        press(Qt::Key_F5);
        EXPECT_EQ(tree().GetPath(), path(project));
        EXPECT_TRUE(tree().view().selectedNode()->isExpanded());
    }
    // A file made beside the selected one and deleted again, with F5 after each.
    const QString selected = "Beispiel.zq3/Beispiel_EV.zq3";
    choose(selected);
    // Aaa comes before Beispiel in the alphabet, so in a tree sorted by name the selected row
    // moves down and up again. The selection has to follow the file, not the row.
    ASSERT_TRUE(QFile::copy(path(selected), path("Beispiel.zq3/Aaa_EV.zq3")));
    press(Qt::Key_F5);
    EXPECT_EQ(tree().GetPath(), path(selected));
    ASSERT_TRUE(QFile::remove(path("Beispiel.zq3/Aaa_EV.zq3")));
    press(Qt::Key_F5);
    EXPECT_EQ(tree().GetPath(), path(selected));
    EXPECT_EQ(told(), "");
}

TEST_F(ProjectWindow, AValveWindowTitleNamesTheKindAndTellsAProjectCatalogue) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_RV.zq3", "Ventile");
    // The title gives the project folder without its ending, and both titles below share this
    // text.
    const QString standard = "Schnellauslegung/Rapidval Ventile - " + path("Haus");
    EXPECT_EQ(window->barOwner()->windowTitle(), standard);
    closeModules();

    const QString file = path("Haus.zq3/Ventile_RV.zq3");
    // The databases are closed before a catalogue is copied into the project, which has to happen
    // before the module is opened again.
    tree().CloseAllDBs();
    ASSERT_TRUE(CopyCatalog("RV", corelib::ZqPaths().CatalogPath(), projectCatalogueFolder(path("Haus.zq3")), false));
    // This mark in the file makes the title warn of a project catalogue; the rest of the title
    // stays the same.
    SetProjectCatalogType(file, corehub::ZqDbCatalogTypeLocal);
    EXPECT_EQ(manager().OpenModul(file), "");
    EXPECT_EQ(window->barOwner()->windowTitle(), "*** PROJEKTKATALOG *** " + standard);
    EXPECT_EQ(told(), "");
}

}  // namespace
}  // namespace projmod
