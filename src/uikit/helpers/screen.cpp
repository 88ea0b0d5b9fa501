#include "uikit/helpers/screen.h"

#include "platform/core/twips.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace uikit {

QRect GetWorkArea() {
    const QWidget* window = QApplication::activeWindow();
    const QRect pixels = (window ? window->screen() : QApplication::primaryScreen())->availableGeometry();
    return {pixels.topLeft() * core::twipsPerPixel, pixels.size() * core::twipsPerPixel};
}

}  // namespace uikit
