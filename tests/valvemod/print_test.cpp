/*
 * Prints the basket of the valve window without a printer and checks the text of the pages and the
 * values behind them. The print dialog adds its parts to a report frame, running the frame
 * produces a document, and the tests search the plain text of its pages. A second fixture writes
 * unusual values straight into the second row of an example file before the window opens it. Its
 * tests check that such a row is printed without results while its neighbours are still sized.
 */
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "platform/report/export/export.h"
#include "printout/frame/report_frame.h"
#include "support/damaged_files.h"
#include "valve_window.h"
#include "valvemod/reports/basket_reports.h"
#include "valvemod/reports/print_dialog.h"
#include "valvemod/sheet/example_basket.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

using namespace valvemod;
using testing::HasSubstr;

namespace {

class Printing : public ValveWindow {
protected:
    // Takes the same way as the dialog but without showing it: the parts must be added before the
    // frame runs. A new dialog is made at each call, so it sees the basket as it is then.
    report::Document print() const {
        frmRVPrint_t_ dialog(opened->main->data());
        printout::ReportFrame frame(dialog.ZqPrint());
        dialog.addParts(frame);
        frame.run();
        // Keeps a PDF at the path named by the variable, for looking at the pages. The returned
        // document does not depend on it.
        if (const QString keep = qEnvironmentVariable("OMNIVAR_KEEP_PDF"); !keep.isEmpty())
            report::exportDocument(frame.document(), report::Format::Pdf, keep);
        return frame.document();
    }

    // A line break and a form feed stand between pages, so a searched text cannot match across the
    // end of a page by chance.
    static std::string textOf(const report::Document& document) {
        QStringList pages;
        for (const report::Page& page : document.pages)
            pages << page.plainText();
        return pages.join("\n\f").toStdString();
    }
};

TEST_F(Printing, ANewFilePrintsBothReportsOfItsBasket) {
    {
        // Both reports are chosen in a file whose print options nobody has set. The dialog is
        // closed before the valves are added.
        frmRVPrint_t_ dialog(opened->main->data());
        EXPECT_TRUE(dialog.PrintWarenkorb());
        EXPECT_TRUE(dialog.PrintVentilMatZus());
    }
    addTourValves();
    const std::string printed = textOf(print());
    EXPECT_THAT(printed, HasSubstr("Warenkorb"));
    EXPECT_THAT(printed, HasSubstr("Beispielarmaturen (erfunden)"));
    EXPECT_THAT(printed, HasSubstr("129,20"));
    EXPECT_THAT(printed, HasSubstr("83,42"));
    EXPECT_THAT(printed, HasSubstr("72,50"));
    EXPECT_THAT(printed, HasSubstr("Ventil-Zusammenstellung"));
    EXPECT_THAT(printed, HasSubstr("Total\t2"));
}

TEST_F(Printing, AnEmptyBasketPrintsNeitherReport) {
    // An empty basket is no error: the run ends normally and records none.
    const std::string printed = textOf(print());
    EXPECT_THAT(printed, testing::Not(HasSubstr("Ventil-Zusammenstellung")));
    EXPECT_TRUE(testing_support::ui().errors.empty());
}

/// Example baskets whose second row was changed outside the sheet, as a file made before the sheet refused
/// negative inputs may hold it.
class PrintingStoredRows : public Printing {
protected:
    /// Each case opens a file of its own.
    void SetUp() override {}

    /// Opens the window on a new example file named `name` whose second row holds `fields`.
    void openWithSecondRow(const QString& name, const std::vector<std::pair<const char*, core::Variant>>& fields) {
        // Within a loop the window of the case before is still open. It is closed before its file
        // object is replaced.
        opened.reset();
        example.emplace("RV", testing_support::tempPath("Haus.zq3"), name);
        createExampleFile(example->path());
        {
            // The inner block ends the connection before the window opens the same file.
            const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(example->path());
            const corelib::RecordsetPtr basket = connection->getTable(pipecalc::quick::basketTable, false);
            // The change is made in one transaction. Positions count from 0, so position 1 is the
            // second row. A failed assertion leaves only this lambda.
            basket->transact([&] {
                ASSERT_TRUE(basket->readBlockOf({1}));
                ASSERT_TRUE(basket->goToPos(1));
                for (const auto& [column, value] : fields)
                    basket->setValue(column, value);
                basket->update();
                basket->updateBlock();
            });
        }
        opened.emplace(*example);
        // The first dialog fills the print options; printing itself is to write nothing.
        const frmRVPrint_t_ settingUp(opened->main->data());
    }

    // The values behind the printed cells, as numbers, so that a result of 0 can be told apart
    // from one that was calculated.
    std::vector<BasketLine> lines() const { return basketLines(opened->main->data().ZqRCCalc()); }

