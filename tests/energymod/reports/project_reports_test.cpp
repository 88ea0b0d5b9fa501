/*
 * Runs single reports of the example building without the print driver and checks their page text,
 * contents entries and charts. Many tests go through the fixture's print, which selects and
 * calculates a variant before it builds the report; others build the report themselves, often from
 * results altered by hand to reach a certain rounding or an absent value. A change to a table that
 * should show in the figures is stored before the calculation.
 */
#include "energymod/charts/balance_chart.h"
#include "energymod/charts/transmission_chart.h"
#include "energymod/hub/comparison.h"
#include "platform/report/export/export.h"
#include "results_fixture.h"

#include <QBuffer>

#include <gmock/gmock.h>

namespace energymod {
namespace {

using report::ContentsPath;
using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

TEST_F(BuildingPrint, TheVariantPageShowsTheScreensResultsAndVerdicts) {
    // The report is handed over as a factory because `results` is filled only inside print, after
    // the calculation; a report built beforehand would get the old figures.
    print("Standard", [this] { return std::make_unique<zqrptVarianten_t_>(*data, ContentsPath{}, results); });
    const QString page = text();
    EXPECT_THAT(page.toStdString(), HasSubstr(core::fixedText(results.primaryEnergy.specific, 2).toStdString()));
    EXPECT_THAT(page.toStdString(), HasSubstr("kWh/m²a"));
    EXPECT_EQ(page.count("Erfüllt"), 2);
    EXPECT_EQ(contents(), QStringList{"Daten und allgem. Ergebnisse"});
}

TEST_F(BuildingPrint, AVariantWithoutComponentsPrintsNoTransmissionLimitsNorVerdicts) {
    // The row has to be stored before print, which selects the variant by its name.
    testing_support::put(data->Variante(), {"Leer"}, {{"fVolumen", 500}, {"OrderNum", 3}});
    print("Leer", [this] { return std::make_unique<zqrptVarianten_t_>(*data, ContentsPath{}, results); });
    // Cells are separated by tabs in the page text, so two tabs in a row are an empty cell:
    // "\tZulässiger Höchstwert\t\tW/m²K\n" has a caption and a unit but no value.
    const std::string page = text().toStdString();
    // H'_T and the limits that follow from A/Ve are empty, and nothing is judged.
    for (const char* line : {"\nWarmwasser\t2000\tkWh/a\tBerechneter Wert\t\tW/m²K\n",
                             "\tZulässiger Höchstwert\t\tW/m²K\n", "\tspez. Verlust\t0,00\tW/K\n", "\tAnforderung\t\n",
                             "\nVerhältnis A/Ve\t0,00\t\tBerechneter Wert\t\tkWh/m²a\n", "\tCWirk\t0\tWh/(m³K) * Ve\n"})
        EXPECT_THAT(page, HasSubstr(line));
    // The first letter is left off so that both "Erfüllt" and "erfüllt" within a longer verdict
    // would be caught.
    EXPECT_THAT(page, Not(HasSubstr("rfüllt")));
}

TEST_F(BuildingPrint, OtherBuildingsGetTheirPrimaryEnergyPerVolumeAndNoVerdictWithoutAValue) {
    testing_support::put(data->Projekt(), {1}, {{"eGebaeudeart", energycalc::EV_BueroVerwaltung}});
    select(CVLIndizes_t_("Standard"));
    energycalc::VariantResults uncalculated = data->calcEnEVAll().value();
    // A specific value of 0 counts as not calculated. Its verdict drops out, so one "Erfüllt"
    // remains where the page of the unchanged project has two.
    uncalculated.primaryEnergy.specific = 0;
    // The backslash in the name must not split it: the path below still has the name as one part,
    // with the report's own caption as the second.
    zqrptVarianten_t_ variants(*data, {"Variante A\\B"}, uncalculated);
    variants.run();
    const QString page = variants.document().pages.at(0).plainText();
    EXPECT_EQ(page.count("kWh/m³a"), 2);
    EXPECT_THAT(page.toStdString(), HasSubstr("nicht berechnet"));
    EXPECT_EQ(page.count("Erfüllt"), 1);
    ASSERT_EQ(variants.document().contents.size(), 1u);
    EXPECT_EQ(variants.document().contents[0].path, (QStringList{"Variante A\\B", "Daten und allgem. Ergebnisse"}));
}

TEST_F(BuildingPrint, TheMonthlyBalanceSumsTheUsableGainsOfTheMonths) {
    print("Standard", [this] { return std::make_unique<zqrptMonatsbilanzen_t_>(results, ContentsPath{}); });
    const energycalc::Balance& balance = results.balance;
    // Factor and gain are each narrowed to float first, while their product and the sum over the
    // year stay in double. Expected text built from unrounded doubles could differ in the last
    // printed digit.
    const auto single = [](double value) { return static_cast<float>(value); };
    double usable = 0;
    for (int month = 0; month < 12; ++month)
        usable += double(single(balance.utilisation[month])) * single(balance.gains[month]);
    const QStringList lines = text().split('\n');
    // The tab belongs to the search, so only a row whose whole first cell is "Jahr" matches.
    const auto year = std::ranges::find_if(lines, [](const QString& line) { return line.startsWith("Jahr\t"); });
    ASSERT_NE(year, lines.end());
    const QStringList cells = year->split('\t');
    // The caption and twelve values make 13 cells, and the last three, 10 to 12, are read below.
    // The assertion keeps those indexes within the list.
    ASSERT_EQ(cells.size(), 13);
    EXPECT_EQ(cells[10], core::fixedText(single(balance.utilisation.mean()), 2));
    EXPECT_EQ(cells[11], core::fixedText(usable, 0));
    EXPECT_EQ(cells[12], core::fixedText(single(balance.demand.year()), 0));
}

TEST_F(BuildingPrint, TheBalanceChartsSetSmallTypeAThirdLargerWithTheirMonthsAndVariantsUpright) {
    select(CVLIndizes_t_("Standard"));
    // The monthly and annual charts are drawn from this one variant, while the comparison gets its
    // figures from the hub. An empty result would make value throw and end the test here.
    results = data->calcEnEVAll().value();
    const std::pair<const char*, chart::BarChart> charts[] = {
        {"monthly", CEVMonatGrafik::monthly(results)},
        {"annual", CEVMonatGrafik::annual(results)},
        {"comparison", CEVMonatGrafik::comparison(compareVariants(*data))}};
    for (const auto& [name, bars] : charts) {
        EXPECT_TRUE(bars.uprightCategories) << name;
        EXPECT_EQ(bars.look.typeSize, chart::TypeSize::Small) << name;
        EXPECT_EQ(bars.look.fontScale, 1.3) << name;
        EXPECT_FALSE(bars.categories.isEmpty()) << name;
    }
}

TEST_F(BuildingPrint, TheEnvelopesPiesSetTheirTypeLargerAndTheirTitleSmallerItsBarsSmallTypeLarger) {
    using enum EVTortenGrafiktyp;
    using enum EVTortenGrafikDarst;
    // No calculation has run in this test, so `results` is as it was constructed; only the look of
    // the charts is checked, for both kinds.
    for (EVTortenGrafiktyp kind : {Transmission, Flaeche}) {
        const chart::Chart pie = CEVTransmissGrafik{kind, Prozentual}.drawGrafik(results.envelope);
        // std::get throws on the wrong alternative, so the assertion ends the test before that
        // with a clearer failure.
        ASSERT_TRUE(std::holds_alternative<chart::PieChart>(pie));
        EXPECT_EQ(std::get<chart::PieChart>(pie).look.fontScale, 1.3);
        EXPECT_EQ(std::get<chart::PieChart>(pie).look.titleScale, 0.75);
        const chart::Chart bars = CEVTransmissGrafik{kind, Absolut}.drawGrafik(results.envelope);
        ASSERT_TRUE(std::holds_alternative<chart::BarChart>(bars));
        EXPECT_EQ(std::get<chart::BarChart>(bars).look.typeSize, chart::TypeSize::Small);
        EXPECT_EQ(std::get<chart::BarChart>(bars).look.fontScale, 1.3);
    }
}

TEST_F(BuildingPrint, TheGroupTableLeavesZerosBlankAndPrintsFixedHundreds) {
    // This local hides the fixture's member of the same name, so the table shows just the three
    // groups set here.
    energycalc::VariantResults results;
    // The areas add up to 300 + 100 = 400, so the wall has 75,0 and the roof 25,0 percent; the
    // losses 6000 and 2000 give the same shares of 8000.
    results.envelope.of(energycalc::ComponentClass::OuterWall) = {.area = 300, .annualLoss = 6000};
    results.envelope.of(energycalc::ComponentClass::Roof) = {.area = 100, .annualLoss = 2000};
    results.envelope.of(energycalc::ComponentClass::ThermalBridges) = {.annualLoss = 900};
    zqrptBauteilWBrVerl_t_ groups(results);
    groups.run();
    const QString page = groups.document().pages.at(0).plainText();
    EXPECT_THAT(page.toStdString(), HasSubstr("Außenwand\t300,00\t75,0\t6000\t75,0"));
    EXPECT_THAT(page.toStdString(), HasSubstr("Dach\t100,00\t25,0\t2000\t25,0"));
    // A group without figures keeps its row, with four empty cells after the caption.
    EXPECT_THAT(page.toStdString(), HasSubstr("Innenbauteile\t\t\t\t\n"));
    // The 900 of the thermal bridges is not in this sum, which stays at 8000, and the whole prints
    // as "100" where the single shares have a decimal.
    EXPECT_THAT(page.toStdString(), HasSubstr("Summe\t400,00\t100\t8000\t100"));
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(BuildingPrint, FacadesPrintByTheirOrderWithoutThoseThatHaveNoComponents) {
    select(CVLIndizes_t_("Standard"));
    const corelib::RecordsetPtr facades = data->EVCalc().Fassade();
    // With -5 this facade would come first if it were printed, so its absence from the list is due
    // to its lack of components and not to its place.
    testing_support::put(facades, {"Standard", "Leer"}, {{"OrderNum", -5}});
    // This puts Boden ahead of Wände and Dach in the expected entries.
    testing_support::put(facades, {"Standard", "Boden"}, {{"OrderNum", -1}});
    // The names are stored padded with blanks; the contents list them without.
    ASSERT_TRUE(facades->seek({"Standard", "Dach"}));
    // The row was found by the short name although the stored one goes on with blanks.
    ASSERT_TRUE(facades->Value("Fassade").toString().startsWith("Dach "));
    data->calcEnEVAll();

    zqrptFassaden_t_ report(*data, {});
    report.run();
    QStringList entries;
    for (const report::ContentsEntry& entry : report.document().contents)
        entries << entry.path.join(" > ");
    EXPECT_EQ(entries, (QStringList{"Bauteile", "Bauteile > Boden", "Bauteile > Wände", "Bauteile > Dach"}));

    // The sums of all are those of the facades, and the one of a single component is its own.
    QString all;
    for (const report::Page& page : report.document().pages)
        all += page.plainText();
    double HT = 0;
    for (const char* name : {"Wände", "Dach", "Boden"}) {
        // getCalcResultsFassade takes no key, so the facade has to be made current before its
        // result is read.
        facades->seek({"Standard", name});
        HT += data->EVCalc().getCalcResultsFassade().HT;
    }
    const auto line = [&](const QString& start) {
        // The line break before and the tab after the caption demand the whole first cell, so
        // "Summe" does not find "Summe aller Fassaden". Empty cells are dropped, which makes index
        // 1 the first figure; a caption that is not found gives an empty list.
        const qsizetype at = all.indexOf("\n" + start + "\t");
        return at < 0 ? QStringList{} : all.mid(at + 1).section('\n', 0, 0).split('\t', Qt::SkipEmptyParts);
    };
    EXPECT_EQ(line("Summe aller Fassaden"), (QStringList{"Summe aller Fassaden", "431,42", core::fixedText(HT, 2)}));
    // The first row with this caption is meant. value gives an empty string when there is no such
    // row, so that case fails the comparison instead of reading past the end.
    EXPECT_EQ(line("Summe").value(1), "99,00");
}

TEST_F(BuildingPrint, AComponentsFiguresPrintAsTheirFieldsShowThem) {
    // The singles of 11,035 and 3,745 lie just below them: rounded from their binary values they print 11,03 and
    // 3,74, while the grid shows 11,04 and 3,75.
    select(CVLIndizes_t_("Standard"));
    // Component 3 of the facade is changed before the calculation, and its row is found again
    // below by that number.
    testing_support::put(data->EVCalc().Didiraz(), {"Standard", "Wände", 3}, {{"Breite", 11.035f}, {"Hoehe", 3.745f}});
    data->calcEnEVAll();
    zqrptFassaden_t_ report(*data, {});
    report.run();
    QStringList lines;
    for (const report::Page& page : report.document().pages)
        lines += page.plainText().split('\n');
    const auto wall = std::ranges::find_if(lines, [](const QString& line) { return line.startsWith("3\tAW\t"); });
    ASSERT_NE(wall, lines.end());
    const QStringList cells = wall->split('\t');
    // Width and height are read from cells 7 and 8, so there must be at least nine.
    ASSERT_GT(cells.size(), 8);
    EXPECT_EQ(cells[7], "11,04");
    EXPECT_EQ(cells[8], "3,75");
}

TEST_F(BuildingPrint, TheVariantsAreasAndWindowSharePrintAsTheResultPageShowsThem) {
    // Each of these singles lies just below the digits it holds: rounded from its binary value it would print one
    // hundredth less than the result page shows.
    select(CVLIndizes_t_("Standard"));
    // The figures are replaced in a copy after the calculation, so the page gets exactly these
    // singles and not values worked out from the building.
    energycalc::VariantResults figures = data->calcEnEVAll().value();
    figures.fAUmfass = 431.425f;
    figures.fAN = 11.035f;
    figures.fFensterAnteil = 0.145f;
    figures.windowShareKnown = true;
    zqrptVarianten_t_ variants(*data, {}, figures);
    variants.run();
    const std::string page = variants.document().pages.at(0).plainText().toStdString();
    // For example, 431.425f is a little less than 431,425 and would round to 431,42; the page has
    // to show 431,43.
    for (const char* line :
         {"\nUmfassungsfläche A\t431,43\tm²\t", "\nNutzfläche AN\t11,04\tm²\t", "\nFenster-Anteil f\t0,15\t"})
        EXPECT_THAT(page, HasSubstr(line));
}

TEST_F(BuildingPrint, TheProjectDataCompareAllVariantsAndLeaveTheCurrentOneCurrent) {
    // Effizienz is chosen, and not the first column of the comparison, so that a report which left
    // another variant current would be noticed at the end.
    select(CVLIndizes_t_("Effizienz"));
    // Counts the chart items of the first page only.
    const auto chartsOf = [](const report::Report& report) {
        return std::ranges::count_if(report.document().pages.at(0).items, [](const report::Item& item) {
            return std::holds_alternative<report::ChartItem>(item);
        });
    };
    zqrptProjektDaten_t_ plain(*data, false);
    plain.run();
    EXPECT_EQ(chartsOf(plain), 0);
    EXPECT_THAT(plain.document().pages.at(0).plainText().toStdString(), Not(HasSubstr("Fertighäusern")));

    // The flag is stored between the two reports, so the sentence on prefabricated houses is
    // missing from the first and present in the second.
    testing_support::put(data->Projekt(), {1}, {{"eFlag", energycalc::EV_Fertighaeuser}});
    zqrptProjektDaten_t_ compared(*data, true);
    compared.run();
    EXPECT_EQ(chartsOf(compared), 1);
    EXPECT_THAT(compared.document().pages.at(0).plainText().toStdString(),
                HasSubstr("Berechnung von Fertighäusern an verschiedenen Standorten"));
    EXPECT_EQ(data->Variante()->text("Variante"), "Effizienz");

    // The text export carries the comparison's table.
    QBuffer exported;
    // QBuffer accepts data only once it is open for writing.
    exported.open(QIODevice::WriteOnly);
    report::writeText(compared.document(), exported);
    // The export ends its lines with CR and LF, and the heading row starts with an empty cell
    // above the captions. The pattern allows only digits and points, so a figure with a decimal
    // comma would not match.
    EXPECT_THAT(QString::fromUtf8(exported.data()).toStdString(),
                AllOf(HasSubstr("Energie Vergleich\r\n\tStandard\tEffizienz\r\n"),
                      ContainsRegex("\r\nTransmission\t[0-9.]+\t[0-9.]+\r\n")));
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(BuildingPrint, AVariantWithoutAnyResultStillPrintsItsPages) {
    // Nothing is calculated or selected here; the reports get results as they are constructed.
    const energycalc::VariantResults nothing;
    // The four reports have different types and constructors, so each is wrapped in a factory that
    // returns the common base.
    for (auto make : std::initializer_list<std::function<std::unique_ptr<report::Report>()>>{
             [&] { return std::make_unique<zqrptTransWB_t_>(nothing, ContentsPath{}); },
             [&] { return std::make_unique<zqrptMonatsbilanzen_t_>(nothing, ContentsPath{}); },
             [&] { return std::make_unique<zqrptVariantenGrafik_t_>(nothing, ContentsPath{}); },
             [&] { return std::make_unique<zqrptVarianten_t_>(*data, ContentsPath{}, nothing); }}) {
        const std::unique_ptr<report::Report> report = make();
        report->run();
        ASSERT_EQ(report->document().pages.size(), 1u);
        // The export is part of the check, since drawing charts or tables without figures could
        // fail only there. Each round writes to the same file name.
        report::exportDocument(report->document(), report::Format::Pdf, testing_support::tempPath("nothing.pdf"));
    }
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(BuildingPrint, HowTheFactorWasFoundIsSaidOnlyBesideAFactor) {
    // The present flags are read so that the third case can add its bit to them and leave the
    // others as they are.
    const int flags = data->Variante()->integer("eFlag");
    struct Case {
        const char* what;
        std::vector<std::pair<QString, core::Variant>> columns;
        QString method;
    };
    // A small building's plants are not assessed, so its e_P is left empty, and so is the way it was found; one the
    // user typed is his, small building or not.
    const std::vector<Case> cases{
        {"assessed", {}, "detaillierte Berechnung"},
        {"small", {{"fVolumen", 90}}, ""},
        {"small, typed",
         {{"fVolumen", 90}, {"eFlag", flags | energycalc::EV_ePUser}, {"feP", 1.5}},
         "manuelle Eingabe"},
    };
    // The cases work on the same stored variant one after the other, and their changes stay. The
    // unchanged case therefore has to come first, before the volume drops to 90.
    for (const Case& each : cases) {
        if (!each.columns.empty())
            testing_support::put(data->Variante(), {"Standard"}, each.columns);
        // Each round selects and calculates again, so the columns just stored are in the results.
        print("Standard", [this] { return std::make_unique<zqrptVarianten_t_>(*data, ContentsPath{}, results); });
        // The way stands on the line below its caption, before the plant's name.
        const QString page = text();
        const qsizetype caption = page.indexOf("Anlagenaufwandszahl ermittelt mit");
        const qsizetype name = page.indexOf("Anlagenbezeichnung", caption);
        ASSERT_TRUE(caption >= 0 && name > caption) << each.what;
        // The method is what stands between the end of the caption's line and the plant's name.
        // When none is printed only white space is left there, which trimmed turns into the empty
        // string that the second case expects.
        const qsizetype below = page.indexOf('\n', caption) + 1;
        EXPECT_EQ(page.mid(below, name - below).trimmed(), each.method) << each.what;
    }
}

}  // namespace
}  // namespace energymod
