/*
 * Sizes two valves in a new project, keeps them in the basket, opens the module again and prints
 * the basket into a PDF file, whose text is then searched. The order of the steps counts: each
 * valve's inputs must be complete before its results are checked and it is added. Results seen on
 * the sheet are looked for again in the print.
 */
#include "journey_fixture.h"
#include "valvemod/main/main_control.h"
#include "valvemod/sheet/sheet.h"

#include "platform/core/process.h"

namespace journeys {
namespace {

using testing_support::click;
using testing_support::control;
using testing_support::expectTidy;
using testing_support::NextDialog;

class ValveTour : public Journey {
protected:
    // Asks for the active module on each call, so field() and type() still work after the module
    // has been closed and reopened.
    valvemod::UCMain& sheet() const { return *active<valvemod::CRVUCMain>().sheet(); }
    QLineEdit& field(const QString& name) const { return control<QLineEdit>(sheet(), name); }
    void type(const QString& name, const QString& text) const { typeInto(field(name), text); }

    /// Through the print dialog, with both reports of the basket ticked as a new file has them, into a PDF file.
    void printBasket(const QString& file) const {
        // Waits for the dialog from before the button is pressed; opened() then tells whether the
        // handler had its turn.
        const NextDialog printing([&](QDialog& dialog) {
            expectTidy(dialog, "journey_valves_print");
            exportPdf(dialog, file, "journey_valves_export");
            click(dialog, "Schließen");
        });
        pressTool("tPrint");
        regainFocus();
        EXPECT_TRUE(printing.opened());
    }
};

TEST_F(ValveTour, ValvesAreSizedKeptInTheBasketFoundAgainAfterReopeningAndPrinted) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_RV.zq3", "Ventile");
    // An empty basket already has the line for a new valve, so the count runs 1, 2, 3 as two are
    // added.
    EXPECT_EQ(sheet().basket().sheets().GetNumberRows(), 1);

    type("zqtbEinHerstKurz", "Bei");
    type("zqtbEinArt", "2");
    type("zqtbEinTyp", "1");
    // The size is chosen by its index, which is looked up from its text.
    sheet().selectNominalSize(sheet().nominalSizes().indexOf("15"));
    type("zqtbEinLeistung", "1500");
    type("zqtbEinTVorlauf", "55");
    type("zqtbEinTRuecklauf", "45");
    EXPECT_EQ(field("zqtbEinMassenstrom").text(), "129,20");
    type("zqtbEinDrosselDruck", "100");
    // The two pressures below share out the 100 typed above: 83,42 + 16,58 = 100.
    EXPECT_EQ(field("zqtbErgDrosselDruck").text(), "83,42");
    EXPECT_EQ(field("zqtbErgRestdruck").text(), "16,58");
    EXPECT_EQ(field("zqtbErgKVWert").text(), "0,450");
    EXPECT_EQ(field("zqtbErgVoreinstellung").text(), "4");
    testing_support::click(sheet(), "Hinzufügen");
    EXPECT_EQ(sheet().basket().sheets().GetNumberRows(), 2);

    // A differential pressure controller takes a set pressure from its list instead of a pressure to throttle.
    type("zqtbEinArt", "3");
    type("zqtbEinTyp", "2");
    EXPECT_FALSE(field("zqtbEinDrosselDruck").isVisible());
    typeInto(control<QWidget>(sheet(), "zqcbEinSollDruck"), "72,5");
    EXPECT_EQ(field("zqtbErgVoreinstellung").text(), "1,75");
    EXPECT_EQ(field("zqtbErgKVWert").text(), "2,500");
    EXPECT_EQ(field("zqtbErgSollDruck").text(), "72,50");
    testing_support::click(sheet(), "Hinzufügen");
    EXPECT_EQ(sheet().basket().sheets().GetNumberRows(), 3);
    testing_support::expectTidy(*window, "journey_valves");

    closeModules();
    // The file carries the name given to newModule, Ventile, and not that of the path passed with
    // it.
    openModule("Haus.zq3/Ventile_RV.zq3");
    EXPECT_EQ(sheet().basket().sheets().GetNumberRows(), 3);
    // After reopening, the result stays empty until a row is selected, which brings back its
    // inputs and results.
    EXPECT_EQ(field("zqtbErgKVWert").text(), "");
    sheet().basket().sheets().SetCurrentRow(0);
    testing_support::settle();
    EXPECT_EQ(field("zqtbEinLeistung").text(), "1500");
    EXPECT_EQ(field("zqtbErgKVWert").text(), "0,450");

    printBasket(path("Ventile.pdf"));
    // Copies only if a folder is named; QFile::copy doesn't overwrite a file that is already
    // there.
    if (const QString folder = qEnvironmentVariable("OMNIVAR_SCREENSHOTS"); !folder.isEmpty())
        QFile::copy(path("Ventile.pdf"), folder + "/journey_valves.pdf");
    const QString printed =
        QString::fromUtf8(core::runProgram({"pdftotext", {"-layout", path("Ventile.pdf"), "-"}}).output);
    // 129,20 and 83,42 come from the first valve, 72,50 and 1,75 from the second, so both must be
    // in the print.
    for (const char* text : {"Warenkorb", "Beispielarmaturen (erfunden)", "129,20", "83,42", "72,50", "1,75",
                             "Ventil-Zusammenstellung", "Total"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(told(), "");
}

}  // namespace
}  // namespace journeys
