/*
 * Builds the frame around a form's or dialog's content and runs dialogs modally. A dialog puts its
 * body above a button bar that appears with the first button, and callers fill both before `run`.
 * OK leads through `accept` to the virtual `apply`, which decides whether the dialog closes. Each
 * time the dialog goes from hidden to shown, the tab order is arranged anew, and the size is
 * computed unless one has been set.
 */
#include "platform/forms/form.h"

#include "platform/core/error.h"
#include "platform/forms/style.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace forms {
namespace {

constexpr int narrowestDialog = 360;

}  // namespace

Form::Form(QWidget* parent, Frame frame) : QWidget(parent), body_(Panel::on(this)) {
    if (frame == Frame::Page)
        body_ = body_.scrolling(metrics::margin);
}

Dialog::Dialog(const QString& title, QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()), buttonBar_(new QWidget),
      buttons_(new QHBoxLayout(buttonBar_)) {
    setWindowTitle(title);
    setModal(true);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(metrics::margin, metrics::margin, metrics::margin, metrics::margin);
    layout->setSpacing(metrics::sectionGap);
    // A strut across a vertical layout sets the least width of the dialog, whatever its content.
    layout->addStrut(narrowestDialog);
    layout->addWidget(content, 1);
    layout->addWidget(buttonBar_);
    body_ = Panel::on(content);

    buttons_->setContentsMargins(0, 0, 0, 0);
    // The stretch stays ahead of the buttons added later and pushes them to the right.
    buttons_->addStretch(1);
    buttonBar_->hide();
}

bool Dialog::run() {
    // The hourglass of the operation that asks must not hang over the dialog.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool accepted = exec() == Accepted;
    if (busy)
        QApplication::restoreOverrideCursor();
    return accepted;
}

QPushButton* Dialog::addOk(const QString& text) {
    QPushButton* button = addButton(text, [this] { accept(); });
    button->setDefault(true);
    return button;
}

QPushButton* Dialog::addCancel(const QString& text) {
    return addButton(text, [this] { reject(); });
}

void Dialog::addOkCancel() {
    addOk();
    addCancel();
}

QPushButton* Dialog::addHelp(const QString& text) {
    QPushButton* button = addButton(text, [this] { showHelpFor(this); });
    // Moved in front of the stretch, which leaves it at the left edge.
    buttons_->removeWidget(button);
    buttons_->insertWidget(0, button);
    return button;
}

QPushButton* Dialog::addButton(const QString& text, Action action) {
    auto* button = new QPushButton(text);
    buttons_->addWidget(button);
    buttonBar_->show();
    connect(button, &QPushButton::clicked, this, core::handler(std::move(action)));
    return button;
}

void Dialog::accept() {
    // Stays false if `apply` throws, so the dialog remains open with the input.
    bool agreed = false;
    core::guarded([&] { agreed = apply(); });
    if (agreed)
        QDialog::accept();
}

void Dialog::setVisible(bool visible) {
    if (visible && !isVisible()) {
        putButtonsLastInTabOrder();
        // Left alone, Qt would limit the window to two thirds of the screen.
        if (!testAttribute(Qt::WA_Resized)) {
            // The style must be applied before measuring, as it may change fonts and margins.
            // `resize` then sets `WA_Resized`, so a dialog shown again keeps its size.
            ensurePolished();
            QSize wanted = sizeHint();
            if (hasHeightForWidth())
                wanted.setHeight(heightForWidth(wanted.width()));
            resize(wanted.boundedTo(screen()->availableSize()));
        }
    }
    QDialog::setVisible(visible);
}

// Reached when no child has taken F1 for a topic of its own.
void Dialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1)
        core::guarded([this] { showHelpFor(this); });
    else
        QDialog::keyPressEvent(event);
}

void Dialog::putButtonsLastInTabOrder() {
    QWidget* last = nullptr;
    // Finds the last focusable widget outside the bar; the buttons are chained behind it in the
    // order they were added.
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain())
        if (widget->focusPolicy() != Qt::NoFocus && !buttonBar_->isAncestorOf(widget))
            last = widget;
    if (!last)
        return;
    // The chain is a ring. Unless the window marks its start, Qt takes the order for right already.
    setFocusPolicy(Qt::TabFocus);
    for (QPushButton* button : buttonBar_->findChildren<QPushButton*>()) {
        setTabOrder(last, button);
        last = button;
    }
    // The dialog itself must not remain a tab stop.
    setFocusPolicy(Qt::NoFocus);
}

}  // namespace forms
