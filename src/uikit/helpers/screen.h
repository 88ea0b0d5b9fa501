/// The room that windows have.
#pragma once

#include <QRect>

namespace uikit {

/// The screen without its task bar, in twips.
QRect GetWorkArea();

}  // namespace uikit
