/*
 * Renders a page of varied texts with renderPage() and compares the image, pixel by pixel, with a
 * reference that draws the same runs through QPainter::drawText(). Both take their runs from the
 * items that setText() laid out, so the comparison is about placing glyphs and not about breaking
 * lines.
 */
#include "platform/report/layout/text_layout.h"
#include "platform/report/page_painter.h"

#include "support/support.h"

#include <QPainter>

namespace report {
namespace {

/// The texts drawn as a painter lays them out, run by run, at 300 dots per inch.
QImage laidOutByThePainter(const Page& page, const Box& area) {
    const double scale = 300.0 / twipsPerInch;
    QImage image((QSizeF(area.width, area.height) * scale).toSize(), QImage::Format_RGB32);
    image.fill(colors::paper);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Scaling comes before the shift, so the shift and all later coordinates are in twips; 1440 of
    // them make 300 pixels.
    painter.scale(scale, scale);
    painter.translate(-area.left, -area.top);
    for (const Item& item : page.items) {
        // Throws if the page holds anything but text items.
        const auto& text = std::get<TextItem>(item);
        painter.setPen(text.color);
        for (const TextLine& line : text.lines)
            for (const TextRun& run : line.runs) {
                painter.setFont(paintFontOf(text.font, run.script));
                painter.drawText(text.box.left + run.left, text.box.top + line.top + baselineOf(text.font, run.script),
                                 run.text);
            }
    }
    return image;
}

TEST(PagePainter, PlacesEachGlyphWhereThePainterWouldAlsoWhereItNeedsItsLayout) {
    const std::pair<QString, TextStyle> texts[] = {
        {"Wärmedurchgangskoeffizient U = 0,035 W/m²K – 12,5 €", {}},
        {"R_{si} + Σ d/λ + R_{se}", {.font = {.size = 11, .bold = true}, .markup = true}},
        {"Rohdichte ρ in kg/m³, schräg", {.font = {.size = 8, .italic = true}, .color = QColor(120, 0, 0)}},
        {"alpha beta", {.font = {.family = "Symbol"}}},
        // Characters that need another font or a shaped script go to the painter's own layout.
        {"Haus 家 und שלום", {}},
    };
    Page page;
    int top = 100;
    for (const auto& [text, style] : texts) {
        // Lines break at a width of 9000, and the resulting height decides where the next text
        // starts, 100 twips further down.
        TextItem item = setText(text, style, 9000);
        item.box.left = 200;
        item.box.top = top;
        top += item.box.height + 100;
        page.items.push_back(std::move(item));
    }
    const Box area{0, 0, 9500, top};
    const QImage painted = renderPage(page, area, 300);

    EXPECT_EQ(painted, laidOutByThePainter(page, area));
    // An empty page must look different, or two blank images would pass as equal.
    EXPECT_NE(painted, renderPage({}, area, 300));
}

}  // namespace
}  // namespace report
