/*
 * Builds small reports, runs them and compares the printed text line by line, with the cells of a
 * row parted by tabs, and in places the boxes of single items. linesOf() runs the report it is
 * given, and itemOf() then searches the document which that run left behind. Contents changed from
 * handlers such as onFormat and onBeforePrint therefore show up in the finished document, not in
 * the bands. Two tests work without a report of their own: one reads a hand-made page, the other
 * chains several reports in a sequence.
 */
#include "platform/report/sequence.h"
#include "platform/report/table.h"

#include "support/support.h"

namespace report {
namespace {

using testing::ElementsAre;
using testing_support::HasText;

QStringList linesOf(const Page& page) {
    return page.plainText().split('\n', Qt::SkipEmptyParts);
}

// Runs the report at every call, so handlers fire again and counters they change go on from where
// they stood. The lines of all pages are strung together, with empty ones left out.
QStringList linesOf(Report& report) {
    report.run();
    QStringList lines;
    for (const Page& page : report.document().pages)
        lines << linesOf(page);
    return lines;
}

// Needs a report that has been run. It takes the first text item, in page and item order, whose
// text starts with the given words, and returns a reference into the report's document.
const TextItem& itemOf(const Report& report, const QString& text) {
    for (const Page& page : report.document().pages)
        for (const Item& item : page.items)
            if (const auto* found = std::get_if<TextItem>(&item); found && found->plainText().startsWith(text))
                return *found;
    throw core::Error("not printed: " + text);
}

/// Room for about ten rows.
constexpr PageSettings smallPage{.height = 4000};
constexpr Box row{0, 0, 3000, rowHeight};

TEST(Report, GroupsBreakWhenTheDetailBandChangesTheirKey) {
    const std::vector<std::pair<QString, QString>> materials{{"Putze", "Kalk"}, {"Putze", "Gips"}, {"Holz", "Eiche"}};
    Report report;
    report.addBand(rowHeight).label(row, "Baustoffe");
    Group& group = report.addGroup(rowHeight, rowHeight);
    TextBox &caption = group.header.label(row, {}), &count = group.footer.field(row), &name = report.detail.field(row);
    report.detail.height = rowHeight;

    std::size_t next = 0;
    int printed = 0;
    // The first header prints before any detail row is formatted, so the key has to be there
    // before the run.
    group.key = materials.front().first;
    group.header.onFormat = [&] { caption.setText(group.key); };
    group.header.onBeforePrint = [&] { report.addContentsEntry({"", "Baustoffe", group.key}); };
    // Formatting "Eiche" turns the key from "Putze" to "Holz" before that row prints. The footer
    // of "Putze" thus finds printed at 2, for "Kalk" and "Gips", and sets it back to 0 for the
    // next group.
    group.footer.onFormat = [&] { count.setNumber(std::exchange(printed, 0), 0); };
    report.detail.onAfterPrint = [&] { ++printed; };
    report.detail.onFormat = [&] {
        // With next at 3 the handler returns without printAgain(), which ends the band. That last
        // pass prints no row, as the count of 1 under "Holz" shows.
        if (next == materials.size())
            return;
        group.key = materials[next].first;
        name.setText(materials[next++].second);
        report.detail.printAgain();
    };

    EXPECT_THAT(linesOf(report), ElementsAre("Baustoffe", "Putze", "Kalk", "Gips", "2", "Holz", "Eiche", "1"));
    ASSERT_EQ(report.document().contents.size(), 2);
    EXPECT_THAT(report.document().contents[1].path, ElementsAre("Baustoffe", "Holz"));
    EXPECT_EQ(report.document().contents[1].top, itemOf(report, "Holz").box.top);
}

TEST(Report, ASubReportBreaksAcrossPagesWithoutBeingFormattedAgain) {
    Report report;
    report.page = smallPage;
    report.pageFooter.height = rowHeight;
    TextBox& number = report.pageFooter.field(row);
    report.pageFooter.onFormat = [&] { number.setText("Seite " + QString::number(report.pageNumber())); };
    Table& table = report.addTable({{"Raum"}, {"Fläche", 1000, 1}});
    for (int i = 1; i <= 16; ++i)
        table.addRow({"Raum " + QString::number(i), i * 1.5});
    // The rows hold 1.5 to 24, and 1.5 × (1 + 2 + … + 16) = 1.5 × 136 = 204.
    table.addSum({"Summe", 204});
    int heads = 0;
    table.groups().back().header.onFormat = [&] { ++heads; };

    // The blank after "Raum" keeps the repeated column heads, where a tab follows, out of the
    // count.
    EXPECT_EQ(linesOf(report).filter("Raum ").size(), 16);
    // The heads stand on all three pages, but their handler may run just once: a page break
    // carries on with what is already formatted.
    EXPECT_EQ(heads, 1);
    const std::vector<Page>& pages = report.document().pages;
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(linesOf(pages[1]).front(), "Raum\tFläche");
    EXPECT_THAT(linesOf(pages[2]), ElementsAre("Raum\tFläche", "Raum 16\t24,0", "Summe\t204,0", "Seite 3"));
}

TEST(Report, AHeadingAndItsEntryMoveToThePageOfWhatFollows) {
    Report report;
    report.page = smallPage;
    report.addBand(1900).label(row, "Vorher");
    report.addHeading("Fassaden", {"Fassaden"});
    report.addTable({{"Name"}}).addRow({"Nord"});
    report.addSpace(2500);
    report.run();
    ASSERT_EQ(report.document().pages.size(), 2);
    EXPECT_THAT(linesOf(report.document().pages[1]), ElementsAre("Fassaden", "Name", "Nord"));
    // Pages count from 0 here, so 1 is the second page, to which the heading has moved along with
    // the table.
    EXPECT_EQ(report.document().contents.at(0).page, 1);
}

TEST(Report, AGrowingFieldTakesItsRowAlongAndPushesTheRestDown) {
    Report report;
    Section& band = report.addBand(2 * rowHeight);
    TextBox& text = band.field({0, 0, 1500, rowHeight}, "Hochlochziegel mit Leichtmauermörtel und Putz");
    band.label({1500, 0, 500, rowHeight}, "neben");
    band.label({0, rowHeight, 1500, rowHeight}, "unter");
    TextBox& tall = band.label({3000, 0, 1500, rowHeight}, "hoch");
    // The box is made far taller than its band just before printing. The band does not grow for
    // that: it ends one row below the grown text, and "hoch" is cut there.
    band.onBeforePrint = [&] { tall.box.height = 5000; };
    report.run();

    const Box grown = itemOf(report, "Hochlochziegel").box;
    EXPECT_GT(grown.height, 2 * rowHeight);
    EXPECT_EQ(itemOf(report, "neben").box.height, grown.height);
    EXPECT_EQ(itemOf(report, "unter").box.top, grown.bottom());
    EXPECT_EQ(itemOf(report, "hoch").box.height, grown.height + rowHeight) << "is cut off at the band's edge";
    // The growth goes into the printed item alone; the box in the band keeps its height for the
    // next run.
    EXPECT_EQ(text.box.height, rowHeight);
}

TEST(Report, ASubReportWithANeighbourStaysInsideItsBand) {
    Report report;
    Section& band = report.addBand(2 * rowHeight);
    auto table = std::make_unique<Table>(std::vector<Column>{{.width = 2000}}, TableStyle{.spaceBelow = 0});
    for (const char* carrier : {"Gas", "Strom", "Holz"})
        table->addRow({carrier});
    band.label(row, "Energieträger");
    // The box is one row high while the table has three. "Hinweis", placed one row down in the
    // band, must therefore move below "Holz", and the table's first row shares its line with the
    // label at its left.
    band.subReport({3000, 0, 2000, rowHeight}).setReport(std::move(table));
    band.label({0, rowHeight, 3000, rowHeight}, "Hinweis");
    EXPECT_THAT(linesOf(report), ElementsAre("Energieträger\tGas", "Strom", "Holz", "Hinweis"));
    EXPECT_EQ(itemOf(report, "Holz").box.left, report.page.leftMargin + 3000);
}

TEST(Report, ATextLongerThanAPageLosesNoLine) {
    QStringList lines;
    for (int i = 0; i < 50; ++i)
        lines << "Zeile" + QString::number(i);
    Report report;
    report.page = smallPage;
    report.addParagraph(lines.join("\r\n")).framed();
    // No line has a blank of its own, so after joining, a line lost, doubled or swapped at a page
    // break makes the two strings differ.
    EXPECT_EQ(linesOf(report).join(' '), lines.join(' '));
    EXPECT_EQ(report.document().pages.size(), 4);
}

TEST(Report, SetsIndicesAndGreekLettersButLeavesWhatUsersTypedAlone) {
    Report report;
    Section& band = report.addBand(3 * rowHeight);
    // Labels turn _{…} and ^{…} into lowered and raised runs, whereas the field below prints the
    // same signs as they were typed.
    band.label(row, "q_{TW,d} in m^{-1}");
    band.field({0, rowHeight, 3000, rowHeight}, "Haus_{1}");
    band.label({0, 2 * rowHeight, 3000, rowHeight}, "Sa").family("Symbol");
    EXPECT_THAT(linesOf(report), ElementsAre("qTW,d in m-1", "Haus_{1}", "Σα"));
    // The runs are "q", "TW,d", " in m" and "-1", so 1 is the index and 3 the exponent.
    const std::vector<TextRun>& runs = itemOf(report, "q").lines.at(0).runs;
    EXPECT_EQ(runs.at(1).script, Script::Lowered);
    EXPECT_EQ(runs.at(3).script, Script::Raised);
}

TEST(Table, AlignsDecimalsAndKeepsSpannedColumnsApart) {
    Report report;
    Table& table = report.addTable({{}, {}, {.width = 1500, .decimals = 3, .blankZero = true}});
    table.addRow({"a", true, 1.5F});
    // "b" covers the first two columns, so 2.5 falls into the third, where its own single decimal
    // overrides the column's three. The text keeps a tab for the covered column.
    table.addRow({Cell("b").span(2), Cell(2.5).decimals(1)});
    table.addRow({"c", false, 0.0});
    EXPECT_THAT(linesOf(report), ElementsAre("a\t[x]\t1,500", "b\t\t2,5", "c\t[ ]\t"));
    // Both numbers have one digit before the comma, so with their commas aligned they start at the
    // same place.
    EXPECT_NEAR(itemOf(report, "1,500").lines[0].runs[0].left, itemOf(report, "2,5").lines[0].runs[0].left, 1);
    // Four cells do not fit three columns, and the table refuses the row instead of dropping one.
    EXPECT_THROW(table.addRow({1, 2, 3, 4}), core::Error);
}

TEST(Table, RoundsASingleOnceFromTheDigitsItHolds) {
    Report report;
    Table& table = report.addTable({{.width = 2000, .decimals = 2}});
    // Going through seven digits first would turn 1546.9249 into 1546.925 and then into 1546,93.
    // The single nearest to 0.145 lies slightly below it, so rounding its exact value would give
    // 0,14; its shortest digits give 0,15.
    for (const float value : {1546.9249f, 123456.78f, 0.145f})
        table.addRow({value});
    EXPECT_THAT(linesOf(report), ElementsAre("1546,92", "123456,78", "0,15"));
}

TEST(Page, GivesTheTableOfAChartAsRowsWhereTheChartStands) {
    const auto textAt = [](int top, const QString& text) {
        return TextItem{.box = {0, top, 3000, rowHeight}, .lines = {{.runs = {{.text = text}}}}};
    };
    const auto chartAt = [](int top, bool valueTable) {
        return ChartItem{{0, top, 6000, 3000},
                         std::make_shared<const chart::Chart>(
                             chart::BarChart{.title = "Energie Vergleich",
                                             .categories = {"Standard", "Effizienz"},
                                             .series = {{.name = "Transmission", .values = {12345.6, 9876}},
                                                        {.name = "Primärenergie", .values = {NAN, 4321}}},
                                             .valueTable = valueTable})};
    };
    // The items are out of order on purpose of the check: rows come sorted by their top, 0, 1000
    // and 5000. The chart at 9000 has no value table and adds no row, and the NAN in the other
    // leaves an empty cell.
    const Page page{{textAt(5000, "darunter"), chartAt(1000, true), textAt(0, "Projektdaten"), chartAt(9000, false)}};
    EXPECT_THAT(linesOf(page), ElementsAre("Projektdaten", "Energie Vergleich", "\tStandard\tEffizienz",
                                           "Transmission\t12.346\t9.876", "Primärenergie\t\t4.321", "darunter"));
    // Row 3 is "Transmission", after the text above, the chart's title and its categories. Its
    // text is rounded to 12.346, but the number beside it is not.
    const std::vector<std::vector<RowCell>> rows = rowsOf(page);
    ASSERT_EQ(rows.at(3).size(), 3u);
    EXPECT_DOUBLE_EQ(rows[3][1].number.value().value, 12345.6) << "a workbook gets the value itself";
    EXPECT_FALSE(rows[0][0].number);
}

TEST(Sequence, MakesEachPartInItsTurnAndStopsWhenCancelled) {
    Sequence sequence;
    QStringList made;
    for (const QString name : {"Eins", "", "Zwei", "Drei", "Vier"}) {
        // The name is captured by copy because the loop variable is gone when the step runs. A
        // step that returns null adds no page, so four parts with two lines each remain.
        sequence.addStep([&made, name]() -> std::unique_ptr<Report> {
            if (name.isEmpty())
                return nullptr;
            made << name;
            auto part = std::make_unique<Report>();
            part->addTitle(name);
            part->addParagraph("Text");
            return part;
        });
    }
    EXPECT_EQ(linesOf(sequence).size(), 8);
    EXPECT_EQ(sequence.document().pages.size(), 4);

    made.clear();
    sequence.onPageEnd = [&] { sequence.cancel(); };
    EXPECT_THAT(linesOf(sequence), ElementsAre("Eins", "Text"));
    // "Zwei" is already made when the end of the first page is reported, so cancelling there keeps
    // it from being printed but not from being made.
    EXPECT_THAT(made, ElementsAre("Eins", "Zwei"));
}

TEST(Report, RefusesAPageWithoutRoom) {
    Report report;
    report.page.topMargin = 16000;
    EXPECT_THAT(testing_support::errorOf([&] { report.run(); }).description(), HasText("keinen Platz"));
}

}  // namespace
}  // namespace report
