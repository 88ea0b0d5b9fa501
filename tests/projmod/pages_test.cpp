/*
 * Drives the project manager in its real main window and checks what its pages, dialogs and wait
 * windows show. The ProjectWindow tests build projects and modules through the tree's own buttons,
 * act on them and then read told(), which hands over the messages and clears them, so a message
 * left unread turns up in the next check. A NextDialog with the work to do inside a dialog is set
 * up before the click that opens it, and opened() is asked afterwards. The picture page is tested
 * by itself, without the main window.
 */
#include "window_fixture.h"

#include "corelib/project/environment.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/grid_control.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/forms/controls.h"
#include "platform/grid/cells/cell_type.h"
#include "projmod/archive/dialogs.h"
#include "projmod/common/wait_window.h"
#include "projmod/pages/addresses.h"
#include "projmod/pages/overview.h"
#include "projmod/pages/picture.h"
#include "support/damaged_files.h"
#include "support/metafile.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace projmod {
namespace {

using namespace testing_support;

TEST_F(ProjectWindow, TheCardFileStartsEmptyAndFillsTheProjectsAddress) {
    newProject("Haus");
    // The checks passed in run only inside the dialog, so without the opened() at the end a dialog
    // that never came up would skip them all and the test would still pass.
    const auto openCards = [&](const std::function<void(QDialog&)>& work) {
        const NextDialog cards(work);
        click(*window->findChild<Adressen*>(), "Adress-Kartei");
        regainFocus();
        EXPECT_TRUE(cards.opened());
    };
    openCards([](QDialog& dialog) {
        expectTidy(dialog, "address_cards");
        // With no card in the file there is nothing to name, so the field is disabled. The typing
        // below goes to whatever has the focus, so it also needs "Neu" to enable this field and
        // move the focus there.
        EXPECT_FALSE(control(dialog, "zqtbName").isEnabled());
        click(dialog, "Neu");
        type("Planungsbüro Nord");
        click(dialog, "Übernehmen");
    });
    EXPECT_EQ(told(), "");
    // Read from the page behind the dialog, not from the dialog: "Übernehmen" has to carry the
    // card's name over into the project's address.
    EXPECT_EQ(window->findChild<Adressen*>()->findChild<QLineEdit*>("zqtbName")->text().trimmed(), "Planungsbüro Nord");

    // The card stays in the file for the next project.
    newProject("Villa");
    // This time no card is made, so the name can only come from the file. The dialog is left by
    // "Schließen", without taking the card over.
    openCards([](QDialog& dialog) {
        EXPECT_EQ(control<QLineEdit>(dialog, "zqtbName").text().trimmed(), "Planungsbüro Nord");
        click(dialog, "Schließen");
    });
    EXPECT_EQ(told(), "");
}

TEST_F(ProjectWindow, TheRemainingDialogsShowAllTheyHold) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_EV.zq3", "Plan");
    closeModules();
    // Opens one dialog, checks its layout under the given name and then runs the optional extra
    // work inside it. The name also labels the failure if the dialog doesn't open.
    const auto tidy = [&](const QString& name, const std::function<void()>& open,
                          const std::function<void(QDialog&)>& inside = {}) {
        const NextDialog dialog([&](QDialog& shown) {
            expectTidy(shown, name);
            if (inside)
                inside(shown);
        });
        open();
        regainFocus();
        EXPECT_TRUE(dialog.opened()) << name.toStdString();
    };
    choose("Haus.zq3");
    tidy("mail_dialog", [&] { manager().ABToolClick("tSendEMail"); });
    tidy("repair_dialog", [&] { manager().ABToolClick("tDBRepComp"); });
    choose("Haus.zq3/Plan_EV.zq3");
    tidy("module_name", [&] { click(tree(), "Neue Anlage"); });
    tidy(
        "staff_dialog", [&] { click(tree(), "..."); },
        [](QDialog& staff) {
            // The second dialog opens from within the first, so its NextDialog has to be made
            // here, while the staff dialog is still up, and must be checked before this callback
            // ends.
            const NextDialog worker([](QDialog& shown) { expectTidy(shown, "worker_dialog"); });
            click(staff, "Neu...");
            EXPECT_TRUE(worker.opened());
        });
    tidy("catalogue_choice", [] { frmStandardProjKat_t_().showForm("EV"); });

