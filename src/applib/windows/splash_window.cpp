/*
 * Shows a start window with a module's picture and two progress bars while databases and their
 * tables are worked through. The caller reports its position again and again through ShowSplash,
 * which creates the window when needed and deletes it after the final report. A timer closes the
 * window if reports stop coming. Layout is given in twips and converted to pixels when it is
 * applied.
 */
#include "applib/windows/splash_window.h"

#include "applib/modules/module_properties.h"
#include "corelib/project/environment.h"
#include "platform/core/paths.h"
#include "platform/core/twips.h"
#include "platform/forms/controls.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace applib {
namespace {

using namespace std::chrono_literals;

// Twips
constexpr QSize windowSize(4935, 4515);
constexpr int labelTop = 3960;
constexpr int barTop = 4200;
constexpr int firstLeft = 120;
// The first column ends at 120 + 2295 = 2415. The second ends at 2520 + 2295 = 4815, which leaves
// 120 at the right of the 4935 wide window, as at the left.
constexpr int secondLeft = 2520;
constexpr QSize rowSize(2295, 255);
constexpr int pictureGap = 100;

QRect inPixels(int left, int top, QSize size) {
    return {core::toPixels(left), core::toPixels(top), core::toPixels(size.width()), core::toPixels(size.height())};
}

/// Along one direction: a picture longer than the band fills it from its start, a shorter one is centred.
std::pair<int, int> placeAlong(int picture, int band) {
    if (picture > band)
        return {0, band};
    // An odd remainder rounds up: a picture of 2000 in a band of 4935 starts at (2935 + 1) / 2 =
    // 1468. One of 5000 would give {0, 4935} above.
    return {(band - picture + 1) / 2, picture};
}

class SplashWindow final : public QWidget {
public:
    SplashWindow() {
        setObjectName("frmSplash");
        setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFixedSize(core::toPixels(windowSize.width()), core::toPixels(windowSize.height()));
        picture = new forms::Picture(this);
        picture->setObjectName("Picture1");
        picture->setGeometry(inPixels(960, 840, {2175, 1335}));
        for (const auto& [left, caption] : {std::pair(firstLeft, "Datenbanken:"), std::pair(secondLeft, "Tabellen:")}) {
            auto* label = new QLabel(caption, this);
            label->setGeometry(inPixels(left, labelTop, rowSize));
            auto* bar = new QProgressBar(this);
            bar->setGeometry(inPixels(left, barTop, rowSize));
            bar->setTextVisible(false);
            (left == firstLeft ? databases : tables) = bar;
        }
        timer.setSingleShot(true);
        // Without WA_DeleteOnClose, closing only hides the window, so a later report can show it
        // again.
        connect(&timer, &QTimer::timeout, this, &QWidget::close);
    }

    /// True once the window has closed.
    bool ShowForm(const CZqModulProp& ZqModulProp, int nDbCur, int nDbMax, int nTabCur, int nTabMax) {
        // Setting the interval restarts a running timer, so the 30 seconds count from the latest
        // report.
        timer.setInterval(30s);
        if (!isVisible()) {
            loadPicture(ZqModulProp.Modul());
            QRect shown = geometry();
            shown.moveCenter(screen()->availableGeometry().center());
            move(shown.topLeft());
            show();
            // Paints at once, without waiting for the caller to return to the event loop.
            repaint();
            timer.start();
        }
        // A table number other than 0 is progress: 2, 5, 3, 40 sets the bars to 2 of 5 and 3 of
        // 40. With table number 0, 5 of 5 databases closes the window, while 2 of 5 leaves the
        // bars as they are.
        if (nTabCur != 0) {
            setProgress(*databases, nDbCur, nDbMax);
            setProgress(*tables, nTabCur, nTabMax);
            return false;
        }
        if (nDbCur == nDbMax) {
            close();
            return true;
        }
        return false;
    }

    forms::Picture* picture;
    QProgressBar* databases = nullptr;
    QProgressBar* tables = nullptr;

private:
    void loadPicture(const QString& moduleCode) {
        // Cleared first, so that an early return does not leave the picture of another module.
        picture->clear();
        const corelib::ZqPaths paths;
        if (paths.Error())
            return;
        const QString file = core::resolvePath(core::joinPath(paths.ProgPath(), moduleCode + "/splash.bmp"));
        if (!core::fileExists(file) || !picture->load(file))
            return;
        // The band above the bars, as wide as the window.
        const QSize natural = picture->sizeHint();
        const auto [left, width] = placeAlong(core::toTwips(natural.width()), windowSize.width());
        const auto [top, height] = placeAlong(core::toTwips(natural.height()), labelTop - pictureGap);
        picture->setGeometry(inPixels(left, top, {width, height}));
    }

    static void setProgress(QProgressBar& bar, int value, int maximum) {
        // The maximum goes first, because QProgressBar ignores a value outside its range: 20 of 40
        // would be lost while the old maximum is 5.
        bar.setMaximum(maximum);
        bar.setValue(value);
    }

    QTimer timer;
};

}  // namespace

void ShowSplash(const CZqModulProp& ZqModulProp, int nDbCur, int nDbMax, int nTabCur, int nTabMax) {
    // One window for the process; one that its timer closed is kept and shown again.
    static QPointer<SplashWindow> window;
    if (!window)
        window = new SplashWindow;
    if (window->ShowForm(ZqModulProp, nDbCur, nDbMax, nTabCur, nTabMax)) {
        // The QPointer becomes null here, so the next report creates a new window.
        delete window.data();
        QApplication::processEvents();
    }
}

}  // namespace applib
