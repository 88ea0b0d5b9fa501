#include "energymod/pages/plant/results/sheet_view.h"

#include "platform/core/locale.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextFrame>
#include <QTextTable>

namespace energymod {
namespace {

/// px around the sheets.
constexpr int sheetMargin = 10;

/// "q_{TW,d}" with its index lowered, wherever one stands in the text.
QString symbolHtml(const QString& text) {
    static const QRegularExpression index(R"(_\{([^}]*)\})");
    QString html = text.toHtmlEscaped();
    html.replace(index, "<sub>\\1</sub>");
    return html;
}

QString figureHtml(const Figure& figure) {
    if (figure.isEmpty())
        return "<td></td>";
    if (!figure.value)
        return "<td align=right></td>";
    // As every number field shows it, so that a page reads in one notation: without thousands separators.
    QString text = core::fixedText(*figure.value, figure.decimals);
    if (figure.highlighted)
        text = "<b><i>" + text + "</i></b>";
    if (!figure.symbol.isEmpty())
        text = symbolHtml(figure.symbol) + " = " + text;
    if (!figure.unit.isEmpty())
        text += " " + figure.unit.toHtmlEscaped();
    return "<td align=right>" + text + "</td>";
}

QString blockHtml(const SheetBlock& block) {
    std::size_t columns = block.heads.size();
    for (const auto* rows : {&block.above, &block.rows})
        for (const SheetRow& row : *rows)
            columns = std::max(columns, row.figures.size());
    const bool sums = std::ranges::any_of(block.rows, [](const SheetRow& row) { return !row.sum.isEmpty(); });
    // Where each figure has its own unit, the rows need no column of units.
    const bool units = std::ranges::any_of(block.rows, [](const SheetRow& row) { return !row.unit.isEmpty(); });
    const auto rowHtml = [&](const SheetRow& row) {
        QString cells = "<tr><td>" + symbolHtml(row.symbol) + "</td><td>" + symbolHtml(row.caption) + "</td>";
        for (std::size_t column = 0; column < columns; ++column)
            cells += column < row.figures.size() ? figureHtml(row.figures[column]) : "<td></td>";
        if (sums)
            cells += figureHtml(row.sum) + "<td>" + row.sign.toHtmlEscaped() + "</td>";
        return cells + (units ? "<td>" + row.unit.toHtmlEscaped() + "</td>" : QString()) + "</tr>";
    };

    const int trailing = (sums ? 2 : 0) + (units ? 1 : 0);
    QString html = "<table cellspacing=0 cellpadding=3 border=1 style='border-collapse:collapse' width=100%>";
    if (!block.heading.isEmpty())
        html += QString("<tr><th colspan=%1 align=left>%2</th></tr>")
                    .arg(columns + 2 + trailing)
                    .arg(block.heading.toHtmlEscaped());
    for (const SheetRow& row : block.above)
        html += rowHtml(row);
    if (!block.heads.isEmpty()) {
        html += "<tr><td></td><td></td>";
        for (const QString& head : block.heads)
            html += "<th>" + head.toHtmlEscaped() + "</th>";
        html += QString("<td></td>").repeated(trailing) + "</tr>";
    }
    for (const SheetRow& row : block.rows)
        html += rowHtml(row);
    return html + "</table><br>";
}

}  // namespace

SheetView::SheetView(QWidget* parent) : QTextBrowser(parent) {
    setObjectName("zqErgebnis");
    setOpenLinks(false);
    // The tables keep off the pane's edges, as on paper.
    document()->setDocumentMargin(sheetMargin);
}

void SheetView::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    fitTables();
}

void SheetView::fitTables() {
    // A table as wide as the page would draw its outer border beyond it, and the sheet would scroll sideways.
    const qreal room = viewport()->width() - 2 * document()->documentMargin();
    for (QTextFrame* frame : document()->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            const qreal wanted = std::max<qreal>(0, room - 2 * format.border());
            format.setWidth(QTextLength(QTextLength::FixedLength, wanted));
            format.clearColumnWidthConstraints();
            table->setFormat(format);
            endFlush(*table, wanted);
        }
}

void SheetView::endFlush(QTextTable& table, qreal wanted) {
    // Each column is rounded to whole pixels, so a table comes out a pixel or two off its width, by how many
    // columns it has. The columns are fixed at the widths they were given, but for the widest.
    const auto* layout = document()->documentLayout();
    const int row = table.rows() - 1;
    if (row < 0)
        return;
    QList<qreal> starts;
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.column() != column || cell.columnSpan() != 1)
            return;
        starts << layout->blockBoundingRect(cell.firstCursorPosition().block()).x();
    }
    const qreal laid = layout->frameBoundingRect(&table).width();
    if (laid == wanted)
        return;
    starts << starts.front() + laid;
    QList<QTextLength> widths;
    int widest = 0;
    for (int column = 0; column < table.columns(); ++column) {
        widths << QTextLength(QTextLength::FixedLength, starts[column + 1] - starts[column]);
        if (widths.back().rawValue() > widths[widest].rawValue())
            widest = column;
    }
    // The widest column stays open and takes what the others leave, so nothing is rounded twice.
    widths[widest] = QTextLength();
    QTextTableFormat format = table.format();
    format.setColumnWidthConstraints(widths);
    table.setFormat(format);
}

void SheetView::showSheets(const std::vector<ResultSheet>& sheets) {
    QString html;
    for (const ResultSheet& sheet : sheets)
        html += sheetHtml(sheet);
    const int scrolled = verticalScrollBar()->value();
    setHtml(html);
    fitTables();
    verticalScrollBar()->setValue(scrolled);
}

QString sheetHtml(const ResultSheet& sheet) {
    QString html;
    if (!sheet.title.isEmpty())
        html += "<h3>" + sheet.title.toHtmlEscaped() + "</h3>";
    if (!sheet.strand.isEmpty())
        html += "<p>Strang: " + sheet.strand.toHtmlEscaped() + "</p>";
    if (!sheet.heading.isEmpty())
        html += "<p><b>" + sheet.heading.toHtmlEscaped() + "</b></p>";
    for (const SheetBlock& block : sheet.blocks)
        html += blockHtml(block);
    if (!sheet.notes.isEmpty()) {
        QStringList notes;
        for (const QString& note : sheet.notes)
            notes << note.toHtmlEscaped();
        html += "<p>Hinweis: " + notes.join("<br>") + "</p>";
    }
    return html;
}

}  // namespace energymod
