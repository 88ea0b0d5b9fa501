/// Creating, copying, moving and renaming projects and module files. What is replaced stays whole until its
/// successor is complete, and a source is deleted only after that. The routines show their refusals and
/// failures themselves, and then answer false.
#pragma once

#include <QString>

namespace projmod {

class FileBatch;

struct CopyModulOptions {
    bool bMove = false;
    /// The source is a template: the copy's status and change log begin today, and a needed module file
    /// that the target has already is never replaced.
    bool bNew = false;
    QString sWorker{};  ///< for those two tables
};

/// With its companions, the module files it needs and the project catalogues that the target lacks. Asks before
/// it replaces a module file. `sNewModulDBName` is a file name; it counts only for kinds of which a project
/// may hold several, and if it is empty the copy is named after the project.
bool CopyModul(const QString& sModulPath, const QString& sProjectPath, const QString& sNewModulDBName,
               const CopyModulOptions& options = {});

struct CopyProjectOptions {
    bool bMove = false;
    /// Completes a template project instead of replacing it: only missing module files are added, and also
    /// those of which a project may hold several take the new name.
    bool bTemplateFill = false;
};

/// Makes "<sFolder>/<sNewName>.zq3", and asks before it replaces a project of that name.
bool CopyProject(const QString& sProjectPath, const QString& sFolder, const QString& sNewName,
                 CopyProjectOptions options = {});
bool RenameProject(const QString& sProjectPath, const QString& sNewName);

/// Copies a template into the project; a template of the project kind also makes the project folder.
bool CreateNewProjectOrModul(const QString& sWorkerModulPath, const QString& sProjectPath,
                             const QString& sNewModulDBName = {}, const QString& sWorker = {});
/// Makes the worker's template project from the general one.
bool CreateNewWorker(const QString& sKurzBez);

/// Gives the files that are named after project `oldName` the name of their folder. Throws if a name is taken.
void renameProjectFiles(const QString& sProjectPath, const QString& oldName);

// Merging one project into another of the same name. These ask before they replace a file, and throw. Each
// question may be cancelled; then, as when a file to be replaced is in use, they answer false, and the batch is
// not to be committed: nothing of the merge is to land.

/// The project's own file and every module file. False, after a message, if one to be replaced is in use.
bool CopyProjectModuls(FileBatch& batch, const QString& sSourceProject, const QString& sTargetProject);
/// The files directly in the folder that are neither module files nor their companions.
bool CopyFolderFiles(FileBatch& batch, const QString& sSourceFolder, const QString& sTargetFolder);

}  // namespace projmod
