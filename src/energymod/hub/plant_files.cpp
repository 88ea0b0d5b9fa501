/*
 * Imports plant data files into the catalogue, either one given by its path or those waiting in
 * the "EV" folder. ImportNeueAnlagen passes each waiting file to importWaitingFile, which runs the
 * import and then deletes the file or sets it aside. A file that fails with a core::Error does not
 * stop those after it.
 */
#include "energymod/hub/plant_files.h"

#include "corehub/exchange/record_exchange.h"
#include "corelib/project/environment.h"
#include "corelib/records/recordset_functions.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/forms/controls.h"

#include <QProgressDialog>

namespace energymod {
namespace {

/// What the user is told of the file's fate.
QString setAside(const QString& path) {
    // Looks for a free name, so that an earlier failure is not overwritten: "a.zqd.failed", then
    // "a.zqd.2.failed", then "a.zqd.3.failed". The new ending also takes the file out of the
    // "*.zqd" filter.
    QString aside = path + ".failed";
    for (int number = 2; core::fileExists(aside); ++number)
        aside = QString("%1.%2.failed").arg(path).arg(number);
    if (!QFile::rename(path, aside))
        return "Die Datei bleibt, wo sie ist.";
    return "Die Datei wurde umbenannt in " + QFileInfo(aside).fileName() + '.';
}

}  // namespace

void ImportAnlagenKatalog(const CData_t_& data, const QString& sPath) {
    const forms::WaitCursor wait;
    corehub::CZqImport file;
    file.init(sPath, plantFileDescription, plantFileVersion);
    pushLeaves(data, file);
    file.importFile();
}

QString waitingFolder() {
    return core::resolvePath(core::joinPath(corelib::ZqPaths().VorgabePath(), "EV"));
}

QStringList waitingFiles(const QString& extension) {
    QStringList paths;
    for (const QFileInfo& file : QDir(waitingFolder()).entryInfoList({"*." + extension}, QDir::Files, QDir::Name))
        paths << file.filePath();
    return paths;
}

void importWaitingFile(const QString& path, const std::function<void()>& import) {
    try {
        import();
    } catch (const core::Error& error) {
        // The file is renamed while the message is being put together, so the user reads what has
        // already happened to it. Exceptions other than core::Error pass through and leave the
        // file in place.
        core::ui().warn("Die Datei\n" + path + "\nkonnte nicht importiert werden:\n\n" + error.description() + "\n\n" +
                        setAside(path));
        return;
    }
    core::removePath(path);
}

void ImportNeueAnlagen(const CData_t_& data) {
    const QStringList files = waitingFiles("zqd");
    if (files.isEmpty())
        return;
    QProgressDialog progress("Neue Anlagendaten importieren...", {}, 0, static_cast<int>(files.size()));
    progress.setWindowTitle(progress.labelText());
    progress.show();
    for (int done = 0; const QString& file : files) {
        // Shows how many files were dealt with before this one: 0, 1, 2 for three files. Skipped
        // ones count too.
        progress.setValue(done++);
        // Only the exact extension; another spelling stays for the user to look at.
        if (QFileInfo(file).suffix() != "zqd")
            continue;
        core::ui().keepAlive();
        importWaitingFile(file, [&] { ImportAnlagenKatalog(data, file); });
    }
    // The recordsets are read again once, after the whole run, even if some files failed.
    corelib::ReadZqRsMembers({data.Hersteller().get(), data.Variante(corelib::ZqDbKind_Catalog).get()});
}

}  // namespace energymod
