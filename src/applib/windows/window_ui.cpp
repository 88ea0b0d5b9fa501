#include "applib/windows/window_ui.h"

#include "applib/display.h"
#include "applib/globals.h"
#include "applib/windows/error_window.h"
#include "applib/windows/help_window.h"
#include "applib/windows/standard_texts.h"
#include "platform/forms/style.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeView>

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

/// The column of the file dialog's details that names the kind of file.
constexpr int typeColumn = 2;
constexpr QSize fileDialogRoom(760, 460);

/// The entries of a filter with their patterns apart by blanks only, as the file dialog reads them. An entry may also
/// part them with semicolons, as in "Bilder (*.png; *.jpg)".
QStringList readableFilters(const QStringList& entries) {
    static const QRegularExpression withPatterns(R"(^(.*)\(([^()]*)\)$)");
    static const QRegularExpression apart("[;\\s]+");
    QStringList readable;
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = withPatterns.match(entry);
        const QString patterns = match.hasMatch() ? match.captured(2) : entry;
        const QString joined = patterns.split(apart, Qt::SkipEmptyParts).join(' ');
        readable << (match.hasMatch() ? match.captured(1) + '(' + joined + ')' : joined);
    }
    return readable;
}

/// A window that waits for the user must not show the hourglass of the work that it interrupts.
struct ArrowCursor {
    ArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

WindowUi::WindowUi() {
    installStandardTexts();
}

WindowUi::~WindowUi() {
    delete help_;
}

Answer WindowUi::message(const core::Message& message) {
    const ArrowCursor arrow;
    QMessageBox box(iconOf(message.icon), message.title, message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // The box is made as narrow as its text allows, which leaves the text against the right edge, and a glyph that
    // reaches past its advance cut off there. The text keeps the margin of the other dialogs to that edge.
    if (auto* text = box.findChild<QLabel*>("qt_msgbox_label"))
        text->setContentsMargins(0, 0, forms::metrics::margin, 0);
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
    const QStringList entries = request.filter.split(";;", Qt::SkipEmptyParts);
    const QStringList readable = readableFilters(entries);
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.start, readable.join(";;"));
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setAcceptMode(request.kind == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.kind == Kind::Folder ? QFileDialog::Directory
                       : request.kind == Kind::Open ? QFileDialog::ExistingFile
                                                    : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ShowDirsOnly, request.kind == Kind::Folder);
    // The list of file types shows each entry as it was written; the dialog filters by the entry it was given.
    if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo"))
        for (int row = 0; row < types->count() && row < entries.size(); ++row)
            if (types->itemText(row) == readable.at(row))
                types->setItemText(row, entries.at(row));
    // The kind of each file is read in full, and the dialog is wide enough for it beside the name and the date.
    if (auto* details = dialog.findChild<QTreeView*>("treeView"))
        details->header()->setSectionResizeMode(typeColumn, QHeaderView::ResizeToContents);
    dialog.resize(dialog.sizeHint().expandedTo(fileDialogRoom));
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
