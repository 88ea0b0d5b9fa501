/// The suite's pictures: SVG files in resources/icons, drawn on a 24 × 24 grid.
#pragma once

#include <QIcon>

namespace forms {

/// The icon of that file name, without folder and extension; a null icon if there is none.
QIcon icon(const QString& name);

}  // namespace forms
