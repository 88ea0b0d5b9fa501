/*
 * Times a long table report in two ways: against one with a tenth of the rows, and against
 * painting its finished pages straight into a PDF. Both bodies build the report before the timed
 * loop. One lays it out and exports it in every iteration, the other lays it out once and times
 * only the painting.
 */
#include "platform/report/export/export.h"
#include "platform/report/page_painter.h"
#include "platform/report/table.h"

#include "support/ratio.h"

#include <QBuffer>
#include <QPdfWriter>

namespace {

constexpr int rowsPerPage = 48;

std::unique_ptr<report::Report> longReport(int pages) {
    auto made = std::make_unique<report::Report>();
    QImage logo(400, 400, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    made->pageHeader.height = 1845;
    made->pageHeader.picture({0, 100, 1400, 1400}, logo);
    made->pageHeader.field({1500, 100, 8000, 1200}, "Ingenieurbüro Müller\nHauptstraße 1");
    report::Table& table = made->addTable({{"Baustoff"}, {"Dichte", 1200, 0}, {"Lambda", 1200, 3}, {"Dicke", 1200, 1}});
    // Row 950, for example, gets 600 + 50 = 650, 0.035 + 0.50 = 0.535 and 95.0.
    for (int i = 0; i < pages * rowsPerPage; ++i)
        table.addRow({"Hochlochziegel " + QString::number(i), 600 + i % 900, 0.035 + i % 100 * 0.01, i * 0.1});
    return made;
}

bench::Body layOutAndExport(int pages) {
    return [pages](benchmark::State& state) {
        const auto made = longReport(pages);
        for (auto _ : state) {
            QBuffer file;
            file.open(QIODevice::WriteOnly);
            made->run();
            report::writePdf(made->document(), file);
        }
        state.counters["pages"] = static_cast<double>(made->document().pages.size());
    };
}

bench::Body drawStraight(int pages) {
    return [pages](benchmark::State& state) {
        const auto made = longReport(pages);
        made->run();
        for (auto _ : state) {
            QBuffer file;
            file.open(QIODevice::WriteOnly);
            QPdfWriter writer(&file);
            // Set before the painter begins, so that one painter unit is one twip.
            writer.setResolution(report::twipsPerInch);
            QPainter painter(&writer);
            for (const report::Page& page : made->document().pages) {
                for (const report::Item& item : page.items)
                    report::paintItem(painter, item);
                writer.newPage();
            }
        }
    };
}

// Ten times the rows may take twelve times as long: linear growth gives about 10, quadratic growth
// about 100.
const bench::Ratio growth("Report: 500 : 50 pages", 12, layOutAndExport(500), layOutAndExport(50));
const bench::Ratio overhead("Report: 500 pages : drawing them straight", 2, layOutAndExport(500), drawStraight(500));

}  // namespace
