/// Repairing and compacting databases behind a progress window. Close the pages' connections first. The routines
/// show their failures themselves, and answer whether the run reached its end.
#pragma once

#include "projmod/common/tree_access.h"

#include <QStringList>

namespace projmod {

/// With `bCompact` it only compacts. After a failure the user chooses to abort, retry or go on.
bool DoDBRepComp(const QStringList& paths, bool bCompact);

// These take along the module files that are needed and the project catalogues; with `bStandardKataloge` also
// the standard catalogues that are used.

bool DoDBRepCompFiles(const QStringList& modulFileNames, const QString& sFolder, bool bStandardKataloge);
/// Of a module file, a project, or all projects below a folder or drive.
bool DoDBRepCompPath(NodeKind kind, const QString& sPath, bool bStandardKataloge);
/// The same for a tree's selection; the path is empty if there is none.
bool DoDBRepCompNode(NodeKind kind, const QString& sPath, bool bStandardKataloge);

/// Deletes every record and compacts the file. Throws.
void ClearAllTables(const QString& sDBPath);

}  // namespace projmod
