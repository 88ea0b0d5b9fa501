/*
 * Turns laid-out pages into one RTF text in which everything stands at a fixed place on its page.
 * Text, check marks, pictures and charts become frames, fills and lines become drawing objects,
 * and both are gathered per page until write() joins them into the body. Fonts and colours enter
 * their tables when an item first names them, so the head that lists them is built after the last
 * page.
 */
#include "platform/report/export/export.h"

#include "platform/report/export/picture_data.h"
#include "platform/report/layout/text_layout.h"
#include "platform/report/page_painter.h"

namespace report {
namespace {

// Sets how many pixels a picture gets, not its size on paper, which \picwgoal and \pichgoal take
// from the box.
constexpr double pictureDotsPerInch = 200;
/// Some programs paint frames opaque. So they keep off the rules beside them, and repeat the colour behind them.
constexpr int inset = 25;

QByteArray word(const char* name, qsizetype value) {
    return '\\' + (name + QByteArray::number(value));
}

QByteArray escaped(const QString& text) {
    QByteArray bytes;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == '\\' || code == '{' || code == '}')
            bytes += '\\';
        if (code < 0x80)
            bytes += static_cast<char>(code);
        else if (code >= 0xA0 && code <= 0xFF)
            bytes += "\\'" + QByteArray::number(code, 16);
        else
            bytes += word("u", static_cast<std::int16_t>(code)) + '?';
    }
    return bytes;
}

QByteArray rgbOf(const QByteArray& prefix, const QColor& color) {
    return word(prefix + 'r', color.red()) + word(prefix + 'g', color.green()) + word(prefix + 'b', color.blue());
}

// New values go to the end, so numbers already written into the body stay valid.
template <class Value>
qsizetype indexIn(QList<Value>& table, const Value& value) {
    if (!table.contains(value))
        table << value;
    return table.indexOf(value);
}

class RtfWriter {
public:
    QByteArray write(const Document& document) {
        QByteArray body;
        for (const Page& page : document.pages) {
            // A fill of the previous page must not colour text on this one.
            fills_.clear();
            for (const Item& item : page.items)
                std::visit([&](const auto& each) { add(each); }, item);
            // Frames belong to the ordinary paragraph after them, drawings to the one they stand in.
            body += "\\pard\\plain" + QByteArray(body.isEmpty() ? "" : "\\pagebb") + "\\fs2 " +
                    std::exchange(drawings_, {}) + "\\par\n" + std::exchange(frames_, {}) + "\\pard\\plain\\fs2\\par\n";
        }
        return head(document) + body + "}\n";
    }

private:
    QByteArray head(const Document& document) const {
        QByteArray bytes = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (qsizetype i = 0; i < families_.size(); ++i)
            bytes += '{' + word("f", i) + "\\fswiss\\fcharset0 " + escaped(families_[i]) + ";}";
        // The empty first entry is the automatic colour. So colors_[0] is colour 1, and \cf and
        // \cbpat need the index plus 1.
        bytes += "}\n{\\colortbl;";
        for (const QColor& color : colors_)
            bytes += word("red", color.red()) + word("green", color.green()) + word("blue", color.blue()) + ';';
        const PageSettings& page = document.page;
        return bytes + "}\n{\\info{\\title " + escaped(document.title) + "}}\n" + word("paperw", page.width) +
               word("paperh", page.height) + word("margl", page.leftMargin) + word("margr", page.rightMargin) +
               word("margt", page.topMargin) + word("margb", page.bottomMargin) +
               (page.width > page.height ? "\\landscape\n" : "\n");
    }

    // `content` has to begin with a control word or a group: a digit would be read as part of the
    // \absw number.
    void addFrame(int left, int top, int width, const QByteArray& content) {
        frames_ += "\\pard\\plain\\pvpg\\phpg\\wraparound\\absnoovrlp0" + word("posx", left) + word("posy", top) +
                   word("absw", width) + content + "\\par\n";
    }

    void addDrawing(const QByteArray& shape, const Box& box, const QByteArray& look) {
        drawings_ += "{\\*\\do\\dobxpage\\dobypage" + word("dodhgt", 0) + shape + word("dpx", box.left) +
                     word("dpy", box.top) + word("dpxsize", box.width) + word("dpysize", box.height) + look + "}\n";
    }

