#include "platform/report/page_painter.h"

#include "platform/chart/painter.h"
#include "platform/core/twips.h"
#include "platform/report/layout/text_layout.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>

namespace report {
namespace {

QRectF rectOf(const Box& box) {
    return QRectF(box.left, box.top, box.width, box.height);
}

bool paintsPixels(const QPainter& painter) {
    return painter.paintEngine()->type() == QPaintEngine::Raster;
}

/// Text is filled with the pen's colour alone. Keeping a rule's pen of that colour spares a PDF a pen state for
/// each change between rules and texts, and the painter the look-up of a font that it already has.
void draw(QPainter& painter, const TextItem& text) {
    const QPen& pen = painter.pen();
    if (pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern || pen.color() != text.color)
        painter.setPen(text.color);
    for (const TextLine& line : text.lines) {
        for (const TextRun& run : line.runs) {
            const QPointF baseline(text.box.left + run.left,
                                   text.box.top + line.top + baselineOf(text.font, run.script));
            // Placed glyphs spare the painter a layout of each text; they come out as it would place them.
            if (const std::optional<QGlyphRun> glyphs = glyphRunOf(text.font, run.script, run.text)) {
                painter.drawGlyphRun(baseline, *glyphs);
                continue;
            }
            if (const QFont& font = paintFontOf(text.font, run.script); painter.font() != font)
                painter.setFont(font);
            painter.drawText(baseline, run.text);
        }
    }
}

void draw(QPainter& painter, const FillItem& fill) {
    painter.fillRect(rectOf(fill.box), fill.color);
}

void draw(QPainter& painter, const LineItem& line) {
    // Smoothed, rules thinner than a pixel would come out in uneven greys.
    const bool thin = paintsPixels(painter) && line.stroke.width * painter.transform().m11() < 1;
    const bool slanted = line.box.width != 0 && line.box.height != 0;
    // Only a change of the hint is passed on: a PDF writes its state anew for each one.
    if (painter.testRenderHint(QPainter::Antialiasing) != slanted)
        painter.setRenderHint(QPainter::Antialiasing, slanted);
    painter.setPen(QPen(line.stroke.color, thin ? 0 : line.stroke.width));
    painter.drawLine(line.box.left, line.box.top, line.box.right(), line.box.bottom());
    if (slanted)
        painter.setRenderHint(QPainter::Antialiasing, false);
}

void draw(QPainter& painter, const CheckItem& check) {
    const QRectF box = rectOf(check.box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors::ink, 10));
    painter.setBrush(colors::paper);
    painter.drawRect(box);
    if (check.checked) {
        const QRectF cross = box.adjusted(38, 38, -38, -38);
        painter.setPen(QPen(colors::ink, 20, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void draw(QPainter& painter, const PictureItem& picture) {
    const QRectF box = rectOf(picture.box);
    const QSize pixels = painter.deviceTransform().mapRect(box).size().toSize();
    // The painter's own smoothing skips pixels when it shrinks a picture by much.
    const bool shrink = paintsPixels(painter) && !pixels.isEmpty() && pixels.width() < picture.image.width();
    painter.drawImage(box, shrink ? picture.image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  : picture.image);
}

void draw(QPainter& painter, const ChartItem& item) {
    painter.save();
    painter.translate(item.box.left, item.box.top);
    painter.scale(core::twipsPerPixel, core::twipsPerPixel);
    chart::paint(painter, QRectF({}, rectOf(item.box).size() / core::twipsPerPixel), *item.chart);
    painter.restore();
}

}  // namespace

void paintItem(QPainter& painter, const Item& item) {
    std::visit([&](const auto& each) { draw(painter, each); }, item);
}

void paintPage(QPainter& painter, const Page& page) {
    painter.save();
    painter.setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    for (const Item& item : page.items)
        paintItem(painter, item);
    painter.restore();
}

QImage renderPage(const Page& page, const Box& area, double dotsPerInch) {
    const double scale = dotsPerInch / twipsPerInch;
    QImage image((rectOf(area).size() * scale).toSize(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(colors::paper);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.translate(-area.left, -area.top);
    paintPage(painter, page);
    return image;
}

}  // namespace report
