/*
 * Works the shared dialogs of CZqForms as a user would and checks what they show, return and
 * store. Where a call opens a dialog and waits for it, a NextDialog is set up first: its handler
 * runs inside that call, and the checks after the call read the outcome. The calculation and wait
 * dialogs belong to a CZqForms object and keep to an order of start, use and end, so a second
 * start or a call after the end raises an error. The room tests read their results from the
 * database tables that the dialogs fill.
 */
#include "applib/modules/module_properties.h"
#include "datalink/rooms/room_tables.h"
#include "platform/forms/bar/bar.h"
#include "support/database.h"
#include "support/windows.h"
#include "uikit/dialogs/shared_dialogs.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include <tuple>

namespace uikit {
namespace {

using namespace testing_support;
using testing::ElementsAre;

// Matches the exact title and skips hidden windows, so a null result means closed or merely
// hidden. Callers that dereference the result at once rely on the dialog being visible under that
// title.
QWidget* windowTitled(const QString& title) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == title)
            return window;
    return nullptr;
}

TEST(CalculationDialog, CancelsFirstTheStepAndThenTheWhole) {
    forms::Bar bar;
    const applib::CZqModulProp module({"EV"}, bar);
    CZqForms dialogs;
    dialogs.initCalcDialog(module, 3);
    EXPECT_EQ(errorOf([&] { dialogs.initCalcDialog(module, 4); }).description(), "calc dialog is already initialized");
    dialogs.addCalcDialogStep(10, "Bauteile");
    dialogs.addCalcDialogStep(20, "Varianten");

    int type = 0;
    // The handler runs while openCalcDialog is still executing, the time in which the window
    // exists and can be cancelled. The type is kept outside the lambda so that the 3 from the
    // first initialisation can be checked afterwards; the refused second one must not leave a 4.
    QObject::connect(&dialogs, &CZqForms::calc, [&](int lCalcType) {
        type = lCalcType;
        QWidget& window = *windowTitled("Berechnung");
        dialogs.highlightCalcDialogStep(20, ": Bestand", true);
        EXPECT_EQ(window.findChild<QListWidget*>()->currentItem()->text(), "Varianten: Bestand");
        click(window, "Abbrechen");
        expectTidy(window, "calculation");
        EXPECT_TRUE(dialogs.isCalcDialogStepCanceled());
        EXPECT_FALSE(dialogs.isCalcDialogCanceled());

        // Moving to another step clears the step's cancel flag, so a cancelled step 20 does not
        // carry over to step 10. Closing the window is the stronger request: it is refused,
        // because the calculation is still running, but it marks the whole calculation as
        // cancelled.
        dialogs.highlightCalcDialogStep(10, "", true);
        EXPECT_FALSE(dialogs.isCalcDialogStepCanceled());
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(dialogs.isCalcDialogCanceled());
    });
    dialogs.openCalcDialog();
    EXPECT_EQ(type, 3);
    EXPECT_FALSE(windowTitled("Berechnung"));
    EXPECT_EQ(errorOf([&] { dialogs.isCalcDialogCanceled(); }).description(), "calc dialog isn't initialized");
}

TEST(WaitDialog, StaysUntilItsOpenerClosesIt) {
    CZqForms dialogs;
    dialogs.showFileCopy(true);
    EXPECT_EQ(errorOf([&] { dialogs.showFileCopy(true); }).description(), "form already showed");
    dialogs.SetFileCopyCaption("Import");
    dialogs.SetFileCopyProgressbar(40);
    QWidget& window = *windowTitled("Import");
    EXPECT_EQ(window.findChild<QLabel*>()->text(), "Bearbeitet: 40 %");
    expectTidy(window, "wait");
    // The user cannot close this window; it goes when closeFileCopy is called, and a second such
    // call is an error.
    EXPECT_FALSE(window.close());

    dialogs.closeFileCopy();
    EXPECT_FALSE(windowTitled("Import"));
    EXPECT_EQ(errorOf([&] { dialogs.closeFileCopy(); }).source(), "closeFileCopy");
}

struct RoomDialogs : testing::Test {
    TestDatabase db{datalink::roomTables()};
    RoomRecordsets tables{db.table("Gebaeude"), db.table("Stock"), db.table("Wohnung"), db.table("Raum")};
};

TEST_F(RoomDialogs, TheFirstBuildingIsDefinedWithItsStoreys) {
    const NextDialog first([](QDialog& dialog) {
        for (QDoubleSpinBox* count : dialog.findChildren<QDoubleSpinBox*>())
            count->setValue(1);
        expectTidy(dialog, "building");
        click(dialog, "OK");
    });
    CZqForms::ShowGebSchnellDef(tables.ZqRsGeb, tables.ZqRsStock);
    // Rows come back in key order, while the last column numbers the storeys from the bottom up:
    // 1.UG is 1, EG is 2 and 1.OG is 3. EG is written without having been asked for.
    EXPECT_THAT(db.stored("Stock"), ElementsAre("1|1.OG|3", "1|1.UG|1", "1|EG|2"));

    const NextDialog second([](QDialog&) {});
    CZqForms::ShowGebSchnellDef(tables.ZqRsGeb, tables.ZqRsStock);
    EXPECT_FALSE(second.opened());
}

