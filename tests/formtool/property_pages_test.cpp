/*
 * Drives the property dialogs of a form workbench as a user would, by clicking, typing and
 * choosing, and compares the properties declared for the controls with what the dialogs should
 * have made of them. The fixture writes a sample record to a test database and shows the
 * workbench; each test built on it opens a dialog by its button and works in a callback that gets
 * that dialog. Expectations inside the callback see the effect of a single step, those after it
 * see what is left once the dialog is done. The last three tests need no workbench and address a
 * page or a static function directly.
 */
#include "formtool/pages/sample_form.h"
#include "formtool/pages/workbench.h"
#include "support/database.h"
#include "support/windows.h"
#include "uikit/design/format_page.h"
#include "uikit/design/resizer_page.h"
#include "uikit/design/settings_editor.h"
#include "uikit/grid/grid.h"
#include "uikit/layout/resizer.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace formtool {
namespace {

using namespace testing_support;

// The name must be in the list, because at(0) needs at least one hit. The choice can be refused:
// after an invalid entry the old item is still the current one, so a test for which this matters
// has to look at currentItem.
void chooseControl(QDialog& frame, const QString& name) {
    auto& list = control<QListWidget>(frame, "lbControls");
    list.setCurrentItem(list.findItems(name, Qt::MatchExactly).at(0));
    settle();
}

// findText gives -1 for a missing entry, and setCurrentIndex(-1) would silently clear the choice,
// hence the check before it. ASSERT_GE leaves only this helper; the calling test runs on.
void choose(QDialog& frame, const char* list, const QString& entry) {
    auto& combo = control<QComboBox>(frame, list);
    ASSERT_GE(combo.findText(entry), 0) << entry.toStdString();
    combo.setCurrentIndex(combo.findText(entry));
}

// The keys are sent without naming a target, so the field needs the focus first. Typing over the
// selected text passes through the field's validator, which QLineEdit::setText would bypass.
void overwrite(QDialog& frame, const char* field, const QString& text) {
    control(frame, field).setFocus();
    press(Qt::Key_A, Qt::ControlModifier);
    type(text);
}

void useTool(QDialog& frame, const char* name) {
    control<QAction>(frame, name).trigger();
    show(frame);
}

struct PropertyPages : testing::Test {
    PropertyPages() {
        writeSampleRecord(*db.table("Muster"));
        // The workbench also gets the folder of the database file; one test later picks the
        // database by its bare file name.
        window.emplace(db.table("Muster"), db.table("ZqIntelliSense"), QFileInfo(db.path).path());
        show(*window, {900, 580});
    }

    // The handler has to exist before the click that raises the dialog. If no dialog came, the
    // expectations in work would never run and the test would pass for nothing, so opened() is
    // checked as well.
    void open(const QString& button, const std::function<void(QDialog&)>& work) {
        const NextDialog frame(work);
        click(*window, button);
        EXPECT_TRUE(frame.opened());
        show(*window);
    }

    // Both callers edit the columns of zqtgrSchichten without choosing a control in the dialog, so
    // they depend on this tab being in front when the dialog opens.
    void showLayers() {
        window->findChild<QTabWidget*>()->setCurrentIndex(1);
        settle();
    }

    // Gives the live properties by reference: tests set up a starting state through it and read
    // results from it. The name must be that of a control with a declaration, since the pointer is
    // used unchecked.
    datalink::CZQCMProperties& declared(const char* name) {
        return uikit::declarationOf(&control(*window, name))->properties;
    }

