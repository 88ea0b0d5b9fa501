/// Standard and project catalogues: where they lie, which of the two a module file uses, and copying them.
#pragma once

#include "corehub/database/container.h"

#include <QStringList>

namespace projmod {

class FileBatch;

/// The name part of every catalogue file, and the name of a project's folder for them.
inline constexpr const char* catalogueName = "Katalog";

QString projectCatalogueFolder(const QString& sProjectPath);
/// The catalogues that the module kind needs, its own first, as they would lie in `folder`.
QStringList cataloguePaths(const QString& folder, const QString& sModul);

corehub::ZqDbCatalogType GetProjectCatalogType(const QString& sDBPath);
/// For a file that no page shows.
void SetProjectCatalogType(const QString& sDBPath, corehub::ZqDbCatalogType eType);
void SetProjectCatalogType(corehub::CZqConnection& connection, corehub::ZqDbCatalogType eType);

/// Copies the catalogues that the kind needs. One that exists is replaced only with `bAsk`, and if the user
/// agrees. False, after a message and without any change, if a source is missing or a target in use.
bool CopyCatalog(const QString& sModul, const QString& sSourceFolder, const QString& sTargetFolder, bool bAsk);
/// All catalogues of the folder; asks before it replaces one. False if the user cancels, or, after a message, if
/// that one is in use: the batch is then not to be committed.
bool CopyProjectCatalogs(FileBatch& batch, const QString& sSourceFolder, const QString& sTargetFolder);

}  // namespace projmod
