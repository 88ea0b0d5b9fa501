// A variant whose plants are not assessed, on every page and in every report that shows what the assessment yields.
#include "energymod/charts/balance_chart.h"
#include "energymod/hub/comparison.h"
#include "energymod/hub/vocabulary.h"
#include "energymod/pages/plant/results/sheet.h"
#include "energymod/pages/plant/results/sheet_view.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/reports/sheets/sheet_report.h"
#include "print_fixture.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <cmath>

namespace energymod {
namespace {

using chart::BarChart;

/// The row of a printed page whose cell reads `caption`, from the cell after it up to the one that reads `unit`, or
/// to the end of the row.
QString printedBeside(const report::Document& document, const QString& caption, const QString& unit = {}) {
    // The first cell with the caption decides, in the order of pages and rows. A caption that is
    // nowhere gives a text that is not empty, so that a case expecting "" fails instead of passing
    // by accident.
    for (const report::Page& page : document.pages)
        for (const std::vector<report::RowCell>& row : report::rowsOf(page))
            for (auto cell = row.begin(); cell != row.end(); ++cell)
                if (cell->text == caption) {
                    // Blank cells are skipped, so a field without a figure gives "": the row
                    // "Primärenergiebedarf", " ", "kWh/a" yields nothing between caption and unit.
                    // If the row lacks the unit, everything up to its end is returned.
                    QStringList beside;
                    for (auto next = cell + 1; next != row.end() && (unit.isEmpty() || next->text != unit); ++next)
                        if (!next->text.trimmed().isEmpty())
                            beside << next->text;
                    return beside.join(' ');
                }
    return "not printed: " + caption;
}

/// A symbol as the printed text spells it: "Q_{h}" is "Qh".
QString printedSymbol(QString text) {
    return text.remove("_{").remove('}');
}

// The bar of a category in a series, found by their names. A missing series or category gives -1
// and not NaN, because NaN is what the tests take for a bar left out.
double valueIn(const BarChart& bars, const QString& series, const QString& category) {
    const auto found = std::ranges::find(bars.series, series, &chart::Series::name);
    const qsizetype at = bars.categories.indexOf(category);
    if (found == bars.series.end() || at < 0)
        return -1;
    // A series with fewer values than there are categories throws here.
    return found->values.at(static_cast<std::size_t>(at));
}

// The first chart of the document, which has to be a bar chart, or std::get throws. The reference
// leads into the document's own chart, so a caller that needs it longer has to copy it.
const BarChart& printedChart(const report::Document& document) {
    for (const report::Page& page : document.pages)
        for (const report::Item& item : page.items)
            if (const auto* drawn = std::get_if<report::ChartItem>(&item))
                return std::get<BarChart>(*drawn->chart);
    throw std::runtime_error("no chart printed");
}

// Leaves "Effizienz" without a single plant and keeps what the calculation then yields, while
// "Standard" retains its plants for comparison.
class Unassessed : public Printing {
protected:
    Unassessed() {
        select(CVLIndizes_t_("Effizienz"));
        data->EVCalc4701().setVariante("Effizienz");
        // The plants go before calcEnEVAll(), so that the results are those of a variant with
        // nothing to assess. Without any result, value() throws and the test fails in the
        // constructor.
        data->EVCalc4701().killAnlage(plant::allPlants);
        results = data->calcEnEVAll().value();
    }

