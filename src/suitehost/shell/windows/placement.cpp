#include "suitehost/shell/windows/placement.h"

#include "applib/globals.h"
#include "applib/ini/ini_file.h"

#include <QScreen>
#include <QWidget>

namespace suitehost {
namespace {

enum WindowState { unknown = -1, normal, minimised, maximised };

constexpr QSize smallestSize(320, 240);

}  // namespace

void restorePlacement(QWidget& window) {
    const applib::CzqIniManager ini(applib::CZqGlobals::GetZQIniFile());
    const auto read = [&](const char* key) { return std::clamp(ini.GetLong("Start", key), -SHRT_MAX, +SHRT_MAX); };
    const QRect desktop = window.screen()->virtualGeometry();
    const QRect place(QPoint(read("Left"), read("Top")),
                      QSize(read("Width"), read("Height")).expandedTo(smallestSize).boundedTo(desktop.size()));

    if (ini.GetLong("Start", "WindowState", unknown) == normal && place.intersects(desktop)) {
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
