/// For tests of forms and dialogs. Including it gives the test program the application's style.
#pragma once

#include "platform/forms/layout_check.h"
#include "platform/forms/style.h"
#include "support/support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace testing_support {

struct StyleEnvironment : testing::Environment {
    void SetUp() override { forms::applyStyle(*qApp); }
};
inline const auto* const styleEnvironment = testing::AddGlobalTestEnvironment(new StyleEnvironment);

/// Lets posted events and the layouts that they cause run.
inline void settle() {
    for (int round = 0; round < 4; ++round)
        QApplication::processEvents();
}

/// Shows the window and makes it the active one, so that focus events arrive.
inline void show(QWidget& window, QSize size = {}) {
    if (size.isValid())
        window.resize(size);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    settle();
}

/// The control of that name. Throws if there is none.
template <class Widget = QWidget>
Widget& control(const QWidget& form, const QString& name) {
    if (auto* found = form.findChild<Widget*>(name))
        return *found;
    throw core::Error("no control " + name);
}

/// Sends keys to whatever has the focus; unlike `QTest::keyClicks` it can type umlauts.
inline void type(const QString& text) {
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, character.toUpper().unicode(), Qt::NoModifier, character);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
}

inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* target = popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
    QTest::keyClick(target, key, modifiers);
    settle();
}

/// What holds the focus: a button by its caption, anything else by the nearest name of its own.
inline QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    if (const auto* button = qobject_cast<QAbstractButton*>(focus); button && !button->text().isEmpty())
        return button->text();
    for (QWidget* widget = focus; widget; widget = widget->parentWidget())
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
            return widget->objectName();
    return {};
}

/// Where each press of the key takes the focus. With Shift the key arrives as the window system sends it.
inline QStringList tabbing(std::initializer_list<Qt::KeyboardModifiers> presses) {
    QStringList names;
    for (const Qt::KeyboardModifiers modifiers : presses) {
        press(modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
        names << focusName();
    }
    return names;
}

/// Replaces the field's text as a user would, and leaves it with Enter.
inline void enter(QWidget& field, const QString& text) {
    field.setFocus();
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    type(text);
    press(Qt::Key_Return);
}

/// Clicks the visible button, check box or option with that text.
inline void click(const QWidget& form, const QString& text) {
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text().remove('&') == text)
            return QTest::mouseClick(button, Qt::LeftButton, {}, {8, button->height() / 2});
    ADD_FAILURE() << "no button " << text.toStdString();
}

/// Notes every warning that Qt or the program writes while it lives.
class WarningWatch {
public:
    WarningWatch() { previous_ = qInstallMessageHandler(&WarningWatch::note); }
    ~WarningWatch() { qInstallMessageHandler(previous_); }

    static QStringList& noted() {
        static QStringList warnings;
        return warnings;
    }

private:
    static void note(QtMsgType type, const QMessageLogContext&, const QString& text) {
        // The offscreen platform cannot raise windows or pass size hints on, and says so.
        if (type != QtDebugMsg && type != QtInfoMsg && !text.startsWith("This plugin does not support"))
            noted() << text;
    }

    QtMessageHandler previous_ = nullptr;
};

/// While it lives, `work` runs inside the next modal dialog that opens. A dialog that `work` leaves open is rejected.
class NextDialog {
public:
    explicit NextDialog(std::function<void(QDialog&)> work) {
        QObject::connect(&timer_, &QTimer::timeout, [this, work = std::move(work), outer = activeDialog()] {
            const QPointer<QDialog> dialog = activeDialog();
            if (!dialog || dialog == outer)
                return;
            timer_.stop();
            opened_ = true;
            testing_support::show(*dialog);
            EXPECT_NO_THROW(work(*dialog));
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
        timer_.start(0);
    }

    bool opened() const { return opened_; }

private:
    static QDialog* activeDialog() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

    QTimer timer_;
    bool opened_ = false;
};

/// Fails the test for anything clipped or overlapping. With `OMNIVAR_SCREENSHOTS` set to a folder it also
/// saves the window there as `<name>.png`.
inline void expectTidy(QWidget& window, const QString& name) {
    settle();
    if (const QString folder = qEnvironmentVariable("OMNIVAR_SCREENSHOTS"); !folder.isEmpty())
        window.grab().save(folder + "/" + name + ".png");
    EXPECT_THAT(forms::layoutFaults(window), testing::IsEmpty()) << name.toStdString();
}

}  // namespace testing_support
