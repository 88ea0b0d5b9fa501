/*
 * Covers the services shared by the modules: the module registry, tool bar, globals, display
 * colours, and the error, message, file, help and splash windows. Modal windows are tested through
 * NextDialog, which must be set up before the call that opens the window, because that call
 * returns only when the window closes; its handler inspects the window and presses keys. Texts
 * that go to the test's own user interface are read from ui() instead. Language and splash picture
 * outlive a single test, so the tests that change them put them back or remove them.
 */
#include "applib/display.h"
#include "applib/globals.h"
#include "applib/modules/common_tools.h"
#include "applib/modules/module_properties.h"
#include "applib/modules/module_registry.h"
#include "applib/windows/error_window.h"
#include "applib/windows/help_window.h"
#include "applib/windows/splash_window.h"
#include "applib/windows/window_ui.h"
#include "corelib/project/environment.h"
#include "platform/core/files.h"
#include "platform/core/locale.h"
#include "platform/core/paths.h"
#include "platform/core/twips.h"
#include "platform/forms/controls.h"
#include "platform/forms/layout_check.h"
#include "platform/forms/style.h"
#include "support/windows.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTreeView>

#include <ranges>

namespace applib {
namespace {

using namespace testing_support;
using testing::IsEmpty;

TEST(ModuleRegistry, LooksUpByCodeAndNumber) {
    EXPECT_EQ(CZqModulDefs::StrToModul("ev"), corelib::ZqModulEV);
    // The database name joins the project name, an underscore, the module's code and the
    // extension.
    EXPECT_EQ(CZqModulDefs::BuildDBName("Haus", corelib::ZqModulWk), "Haus_WK.zq3");
    EXPECT_EQ(CZqModulDefs::GetAllModulExtensions().join(' '), "PR EV BT RV HL RB WB HK RC KL AC KC TR WI HX WK");
    EXPECT_THAT(errorOf([] { CZqModulDefs::GetExtension(corelib::ZqModulFb); }).description(), HasText("Modul '15'"));
    EXPECT_FALSE(CZqModulDefs::IsProjectModul("WO"));
    EXPECT_FALSE(CZqModulDefs::IsProjectModul("XY"));
    // Lower case is accepted, and an unknown code is answered with false.
    for (const auto& [code, lies] :
         {std::pair{"RB", true}, std::pair{"bt", true}, std::pair{"XY", false}, std::pair{"TRY", false}})
        EXPECT_EQ(CZqModulDefs::IsProjectDBModul(code), lies) << code;
    // None of these lookups, failed ones included, puts a message before the user.
    EXPECT_EQ(ui().shown(), "");
}

TEST(ModuleProperties, ABToolTakesThePictureAndCaptionOfAnotherOrNone) {
    forms::Bar bar;
    bar.addTool({.name = "tQuelle", .caption = "Quelle", .icon = "print"});
    // The target starts without an icon, so the one found on it later must have been copied.
    bar.addTool({.name = "tZiel", .caption = "Ziel"});
    const CZqModulProp properties({"EV", "/projekte/Haus.zq3", "Haus"}, bar);
    properties.ABCopyPicture("tQuelle", "tZiel");
    EXPECT_EQ(bar.tool("tZiel").text(), "Quelle");
    EXPECT_FALSE(bar.tool("tZiel").icon().isNull());
    // An empty source name clears the target's caption and picture.
    properties.ABCopyPicture("", "tZiel");
    EXPECT_EQ(bar.tool("tZiel").text(), "");
    EXPECT_TRUE(bar.tool("tZiel").icon().isNull());
    // A target that does not exist is passed over without an error.
    EXPECT_NO_THROW(properties.ABCopyPicture("tQuelle", "tNirgends"));
    EXPECT_EQ(bar.tool("tQuelle").text(), "Quelle");
}

TEST(ActiveBar, ShortcutsBecomeTheKeysThatStandForThem) {
    // The samples sit on the edges of the ranges. Letters count from 1, so 24 is ^x. From 27 on
    // come runs of eleven function keys: 27 is F1, 37 is F11, 38 starts again with Ctrl, 49 with
    // Shift, and 70 ends the run with both.
    const std::pair<int, const char*> cases[] = {
        {0, ""},       {1, "^a"},       {24, "^x"},        {27, "{F1}"},     {37, "{F11}"},       {38, "^{F1}"},
        {49, "+{F1}"}, {70, "+^{F11}"}, {71, "^{INSERT}"}, {73, "{DELETE}"}, {75, "%{BACKSPACE}"}};
    for (const auto& [code, keys] : cases)
        EXPECT_EQ(CZQActiveBar::ABKeyCodeToSendKeyStr(code), keys) << code;
    // The codes just outside the valid range of 0 to 75 raise an error, while 0 is valid and
    // stands for no key.
    for (const int code : {76, -1})
        EXPECT_THAT(errorOf([&] { CZQActiveBar::ABKeyCodeToSendKeyStr(code); }).description(),
                    HasText(QString("Nicht zuweisbarer KeyCode %1").arg(code)));
    EXPECT_EQ(CZqGlobals::StrToZqLanguage("DE"), zqlGerman);
    EXPECT_EQ(CZqGlobals::StrToZqLanguage("en"), zqlEnglish);
    EXPECT_THAT(errorOf([] { CZqGlobals::StrToZqLanguage("fr"); }).description(), HasText("Unbekanntes LanguageInfo"));
}

TEST(Globals, TheMemberOfStaffAndTheLanguageOutliveTheLastHandleButTheTooltipLevelStartsAgain) {
    const core::Language before = core::language();
    {
        // The inner block destroys this handle before the next one is made; what later reads can
        // therefore not come from a handle that is still alive.
        const CZqGlobals first;
        first.setKurzBezBearbeiter("ab");
        first.setLangBezBearbeiter("Anna Berg");
        first.setToolTipLevel(3);
        CZqGlobals::setZqLanguage(zqlNoLanguage);
    }
    const CZqGlobals later;
    EXPECT_EQ(later.KurzBezBearbeiter(), "ab");
    EXPECT_EQ(later.LangBezBearbeiter(), "Anna Berg");
    EXPECT_EQ(later.ToolTipLevel(), 1);
    EXPECT_EQ(CZqGlobals::ZqLanguage(), zqlNoLanguage);
    // Choosing no language is remembered by the globals but leaves the language of the texts
    // alone; choosing English below changes both.
    EXPECT_EQ(core::language(), before);
    CZqGlobals::setZqLanguage(zqlEnglish);
    EXPECT_EQ(CZqGlobals::ZqLanguage(), zqlEnglish);
    EXPECT_EQ(core::language(), core::Language::English);
    // The language holds for the whole process, and later tests compare German texts.
    core::setLanguage(before);
    EXPECT_THAT(errorOf([&] { later.setZqIntelliSense(true); }).description(),
                HasText("CZqGlobals: Die Methode Let ZqIntelliSense wird nicht mehr unterstützt."));
}

TEST(ModuleRegistry, RefusesATableInWhichANeededKindHasSeveralFiles) {
    const auto shipped = CZqModulDefs::GetArrayZqModulDefs();
    // The change is made to a copy, so the shipped table stays valid for the other tests.
    std::vector table(shipped.begin(), shipped.end());
    // The result of the search is used unchecked, so BT must be in the table.
    std::ranges::find(table, "BT", &CZqModulDef::m_sExtension)->m_bMulti = true;
    EXPECT_THAT(errorOf([&] { checkModuleTable(table); }).description(), HasText("BT kommt in EV vor"));
}

TEST(ErrorWindow, UnfoldsItsDetails) {
    ErrDialog dialog({"Seite->Laden: Die Datei fehlt.", "page.cpp", "12", "heute", {"1:\tzuerst"}, "Linux"});
    show(dialog);
    expectTidy(dialog, "error_small");
    // The buttons follow the texts: the window leaves no empty band between them.
    const QList<QLabel*> texts = dialog.findChildren<QLabel*>();
    // Takes the lowest bottom edge of the visible labels. Each is mapped to the dialog because a
    // label's own position counts from its parent, and the hidden details are left out because
    // they would push the edge down.
    const int textsEnd =
        std::ranges::max(texts | std::views::filter(&QWidget::isVisible) | std::views::transform([&](QLabel* label) {
                             return label->mapTo(&dialog, QPoint(0, label->height())).y();
                         }));
    EXPECT_LT(control(dialog, "Ok").mapTo(&dialog, QPoint()).y() - textsEnd, 40);
    // Ok has the focus, Tab goes on to the other button and then through the details; Escape closes nothing.
    EXPECT_EQ(dialog.focusWidget()->objectName(), "Ok");
    QStringList order;
    // The focus chain is a ring without an end, so the walk stops at eight names, as many as are
    // expected below. It goes by focus policy alone and so also lists the details that are still
    // folded away.
    for (QWidget* widget = dialog.focusWidget(); order.size() < 8; widget = widget->nextInFocusChain())
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
    EXPECT_EQ(order.join(' '), "Ok MoreInfo ZqError ZqFile ZqLine ZqDate ZqErrList ZqSysInfo");
    // A push button in a dialog is an auto-default button unless told otherwise, and Enter would
    // then press it whatever has the focus.
    for (const auto* button : dialog.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
    press(Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    click(dialog, "weitere Informationen");
    EXPECT_TRUE(control(dialog, "ZqSysInfo").isVisible());
    expectTidy(dialog, "error_big");
}

TEST(WindowUi, AnErrorWhilePaintingIsShownAfterwardsAndOnce) {
    struct Failing : QWidget {
        void paintEvent(QPaintEvent*) override {
            core::guarded("Failing->Paint", [] { throw core::Error("x"); });
            // No dialog may open while the paint event is still running, since its own event loop
            // could start painting again inside it.
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    } widget;
    WindowUi windows;
    // While this scope lives, guarded code reports its errors to windows.
    const core::UiScope scope(windows);
    const NextDialog dialog([](QDialog&) {});
    // Both paints fail before the event loop runs again, so two errors are waiting when the one
    // dialog opens.
    widget.grab();
    widget.grab();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.opened(); }));
    const NextDialog again([](QDialog&) {});
    widget.grab();
    // The event loop has to run here, or a second dialog would merely not have had its chance to
    // open.
    settle();
    EXPECT_FALSE(again.opened());
}

TEST(WindowUi, ClosingAQuestionDeclinesIt) {
    WindowUi windows;
    const NextDialog escape([](QDialog&) { press(Qt::Key_Escape); });
    EXPECT_FALSE(windows.confirm("Löschen?"));
    const NextDialog enter([](QDialog&) { press(Qt::Key_Return); });
    // The 2 makes the third button the default, counted from 0: Abort, Retry, Ignore. Return
    // therefore answers Ignore.
    EXPECT_EQ(windows.message({"?", {}, core::Buttons::AbortRetryIgnore, 2}), core::Answer::Ignore);
}

TEST(WindowUi, AMessageKeepsTheMarginOfTheOtherDialogsAroundItsText) {
    WindowUi windows;
    // A short text, one with line breaks, one with long lines, and a single line repeated six
    // times that is too long to stay on one line.
    const QString texts[] = {
        "Fertig.",
        "Der Projektname\na/b:c\nenthält ungültige Zeichen.\nNicht erlaubt sind: \\/:*?\"<>|",
        "Wenn Sie den Projektordner Beispiel löschen,\nwerden auch alle darin enthaltenen Anlagen unwiderruflich "
        "gelöscht.\nWollen Sie wirklich löschen?",
        QString("Die Rücklauftemperatur muss zwischen 0 und 200 °C liegen. ").repeated(6),
    };
    for (const QString& text : texts) {
        const NextDialog dialog([&](QDialog& shown) {
            // Qt gives the text label of a message box this object name.
            const auto& label = *shown.findChild<QLabel*>("qt_msgbox_label");
            const QRect room = QRect(label.mapTo(&shown, QPoint()), label.size());
            // QRect::right() is the last pixel inside, hence the 1: a label at 50 whose contents
            // end at pixel 199 has its text end at 250.
            const int textEnd = room.left() + label.contentsRect().right() + 1;
            // Besides the layout's own margin the text keeps that of the other dialogs to the right edge.
            EXPECT_GE(shown.width() - textEnd, 2 * forms::metrics::margin) << text.toStdString();
            EXPECT_GE(room.top(), forms::metrics::margin) << text.toStdString();
            // A glyph may reach past its advance, but not out of the label.
            if (!label.wordWrap()) {
                // The bounding rectangle is measured, not the advance, so that overhanging glyphs
                // count. A wrapped text has no fixed lines to measure and is left out.
                int widest = 0;
                for (const QString& line : text.split('\n'))
                    widest = std::max(widest, label.fontMetrics().boundingRect(line).width());
                EXPECT_LE(room.left() + widest, room.right() + 1) << text.toStdString();
            }
            EXPECT_THAT(forms::layoutFaults(shown), IsEmpty()) << text.toStdString();
            // Return closes the dialog, so it comes after all the measuring.
            press(Qt::Key_Return);
        });
        windows.message({text, core::Icon::Question, core::Buttons::YesNo});
        EXPECT_TRUE(dialog.opened());
    }
}

TEST(WindowUi, AFileDialogShowsItsFilterAsWrittenReadsPatternsPartedBySemicolonsAndKindsInFull) {
    const QTemporaryDir folder;
    // No filter below matches f.txt, so it must be missing from each listing.
    for (const char* name : {"a.bmp", "b.dip", "c.gif", "d.ico", "e.cur", "f.txt"})
        core::writeFile(folder.path() + '/' + name, "x");
    // One entry parts its patterns with a semicolon and a blank, another with a semicolon alone;
    // both ways must work, and the box must show the entry unchanged.
    const QStringList entries{"Bitmaps (*.bmp; *.dip)", "GIF-Bilder (*.gif)", "Symbole (*.ico;*.cur)"};
    WindowUi windows;
    const NextDialog dialog([&](QDialog& shown) {
        auto& types = *shown.findChild<QComboBox*>("fileTypeCombo");
        const auto& files = *shown.findChild<QListView*>("listView");
        // Reads the names from the model below the folder's index and sorts them, so the
        // comparison does not hang on the order in the view.
        const auto listed = [&] {
            QStringList names;
            for (int row = 0; row < files.model()->rowCount(files.rootIndex()); ++row)
                names << files.model()->index(row, 0, files.rootIndex()).data().toString();
            names.sort();
            return names;
        };
        const struct {
            int type;
            QStringList names;
        } cases[] = {{0, {"a.bmp", "b.dip"}}, {1, {"c.gif"}}, {2, {"d.ico", "e.cur"}}};
        // The details name the kind of each file in full.
        auto& details = *shown.findChild<QTreeView*>("treeView");
        const auto kindsFit = [&] {
            for (int row = 0; row < details.model()->rowCount(details.rootIndex()); ++row) {
                const QString kind = details.model()->index(row, 2, details.rootIndex()).data().toString();
                EXPECT_LT(details.fontMetrics().horizontalAdvance(kind), details.header()->sectionSize(2))
                    << kind.toStdString();
            }
        };
        for (const auto& [type, names] : cases) {
            EXPECT_EQ(types.itemText(type), entries.at(type));
            types.setCurrentIndex(type);
            // QComboBox emits activated only when the user chooses, not on setCurrentIndex, so the
            // test sends it itself.
            Q_EMIT types.activated(type);
            // The file model fills and filters in its own time, so the listing is polled until it
            // matches.
            EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == names; })) << listed().join(' ').toStdString();
            kindsFit();
        }
        // The columns together fit the view, so nothing has to be scrolled sideways.
        EXPECT_LE(details.header()->length(), details.viewport()->width());
    });
    // The handler chooses no file, and the answer is then empty.
    EXPECT_EQ(windows.chooseFile({.title = "Logo", .start = folder.path(), .filter = entries.join(";;")}), "");
    EXPECT_TRUE(dialog.opened());
}

