/// Writes a document that has been laid out to a file.
#pragma once

class QIODevice;
class QString;

namespace report {

struct Document;

enum class Format { Html, Excel, Rtf, Pdf, Text };

/// Throws on failure; a file that was there before then stays as it was.
void exportDocument(const Document& document, Format format, const QString& path);

/// One file that needs no other: pictures are embedded, charts are SVG.
void writeHtml(const Document& document, QIODevice& device);
/// An .xls workbook with a row per line of the report. Cells are numbers or texts, never formulas.
void writeExcel(const Document& document, QIODevice& device);
/// Texts are frames at their places on the page; charts become pictures.
void writeRtf(const Document& document, QIODevice& device);
void writePdf(const Document& document, QIODevice& device);
/// UTF-8, a line per row, tabs between the cells and an empty line between the pages.
void writeText(const Document& document, QIODevice& device);

}  // namespace report