    // The test holds this window itself, so it needs no NextDialog and can be measured directly.
    frmWait_t_ wait("Komprimierung...", true);
    wait.SetProgressbar(40);
    expectTidy(wait, "wait_window");
    EXPECT_EQ(told(), "");
}

TEST_F(ProjectWindow, TheWaitWindowShowsABusyBarWhereNoAnimationIsShipped) {
    const QString animation = core::joinPath(corelib::ZqPaths().ProgPath(), "FileCopy.AVI");
    // Has to go before the first window is built, so that both windows below run without the
    // animation, whatever the environment has put there.
    core::removePath(animation);
    // Collects only what can be seen: hidden labels and boxes are left out. The texts are joined
    // in the order in which findChildren returns them, so the comparisons below fix that order as
    // well as the wording.
    const auto shownTexts = [](const frmWait_t_& wait) {
        QStringList texts;
        for (const QWidget* widget : wait.findChildren<QWidget*>())
            if (widget->isVisible()) {
                if (const auto* label = qobject_cast<const QLabel*>(widget))
                    texts << label->text();
                if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget))
                    texts << box->toPlainText();
            }
        return texts.join('\n');
    };
    {
        frmWait_t_ wait("Projekt kopieren...");
        const auto* bar = wait.findChild<QProgressBar*>("ProgressBar1");
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        // A QProgressBar whose minimum and maximum are both 0 shows a moving busy sign instead of
        // a percentage.
        EXPECT_EQ(bar->maximum(), 0) << "a bar that only says that work goes on";
        EXPECT_EQ(shownTexts(wait), "Projekt kopieren...");
        expectTidy(wait, "wait_window_busy");
    }
    frmWait_t_ wait("Komprimierung...", true);
    wait.SetProgressbar(37);
    // The percentage given to SetProgressbar comes back as a line of its own below the caption: 37
    // becomes "Bearbeitet: 37 %".
    EXPECT_EQ(shownTexts(wait), "Komprimierung...\nBearbeitet: 37 %");
    // 34 characters before the filler, 60 of filler and 12 behind it make a caption of 106, far
    // longer than the one the window was opened with.
    wait.SetCaption("Bereinige/Repariere die Datenbank " + QString(60, 'x') + "/Haus_BT.zq3");
    // The new size and position are settled only after the pending events have run, so measuring
    // earlier could still see the old window.
    testing_support::settle();
    EXPECT_NEAR(wait.frameGeometry().center().x(), wait.screen()->availableGeometry().center().x(), 3)
        << "a longer caption keeps the window in the middle";
}

/// Notes the title of each wait window as it is shown, and whether its title bar can show it whole.
class TitleWatch final : public core::Ui {
public:
    // Each title once, in the order first seen.
    QStringList titles;
    // Those of the titles whose window was too narrow when it was first seen.
    QStringList cut;

    // Passed on to the recording Ui, as errors are, so that told() still reports them after the
    // watch has ended.
    core::Answer message(const core::Message& message) override { return testing_support::ui().message(message); }
    void showError(const core::ErrorReport& report) override { testing_support::ui().showError(report); }
    QString chooseFile(const core::FileRequest& request) override { return testing_support::ui().chooseFile(request); }
    void showHelp(const QString&) override {}
    void beep() override {}
    // Wait windows come and go while the work runs, so they are looked at from here; one that
    // closes before a call comes is not noted. A title already in the list is skipped, so each
    // width is measured just once.
    void keepAlive() override {
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        // Beside the title, the bar holds the window's icon and three buttons, each about as wide as the bar is high.
        constexpr int besideTitle = 4;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (dynamic_cast<frmWait_t_*>(window) && window->isVisible() && !titles.contains(window->windowTitle())) {
                titles << window->windowTitle();
                const QFontMetrics metrics(font);
                // With a title 200 pixels wide and a font height of 16, the window needs 200 + 4 *
                // 16 = 264 pixels; at 263 the title is noted as cut.
                if (window->width() < metrics.horizontalAdvance(window->windowTitle()) + besideTitle * metrics.height())
                    cut << window->windowTitle();
            }
    }
};