    void add(const TextItem& text) {
        // Leading lines without runs are dropped, and the frame starts lower by the top of the
        // first line that has some.
        const auto first = std::ranges::find_if(text.lines, [](const TextLine& line) { return !line.runs.empty(); });
        if (first == text.lines.end())
            return;
        const bool isSymbol = text.font.family.compare(u"Symbol", Qt::CaseInsensitive) == 0;
        QByteArray content = word("sl", -lineHeightOf(text.font)) + "\\slmult0";
        // The frame ends `inset` before the box does, so the indent is measured from there. In a
        // box 2000 wide, a last run at 1500 with width 440 ends at 1940, the frame at 1975, and
        // \ri is 35.
        if (text.align == Align::Right)
            content += "\\qr" + word("ri", text.box.width - first->runs.back().left - first->runs.back().width - inset);
        else
            content += text.align == Align::Center ? "\\qc" : word("li", horizontalPadding - inset);
        if (const FillItem* fill = fillBehind(text.box))
            content += word("cbpat", indexIn(colors_, fill->color) + 1);
        content += word("f", isSymbol ? 0 : indexIn(families_, text.font.family)) +
                   word("fs", static_cast<int>(text.font.size * 2)) + word("cf", indexIn(colors_, text.color) + 1) +
                   (text.font.bold ? "\\b" : "") + (text.font.italic ? "\\i " : " ");
        for (auto line = first; line != text.lines.end(); ++line) {
            content += line == first ? "" : "\\line ";
            for (const TextRun& run : line->runs) {
                const QByteArray shift = run.script == Script::Lowered ? "{\\sub " : "{\\super ";
                content += run.script == Script::Normal ? escaped(run.text) : shift + escaped(run.text) + '}';
            }
        }
        addFrame(text.box.left + inset, text.box.top + first->top, text.box.width - 2 * inset, content);
    }

    // Searches backwards, because the fill added last lies on top. It knows only fills that came
    // before the text in the page's items. The pointer holds until fills_ changes.
    const FillItem* fillBehind(const Box& box) const {
        const QPoint middle(box.left + box.width / 2, box.top + box.height / 2);
        const auto found = std::find_if(fills_.rbegin(), fills_.rend(), [&](const FillItem& fill) {
            return QRect(fill.box.left, fill.box.top, fill.box.width, fill.box.height).contains(middle);
        });
        return found == fills_.rend() ? nullptr : &*found;
    }

    void add(const FillItem& fill) {
        fills_.push_back(fill);
        addDrawing("\\dprect", fill.box,
                   "\\dplinehollow" + rgbOf("dpfillfgc", fill.color) + rgbOf("dpfillbgc", fill.color) + "\\dpfillpat1");
    }

    // A line may run to the left: from 500 with width -300, the object starts at 200 and its
    // points are 300 and 0 across.
    void add(const LineItem& line) {
        const Box& box = line.box;
        const int left = std::min(box.left, box.right());
        addDrawing("\\dpline" + word("dpptx", box.left - left) + word("dppty", 0) + word("dpptx", box.right() - left) +
                       word("dppty", box.height),
                   {left, box.top, std::abs(box.width), box.height},
                   "\\dplinesolid" + word("dplinew", line.stroke.width) + rgbOf("dplineco", line.stroke.color));
    }

    void add(const CheckItem& check) {
        addFrame(check.box.left, check.box.top - 30, check.box.width + 60,
                 "\\fs18 " + escaped(check.checked ? "☒" : "☐"));
    }

    void add(const PictureItem& picture) {
        // A picture that returns on many pages is rendered and encoded once. The width is enough
        // beside the image key, as drawPicture() keeps the proportions of the image.
        QByteArray& known = pictures_[{picture.image.cacheKey(), picture.box.width}];
        if (known.isEmpty())
            known = pictureOf(picture);
        addFrame(picture.box.left, picture.box.top, picture.box.width, known);
    }

    void add(const ChartItem& chart) { addFrame(chart.box.left, chart.box.top, chart.box.width, pictureOf(chart)); }

    // Paints the item alone, as a page cut to its box. \picw and \pich count pixels, while the
    // goal sizes are in the units of the layout.
    static QByteArray pictureOf(const Item& item) {
        const Box& box = boxOf(item);
        const QImage image = renderPage({{item}}, box, pictureDotsPerInch);
        return "{\\pict\\pngblip" + word("picw", image.width()) + word("pich", image.height()) +
               word("picwgoal", box.width) + word("pichgoal", box.height) + '\n' + pngOf(image).toHex() + '}';
    }

    // The first family is the one that \deff0 names, and Symbol text is written with it too.
    QList<QString> families_{"Arial"};
    QList<QColor> colors_;
    std::map<std::pair<qint64, int>, QByteArray> pictures_;
    std::vector<FillItem> fills_;  ///< of the page so far
    QByteArray drawings_;
    QByteArray frames_;
};

}  // namespace

void writeRtf(const Document& document, QIODevice& device) {
    device.write(RtfWriter().write(document));
}

}  // namespace report
