#include "applib/windows/window_ui.h"

#include "applib/display.h"
#include "applib/globals.h"
#include "applib/windows/error_window.h"
#include "applib/windows/help_window.h"
#include "applib/windows/standard_texts.h"
#include "platform/core/locale.h"
#include "platform/forms/style.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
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

/// The columns of the file dialog's details.
enum FileColumn { nameColumn, sizeColumn, typeColumn, dateColumn };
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

/// One entry of a filter: its name ("Rohrnetze") and its patterns ("*.zq3").
struct FileKind {
    QString name;
    QStringList patterns;
};

/// The named entries of a filter, without those that take every file.
std::vector<FileKind> fileKindsOf(const QStringList& entries) {
    static const QRegularExpression withPatterns(R"(^(.*)\(([^()]*)\)$)");
    static const QRegularExpression apart("[;\\s]+");
    std::vector<FileKind> kinds;
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = withPatterns.match(entry);
        const QString name = match.captured(1).trimmed();
        QStringList patterns = match.captured(2).split(apart, Qt::SkipEmptyParts);
        patterns.removeIf([](const QString& pattern) { return pattern == "*" || pattern == "*.*"; });
        if (match.hasMatch() && !name.isEmpty() && !patterns.isEmpty())
            kinds.push_back({name, patterns});
    }
    return kinds;
}

/// Names the kind of each file by the filter entry it belongs to, else by its extension alone. The desktop's
/// file types guess a kind from a file's content and name the suite's own files as those of other programs (a net
/// file as a picture). Asked from the dialog's file reader thread as well: it only reads what it was made with.
class FileKindNames final : public QFileIconProvider {
public:
    explicit FileKindNames(std::vector<FileKind> kinds) : kinds_(std::move(kinds)) {}

    QString type(const QFileInfo& info) const override {
        if (info.isDir() || info.isRoot())
            return QFileIconProvider::type(info);
        const QString file = info.fileName();
        for (const FileKind& kind : kinds_)
            for (const QString& pattern : kind.patterns)
                if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                       QRegularExpression::CaseInsensitiveOption)
                        .match(file)
                        .hasMatch())
                    return kind.name;
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? core::localized("Datei", "File")
                                : core::localized("%1-Datei", "%1 file").arg(suffix.toLower());
    }

    /// The kinds a file of the dialog may have, but for those named by extension.
    QStringList names() const {
        QStringList all{core::localized("Datei", "File")};
        for (const FileKind& kind : kinds_)
            all << kind.name;
        return all;
    }

private:
    const std::vector<FileKind> kinds_;
};

/// Shows the sizes and dates of the dialog's files in the program's language; the file model shows them in the
/// desktop's, which need be neither German nor the program's.
class FileDetails final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    /// The least width of the kind column, in pixels.
    void setKindWidth(int width) { kindWidth_ = width; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && section == typeColumn && role == Qt::SizeHintRole && kindWidth_ > 0) {
            // Returned, the hint stands for the caption's own; a height of 0 leaves the header's to the others.
            return QSize(kindWidth_, 0);
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != sizeColumn && index.column() != dateColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (files->isDir(source))
            return QIdentityProxyModel::data(index, role);
        if (index.column() == sizeColumn)
            return core::locale().formattedDataSize(files->size(source));
        const QDateTime modified = files->lastModified(source);
        return modified.isValid() ? modified.toString(core::localized("dd.MM.yyyy HH:mm", "M/d/yyyy h:mm AP"))
                                  : QString();
    }

private:
    int kindWidth_ = 0;
};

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
    return askFile(QApplication::activeWindow(), request);
}

QString askFile(QWidget* parent, const core::FileRequest& request) {
    using Kind = core::FileRequest::Kind;
    const ArrowCursor arrow;
    const QStringList entries = request.filter.split(";;", Qt::SkipEmptyParts);
    const QStringList readable = readableFilters(entries);
    // Made before the dialog, as the dialog's file reader asks it until the dialog is gone.
    FileKindNames kinds(fileKindsOf(entries));
    QFileDialog dialog(parent, request.title, request.start, readable.join(";;"));
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setAcceptMode(request.kind == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.kind == Kind::Folder                     ? QFileDialog::Directory
                       : request.kind == Kind::Open && !request.anyName ? QFileDialog::ExistingFile
                                                                        : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ShowDirsOnly, request.kind == Kind::Folder);
    // The list of file types shows each entry as it was written; the dialog filters by the entry it was given.
    if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo"))
        for (int row = 0; row < types->count() && row < entries.size(); ++row)
            if (types->itemText(row) == readable.at(row))
                types->setItemText(row, entries.at(row));
    dialog.setIconProvider(&kinds);
    auto* details = new FileDetails(&dialog);
    dialog.setProxyModel(details);
    // Size, kind and date are read in full, header and values; the name takes the room that is left.
    if (auto* view = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(nameColumn, QHeaderView::Stretch);
        for (const int column : {sizeColumn, typeColumn, dateColumn})
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        // The kinds that the filter names fit before the files are read, and while the details are not shown.
        QStringList named = kinds.names();
        named << details->headerData(typeColumn, Qt::Horizontal, Qt::DisplayRole).toString();
        int kindWidth = 0;
        for (const QString& kind : named)
            kindWidth = std::max(kindWidth, header->fontMetrics().horizontalAdvance(kind));
        details->setKindWidth(kindWidth + 4 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header));
    }
    // The places beside the files are read whole as well.
    auto* places = dialog.findChild<QListView*>("sidebar");
    auto* parts = dialog.findChild<QSplitter*>("splitter");
    if (places && parts && parts->count() == 2) {
        const int width = places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                          places->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, places);
        const QList<int> sizes = parts->sizes();
        if (sizes.value(0) < width)
            parts->setSizes({width, std::max(sizes.value(0) + sizes.value(1) - width, 0)});
    }
    QSize size = dialog.sizeHint().expandedTo(fileDialogRoom);
    if (const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    dialog.resize(size);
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