TEST(HelpWindow, ShowsAPageOrNamesTheMissingOne) {
    HelpWindow help(nullptr);
    help.showPage("shortcuts", {});
    EXPECT_THAT(help.toPlainText(), HasText("Zeile einfügen"));
    // No page exists for XY; the message names the file in lower case.
    help.showPage("XY", {});
    EXPECT_THAT(ui().shown(), HasText("xy.html"));
}

TEST(Display, FieldsAreWhiteOrGreyWithBlackTextAndAScreenOfFewColoursGetsADarkerGrey) {
    // The grey changes between 8 and 16 bits: up to 8 it is 192, from 16 on 220.
    for (const auto& [bits, grey] : {std::pair{1, 192}, std::pair{4, 192}, std::pair{8, 192}, std::pair{16, 220},
                                     std::pair{24, 220}, std::pair{32, 220}}) {
        const ControlColors colors = controlColorsFor(bits);
        EXPECT_EQ(colors.activeBack, QColor(255, 255, 255)) << bits;
        EXPECT_EQ(colors.inactiveBack, QColor(grey, grey, grey)) << bits;
        EXPECT_EQ(colors.activeText, QColor(0, 0, 0)) << bits;
        EXPECT_EQ(colors.inactiveText, QColor(0, 0, 0)) << bits;
    }
    // The functions without a depth must agree with the table for the depth of the primary screen.
    EXPECT_EQ(InActiveControlBackColor(), controlColorsFor(QApplication::primaryScreen()->depth()).inactiveBack);
    EXPECT_EQ(ActiveTextColor(), QColor(Qt::black));
}

