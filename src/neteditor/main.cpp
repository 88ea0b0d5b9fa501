/// The net editor: draws, edits and saves one pipe net. Started as `neteditor [PATH]`, where PATH is the
/// base path of the net's files (the net file's name with or without "_rcd.zq3", or with a bare ".zq3"), a bare
/// name one of the nets' folder; without one the editor opens its default net in that folder.
#include "applib/language.h"
#include "applib/windows/window_ui.h"
#include "corelib/project/environment.h"
#include "neteditor/main_window.h"
#include "neteditor/room_file.h"
#include "netview/window_class.h"
#include "pipecalc/net/net_file.h"
#include "platform/core/error.h"
#include "platform/core/ui.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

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
    QString base;
    if (!given.isEmpty()) {
        // The name means a net as in "Neu…": another of a net's files is none, and the net file's ending or a
        // bare ".zq3" is no part of the net's name.
        if (neteditor::isNetCompanion(given)) {
            core::ui().message({core::refusedFile(given, QStringLiteral("Die Datei gehört zu einem Netz, ist aber "
                                                                        "keine Netzdatei: ein Netz wird mit seinem "
                                                                        "Namen oder seiner Datei '<Name>%1' "
                                                                        "geöffnet.")
                                                             .arg(QString::fromLatin1(pipecalc::rcNetFileSuffix)))
                                    .text(),
                                core::Icon::Warning, core::Buttons::Ok, 0, window.windowTitle()});
            return EXIT_FAILURE;
        }
        base = neteditor::netBaseOf(given);
    } else {
        base = neteditor::defaultNetBase();
    }
    base = QFileInfo(base).absoluteFilePath();
    window.show();
    // A path given that holds no net yet makes one, folders and all: the user is asked first, should the path be
    // mistyped, and a "no" leaves the disk as it was.
    if (!given.isEmpty() && !QFileInfo::exists(base + QString::fromLatin1(pipecalc::rcNetFileSuffix))) {
        const core::Answer answer = core::ui().message(
            {QStringLiteral("Unter %1 gibt es noch kein Netz. Soll ein neues, leeres Netz angelegt werden?")
                 .arg(QDir::toNativeSeparators(base)),
             core::Icon::Question, core::Buttons::YesNo, 0, window.windowTitle()});
        if (answer != core::Answer::Yes)
            return EXIT_SUCCESS;
    }
    QDir().mkpath(QFileInfo(base).absolutePath());
    window.openNet(base);
    return app.exec();
}