    energycalc::VariantResults results;
};

TEST_F(Unassessed, WhatTheAssessmentDidNotCalculateIsLeftEmptyEverywhere) {
    // Without this precondition the empty fields below would prove nothing.
    ASSERT_FALSE(results.primaryEnergy.calculated);
    const ResultSheet sheet = variantResultSheet(data->EVCalc4701());
    const BarChart onScreen = CEVMonatGrafik::comparison(compareVariants(*data));
    setOptions({{"bProjektdaten", true},
                {"bVergleich", true},
                {"bVariante", true},
                {"bErnergieAusweis", true},
                {"bAnlage", true}});
    run();
    // A copy, taken after run() has filled the document; the chart on screen is built separately,
    // from the comparison itself.
    const BarChart onPaper = printedChart(document);
    const QString perUse = GetQPUnit(*data);

    struct Case {
        QString where;
        QString what;
        QString shown;
    };
    // For the whole sheet, and for each row of it below, everything but digits is removed:
    // captions and units may stay, but a figure such as "1,25" would leave "125" and fail.
    std::vector<Case> cases{
        {"Ergebnisse", "III. Ergebnisse",
         QTextDocumentFragment::fromHtml(sheetHtml(sheet)).toPlainText().remove(QRegularExpression("[^0-9]"))},
        {"Daten und allgem. Ergebnisse", "Anlagenaufwandszahl eP", printedBeside(document, "Anlagenaufwandszahl eP")},
        {"Daten und allgem. Ergebnisse", "Primärenergiebedarf",
         printedBeside(document, "Primärenergiebedarf", "kWh/a")},
        {"Daten und allgem. Ergebnisse", "Berechneter Wert", printedBeside(document, "Berechneter Wert", perUse)},
        {"Energiebedarfsausweis", "Anteil erneuerbarer Energien",
         printedBeside(document, "Anteil erneuerbarer Energien", "% am Heizwärmebedarf")},
    };
    // The printed form of the plant assessment, row by row of the sheet on screen.
    for (const SheetBlock& block : sheet.blocks)
        for (const SheetRow& row : block.rows)
            cases.push_back({"Anlagenbewertung", row.caption,
                             printedBeside(document, printedSymbol(row.caption)).remove(QRegularExpression("[^0-9]"))});
    for (const auto& [where, chart] :
         {std::pair("Energie Vergleich", &onScreen), {"Energie Vergleich (Druck)", &onPaper}})
        for (const char* series : {"Technik", "Primärenergie"}) {
            // NaN stands for a bar left out and becomes the empty text that the cases expect. A 0
            // becomes "0" and a missing series "-1", so both fail.
            const double value = valueIn(*chart, series, "Effizienz");
            cases.push_back({where, series, std::isnan(value) ? QString() : QString::number(value)});
        }

    // The cases are checked in one loop with EXPECT, so that a single run names each place that
    // still shows something.
    for (const Case& each : cases)
        EXPECT_EQ(each.shown, "") << (each.where + ": " + each.what).toStdString();

    // What was calculated is shown, a 0 as well; and the other variant, which has its plants, is charted whole.
    EXPECT_EQ(printedBeside(document, "Zulässiger Höchstwert", perUse).remove(' ').isEmpty(), false);
    for (const BarChart* chart : {&onScreen, &onPaper}) {
        EXPECT_TRUE(std::isfinite(valueIn(*chart, "Heizwärmebedarf", "Effizienz")));
        EXPECT_GT(valueIn(*chart, "Primärenergie", "Standard"), 0);
        EXPECT_TRUE(std::isfinite(valueIn(*chart, "Technik", "Standard")));
    }
    // A variant without figures must not leave a rule of the chart without a position either.
    EXPECT_TRUE(std::ranges::none_of(onScreen.rules, [](const chart::Rule& rule) { return std::isnan(rule.value); }));
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(Printing, ATypedFigureGivesThePlantLossesOfTheComparison) {
    // The flags already set are kept, and the one for a typed e_P is added. With e_P = 1.5 the
    // plants lose 1.5 - 1 = 0.5 of the demand for heating and hot water: a demand of 10000 gives
    // losses of 5000.
    const int flags = data->Variante()->integer("eFlag");
    testing_support::put(data->Variante(), {"Standard"}, {{"eFlag", flags | energycalc::EV_ePUser}, {"feP", 1.5}});
    const chart::BarChart bars = CEVMonatGrafik::comparison(compareVariants(*data));
    const energycalc::VariantResults results = data->calcEnEVAll().value();
    EXPECT_NEAR(valueIn(bars, "Technik", "Standard"), 0.5 * (results.fQh + results.fQTW), 0.5);
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(Printing, TheVariantsPageHeadsWithTheVariantsBareName) {
    // Without the project description the variant's page comes first, so pages.front() is the page
    // to look at.
    setOptions({{"bVariante", true}, {"bProjectDescription", false}});
    const QStringList pages = run();
    ASSERT_FALSE(pages.isEmpty());
    const QStringList lines = pages.front().split('\n');
    // The list is searched for a whole line, so "Variante Standard" would not count as "Standard";
    // the check after it searches the page for that longer form anywhere.
    EXPECT_TRUE(lines.contains("Standard")) << pages.front().left(200).toStdString();
    EXPECT_FALSE(pages.front().contains("Variante Standard"));
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(Printing, TheDetailedDescriptionWithoutStrandsHasAContentsEntryOfItsOwn) {
    plant::C4701Variante& plants = data->EVCalc4701();
    plants.setVariante("Standard");
    plants.killAnlage(plant::allPlants);
    // The path passed in must not show up in the entry: the title expected is "detaillierte
    // Beschreibung" alone, not "Variante Standard > detaillierte Beschreibung". Joining the path
    // makes such a parent visible.
    zqrpt4701BewSysBeschDet empty(plants, report::ContentsPath{"Variante Standard"});
    empty.run();
    QStringList titles;
    for (const report::ContentsEntry& entry : empty.document().contents)
        titles << entry.path.join(" > ");
    EXPECT_THAT(titles, testing::ElementsAre("detaillierte Beschreibung"));
}

TEST_F(Printing, ASmallBuildingsBalanceIsLeftOutOfTheComparison) {
    // Only its envelope is checked, so it has no balance that could be compared.
    testing_support::put(data->Variante(), {"Standard"}, {{"fVolumen", 90}});
    const BarChart bars = CEVMonatGrafik::comparison(compareVariants(*data));
    for (const char* series : {"Transmission", "Lüftung", "Interne Gewinne", "Warmwasser", "Heizwärmebedarf"}) {
        // NaN is required here, so a series that is not found, which gives -1, fails as well.
        EXPECT_TRUE(std::isnan(valueIn(bars, series, "Standard"))) << series;
        EXPECT_TRUE(std::isfinite(valueIn(bars, series, "Effizienz"))) << series;
    }
    EXPECT_TRUE(std::ranges::none_of(bars.rules, [](const chart::Rule& rule) { return std::isnan(rule.value); }));
}

// The plants' losses follow from the demands; where these were not worked out, a typed e_P gives no losses either,
// unless a demand was typed.
TEST_F(Printing, ASmallBuildingWithATypedFactorHasNoPlantLossesWithoutADemand) {
    // Both flag sets are built on this value, so the typed e_P still holds when the demand is
    // typed too.
    const int flags = data->Variante()->integer("eFlag") | energycalc::EV_ePUser;
    testing_support::put(data->Variante(), {"Standard"}, {{"fVolumen", 90}, {"eFlag", flags}, {"feP", 1.5}});
    EXPECT_TRUE(std::isnan(valueIn(CEVMonatGrafik::comparison(compareVariants(*data)), "Technik", "Standard")));

    // Only the flags and the demand are written; the volume of 90 and the factor 1.5 stay from
    // before. The losses are 0.5 · 8000 = 4000, with no share for hot water, as that demand is
    // still not worked out.
    testing_support::put(data->Variante(), {"Standard"}, {{"eFlag", flags | energycalc::EV_QHUser}, {"fQh", 8000}});
    EXPECT_NEAR(valueIn(CEVMonatGrafik::comparison(compareVariants(*data)), "Technik", "Standard"), 0.5 * 8000, 0.5);
}

}  // namespace
}  // namespace energymod
