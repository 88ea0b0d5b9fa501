/*
 * Checks how the control manager binds controls to the records of a table, stores what the user
 * enters, reports misuse and shows tooltips. Most tests declare controls on the fixture's body,
 * connect their handlers and only then call open(), which binds and fills the controls. They then
 * act as the user by key, mouse or focus and read the result from the control, the database, the
 * event list or the messages shown. The tooltip tests share the application's one mouse pointer
 * and its top-level windows, so the helpers place the pointer before they ask. The last two tests
 * need no bound form: they drive the tooltip editor and the error list directly.
 */
#include "applib/windows/message_list.h"
#include "bound_form.h"
#include "gridctl/engine/bound_grid.h"
#include "partscalc/rules/compass.h"
#include "platform/core/twips.h"
#include "uikit/dialogs/tooltip_editor.h"
#include "uikit/manager/tooltip.h"
#include "uikit/messages/error_list_view.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QtEndian>

namespace uikit {
namespace {

using namespace datalink;
using namespace testing_support;
using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;

using Manager = BoundForm;

/// The tooltip window that is up, if any.
QLabel* shownTip() {
    // The window is found by its object name, since the tests hold no pointer to it. A window that
    // exists but is hidden counts as none, so waiting for null waits for the hiding, not for the
    // destruction.
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == "frmToolTip" && widget->isVisible())
            return qobject_cast<QLabel*>(widget);
    return nullptr;
}

/// The mouse comes to rest there.
void askToolTip(QWidget* widget, QPoint position = {4, 4}) {
    // The pointer itself must stand there too: a tip whose pointer has gone elsewhere when the
    // delay ends is not shown, so the event alone would not do.
    QCursor::setPos(widget->mapToGlobal(position));
    QHelpEvent event(QEvent::ToolTip, position, widget->mapToGlobal(position));
    QApplication::sendEvent(widget, &event);
}

/// With the mouse resting there.
QString toolTipAt(QWidget* widget, QPoint position = {4, 4}) {
    askToolTip(widget, position);
    // The wait is longer than the half second a tooltip takes. Its result is dropped because a tip
    // that does not come is a valid answer, given below as an empty string.
    std::ignore = QTest::qWaitFor([] { return shownTip() != nullptr; }, 1000);
    QLabel* tip = shownTip();
    // The tip holds HTML. Turning it back into plain text lets a test compare "a < b" as it was
    // written, without entities or markup.
    return tip ? QTextDocumentFragment::fromHtml(tip->text()).toPlainText().trimmed() : QString();
}

// One control of each choosing kind is bound to a field of the same record, so that a single
// stored row shows the effect of them together.
TEST_F(Manager, ListsAndCheckBoxesStoreWhatTheUserChoosesAndReadingIsSilent) {
    // An entry is split at a plain "=": the box shows "AW" and the tooltip gives the whole text.
    // The "=" in "U <= 2" belongs to a comparison and must not split it.
    forms::ComboBox* kind = body.choice("zqArt", "Art", {.field = "eArt"}, {{1, "AW=Außenwand"}, {2, "U <= 2"}});
    forms::ComboBox* side =
        body.choice("zqLage", "Lage", {.field = "bAussen", .type = TypB}, {{0, "innen"}, {1, "außen"}});
    // The last argument is the bit within the number in eFlag that this box shows, so a click
    // changes that bit and leaves the others.
    QCheckBox* bit = body.flag("zqBit", "Bit", {.field = "eFlag"}, 4).onChange([this] { events << "own"; });
    QListWidget* list = body.choiceList("zqListe", {.field = "nZahl"}, [](CEnumsCollection& all) {
        partscalc::AddEnumsHimmelsrichtung(all, true, true, false, false);
    });
    open();
    EXPECT_EQ(kind->shownText(), "AW");
    EXPECT_EQ(toolTipAt(kind), "AW=Außenwand");
    EXPECT_EQ(list->currentItem()->text(), "NO");
    EXPECT_TRUE(bit->isChecked());
    // Filling the controls from the record must not look like input, or opening a form would start
    // calculations.
    EXPECT_THAT(events, IsEmpty());

    click(*form, "Bit");
    // The order counts: the control's own handler runs first, then the form hears of the change,
    // and the calculation comes last.
    EXPECT_THAT(events, ElementsAre("own", "changed zqBit", "calc zqBit"));
    QTest::keyClick(kind, Qt::Key_Down);
    QTest::keyClick(side, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(kind->shownText(), "U <= 2");
    // No saving step stands between the keys and this reading, so each choice is stored as it is
    // made.
    EXPECT_THAT(db.stored("Wand").front(), HasText("|19|2|1|-1|"));

    events.clear();
    db.table("Wand")->Last();
    // Moving the recordset does not by itself matter here; the refresh brings the new record into
    // the controls, again without an event.
    cm().RefreshCtls(db.table("Wand"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_THAT(events, IsEmpty());

    cm().LockedCtl("zqBit", true);
    // Enabling a control does not lift its lock: the two are kept apart and the lock wins.
    cm().SetEnabledCtls(true, {bit});
    EXPECT_FALSE(bit->isEnabled());
}

TEST_F(Manager, TheFormSuppliesEntriesAndUnboundValues) {
    // No entries are given here, so the manager asks the form for them through
    // FetchEnumsCollection.
    forms::ComboBox* kind = body.choice("zqArt", "Art", {.field = "eArt"});
    // With no field behind it, the value is fetched and handed back through the two DSUnboundData
    // signals, as element 0 of the row.
    forms::ComboBox* usual = body.editableChoice("zqZahl", "Zahl", {.type = TypI, .unbound = 1}, {"10", "20"});
    core::Variant kept = 15;
    QString first = "a";
    QObject::connect(&cm(), &CzqControlManager::FetchEnumsCollection,
                     [&](const QString&, int, CEnumsCollection& entries) {
                         // The handler reads the variable at each call, which lets the test change
                         // the text between opening and refreshing.
                         entries = {{0, "-"}, {1, first}};
                     });
    QObject::connect(&cm(), &CzqControlManager::DSUnboundDataGet,
                     [&](const QString&, RowValues& row) { row[0] = kept; });
    QObject::connect(&cm(), &CzqControlManager::DSUnboundDataSet,
                     [&](const QString&, RowValues& row) { kept = row[0]; });
    open();
    first = "b";
    // The entries are asked for again and the choice stays on key 1, whose text is now "b".
    cm().RefreshCombobox("zqArt");
    EXPECT_EQ(kind->currentText(), "b");
    EXPECT_EQ(usual->currentText(), "15");
    // The letter is not accepted in a whole number, so "3x0" arrives as 30.
    enter(*usual, "3x0");
    EXPECT_EQ(kept.toInt(), 30);
}

TEST_F(Manager, RefreshesOnlyWhatARecordsetFeedsAndLeavesNestedFormsAlone) {
    QLineEdit* own = body.text("zqName", "Name", {.field = "sName"});
    // The nested form has a control on the same field name, but it is not the outer manager's to
    // fill and stays empty.
    auto* inner = body.add(new Form("Innen", nullptr, forms::Frame::Bare));
    QLineEdit* nested = inner->body().text("zqInnen", "Name", {.field = "sName"});
    open();
    EXPECT_EQ(nested->text(), "");

    // The clone has a position of its own: it goes to the last record while the table stays on the
    // first.
    const RecordsetPtr other = db.table("Wand")->clone();
    other->readBlock(0);
    other->Last();
    cm().ChangeZqRecordsetZqRs(cm().GetZqRecordsetCtl("zqName"), other);
    // The field is now fed by the clone, so refreshing the old table must leave its text alone.
    // Only the refresh for the clone brings "süd".
    cm().RefreshCtls(db.table("Wand"));
    EXPECT_EQ(own->text(), "nord");
    cm().RefreshCtls(other);
    EXPECT_EQ(own->text(), "süd");
}

TEST_F(Manager, AFaultyControlIsNamedAndTheOthersAreStillBound) {
    // No type is given, and the one assumed does not fit the whole number in nZahl.
    body.number("zqTyp", "", {.field = "nZahl"});
    body.number("zqQuelle", "", {.field = "fBreite", .source = 3});
    body.bind("zqHaken", body.checkBox("x"), {.field = "sName", .type = TypA});
    // A yes/no field has two values, so a third entry could not be stored and the list is refused.
    body.choice("zqDrei", "", {.field = "bAussen", .type = TypB}, {{0, "a"}, {1, "b"}, {2, "c"}});
    QLineEdit* sound = body.text("zqName", "", {.field = "sName"});
    open();
    EXPECT_THAT(ui().shown(),
                AllOf(HasText("ADO-Feld nZahl ist unkorrekt!\r\nControl: zqTyp"), HasText("Control: zqQuelle"),
                      HasText("(zqHaken): \r\nDatentyp muss BF oder B sein."), HasText("genau 2 sein!")));
    // The sound control was declared after the four faulty ones, so its text shows that binding
    // went on past each failure.
    EXPECT_EQ(sound->text(), "nord");
}

/// SQLite counts the transactions in the file's header.
quint32 commitsOf(const QString& path) {
    // The header keeps its change counter at byte 24 as four bytes, highest first. Hence 28 bytes
    // are read and the last four converted. The counter rises by one for each writing transaction
    // with a rollback journal.
    constexpr int changeCounterOffset = 24;
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? qFromBigEndian<quint32>(file.read(changeCounterOffset + 4).constData() + changeCounterOffset)
               : 0;
}

TEST_F(Manager, AValueAndWhatItsCalculationStoresAreOneCommitOrNothing) {
    QLineEdit* width = body.number("zqBreite", "Breite", {.field = "fBreite", .decimals = 2});
    QString refusal;
    // The handler runs inside the change the user's entry has begun, so its own update() joins the
    // same transaction. It sees later assignments to refusal by reference; an empty one accepts
    // the value.
    cm().onChange([&] {
        // A calculation that stores a value that follows from the width.
        corelib::IZqRecordset& walls = *db.table("Wand");
        walls.setValue("nZahl", walls.integer("nZahl") + 1);
        walls.update();
        if (!refusal.isEmpty())
            cm().refuse(refusal);
    });
    open();

    quint32 commits = commitsOf(db.path);
    enter(*width, "4");
    // Two fields were written, the width and the number that follows from it, yet the counter
    // rises by one.
    EXPECT_EQ(commitsOf(db.path), commits + 1);
    EXPECT_EQ(stored("fBreite"), "4");
    EXPECT_EQ(stored("nZahl"), "4");

    refusal = "Die Breite passt nicht.";
    commits = commitsOf(db.path);
    enter(*width, "5");
    // The calculation had already stored its number when it refused. Both writes are undone, so
    // the file is untouched, nZahl stays 4 instead of becoming 5, and the box returns to "4,00".
    EXPECT_EQ(commitsOf(db.path), commits);
    EXPECT_EQ(stored("fBreite"), "4");
    EXPECT_EQ(stored("nZahl"), "4");
    EXPECT_EQ(width->text(), "4,00");
    EXPECT_EQ(ui().shown(), refusal);
    ui().messages.clear();

    // Without a change under way there is nothing to undo, so refusing is itself an error.
    EXPECT_THAT(errorOf([&] { cm().refuse("außerhalb"); }).description(), HasText("outside a change"));
}

TEST_F(Manager, ReportsMisuse) {
    // Earlier errors are dropped before each case, so a text left from one cannot satisfy the
    // next. An empty result means that nothing was reported.
    const auto reported = [](const std::function<void()>& work) {
        ui().errors.clear();
        work();
        return ui().shown();
    };
    EXPECT_THAT(reported([&] { form->bind({}, db.table("Wand")); }), HasText("Falsche ZqIntelliSense-Tabelle"));
    EXPECT_THAT(reported([&] { form->bind({RecordsetPtr()}); }), HasText("ist nothing"));
    // The two failed attempts above do not count as binding, so this one succeeds silently and
    // only the next is a second one. The order of these cases matters.
    EXPECT_EQ(reported([&] { form->bind(); }), "");
    EXPECT_THAT(reported([&] { form->bind(); }), HasText("zum zweitenmal"));
    EXPECT_THAT(reported([&] { cm().IsLockedCtl("zqX"); }), HasText("Control zqX nicht gefunden!"));
    // Locking an unknown control is passed over in silence, unlike asking for its lock just above.
    EXPECT_EQ(reported([&] { cm().LockedCtl("zqX", true); }), "");
    // A list of controls names the one that failed.
    EXPECT_THAT(reported([&] { cm().VisibleCtls({"zqX"}, false); }),
                HasText("CzqControlManager->VisibleCtls (Control: zqX):\r\nControl zqX nicht gefunden!"));
    EXPECT_THAT(reported([&] { cm().SetEnabledCtls(false, {"zqY"}); }),
                HasText("CzqControlManager->SetEnabledCtrls (Control: zqY):\r\nControl zqY nicht gefunden!"));
    QWidget plain;
    EXPECT_THAT(reported([&] { CzqControlManager(&plain, "cmKatalog").Create(); }), HasText("'cmKatalog'"));
}

TEST_F(Manager, ColumnsShareOnePreparedSourceOrNone) {
    const auto prepared = std::make_shared<CZQCMDatasource>();
    // Columns count their sources from 1: source 1 is the table, source 2 the prepared one.
    const Sources sources{db.table("Wand"), prepared};
    const auto resolve = [&](std::vector<ColumnSettings> columns, bool treeMode = false) {
        CZQCMDatasource own(std::move(columns));
        return CheckZqDatasourceOverCols(sources, own, treeMode);
    };
    const ColumnSettings field{.field = "fBreite", .source = 1};
    // Null means that the columns share no prepared source and are to be read one by one, from
    // their fields or from the form.
    EXPECT_EQ(resolve({{}, field, {.unbound = 1}}), nullptr);
    // In tree mode one column that names the prepared source is enough; the empty ones beside it
    // are accepted.
    EXPECT_EQ(resolve({{}, {}, {.source = 2}}, true), prepared);
    EXPECT_THAT(errorOf([&] { resolve({field, field, {}}); }).description(), HasText("Spalte 2"));
    // A prepared source brings its own columns, so it cannot be mixed with a column the form
    // fills.
    EXPECT_THAT(errorOf([&] { resolve({{.source = 2}, {.unbound = 1}}); }).description(), HasText("entweder alle"));
    EXPECT_THAT(errorOf([&] { resolve({{}, {}}); }).description(), HasText("mindestens ein"));
}

TEST_F(Manager, TheFormHasTheLastWordOnTooltips) {
    QLineEdit* name = body.text("zqName", "", {.field = "sName", .toolTip = "a < b", .toolTip2 = "mehr"});
    QTreeWidget* tree = body.treeView("zqBaum");
    new QTreeWidgetItem(tree, {"Haus"});
    forms::Picture* chart = body.picture();
    chart->setMinimumHeight(20);  // the mouse can rest on it only where it has room
    // This handler gets the text last and may change it, here by adding a mark that shows it was
    // called.
    QObject::connect(&cm(), &CzqControlManager::BeforeShowZqToolTip,
                     [](const QString&, int, int, QString& text) { text += "!"; });
    QObject::connect(&cm(), &CzqControlManager::FetchToolTipInTree,
                     [](const QString&, QTreeWidgetItem*, QString& text) { text += "?"; });
    QObject::connect(&cm(), &CzqControlManager::FetchNoZqCtrlTooltip,
                     [](const QString&, int x, int, QString& text) { text = QString::number(x); });
    // The picture is not bound, so it must be registered by hand before its tooltip is asked for.
    cm().CreateNoZqCtrlsTooltip({chart});
    open();

    EXPECT_EQ(toolTipAt(name), "a < b!");
    host.globals.setToolTipLevel(2);
    // The level is read when the tip is shown: the second text appears without the form being
    // opened again.
    EXPECT_EQ(toolTipAt(name), "mehr!");
    // A tree's tip starts from the text of the node under the pointer and goes through its own
    // signal, so it carries "?" and no "!".
    EXPECT_EQ(toolTipAt(tree->viewport(), {40, 5}), "Haus?");
    // The position is handed over in twips: 10 pixels at 15 twips each are 150.
    EXPECT_EQ(toolTipAt(chart, {10, 5}), "150");
}

TEST_F(Manager, ATreeLeavesOnEnterAndCanBeLocked) {
    QLineEdit* before = body.text("zqName", "Name", {.field = "sName"});
    QTreeWidget* tree = body.treeView("zqBaum");
    new QTreeWidgetItem(tree, {"Haus"});
    QLineEdit* after = body.text("zqBreite", "Breite", {.field = "fBreite"});
    open();

    tree->setFocus();
    // Enter does not act on the node but goes on to the next control, and with Shift back to the
    // one before.
    press(Qt::Key_Return);
    EXPECT_TRUE(after->hasFocus());
    tree->setFocus();
    press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus());

    cm().LockedCtl("zqBaum", true);
    EXPECT_FALSE(tree->isEnabled());
    EXPECT_TRUE(cm().IsLockedCtl("zqBaum"));
    cm().LockedCtl("zqBaum", false);
    EXPECT_TRUE(tree->isEnabled());
    EXPECT_FALSE(cm().IsLockedCtl("zqBaum"));
}

TEST_F(Manager, EnablingLeavesWhatTheSettingsLockAndUnlockingFreesAButton) {
    QCheckBox* box = body.check("zqAussen", "Außen", {.field = "bAussen", .type = TypB, .locked = true});
    forms::ComboBox* kind = body.choice("zqArt", "Art", {.field = "eArt", .locked = true}, {{1, "A"}, {2, "B"}});
    QPushButton* button = body.bind("zqKnopf", new QPushButton("Knopf", form.get()));
    open();
    // The settings' lock is not applied at binding, and enabling the form changes neither look nor state.
    EXPECT_TRUE(box->isEnabled());
    // A check box shows a lock by being disabled, while a combo box stays enabled and has a locked
    // state of its own. Each is therefore asked in its own way.
    EXPECT_FALSE(forms::isLocked(kind));
    cm().SetEnabledCtls(true, cm().GetControls());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(forms::isLocked(kind));
    EXPECT_TRUE(kind->isEnabled());

    // A button has no enabled state of its own: unlocked, it works again whatever the form said before.
    cm().SetEnabledCtls(false, cm().GetControls());
    cm().LockedCtl("zqKnopf", false);
    EXPECT_TRUE(button->isEnabled());
    cm().LockedCtl("zqAussen", false);
    // The check box, unlike the button, stays as the form last set it: unlocking does not undo the
    // disabling above.
    EXPECT_FALSE(box->isEnabled());
}

TEST_F(Manager, ARightClickOnATreeLeavesTheFocusAndAKeyHidesItsTooltip) {
    QLineEdit* name = body.text("zqName", "Name", {.field = "sName"});
    QTreeWidget* tree = body.treeView("zqBaum");
    new QTreeWidgetItem(tree, {"Haus"});
    bool cutOffered = false;
    QObject::connect(&cm(), &CzqControlManager::BeforeShowPopupMenu, [&](const QString&, bool& cancel) {
        cutOffered = host.bar.tool("tCut").isEnabled();
        // Cancelling keeps the menu from opening, which would otherwise wait for a choice and hold
        // up the test.
        cancel = true;
    });
    open();

    const QPoint node = tree->visualItemRect(tree->topLevelItem(0)).center();
    const auto rightClick = [&] {
        // QTest's click brings no context menu event with it, so that event is sent separately,
        // after the click as on a real desktop.
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, node);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, node, tree->viewport()->mapToGlobal(node));
        QApplication::sendEvent(tree->viewport(), &menu);
    };
    // The menu is that of the field being edited.
    name->setFocus();
    rightClick();
    EXPECT_TRUE(name->hasFocus());
    EXPECT_TRUE(cutOffered);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, node);
    EXPECT_TRUE(tree->hasFocus());
    rightClick();
    // The left click has moved the focus to the tree, where there is no text to cut.
    EXPECT_FALSE(cutOffered);