    std::optional<applib::ModuleFile> example;
};

TEST_F(PrintingStoredRows, ARowWithANegativeMassFlowPrintsWhatItHoldsWithoutResultsBesideTheSizedRows) {
    // The file holds the mass flow per second and the report shows it per hour: -80 / 3600 is
    // stored and -80,00 is printed.
    openWithSecondRow("Beispiel", {{"m", -80.0F / 3600}});
    // Taken once the window is open and the print options are filled, so that a later difference
    // could come only from previewing or printing.
    const QByteArray stored = testing_support::hashOf(example->path());
    {
        // The dialog's own preview runs to its end and leaves the dialog open.
        frmRVPrint_t_ dialog(opened->main->data());
        testing_support::show(dialog);
        bool previewed = false;
        // Counts only the ticks at which the preview's list is there. After 5000 of them the
        // preview is closed anyway, so that a part that is never listed fails the test instead of
        // hanging it.
        int ticks = 0;
        QTimer waiting;
        QObject::connect(&waiting, &QTimer::timeout, [&] {
            auto* const window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            const auto* contents = window ? window->findChild<QTreeWidget*>() : nullptr;
            if (!contents)
                return;
            previewed = !contents->findItems("Ventil-Zusammenstellung", Qt::MatchRecursive).isEmpty();
            // Closing it before the last part is listed stops the run; the flag then tells.
            if (previewed || ++ticks > 5000)
                window->reject();
        });
        // The click below does not return while the modal preview is open. The timer runs in the
        // preview's own event loop and is what closes it, so it must be started first.
        waiting.start(0);
        testing_support::click(dialog, "Vorschau ...");
        waiting.stop();
        EXPECT_TRUE(previewed);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(testing_support::ui().shown(), "");
    }

    const std::string printed = textOf(print());
    // Its mass flow as stored, and blank cells for the seven results.
    EXPECT_THAT(printed, HasSubstr("\t15\t-80,00\t\t\t\t\t\t\t\n"));
    // The row without results still counts as a valve of the basket.
    EXPECT_THAT(printed, HasSubstr("Total\t3"));

    const std::vector<BasketLine> printedLines = lines();
    ASSERT_EQ(printedLines.size(), 3U);
    for (const BasketLine& line : {printedLines[0], printedLines[2]}) {
        SCOPED_TRACE(line.ZeilenNr);
        EXPECT_GT(line.pDrosselDruck, 0);
        EXPECT_GT(line.kv, 0);
        EXPECT_FALSE(line.Einstell.isEmpty());
    }
    const BasketLine& refused = printedLines[1];
    EXPECT_EQ(refused.ZeilenNr, 2);
    EXPECT_EQ(refused.RaumNr, "EG 2");
    EXPECT_EQ(refused.TypBez, "TV");
    EXPECT_FLOAT_EQ(refused.DN, 15);
    // Dividing by 3600 and multiplying again in single precision need not give exactly -80.
    EXPECT_NEAR(refused.m, -80, 1e-3);
    // These six numbers and the empty setting below are the seven results that are blank in print.
    for (const float result :
         {refused.pDrosselDruck, refused.pSolldruck, refused.kv, refused.xp, refused.HKAnteil, refused.pRest})
        EXPECT_EQ(result, 0);
    EXPECT_TRUE(refused.Einstell.isEmpty());
    EXPECT_EQ(testing_support::hashOf(example->path()), stored) << "printing writes nothing to the file";
}

TEST_F(PrintingStoredRows, ARowIsPrintedWithoutResultsExactlyWhenTheSizingRefusesWhatItIsGiven) {
    const float negativeKv = -1e-4F;  // m³/s
    // Each case names its file, the fields changed in the second row and whether that row must
    // lose its results. The two cases with the same negative kv differ only in the field that says
    // kv is the given input.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, core::Variant>> fields;
        bool refused;
    } cases[] = {
        {"Druck", {{"pDropEin", -5000.0F}}, true},
        {"KvGegeben", {{"kvEin", negativeKv}, {"InputpDropKV", std::int32_t(pipecalc::RvDropInput_kv)}}, true},
        // The throttle pressure was given: the stored kv is not, and the row sizes as ever.
        {"KvNichtGegeben", {{"kvEin", negativeKv}}, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        openWithSecondRow(each.name, each.fields);
        const std::vector<BasketLine> printed = lines();
        ASSERT_EQ(printed.size(), 3U);
        EXPECT_GT(printed[0].kv, 0);
        // Comparing with the flag checks both directions: a refused row has no kv, and a row that
        // is not refused must have one.
        EXPECT_EQ(printed[1].kv == 0, each.refused);
        EXPECT_EQ(printed[1].Einstell.isEmpty(), each.refused);
        EXPECT_GT(printed[2].kv, 0);
    }
}

}  // namespace
