/*
 * Types, pastes, drops and clicks into the bound fields of a real form and checks three things:
 * the text shown, the value in the database and the events the form receives. Each test opens the
 * form on the table "Wand", whose first record is "A", "nord", 2.5, edits a field and leaves it,
 * since leaving is what normally stores a value and remembers it as a proposal. Messages and beeps
 * are collected by ui(), so a test clears them before the step it wants to judge. Keys for a list
 * that waits for input are queued before the list is opened.
 */
#include "bound_form.h"

#include "support/text_roads.h"
#include "uikit/bound/bound_control.h"
#include "uikit/input/proposals.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QMimeData>

namespace uikit {
namespace {

using namespace datalink;
using namespace testing_support;
using testing::ElementsAre;
using testing::IsEmpty;

class TextBox : public BoundForm {
protected:
    TextBox() { build(); }

    // Kept apart from the constructor because reopen needs it again: a new form has new fields,
    // and width and name must point at those. A pointer taken before reopen must not be used after
    // it.
    void build() {
        width =
            body.number("zqBreite", "Breite", {.field = "fBreite", .unit = Unit::Length1, .decimals = 2, .max = 99});
        name = body.text("zqName", "Name", {.field = "sName", .maxChars = 20});
    }

    void reopen() {
        newForm();
        build();
        open();
    }

