/// Creating, renaming and deleting projects and module files from the project tree. The routines ask the user,
/// have the storage do the work, and then show the result in the tree.
#pragma once

#include <QString>

namespace projmod {

class ProjectManagerTree;

void CreateNewProject(ProjectManagerTree& tree);
/// Makes a file of the selected kind and selects it. With a path it makes that file, and leaves the selection.
bool CreateNewModul(ProjectManagerTree& tree, const QString& sModulPath = {});

void renameProjectNode(ProjectManagerTree& tree, const QString& sProjectPath, const QString& NewString);
void DeleteNode(ProjectManagerTree& tree);

}  // namespace projmod
