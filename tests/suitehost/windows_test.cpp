/*
 * Works the main window as a user would: opening, arranging and closing module windows, clicking
 * tools, dragging commands onto bars and starting again to see what was kept. The modules are the
 * fixture's TestModule, whose log and switches show what reached them and let them refuse or fail.
 * Much takes effect only when events are processed, so the tests settle or wait before they look.
 * A project window is open after each successful start without a file, and the window counts
 * include it. The last tests need no main window and check the product box, the screen warnings
 * and the start sizes.
 */
#include "applib/ini/ini_file.h"
#include "platform/core/library.h"
#include "platform/core/locale.h"
#include "platform/core/twips.h"
#include "platform/forms/bar/customise_dialog.h"
#include "suitehost/host_fixture.h"
#include "suitehost/shell/start/program.h"
#include "suitehost/shell/windows/info_box.h"
#include "suitehost/shell/windows/main_window.h"
#include "suitehost/shell/windows/start_size.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QRegion>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QToolBar>
#include <QTreeWidget>

#include <sys/wait.h>
#include <unistd.h>

namespace suitehost {
namespace {

using namespace testing_support;
using testing::ElementsAre;

TEST_F(Host, WindowsSwapTheirMenusAndAFileOpensOnlyOnce) {
    ASSERT_TRUE(start());
    EXPECT_EQ(menuTitles(), "PR Fenster ?");
    TestModule& energy = open("EV", "Variante");
    EXPECT_EQ(window->barOwner()->windowTitle(), "Energieeinsparverordnung Variante - " + project.chopped(4));
    open("BT", "Haus");
    EXPECT_EQ(menuTitles(), "BT Fenster ?");

    // Code and name are compared without regard to case: the same module comes back and no second
    // window is made.
    EXPECT_EQ(&open("ev", "VARIANTE"), &energy);
    EXPECT_EQ(menuTitles(), "EV Fenster ?");
    // The second menu is "Fenster", between the module's own menu and "?".
    QMenu* list = window->menuBar()->actions()[1]->menu();
    Q_EMIT list->aboutToShow();
    // The windows are listed in the order they were opened, PR, EV, BT, although EV is in front
    // now.
    EXPECT_EQ(list->actions().last()->text(), "&3. Bauteile Haus");
    list->actions().last()->trigger();
    settle();
    EXPECT_EQ(menuTitles(), "BT Fenster ?");

    clickTool("tExitModul");
    // When the window in front closes, the one used before it takes over the bar.
    EXPECT_EQ(&active(), &energy);
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(Host, TiledWindowsLeaveTheRowOfMinimisedOnesInSight) {
    ASSERT_TRUE(start());
    testing_support::show(*window, {1280, 800});
    open("EV", "Variante");
    open("BT", "Haus");
    CfrmMDIChild* minimised = window->barOwner();
    minimised->showMinimized();
    settle();
    // Taken before tiling, as the tiled windows must stay clear of this place and the minimised
    // one must not move from it.
    const QRect icon = minimised->geometry();
    const QRect area = window->area().viewport()->rect();
    ASSERT_TRUE(area.contains(icon));
    for (const char* tool : {"tHorizontal", "tVertikal"}) {
        SCOPED_TRACE(tool);
        clickTool(tool);
        QRegion tiled;
        for (const CfrmMDIChild* child : window->moduleWindows()) {
            if (child == minimised)
                continue;
            EXPECT_FALSE(child->geometry().intersects(icon)) << child->windowTitle().toStdString();
            tiled += child->geometry();
        }
        // What the row of minimised windows leaves is filled.
        EXPECT_EQ(tiled.boundingRect(), QRect(area.topLeft(), QSize(area.width(), icon.top())));
        EXPECT_EQ(minimised->geometry(), icon);
    }
}

TEST_F(Host, CascadedWindowsAreOfOneSizeSteppedByATitleBarWithTheActiveOneInFront) {
    ASSERT_TRUE(start());
    testing_support::show(*window, {1280, 800});
    open("EV", "Variante");
    open("BT", "Haus");
    // Shrinks all windows first, so that the sizes checked below can only come from the cascading.
    for (CfrmMDIChild* child : window->moduleWindows())
        child->setGeometry(0, 0, 120, 60);  // as small as the windows themselves would allow
    CfrmMDIChild* front = window->barOwner();
    clickTool("tUeberlappend");

    const QRect area = window->area().viewport()->rect();
    QList<QPoint> corners;
    for (const CfrmMDIChild* child : window->moduleWindows()) {
        EXPECT_TRUE(area.contains(child->geometry())) << child->windowTitle().toStdString();
        EXPECT_EQ(child->size(), window->moduleWindows().front()->size());
        EXPECT_GE(child->width(), area.width() * 2 / 3);
        EXPECT_GE(child->height(), area.height() * 2 / 3);
        corners << child->pos();
    }
    // The set drops equal corners, so it is as large as the list only if no two windows lie on the
    // same spot.
    EXPECT_EQ(QSet<QPoint>(corners.begin(), corners.end()).size(), corners.size()) << "each its own step";
    EXPECT_EQ(window->barOwner(), front);
    // childAt gives the innermost widget at that point, so the loop climbs through the parents to
    // the module window that holds it.
    QWidget* onTop = window->area().viewport()->childAt(front->geometry().bottomRight() - QPoint(5, 5));
    while (onTop && !qobject_cast<CfrmMDIChild*>(onTop))
        onTop = onTop->parentWidget();
    EXPECT_EQ(onTop, front) << "the active window lies on top";
}

TEST_F(Host, WhenAModalWindowClosesTheOneBehindItIsActiveAgainAlsoWithoutAWindowManager) {
    ASSERT_TRUE(start());
    show(*window);
    QDialog outer(window.get());
    QDialog inner(&outer);
    // Both watchers have to be in place before exec, which does not return until its dialog is
    // closed; the code in them runs while it is open.
    const NextDialog outerShown([&](QDialog& shown) {
        const NextDialog innerShown([](QDialog&) {});
        inner.exec();
        EXPECT_TRUE(innerShown.opened());
        // Activation is passed on by events, so it is looked at only after they have run.
        settle();
        EXPECT_EQ(QApplication::activeWindow(), &shown);
    });
    outer.exec();
    EXPECT_TRUE(outerShown.opened());
    settle();
    EXPECT_EQ(QApplication::activeWindow(), window.get());
}

TEST_F(Host, AnEndRequestDuringAModulesDialogWaitsForItsHandler) {
    ASSERT_TRUE(start());
    TestModule& energy = open("EV", "A");
    bool handlerEnded = false;
    energy.onTool = [&] {
        QDialog question(window.get());
        // The test itself runs outside any event loop.
        QTimer::singleShot(0, window.get(), [&] { endAsRequested(*window, 0); });
        // exec runs an event loop of its own inside the module's handler, and the request to end
        // arrives in it. Were the windows closed at that moment, the module would be destroyed
        // while its handler is still running, so the request may only cancel the dialog and has to
        // wait with the rest.
        question.exec();
        // The dialog was cancelled, and the module is still there for the rest of its handler.
        EXPECT_EQ(question.result(), QDialog::Rejected);
        // The project window and EV.
        EXPECT_EQ(window->moduleWindows().size(), 2);
        handlerEnded = true;
    };
    clickTool("tOwn");
    EXPECT_TRUE(handlerEnded);
    // The postponed end comes at some later turn of the event loop, so the test keeps turning it
    // for up to two seconds.
    for (QDeadlineTimer wait(2000); window->isVisible() && !wait.hasExpired(); QThread::msleep(5))
        settle();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Host, AModuleThatCannotOpenLeavesNoWindow) {
    ASSERT_TRUE(start());
    // This module throws in FormLoad, after its bar is built; KL below has no factory and gets no
    // further than the lookup.
    EXPECT_FALSE(window->ModulSelected({"EV", project, "Defekt"}));
    EXPECT_FALSE(window->ModulSelected({"KL", project, "Haus"}));
    EXPECT_THAT(ui().shown(),
                testing::AllOf(HasText("CreateNewMDIChild: keine Datenbank"), HasText("ist nicht installiert")));
    EXPECT_EQ(window->moduleWindows().size(), 1);
}

TEST_F(Host, AModuleThatRefusesStopsTheShutdown) {
    ASSERT_TRUE(start());
    TestModule& energy = open("EV", "A");
    open("BT", "Haus");
    energy.refuses = true;
    EXPECT_FALSE(window->close());
    // Three windows were open. One that agreed was already closed when EV refused, so two are left
    // and the shutdown ends there.
    EXPECT_EQ(window->moduleWindows().size(), 2);
    // The settings are written by a completed shutdown only.
    EXPECT_FALSE(core::fileExists(applib::CZqGlobals::GetZQIniFile()));

    // An abort asks the module to unload under a mode of its own, 1001, after the 1 of the
    // shutdown. It refuses again and so is still there for its log to be read.
    energy.prop->zqThrow(corelib::ZqErrorKind_abort);
    settle();
    EXPECT_THAT(energy.log, ElementsAre("unload 1", "unload 1001"));

    energy.refuses = false;
    // Goes through a copy, because each closing takes a window out of the list itself.
    for (CfrmMDIChild* child : QList(window->moduleWindows()))
        child->close();
    settle();
    // Closing the last module window ends the main window as well.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Host, AnEditingKeyActsOnceAndOtherToolsWaitForTheClickToEnd) {
    ASSERT_TRUE(start());
    TestModule& module = active();
    auto* field = new QLineEdit("abc", &module);
    // A widget that does not edit text, to take the focus away from the field.
    auto* other = new QWidget(&module);
    field->show();
    other->show();
    show(*window);
    const QSignalSpy edits(&applib::CZqGlobals().ZqComEvents(), &applib::CZqComEvents_t_::ActiveBarToolClickToCM);

    field->setFocus();
    field->setCursorPosition(0);
    press(Qt::Key_Delete);
    EXPECT_EQ(field->text(), "bc");
    // With the focus in a text field the key belongs to the field. Passing it on to the control
    // manager as well would delete twice.
    EXPECT_EQ(edits.size(), 0);
    other->setFocus();
    press(Qt::Key_Delete);
    // Outside a text field the same key becomes the editing tool and is sent on once.
    EXPECT_EQ(edits.size(), 1);
    press(Qt::Key_F1);
    EXPECT_THAT(ui().helpTopics, ElementsAre("PR"));

    // The name is found without regard to case and reported as the bar spells it. The log stays
    // empty until the events run, so a tool cannot act in the middle of the call that sent it.
    module.prop->SendABToolClick("TOWN");
    EXPECT_TRUE(module.log.isEmpty());
    settle();
    EXPECT_THAT(module.log, ElementsAre("tOwn"));
}

TEST_F(Host, AMessageOpensItsTargetAndNamesItsSender) {
    ASSERT_TRUE(start());
    TestModule& energy = open("EV", "Variante 1");
    corelib::CZqXml message(100);
    // The target is only a module number, so the file is made up from the project's own name: the
    // project Haus.zq3 and BT give Haus_BT.zq3.
    EXPECT_TRUE(energy.prop->SendZqModulMsg(corelib::ZqModulBT, message));
    EXPECT_EQ(active().prop->FullModulPath(), project + "/Haus_BT.zq3");
    EXPECT_EQ(active().log.value(0), project + "/Variante 1_EV.zq3");
    // This target is a full path, and its module fails while loading, so the sender gets false and
    // the user is told which module it was.
    EXPECT_FALSE(energy.prop->SendZqModulMsg(project + "/Defekt_EV.zq3", message));
    EXPECT_THAT(ui().shown(), HasText("Das Defekt.EV-Modul"));
}

TEST_F(Host, AQuickClickNeedsExactlyOneTarget) {
    ASSERT_TRUE(start());
    open("BT", "Haus");
    clickTool("tQuickClicksEV");
    // No EV window is open and no EV file lies in the project, so there is nothing to go to.
    EXPECT_THAT(ui().shown(), HasText("Es ist keine Energieeinsparverordnung-Anlage"));
    makeFile("A_EV.zq3");
    // Written in other case on purpose: it still counts as an EV file, which makes two.
    makeFile("b_ev.ZQ3");
    clickTool("tQuickClicksEV");
    EXPECT_THAT(ui().shown(), HasText("Es sind mehrere"));

    TestModule& energy = open("EV", "A");
    clickTool("tQuickClicksBT");
    EXPECT_EQ(active().prop->Modul(), "BT");
    // Both files are still there, but one of them now has a window, and an open window settles the
    // choice.
    clickTool("tQuickClicksEV");
    EXPECT_EQ(&active(), &energy);
}

TEST_F(Host, PlacementToolBarsAndSwitchesPersistAndSurviveDamage) {
    const QStringList arguments{"-MODUL", makeFile("Plan ä_EV.zq3")};
    // Looked up anew at each use, because every start builds a new main window with new bars.
    const auto toolBar = [&] { return window->findChild<QToolBar*>("Standard"); };
    ASSERT_TRUE(start(arguments));
    const QString editorFolder = applib::CZqGlobals().GetBearbeiterPfad();
    // The layout EV.tb is kept in this folder, so it has to exist before the window closes and
    // saves.
    core::makeFolder(editorFolder);
    window->showNormal();
    window->resize(700, 500);
    toolBar()->hide();
    clickTool("tZqIntelliSense");
    ASSERT_TRUE(window->close());

    ASSERT_TRUE(start(arguments));
    EXPECT_EQ(window->size(), QSize(700, 500));
    EXPECT_TRUE(toolBar()->isHidden());
    EXPECT_FALSE(applib::CZqGlobals().ZqIntelliSense());

    // What a save stopped before its rename left beside the layout is gone after the next start, before anything
    // is saved: the staging folder of the stopped process with its half layout, and the file an earlier version
    // left. The layout stays.
    const pid_t stoppedProcess = fork();
    if (stoppedProcess == 0)
        _exit(0);
    ASSERT_EQ(waitpid(stoppedProcess, nullptr, 0), stoppedProcess);
    // Lets the program's own pattern name the folder, so that it looks as a save would have left
    // it, with the process number between two hyphens.
    QTemporaryDir own(core::processFolderPattern(editorFolder, ".omnivar-"));
    ASSERT_TRUE(own.isValid());
    // The folder is about to be renamed, and what becomes of it is for the next start to decide,
    // not for this object.
    own.setAutoRemove(false);
    const QString stopped =
        QString(own.path()).replace(QString("-%1-").arg(getpid()), QString("-%1-").arg(stoppedProcess));
    // Fails if the pattern no longer contains the process number; the replacement would then have
    // changed nothing and the folder would still pass for that of a living process.
    ASSERT_NE(stopped, own.path());
    ASSERT_TRUE(QDir().rename(own.path(), stopped));
    core::writeFile(stopped + "/EV.tb", "half a layout");
    core::writeFile(editorFolder + "/EV.tb.aB3xY9", "half a layout");
    ASSERT_TRUE(start(arguments));
    EXPECT_FALSE(QFileInfo::exists(stopped));
    EXPECT_FALSE(QFileInfo::exists(editorFolder + "/EV.tb.aB3xY9"));
    EXPECT_TRUE(toolBar()->isHidden());
    // The filter matches any name containing EV.tb, so a leftover with an ending added would show
    // up beside the layout.
    EXPECT_EQ(QDir(editorFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter("EV.tb"),
              QStringList{"EV.tb"});

    // Damages both stores at once, the layout by a torn end and the settings by stray bytes and
    // impossible numbers. The start falls back to a maximised window with the bar shown and
    // reports no error.
    core::writeFile(editorFolder + "/EV.tb", core::readFile(editorFolder + "/EV.tb").chopped(9) + "\xFF\xFF\xFF");
    core::writeFile(applib::CZqGlobals::GetZQIniFile(),
                    "\xFF[\n[Start]\nWindowState=0\nLeft=2000000000\nWidth=2000000000");
    ASSERT_TRUE(start(arguments));
    EXPECT_TRUE(window->isMaximized());
    EXPECT_FALSE(toolBar()->isHidden());
    EXPECT_TRUE(ui().errors.empty());

    // A negative width stands for 500 twips, as narrow as the window lets itself be made.
    core::writeFile(applib::CZqGlobals::GetZQIniFile(),
                    "[Start]\nWindowState=0\nLeft=10\nTop=10\nWidth=-3\nHeight=450");
    ASSERT_TRUE(start(arguments));
    EXPECT_FALSE(window->isMaximized());
    // expandedTo takes the larger value for width and height separately. Only the negative width
    // goes through twips, while the height of 450 is meant in pixels.
    EXPECT_EQ(window->size(), QSize(core::toPixels(500), 450).expandedTo(window->minimumSizeHint()));
}

TEST_F(Host, ABarOfTheUsersOwnWithACommandDraggedOntoItIsKeptForTheNextStart) {
    const QStringList arguments{"-MODUL", makeFile("Plan_EV.zq3")};
    // Finds the bar by the title the user gave it, and returns null while there is none.
    const auto ownBar = [&]() -> QToolBar* {
        for (QToolBar* toolBar : window->findChildren<QToolBar*>())
            if (toolBar->windowTitle() == "Meine")
                return toolBar;
        return nullptr;
    };
    ASSERT_TRUE(start(arguments));
    core::makeFolder(applib::CZqGlobals().GetBearbeiterPfad());
    // Qt hands the popup menu over to the caller, hence the delete. Its last entry opens the
    // dialog for customising the bars.
    QMenu* menu = window->createPopupMenu();
    menu->actions().last()->trigger();
    delete menu;
    auto& dialog = control<QDialog>(*window, "customise");
    EXPECT_EQ(dialog.windowTitle(), "Anpassen");
    // Set before the click, since the button asks for the name in a dialog that has to be answered
    // before the click returns.
    const NextDialog naming([](QDialog& asking) { enter(control<QLineEdit>(asking, "name"), "Meine"); });
    click(dialog, "Neu...");
    ASSERT_TRUE(ownBar());
    QMimeData command;
    command.setData(forms::commandFormat, "tOwn");
    // The drag is played with events sent by hand: entering comes first, as in a real drag, and
    // the drop follows.
    QDragEnterEvent arrival(ownBar()->rect().center(), Qt::CopyAction, &command, Qt::LeftButton, {});
    QApplication::sendEvent(ownBar(), &arrival);
    QDropEvent drop(ownBar()->rect().center(), Qt::CopyAction, &command, Qt::LeftButton, {});
    QApplication::sendEvent(ownBar(), &drop);
    EXPECT_EQ(ownBar()->actions().size(), 1);
    // Right of the new bar the line is empty up to the quick clicks; what is dropped there goes to the end of the
    // new bar.
    QToolBar& quickClicks = control<QToolBar>(*window, "bdQuickClicks");
    ASSERT_EQ(quickClicks.y(), ownBar()->y());
    const int quickTools = static_cast<int>(quickClicks.actions().size());
    QMimeData another;
    another.setData(forms::commandFormat, "tInfo");
    // Two pixels from the left edge is on the bar's grip and left of its first tool, so the drop
    // counts as falling into the gap before this bar.
    const QPoint grip(2, quickClicks.height() / 2);
    QDragEnterEvent over(grip, Qt::CopyAction, &another, Qt::LeftButton, {});
    QApplication::sendEvent(&quickClicks, &over);
    EXPECT_TRUE(over.isAccepted());
    QDropEvent onGrip(grip, Qt::CopyAction, &another, Qt::LeftButton, {});
    QApplication::sendEvent(&quickClicks, &onGrip);
    ASSERT_EQ(ownBar()->actions().size(), 2);
    EXPECT_EQ(ownBar()->actions()[1]->objectName(), "tInfo");
    // The bar that received the event must not keep the command for itself.
    EXPECT_EQ(quickClicks.actions().size(), quickTools);

    dialog.close();
    ASSERT_TRUE(window->close());

    ASSERT_TRUE(start(arguments));
    ASSERT_TRUE(ownBar());
    // Both commands are back, the one dropped on the bar itself and the one dropped beside it.
    ASSERT_EQ(ownBar()->actions().size(), 2);
    EXPECT_EQ(ownBar()->actions()[0]->objectName(), "tOwn");
    EXPECT_TRUE(ui().errors.empty());
}

TEST(ProductBox, ListsAModuleOnlyWhenItsLibraryIsThereWithThatFilesDate) {
    Product product;
    // The factories return null because the box only lists modules and never makes one.
    for (const char* code : {"PR", "BT", "EV"})
        product.modules[code] = [] { return nullptr; };
    product.libraries["BT"] = "omnivar_core";  // a library that is there
    product.libraries["EV"] = "omnivar_no_such_module";
    // PR has no library entry and shows the program file's date, BT shows its library's, and EV is
    // left out because its library cannot be found.
    frmInfo_t_ box(product, "PR");
    QStringList rows;
    for (QTreeWidgetItemIterator row(box.findChild<QTreeWidget*>("zqVersionen")); *row; ++row)
        rows << (*row)->text(0) + " " + (*row)->text(2);
    const auto dateOf = [](const QString& file) { return core::dateText(QFileInfo(file).lastModified()); };
    EXPECT_THAT(rows, ElementsAre(applib::CZqModulDefs::GetZqModulDef("PR").m_sZqSpecDesc + " " +
                                      dateOf(QApplication::applicationFilePath()),
                                  applib::CZqModulDefs::GetZqModulDef("BT").m_sZqSpecDesc + " " +
                                      dateOf(core::libraryFile("omnivar_core"))));
}

TEST(Screen, TooSmallTooFewColoursAndLargeFontsAreToldOnce) {
    // Each case gives the screen size, the colour depth in bits, the dots per inch and the
    // warnings in order. 120 dpi is too large at 800x600 but not at 1024x768, and 8 bits are too
    // few colours where 16 are enough. At 640x480 the warning about the size replaces the one
    // about the fonts.
    const std::tuple<QSize, int, int, QStringList> cases[] = {
        {{1024, 768}, 32, 96, {}},
        {{1024, 768}, 16, 120, {}},
        {{1024, 768}, 8, 96, {"Farbpalette"}},
        {{1024, 768}, 4, 96, {"Farbpalette"}},
        {{800, 600}, 24, 120, {"Bei einer Bildschirmauflösung von 800x600 sollten Sie"}},
        {{800, 600}, 24, 96, {}},
        {{640, 480}, 1, 120, {"kleiner als 800x600\r\nEine sinnvolle", "Farbpalette"}},
    };
    for (const auto& [size, depth, dpi, expected] : cases) {
        const QStringList told = screenWarnings(size, depth, dpi);
        // Stops the test on a wrong count, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(told.size(), expected.size()) << size.width() << "x" << size.height() << "x" << depth;
        for (qsizetype i = 0; i < told.size(); ++i)
            EXPECT_THAT(told[i], HasText(expected[i]));
    }
}

TEST(StartSize, FollowsTheModulesRuleAndStaysInsideTheMainWindow) {
    // No expected rectangle reaches beyond the second size, the room inside the main window. The
    // factor enlarges the window: PR at 1.25 becomes 1000 by 750, which is 800 by 600 enlarged. EV
    // is offered a left edge of 300 but is 1088 wide, so it moves back to 192 and ends exactly at
    // 1280.
    const std::tuple<const char*, Surroundings, QRect> cases[] = {
        {"PR", {{1920, 1080}, {1920, 1000}, {24, 24}, 1.25}, {24, 24, 1000, 750}},
        {"EV", {{1280, 800}, {1280, 700}, {300, 24}, 1.25}, {192, 0, 1088, 700}},
        {"RC", {{1920, 1080}, {1000, 700}, {24, 24}, 1}, {0, 0, 1000, 700}},
        {"HK", {{1280, 1024}, {1200, 1000}, {}, 1}, {0, 0, 1080, 800}},
        {"HK", {{1024, 768}, {1000, 700}, {}, 1}, {0, 0, 1000, 630}},
        {"BT", {{800, 600}, {790, 520}, {24, 24}, 1}, {0, 0, 790, 520}},
        {"BT", {{1280, 600}, {1270, 520}, {24, 24}, 1}, {24, 0, 790, 520}},  // the 800 px extent, not the width
    };
    for (const auto& [code, around, expected] : cases)
        EXPECT_EQ(startGeometry(applib::CZqModulDefs::GetZqModulDef(code), around), expected) << code;
}

}  // namespace
}  // namespace suitehost
