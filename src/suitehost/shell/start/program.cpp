#include "suitehost/shell/start/program.h"

#include "applib/language.h"
#include "applib/windows/window_ui.h"
#include "corelib/messages/template.h"
#include "corelib/project/environment.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"
#include "platform/core/settings.h"
#include "platform/core/twips.h"
#include "platform/forms/icons.h"
#include "platform/forms/picture_file.h"
#include "platform/forms/style.h"
#include "suitehost/shell/link/link_server.h"
#include "suitehost/shell/windows/main_window.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QThread>
#include <QTimer>

namespace suitehost {
namespace {

using applib::CZqGlobals;

constexpr const char* versionKey = "version";
/// How long a start waits for a running instance that is still starting or busy.
constexpr int runningInstancePatience = 10000;  // ms

/// Early versions kept the ini file in the system's folder.
void MoveOldIniFile() {
    const QString systemFolder = qEnvironmentVariable("WINDIR");
    if (!systemFolder.isEmpty() && !core::fileExists(CZqGlobals::GetZQIniFile()))
        QFile::rename(core::joinPath(systemFolder, "zq.ini"), CZqGlobals::GetZQIniFile());
}

/// The start's routines are known to the user under the name of the start window.
QString startPlace(std::source_location where = std::source_location::current()) {
    return core::placeOf("CfrmStart", where);
}

QPixmap LoadStartPicture() {
    for (const char* name : {"Start.bmp", "Start.jpg", "Start.wmf"}) {
        const QString path = core::resolvePath(core::joinPath(core::programFolder(), name));
        if (!core::fileExists(path))
            continue;
        if (const forms::PictureFile picture = forms::readPicture(path);
            picture.state == forms::PictureFile::State::Shown)
            return QPixmap::fromImage(picture.image);
        core::ui().fail(startPlace() + ": \r\nDas Bild '" + path + "' kann nicht gelesen werden.");
        break;
    }
    // Drawn directly: as an icon it would be read twice, and the plugin for icons loaded only for it.
    QSvgRenderer drawing(QStringLiteral(":/shell/start.svg"));
    QPixmap picture(drawing.defaultSize());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawing.render(&painter);
    return picture;
}

std::unique_ptr<QWidget> showStartPicture() {
    // The picture stands 120 twips inside the form, which is centred on the screen.
    constexpr int margin = core::toPixels(120);
    auto form = std::make_unique<QLabel>(nullptr, Qt::SplashScreen);
    const QPixmap picture = LoadStartPicture();
    form->setPixmap(picture);
    form->setContentsMargins(margin, margin, margin, margin);
    const QSize size = picture.deviceIndependentSize().toSize() + QSize(2 * margin, 2 * margin);
    form->resize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form->move(screen->geometry().center() - QPoint(size.width() / 2, size.height() / 2));
    form->setCursor(Qt::WaitCursor);
    form->show();
    core::ui().keepAlive();
    return form;
}

}  // namespace

bool CheckVersion(const QString& programFile) {
    const QFileInfo program(programFile);
    if (!program.isReadable()) {
        core::ui().warn("Kann Datei '" + programFile + "' zur Versionskontrole nicht öffnen.");
        return false;
    }
    try {
        const QString date = program.lastModified().toUTC().toString("yyyy'\\'MM'\\'dd");
        const std::optional<QString> recorded = core::setting(versionKey);
        if (recorded == date)
            return true;
        const QString setupFolder = core::joinPath(program.absolutePath(), "zqclient");
        const QString setup = core::resolvePath(core::joinPath(setupFolder, "setup.exe"));
        if (!recorded || !core::fileExists(setup)) {
            core::setSetting(versionKey, date);
            return true;
        }
        const QString question = "Auf Ihrem Rechner ist nicht die aktuelle Version installiert.\r\nWollen Sie jetzt "
                                 "die Installation starten?";
        if (core::ui().message({question, core::Icon::Information, core::Buttons::YesNo}) == core::Answer::Yes)
            core::startProgram({setup, {"301"}, setupFolder});
    } catch (const core::Error& error) {
        core::ui().fail(corelib::ConvertMsg("In '" + startPlace() +
                                                "' ist ein Fehler ausgetreten: @@n@@Nummer: @@1, Fehlernummer@@@@n@@"
                                                "Beschreibung: @@2, Fehlerbeschreibung@@",
                                            {error.number(), error.description()}));
    }
    return false;
}

void endAsRequested(QWidget& window, int idleLoopLevel) {
    if (QThread::currentThread()->loopLevel() <= idleLoopLevel) {
        window.close();
        return;
    }
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialog->reject();
    else if (QWidget* open = QApplication::activeModalWidget())
        open->close();
    // Asked again from whichever loop runs next, until the dialogs' loops have ended.
    constexpr int retryMs = 10;
    QTimer::singleShot(retryMs, &window, [&window, idleLoopLevel] { endAsRequested(window, idleLoopLevel); });
}

int runProgram(const Product& product, QStringList arguments) {
    // The first frame makes the program's folder the current directory: the module file counts from where the
    // suite was started.
    if (arguments.size() == 2 && arguments[0].toLower() == "-modul")
        arguments[1] = corelib::absoluteStartPath(arguments[1]);
    forms::applyStyle(*qApp);
    QApplication::setWindowIcon(forms::icon("application"));
    applib::WindowUi ui;
    const core::UiScope uiScope(ui);

    int exitCode = EXIT_FAILURE;
    core::guarded([&] {
        LinkServer link;
        switch (link.claimOrRaise(runningInstancePatience)) {
        case LinkServer::Start::claimed: break;
        case LinkServer::Start::raised: exitCode = EXIT_SUCCESS; return;
        case LinkServer::Start::unanswered:
            core::ui().warn("Das Programm läuft bereits, antwortet aber nicht.\r\nBeenden Sie es, oder starten Sie es "
                            "erneut, sobald sein Fenster erscheint.");
            return;
        }
        MoveOldIniFile();
        FindZqLanguage();
        applib::translateQt();
        if (!CheckVersion(QApplication::applicationFilePath()))
            return;

        std::unique_ptr<QWidget> startPicture = showStartPicture();
        CfrmMDIParent window(product);
        if (!window.load(arguments))
            return;
        startPicture.reset();
        // Asked to end from the moment the link answers: a caller that was answered may end it at once.
        core::onEndRequest(window, [&window] { endAsRequested(window); });
        link.serve(window);
        exitCode = QApplication::exec();
    });
    return exitCode;
}

}  // namespace suitehost