    // Declared before the window, so that the window is destroyed first and its tables outlive it.
    TestDatabase db{{sampleTable()}};
    // Optional, because the record has to be written in the constructor body before the workbench
    // is built.
    std::optional<Workbench> window;
};

TEST_F(PropertyPages, AChangeOfUnitAndDecimalsShowsInTheControlAndLeavesTheRest) {
    // A copy of all settings with just unit and decimals replaced. Comparing the whole column at
    // the end therefore also catches a setting that the page changed by accident.
    uikit::Settings expected = declared("zqtbVolumen").column(0);
    expected.unit.id = datalink::uv_l;
    expected.decimals = 1;
    open("Controls...", [&](QDialog& frame) {
        chooseControl(frame, "zqtbVolumen");
        choose(frame, "lstUnitID", "l");
        overwrite(frame, "txtDecimals", "1");
        expectTidy(frame, "settings");
        click(frame, "Übernehmen");
        // Read while the dialog is still open, so the new text is the work of this button and not
        // of closing the dialog.
        EXPECT_EQ(control<QLineEdit>(*window, "zqtbVolumen").text(), "612500,0");
        // Qt does not shrink a widget below its minimum size, so this gives the smallest dialog a
        // user could reach.
        frame.resize(1, 1);
        expectTidy(frame, "settings_small");
    });
    EXPECT_EQ(forms::unitLabelOf(&control(*window, "zqtbVolumen"))->text(), "l");
    EXPECT_EQ(declared("zqtbVolumen").column(0), expected);
    EXPECT_EQ(ui().shown(), "");
    expectTidy(*window, "workbench");
}

TEST_F(PropertyPages, ADatabaseThatIsMissingIsKeptUntilAnotherIsChosen) {
    declared("zqtbName").setDataBase(0, "Fremd.zq3");
    declared("zqtbName").setTable(0, "Haus");
    open("Controls...", [&](QDialog& frame) {
        // The dialog starts on zqtbName. Editing an unrelated field makes leaving that control
        // store the page, and the store must not replace the unknown names by something the combo
        // boxes offer.
        overwrite(frame, "txtKD", "#");
        chooseControl(frame, "zqtbBaujahr");
        EXPECT_EQ(declared("zqtbName").KD(0), "#");
        EXPECT_EQ(declared("zqtbName").DataBase(0), "Fremd.zq3");
        EXPECT_EQ(declared("zqtbName").Table(0), "Haus");

        chooseControl(frame, "zqtbName");
        choose(frame, "cboDatenBank", QFileInfo(db.path).fileName());
        auto& tables = control<QComboBox>(frame, "cboTabellenName");
        // MatchFixedString ignores case, so the spelling in which the database lists its tables
        // does not matter; the last comparison lowers the name for the same reason.
        tables.setCurrentIndex(tables.findText("Muster", Qt::MatchFixedString));
        EXPECT_EQ(control<QListWidget>(frame, "lbFieldColName").findItems("fCWirk", Qt::MatchExactly).size(), 1);
        click(frame, "OK");
    });
    EXPECT_EQ(declared("zqtbName").Table(0).toLower(), "muster");
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PropertyPages, ANegativeSourceNumberLeavesTheOptionsAsTheyWere) {
    declared("zqtbName").setDataSourceNumber(0, 2);
    declared("zqtbBaujahr").setDataSourceNumber(0, -1);
    open("Controls...", [&](QDialog& frame) {
        // zqtbName is shown first so that the page holds 2 when it meets the -1 of zqtbBaujahr.
        // The 2 still standing there shows that a negative number loads nothing into the field.
        chooseControl(frame, "zqtbName");
        chooseControl(frame, "zqtbBaujahr");
        EXPECT_EQ(control<QLineEdit>(frame, "txtDSNumber").text(), "2");
        EXPECT_TRUE(control<QLineEdit>(frame, "txtDSNumber").isEnabled());
        click(frame, "Abbrechen");
    });
}

TEST_F(PropertyPages, AppliedEditsStayTheEditorsOwnUntilAnotherControlIsShown) {
    open("Controls...", [&](QDialog& frame) {
        auto* editor = frame.findChild<uikit::CCMPropPage*>();
        ASSERT_NE(editor, nullptr);
        std::vector<bool> raised;
        QObject::connect(editor, &uikit::CCMPropPage::OnChanged, [&](bool changed) { raised.push_back(changed); });
        overwrite(frame, "txtKD", "#");
        // Emptied after the typing, so that the list holds only what the click on the button
        // raises.
        raised.clear();
        click(frame, "Übernehmen");
        EXPECT_EQ(declared("zqtbName").KD(0), "#");
        // The host's state is taken over and not cleared by the store; the host's own button is done.
        EXPECT_EQ(raised, std::vector<bool>{true});
        // Kept in a variable because the iterator found below points into this list.
        const QList<QPushButton*> buttons = frame.findChildren<QPushButton*>();
        const auto apply = std::ranges::find(buttons, QString("Übernehmen"), &QPushButton::text);
        ASSERT_NE(apply, buttons.end());
        EXPECT_FALSE((*apply)->isEnabled());

        // Still marked changed, the page is stored again when another control is chosen.
        declared("zqtbName").setKD(0, "x");
        chooseControl(frame, "zqtbBaujahr");
        // The x was set behind the page's back, so only a second store can have brought back the
        // #.
        EXPECT_EQ(declared("zqtbName").KD(0), "#");
        EXPECT_EQ(raised.back(), false);
        click(frame, "Abbrechen");
    });
}

TEST_F(PropertyPages, WhatIsNoNumberStaysOnThePageAndIsNotStored) {
    const uikit::Settings before = declared("zqtbName").column(0);
    open("Controls...", [&](QDialog& frame) {
        // A valid edit goes along with the invalid one. As the column equals its earlier copy at
        // the end, a refused store writes nothing at all, not even this field.
        overwrite(frame, "txtKD", "#");
        overwrite(frame, "txtMin", "viel");
        chooseControl(frame, "zqtbBaujahr");
        EXPECT_EQ(control<QListWidget>(frame, "lbControls").currentItem()->text(), "zqtbName");
        click(frame, "OK");
        EXPECT_TRUE(frame.isVisible());
    });
    // One error for the refused change of control and one for the refused OK.
    EXPECT_EQ(ui().errors.size(), 2U);
    EXPECT_EQ(declared("zqtbName").column(0), before);
}

TEST_F(PropertyPages, AColumnIsCopiedThroughTheClipboard) {
    showLayers();
    open("Controls...", [&](QDialog& frame) {
        auto& column = control<QSpinBox>(frame, "spinGridSpalte");
        column.setValue(1);
        overwrite(frame, "tbCaption", "Dicke der/3Schicht");
        click(frame, "Breite");
        expectTidy(frame, "settings_grid");
        column.setValue(2);
        EXPECT_FALSE(control(frame, "tbVBTooltipText").isVisible());
        column.setValue(1);
        useTool(frame, "tCopyWinClip");
        // Copy and paste both act on the column shown in the spin box, so it has to move in
        // between.
        column.setValue(2);
        useTool(frame, "tPasteWinClip");
        EXPECT_EQ(ui().shown(), "");

        // Plain text is no copied column. The paste must report that and leave column 2 as the
        // first paste made it, which the comparisons after the dialog confirm.
        QApplication::clipboard()->setText("Außenwand");
        useTool(frame, "tPasteWinClip");
        EXPECT_THAT(ui().shown(), HasText("CCMPropPage->ActiveBar1_Click: "));
    });
    EXPECT_EQ(declared("zqtgrSchichten").Caption(2), "Dicke der/3Schicht");
    EXPECT_EQ(declared("zqtgrSchichten").column(2), declared("zqtgrSchichten").column(1));
}

TEST_F(PropertyPages, ColumnsAreMovedAndGivenCommonHeadings) {
    showLayers();
    open("Controls...", [&](QDialog& frame) {
        // Of three columns two cuts leave one, and the third cut is refused with the message. One
        // insertion then gives the count of 2 expected at the end.
        const NextDialog columns([](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>();
            list->setCurrentRow(0);
            click(dialog, "Löschen-Ausschneiden");
            click(dialog, "Löschen-Ausschneiden");
            click(dialog, "Löschen-Ausschneiden");
            EXPECT_EQ(ui().shown(), "Mindestens ein Zeile muss stehen bleiben");
            list->setCurrentRow(1);
            click(dialog, "Einfügen");
            expectTidy(dialog, "columns");
        });
        useTool(frame, "tEditCols");

        const NextDialog headings([](QDialog& dialog) {
            click(dialog, "Hilfe >>");
            expectTidy(dialog, "headings");
            for (const auto& [text, fault] :
                 {std::pair("1/1A", "Spaltennummer in Zeile 1"), std::pair("0/1A\n\n2/1B", "Spaltennummer in Zeile 3"),
                  std::pair("0/1A\nB", "Syntax-Fehler in Zeile 2"), std::pair("0/1A/3B", "In Zeile 1 befindet")}) {
                dialog.findChild<QPlainTextEdit*>()->setPlainText(text);
                // close() returns false when the dialog declines to close, so one dialog can serve
                // all the faulty texts.
                EXPECT_FALSE(dialog.close());
                EXPECT_THAT(ui().messages.back().text, HasText(fault));
            }
            dialog.findChild<QPlainTextEdit*>()->setPlainText(" 0/1Stoff\n\n1/1Maß");
        });
        useTool(frame, "tHeaderJoinCols");
        click(frame, "OK");
    });
    EXPECT_EQ(control<uikit::Grid>(*window, "zqtgrSchichten").properties().CountCols, 2);
    EXPECT_EQ(declared("zqtgrSchichten").Field(1), "Dicke");
    // The leading blank and the empty line are gone, and "/1" joins the entries "0/1Stoff" and
    // "1/1Maß".
    EXPECT_EQ(declared("zqtgrSchichten").HeaderJoinCols(), "0/1Stoff/11/1Maß");
    EXPECT_THAT(ui().errors, testing::IsEmpty()) << ui().shown().toStdString();
    expectTidy(*window, "workbench_layers");
}

TEST_F(PropertyPages, ResizeRulesAreEditedAndTakeEffect) {
    open("Resizer...", [&](QDialog& frame) {
        auto& list = control<QTreeWidget>(frame, "zqtgrCtls");
        click(frame, "Keine Größenveränderung");
        list.setCurrentItem(list.findItems("picSchichten", Qt::MatchExactly).at(0));
        // 101 is no valid share, so Tab must not leave the box. The 0.5 typed afterwards ends up
        // as the 0 in the third field of the stored rule.
        overwrite(frame, "tbResizeWidth", "101");
        press(Qt::Key_Tab);
        EXPECT_TRUE(control(frame, "tbResizeWidth").hasFocus());
        overwrite(frame, "tbResizeWidth", "0.5");
        expectTidy(frame, "resizer");
        click(frame, "Übernehmen");
        EXPECT_EQ(list.currentItem()->text(0), "picSchichten");
    });
    EXPECT_EQ(window->findChild<uikit::ZQResizer*>()->ResizeCtlProperties(),
              "lHinweis\t1\t1\t0\t0\t0\rpicSchichten\t2\t0\t100\t0\t0\r");
    // With a width share of 0 and a height share of 100, the extra room of the window goes into
    // the height alone.
    EXPECT_EQ(control(*window, "picSchichten").width(), 500);
    EXPECT_GT(control(*window, "picSchichten").height(), 200);
    // The stored rules do not mention this control, so it stays where it is.
    EXPECT_EQ(control(*window, "cbBeispiel").pos(), QPoint(370, 220));
}

TEST(ResizerPage, ShowsAHandWrittenShareAsItIsAndStoresNoInvalidOne) {
    QWidget window;
    for (const char* name : {"a", "b"})
        (new QWidget(&window))->setObjectName(name);
    // A rule is a name and five numbers, separated by tabs and closed by \r. The box tbResizeWidth
    // shows the second number, here 1000 for a and 10 for b.
    uikit::ZQResizer resizer(&window, "a\t2\t1000\t5\t0\t0\rb\t2\t10\t20\t30\t40\r");
    // The page in a frame with a button of its own, as the property frame holds it.
    QWidget frame;
    // The layout makes page and button children of the frame, which deletes them. The frame is
    // declared after the resizer and so goes first, while the page can still refer to it.
    auto* page = new uikit::papzqResizer;
    auto* apply = new QPushButton("Übernehmen");
    auto* layout = new QVBoxLayout(&frame);
    layout->addWidget(page);
    layout->addWidget(apply);
    page->SelectionChanged({&resizer});
    show(frame);
    auto& list = control<QTreeWidget>(*page, "zqtgrCtls");
    auto& share = control<QLineEdit>(*page, "tbResizeWidth");
    EXPECT_EQ(share.text(), "1000");

    // While the box is invalid it keeps the focus, and the row it leaves keeps all four of its numbers.
    share.setFocus();
    control<QLineEdit>(*page, "tbResizeHeight").setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(share.hasFocus());
    // A click on another row leaves the box and its row as they are.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.topLevelItem(1)).center());
    settle();
    EXPECT_TRUE(share.hasFocus());
    EXPECT_EQ(list.currentItem(), list.topLevelItem(0));
    EXPECT_EQ(share.text(), "1000");
    list.setFocus(Qt::MouseFocusReason);
    // Unlike the click, a row change made in code goes through, even while the box holds on to the
    // focus.
    list.setCurrentItem(list.topLevelItem(1));
    settle();
    EXPECT_TRUE(share.hasFocus());
    EXPECT_EQ(share.text(), "10");
    list.setCurrentItem(list.topLevelItem(0));
    EXPECT_EQ(share.text(), "1000");
    // The user has edited nothing, so the 1000 is written back as read and not turned into 0 as it
    // is further down.
    page->ApplyChanges();
    EXPECT_EQ(resizer.ResizeCtlProperties(), "a\t2\t1000\t5\t0\t0\rb\t2\t10\t20\t30\t40\r");

    // Shortened by the user, the box takes three digits again; a menu leaves it alone, and leaving the page for
    // the frame's button makes an invalid share 0.
    share.setFocus();
    share.selectAll();
    type("1010");
    EXPECT_EQ(share.text(), "101");
    // Qt gives this reason when a popup takes the focus. Sending the event by hand tests it
    // without opening a menu.
    QFocusEvent borrowed(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&share, &borrowed);
    EXPECT_EQ(share.text(), "101");
    // The list belongs to the page and had to give the focus back; this button lies outside the
    // page, so the box lets go and corrects itself.
    apply->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_EQ(share.text(), "0");
}

TEST(SettingsEditor, MeasuresAColumnByTheWidestTextOfItsType) {
    using enum datalink::eTyp;
    // Numbers are measured in zeros and text in W, one per character. For TypB and TypD the count
    // has no effect on the result, which is empty.
    const std::tuple<datalink::eTyp, int, QString> cases[] = {
        {TypDouble, 3, "000"}, {TypI, 2, "00"}, {TypEnum, 2, "WW"}, {TypA, 1, "W"}, {TypB, 4, ""}, {TypD, 4, ""}};
    for (const auto& [type, count, text] : cases)
        EXPECT_EQ(uikit::CCMPropPage::GetMaxText(type, count), text) << static_cast<int>(type);
    EXPECT_THAT(ui().errors, testing::IsEmpty());

    EXPECT_EQ(uikit::CCMPropPage::GetMaxText(static_cast<datalink::eTyp>(9), 1), "");
    ASSERT_EQ(ui().errors.size(), 1U);
    // exchange empties the shared list while checking it, so this expected error is not left
    // behind for later checks.
    EXPECT_THAT(std::exchange(ui().errors, {}).front().description.toStdString(),
                testing::HasSubstr("Unbekannter Typ 9"));
}

TEST(FormatPage, OffersWhatTheTypeAndTheKindOfUnitAllow) {
    uikit::CzqFormatPage page;
    auto& type = control<QComboBox>(page, "lstType");
    auto& kind = control<QComboBox>(page, "lstTypeOfUnits");
    auto& unit = control<QComboBox>(page, "lstUnitID");
    auto& decimals = control<QLineEdit>(page, "txtDecimals");
    const QWidget& fillLeft = control(page, "chkFillLeftSpace");
    EXPECT_EQ(type.currentText(), "F");
    EXPECT_EQ(kind.currentText(), "t");
    EXPECT_EQ(unit.currentText(), "°C");

    // Decimals, kind of unit, unit and left fill.
    const std::pair<const char*, std::array<bool, 4>> types[] = {{"A", {false, false, false, true}},
                                                                 {"I", {false, true, true, false}},
                                                                 {"Enum", {false, false, false, false}},
                                                                 {"F", {true, true, true, false}}};
    for (const auto& [code, enabled] : types) {
        page.SetIndexLstTyp(code);
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((std::array{decimals.isEnabled(), kind.isEnabled(), unit.isEnabled(), fillLeft.isEnabled()}), enabled)
            << code;
    }
    // Codes are matched by case, and one that is not found leaves the choice alone: F is still
    // there from the last round of the loop.
    page.SetIndexLstTyp("i");
    EXPECT_EQ(type.currentText(), "F");

    page.SetIndexLstTypOfUnit("R");
    ASSERT_EQ(unit.count(), 2);
    EXPECT_EQ(unit.itemText(1), "%100");
    // An unknown kind opens the text box for a unit of the user's own; the known kind "l2" locks
    // it again.
    page.SetIndexLstTypOfUnit("?");
    EXPECT_EQ(unit.itemText(0), "unbekannt");
    EXPECT_TRUE(control(page, "txtUnit").isEnabled());
    page.SetIndexLstTypOfUnit("l2");
    EXPECT_EQ(kind.currentIndex(), 2);
    EXPECT_FALSE(control(page, "txtUnit").isEnabled());

    // Focus and key presses need a visible page, and the blanks become 0 only when the box loses
    // the focus.
    show(page);
    decimals.setFocus();
    decimals.setText("  ");
    press(Qt::Key_Tab);
    EXPECT_EQ(decimals.text(), "0");
}

}  // namespace
}  // namespace formtool
