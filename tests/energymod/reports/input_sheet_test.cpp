/*
 * Checks the input sheet of the plant assessment in both of its forms, the printed pages of
 * zqrpt4701BewEing and the HTML of sheetHtml. SetUp calculates the variant and builds the sheet,
 * from which both tests take expected figures. On paper the arrangement is judged by the boxes of
 * the text items, on screen by rows and columns of the table.
 */
#include "energymod/pages/plant/results/sheet_view.h"
#include "energymod/reports/sheets/sheet_report.h"
#include "results_fixture.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gmock/gmock.h>

namespace energymod {
namespace {

/// The floor area and the heating period stand in one row above the heads of the plants, each under its plant's
/// column with its own unit: the area under hot water, the period under heating.
class InputSheet : public BuildingPrint {
protected:
    // The order matters: the base class prepares the project, then the variant is selected and
    // calculated, and the sheet is built last so that it holds those results.
    void SetUp() override {
        BuildingPrint::SetUp();
        select(CVLIndizes_t_("Standard"));
        data->calcEnEVAll();
        sheet = inputSheet(*data);
        ASSERT_GT(sheet.figure("An").value.value(), 0);
    }

    ResultSheet sheet;
};

TEST_F(InputSheet, OnPaperAreaAndHeatingPeriodStandAboveTheirPlantsHeads) {
    zqrpt4701BewEing printed(*data, {});
    printed.run();
    // A head's lines are joined as they were broken.
    const auto find = [&](const QString& text) -> report::Box {
        for (const report::Page& page : printed.document().pages)
            for (const report::Item& item : page.items)
                if (const auto* found = std::get_if<report::TextItem>(&item);
                    found && found->plainText().remove(' ') == text)
                    return found->box;
        ADD_FAILURE() << text.toStdString() << " not printed";
        return {};
    };
    const report::Box hotWater = find("TRINKWASSER-ERWÄRMUNG");
    const report::Box heating = find("HEIZUNG");
    // Means the column, not the height: the cell must lie within the width of the head and end
    // above it. Tops grow downwards, so a cell with top 40 and height 8 ends at 48 and fits above
    // a head at 50.
    const auto under = [](const report::Box& head, const report::Box& cell) {
        return cell.left >= head.left && cell.right() <= head.right() && cell.top + cell.height <= head.top;
    };
    const Figure& area = sheet.figure("An");
    const Figure& period = sheet.figure("tHP");
    EXPECT_TRUE(under(hotWater, find(core::fixedText(*area.value, area.decimals))));
    EXPECT_TRUE(under(hotWater, find("m²")));
    EXPECT_TRUE(under(heating, find(core::fixedText(*period.value, period.decimals))));
    EXPECT_TRUE(under(heating, find("Tage")));
}

TEST_F(InputSheet, OnScreenAreaAndHeatingPeriodStandAboveTheirPlantsHeads) {
    QTextDocument document;
    document.setHtml(sheetHtml(sheet));
    QTextTable* table = nullptr;
    // Takes the first table at the top level; the cast gives null for frames that are not tables.
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* found = qobject_cast<QTextTable*>(frame); found && table == nullptr)
            table = found;
    ASSERT_NE(table, nullptr);
    const auto textAt = [&](int row, int column) {
        const QTextTableCell cell = table->cellAt(row, column);
        QTextCursor cursor = cell.firstCursorPosition();
        // Moving with KeepAnchor selects from the start of the cell to its end, which gives its
        // whole text.
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    int headRow = -1;
    int heatingColumn = -1;
    for (int row = 0; row < table->rows(); ++row)
        for (int column = 0; column < table->columns(); ++column)
            if (textAt(row, column) == "HEIZUNG")
                std::tie(headRow, heatingColumn) = std::pair(row, column);
    // Above zero means both that the head was found and that there is a row above it to read.
    ASSERT_GT(headRow, 0);
    // The head may be broken after its hyphen, so just its beginning is compared.
    EXPECT_THAT(textAt(headRow, heatingColumn - 1).toStdString(), testing::StartsWith("TRINKWASSER-"));
    const QString area = textAt(headRow - 1, heatingColumn - 1);
    const QString period = textAt(headRow - 1, heatingColumn);
    EXPECT_TRUE(area.startsWith("AN = ") && area.endsWith(" m²")) << area.toStdString();
    EXPECT_EQ(period, "tHP = 185 Tage");
    EXPECT_EQ(textAt(headRow + 1, heatingColumn),
              "Qh = " + core::fixedText(*sheet.figure("Qhabs").value, 0) + " kWh/a");
}

}  // namespace
}  // namespace energymod
