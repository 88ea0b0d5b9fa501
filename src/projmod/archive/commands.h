/// The commands that zip, unzip and mail the project that is selected in the tree. Each opens its dialog first.
#pragma once

namespace projmod {

class Services;
class TreeAccess;

void DoZipCurProjekt(Services& services, TreeAccess& tree);
void DoUnZipCurProject(TreeAccess& tree);
void SendEMail(Services& services, TreeAccess& tree);

}  // namespace projmod