// A count beyond what a storey's key can number is kept as typed, not cut to its first digits; OK names the field and
// its range, stays on it and writes nothing until every count fits.
TEST_F(RoomDialogs, AStoreyCountBeyondItsRangeIsKeptAsTypedAndRefusedOnOk) {
    const auto refusal = [](const char* typed, const char* field) {
        return QString("Die Eingabe \"%1\" im Feld \"%2\" liegt außerhalb des erlaubten Bereichs: erlaubt sind Werte "
                       "von 0 bis 99. Es wurde nichts übernommen.")
            .arg(typed, QString::fromUtf8(field));
    };
    const NextDialog define([&](QDialog& dialog) {
        auto& below = control<QDoubleSpinBox>(dialog, "Untergeschosse");
        auto& above = control<QDoubleSpinBox>(dialog, "Obergeschosse");
        const auto typeInto = [](QDoubleSpinBox& box, const QString& text) {
            box.setFocus();
            box.selectAll();
            type(text);
            press(Qt::Key_Tab);
        };
        typeInto(below, "150");
        typeInto(above, "100");
        EXPECT_EQ(below.text(), "150");
        EXPECT_EQ(above.text(), "100");
        // Each round expects one message, for the first field still out of range. Round one names
        // 150 and mends it to 2; round two can then reach the 100 in the other field, so the order
        // of the tuples matters.
        for (const auto& [box, typed, mended] : {std::tuple{&below, "150", "2"}, std::tuple{&above, "100", "1"}}) {
            SCOPED_TRACE(typed);
            ui().messages.clear();
            click(dialog, "OK");
            ASSERT_TRUE(dialog.isVisible());
            ASSERT_EQ(ui().messages.size(), 1U);
            EXPECT_EQ(ui().messages[0].text, refusal(typed, box->objectName().toUtf8().constData()));
            const QWidget* focused = dialog.focusWidget();
            // A spin box may pass the focus to the line edit inside it, so a focused descendant
            // counts as well.
            EXPECT_TRUE(focused == box || (focused && box->isAncestorOf(focused))) << "the dialog stays on the field";
            EXPECT_THAT(db.stored("Stock"), testing::IsEmpty()) << "nothing is written";
            typeInto(*box, mended);
        }
        ui().messages.clear();
        click(dialog, "OK");
        EXPECT_THAT(ui().messages, testing::IsEmpty());
    });
    CZqForms::ShowGebSchnellDef(tables.ZqRsGeb, tables.ZqRsStock);
    EXPECT_TRUE(define.opened());
    EXPECT_THAT(db.stored("Stock"), ElementsAre("1|1.OG|4", "1|1.UG|2", "1|2.UG|1", "1|EG|3"));
}

TEST_F(RoomDialogs, OnlyARoomIsConfirmedUnlessAnyNodeWillDo) {
    db.add("Gebaeude", {{"A"}});
    db.add("Stock", {{"A", "EG", 2}, {"A", "KG", 1}});
    db.add("Wohnung", {{"A", "EG", "1"}});
    db.add("Raum", {{"A", "EG", "1", "Bad"}});

    RoomIndex index{"A", "EG", "1"};
    // The index first points at a flat, which is no room, so OK leaves the dialog open. One step
    // down reaches the room "Bad", and its name becomes the fourth part of the index.
    const NextDialog room([](QDialog& dialog) {
        click(dialog, "OK");
        ASSERT_TRUE(dialog.isVisible());
        dialog.findChild<QTreeWidget*>()->setFocus();
        press(Qt::Key_Down);
        expectTidy(dialog, "rooms");
        click(dialog, "OK");
    });
    EXPECT_TRUE(CZqForms::ShowSelRoomTree("Haus", tables, index));
    EXPECT_EQ(index, (RoomIndex{"A", "EG", "1", "Bad"}));

    index = {"A"};
    // From the building, one step down lands on KG and not on EG: storeys stand by their number, 1
    // before 2, not by name. Here a storey is enough for OK.
    const NextDialog storey([](QDialog& dialog) {
        press(Qt::Key_Down);
        click(dialog, "OK");
    });
    EXPECT_TRUE(CZqForms::ShowSelNodeInRoomTree("Haus", tables, index));
    EXPECT_EQ(index, (RoomIndex{"A", "KG"}));
}

TEST(RoomTemperatures, TheChosenGuideValueIsReturned) {
    float temperature = 0;
    const NextDialog choose([](QDialog& dialog) {
        type("Bade");
        expectTidy(dialog, "temperatures");
        click(dialog, "Übernehmen");
    });
    EXPECT_TRUE(CZqForms::ShowFormRaumLuftTemp(temperature));
    EXPECT_EQ(temperature, 24);
}

}  // namespace
}  // namespace uikit
