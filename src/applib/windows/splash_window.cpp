#include "applib/windows/splash_window.h"

#include "applib/modules/module_properties.h"
#include "applib/modules/module_registry.h"
#include "corelib/project/environment.h"
#include "platform/core/paths.h"
#include "platform/forms/form.h"

#include <QProgressBar>
#include <QTimer>

namespace applib {
namespace {

using namespace std::chrono_literals;

class SplashWindow final : public forms::Form {
public:
    explicit SplashWindow(const QString& moduleCode) {
        setWindowFlags(Qt::SplashScreen);
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        resize(330, 240);

        forms::Picture* picture = body().picture();
        const corelib::ZqPaths paths;
        if (paths.Error() || !picture->load(core::resolvePath(paths.ProgPath() + '/' + moduleCode + "/splash.bmp")))
            picture->load(":/forms/icons/" + moduleIconName(moduleCode) + ".svg");
        const auto [left, right] = body().columns();
        left.label("Datenbanken:");
        databases = left.add(new QProgressBar);
        right.label("Tabellen:");
        tables = right.add(new QProgressBar);
        QTimer::singleShot(30s, this, &QWidget::close);
    }

    QProgressBar* databases;
    QProgressBar* tables;
};

void setProgress(QProgressBar& bar, int value, int maximum) {
    bar.setMaximum(maximum);
    bar.setValue(value);
}

}  // namespace

void ShowSplash(const CZqModulProp& ZqModulProp, int nDbCur, int nDbMax, int nTabCur, int nTabMax) {
    static QPointer<SplashWindow> window;
    if (nTabCur == 0 && nDbCur == nDbMax) {
        if (window)
            window->close();
        return;
    }
    if (!window || !window->isVisible()) {
        window = new SplashWindow(ZqModulProp.Modul());
        window->show();
    }
    if (nTabCur != 0) {
        setProgress(*window->databases, nDbCur, nDbMax);
        setProgress(*window->tables, nTabCur, nTabMax);
    }
    window->repaint();
}

}  // namespace applib
