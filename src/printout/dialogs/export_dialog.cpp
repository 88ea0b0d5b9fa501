/*
 * Exports a report in the chosen format to a file whose name is proposed from the module's path. A
 * click on "Exportieren" checks the folder, asks before overwriting, lays the report out if that
 * has not been done, and writes the document. The layout is kept for further exports from the same
 * dialog. Progress appears in the status label, which runs the event loop for a moment, so `busy_`
 * guards against a second export or closing in between.
 */
#include "printout/dialogs/export_dialog.h"

#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "platform/forms/controls.h"
#include "platform/forms/style.h"
#include "platform/report/export/export.h"
#include "platform/report/report.h"
#include "printout/help.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>

namespace printout {
namespace {

struct FileType {
    const char* caption;
    const char* suffix;
    const char* filter;
    report::Format format;
};

// A row's position is also its value in the option group, so `fileTypes[fileType_->value()]` finds
// the chosen format.
constexpr FileType fileTypes[] = {
    {"HTML - Format", "htm", "HTML File (*.htm)", report::Format::Html},
    {"Excel - Format", "xls", "Excel File (*.xls)", report::Format::Excel},
    {"RTF - Format", "rtf", "Rich Text File (*.rtf)", report::Format::Rtf},
    {"PDF - Format", "pdf", "Portable Document File (*.pdf)", report::Format::Pdf},
    {"TEXT - Format", "txt", "Text Format (*.txt)", report::Format::Text},
};
// The position of the text row above; it has to follow if the rows are reordered.
constexpr int textType = 4;
constexpr int fileNameWidth = 380;

const QString statusPrefix = "Exportstatus: ";

}  // namespace

frmExport::frmExport(report::Report& Report, const QString& sModulPath, QWidget* parent)
    : Dialog("Export", parent), report_(Report), modulePath_(core::resolvePath(sModulPath)) {
    forms::setHelpTopic(this, helpTopic(HelpContext::Export));
    forms::Choices choices;
    // The size before the push is the new entry's number, so the choices count from 0 in step with
    // `fileTypes`.
    for (const FileType& type : fileTypes)
        choices.push_back({static_cast<int>(choices.size()), type.caption});

    // The buttons stand right of the file types, from top to bottom; the file's name and the status below both.
    const auto [types, buttons] = body().columns<2>({1, 0});
    fileType_ = types.group("Exportieren nach").options(choices, [this] { proposeFileName(); });
    buttons.button("Exportieren", [this] { cmdOK_Click(); })->setDefault(true);
    buttons.button("Schliessen", [this] { reject(); });
    buttons.button("Hilfe", [this] { forms::showHelpFor(this); });
    buttons.stretch();
    fileName_ = body().edit("Dateiname");
    fileName_->setObjectName("txtFileName");
    fileName_->setMinimumWidth(fileNameWidth);
    body().beside().button("...", [this] { chooseFile(); })->setFixedWidth(32);
    status_ = body().label(statusPrefix);
    status_->setObjectName("lExportStatus");

    new QShortcut(QKeySequence("Ctrl+Alt+M"), this, this, [this] {
        fileType_->setValue(textType);
        proposeFileName();
    });
    // Has to come after the controls are made, as it reads the file type and fills the name.
    proposeFileName();
    fileName_->setFocus();
}

// Also refuses while the report is being laid out, because `busy_` covers both steps.
void frmExport::reject() {
    if (!busy_)
        Dialog::reject();
}

// Cuts off the last suffix alone: "plan.v2.mdb" becomes "plan.v2.pdf" for PDF. A name that the
// user typed is replaced when another format is chosen.
void frmExport::proposeFileName() {
    const QFileInfo module(modulePath_);
    fileName_->setText(
        core::joinPath(module.path(), module.completeBaseName() + '.' + fileTypes[fileType_->value()].suffix));
}

void frmExport::chooseFile() {
    const FileType& type = fileTypes[fileType_->value()];
    const QString chosen = core::ui().chooseFile(
        {core::FileRequest::Kind::Save, "Speichern unter...", fileName_->text(), type.filter, type.suffix});
    // A cancelled choice comes back empty and leaves the name as it was. The format stays with the
    // option group, whatever suffix was chosen.
    if (!chosen.isEmpty())
        fileName_->setText(chosen);
}

// A path that is still relative after resolving is refused as well, and the message then names no
// folder.
bool frmExport::folderExists(const QString& path) const {
    const QFileInfo file(core::resolvePath(path));
    if (file.isRelative() || !core::folderExists(file.path())) {
        core::ui().fail("Das Verzeichnis\r\n" + (file.isRelative() ? QString() : file.path()) +
                        "\r\nexistiert nicht oder der Verzeichnisname ist ungültig!");
        return false;
    }
    return true;
}

bool frmExport::mayOverwrite(const QString& path) const {
    return !core::fileExists(path) ||
           core::ui().confirm("Die Exportdatei \r\n" + path + "\r\nexistiert bereits. Soll sie überschrieben werden?");
}

void frmExport::cmdOK_Click() {
    const QString path = fileName_->text();
    if (busy_)
        return;
    // Nothing is written this time, so the status must not go on telling of the file written before.
    if (!folderExists(path)) {
        setStatus(statusPrefix + "Der Export ist fehlgeschlagen.", forms::colors::bad);
        return;
    }
    if (!mayOverwrite(path)) {
        // Declining to overwrite is no failure, so the status goes back to its bare prefix.
        setStatus(statusPrefix, forms::colors::text);
        return;
    }
    // Declared outside the guarded step because the status afterwards must tell a report without
    // pages from a written file.
    bool empty = false;
    const bool written = core::guarded(this, [&] {
        const forms::WaitCursor waiting;
        const auto setBusy = [this](bool busy) {
            busy_ = busy;
            for (QPushButton* button : findChildren<QPushButton*>())
                button->setEnabled(!busy);
        };
        setBusy(true);
        // Runs when an exception leaves the block too; otherwise the buttons would stay grey and
        // `reject` would keep the dialog open.
        const auto idleAgain = qScopeGuard([&] { setBusy(false); });
        const report::Format format = fileTypes[fileType_->value()].format;
        // Must precede the look at the pages, which exist only after the run.
        layOutOnce();
        setStatus(statusPrefix + "Exportdatei " + QFileInfo(path).completeBaseName() + " schreiben",
                  forms::colors::text);
        // A report without pages leaves no file, not even an empty one.
        empty = report_.document().pages.empty();
        if (!empty)
            report::exportDocument(report_.document(), format, path);
    });
    if (written && empty)
        setStatus(statusPrefix + "Der Bericht hat keine Seiten, es wurde keine Datei geschrieben.",
                  forms::colors::text);
    else if (written)
        setStatus("Fertig", Qt::blue);
    else
        setStatus(statusPrefix + "Der Export ist fehlgeschlagen.", forms::colors::bad);
}

// A second export, say PDF after HTML, reuses the pages. `laidOut_` is set after the run, so a run
// that throws is repeated at the next attempt.
void frmExport::layOutOnce() {
    if (laidOut_)
        return;
    // The report belongs to the caller and may outlive this dialog, so the handler, which holds
    // `this`, is removed even after a failure.
    const auto disconnect = qScopeGuard([this] { report_.onPageEnd = {}; });
    report_.onPageEnd = [this] {
        setStatus(statusPrefix + QString("%1 Seiten vorbereitet").arg(report_.document().pages.size()),
                  forms::colors::text);
    };
    report_.run();
    laidOut_ = true;
}

void frmExport::setStatus(const QString& text, const QColor& color) {
    status_->setText(text);
    status_->setColor(color);
    // Layout and writing block the event loop, and without this the label would not be repainted
    // until they end. User input is left waiting.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace printout