TEST_F(ProjectWindow, EveryWaitWindowOfARepairHasATitleOfOneLineThatItShowsWhole) {
    newProject("Haus");
    TitleWatch watch;
    {
        // The watch stands in for the Ui only while the repair runs, and the scope ends before the
        // results are read.
        const core::UiScope scope(watch);
        const NextDialog options([](QDialog& dialog) { click(dialog, "Ok"); });
        manager().ABToolClick("tDBRepComp");
        EXPECT_TRUE(options.opened());
    }
    EXPECT_EQ(told(), "");
    // ElementsAre asks for exactly these two in this order, so a further wait window or a title
    // that changes on the way fails the test.
    EXPECT_THAT(watch.titles,
                testing::ElementsAre("Reparieren/bereinigen vorbereiten ...", "Datenbanken reparieren/bereinigen"));
    EXPECT_THAT(watch.cut, testing::IsEmpty());
}

TEST_F(ProjectWindow, TheOverviewOfAllProjectsSkipsADamagedFileAndSaysSo) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_BT.zq3", "Haus");
    closeModules();
    newProject("Kaputt");
    // Releases the program's own connections before the file is written behind its back.
    tree().CloseAllDBs();
    // An SQLite file begins with a fixed header text, so one filled with 'x' cannot be read as a
    // database.
    core::writeFile(path("Kaputt.zq3/Kaputt_BT.zq3"), QByteArray(4096, 'x'));
    choose({});
    manager().ABToolClick("tProjUSichtUAlleProj");
    // Kept in a variable because told() clears what it returns; a second call would give the later
    // checks an empty text.
    const QString shown = told();
    EXPECT_THAT(shown, HasText("fehlt in der Übersicht"));
    EXPECT_THAT(shown, HasText("Kaputt_BT.zq3"));
    EXPECT_THAT(shown, testing::Not(HasText("Haus_BT.zq3")));
    EXPECT_NE(window->findChild<ProjUSichtUAlleProj*>(), nullptr);
}

TEST_F(ProjectWindow, ADamagedProjectFileIsNamedWithItsFaultOnceAndMarkedOnItsPage) {
    newProject("Villa");
    newProject("Haus");
    tree().CloseAllDBs();
    const QString file = path("Haus.zq3/Haus_PR.zq3");
    const QByteArray sound = core::readFile(file);
    // Kept to show at the end of each round that stepping between the projects has written nothing
    // of the damaged one into its neighbour.
    const QByteArray villa = core::readFile(path("Villa.zq3/Villa_PR.zq3"));
    // Looked up anew at each use, as the label need not exist before the first fault. The
    // ASSERT_TRUE in the loop guards the first access; the checks after the loop rely on it having
    // run.
    const auto note = [&] { return window->findChild<QLabel*>("lFault"); };

    for (const DamagedCopy& each : damagedCopies(sound)) {
        SCOPED_TRACE(each.damage);
        // Read whole before each damage, so that each is told afresh.
        choose("Villa.zq3");
        core::writeFile(file, sound);
        // Showing the whole file once ends the fault of the round before. Stepping back to Villa
        // then lets the next damage happen while Haus is not on show.
        choose("Haus.zq3");
        choose("Villa.zq3");
        EXPECT_EQ(told(), "");
        core::writeFile(file, each.bytes);

        choose("Haus.zq3");
        const QString shown = told();
        EXPECT_THAT(shown, testing::AllOf(HasText("Die Datei 'Haus_PR.zq3' im Ordner"), HasText(each.cause)));
        ASSERT_TRUE(note());
        EXPECT_TRUE(note()->isVisible());
        // The page repeats the message word for word. As shown holds all that was told, this also
        // proves that there was just one message.
        EXPECT_EQ(note()->text(), shown);
        // Nothing can be typed into the address of a project whose file could not be read.
        EXPECT_FALSE(window->findChild<Adressen*>()->findChild<QLineEdit*>("zqtbName")->isEnabled());

        // Stepping on and back brings no second box, but the mark again.
        choose("Villa.zq3");
        EXPECT_FALSE(note()->isVisible());
        choose("Haus.zq3");
        EXPECT_EQ(told(), "");
        EXPECT_TRUE(note()->isVisible());
        // Compared by EXPECT_TRUE, so that a failure doesn't print the bytes of a whole file.
        EXPECT_TRUE(core::readFile(file) == each.bytes);
        EXPECT_TRUE(core::readFile(path("Villa.zq3/Villa_PR.zq3")) == villa);
    }

    // Made whole again, it is read as before.
    choose("Villa.zq3");
    core::writeFile(file, sound);
    choose("Haus.zq3");
    EXPECT_EQ(told(), "");
    EXPECT_FALSE(note()->isVisible());
    EXPECT_TRUE(window->findChild<Adressen*>()->findChild<QLineEdit*>("zqtbName")->isEnabled());
}