    // A tooltip goes some time after it is told to.
    constexpr int hidingTime = 500;  // ms
    EXPECT_EQ(toolTipAt(tree->viewport(), node), "Haus");
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::qWait(hidingTime);
    // An arrow key leaves the tip up, even after the full hiding time; a letter takes it away.
    EXPECT_TRUE(shownTip());
    QTest::keyClick(tree, Qt::Key_A);
    EXPECT_TRUE(QTest::qWaitFor([] { return !shownTip(); }, hidingTime));
}

TEST_F(Manager, TheWheelThatScrollsATreeTakesAwayTheTooltipOfTheNodeThatWasUnderTheMouse) {
    QTreeWidget* tree = body.treeView("zqBaum");
    // Enough nodes to overflow the view, as the wheel moves nothing in a tree that fits.
    for (int node = 0; node < 40; ++node)
        new QTreeWidgetItem(tree, {QString("Knoten %1").arg(node)});
    open();
    const QPoint place = tree->visualItemRect(tree->topLevelItem(1)).center();
    ASSERT_EQ(toolTipAt(tree->viewport(), place), "Knoten 1");
    // An angle of -120 is one notch towards the user. The pointer stays in place, so the tip goes
    // because of the scrolling and not because the mouse left.
    QWheelEvent wheel(place, tree->viewport()->mapToGlobal(place), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(tree->viewport(), &wheel);
    ASSERT_NE(tree->itemAt(place), tree->topLevelItem(1)) << "the wheel scrolls the tree";
    EXPECT_TRUE(QTest::qWaitFor([] { return !shownTip(); }, 500));
}

TEST_F(Manager, ATooltipComesHalfASecondAfterTheLastRequestAndOnlyWhileTheMouseStays) {
    QLineEdit* name = body.text("zqName", "", {.field = "sName", .toolTip = "Name"});
    QLineEdit* width = body.text("zqBreite", "", {.field = "fBreite", .toolTip = "Breite"});
    open();
    // It reads the tip without checking for it, so each use comes after an assertion that one is
    // up.
    const auto shownText = [] { return QTextDocumentFragment::fromHtml(shownTip()->text()).toPlainText().trimmed(); };

    // The mouse's arrival asks for it, whether or not the mouse comes to rest.
    QCursor::setPos(width->mapToGlobal(QPoint(6, 6)));
    QEnterEvent enter(QPointF(6, 6), QPointF(6, 6), width->mapToGlobal(QPointF(6, 6)));
    QApplication::sendEvent(width, &enter);
    // Eight steps of 100 ms outlast the half-second delay. Were the delay restarted by every
    // movement, the tip would not come within the loop.
    for (int step = 1; step <= 8 && !shownTip(); ++step) {  // the mouse goes on moving over the field
        QTest::qWait(100);
        QCursor::setPos(width->mapToGlobal(QPoint(6 + 3 * step, 6)));
    }
    ASSERT_TRUE(shownTip());
    EXPECT_EQ(shownText(), "Breite");

    QElapsedTimer clock;
    clock.start();
    askToolTip(name);
    EXPECT_FALSE(shownTip());
    ASSERT_TRUE(QTest::qWaitFor([] { return shownTip() != nullptr; }, 1500));
    // A little under the 500 ms, because a timer may fire slightly early.
    EXPECT_GE(clock.elapsed(), 450);
    EXPECT_EQ(shownText(), "Name");

    // Another control's request takes its place at once and waits again.
    askToolTip(width);
    EXPECT_FALSE(shownTip());
    ASSERT_TRUE(QTest::qWaitFor([] { return shownTip() != nullptr; }, 1500));
    EXPECT_EQ(shownText(), "Breite");

    // The mouse that has gone on before the delay is over gets no tooltip.
    askToolTip(name);
    // The pointer is now 40 pixels below the field, and the wait that follows is well past the
    // delay.
    QCursor::setPos(name->mapToGlobal(QPoint(4, name->height() + 40)));
    QTest::qWait(800);
    EXPECT_FALSE(shownTip());
}

TEST_F(Manager, ATooltipTakesTheSizeOfItsSettings) {
    const ColumnSettings sized{.field = "sName", .toolTip = "kurz", .toolTipSizes = {{{3000, 1500}}}};
    QLineEdit* name = body.text("zqName", "", sized);
    QLineEdit* plain = body.text("zqBreite", "", {.field = "fBreite", .toolTip = "kurz"});
    open();
    const auto tipSize = [](QWidget* control) {
        toolTipAt(control);
        return shownTip() ? shownTip()->size() : QSize();
    };
    const QSize settings = tipSize(name);
    // Sizes are set in twips: 3000 by 1500 are 200 by 100 pixels at 15 twips to the pixel.
    EXPECT_GE(settings.width(), core::toPixels(3000));
    EXPECT_GE(settings.height(), core::toPixels(1500));
    // The same text without a size stays under half that height, so the height above comes from
    // the settings and not from the text.
    EXPECT_LT(tipSize(plain).height(), settings.height() / 2);
}

TEST_F(Manager, ATooltipStandsBelowThePointerAsWideAsItsTextUntilTheMouseLeavesItsOwner) {
    const QString longText = QString("Wärmedurchgangskoeffizient der Wand ").repeated(3);
    QLineEdit* name = body.text("zqName", "", {.field = "sName", .toolTip = "kurz"});
    QLineEdit* wide = body.text("zqNotiz", "", {.field = "sNotiz", .toolTip = longText});
    open();
    const int padding = core::toPixels(100);
    const auto textWidth = [](const QString& text) { return QFontMetrics(QToolTip::font()).horizontalAdvance(text); };

    EXPECT_EQ(toolTipAt(name, {10, 5}), "kurz");
    QLabel* tip = shownTip();
    ASSERT_TRUE(tip);
    // The tip's corner lies 2 pixels left of the pointer and 18 below it, which keeps the pointer
    // from covering the text.
    EXPECT_EQ(tip->pos(), name->mapToGlobal(QPoint(10, 5)) + QPoint(-2, 18));
    constexpr int rounding = 4;  // pixels
    EXPECT_NEAR(tip->width(), textWidth("kurz") + padding, rounding);
    // Neither a click nor time ends it, only the mouse that leaves the control.
    QTest::mouseClick(name, Qt::LeftButton, {}, {10, 5});
    QTest::qWait(300);
    EXPECT_EQ(shownTip(), tip);
    QCursor::setPos(name->mapToGlobal(QPoint(10, name->height() + 5)));
    EXPECT_TRUE(QTest::qWaitFor([] { return !shownTip(); }, 500));

    // A long text stays on one line.
    EXPECT_EQ(toolTipAt(wide), longText.trimmed());
    ASSERT_TRUE(shownTip());
    EXPECT_NEAR(shownTip()->width(), textWidth(longText.trimmed()) + padding, rounding);
    // Less than two lines' height proves that the text was not wrapped.
    EXPECT_LT(shownTip()->height(), 2 * QFontMetrics(QToolTip::font()).height());

    // At the screen's corner it is moved back onto the screen, not turned to the other side of the pointer.
    const QRect screen = form->screen()->geometry();
    // The form is shifted by the distance from the field's lower right corner to the screen's, so
    // that the two corners meet.
    form->move(form->pos() + screen.bottomRight() - name->mapToGlobal(name->rect().bottomRight()));
    settle();
    toolTipAt(name, name->rect().bottomRight() - QPoint(2, 2));
    ASSERT_TRUE(shownTip());
    EXPECT_EQ(shownTip()->geometry().bottomRight(), screen.bottomRight());
}

TEST(TooltipEditor, StoresTextAndSizeOfItsLevel) {
    // The editor is opened for column 0 and level 2, whose text is already "alt".
    CZQCMProperties properties("zqA", {{.toolTip2 = "alt"}});
    frmRTF editor(properties, 0, 2);
    show(editor, {300, 100});
    type("neu, ");
    // Closing is what stores the text and the window's size. The typed part comes first because
    // the cursor starts before the old text.
    editor.close();
    EXPECT_EQ(properties.zqToolTip2(0), "neu, alt");
    // The size's level counts from 0, so 1 is level 2. The window's 300 pixels are stored as 300 *
    // 15 = 4500 twips.
    EXPECT_EQ(properties.RTFWindowWidth(0, 1), 4500);
}

TEST(ErrorListView, ALongMessageWrapsWhenTheViewIsFilledBeforeItShows) {
    using namespace corelib;
    applib::CZqErrList list;
    list.addError({ZqModulBT, 3, ZqErrKindWarning, "Kein Volumen"});
    list.addError({ZqModulBT, 4, ZqErrKindFatal, QString("Ein langer Text. ").repeated(8)});
    CzqErrListView view;
    // The rows are filled while the view has no final width yet, so their heights must be worked
    // out again once it is shown.
    list.setZqTGrErr(view.m_ZqTreGrd());
    show(view, {340, 180});
    expectTidy(view, "error_list");
    const grid::Axis& rows = view.m_ZqTreGrd().engine().sheet().rows();
    // The short message sets the height of one line; over one and a half times that means the long
    // one was wrapped.
    EXPECT_GT(rows.size(1), rows.size(0) * 3 / 2);
}

}  // namespace
}  // namespace uikit
