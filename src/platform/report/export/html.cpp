/*
 * Writes a document as a single HTML file with a section for each page, in which items are placed
 * absolutely in points. The head comes first, with the style sheet and a class for each picture;
 * the body then refers to those classes, so definePictures has to run before the items are added.
 * An overload of add exists for each type of item. Charts and slanting lines are painted into SVG
 * drawings within the page.
 */
#include "platform/report/export/export.h"

#include "platform/core/locale.h"
#include "platform/core/twips.h"
#include "platform/report/export/picture_data.h"
#include "platform/report/layout/text_layout.h"
#include "platform/report/page_painter.h"

#include <QPainter>
#include <QSvgGenerator>

namespace report {
namespace {

// The sections are the origin for the places of their items. Lines are already broken by the
// layout, so white-space:pre keeps the browser from wrapping them again or merging blanks.
constexpr auto styleSheet = R"(body{margin:0;background:#d8dadd;font-family:Arial,"Liberation Sans",sans-serif}
section{position:relative;overflow:hidden;margin:12pt auto;background:#fff;box-shadow:0 1pt 4pt #0005;break-after:page;
-webkit-print-color-adjust:exact;print-color-adjust:exact}
section>*{position:absolute;margin:0;white-space:pre;font-kerning:none;background-size:100% 100%}
section>div>svg{display:block;width:100%;height:100%}
sub,sup{font-size:75%;line-height:0}
@media print{body{background:none}section{margin:0;box-shadow:none}}
)";

// A point has 20 twips, so 283 becomes "14.15pt".
QString points(double twips) {
    return QString::number(twips / core::twipsPerPoint) + "pt";
}

QString placeOf(const QRectF& box) {
    return QString("left:%1;top:%2;width:%3;height:%4")
        .arg(points(box.left()), points(box.top()), points(box.width()), points(box.height()));
}

QString placeOf(const Box& box) {
    return placeOf(QRectF(box.left, box.top, box.width, box.height));
}

class HtmlWriter {
public:
    explicit HtmlWriter(QIODevice& device) : device_(device) {}

    void write(const Document& document) {
        put(QString(
                "<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n<title>%2</title>\n<style>\n")
                .arg(core::localized("de", "en"), document.title.toHtmlEscaped()));
        put(styleSheet);
        const QString width = points(document.page.width), height = points(document.page.height);
        // Section and printed sheet both get the size of the paper without margins, so that one
        // section fills one sheet.
        put(QString("section{width:%1;height:%2}\n@page{size:%1 %2;margin:0}\n").arg(width, height));
        definePictures(document);
        put("</style>\n</head>\n<body>\n");
        for (const Page& page : document.pages) {
            put("<section>\n");
            // Items are written back to front, so later ones cover earlier ones.
            for (const Item& item : page.items)
                std::visit([&](const auto& each) { add(each); }, item);
            put("</section>\n");
        }
        put("</body>\n</html>\n");
    }

private:
    void put(const QString& text) { device_.write(text.toUtf8()); }

    /// As style classes, so that a logo is stored once however many pages show it.
    void definePictures(const Document& document) {
        for (const Page& page : document.pages) {
            for (const Item& item : page.items) {
                const auto* picture = std::get_if<PictureItem>(&item);
                // The size before insertion becomes the number of the class, and second is true
                // only for a key not seen before. The key is shared by copies of one QImage; the
                // same picture loaded twice gets two classes.
                if (picture && pictures_.try_emplace(picture->image.cacheKey(), pictures_.size()).second)
                    put(QString(".picture%1{background-image:url(data:image/png;base64,%2)}\n")
                            .arg(pictures_.size() - 1)
                            .arg(QString::fromLatin1(pngOf(picture->image).toBase64())));
            }
        }
    }

