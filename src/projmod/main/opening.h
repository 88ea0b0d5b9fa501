/// Makes sure that a module can run before the host is asked to open its window.
#pragma once

#include <QString>

namespace projmod {

class ProjectManagerTree;
class SelectionTree;

/// Checks that the file, those it depends on and its catalogues are there and writable, and offers to compact those
/// that have grown. From the project tree it also makes missing files that it depends on. True if the window opened.
bool openModuleFile(SelectionTree& origin, const QString& sModulPath);

/// For other programs: makes the project and the file if need be, selects the file and opens it.
/// Answers the empty text, or why that failed.
QString openRequestedPath(ProjectManagerTree& tree, const QString& sPath);

}  // namespace projmod
