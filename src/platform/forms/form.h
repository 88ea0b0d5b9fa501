/// The bases of pages and of modal dialogs.
#pragma once

#include "platform/forms/panel.h"

#include <QDialog>

class QHBoxLayout;

namespace forms {

enum class Frame {
    Page,  ///< has a margin, and scrolls when the window is too small for it
    Bare,  ///< for a form that is set into another, or that only holds panes
};

/// A part of a window.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr, Frame frame = Frame::Page);

    Panel body() const { return body_; }

private:
    Panel body_;
};

/// A modal window with a line of buttons below its body. Escape and the close box reject it.
class Dialog : public QDialog {
    Q_OBJECT
public:
    /// Without a parent it belongs to the active window.
    explicit Dialog(const QString& title, QWidget* parent = nullptr);

    Panel body() const { return body_; }

    /// Shows the dialog until it is closed; true if it was accepted.
    bool run();

    // The buttons stand in the order in which they are added, the help button at the far left.

    /// The default button. It closes the dialog if `apply` agrees.
    QPushButton* addOk(const QString& text = "OK");
    QPushButton* addCancel(const QString& text = "Abbrechen");
    void addOkCancel();
    /// Does what F1 does; see `setHelpTopic`.
    QPushButton* addHelp(const QString& text = "Hilfe");
    QPushButton* addButton(const QString& text, Action action);

    void accept() override;
    void setVisible(bool visible) override;

protected:
    /// Checks and takes over the input. The dialog stays open if it returns false or throws.
    virtual bool apply() { return true; }
    void keyPressEvent(QKeyEvent* event) override;

private:
    void putButtonsLastInTabOrder();

    Panel body_;
    QWidget* buttonBar_;
    QHBoxLayout* buttons_;
};

}  // namespace forms
