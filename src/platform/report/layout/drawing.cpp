/*
 * Translates each visible control into fills, lines, texts, pictures or charts, in the order in
 * which they are painted. The same line breaking serves twice: neededHeight() uses it to find out
 * how far a text box must grow, and drawText() to place the lines in the box that results. Both go
 * through linesOf(), so measured and drawn lines agree as long as the text, style and width stay
 * the same in between.
 */
#include "platform/report/layout/drawing.h"

#include "platform/report/layout/text_layout.h"

namespace report {
namespace {

constexpr int checkSize = 170;
constexpr int checkIndent = checkSize + 70;

// linesOf() narrows the text by this much and drawText() moves it right by the same, so the text
// keeps clear of the check mark.
int indentOf(const TextBox& box) {
    return box.kind == Control::Kind::CheckBox ? checkIndent : 0;
}

// The fill goes first so that the edges are painted over it. An invalid colour means no fill, and
// a stroke of width 0 no edges.
void drawFrame(const Box& box, const QColor& fill, Edges edges, const Stroke& stroke, std::vector<Item>& items) {
    if (fill.isValid())
        items.push_back(FillItem{box, fill});
    const std::pair<Edge, Box> sides[] = {{LeftEdge, {box.left, box.top, 0, box.height}},
                                          {TopEdge, {box.left, box.top, box.width, 0}},
                                          {RightEdge, {box.right(), box.top, 0, box.height}},
                                          {BottomEdge, {box.left, box.bottom(), box.width, 0}}};
    for (const auto& [edge, side] : sides)
        if (edges.testFlag(edge) && stroke.width > 0)
            items.push_back(LineItem{side, stroke});
}

void drawText(const TextBox& control, const Box& box, std::vector<Item>& items) {
    const TextStyle& style = control.style;
    drawFrame(box, style.fill, style.edges, style.stroke, items);

    TextItem text = linesOf(control);
    const int lineHeight = lineHeightOf(text.font);
    // Lines that do not fit are dropped, but one stays. With lines of 240, a box of 700 keeps two
    // and has 220 to spare.
    text.lines.resize(std::min<std::size_t>(text.lines.size(), std::max(box.height / lineHeight, 1)));
    const int spare = box.height - std::max(static_cast<int>(text.lines.size()), 1) * lineHeight;
    // In a box lower than one line `spare` is negative: 200 for a line of 240 gives -40, and every
    // alignment then puts the line at -20, sticking out equally above and below.
    const int padding = std::min(verticalPadding, spare / 2);
    const int top = style.verticalAlign == VerticalAlign::Top      ? padding
                    : style.verticalAlign == VerticalAlign::Middle ? spare / 2
                                                                   : spare - padding;
    for (TextLine& line : text.lines)
        line.top += top;

    if (control.kind == Control::Kind::CheckBox) {
        const bool alone = control.text().isEmpty();
        // Only a check mark without text can be centred; otherwise it stands at the left, whatever
        // the alignment. Vertically it is centred on the first line.
        const int left = alone && style.align == Align::Center ? (box.width - checkSize) / 2 : horizontalPadding;
        items.push_back(CheckItem{{box.left + left, box.top + top + (lineHeight - checkSize) / 2, checkSize, checkSize},
                                  static_cast<const CheckBox&>(control).checked});
        if (alone)
            return;
    }
    text.box = {box.left + indentOf(control), box.top, text.box.width, box.height};
    text.number = control.number();
    text.columnSpan = control.columnSpan;
    items.push_back(std::move(text));
}

void drawPicture(const QImage& image, const Box& box, std::vector<Item>& items) {
    if (image.isNull())
        return;
    // An image of 400 by 200 in a box of 3000 by 3000 becomes 3000 by 1500 and starts 750 below
    // the top.
    const QSize size = image.size().scaled(box.width, box.height, Qt::KeepAspectRatio);
    items.push_back(PictureItem{{box.left + (box.width - size.width()) / 2, box.top + (box.height - size.height()) / 2,
                                 size.width(), size.height()},
                                image});
}

}  // namespace

TextItem linesOf(const TextBox& box) {
    return setText(box.text(), box.style, box.box.width - indentOf(box));
}

int neededHeight(const TextBox& box, const TextItem& lines) {
    // A box that its lines fit into gives up its padding before it grows.
    return lines.box.height <= box.box.height ? box.box.height : lines.box.height + 2 * verticalPadding;
}

void drawControl(const Control& control, int top, int bottom, std::vector<Item>& items) {
    Box box = control.box;
    box.top = std::max(box.top, top);
    box.height = std::min(control.box.bottom(), bottom) - box.top;
    // A horizontal rule has height 0 and is still drawn, while other controls need at least 1.
    // Outside the strip the height turns negative: a rule at 500 gives -100 for a strip from 600
    // on.
    const bool isRule = control.kind == Control::Kind::Line && control.box.height == 0;
    if (!control.visible || box.height < (isRule ? 0 : 1))
        return;

    switch (control.kind) {
    case Control::Kind::Label:
    case Control::Kind::Field:
    case Control::Kind::CheckBox: drawText(static_cast<const TextBox&>(control), box, items); break;
    case Control::Kind::Line: items.push_back(LineItem{box, static_cast<const Line&>(control).stroke}); break;
    case Control::Kind::Shape: {
        const auto& shape = static_cast<const Shape&>(control);
        drawFrame(box, shape.fill, AllEdges, shape.stroke, items);
        break;
    }
    case Control::Kind::Picture: drawPicture(static_cast<const Picture&>(control).image, box, items); break;
    case Control::Kind::Chart:
        // The item gets a chart object of its own, since the control is used again for later rows.
        items.push_back(ChartItem{box, std::make_shared<chart::Chart>(static_cast<const ChartBox&>(control).chart)});
        break;
    case Control::Kind::SubReport: break;
    }
}

}  // namespace report
