/// The command that converts the old-format project that is selected in the tree.
#pragma once

namespace projmod {

class Services;
class TreeAccess;

/// Shows its failures itself. The old project is only read.
void ConvertOldProject(Services& services, TreeAccess& tree);

}  // namespace projmod
