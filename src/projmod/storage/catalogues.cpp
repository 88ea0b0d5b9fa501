/*
 * Finds the catalogue files a module kind needs, reads and sets which type of catalogue a module
 * file uses, and copies catalogues between folders. Both copy functions pass each file through
 * `offer`, which decides whether it joins a batch. `CopyCatalog` commits its own batch, while
 * `CopyProjectCatalogs` fills one that the caller commits.
 */
#include "projmod/storage/catalogues.h"

#include "applib/modules/module_registry.h"
#include "corelib/messages/template.h"
#include "platform/core/paths.h"
#include "projmod/common/names.h"
#include "projmod/storage/file_batch.h"
#include "projmod/storage/module_files.h"
#include "projmod/storage/questions.h"

#include <optional>

namespace projmod {
namespace {

using corehub::CZqDbContainer;

/// Without `question` an existing target stays. False if the copying is to stop: the user cancelled, or the target
/// is in use.
bool offer(FileBatch& batch, const QString& source, const QString& folder, std::optional<core::Buttons> question) {
    const QString target = core::joinPath(folder, fileName(source));
    if (core::fileExists(target)) {
        // No question means no replacement. Keeping the existing file still returns true, so the
        // caller goes on to the next one; only a stop returns false.
        const Replacing replacing =
            question ? replacingAfter(askToOverwrite(target, *question), target) : Replacing::no;
        if (replacing != Replacing::yes)
            return replacing == Replacing::no;
    }
    batch.copy(source, target);
    return true;
}

}  // namespace

QString projectCatalogueFolder(const QString& sProjectPath) {
    return core::joinPath(sProjectPath, catalogueName);
}

QStringList cataloguePaths(const QString& folder, const QString& sModul) {
    QStringList paths;
    for (const QString& code : applib::CZqModulDefs::GetCatalogs(sModul))
        paths << modulePath(folder, catalogueName, code);
    return paths;
}

corehub::ZqDbCatalogType GetProjectCatalogType(const QString& sDBPath) {
    // The container's own routine may write, and this one is also asked about write-protected files.
    const corehub::ConnectionPtr connection = CZqDbContainer::openConnection(sDBPath);
    const corelib::RecordsetPtr description = connection->getTable("Beschreibung", false);
    // The description is a single record with key 1, which the setter addresses in the same way.
    description->seek({1});
    return static_cast<corehub::ZqDbCatalogType>(description->integer("Katalogtyp"));
}

void SetProjectCatalogType(const QString& sDBPath, corehub::ZqDbCatalogType eType) {
    // The connection is a temporary that lives until the end of this statement, so it is held for
    // the whole write.
    SetProjectCatalogType(*CZqDbContainer::openConnection(sDBPath), eType);
}

void SetProjectCatalogType(corehub::CZqConnection& connection, corehub::ZqDbCatalogType eType) {
    const corelib::RecordsetPtr description = connection.getTable("Beschreibung", false);
    description->seek({1});
    description->setValue("Katalogtyp", static_cast<int>(eType));
    description->update();
}

bool CopyCatalog(const QString& sModul, const QString& sSourceFolder, const QString& sTargetFolder, bool bAsk) {
    FileBatch batch;
    for (const QString& source : cataloguePaths(sSourceFolder, sModul)) {
        if (!core::fileExists(source)) {
            core::ui().fail(
                corelib::ConvertMsg("Der Katalog@@n@@@@1, Pfad auf den Katalog@@@@n@@ist nicht vorhanden.", {source}));
            // Leaves before `commit`, so catalogues already queued in this batch are not put in
            // place.
            return false;
        }
        // With `bAsk` the user can answer only yes or no, so a refusal skips that one catalogue
        // and the loop goes on.
        if (!offer(batch, source, sTargetFolder, bAsk ? std::optional(core::Buttons::YesNo) : std::nullopt))
            return false;
    }
    batch.commit();
    return true;
}

bool CopyProjectCatalogs(FileBatch& batch, const QString& sSourceFolder, const QString& sTargetFolder) {
    // Interrupted changes are settled before the folder is listed, so the list shows the files as
    // they are afterwards.
    settleInterruptedChanges(sSourceFolder);
    // Stops at the first file for which `offer` returns false and asks nothing about the rest.
    return std::ranges::all_of(filesIn(sSourceFolder), [&](const QString& source) {
        return offer(batch, source, sTargetFolder, core::Buttons::YesNoCancel);
    });
}

}  // namespace projmod
