#include "suitehost/shell/windows/start_size.h"

#include "applib/display.h"
#include "platform/core/error.h"
#include "platform/forms/controls.h"

namespace suitehost {
namespace {

bool isSmall(QSize screen) {
    return screen.width() <= applib::SmallScreenWidth || screen.height() <= applib::SmallScreenHeight;
}

/// The larger the screen, the more of the main window stays free.
QSize sizeByScreen(const Surroundings& around) {
    constexpr QSize mediumScreen(1024, 768);
    const QSizeF area = around.clientArea;
    // A small screen gets the extent of the smallest supported one, less what the frames and bars take.
    if (isSmall(around.screen))
        return (QSize(applib::SmallScreenWidth, applib::SmallScreenHeight) - (around.screen - around.clientArea))
            .expandedTo({0, 0});
    if (around.screen.width() > mediumScreen.width() && around.screen.height() > mediumScreen.height())
        return QSizeF(0.9 * area.width(), 0.8 * area.height()).toSize();
    return QSizeF(area.width(), 0.9 * area.height()).toSize();
}

QSize startSize(const applib::CZqModulDef& kind, const Surroundings& around) {
    switch (isSmall(around.screen) ? applib::mmssStartAlgo1 : kind.m_eStartSize) {
    case applib::mmssFull: return around.clientArea;
    case applib::mmssRelative:
    case applib::mmssAbsolute:
        return (QSizeF(kind.m_sStartSizeWidth, kind.m_sStartSizeHeight) * around.fontFactor).toSize();
    case applib::mmssStartAlgo1: return sizeByScreen(around) * around.fontFactor;
    }
    throw core::Error("Unbekannte ZqModulStartSize_t_");
}

}  // namespace

QRect startGeometry(const applib::CZqModulDef& kind, const Surroundings& around) {
    const QSize size = startSize(kind, around).boundedTo(around.clientArea);
    return {forms::fitToScreen({around.proposed, size}, {QPoint(), around.clientArea}), size};
}

}  // namespace suitehost
