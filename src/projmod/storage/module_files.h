/// Finding module files and what belongs to them, telling whether they are in use, and deleting them.
#pragma once

#include <QStringList>

namespace projmod {

/// The paths of the files directly in the folder, hidden ones too, in text order. Throws if it cannot be read.
QStringList filesIn(const QString& folder);
/// Whether the name is "<name>_<code>.zq3" with the code of a known module kind.
bool isModuleFile(const QString& path);

/// Those of the kinds that the tree shows: kind by kind, and within a kind in text order.
QStringList GetProjectModulFiles(const QString& sPath);
/// The file of kind `sModul` that serves the module file, whether it exists or not.
QString GetDependentModulPath(const QString& sModulPath, const QString& sModul);
/// The existing files of the other kinds that the module file needs.
QStringList dependentFiles(const QString& sModulPath);
/// The files that go wherever the module file goes: "Haus_RC_pic.zq3", "Haus_RCd.zq3" and "Haus_RC.zq3.err.asc"
/// for "Haus_RC.zq3".
QStringList companionFiles(const QString& sModulPath);

// True means in use, by this process or another. A failure is shown, and counts as in use.

bool ShareFile(const QString& sPath);
/// Any file in or below the folder.
bool ShareFileInProjectFolder(const QString& sFolder);

struct ShareModulOptions {
    bool bWithCatalog = false;    ///< also its own project catalogue
    bool bAllDependents = false;  ///< also the module files that it needs
};
bool ShareModul(const QString& sModulPath, ShareModulOptions options = {});

/// True if the file may be deleted or moved; false, after a message, if another module file needs it.
bool IsModulUsedByOtherModul(const QString& sModulPath);

/// With its companions. False, after a message, if it is in use; throws if a file stays.
bool DelModul(const QString& sModulPath);
/// False, after a message, if the folder is missing, in use, or stays.
bool DelProject(const QString& sProjectPath);

}  // namespace projmod
