/// Unpacking a project archive as a new project, in the place of one, or into one.
#pragma once

#include <QString>

namespace projmod {

class TreeAccess;

/// Asks what is to happen if the project exists. Nothing changes until the whole archive has been unpacked and
/// found usable. Shows its refusals and failures itself, and then answers false.
bool DoUnZipProject(TreeAccess& tree, const QString& sUnZipFile, const QString& sProjectFolder);

/// Adding an archive to a project that the program was stopped in the middle of is finished, if its files had begun to
/// be put in place, or else taken back; what it left in its hidden folders goes, and the user is told which. The
/// projects to look at are those this user's program began to add to and did not finish.
void finishInterruptedAdditions();

}  // namespace projmod