class Splash : public testing::Test {
protected:
    // ShowSplash returns no window, so the splash is looked up by object name among the top-level
    // widgets; null means that none exists. Callers that dereference the result must have a splash
    // open.
    static QWidget* window() {
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->objectName() == "frmSplash")
                return shown;
        return nullptr;
    }
    static QRect picture() { return control(*window(), "Picture1").geometry(); }
    // Takes twips and converts each value on its own.
    static QRect inPixels(int left, int top, int width, int height) {
        return {core::toPixels(left), core::toPixels(top), core::toPixels(width), core::toPixels(height)};
    }
    void putPicture(QSize pixels) const {
        // QImage::save creates no folders, so the folder has to be there first.
        core::makeFolder(core::joinPath(corelib::ZqPaths().ProgPath(), "BT"));
        QImage picture(pixels, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(picture.save(file, "BMP"));
    }
    void show(int nDbCur, int nDbMax, int nTabCur, int nTabMax) const {
        ShowSplash(properties, nDbCur, nDbMax, nTabCur, nTabMax);
    }

    forms::Bar bar;
    const CZqModulProp properties{{"BT", "/projekte/Haus.zq3", "Haus"}, bar};
    // The comma operator creates the environment before ProgPath() is asked for the folder.
    const QString file =
        (corelib::createDefaultEnvironment(), core::joinPath(corelib::ZqPaths().ProgPath(), "BT/splash.bmp"));
};

