/// Where a module window opens, and how large.
#pragma once

#include "applib/modules/module_registry.h"

#include <QRect>

namespace suitehost {

/// All in pixels.
struct Surroundings {
    QSize screen;
    QSize clientArea;   ///< of the main window
    QPoint proposed;    ///< where the main window would put a new window
    double fontFactor;  ///< how much larger the font is than the one that the modules' start sizes assume
};

/// Always within the client area.
QRect startGeometry(const applib::CZqModulDef& kind, const Surroundings& around);

}  // namespace suitehost
