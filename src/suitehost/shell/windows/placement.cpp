#include "suitehost/shell/windows/placement.h"

#include "applib/globals.h"
#include "applib/ini/ini_file.h"
#include "platform/core/twips.h"

#include <QScreen>
#include <QWidget>

namespace suitehost {
namespace {

enum WindowState { unknown = -1, normal, minimised, maximised };

/// What a negative saved width or height stands for, in twips.
constexpr int stoodForNegative = 500;

}  // namespace

void restorePlacement(QWidget& window) {
    const applib::CzqIniManager ini(applib::CZqGlobals::GetZQIniFile());
    const auto read = [&](const char* key) { return std::clamp(ini.GetLong("Start", key), -SHRT_MAX, +SHRT_MAX); };
    const QRect desktop = window.screen()->virtualGeometry();
    const auto extent = [&](const char* key) {
        const int value = read(key);
        return value < 0 ? core::toPixels(stoodForNegative) : value;
    };
    const QRect place(QPoint(read("Left"), read("Top")),
                      QSize(extent("Width"), extent("Height")).boundedTo(desktop.size()));
    // Only a window that lies wholly beyond an edge of the screen is given up for the maximised one.
    const bool beyond = place.left() > desktop.right() || place.top() > desktop.bottom() ||
                        place.left() + place.width() < desktop.left() || place.top() + place.height() < desktop.top();

    if (ini.GetLong("Start", "WindowState", unknown) == normal && !beyond) {
        window.move(place.topLeft());
        window.resize(place.size());
    } else {
        // The window manager answers later, but the first module window is sized at once.
        window.setGeometry(window.screen()->availableGeometry());
        window.setWindowState(Qt::WindowMaximized);
    }
}

void savePlacement(const QWidget& window) {
    const applib::CzqIniManager ini(applib::CZqGlobals::GetZQIniFile());
    ini.WriteLong("Start", "WindowState", window.isMinimized() ? minimised : window.isMaximized() ? maximised : normal);
    ini.WriteLong("Start", "Left", window.x());
    ini.WriteLong("Start", "Top", window.y());
    ini.WriteLong("Start", "Width", window.width());
    ini.WriteLong("Start", "Height", window.height());
}

}  // namespace suitehost
