/*
 * Fills the basket through the sheet and checks what the summary and the basket report make of it,
 * as data lines and as printed pages. The data come from the calculation object of the opened
 * window, so valves must be added before the lines are read. The layout tests skip the basket and
 * build their lines by hand, which lets them choose texts and makers freely. A report has to be
 * run before its document has pages to look at.
 */
#include "platform/report/report.h"
#include "valve_window.h"
#include "valvemod/reports/basket_reports.h"

#include <QSet>

#include <gmock/gmock.h>

using namespace valvemod;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class BasketReports : public ValveWindow {
protected:
    // The size is looked up by its text after the valve is chosen, because the offered sizes
    // belong to that valve. Settling at the end lets pending events run before the next valve is
    // added.
    void addValve(int kind, int type, const QString& size) const {
        chooseValve(kind, type);
        sheet().selectNominalSize(sheet().nominalSizes().indexOf(size));
        sheet().cbHinzufuegen_Click();
        testing_support::settle();
    }

    pipecalc::CZqValveCalc& calc() const { return opened->main->data().ZqRCCalc(); }

    // Runs the report first, then joins the plain text of its pages by line breaks. Cells of a row
    // come out separated by tabs, which the expected strings rely on.
    static QString text(report::Report& part) {
        part.run();
        QStringList pages;
        for (const auto& page : part.document().pages)
            pages << page.plainText();
        return pages.join('\n');
    }
};

TEST_F(BasketReports, TheSummaryCountsTheValvesByTypeAndSize) {
    addValve(2, 1, "15");
    addValve(2, 1, "15");
    addValve(2, 2, "15");
    // Three valves give two lines, since the two equal ones are counted together: 2 TV and 1 VS, 3
    // in the total.
    const std::vector<SummaryLine> lines = summaryLines(calc());
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].Bez, "TV");
    EXPECT_EQ(lines[0].Anzahl, 2);
    EXPECT_EQ(lines[1].Bez, "VS");
    EXPECT_EQ(lines[1].Anzahl, 1);
    const QString printed = text(*summaryReport(calc(), lines));
    EXPECT_THAT(printed.toStdString(), HasSubstr("Beispielarmaturen (erfunden)"));
    EXPECT_THAT(printed.toStdString(), HasSubstr("1\tTV\t15\t2\n2\tVS\t15\t1\nSumme\t\t\t3"));
    EXPECT_THAT(printed.toStdString(), HasSubstr("Total\t3"));
}

TEST_F(BasketReports, TheBasketIsSizedAgainWhenItIsPrinted) {
    chooseValve(2, 1);
    sheet().selectNominalSize(sheet().nominalSizes().indexOf("15"));
    operatingData();
    enter("zqtbEinDrosselDruck", "100");
    sheet().cbHinzufuegen_Click();
    const std::vector<BasketLine> lines = basketLines(calc());
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].HsLang, "Beispielarmaturen (erfunden)");
    EXPECT_EQ(lines[0].TypBez, "TV");
    EXPECT_FLOAT_EQ(lines[0].DN, 15);
    EXPECT_NEAR(lines[0].m, 129.1987, 129.2 * 1e-4);
    // The drop and the remaining pressure add up to the 100 mbar asked for: 83.42 + 16.58.
    EXPECT_NEAR(lines[0].pDrosselDruck, 83.42, 0.005);
    EXPECT_NEAR(lines[0].kv, 0.450, 0.0005);
    EXPECT_NEAR(lines[0].pRest, 16.58, 0.005);
    EXPECT_EQ(lines[0].Einstell, "4");
    EXPECT_THAT(text(*basketReport(lines)).toStdString(), HasSubstr("83,42"));
}

TEST_F(BasketReports, TheBasketIsPrintedInOneFontSize) {
    // Long texts and figures with many digits, so that a column too narrow for its text would show
    // up as a smaller font.
    BasketLine line{.ZeilenNr = 12,
                    .RaumNr = "EG Küche 1",
                    .HkNr = "12",
                    .HsLang = "Beispielarmaturen (erfunden)",
                    .TypBez = "TV",
                    .Bauform = "Durchgangsform",
                    .Antrieb = "Thermostatkopf",
                    .DN = 15,
                    .m = 1290.2F,
                    .pDrosselDruck = 183.42F,
                    .pSolldruck = 172.5F,
                    .kv = 10.45F,
                    .xp = 2,
                    .Einstell = "1,75/2",
                    .HKAnteil = 65,
                    .pRest = 116.58F};
    const auto part = basketReport({line, line});
    part->run();
    // Only the title and the units, which stand in a smaller line of their own, differ; no text is shrunk to fit.
    QStringList shrunk;
    // Zero means that no size has been seen yet; the first text that is not skipped sets the size
    // for the rest of the page.
    double size = 0;
    for (const report::Item& item : part->document().pages.at(0).items) {
        const auto* text = std::get_if<report::TextItem>(&item);
        if (!text || text->plainText().isEmpty() || text->plainText() == "Warenkorb" ||
            text->plainText().startsWith('['))
            continue;
        if (size == 0)
            size = text->font.size;
        if (text->font.size != size)
            shrunk << text->plainText();
    }
    EXPECT_THAT(shrunk, testing::IsEmpty());
}

TEST_F(BasketReports, TheBasketIsSetInArialNarrowOrInWhatStandsInForIt) {
    const BasketLine line{.ZeilenNr = 1, .RaumNr = "EG 1", .HsLang = "Beispielarmaturen (erfunden)", .DN = 15};
    for (const bool installed : {true, false}) {
        // The flag tells the report whether the narrow font is there, so both cases can be tested
        // on a machine with or without it.
        const auto part = basketReport({line}, installed);
        part->run();
        QSet<QString> families;
        for (const report::Item& item : part->document().pages.at(0).items)
            if (const auto* text = std::get_if<report::TextItem>(&item); text && !text->plainText().isEmpty())
                families << text->font.family;
        EXPECT_EQ(families, QSet<QString>{installed ? "Arial Narrow" : "Arial"}) << installed;
    }
}

TEST_F(BasketReports, EveryMakerOfTheSummaryAfterTheFirstStandsFurtherApart) {
    // Type and size are the same on all three lines and only the maker changes, so each line
    // starts a group with a heading of its own.
    const std::vector<SummaryLine> lines{
        {"Bei", "2", "1", "TV", 0.015F, 1}, {"Zwe", "2", "1", "TV", 0.015F, 2}, {"Dri", "2", "1", "TV", 0.015F, 1}};
    const auto part = summaryReport(calc(), lines);
    std::vector<std::pair<int, int>> headings;  // band height, top of its caption
    for (const report::Section* band : part->sections())
        for (const auto& control : band->controls())
            if (const auto* text = dynamic_cast<const report::TextBox*>(control.get());
                text && text->text().startsWith("Hersteller:"))
                headings.emplace_back(band->height, text->box.top);
    ASSERT_EQ(headings.size(), 3U);
    // Band and caption grow by the same 300, so the additional room lies above the caption. The
    // third heading equals the second: the distance is added once and does not pile up.
    EXPECT_EQ(headings[1].first, headings[0].first + 300);
    EXPECT_EQ(headings[1].second, headings[0].second + 300);
    EXPECT_EQ(headings[2], headings[1]);
}

TEST_F(BasketReports, AnEmptyBasketPrintsNothing) {
    EXPECT_TRUE(basketLines(calc()).empty());
    EXPECT_TRUE(summaryLines(calc()).empty());
}

}  // namespace
