/// Reads drives, folders and projects into the entries that the trees show, in the order in which they stand.
#pragma once

#include "projmod/tree/node.h"

#include <vector>

namespace projmod {

using Listing = std::vector<NodeEntry>;

/// The folder for projects, the home folder, the root of the file system, and the mounted volumes.
Listing listDrives(const QString& projectPath);

/// Folders, projects, archives and old-format projects, each group sorted by name.
Listing listFolder(const QString& path);

/// The module files of a project by kind, and an entry for each kind of which it has none.
/// The user is told of files whose names say no kind.
Listing listProject(const QString& path);

/// Whether a project of the previous layout has one of the same name in the current layout beside it.
bool hasConvertedTwin(const QString& path);

}  // namespace projmod
