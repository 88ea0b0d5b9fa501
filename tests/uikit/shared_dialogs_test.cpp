#include "applib/modules/module_properties.h"
#include "datalink/rooms/room_tables.h"
#include "platform/forms/bar/bar.h"
#include "support/database.h"
#include "support/windows.h"
#include "uikit/dialogs/shared_dialogs.h"

#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTreeWidget>

namespace uikit {
namespace {

using namespace testing_support;
using testing::ElementsAre;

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
    QObject::connect(&dialogs, &CZqForms::calc, [&](int lCalcType) {
        type = lCalcType;
        QWidget& window = *windowTitled("Berechnung");
        dialogs.highlightCalcDialogStep(20, ": Bestand", true);
        EXPECT_EQ(window.findChild<QListWidget*>()->currentItem()->text(), "Varianten: Bestand");
        click(window, "Abbrechen");
        expectTidy(window, "calculation");
        EXPECT_TRUE(dialogs.isCalcDialogStepCanceled());
        EXPECT_FALSE(dialogs.isCalcDialogCanceled());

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
        for (QSpinBox* count : dialog.findChildren<QSpinBox*>())
            count->setValue(1);
        expectTidy(dialog, "building");
        click(dialog, "OK");
    });
    CZqForms::ShowGebSchnellDef(tables.ZqRsGeb, tables.ZqRsStock);
    EXPECT_THAT(db.stored("Stock"), ElementsAre("1|1.OG|3", "1|1.UG|1", "1|EG|2"));

    const NextDialog second([](QDialog&) {});
    CZqForms::ShowGebSchnellDef(tables.ZqRsGeb, tables.ZqRsStock);
    EXPECT_FALSE(second.opened());
}

TEST_F(RoomDialogs, OnlyARoomIsConfirmedUnlessAnyNodeWillDo) {
    db.add("Gebaeude", {{"A"}});
    db.add("Stock", {{"A", "EG", 2}, {"A", "KG", 1}});
    db.add("Wohnung", {{"A", "EG", "1"}});
    db.add("Raum", {{"A", "EG", "1", "Bad"}});

    RoomIndex index{"A", "EG", "1"};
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
