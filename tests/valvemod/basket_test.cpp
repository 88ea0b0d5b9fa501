#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "gridctl/automation/cell_methods.h"
#include "gridctl/engine/bound_grid.h"
#include "pipecalc/quick/valve_calc.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "valve_window.h"
#include "valvemod/catalog/browser.h"
#include "valvemod/rules/tga_number.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace valvemod;

namespace {

class Basket : public ValveWindow {
protected:
    // The count includes the new-row line at the end: two valves give 3, an emptied basket gives
    // 1.
    int rows() const { return sheet().basket().sheets().GetNumberRows(); }
    int currentRow() const { return sheet().basket().sheets().GetCurrentRow(); }
    void goToRow(int row) const {
        sheet().basket().sheets().SetCurrentRow(row);
        testing_support::settle();
    }
    /// Works on the first stored basket row of the file, with the window closed.
    void firstRow(const std::function<void(corelib::IZqRecordset&)>& work) {
        const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(file.path());
        const corelib::RecordsetPtr basket = connection->getTable(pipecalc::quick::basketTable, false);
        // The assertions leave just this lambda when they fail. The work is then skipped, but the
        // calling test runs on.
        basket->transact([&] {
            ASSERT_TRUE(basket->readBlockOf({1}));
            ASSERT_TRUE(basket->goToPos(0));
            work(*basket);
        });
    }
};

TEST_F(Basket, AddedValvesAreStoredAndTheCurrentRowComesBackOnReopening) {
    // Gives row 0 of kind 2, row 1 of kind 3 (the controller) and the new-row line as row 2.
    addTourValves();
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(currentRow(), 2);
    // Adding leaves the new-row line current, so standing on row 1 before closing tells a restored
    // row from that default.
    goToRow(1);
    reopen();
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(sheet().input("EinIndexHI").toInt(), 3);
    EXPECT_NEAR(sheet().input("EinSollDruck").toFloat(), 7250, 0.01);

    // The inputs have to change from the controller's values to those of the first row, including
    // both the throttle pressure entered, 10000, and the one calculated, 8342.
    goToRow(0);
    EXPECT_EQ(sheet().input("EinIndexHI").toInt(), 2);
    EXPECT_NEAR(sheet().input("EinLeistung").toFloat(), 1500, 1e-3);
    EXPECT_NEAR(sheet().input("EintVorlauf").toFloat(), 55, 1e-4);
    EXPECT_NEAR(sheet().input("EinDrosselDruck").toFloat(), 10000, 0.1);
    EXPECT_NEAR(sheet().input("ErgDrosselDruck").toFloat(), 8342, 1);
}

TEST_F(Basket, ARowWhoseValveTheCatalogueNoLongerHoldsKeepsItsSizeAndResultsWhenItIsShown) {
    addTourValves();
    // Closes the window first, as firstRow opens the file on a connection of its own.
    opened.reset();
    // The maker was renamed in the catalogue since the valve was sized.
    firstRow([](corelib::IZqRecordset& basket) {
        basket.setValue("HsKurz", "Alt");
        basket.updateBlock();
    });
    reopen();
    goToRow(0);
    EXPECT_EQ(sheet().basket().cells().QuickGetText(6, 0), "Nicht gefunden!");
    // Leaving the row and coming back shows it a second time, so whatever showing or leaving it
    // writes is in the file before the stored values are compared.
    goToRow(1);
    goToRow(0);
    opened.reset();
    firstRow([](corelib::IZqRecordset& basket) {
        EXPECT_EQ(basket.text("HsKurz"), "Alt");
        EXPECT_FLOAT_EQ(basket.single("DN"), 0.015F);
        EXPECT_NEAR(basket.single("pDrosselDruck"), 8342, 1);
        // kv is stored per second and compared per hour: 0.45 / 3600 = 0.000125 in the file
        // becomes 0.45 again.
        EXPECT_NEAR(basket.single("kv") * 3600, 0.45, 1e-4);
    });
}

TEST_F(Basket, ARowWithBothAPressureAndAKvValueIsShownAlikeWhicheverRowWasShownBefore) {
    addTourValves();
    // A one-pipe fitting takes neither a pressure nor a kv value: both inputs are locked while it is shown.
    chooseValve(1, 1);
    operatingData();
    sheet().cbHinzufuegen_Click();
    testing_support::settle();
    // Three valves and the new-row line; the one-pipe fitting is row 2.
    ASSERT_EQ(rows(), 4);
    opened.reset();
    // As a row is stored after its valve was changed to another kind and back: the pressure typed, the kv value
    // computed, and neither named as the one given.
    firstRow([](corelib::IZqRecordset& basket) {
        basket.setValue("InputpDropKV", 0);
        basket.setValue("kvEin", 0.45F / 3600);
        basket.updateBlock();
    });
    reopen();
    // First pass: the row is shown without a visit to the one-pipe fitting in this window, and the
    // pair it leaves in the file becomes the reference for the second pass.
    goToRow(0);
    std::pair<float, float> shown;
    opened.reset();
    firstRow([&](corelib::IZqRecordset& basket) { shown = {basket.single("pDropEin"), basket.single("kvEin")}; });
    // Both values must be above zero, otherwise two rows that had lost them would compare as equal
    // below.
    ASSERT_GT(shown.first, 0);
    ASSERT_GT(shown.second, 0);
    reopen();
    // Second pass: the fitting with its locked inputs is shown directly before row 0. Neither the
    // locks nor its empty values may carry over into the row.
    goToRow(2);
    goToRow(0);
    EXPECT_GT(sheet().input("EinKV").toFloat(), 0);
    opened.reset();
    firstRow([&](corelib::IZqRecordset& basket) {
        EXPECT_FLOAT_EQ(basket.single("pDropEin"), shown.first);
        EXPECT_FLOAT_EQ(basket.single("kvEin"), shown.second);
    });
}

TEST_F(Basket, AChangeOnABasketRowIsWrittenBack) {
    addTourValves();
    goToRow(0);
    enter("zqtbEinRaumNr", "EG 1");
    // Closing and opening again makes the value come from the file instead of from the input that
    // was just typed into.
    reopen();
    goToRow(0);
    EXPECT_EQ(sheet().input("EinRaumNr").toString().trimmed(), "EG 1");
}

TEST_F(Basket, TheSheetSaysWhichRowItEditsAndAllCanBeDeletedFromTwoRowsOn) {
    const auto& editing = testing_support::control<QLabel>(sheet(), "lBearbeiteteZeile");
    // Stays null when no button has this caption, which the assertion after the loop catches
    // before the pointer is used.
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
    // The label counts from one, so grid row 0 is announced as "Zeile 1".
    goToRow(0);
    EXPECT_EQ(editing.text(), "Eingaben gelten für Zeile 1 des Warenkorbs");
    goToRow(2);
    EXPECT_THAT(editing.text(), testing_support::HasText("Neues Ventil"));
}

TEST_F(Basket, RowsAreCopiedCutAndPastedAsBasketRows) {
    addTourValves();
    uikit::Grid& basket = sheet().basket();
    const auto key = [&](Qt::Key letter) {
        // The focus is set before each press because the shortcuts have to reach the basket and
        // not an input of the sheet.
        basket.setFocus();
        testing_support::press(letter, Qt::ControlModifier);
    };
    // Copying the new-row line copies nothing, alone or among basket rows.
    goToRow(2);
    key(Qt::Key_C);
    key(Qt::Key_V);
    EXPECT_EQ(rows(), 3);
    // Positions are column first, then row: this marks rows 1 and 2 over their full width, the
    // controller together with the new-row line.
    basket.commands().SelectRange({{0, 1}, {basket.sheets().GetNumberColumns() - 1, 2}});
    key(Qt::Key_C);
    goToRow(2);
    key(Qt::Key_V);
    EXPECT_EQ(rows(), 3);

    goToRow(0);
    key(Qt::Key_C);
    // Pasting on the new-row line appends: the copy becomes row 2 and the new-row line moves on to
    // row 3.
    goToRow(2);
    key(Qt::Key_V);
    ASSERT_EQ(rows(), 4);
    goToRow(2);
    EXPECT_EQ(sheet().input("EinIndexHI").toInt(), 2);
    EXPECT_NEAR(sheet().input("ErgDrosselDruck").toFloat(), 8342, 1);

    // The controller cut from the middle goes to the end.
    goToRow(1);
    // The kinds are 2, 3, 2 before the cut and 2, 2 after it; pasting at the end gives the 2, 2, 3
    // expected below.
    key(Qt::Key_X);
    ASSERT_EQ(rows(), 3);
    goToRow(2);
    key(Qt::Key_V);
    reopen();
    ASSERT_EQ(rows(), 4);
    QList<int> kinds;
    // Stops before row 3, the new-row line, which holds no valve.
    for (int row = 0; row < 3; ++row) {
        goToRow(row);
        kinds << sheet().input("EinIndexHI").toInt();
    }
    EXPECT_EQ(kinds, (QList<int>{2, 2, 3}));
}

TEST_F(Basket, AMakerWithoutKindsTakesTheArticleNumberAndAccessoriesOfTheValveBefore) {
    addTourValves();
    const std::vector<const char*> accessories{"AntriebZub", "GehaeuseZub", "DnZub", "MatZubIndex", "MatZub"};
    // The first row as the module file holds it; the window's calculation object is a new one after reopening.
    const auto firstRow = [this]() -> corelib::IZqRecordset& {
        // This local lambda hides the fixture's firstRow and works while the window is open. The
        // reference belongs to the current calculation object, so it is fetched again after
        // reopening. EXPECT is used because ASSERT cannot leave a function that returns a value.
        corelib::IZqRecordset& stored = *opened->main->data().ZqRCCalc().Warenkorb();
        EXPECT_TRUE(stored.readBlockOf({1}));
        EXPECT_TRUE(stored.goToPos(0));
        return stored;
    };
    pipecalc::ValveCatalogue(*opened->main->data().ZqRCCalc().ZqConnection(corelib::ZqDbKind_Catalog))
        .makers.write({.HsKurz = "Lee", .Name = "Leer"});
    corelib::IZqRecordset& before = firstRow();
    // Any value but zero will do, so that clearing the columns can be told from never having
    // filled them.
    for (const char* column : accessories)
        before.setValue(column, 5);
    before.update();
    reopen();
    goToRow(0);
    // The row must start with a real article number, or the comparison after the maker is changed
    // would prove nothing.
    ASSERT_NE(sheet().tga(), newTgaNumber());

    enter("zqtbEinHerstKurz", "Lee");
    EXPECT_EQ(sheet().tga(), newTgaNumber());
    corelib::IZqRecordset& after = firstRow();
    EXPECT_EQ(after.text("HsKurz").trimmed(), "Lee");
    EXPECT_EQ(after.text("TGA"), newTgaNumber());
    for (const char* column : accessories)
        EXPECT_EQ(after.integer(column), 0) << column;
}

TEST_F(Basket, ARowWithoutMassFlowTakesNoSetPressureOfTheValveShownBefore) {
    // The controller at 72.5 mbar is on the sheet; a lockshield without mass flow follows it.
    addTourValves();
    ASSERT_EQ(sheet().input("ErgSollDruck").toFloat(), 7250);
    chooseValve(2, 2);
    enter("zqtbEinMassenstrom", "");
    sheet().cbHinzufuegen_Click();
    testing_support::settle();
    // Shows the controller and directly afterwards the lockshield, the order in which its 7250
    // could be left standing in the result.
    goToRow(1);
    goToRow(2);
    // Reads through a clone, so the recordset the window works with is not the one being
    // positioned here. Position 2 is the lockshield, the third valve.
    const corelib::RecordsetPtr stored = opened->main->data().ZqRCCalc().Warenkorb()->clone();
    ASSERT_TRUE(stored->readBlockOf({1}));
    ASSERT_TRUE(stored->goToPos(2));
    EXPECT_EQ(stored->single("pSolldruck"), 0);
    EXPECT_EQ(sheet().input("ErgSollDruck").toFloat(), 0);
}

TEST_F(Basket, ARowStaysMarkedAfterAClickIntoAnotherOfItsCellsAndIsDeletedWithLoeschen) {
    addTourValves();
    goToRow(0);
    uikit::Grid& basket = sheet().basket();
    basket.setFocus();
    // Column 7 of row 0, a different cell of the row that is already current.
    QTest::mouseClick(basket.engine().viewport(), Qt::LeftButton, {}, basket.engine().cellRect({7, 0}).center());
    testing_support::settle();
    EXPECT_EQ(basket.GetCountSelectedRows(), 1);
    // The answer is queued before the click, since deleting asks its question while the click is
    // being handled.
    testing_support::ui().answers.push_back(core::Answer::Yes);
    testing_support::click(sheet(), "Löschen");
    testing_support::settle();
    EXPECT_EQ(rows(), 2);
}

TEST_F(Basket, ARowStaysMarkedAfterTheCatalogueAndIsDeletedWithLoeschen) {
    // Enough rows for the grid to scroll to the last one.
    addTourValves();
    for (int more = 0; more < 12; ++more)
        sheet().cbHinzufuegen_Click();
    testing_support::settle();
    goToRow(rows() - 2);
    // Has to exist before the catalogue is opened, as it acts inside the dialog. Whether it ran is
    // asserted afterwards, because its own checks would otherwise be skipped unnoticed.
    const testing_support::NextDialog inside([](QDialog& dialog) {
        auto* form = qobject_cast<frmVdiVent_t_*>(&dialog);
        ASSERT_NE(form, nullptr);
        form->browser().openTab(4);
        form->browser().setData(true);
    });
    sheet().OpenVentilKatalog();
    testing_support::settle();
    ASSERT_TRUE(inside.opened());
    EXPECT_EQ(sheet().basket().GetCountSelectedRows(), 1);
    testing_support::ui().answers.push_back(core::Answer::Yes);
    testing_support::click(sheet(), "Löschen");
    testing_support::settle();
    EXPECT_EQ(rows(), 14);
}

TEST_F(Basket, TheHeadingsExplainTheShortNamesAndARowKeepsItsOwnTip) {
    addTourValves();
    uikit::Grid& basket = sheet().basket();
    QStringList shown;
    QObject::connect(&sheet().cm(), &uikit::CzqControlManager::BeforeShowZqToolTip,
                     [&](const QString&, int, int, QString& text, int&, int&) { shown << text; });
    // Sends the tooltip event straight to the viewport instead of waiting for the mouse to rest.
    // sendEvent returns after delivery, so the text is noted by then. Row -1 is the heading.
    const auto hover = [&](grid::Position at) {
        QWidget* cells = basket.engine().viewport();
        const QPoint point = basket.engine().cellRect(at).center();
        QHelpEvent resting(QEvent::ToolTip, point, cells->mapToGlobal(point));
        QApplication::sendEvent(cells, &resting);
    };
    hover({3, -1});
    hover({3, 0});
    hover({6, -1});
    // A cell whose text is shown whole has no tip of its own.
    EXPECT_THAT(shown, testing::ElementsAre("Kurzbezeichung des Herstellers", "", "Bezeichnung des Ventil-Typs"));
}

/// Answers as the question's own window would: while it is open, the window's posted work runs, and what the basket
/// then marks is noted.
class QuestionOverTheBasket final : public core::Ui {
public:
    // Keeps a reference to the grid, which must outlive this object.
    QuestionOverTheBasket(const uikit::Grid& basket, core::Answer answer) : basket_(basket), answer_(answer) {}