TEST_F(Splash, CountsTheDatabasesAndTablesUntilTheLastDatabaseIsOpen) {
    // The test needs the box without a picture, so one that was left behind is removed.
    QFile::remove(file);
    show(1, 2, 3, 10);
    ASSERT_TRUE(window());
    EXPECT_EQ(window()->size(), QSize(core::toPixels(4935), core::toPixels(4515)));
    const QList<QProgressBar*> bars = window()->findChildren<QProgressBar*>();
    ASSERT_EQ(bars.size(), 2);
    // The first bar counts the databases, the second the tables.
    EXPECT_EQ(std::pair(bars[0]->value(), bars[0]->maximum()), std::pair(1, 2));
    EXPECT_EQ(std::pair(bars[1]->value(), bars[1]->maximum()), std::pair(3, 10));
    // Without its picture the box stays empty.
    EXPECT_TRUE(control<forms::Picture>(*window(), "Picture1").sizeHint().isEmpty());

    // Table 0 while a database is still to come keeps the window and the table bar as they were;
    // only with the last database, 2 of 2, does it close the splash.
    show(1, 2, 0, 10);
    ASSERT_TRUE(window());
    EXPECT_EQ(bars[1]->value(), 3);
    show(2, 2, 0, 10);
    EXPECT_FALSE(window());
}

TEST_F(Splash, AWidePictureFillsTheWidthAndASmallOneIsCentredAboveTheBars) {
    putPicture({400, 120});  // 6000 x 1800 twips
    show(1, 1, 1, 5);
    // At 15 twips to the pixel the picture is 6000 wide, more than the 4935 of the window, so the
    // box takes the full width. The height stays 1800 and is centred in the 3860 above the bars:
    // 2061 / 2 gives a top of 1030.
    EXPECT_EQ(picture(), inPixels(0, (3860 - 1800 + 1) / 2, 4935, 1800));
    // Closes the splash, so that the next call builds a new one with the new picture.
    show(1, 1, 0, 5);

    putPicture({66, 66});  // 990 twips
    show(1, 1, 1, 5);
    // 66 pixels are 990 twips and fit both ways: left is 3946 / 2 = 1973, top is 2871 / 2 = 1435.
    EXPECT_EQ(picture(), inPixels((4935 - 990 + 1) / 2, (3860 - 990 + 1) / 2, 990, 990));
    show(1, 1, 0, 5);
    // The file would outlive the test and show up in later splashes.
    QFile::remove(file);
}

}  // namespace
}  // namespace applib