    QLineEdit* width;
    QLineEdit* name;
};

TEST_F(TextBox, EnterStoresOnceMovesOnAndTheValueIsProposedNextTime) {
    open();
    EXPECT_EQ(width->text(), "2,50");
    type("41.25");
    press(Qt::Key_Return);
    EXPECT_EQ(stored("fBreite"), "41.25");
    EXPECT_TRUE(name->hasFocus());
    // Name was not edited, so going back through it adds nothing to the events; the one pair
    // listed comes from the width.
    press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_THAT(events, ElementsAre("changed zqBreite", "calc zqBreite"));

    type("3,5");
    press(Qt::Key_Down);
    // Rebuilding the form shows that proposals are read back from their table and do not depend on
    // the old field.
    reopen();
    EXPECT_EQ(width->text(), "3,50");
    // The remembered 41,25 completes the 4 with its rest selected; the next digit replaces the rest.
    type("4");
    EXPECT_EQ(width->text(), "41,25");
    EXPECT_EQ(width->selectedText(), "1,25");
    type("2");
    EXPECT_EQ(width->text(), "42");
    press(Qt::Key_Return);
    EXPECT_EQ(stored("fBreite"), "42");
    width->setFocus();
    // Ctrl+R opens the list and returns once a value is chosen, so the keys have to be queued
    // first. The list starts with the newest value: 42, then 3,50, then 41,25. One step down
    // therefore takes 3,50.
    QTimer::singleShot(0, [] {
        press(Qt::Key_Down);
        press(Qt::Key_Return);
    });
    press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(stored("fBreite"), "3.5");
    // The maximum of 99 is applied on leaving the field, not while typing: 200 can be typed and
    // turns into 99,00.
    type("200");
    press(Qt::Key_Tab);
    EXPECT_EQ(width->text(), "99,00");
}

TEST_F(TextBox, ANumberCompletesByWorthAndAChoiceIsAlwaysCalculated) {
    open();
    for (const char* value : {"2", "25"}) {
        type(value);
        press(Qt::Key_Down);
        press(Qt::Key_Return, Qt::ShiftModifier);
    }
    // The remembered 2,00 is worth what is typed, and comes before the newer 25.
    type("2");
    EXPECT_EQ(width->text(), "2,00");
    EXPECT_EQ(width->selectedText(), ",00");
    press(Qt::Key_Return);
    EXPECT_EQ(stored("fBreite"), "2");

    width->setFocus();
    events.clear();
    // Return takes the first entry, the 2,00 already in the field. A choice from the list reports
    // a change and a calculation even though the value stays the same.
    QTimer::singleShot(0, [] { press(Qt::Key_Return); });
    press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(width->text(), "2,00");
    EXPECT_THAT(events, ElementsAre("changed zqBreite", "calc zqBreite"));
}

TEST_F(TextBox, OnlyAValueTheFormTookIsProposedAgain) {
    // The calculation refuses a negative width in both ways a form has: putting the value before back in the
    // field, or refusing the whole change.
    cm().onChange([&] {
        corelib::IZqRecordset& walls = *db.table("Wand");
        if (walls.real("fBreite") < 0) {
            walls.setValue("fBreite", 2.5);
            walls.update();
            cm().RefreshCtl("zqBreite");
        } else if (walls.real("fBreite") > 50) {
            cm().refuse("Zu breit.");
        }
    });
    open();
    const ProposalPlace place{db.table("ZqIntelliSense"), cm().ParentName(), "zqBreite", "fBreite", TypF};
    enter(*width, "-80");
    EXPECT_EQ(width->text(), "2,50");
    enter(*width, "60");
    EXPECT_EQ(width->text(), "2,50");
    ui().messages.clear();
    EXPECT_THAT(ReadIntelliValues(place), IsEmpty());

    enter(*width, "4");
    EXPECT_THAT(ReadIntelliValues(place), ElementsAre("4,00"));
    // Had -80 been remembered, the minus would be completed to it at once. That it stays alone
    // shows from the user's side that the refused value was not kept.
    width->setFocus();
    press(Qt::Key_A, Qt::ControlModifier);
    type("-");
    EXPECT_EQ(width->text(), "-");
}

TEST_F(TextBox, AnEditSurvivesEveryWayOfClosing) {
    open();
    type("4");
    form->close();
    EXPECT_EQ(stored("fBreite"), "4");

    reopen();
    type("5");
    // WriteValueFocus stores the 5 without the field being left, and the 6 typed afterwards is a
    // new edit. Destroying the form still stores that 6, but raises no event, since the form is
    // already going away.
    cm().WriteValueFocus();
    type("6");
    events.clear();
    form.reset();
    EXPECT_EQ(stored("fBreite"), "6");
    EXPECT_THAT(events, IsEmpty());

    reopen();
    type("7");
    // Free(false) gives up the pending edit: the 7 is lost, and the 6 from the round before stays.
    cm().Free(false);
    form.reset();
    EXPECT_EQ(stored("fBreite"), "6");
}

TEST_F(TextBox, OnlyWhatTheUserHasChangedIsStored) {
    open();
    type("4");
    // The 4 was typed before the lock and is still stored when the focus moves on. The record then
    // changes beneath the name field, which still shows "nord"; Return there must not write that
    // text into record B, because the user never edited it.
    cm().LockedCtl("zqBreite", true);
    name->setFocus();
    db.table("Wand")->Last();
    press(Qt::Key_Return);
    EXPECT_THAT(db.stored("Wand"), ElementsAre(HasText("A|nord|4|"), HasText("B|süd|7|")));
}

TEST_F(TextBox, AChangeOfCaseIsStoredAndEscapeTakesTypingBack) {
    open();
    // The stored name is "nord", so the two differ by one capital. The comparison that decides
    // whether to store has to tell upper from lower case.
    enter(*name, "Nord");
    EXPECT_EQ(stored("sName"), "Nord");
    name->setFocus();
    type("x");
    press(Qt::Key_Escape);
    EXPECT_EQ(name->text(), "Nord");
}

TEST_F(TextBox, AfterEscapeTheFieldStaysTypedInUntilItIsLeft) {
    open();
    const ProposalPlace place{db.table("ZqIntelliSense"), cm().ParentName(), "zqName", "sName", TypA};
    name->setFocus();
    type("x");
    press(Qt::Key_Escape);
    press(Qt::Key_Down);
    // The value shown again after Escape is remembered when the field is left.
    EXPECT_THAT(ReadIntelliValues(place), ElementsAre("nord"));

    name->setFocus();
    type("x");
    press(Qt::Key_Escape);
    // Written straight into the table while the field is being edited, so the field's own list,
    // read when "x" was typed, does not hold it.
    WriteIntelliValue(place, "Westseite");
    name->selectAll();
    type("W");
    // The values read at the first key stand after Escape: nothing stored meanwhile completes the key.
    EXPECT_EQ(name->text(), "W");
}

TEST_F(TextBox, PasteDropAndInputMethodsPassTheFilterWholeOrNotAtAll) {
    open();
    // Each of them brings a character the field refuses: the text stays as it was, and nothing of it comes in.
    QGuiApplication::clipboard()->setText("1.239 m");
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(width->text(), "2,50");
    // A line break at the end, as copied cells often carry, is dropped and does not count as a
    // refused character. The point is shown as a comma.
    QGuiApplication::clipboard()->setText("1.23\r\n");
    width->selectAll();
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(width->text(), "1,23");

    // If refused characters were merely filtered out, "4é2" would arrive as 42. The plain "42" in
    // the second round shows that the same road does let a good text in.
    for (const char* committed : {"4é2", "42"}) {
        width->clear();
        QInputMethodEvent composed;
        composed.setCommitString(QString::fromUtf8(committed));
        QApplication::sendEvent(width, &composed);
        EXPECT_EQ(width->text(), std::string(committed) == "42" ? "42" : "") << committed;
    }

    for (const char* dropped : {"x7y", "\u22127"}) {
        width->clear();
        QMimeData data;
        data.setText(QString::fromUtf8(dropped));
        QDragEnterEvent drag({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(width, &drag);
        QDropEvent drop({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(width, &drop);
        EXPECT_EQ(width->text(), std::string(dropped) == "x7y" ? "" : "-7") << dropped;
    }
}

TEST_F(TextBox, ATextRefusedWholeSoundsTheBellAndOneTakenDoesNot) {
    open();
    // A name longer than the field, or a number with a unit, keeps what the field held, and the user hears that
    // nothing came in.
    const struct {
        QLineEdit* field;
        const char* pasted;
        const char* shown;  ///< null: what the field held
    } cases[] = {{name, "Außenwand Süd, zweites Geschoss", nullptr},
                 {width, "1.239 m", nullptr},
                 {width, "\u22121,25", "-1,25"},
                 {name, "Süd", "Süd"}};
    for (const auto& [field, pasted, shown] : cases) {
        SCOPED_TRACE(pasted);
        field->setFocus();
        field->selectAll();
        // Read before the paste, as the expected text of the refused cases. The whole text is
        // selected at that moment, so a refusal must not delete the selection either.
        const QString held = field->text();
        ui().beeps = 0;
        QGuiApplication::clipboard()->setText(QString::fromUtf8(pasted));
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(ui().beeps, shown ? 0 : 1);
        EXPECT_EQ(field->text(), shown ? QString::fromUtf8(shown) : held);
    }
    // A composed text is told the same way.
    width->clear();
    ui().beeps = 0;
    QInputMethodEvent composed;
    composed.setCommitString("4é2");
    QApplication::sendEvent(width, &composed);
    EXPECT_EQ(ui().beeps, 1);
}

TEST_F(TextBox, ANameLongerThanTheFieldIsRefusedWholeByEveryRoadAndWhatIsShownIsStored) {
    open();
    // The record keeps 20 characters: one more would be cut there without a sign, so the field refuses it whole.
    const QString fits(20, u'a');
    for (const support::TextRoad& road : support::textRoads()) {
        // The field opens the suite's own menu, whose paste is the paste tool below; its middle button goes
        // through the same filter where the system keeps a selection. Both plain roads skip the field's filter.
        if (std::string_view(road.name).starts_with("\"Einf") || std::string_view(road.name) == "the middle button")
            continue;
        for (const QString& text : {fits + u'X', fits}) {
            SCOPED_TRACE(std::string(road.name) + ": " + text.toStdString());
            name->setFocus();
            name->clear();
            ui().beeps = 0;
            road.bring(*name, text);
            const bool over = text.size() > fits.size();
            // Fed key by key, the first 20 characters are accepted and the X is refused on its
            // own, leaving the full name. Any other road brings the 21 characters at once and
            // leaves the cleared field empty. Either way there is one beep.
            EXPECT_EQ(name->text(), over && !road.keyByKey ? QString() : fits);
            EXPECT_EQ(ui().beeps, over ? 1 : 0);
        }
    }
    // The loop above ends with the 20 characters in the field. The first paste here is refused and
    // keeps them, so both rounds expect the same text and the same stored value.
    for (const QString& text : {fits + u'X', fits}) {
        SCOPED_TRACE("the paste tool: " + text.toStdString());
        QGuiApplication::clipboard()->setText(text);
        name->setFocus();
        name->selectAll();
        ui().beeps = 0;
        host.ReceiveABToolClick("tPaste");
        EXPECT_EQ(ui().beeps, text.size() > fits.size() ? 1 : 0);
        press(Qt::Key_Return);
        EXPECT_EQ(stored("sName"), fits);
        EXPECT_EQ(name->text(), fits);
    }
}

TEST_F(TextBox, AKeyTheFieldRefusesSoundsTheBell) {
    open();
    // Typed fast with a thousands point, "1.234,56" would otherwise show 1,23 without a word: the point is the
    // decimal separator, the comma a second one and the digits past the two decimals are refused.
    width->setFocus();
    width->selectAll();
    ui().beeps = 0;
    type("1.2");
    EXPECT_EQ(ui().beeps, 0);
    // The 3 fills the second decimal. The 4, the comma, the 5 and the 6 are then refused with one
    // beep each, which makes four.
    type("34,56");
    EXPECT_EQ(width->text(), "1,23");
    EXPECT_EQ(ui().beeps, 4);
    // A letter in a number, and a character past a name's length, are told the same way.
    type("x");
    EXPECT_EQ(ui().beeps, 5);
    name->setFocus();
    name->selectAll();
    // The text has 23 characters and the field takes 20, so the last three letters add three beeps
    // to the five before.
    type("Außenwand Süd, Geschoss");
    EXPECT_EQ(name->text(), "Außenwand Süd, Gesch");
    EXPECT_EQ(ui().beeps, 8);
}

TEST_F(TextBox, ATypographicMinusIsTheMinusAndStoresWhatAPlainOneStores) {
    open();
    for (const char* minus : {"-", "\u2212", "\u2013", "\uFF0D"}) {
        width->setFocus();
        width->selectAll();
        type(QString::fromUtf8(minus) + "3,5");
        // From the second round on, the remembered -3,50 completes what is typed.
        EXPECT_THAT(width->text().toStdString(), testing::StartsWith("-3,5")) << minus;
        press(Qt::Key_Return);
        EXPECT_EQ(stored("fBreite"), "-3.5") << minus;
    }
    // Once only, and at the start only, as the plain one.
    width->setFocus();
    width->selectAll();
    type("7\u2212");
    EXPECT_EQ(width->text(), "7");
}

TEST_F(TextBox, TheMenuBarPastesUmlautsAndEarlierProposalsStay) {
    open();
    enter(*name, "Dach");
    QGuiApplication::clipboard()->setText("Außenwand");
    name->setFocus();
    EXPECT_TRUE(host.bar.tool("tPaste").isEnabled());
    host.ReceiveABToolClick("tPaste");
    press(Qt::Key_Return);
    EXPECT_EQ(stored("sName"), "Außenwand");

    // The list holds "Außenwand" first and "Dach" second, so one step down finds the older name:
    // pasting adds to the proposals and does not replace them.
    name->setFocus();
    QTimer::singleShot(0, [] {
        press(Qt::Key_Down);
        press(Qt::Key_Return);
    });
    press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(stored("sName"), "Dach");
}

TEST_F(TextBox, AKeyOrAValueWithoutSourceIsLeftToTheForm) {
    QLineEdit* key = body.text("zqNr", "Nr", {.field = "Nr"});
    body.integer("zqFrei", "frei");
    open();
    // The star and the quote are refused, which leaves "C". The focus then stands in zqFrei, where
    // the "a" of "1a2" is refused in the same way. Neither value goes to the table, yet both
    // fields report a calculation so that the form can act on them.
    enter(*key, "C*'");
    type("1a2");
    EXPECT_EQ(key->text(), "C");
    EXPECT_EQ(control<QLineEdit>(*form, "zqFrei").text(), "12");
    press(Qt::Key_Return);
    EXPECT_EQ(stored("Nr"), "A");
    EXPECT_THAT(events.filter("calc"), ElementsAre("calc zqNr", "calc zqFrei"));
}

TEST_F(TextBox, ALockedBoxTakesNothingAndOutlastsEnabling) {
    int helps = 0;
    QLineEdit* count = body.integer("zqZahl", "Zahl", {.field = "nZahl", .locked = true}).valueHelp([&] { ++helps; });
    open();
    // The last list names the exceptions: zqName stays enabled while the other fields and their
    // captions are disabled.
    cm().SetEnabledCtls(false, cm().GetControls(), {"zqName"});
    EXPECT_TRUE(name->isEnabled());
    EXPECT_FALSE(width->isEnabled() || forms::captionOf(width)->isEnabled());
    cm().SetEnabledCtls(true, cm().GetControls());
    EXPECT_FALSE(cm().IsLockedCtl("zqBreite"));

    // Enabling all controls did not lift the lock of zqZahl. Typing, F2 and the button are all
    // ignored, so the help counter is still 0 here, and the 2 at the end comes from the
    // double-click and the button click after unlocking.
    count->setFocus();
    type("9");
    press(Qt::Key_F2);
    click(*form, "…");
    EXPECT_EQ(count->text(), "3");
    EXPECT_FALSE(host.bar.tool("tCut").isEnabled());

    // The control is found although its name is written in capitals.
    cm().LockedCtl("ZQZAHL", false);
    QTest::mouseDClick(count, Qt::LeftButton);
    click(*form, "…");
    EXPECT_EQ(helps, 2);
}

TEST_F(TextBox, AnotherUnitChangesWhatIsShownNotWhatIsStored) {
    open();
    cm().GetZqCMProperties("zqBreite")->setTestMA(0, false);
    cm().ChangeUnit("zqBreite", "l1", ul1_cm);
    EXPECT_EQ(width->text() + forms::unitLabelOf(width)->text(), "250,00cm");
    // The typed 50 is read in the unit now shown and converted back, 50 cm to 0.5, just as the
    // stored 2.5 appeared as 250,00.
    enter(*width, "50");
    EXPECT_EQ(stored("fBreite"), "0.5");
}

TEST_F(TextBox, AnEmptyDateStaysEmptyUntilOneIsChosen) {
    QLineEdit* day = body.date("zqTag", "Tag", {.field = "dTag", .doubleClick = 1});
    open();
    day->setFocus();
    // Leaving the empty field must neither fill in a date nor raise an event; the single pair
    // checked below comes from the calendar.
    press(Qt::Key_Return);
    EXPECT_EQ(day->text(), "");

    NextDialog user([](QDialog& calendar) {
        expectTidy(calendar, "calendar");
        calendar.findChild<QCalendarWidget*>()->setSelectedDate({2004, 12, 24});
        click(calendar, "OK");
    });
    QTest::mouseDClick(day, Qt::LeftButton);
    EXPECT_EQ(day->text(), "24.12.2004");
    EXPECT_THAT(stored("dTag"), HasText("2004-12-24"));
    EXPECT_THAT(events, ElementsAre("changed zqTag", "calc zqTag"));

    // Locked against typing, the field still takes a date from its calendar.
    cm().LockedCtl("zqTag", true);
    NextDialog again([](QDialog& calendar) {
        calendar.findChild<QCalendarWidget*>()->setSelectedDate({2005, 1, 2});
        click(calendar, "OK");
    });
    QTest::mouseDClick(day, Qt::LeftButton);
    EXPECT_EQ(day->text(), "02.01.2005");
    EXPECT_THAT(stored("dTag"), HasText("2005-01-02"));
}

TEST_F(TextBox, TextsOfSeveralLinesKeepEnterAndLoseTheirFormatting) {
    QPlainTextEdit* memo = body.memo("zqNotiz", "Notiz", {.field = "sNotiz", .maxChars = 4});
    QTextEdit* rich = body.richText("zqRich", "Text", {.field = "sNotiz"});
    open();
    enter(*memo, "ab");
    // The line break counts towards the limit of 4: "ab", the break and "c" fill the memo, and the
    // "d" is refused.
    type("cd");
    press(Qt::Key_Tab);
    EXPECT_EQ(stored("sNotiz"), "ab\nc");

    // Tab has already moved the focus into the rich text box, so Down leaves it and stores the
    // plain text. The box is then shown again without the bold type.
    rich->setHtml("<b>fett</b>");
    press(Qt::Key_Down);
    EXPECT_EQ(stored("sNotiz"), "fett");
    EXPECT_THAT(rich->toHtml(), testing::Not(HasText("font-weight:700")));
}

TEST_F(TextBox, ARichTextBoxWritesItsKeyColumnWhereATextBoxLeavesItToTheForm) {
    QLineEdit* plainKey = body.text("zqNr", "Nr", {.field = "Nr", .maxChars = 5});
    QTextEdit* richKey = body.richText("zqNrRich", "Nr", {.field = "Nr", .maxChars = 5});
    open();
    enter(*plainKey, "X");
    EXPECT_EQ(db.stored("Wand").front().section('|', 0, 0), "A");
    richKey->setFocus();
    richKey->setPlainText("C");
    press(Qt::Key_Tab);
    EXPECT_THAT(db.stored("Wand"), testing::Contains(HasText("C|nord")));
}

TEST_F(TextBox, AClickIntoALinkOfARichTextBoxSelectsItAndShowsItsText) {
    QTextEdit* rich = body.richText("zqRich", "Text", {.field = "sName"});
    open();
    const struct {
        const char* html;
        int caret;
        const char* shown;  ///< none when the click does nothing
    } cases[] = {
        // The walk forward takes the first plain character behind the link as well.
        {"ab<a href='x'>LINK</a>cd", 4, "LINKc"}, {"<a href='x'>LINK</a>cd", 2, "LINK"},
        {"ab<a href='x'>LINK</a>", 4, "LINK"},    {"<a href='x'>LINK</a>cd", 0, "LINKc"},
        {"ab<a href='x'>LINK</a>cd", 1, nullptr},
    };
    for (const auto& [html, caret, shown] : cases) {
        rich->setHtml(html);
        QTextCursor cursor = rich->textCursor();
        cursor.setPosition(caret);
        rich->setTextCursor(cursor);
        ui().messages.clear();
        // Just the release is sent. A press at this point would move the caret away from the
        // position set above, and the click is judged by where the caret stands.
        QTest::mouseRelease(rich->viewport(), Qt::LeftButton, {}, {2, 2});
        if (!shown) {
            EXPECT_THAT(ui().messages, IsEmpty()) << html;
            EXPECT_EQ(rich->textCursor().position(), caret) << html;
            continue;
        }
        ASSERT_EQ(ui().messages.size(), 1U) << html;
        EXPECT_EQ(ui().messages.front().text, shown) << html;
        EXPECT_EQ(ui().messages.front().buttons, core::Buttons::Ok);
        EXPECT_EQ(rich->textCursor().selectedText(), shown) << html;
    }
}

TEST_F(TextBox, ThePasteToolFitsTheFieldAndShiftRightClickOpensNoMenuInRichText) {
    QPlainTextEdit* memo = body.memo("zqNotiz", "Notiz", {.field = "sNotiz"});
    QTextEdit* rich = body.richText("zqRich", "Text", {.field = "sName"});
    int menus = 0;
    QObject::connect(&cm(), &CzqControlManager::BeforeShowPopupMenu, [&](const QString&, bool& cancel) {
        ++menus;
        // Cancelling keeps the menu from opening, so the test does not have to close one; the
        // counter still records that it was about to appear.
        cancel = true;
    });
    open();
    const struct {
        const char* clipboard;
        bool field, memo, rich;
    } cases[] = {
        {"Wand", true, true, true},
        {"Wand\r\nDach", false, true, true},
        {"Wand\tDach", false, false, true},
    };
    for (const auto& [text, inField, inMemo, inRich] : cases) {
        // The clipboard is filled before the focus moves, so that the state of the paste tool is
        // judged for the new text in each field.
        QGuiApplication::clipboard()->setText(text);
        for (const auto& [control, offered] :
             {std::pair<QWidget*, bool>(name, inField), {memo, inMemo}, {rich, inRich}}) {
            control->setFocus();
            EXPECT_EQ(host.bar.tool("tPaste").isEnabled(), offered)
                << text << " in " << control->objectName().toStdString();
        }
    }

    name->setFocus();
    // The round with Shift starts with the focus in the name field, so it also shows that the
    // click brings the focus without a menu. The round without Shift accounts for the one menu
    // counted.
    for (const auto modifiers : {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers()}) {
        QTest::keyPress(rich, Qt::Key_Shift, modifiers);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, {5, 5}, rich->mapToGlobal(QPoint(5, 5)), modifiers);
        QApplication::sendEvent(rich->viewport(), &menu);
        QTest::keyRelease(rich, Qt::Key_Shift);
        EXPECT_TRUE(rich->hasFocus());
    }
    EXPECT_EQ(menus, 1);
}

TEST_F(TextBox, TheFormMayFreeItsManagerFromWithinAnEvent) {
    // The manager is released while it is still handling the change that called it. The 8 must be
    // stored all the same, and no message may appear.
    cm().onChange([this] { cm().Free(); });
    open();
    enter(*width, "8");
    EXPECT_EQ(stored("fBreite"), "8");
    EXPECT_FALSE(cm().MustCallFree());
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(BoundForm, ALabelShowsItsLockAsGivenAndAfterDisablingKeepsItsLook) {
    forms::Label* caption = body.bind("zqlbBreite", body.info("Breite", "m"));
    open();
    const std::shared_ptr<BoundControl> label = BoundControl::make(caption, cm());
    // The label's enabled look follows the value passed to Locked: true shows it enabled, false
    // greyed. Once Enabled(false) has been called, Locked(true) still records the lock but no
    // longer changes the look.
    label->Locked(true);
    EXPECT_TRUE(caption->isEnabled());
    EXPECT_TRUE(label->GetZqCMProperties().column(0).locked);
    label->Locked(false);
    EXPECT_FALSE(caption->isEnabled());
    EXPECT_FALSE(label->IsLocked());

    label->Enabled(false);
    label->Locked(true);
    EXPECT_FALSE(caption->isEnabled());
    EXPECT_TRUE(label->GetZqCMProperties().column(0).locked);
}

}  // namespace
}  // namespace uikit
