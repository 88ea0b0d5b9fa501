/*
 * Chooses the writer for a format and runs it on the device that core::writeFileWith supplies for
 * the path. The writers for PDF and plain text stand here as well: the one replays the pages
 * through paintPage, the other prints the rows of each page.
 */
#include "platform/report/export/export.h"

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/twips.h"
#include "platform/report/page_painter.h"

#include <QPainter>
#include <QPdfWriter>

namespace report {

void exportDocument(const Document& document, Format format, const QString& path) {
    core::writeFileWith(path, [&](QIODevice& device) {
        switch (format) {
        case Format::Html: return writeHtml(document, device);
        case Format::Excel: return writeExcel(document, device);
        case Format::Rtf: return writeRtf(document, device);
        case Format::Pdf: return writePdf(document, device);
        case Format::Text: return writeText(document, device);
        }
    });
}

void writePdf(const Document& document, QIODevice& device) {
    QPdfWriter writer(&device);
    writer.setTitle(document.title);
    writer.setCreator("Talvero Omnivar");
    // Makes one unit of the painter one twip, so that the items' coordinates can be painted
    // unscaled.
    writer.setResolution(twipsPerInch);
    const QSizeF paper = QSizeF(document.page.width, document.page.height) / core::twipsPerPoint;
    const bool landscape = paper.width() > paper.height();
    // QPageSize describes the upright sheet and the orientation turns it, so 842 x 595 points is
    // passed as 595 x 842 with Landscape.
    writer.setPageLayout({QPageSize(landscape ? paper.transposed() : paper, QPageSize::Point),
                          landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()});

    QPainter painter;
    if (!painter.begin(&writer))
        throw core::Error(core::errc::fileAccess, "Die PDF-Datei kann nicht geschrieben werden.");
    for (const Page& page : document.pages) {
        // The writer already starts on a first page; a new one before it would leave a blank
        // sheet.
        if (&page != &document.pages.front())
            writer.newPage();
        paintPage(painter, page);
    }
}

void writeText(const Document& document, QIODevice& device) {
    // Spreadsheet programs take the mark to mean UTF-8.
    device.write("\xEF\xBB\xBF");
    for (const Page& page : document.pages)
        device.write(page.plainText().replace('\n', "\r\n").toUtf8() + "\r\n");
}

}  // namespace report
