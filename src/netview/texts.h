/// The view's own texts: the hints of the editing modes and the names of the element kinds.
#pragma once

#include <QString>

#include <cstdint>

namespace netview {

/// The tip and status-bar text of a hint; both empty for a number without a hint.
void userHint(std::int32_t hint, QString& tip, QString& status);
QString elementKindName(std::int32_t kind);
/// The name of a mode for the status bar and the tool bar.
QString modeName(std::int32_t mode);

}  // namespace netview
