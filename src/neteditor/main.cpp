/// The net editor: draws, edits and saves one pipe net. Started as `neteditor [PATH]`, where PATH is the
/// base path of the net's files (the net file's name with or without "_rcd.zq3", or with a bare ".zq3"), a bare
/// name one of the nets' folder; without one the editor opens its default net in that folder.
#include "applib/language.h"
#include "applib/windows/window_ui.h"
#include "corelib/project/environment.h"
#include "neteditor/main_window.h"
#include "neteditor/room_file.h"
#include "netview/window_class.h"
#include "platform/core/error.h"
#include "platform/core/ui.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("neteditor"));
    // The first frame moves the current directory to the program's folder: a path given here counts from where
    // the editor was started, and a bare name is a net of the nets' folder.
    const QStringList args = QApplication::arguments();
    const QString given = args.size() > 1 && !args.at(1).isEmpty() ? neteditor::startNetPath(args.at(1)) : QString();
    // The language chosen in the suite holds here too: numbers, and Qt's own buttons and dialogs.
    applib::FindZqLanguage();
    applib::translateQt();
    applib::WindowUi ui;
    core::UiScope scope(ui);
    // Started alone, the editor may be the first of the suite's programs to run.
    if (!core::guarded([] { corelib::createDefaultEnvironment(); }))
        return EXIT_FAILURE;
    netview::installNetWindowClass();
    neteditor::MainWindow window;
    switch (window.start(given)) {
    case neteditor::MainWindow::Start::Opened: return app.exec();
    case neteditor::MainWindow::Start::Declined: return EXIT_SUCCESS;
    case neteditor::MainWindow::Start::Refused: break;
    }
    return EXIT_FAILURE;
}
