#include "suitehost/shell/link/link_requests.h"

#include "corelib/xml/document.h"
#include "suitehost/shell/windows/main_window.h"
#include "suitehost/shell/windows/module_window.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

namespace suitehost {
namespace {

constexpr int messageVersion = 100;

struct Parameter {
    const char* name;
    const char* leaf;  ///< its name in the message to the module
    bool isNumber = false;
};

struct Request {
    QString name;
    int messageId;  ///< 0 if the module gets no message
    std::vector<Parameter> parameters;
};

const Request* findRequest(const QString& name) {
    static const std::vector<Request> requests{
        {"OnOpenModul", 0},
        {"OnGotoRoom", 1, {{"sBuild", "Gebaeude"}, {"sFloor", "Stock"}, {"sApp", "Wohnung"}, {"sRoom", "Raum"}}},
        {"OnGotoHK",
         2,
         {{"sBuild", "Gebaeude"}, {"sFloor", "Stock"}, {"sApp", "Wohnung"}, {"sRoom", "Raum"}, {"sHk", "Hk"}}},
        {"OnReadASCIIFile", 3, {{"sASCIIPath", "ASCIIFile"}}},
        {"OnReadXMLFile", 4, {{"sXMLFile", "XMLFile"}}},
        {"OnReadXML", 5, {{"sXML", "XML"}}},
        {"OnShowElemNr", 6, {{"lElemNr", "ElemNr", true}}},
    };
    const auto found = std::ranges::find(requests, name, &Request::name);
    return found == requests.end() ? nullptr : &*found;
}

/// The name of the first parameter that is missing or of the wrong type; null if all is well.
const char* faultyParameter(const Request& request, const QJsonObject& given) {
    if (!given["sModulPath"].isString())
        return "sModulPath";
    for (const Parameter& parameter : request.parameters) {
        const QJsonValue value = given[parameter.name];
        if (parameter.isNumber ? !value.isDouble() || value.toInt() != value.toDouble() : !value.isString())
            return parameter.name;
    }
    return nullptr;
}

corelib::CZqXml messageFor(const Request& request, const QJsonObject& given) {
    corelib::CZqXml message(messageVersion);
    message.addBranch("MMMTyp", [&] { message.addLeave("Modul", "RB"); });
    message.addBranch("ZQ_RB_MMM", request.messageId, [&] {
        for (const Parameter& parameter : request.parameters) {
            const QJsonValue value = given[parameter.name];
            message.addLeave(parameter.leaf, parameter.isNumber ? core::Variant(value.toInt()) : value.toString());
        }
    });
    return message;
}

/// Hands the module its message once the answer has gone: whatever the module does with it, dialogs included, the
/// drawing program is not kept waiting. A failure is shown under the request's name.
void deliverLater(CfrmMDIChild& target, QString routine, corelib::CZqXml message) {
    QTimer::singleShot(
        0, &target, [target = QPointer(&target), routine = std::move(routine), message = std::move(message)]() mutable {
            core::guarded(qPrintable(routine), [&] {
                if (target)
                    target->control().ReceiveZqModulMsg({}, message);
            });
        });
}

/// The empty text, or why the request could not be carried out.
QString carryOut(CfrmMDIParent& window, const Request& request, const QJsonObject& given) {
    const QString path = given["sModulPath"].toString();
    if (QString refusal = window.GetProjectManager().OpenModul(path); !refusal.isEmpty() || request.messageId == 0)
        return refusal;
    CfrmMDIChild* target = window.FindModulWindow(applib::ModuleFile::fromPath(path));
    if (!target)
        return "Das Modul '" + path + "' konnte nicht gestartet werden.";
    deliverLater(*target, "CfrmParent->ZqMessage_" + request.name, messageFor(request, given));
    return {};
}

}  // namespace

QJsonObject answerLinkRequest(CfrmMDIParent& window, const QByteArray& line) {
    const QJsonObject given = QJsonDocument::fromJson(line).object();
    const QString name = given["request"].toString();
    if (name == "ReadyToSend")
        return {{"bOk", true}};
    if (name == "Raise") {
        window.bringToFront();
        return {};
    }
    const Request* request = findRequest(name);
    if (!request)
        return {{"error", "Expected one JSON object with a known \"request\"."}};
    if (const char* parameter = faultyParameter(*request, given))
        return {{"error", QString("\"%1\" is missing or of the wrong type.").arg(parameter)}};

    QString sErr;
    core::guarded(qPrintable("CfrmParent->ZqMessage_" + name), [&] {
        try {
            sErr = carryOut(window, *request, given);
        } catch (const std::exception& error) {
            sErr = QString::fromUtf8(error.what());
            throw;
        }
    });
    return {{"sErr", sErr}};
}

}  // namespace suitehost
