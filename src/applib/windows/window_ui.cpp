#include "applib/windows/window_ui.h"

#include "applib/display.h"
#include "applib/globals.h"
#include "applib/windows/error_window.h"
#include "applib/windows/help_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace applib {
namespace {

using core::Answer;

std::vector<Answer> answersOf(core::Buttons buttons) {
    switch (buttons) {
    case core::Buttons::Ok: break;
    case core::Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case core::Buttons::YesNo: return {Answer::Yes, Answer::No};
    case core::Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case core::Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case core::Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    }
    return {Answer::Ok};
}

QMessageBox::StandardButton buttonOf(Answer answer) {
    constexpr QMessageBox::StandardButton inAnswerOrder[] = {
        QMessageBox::Ok,     QMessageBox::Cancel, QMessageBox::Abort, QMessageBox::Retry,
        QMessageBox::Ignore, QMessageBox::Yes,    QMessageBox::No};
    return inAnswerOrder[static_cast<int>(answer)];
}

QMessageBox::Icon iconOf(core::Icon icon) {
    constexpr QMessageBox::Icon inIconOrder[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Question,
                                                 QMessageBox::Warning, QMessageBox::Critical};
    return inIconOrder[static_cast<int>(icon)];
}

bool isPainting() {
    return std::ranges::any_of(QApplication::allWidgets(),
                               [](QWidget* widget) { return widget->testAttribute(Qt::WA_WState_InPaintEvent); });
}

/// A window that waits for the user must not show the hourglass of the work that it interrupts.
struct ArrowCursor {
    ArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

WindowUi::WindowUi() = default;

WindowUi::~WindowUi() {
    delete help_;
}

Answer WindowUi::message(const core::Message& message) {
    const ArrowCursor arrow;
    QMessageBox box(iconOf(message.icon), message.title, message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    const std::vector<Answer> answers = answersOf(message.buttons);
    for (int position = 0; const Answer answer : answers)
        if (QPushButton* button = box.addButton(buttonOf(answer)); position++ == message.defaultButton)
            box.setDefaultButton(button);
    const Answer declining = core::decliningAnswer(message.buttons);
    box.setEscapeButton(buttonOf(declining));
    const auto chosen = std::ranges::find(answers, box.exec(), buttonOf);
    return chosen == answers.end() ? declining : *chosen;
}

void WindowUi::showError(const core::ErrorReport& report) {
    if (!isPainting()) {
        const ArrowCursor arrow;
        ErrDialog(report).run();
    } else if (!paintErrors_.contains(report.description)) {
        paintErrors_ << report.description;
        QTimer::singleShot(0, this, [this, report] { showError(report); });
    }
}

QString WindowUi::chooseFile(const core::FileRequest& request) {
    using Kind = core::FileRequest::Kind;
    const ArrowCursor arrow;
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.start, request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setAcceptMode(request.kind == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.kind == Kind::Folder ? QFileDialog::Directory
                       : request.kind == Kind::Open ? QFileDialog::ExistingFile
                                                    : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ShowDirsOnly, request.kind == Kind::Folder);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void WindowUi::showHelp(const QString& topic) {
    const bool onlyPlace = topic.toInt() != 0;
    QString page = onlyPlace ? QString() : topic.section('#', 0, 0);
    const QString place = onlyPlace ? topic : topic.section('#', 1);
    if (place.toInt() == shortcutsHelpContext)
        page = "shortcuts";
    else if (page.isEmpty())
        page = CZqGlobals().CurHelpFile();

    // A modal dialog blocks every window but its own children.
    QWidget* owner = QApplication::activeModalWidget();
    if (help_ && help_->parentWidget() != owner)
        delete help_;
    if (!help_)
        help_ = new HelpWindow(owner);
    help_->showPage(page.isEmpty() ? "product" : page, place);
}

void WindowUi::beep() {
    QApplication::beep();
}

void WindowUi::keepAlive() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

}  // namespace applib