TEST_F(ProjectWindow, TheOverviewOfAllProjectsShowsTheNamesOfTheModuleFilesWhole) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_EV.zq3", "Nordflügel");
    newModule("Haus.zq3/Nordflügel_EV.zq3", "Nordflügel mit Anbau und Tiefgarage");
    closeModules();
    choose("Haus.zq3/Nordflügel_EV.zq3");
    QTabWidget& pages = tabs();
    // The page is found by its title, so the test doesn't depend on the order of the tabs.
    for (int page = 0; page < pages.count(); ++page)
        if (pages.tabText(page) == "Bearbeitungsstand")
            pages.setCurrentIndex(page);
    enter(control<QLineEdit>(*window, "zqtbBeginn"), "01.12.2026");
    // Leaves the field, so that the date counts as entered before the overview is opened.
    press(Qt::Key_Tab);

    choose({});
    manager().ABToolClick("tProjUSichtUAlleProj");
    settle();
    auto& grid = control<gridctl::CGridctlCtrl>(*window->findChild<ProjUSichtUAlleProj*>(), "zqZqTreGrdProjUeber");
    // As the row shows it: the kind's picture, its description and the module's name.
    constexpr int picture = 16 + 4;
    const QString longest = "EnEV Nordflügel mit Anbau und Tiefgarage";
    const int needed = grid.fontMetrics().horizontalAdvance(longest) + picture + 2 * grid::cellMargin;
    // For a text 250 pixels wide the column needs 250 + 20 for the picture, plus the cell margin
    // on both sides.
    EXPECT_GE(grid.engine().sheet().cols().size(0), needed);
    EXPECT_TRUE(grid.IsEntireCellTextVisible(1, 1));
    // Where the pane is too narrow for the dates beside the names, the table scrolls sideways.
    EXPECT_GT(grid.engine().sheet().cols().size(0) + 4 * grid.fontMetrics().horizontalAdvance("00.00.0000"),
              grid.width());
    EXPECT_TRUE(grid.properties().ShowHScroll);
    expectTidy(manager(), "all_projects_names");
    EXPECT_EQ(told(), "");
}

}  // namespace
}  // namespace projmod

namespace projmod {
namespace {

TEST(PicturePage, ShowsAMetafileAndTellsAPictureThatCannotBeShownFromAMissingOne) {
    const QString module = testing_support::tempPath("Haus.zq3/Haus_BT.zq3");
    // The page is given the module's path and finds the picture beside it, with "_pic" before the
    // extension: Haus_BT.zq3 leads to Haus_BT_pic.zq3.
    const QString file = testing_support::tempPath("Haus.zq3/Haus_BT_pic.zq3");
    core::makeFolder(testing_support::tempPath("Haus.zq3"));
    UCPicture_t_ page;
    testing_support::show(page, {400, 300});
    // Gives back what the page shows for these bytes; a null pointer stands for no file at all.
    // The old file is removed first, so nothing is left of the case before.
    const auto shows = [&](const QByteArray* bytes) {
        core::removePath(file);
        if (bytes)
            core::writeFile(file, *bytes);
        page.MakeUpdate(module);
        testing_support::settle();
        const auto* picture = page.findChild<forms::Picture*>();
        return picture->isVisible()
                   ? QString("picture %1x%2").arg(picture->sizeHint().width()).arg(picture->sizeHint().height())
                   : page.findChild<forms::Label*>()->text();
    };
    const QByteArray drawing =
        testing_support::MetafileWriter(2000, 1000).brush(0x336699).rectangle(0, 0, 2000, 1000).bytes();
    // Cut off after 60 bytes, so the file is there but its drawing is incomplete.
    const QByteArray damaged = drawing.left(60);
    // The size keeps the 2:1 shape of the drawing, 2000 by 1000. The two cases that follow use the
    // same page, so they also show that this picture is hidden again once it no longer applies.
    EXPECT_EQ(shows(&drawing), "picture 192x96");
    EXPECT_EQ(shows(&damaged), "Die Bilddatei kann nicht angezeigt werden.");
    EXPECT_EQ(shows(nullptr), "Die Bilddatei wurde leider nicht gefunden");
}

}  // namespace
}  // namespace projmod
