/// Unpacking a project archive as a new project, in the place of one, or into one.
#pragma once

#include <QString>

namespace projmod {

class TreeAccess;

/// Asks what is to happen if the project exists. Nothing changes until the whole archive has been unpacked and
/// found usable. Shows its refusals and failures itself, and then answers false.
bool DoUnZipProject(TreeAccess& tree, const QString& sUnZipFile, const QString& sProjectFolder);

}  // namespace projmod
