/*
 * Draws the built-in kinds of cell and turns clicks and key presses on them into notices. Painting
 * works on a copy of the cell's rectangle: pictures take their room from its left, and the text
 * gets what remains, less its margins. The input handlers here do not write to the cell; they send
 * the view a notice with the cell's position and, for a check box, the new state. The classes in
 * this file keep no state between calls, so one object can serve many cells.
 */
#include "platform/grid/cells/cell_type.h"

#include "platform/grid/cells/drop_list.h"
#include "platform/grid/view/grid_view.h"

#include <QPainter>

namespace grid {
namespace {

constexpr int pictureSize = 16;

/// Vector pictures have no size of their own.
QSize sizeOf(const QIcon& picture, const QRect& room) {
    const QList<QSize> sizes = picture.availableSizes();
    const QSize size = sizes.isEmpty() ? QSize(pictureSize, pictureSize) : sizes.first();
    // The picture is shrunk to fit and never enlarged. In a room of 20 by 20, one of 32 by 16
    // becomes 20 by 10; in a room of 60 by 20, one of 16 by 16 keeps its size.
    return size.boundedTo(size.scaled(room.size(), Qt::KeepAspectRatio));
}

/// Draws the picture at the left of `rect` and takes its room off.
void paintLeading(QPainter& painter, QRect& rect, const QIcon& picture) {
    if (picture.isNull())
        return;
    const QSize size = sizeOf(picture, rect);
    picture.paint(&painter,
                  QRect({rect.left() + cellMargin / 2, rect.top() + (rect.height() - size.height()) / 2}, size));
    // A picture 16 wide in a cell that starts at 0 is drawn from 2, and the rest starts at 18. The
    // text's own margin is added to that later, by textRoom().
    rect.setLeft(rect.left() + size.width() + cellMargin / 2);
}

QRect centered(QSize size, const QRect& in) {
    return {in.topLeft() + QPoint((in.width() - size.width()) / 2, (in.height() - size.height()) / 2), size};
}

class CheckBoxType : public CellType {
public:
    void paint(const CellCanvas& canvas, const Cell& cell) const override {
        // The row for a new record has no value yet, and shows its box only on arrival.
        if (cell.text().isEmpty() && cell.has(property::text) && !canvas.focused)
            return;
        QPainter& painter = canvas.painter;
        const int state = static_cast<int>(cell.number());
        const QRectF box = QRectF(boxIn(canvas.rect)).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor accent = canvas.palette.color(QPalette::Highlight);
        // A number that is neither off nor grayed shows a tick.
        const bool ticked = state != check_state::off && state != check_state::grayed;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(ticked ? accent : canvas.palette.color(QPalette::Dark));
        painter.setBrush(ticked ? accent : canvas.palette.color(QPalette::Base));
        painter.drawRoundedRect(box, 2, 2);
        if (ticked) {
            painter.setPen(QPen(canvas.palette.highlightedText(), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The offsets are measured for this box alone, which is 13 by 13 after the adjustment;
            // another size of box needs other points.
            const QPointF tick[] = {box.topLeft() + QPointF(3, 6.8), box.topLeft() + QPointF(5.5, 9.3),
                                    box.topLeft() + QPointF(10, 3.8)};
            painter.drawPolyline(tick, 3);
        } else if (state == check_state::grayed) {
            painter.fillRect(box.adjusted(2.5, 2.5, -2.5, -2.5), canvas.palette.dark());
        }
        painter.restore();
    }

    bool opensEditor() const override { return false; }

    bool press(const CellContext& context, const QRect& rect, QPoint point, bool) override {
        // The target is 4 px larger than the box on every side, so 22 by 22. A press outside it
        // returns false before toggle() is reached, and so sends no notice.
        return boxIn(rect).adjusted(-cellMargin, -cellMargin, cellMargin, cellMargin).contains(point) &&
               toggle(context);
    }

    bool character(const CellContext& context, int code) override { return code == ' ' && toggle(context); }

private:
    static QRect boxIn(const QRect& rect) { return centered({14, 14}, rect); }

    static bool toggle(const CellContext& context) {
        // The number 0 turns on and any other number turns off, so a user's click never asks for
        // the grayed state. The new state travels in the notice, and the cell here stays as it
        // was.
        const int state = context.cell.number() == 0 ? check_state::on : check_state::off;
        context.view.notify({cell_type::checkBox, context.at, CellNotice::checked, state});
        return true;
    }
};

class ArrowType : public CellType {
public:
    void paint(const CellCanvas& canvas, const Cell&) const override {
        paintArrow(canvas.painter, QRectF(canvas.rect).center(), Qt::RightArrow);
    }
    bool opensEditor() const override { return false; }
};

class ButtonType : public CellType {
public:
    void paint(const CellCanvas& canvas, const Cell& cell) const override {
        QPainter& painter = canvas.painter;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(canvas.palette.color(QPalette::Mid));
        painter.setBrush(canvas.palette.button());
        // One pixel stays free at the left and top and two at the right and bottom.
        painter.drawRoundedRect(QRectF(canvas.rect).adjusted(1.5, 1.5, -2.5, -2.5), 3, 3);
        painter.restore();
        // The face is centred whatever the cell's own alignment, so the change is made on a copy.
        Cell face = cell;
        face.setAlignment(align::center);
        paintText(canvas, canvas.rect, face, cell.has(property::label) ? cell.label() : cell.text());
    }

    bool opensEditor() const override { return false; }
    bool press(const CellContext& context, const QRect&, QPoint, bool) override { return click(context); }
    bool character(const CellContext& context, int code) override { return code == ' ' && click(context); }

private:
    static bool click(const CellContext& context) {
        context.view.notify({cell_type::button, context.at, CellNotice::buttonClicked});
        return true;
    }
};

class SortArrowType : public CellType {
public:
    void paint(const CellCanvas& canvas, const Cell& cell) const override {
        // The text is cut short before the arrow's 12 px, so a long heading does not run under it.
        constexpr int arrowRoom = 12;
        paintText(canvas, canvas.rect.adjusted(0, 0, -arrowRoom, 0), cell, cell.text());
        paintArrow(canvas.painter, {canvas.rect.right() - arrowRoom * 0.7, QRectF(canvas.rect).center().y()},
                   cell.style() & style::sortDescending ? Qt::DownArrow : Qt::UpArrow);
    }
};

}  // namespace

void CellType::paint(const CellCanvas& canvas, const Cell& cell) const {
    QRect rect = canvas.rect;
    const QString text = cell.text();
    // An icon comes first and takes its room from the left. A bitmap then goes beside the text, or
    // into the middle of the remaining room if there is no text.
    if (cell.has(property::icon))
        paintLeading(canvas.painter, rect, cell.icon());
    if (cell.has(property::bitmap) && text.isEmpty())
        cell.bitmap().paint(&canvas.painter, centered(sizeOf(cell.bitmap(), rect), rect));
    else if (cell.has(property::bitmap))
        paintLeading(canvas.painter, rect, cell.bitmap());
    paintText(canvas, rect, cell, text);
}

QRect textRoom(QRect rect, const Cell& cell, Position at) {
    // Centred headings are narrow: they need every pixel more than they need a margin. Other text keeps the
    // margin on the side it is aligned to and one pixel on the other.
    const int alignment = cell.alignment();
    if (!at.isData() && (alignment & align::center))
        return rect.adjusted(1, 0, -1, 0);
    // A centred text gives up 2 px at the left and 3 at the right, a right-aligned one 1 and 4, a
    // left-aligned one 4 and 1. Centre is tested before right, as in paintText(), so that both
    // treat a cell with the two flags alike.
    if (alignment & align::center)
        return rect.adjusted(textMargins / 2, 0, -(textMargins - textMargins / 2), 0);
    if (alignment & align::right)
        return rect.adjusted(textMargins - cellMargin, 0, -cellMargin, 0);
    return rect.adjusted(cellMargin, 0, -(textMargins - cellMargin), 0);
}

void CellType::paintText(const CellCanvas& canvas, QRect rect, const Cell& cell, const QString& text) {
    if (text.isEmpty())
        return;
    const int alignment = cell.alignment();
    rect = textRoom(rect, cell, canvas.at);
    int flags = alignment & align::center  ? Qt::AlignHCenter
                : alignment & align::right ? Qt::AlignRight
                                           : Qt::AlignLeft;
    flags |= alignment & align::top ? Qt::AlignTop : alignment & align::bottom ? Qt::AlignBottom : Qt::AlignVCenter;
    // Text of several lines is wrapped and gets no "…". A single line is measured with the
    // painter's current font, so the font has to be set before this call, or the cut would come at
    // the wrong place.
    if (cell.isMultiLine())
        canvas.painter.drawText(rect, flags | Qt::TextWordWrap, text);
    else
        canvas.painter.drawText(rect, flags | Qt::TextSingleLine,
                                canvas.painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
}

void CellType::paintArrow(QPainter& painter, QPointF center, Qt::ArrowType direction) {
    // The one shape is drawn around the origin and turned in place. Positive angles turn
    // clockwise, so 90 makes the downward arrow point left and -90 right.
    static const QPointF pointingDown[] = {{-4, -2}, {4, -2}, {0, 2.5}};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(center);
    painter.rotate(direction == Qt::UpArrow      ? 180
                   : direction == Qt::RightArrow ? -90
                   : direction == Qt::LeftArrow  ? 90
                                                 : 0);
    // The brush takes its colour from the pen, so it must be set before the pen is removed.
    painter.setBrush(painter.pen().color());
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(pointingDown, 3);
    painter.restore();
}

// The place in this list stands for the type's number, so a new type goes where its `cell_type`
// value puts it.
std::vector<std::shared_ptr<CellType>> builtInCellTypes() {
    return {std::make_shared<CellType>(),  std::make_shared<DropListType>(), std::make_shared<CheckBoxType>(),
            std::make_shared<ArrowType>(), std::make_shared<ButtonType>(),   std::make_shared<SortArrowType>()};
}

}  // namespace grid
