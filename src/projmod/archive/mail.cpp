#include "projmod/archive/mail.h"

#include "corelib/messages/template.h"
#include "platform/core/process.h"
#include "platform/core/settings.h"
#include "platform/core/ui.h"
#include "projmod/common/names.h"

#include <QApplication>
#include <QClipboard>
#include <QUrl>

namespace projmod {
namespace {

using corelib::ConvertMsg;

/// What opens mail links; empty if nothing can.
QString GetDefaultMailClient() {
    if (core::findProgram("xdg-open").isEmpty())
        return {};
    QString name;
    if (const QString query = core::findProgram("xdg-mime"); !query.isEmpty())
        if (const auto answer = core::runProgram({query, {"query", "default", "x-scheme-handler/mailto"}});
            answer.exitCode == 0)
            name = QString::fromUtf8(answer.output).trimmed().remove(".desktop");
    return name.isEmpty() ? "das Standardprogramm" : name;
}

void sendByLink(const QString& link, const QString& attachment) {
    const QString client = GetDefaultMailClient();
    if (client.isEmpty())
        return core::ui().fail("Es wurde kein E-Mail-Client auf Ihrem Computer gefunden!");
    const QString question = ConvertMsg(
        "Das Projekt wird als Anhang per E-Mail verschickt.@@n@@@@n@@Sie verwenden als E-Mail-Client @@1, Name des "
        "E-Mail-Clients@@@@n@@In diesem Fall müssen Sie das Projekt in Form der Datei@@n@@@@2, Dateipfad@@@@n@@selbst "
        "in Ihrem E-Mail-Client eintragen@@n@@Der Pfad der anzuhängenden Datei steht in der Zwischenablage.@@n@@Mit "
        "Strg^V können Sie den Pfad einfügen@@n@@@@n@@Soll Ihr E-Mail-Client jetzt gestartet werden?",
        {client, attachment});
    if (core::ui().message({question, core::Icon::Information, core::Buttons::YesNo}) != core::Answer::Yes)
        return;
    QApplication::clipboard()->setText(attachment);
    core::openWithDesktop(link);
}

}  // namespace

void SendEMailByMailClient(const QString& sAttachment, const QString& sWorker) {
    const QString recipient = core::setting(mailRecipientKey).value_or(QString()).trimmed();
    const QString link = "mailto:" + QString::fromLatin1(QUrl::toPercentEncoding(recipient, "@"));
    const QString composer = core::findProgram("xdg-email");
    if (composer.isEmpty())
        return sendByLink(link, sAttachment);

    const QString subject = ConvertMsg("Projekt: @@1, Name des Projekts@@", {baseName(sAttachment)});
    const QString body = ConvertMsg("Bearbeiter: @@1, Kurzbezeichnung des Bearbeiters@@@@n@@"
                                    "Verzeichnis des Projektes: @@2, Pfad auf das Projekt@@",
                                    {sWorker, parentFolder(sAttachment)})
                             .remove('\r');
    core::startProgram({composer, {"--utf8", "--subject", subject, "--body", body, "--attach", sAttachment, link}});
}

}  // namespace projmod
