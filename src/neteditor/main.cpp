/// The net editor: draws, edits and saves one pipe net. Started as `neteditor [PATH]`, where PATH is the
/// base path of the net's files (without "_rcd.zq3"); without one the editor opens its default net in the user's
/// documents folder.
#include "applib/language.h"
#include "applib/windows/window_ui.h"
#include "neteditor/main_window.h"
#include "neteditor/room_file.h"
#include "netview/window_class.h"
#include "pipecalc/net/net_file.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("neteditor"));
    // The language chosen in the suite holds here too: numbers, and Qt's own buttons and dialogs.
    applib::FindZqLanguage();
    applib::translateQt();
    applib::WindowUi ui;
    core::UiScope scope(ui);
    netview::installNetWindowClass();
    neteditor::MainWindow window;
    const QStringList args = QApplication::arguments();
    QString base;
    if (args.size() > 1) {
        base = args.at(1);
        const QString suffix = QString::fromLatin1(pipecalc::rcNetFileSuffix);
        if (base.endsWith(suffix))
            base.chop(suffix.size());
    } else {
        base = neteditor::defaultNetBase();
    }
    QDir().mkpath(QFileInfo(base).absolutePath());
    window.show();
    window.openNet(QFileInfo(base).absoluteFilePath());
    return app.exec();
}
