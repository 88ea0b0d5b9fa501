/*
 * Moves a chart into a frameless full-screen dialog and back, driven by a button that is the
 * chart's own child and therefore travels with it. While the dialog runs, an `Absence` holds the
 * chart's place with an empty widget. `maximised_` points to the running dialog and decides what a
 * click or a key does. An event filter on the chart keeps the button in its corner after each
 * resize.
 */
#include "uikit/layout/chart_maximiser.h"

#include "platform/core/error.h"
#include "platform/core/twips.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_check.h"

#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

namespace uikit {
namespace {

constexpr int buttonSize = core::toPixels(240);

/// Keeps a widget's place in its parent and its layout while it is away.
class Absence {
public:
    explicit Absence(QWidget* widget) : widget_(widget), standIn_(new QWidget(widget->parentWidget())) {
        standIn_->setSizePolicy(widget->sizePolicy());
        exchange(widget_, standIn_);
    }

    ~Absence() {
        if (!standIn_)
            return;
        if (widget_) {
            // The parent must be restored before the exchange, which works in the parent's
            // coordinates and layout. Changing the parent hides a widget, so `exchange` shows it
            // again.
            widget_->setParent(standIn_->parentWidget());
            exchange(standIn_, widget_);
        }
        delete standIn_;
    }

    Absence(const Absence&) = delete;
    Absence& operator=(const Absence&) = delete;

private:
    static void exchange(QWidget* leaving, QWidget* coming) {
        coming->setGeometry(leaving->geometry());
        // `replaceWidget` hands over the old layout item, which the caller must delete. Without a
        // layout the copied geometry alone keeps the place.
        if (QLayout* layout = leaving->parentWidget()->layout())
            delete layout->replaceWidget(leaving, coming);
        coming->show();
    }

    QPointer<QWidget> widget_;
    QPointer<QWidget> standIn_;
};

}  // namespace

ZqMaxGrafik::ZqMaxGrafik(QWidget* chart, bool offSet) : QToolButton(chart), offSet_(offSet) {
    setFixedSize(buttonSize, buttonSize);
    setIconSize(size());
    setAutoRaise(true);
    // Without a frame of its own, it shows the focus by one in the colour of a selection.
    setStyleSheet("QToolButton { padding: 0; border: 1px solid transparent; }"
                  "QToolButton:focus { border-color: palette(highlight); }");
    setCursor(Qt::ArrowCursor);
    forms::markFloating(this);
    showPurpose();
    chart->installEventFilter(this);
    connect(this, &QToolButton::clicked, this, core::handler([this] { toggle(); }));
    moveWithControl();
}

void ZqMaxGrafik::setControlName(const QString& name) {
    QWidget* chart = nullptr;
    // The search widens from the present chart to each parent in turn, so the nearest match wins.
    for (QWidget* around = parentWidget(); around && !chart && !name.isEmpty(); around = around->parentWidget())
        chart = around->findChild<QWidget*>(name);
    if (!chart || maximised_)
        return;
    parentWidget()->removeEventFilter(this);
    setParent(chart);
    chart->installEventFilter(this);
    moveWithControl();
    show();
}

void ZqMaxGrafik::setOffSet(bool offSet) {
    offSet_ = offSet;
    moveWithControl();
}

bool ZqMaxGrafik::moveWithControl() {
    // In a chart 400 pixels wide, a button of 16 stands at 384, or at 368 with `offSet_`.
    move(parentWidget()->width() - (offSet_ ? 2 : 1) * buttonSize, 0);
    raise();
    return !maximised_;
}

bool ZqMaxGrafik::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize)
        moveWithControl();
    return false;
}

void ZqMaxGrafik::keyPressEvent(QKeyEvent* event) {
    // Any key that yields text closes the dialog, as does Escape; the others, such as the arrows,
    // keep their usual effect.
    if (maximised_ && (!event->text().isEmpty() || event->key() == Qt::Key_Escape))
        maximised_->accept();
    else
        QToolButton::keyPressEvent(event);
}

void ZqMaxGrafik::toggle() {
    if (maximised_)
        maximised_->accept();
    else if (parentWidget()->parentWidget())
        showMaximised();
}

void ZqMaxGrafik::showMaximised() {
    QWidget* chart = parentWidget();
    // `exec` runs an event loop in which the button may be destroyed with its chart, so members
    // are touched afterwards only if it still lives.
    const QPointer<ZqMaxGrafik> alive(this);
    QDialog frmMaxGrafikCont(window(), Qt::Dialog | Qt::FramelessWindowHint);
    frmMaxGrafikCont.setGeometry(screen()->availableGeometry());
    frmMaxGrafikCont.setWindowState(Qt::WindowMaximized);

    // Declared after the dialog and so destroyed before it: the chart is back in its place before
    // the dialog deletes its children.
    const Absence absence(chart);
    auto* layout = new QVBoxLayout(&frmMaxGrafikCont);
    layout->setContentsMargins({});
    layout->addWidget(chart);
    maximised_ = &frmMaxGrafikCont;
    showPurpose();
    setFocus();
    frmMaxGrafikCont.exec();
    if (alive) {
        maximised_ = nullptr;
        showPurpose();
    }
}

void ZqMaxGrafik::showPurpose() {
    setToolTip(maximised_ ? "Minimieren" : "Maximieren");
    setIcon(forms::icon(maximised_ ? "restore" : "maximise"));
}

}  // namespace uikit