    core::Answer message(const core::Message& message) override {
        // Settling comes first, so that marking done by posted work is included in the figures
        // noted below.
        testing_support::settle();
        asked << message.text;
        marked = basket_.GetCountSelectedRows();
        current = basket_.sheets().GetCurrentRow();
        return answer_;
    }
    // Errors go on to the usual test interface, so they are treated there as in the other tests.
    void showError(const core::ErrorReport& report) override { testing_support::ui().showError(report); }
    QString chooseFile(const core::FileRequest&) override { return {}; }
    void showHelp(const QString&) override {}
    void beep() override {}
    void keepAlive() override {}

    QStringList asked;
    // -1 is neither a count of marked rows nor a row of the basket, so it shows that no question
    // was asked.
    int marked = -1;
    int current = -1;

private:
    const uikit::Grid& basket_;
    core::Answer answer_;
};

TEST_F(Basket, AllLoeschenMarksTheRowsItsQuestionCountsAndLeavesTheMarkingAsItWasWhenDeclined) {
    addTourValves();
    sheet().cbHinzufuegen_Click();
    testing_support::settle();
    ASSERT_EQ(rows(), 4);
    const uikit::Grid& basket = sheet().basket();
    // From a basket row it stays; from the new-row line it goes to the last valve.
    for (const auto& [from, stays] : {std::pair(0, 0), std::pair(3, 2)}) {
        SCOPED_TRACE(from);
        goToRow(from);
        QuestionOverTheBasket question(basket, core::Answer::No);
        {
            // The block limits the time in which this object answers; settling inside it also
            // covers a question asked from posted work.
            const core::UiScope asking(question);
            sheet().cbDeleteAll_Click();
            testing_support::settle();
        }
        EXPECT_EQ(question.asked, QStringList{"Wollen Sie die 3 markierten Zeilen wirklich löschen?"});
        EXPECT_EQ(question.marked, 3) << "while asked";
        EXPECT_EQ(question.current, stays) << "while asked";
        EXPECT_EQ(rows(), 4);
        EXPECT_EQ(currentRow(), stays);
        EXPECT_EQ(basket.GetCountSelectedRows(), 1) << "declined, the current row alone";
        EXPECT_TRUE(basket.IsSelectedRow(stays));
    }
    // Rows marked by the user stay marked.
    const auto markRow = [&](int row, Qt::KeyboardModifiers modifiers) {
        // Column -1 is the row heading; a click there marks the whole row.
        QTest::mouseClick(basket.engine().viewport(), Qt::LeftButton, modifiers,
                          basket.engine().cellRect({-1, row}).center());
        testing_support::settle();
    };
    markRow(0, {});
    // Rows 0 and 2 leave a gap, so restoring a single range or the current row alone would not
    // pass.
    markRow(2, Qt::ControlModifier);
    ASSERT_EQ(basket.GetCountSelectedRows(), 2);
    const int current = currentRow();
    {
        QuestionOverTheBasket declined(basket, core::Answer::No);
        const core::UiScope asking(declined);
        sheet().cbDeleteAll_Click();
        testing_support::settle();
    }
    EXPECT_EQ(currentRow(), current);
    EXPECT_EQ(basket.GetCountSelectedRows(), 2);
    EXPECT_TRUE(basket.IsSelectedRow(0) && basket.IsSelectedRow(2));

    QuestionOverTheBasket question(basket, core::Answer::Yes);
    {
        const core::UiScope asking(question);
        sheet().cbDeleteAll_Click();
        testing_support::settle();
    }
    // All three valves are marked for the question although the user had marked two, and after Yes
    // just the new-row line is left.
    EXPECT_EQ(question.marked, 3);
    EXPECT_EQ(rows(), 1);
}

TEST_F(Basket, TheNewRowLineCannotBeDeleted) {
    addTourValves();
    // One answer is queued, for the first click. The second click finds nothing but the new-row
    // line, which must remain.
    testing_support::ui().answers.push_back(core::Answer::Yes);
    sheet().cbDeleteAll_Click();
    testing_support::settle();
    EXPECT_EQ(rows(), 1);
    sheet().cbDeleteAll_Click();
    EXPECT_EQ(rows(), 1);
}

}  // namespace
