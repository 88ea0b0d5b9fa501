/*
 * Checks how a report's text boxes are tied to record fields and filled as the report runs. The
 * fixture binds one heading field and two detail fields; a test hands over the source with
 * SetParam, runs the report and compares the first page's plain text. SetParam must come before
 * the run and also fills the heading, while the detail band is printed once per row.
 */
#include "uikit/report/report_binding.h"

#include "datalink/source/datasource.h"
#include "support/database.h"

namespace uikit {
namespace {

using namespace corehub::columns;
using namespace datalink;
using namespace testing_support;
using testing::ElementsAre;

struct ReportBinding : testing::Test {
    ReportBinding() {
        report.detail.height = report::rowHeight;
        binding.field(head, cell(0), {.field = "Name", .type = TypA});
        name = &binding.field(report.detail, cell(0), {.field = "Name", .type = TypA});
        binding.field(report.detail, cell(1), {.field = "Lambda", .decimals = 3});
    }

    static report::Box cell(int column) { return {2000 * column, 0, 2000, report::rowHeight}; }
    RecordsetPtr materials() { return db.add("Baustoff", {{"Beton", 2.1}, {"Gips", 0.35}, {"Holz", 0.13}}); }
    // Cells of a line are parted by tabs. Empty lines are dropped, so a heading that was not
    // filled leaves no trace in the result.
    QStringList printed() {
        report.run();
        return report.document().pages.at(0).plainText().split('\n', Qt::SkipEmptyParts);
    }

    TestDatabase db{{{.name = "Baustoff", .keys = {text("Name", 20)}, .data = {single("Lambda")}}}};
    // The order of these members matters: the band and the binding are built from the report and
    // must follow it.
    report::Report report;
    report::Section& head = report.addBand(report::rowHeight);
    CzqActiveReport binding{report, "zqrptTest"};
    report::TextBox* name;
};

TEST_F(ReportBinding, ThreeRowsPrintThreeLinesUnderTheCurrentRecord) {
    const RecordsetPtr table = materials();
    binding.SetParam({table});
    // The heading shows the record the table stands on, "Holz", while the detail rows still run
    // from the first to the last.
    table->Last();
    binding.PrintNoDetailValues(&head);
    EXPECT_THAT(printed(), ElementsAre("Holz", "Beton\t2,100", "Gips\t0,350", "Holz\t0,130"));
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(ReportBinding, AHeaderFieldOfTheWrongTypeIsReportedAndTheOthersAreFilled) {
    // Lambda is a number bound as text. It stands between two sound heading fields, so the one
    // after it shows that filling went on.
    binding.field(head, cell(1), {.field = "Lambda", .type = TypA});
    report::TextBox& after = binding.field(head, cell(2), {.field = "Name", .type = TypA});
    const RecordsetPtr table = materials();
    binding.SetParam({table});
    EXPECT_THAT(ui().shown(), HasText("Der Datatyp für das ADO-Feld Lambda ist unkorrekt!"));
    EXPECT_EQ(after.text(), "Beton");
}

TEST_F(ReportBinding, TheReportRepeatsEmptiesAndAddsLines) {
    binding.SetParam({materials()});
    // Row 0 is printed without being used up, so "Beton" comes twice. Before source row 2 an empty
    // line is put in once; WasLastRowEmpty keeps it from repeating forever. Past the three rows,
    // at 3, a line of the form's own is added.
    binding.GetInstZqAREvents().BefPrRowDetSec = [](CARBefDetSecParam_t_& line, RowValues& values) {
        line.IgnoreZqDsRow = line.RowTotal == 0;
        line.EmptyRow = line.RowZqDs == 2 && !line.WasLastRowEmpty;
        line.AddRow = line.RowZqDs == 3;
        line.Bold = line.RowZqDs == 1;
        if (line.AddRow)
            values[0] = "Ende";
    };
    QStringList lines;
    report.detail.onAfterPrint = [&] { lines << name->text().trimmed() + (name->style.font.bold ? "!" : ""); };
    EXPECT_EQ(printed().back(), "Ende\t");
    // The lone "!" is the empty line, which keeps the bold font of "Gips" before it.
    EXPECT_THAT(lines, ElementsAre("Beton", "Beton", "Gips!", "!", "Holz", "Ende"));
}

TEST_F(ReportBinding, NoRowsHideTheDetailBandUntilItIsFreed) {
    // A fixed label needs no record, so its absence from the page shows that the whole band was
    // hidden.
    report.detail.label(cell(2), "W/mK");
    binding.SetParam({db.add("Baustoff", {})});
    EXPECT_THAT(printed(), ElementsAre());
    binding.Free();
    EXPECT_TRUE(report.detail.visible);
}

TEST_F(ReportBinding, APreparedSourceWithTooFewColumnsIsReported) {
    // One column is offered for the two detail fields, so the source is refused and none is kept.
    binding.SetParam(
        {std::make_shared<CZQCMDatasource>(std::vector<ColumnSettings>{{.field = "Name", .type = TypA}}, dstVar)});
    EXPECT_THAT(ui().shown(), HasText("Spaltenzahl"));
    EXPECT_EQ(binding.GetDetSecZqDs(), nullptr);
}

}  // namespace
}  // namespace uikit
