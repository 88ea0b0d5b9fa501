/// The help page about printing, and its anchors.
#pragma once

#include <QString>

namespace printout {

enum class HelpContext { Preview = 25000, PageSetup = 25010, Export = 25020 };

/// For `forms::setHelpTopic`.
inline QString helpTopic(HelpContext context) {
    return "printing#" + QString::number(static_cast<int>(context));
}

}  // namespace printout
