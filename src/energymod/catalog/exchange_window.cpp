#include "energymod/catalog/exchange_window.h"

#include "corelib/records/recordset_functions.h"
#include "energymod/catalog/product_archive.h"
#include "energymod/hub/data_hub.h"
#include "energymod/hub/plant_files.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "platform/forms/controls.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

namespace energymod {
namespace {

constexpr const char* filter = "Hersteller Dateien (*.zzq)";
constexpr const char* succeeded = "...erfolgreich abgeschlossen";
constexpr const char* nothingToExport = "Es ist kein Hersteller gewählt, dessen Produkte exportiert werden könnten.";

}  // namespace

frmImExport::frmImExport(CData_t_& data, Mode mode)
    : Dialog(mode == Mode::Export   ? "Exportieren"
             : mode == Mode::Import ? "Importieren"
                                    : "Herstellerkatalog importieren"),
      data_(data), mode_(mode) {
    setObjectName("frmImExport");
    action_ = body().fill(new QPlainTextEdit(body().widget()));
    action_->setObjectName("txtAction");
    action_->setReadOnly(true);
    action_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    action_->setMinimumSize(420, 150);
    close_ = addButton("Schließen", [this] { unload(); });
    close_->setEnabled(mode != Mode::Automatic);
}

void frmImExport::ShowAction(const QString& text) {
    action_->setPlainText(text);
    core::ui().keepAlive();
}

QString frmImExport::status() const {
    return action_->toPlainText();
}

// Escape and the close box come here, and are ignored: an import half read must not be left by a key.
void frmImExport::reject() {
    if (unloading_)
        Dialog::reject();
}

void frmImExport::unload() {
    unloading_ = true;
    Dialog::reject();
}

QString frmImExport::Init(CData_t_& data, Mode mode, const QString& group, const QString& maker) {
    QString result;
    core::guarded([&] {
        if (mode == Mode::Automatic) {
            frmImExport window(data, mode);
            window.show();
            window.runAutomatic();
            return;
        }
        const bool import = mode == Mode::Import;
        // An archive without a maker would read back as no maker data at all, so nothing is asked for.
        if (!import && (group.trimmed().isEmpty() || maker.trimmed().isEmpty())) {
            core::ui().message({.text = nothingToExport, .icon = core::Icon::Information, .title = "Exportieren"});
            return;
        }
        // The dialog starts where the user keeps files, not in the folder that the program happens to run in.
        const QString archive = core::ui().chooseFile(
            {.kind = import ? core::FileRequest::Kind::Open : core::FileRequest::Kind::Save,
             .title = import ? "Produkthersteller importieren..." : "Produkthersteller exportieren...",
             .start =
                 import ? core::documentsFolder() : core::joinPath(core::documentsFolder(), maker.trimmed() + ".zzq"),
             .filter = filter,
             .defaultSuffix = "zzq"});
        if (archive.trimmed().isEmpty())
            return;
        frmImExport window(data, mode);
        window.show();
        result = import ? window.runImport(archive) : window.runExport(archive, group, maker);
        if (window.isVisible())
            window.exec();
    });
    return result;
}

QString frmImExport::runImport(const QString& archive) {
    const forms::WaitCursor wait;
    try {
        const ImportResult imported =
            importArchive(ProductTables::of(data_), archive, false, [this](const QString& text) { ShowAction(text); });
        ShowAction(status() + "\r\n" + succeeded);
        return imported.group;
    } catch (const core::Error& error) {
        ShowAction(error.description());
        return {};
    }
}

QString frmImExport::runExport(const QString& archive, const QString& group, const QString& maker) {
    if (core::fileExists(archive)) {
        ShowAction("Datei exisitiert bereits!");
        if (core::ui().message({.text = "Soll die existierende Datei überschrieben werden?",
                                .icon = core::Icon::Question,
                                .buttons = core::Buttons::YesNo,
                                .title = "Talvero"}) != core::Answer::Yes) {
            unload();
            return {};
        }
    }
    const forms::WaitCursor wait;
    try {
        // The archive is written beside the old one, which is replaced only once the new one is complete.
        exportMaker(ProductTables::of(data_), group, maker, archive, [this](const QString& text) { ShowAction(text); });
        ShowAction(status() + "\r\n" + succeeded);
        return group;
    } catch (const core::Error& error) {
        ShowAction(error.description());
        return {};
    }
}

void frmImExport::runAutomatic() {
    for (const QString& archive : waitingFiles("zzq")) {
        // Only the exact extension; another spelling stays for the user to look at.
        if (QFileInfo(archive).suffix() != "zzq")
            continue;
        importWaitingFile(archive, [&] {
            importArchive(ProductTables::of(data_), archive, true, [this](const QString& text) { ShowAction(text); });
        });
    }
    unload();
}

void ImportNeueHersteller(CData_t_& data) {
    const QStringList archives = waitingFiles("zzq");
    if (archives.isEmpty())
        return;
    frmImExport::Init(data, frmImExport::Mode::Automatic);
    corelib::ReadZqRsMembers(
        {data.Prod().get(), data.ProdHerst().get(), data.ProdHauptI().get(), data.ProdHauptII().get()});
}

}  // namespace energymod
