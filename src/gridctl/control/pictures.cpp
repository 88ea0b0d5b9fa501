/*
 * Turns resource numbers into icons and paints the grid's mouse pointers. Icons are found through
 * a fixed table and kept in a hash that lives as long as the program, so repeated requests share
 * one icon. Pointers are painted afresh on each call: drawnCursor() prepares a canvas, lets a
 * callback draw on it and wraps the result with its hot spot. It reads the screen scale from the
 * application object, which must therefore exist. A number or pointer that isn't known ends in a
 * failed check.
 */
#include "gridctl/control/pictures.h"

#include "corelib/errors/exception.h"
#include "platform/forms/icons.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace gridctl {
namespace {

// `constant` appears only in the message for an unknown number; `icon` is the file name below the
// resource folder.
struct Symbol {
    ResourceBitmap id;
    const char* constant;
    const char* icon;
};

// A new ResourceBitmap value needs a row here, or GetZqResSrcBitmap() fails for it.
constexpr Symbol symbols[] = {
    {IDB_ERR_ERROR, "IDB_ERR_ERROR", "error"}, {IDB_ERR_FATAL, "IDB_ERR_FATAL", "fatal"},
    {IDB_ERR_INFO, "IDB_ERR_INFO", "info"},    {IDB_ERR_WARNING, "IDB_ERR_WARNING", "warning"},
    {IDB_PR_KC, "IDB_PR_KC", "module_kc"},     {IDB_PR_BT, "IDB_PR_BT", "module_bt"},
    {IDB_PR_WB, "IDB_PR_WB", "module_wb"},     {IDB_PR_HK, "IDB_PR_HK", "module_hk"},
    {IDB_PR_RC, "IDB_PR_RC", "module_rc"},     {IDB_PR_KL, "IDB_PR_KL", "module_kl"},
    {IDB_PR_AC, "IDB_PR_AC", "module_ac"},     {IDB_PR_TR, "IDB_PR_TR", "module_tr"},
    {IDB_PR_WI, "IDB_PR_WI", "module_wi"},     {IDB_PR_HX, "IDB_PR_HX", "module_hx"},
    {IDB_PR_WK, "IDB_PR_WK", "module_wk"},     {IDB_PR_EV, "IDB_PR_EV", "module_ev"},
    {IDB_PR_PR, "IDB_PR_PR", "module_pr"},     {IDB_PR_RV, "IDB_PR_RV", "module_rv"},
    {IDB_PR_HL, "IDB_PR_HL", "module_hl"},
};

QCursor drawnCursor(QPoint hotSpot, const std::function<void(QPainter&)>& draw) {
    constexpr int size = 32;
    const qreal scale = qApp->devicePixelRatio();
    // The pixmap has device pixels, the drawing logical ones: at a scale of 2 it is 64 by 64
    // pixels, yet the callbacks still draw on 32 by 32.
    QPixmap picture(QSize(size, size) * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel moves thin lines onto pixel centres; on whole coordinates antialiasing would
    // smear them over two pixels.
    painter.translate(0.5, 0.5);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    draw(painter);
    // Painting has to end before the pixmap is handed on.
    painter.end();
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

/// A mouse with its used buttons filled, and the number of left clicks on its back.
void drawMouse(QPainter& painter, int leftClicks, bool right) {
    // Starts at x = 16, to the right of both the arrow, which reaches x = 12, and the text bar,
    // which reaches 9.
    const QRectF body(16, 11, 13, 19);
    const QSizeF button(body.width() / 2, 7);
    QPainterPath outline;
    outline.addRoundedRect(body, 5, 5);
    painter.drawPath(outline);
    // The buttons are plain rectangles; the clip cuts them to the rounded body. Their fill covers
    // the inner half of the outline, hence the second stroke after clipping ends.
    painter.setClipPath(outline);
    painter.setBrush(leftClicks > 0 ? Qt::black : Qt::white);
    painter.drawRect(QRectF(body.topLeft(), button));
    painter.setBrush(right ? Qt::black : Qt::white);
    painter.drawRect(QRectF(body.topLeft() + QPointF(button.width(), 0), button));
    painter.setClipping(false);
    painter.strokePath(outline, painter.pen());
    // A single click is told by the filled button alone, so only counts from 2 are written.
    if (leftClicks > 1) {
        QFont font = painter.font();
        font.setPixelSize(10);
        painter.setFont(font);
        painter.drawText(body.adjusted(0, button.height(), 0, 0), Qt::AlignCenter, QString::number(leftClicks));
    }
}

QCursor actionCursor(bool editing, int leftClicks, bool right) {
    // The hot spot is the middle of the text bar, which runs from y = 1 to 17, or the tip of the
    // arrow.
    return drawnCursor(editing ? QPoint(6, 9) : QPoint(1, 1), [&](QPainter& painter) {
        if (editing)
            painter.drawLines(QList<QLine>{{6, 1, 6, 17}, {3, 1, 9, 1}, {3, 17, 9, 17}});
        else
            painter.drawPolygon(QPolygon({{1, 1}, {1, 17}, {5, 13}, {8, 19}, {10, 18}, {8, 12}, {12, 12}}));
        drawMouse(painter, leftClicks, right);
    });
}

}  // namespace

QIcon GetZqResSrcBitmap(ResourceBitmap nIDResource) {
    // Each picture is read once and shared by every cell that shows it.
    static QHash<int, QIcon> loaded;
    if (const auto found = std::ranges::find(symbols, nIDResource, &Symbol::id); found != std::end(symbols)) {
        if (!loaded.contains(nIDResource))
            loaded.insert(nIDResource, QIcon(QString(":/gridctl/symbols/%1.svg").arg(found->icon)));
        return loaded.value(nIDResource);
    }
    // The message is built from the table and reads like a condition: "IDB_ERR_ERROR ==
    // nIDResource || IDB_ERR_FATAL == nIDResource" and so on.
    QStringList accepted;
    for (const Symbol& symbol : symbols)
        accepted << QString(symbol.constant) + " == nIDResource";
    corelib::failCheck("ZQ_CHECK: " + accepted.join(" || "));
}

QIcon expanderPicture(bool open) {
    return forms::icon(open ? "branch_open" : "branch_closed");
}

QCursor mouseCursor(datalink::ZqMouseCursor_t_ cursor, bool editing) {
    using enum datalink::ZqMouseCursor_t_;
    switch (cursor) {
    case ZqMouseCursor_Default: return editing ? Qt::IBeamCursor : Qt::ArrowCursor;
    case ZqMouseCursor_Left1: return actionCursor(editing, 1, false);
    case ZqMouseCursor_Left2: return actionCursor(editing, 2, false);
    case ZqMouseCursor_Left2_Right1: return actionCursor(editing, 2, true);
    case ZqMouseCursor_Right1: return actionCursor(editing, 0, true);
    case ZqMouseCursor_Hourglass: return Qt::WaitCursor;
    }
    // Each case above returns, so only a value without a case gets here.
    ZQ_UNREACH("Unbekannter ZqMouseCursor");
}

QCursor officeCursor() {
    return drawnCursor({15, 14}, [](QPainter& painter) {
        // Uniting the two bars gives one outline without lines at the crossing. Both are centred
        // on (15, 14), the hot spot.
        const QPolygon cross = QPolygon(QRect(13, 7, 4, 14)).united(QPolygon(QRect(8, 12, 14, 4)));
        painter.setBrush(Qt::black);
        // The black copy, shifted by one, shows as a shadow and keeps the white cross visible on a
        // light sheet.
        painter.drawPolygon(cross.translated(1, 1));
        painter.setBrush(Qt::white);
        painter.drawPolygon(cross);
    });
}

}  // namespace gridctl
