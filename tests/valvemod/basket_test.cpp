#include "valve_window.h"

#include <gmock/gmock.h>

#include <QLabel>
#include <QPushButton>

using namespace valvemod;

namespace {

class Basket : public ValveWindow {
protected:
    int rows() const { return sheet().basket().sheets().GetNumberRows(); }
    int currentRow() const { return sheet().basket().sheets().GetCurrentRow(); }
    void goToRow(int row) const {
        sheet().basket().sheets().SetCurrentRow(row);
        testing_support::settle();
    }
};

TEST_F(Basket, AddedValvesAreStoredAndTheCurrentRowComesBackOnReopening) {
    addTourValves();
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(currentRow(), 2);
    goToRow(1);
    reopen();
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(sheet().input("EinIndexHI").toInt(), 3);
    EXPECT_NEAR(sheet().input("EinSollDruck").toFloat(), 7250, 0.01);

    goToRow(0);
    EXPECT_EQ(sheet().input("EinIndexHI").toInt(), 2);
    EXPECT_NEAR(sheet().input("EinLeistung").toFloat(), 1500, 1e-3);
    EXPECT_NEAR(sheet().input("EintVorlauf").toFloat(), 55, 1e-4);
    EXPECT_NEAR(sheet().input("EinDrosselDruck").toFloat(), 10000, 0.1);
    EXPECT_NEAR(sheet().input("ErgDrosselDruck").toFloat(), 8342, 1);
}

TEST_F(Basket, AChangeOnABasketRowIsWrittenBack) {
    addTourValves();
    goToRow(0);
    enter("zqtbEinRaumNr", "EG 1");
    reopen();
    goToRow(0);
    EXPECT_EQ(sheet().input("EinRaumNr").toString().trimmed(), "EG 1");
}

TEST_F(Basket, TheSheetSaysWhichRowItEditsAndAllCanBeDeletedFromTwoRowsOn) {
    const auto& editing = testing_support::control<QLabel>(sheet(), "lBearbeiteteZeile");
    const QPushButton* deleteAll = nullptr;
    for (const QPushButton* button : sheet().findChildren<QPushButton*>())
        if (button->text() == "Alle löschen")
            deleteAll = button;
    ASSERT_NE(deleteAll, nullptr);
    EXPECT_THAT(editing.text(), testing_support::HasText("Neues Ventil"));
    EXPECT_FALSE(deleteAll->isEnabled());
    chooseValve(2, 1);
    sheet().cbHinzufuegen_Click();
    testing_support::settle();
    EXPECT_FALSE(deleteAll->isEnabled()) << "one valve is deleted with Löschen";
    chooseValve(2, 1);
    sheet().cbHinzufuegen_Click();
    testing_support::settle();
    EXPECT_TRUE(deleteAll->isEnabled());
    goToRow(0);
    EXPECT_EQ(editing.text(), "Eingaben gelten für Zeile 1 des Warenkorbs");
    goToRow(2);
    EXPECT_THAT(editing.text(), testing_support::HasText("Neues Ventil"));
}

TEST_F(Basket, TheNewRowLineCannotBeDeleted) {
    addTourValves();
    testing_support::ui().answers.push_back(core::Answer::Yes);
    sheet().cbDeleteAll_Click();
    testing_support::settle();
    EXPECT_EQ(rows(), 1);
    sheet().cbDeleteAll_Click();
    EXPECT_EQ(rows(), 1);
}

}  // namespace
