#include "projmod/archive/mail.h"

#include "corelib/messages/template.h"
#include "platform/core/process.h"
#include "platform/core/settings.h"
#include "platform/core/ui.h"
#include "projmod/common/names.h"
#include "projmod/common/wait_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

namespace projmod {
namespace {

using corelib::ConvertMsg;

/// Where the desktop keeps the entry of a program by its id; an id with dashes may name one in a subfolder.
QString desktopEntry(const QString& id) {
    QString name = id;
    for (qsizetype dash = -1;;) {
        if (const QString found = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name); !found.isEmpty())
            return found;
        dash = name.indexOf('-', dash + 1);
        if (dash < 0)
            return {};
        name[dash] = '/';
    }
}

/// The name that the entry gives its program, or empty.
QString programName(const QString& entryFile) {
    QFile file(entryFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith('['))
            inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && line.startsWith("Name="))
            return line.mid(5).trimmed();
    }
    return {};
}

/// The program that opens mail links, by its name; empty if the desktop names none or the one it names is not
/// installed.
QString GetDefaultMailClient() {
    const QString query = core::findProgram("xdg-mime");
    if (query.isEmpty() || core::findProgram("xdg-open").isEmpty())
        return {};
    const core::ProcessResult answer = core::runProgram({query, {"query", "default", "x-scheme-handler/mailto"}});
    const QString id = QString::fromUtf8(answer.output).section('\n', 0, 0).trimmed();
    if (answer.exitCode != 0 || !id.endsWith(".desktop"))
        return {};
    const QString entry = desktopEntry(id);
    if (entry.isEmpty())
        return {};
    const QString name = programName(entry);
    return name.isEmpty() ? id.chopped(8) : name;
}

void refuseWithoutMailClient(const std::function<void()>& failed) {
    core::ui().fail("Es wurde kein E-Mail-Client auf Ihrem Computer gefunden!");
    if (failed)
        failed();
}

void sendByLink(const QString& client, const QString& link, const QString& attachment) {
    const QString question = ConvertMsg(
        "Das Projekt wird als Anhang per E-Mail verschickt. Bei Verwendung von@@n@@Microsoft-Outlook wird das Projekt "
        "automatisch als Anhang eingetragen@@n@@@@n@@Sie verwenden als E-Mail-Client @@1, Name des "
        "E-Mail-Clients@@@@n@@In diesem Fall müssen Sie das Projekt in Form der Datei@@n@@@@2, Dateipfad auf das "
        "sAttachment@@@@n@@selbst in Ihrem E-Mail-Client eintragen@@n@@Der Pfad der anzuhängenden Datei steht in der "
        "Windows-Zwischenablage.@@n@@Mit Strg^V können Sie den Pfad einfügen@@n@@@@n@@Soll Ihr E-Mail-Client jetzt "
        "gestartet werden?",
        {client, attachment});
    if (core::ui().message({question, core::Icon::Information, core::Buttons::YesNo}) != core::Answer::Yes)
        return;
    QApplication::clipboard()->setText(attachment);
    const frmWait_t_ wait(ConvertMsg("@@1, Name des E-Mail-Clients@@ starten...", {client}));
    core::openWithDesktop(link);
}

}  // namespace

void SendEMailByMailClient(const QString& sAttachment, const QString& sWorker, const std::function<void()>& failed) {
    const QString recipient = core::setting(mailRecipientKey).value_or(QString()).trimmed();
    const QString link = "mailto:" + QString::fromLatin1(QUrl::toPercentEncoding(recipient, "@"));
    const QString client = GetDefaultMailClient();
    if (client.isEmpty())
        return refuseWithoutMailClient(failed);
    // The composer fills in the attachment itself; without it the user is told where the file is.
    const QString composer = core::findProgram("xdg-email");
    if (composer.isEmpty())
        return sendByLink(client, link, sAttachment);

    const QString subject = ConvertMsg("Projekt: @@1, Name des Projekts@@", {baseName(sAttachment)});
    const QString body = ConvertMsg("Bearbeiter: @@1, Kurzbezeichnung des Bearbeiters@@@@n@@"
                                    "Verzeichnis des Projektes: @@2, Pfad auf das Projekt@@",
                                    {sWorker, parentFolder(sAttachment)})
                             .remove('\r');
    // The composer ends once the mail program has the mail, or at once when it finds none to give it to.
    core::startProgram({composer, {"--utf8", "--subject", subject, "--body", body, "--attach", sAttachment, link}},
                       [failed](int exitCode) {
                           if (exitCode != 0)
                               refuseWithoutMailClient(failed);
                       });
}

}  // namespace projmod