    // Each line becomes a paragraph of its own, placed by its first run; the runs after it simply
    // follow in the browser's flow.
    void add(const TextItem& text) {
        QString style =
            QString("font-size:%1pt;line-height:%2").arg(text.font.size).arg(points(lineHeightOf(text.font)));
        style += text.font.bold ? ";font-weight:bold" : "";
        style += text.font.italic ? ";font-style:italic" : "";
        style += text.color != colors::ink ? ";color:" + text.color.name() : "";
        if (text.font.family.endsWith("Narrow", Qt::CaseInsensitive))
            style += ";font-family:'Arial Narrow','Liberation Sans Narrow',sans-serif";
        for (const TextLine& line : text.lines) {
            // An empty line has no first run to take its place from, and shows nothing anyway.
            if (line.runs.empty())
                continue;
            QString html;
            for (const TextRun& run : line.runs) {
                const QString tag = run.script == Script::Lowered ? "sub" : "sup";
                // Escaped before the tags are added, so that "a<b" stays text while the sub and
                // sup tags work.
                const QString escaped = run.text.toHtmlEscaped();
                html += run.script == Script::Normal ? escaped : '<' + tag + '>' + escaped + "</" + tag + '>';
            }
            // One call of arg fills all places in a single pass. In a chain of calls, a "%1"
            // within the text would be taken for a place.
            put(QString("<p style=\"left:%1;top:%2;%3\">%4</p>\n")
                    .arg(points(text.box.left + line.runs.front().left), points(text.box.top + line.top), style, html));
        }
    }

    void add(const FillItem& fill) {
        put(QString("<div style=\"%1;background:%2\"></div>\n").arg(placeOf(fill.box), fill.color.name()));
    }

    void add(const LineItem& line) {
        const Box& box = line.box;
        const int width = line.stroke.width;
        // A border can only run level or upright, so slanting lines are drawn instead.
        if (box.width != 0 && box.height != 0)
            return addDrawing(line, {std::min(box.left, box.right()), box.top, std::abs(box.width), box.height});
        // A level line drawn leftwards, with left 500 and width -300, becomes left 200 and width
        // 300.
        const QRectF place = QRectF(box.left, box.top, box.width, box.height).normalized();
        // A border grows to one side only; moving it by half its width centres it on the line. A
        // stroke of 20 at top 100 covers 90 to 110.
        put(QString("<div style=\"%1;border-%2:%3 solid %4\"></div>\n")
                .arg(placeOf(place.translated(-width / 2.0, -width / 2.0)), box.height == 0 ? "top" : "left",
                     points(width), line.stroke.color.name()));
    }

    void add(const CheckItem& check) {
        // The frame is an outline, which takes up no room, so the box keeps its exact size.
        put(QString("<p style=\"%1;outline:.5pt solid;font-size:%2;line-height:1;text-align:center\">%3</p>\n")
                .arg(placeOf(check.box), points(check.box.height), check.checked ? "X" : ""));
    }

    void add(const PictureItem& picture) {
        put(QString("<div class=\"picture%1\" style=\"%2\"></div>\n")
                .arg(pictures_.at(picture.image.cacheKey()))
                .arg(placeOf(picture.box)));
    }

    void add(const ChartItem& chart) { addDrawing(chart, chart.box); }

    // The view box is the area in page coordinates, so the item paints itself at its usual place
    // and the drawing shows just that part of the page.
    void addDrawing(const Item& item, const Box& area) {
        QBuffer buffer;
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setViewBox(QRect(area.left, area.top, area.width, area.height));
        generator.setTitle({});
        generator.setDescription({});
        QPainter painter(&generator);
        paintItem(painter, item);
        // The generator completes its output only when painting ends, so this must precede reading
        // the buffer.
        painter.end();
        const QString svg = QString::fromUtf8(buffer.data());
        // Starts at the svg tag, because the XML declaration before it does not belong inside an
        // HTML body.
        put("<div style=\"" + placeOf(area) + "\">" + svg.mid(svg.indexOf("<svg")) + "</div>\n");
    }

    QIODevice& device_;
    // From the cache key of an image to the number of its style class.
    std::map<qint64, std::size_t> pictures_;
};

}  // namespace

void writeHtml(const Document& document, QIODevice& device) {
    HtmlWriter(device).write(document);
}

}  // namespace report
