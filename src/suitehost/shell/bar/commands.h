/// What the tools of the common menus do.
#pragma once

#include <QString>

namespace suitehost {

class CfrmMDIParent;

/// False if the tool is not one of the host's. A module window must own the bar.
bool runCommonCommand(CfrmMDIParent& window, const QString& toolName);

}  // namespace suitehost
