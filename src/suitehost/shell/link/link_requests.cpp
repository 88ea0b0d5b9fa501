#include "suitehost/shell/link/link_requests.h"

#include "applib/modules/module_registry.h"
#include "corelib/messages/template.h"
#include "corelib/project/naming.h"
#include "corelib/xml/document.h"
#include "platform/core/ui.h"
#include "suitehost/shell/windows/main_window.h"
#include "suitehost/shell/windows/module_window.h"

#include <QJsonDocument>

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

/// Stands in for the windows while a request is carried out. The drawing program waits for the answer, so nothing
/// may wait for a click meanwhile: what would have been told goes into the answer, and questions are declined.
class Collected final : public core::Ui {
public:
    explicit Collected(core::Ui& windows) : windows_(windows) {}

    core::Answer message(const core::Message& message) override {
        if (message.buttons == core::Buttons::Ok)
            texts_ << message.text;
        return core::decliningAnswer(message.buttons);
    }
    void showError(const core::ErrorReport& report) override { texts_ << report.description; }
    QString chooseFile(const core::FileRequest&) override { return {}; }
    void showHelp(const QString&) override {}
    void beep() override {}
    void keepAlive() override { windows_.keepAlive(); }

    /// What was told, and then `refusal` unless that was among it.
    QString answer(const QString& refusal) const {
        QStringList all = texts_;
        if (!refusal.isEmpty() && !all.contains(refusal))
            all << refusal;
        return all.join("\r\n");
    }

private:
    core::Ui& windows_;
    QStringList texts_;
};

/// Why the file cannot be opened for the drawing program before anything is made for it; empty if the project
/// manager decides. The project's own files have no window of their own, and a module that is not installed would
/// leave behind only the files made for it.
QString objectionTo(const CfrmMDIParent& window, const QString& path) {
    using applib::CZqModulDefs;
    const QString code = corelib::CPRFunc_t_::FileNameToModul(path);
    if (!corelib::CPRFunc_t_::IsZqFile(path) || !CZqModulDefs::IsProjectModul(code))
        return {};
    const applib::CZqModulDef& kind = CZqModulDefs::GetZqModulDef(code);
    if (!kind.m_bIsVisibleInTree)
        return corelib::ConvertMsg("Die Anlagenkurzbezeichnung @@1, Kurzbezeichnung der Anlage@@ im Pfad "
                                   "@@n@@@@2, Pfad auf die Anlage@@@@n@@ ist kein gültige Zq-Anlage.",
                                   {code, path});
    if (!window.product().modules.contains(kind.m_sExtension))
        return "Das Modul '" + kind.m_sDescription + "' ist nicht installiert.";
    return {};
}

/// The empty text, or why the request could not be carried out.
QString carryOut(CfrmMDIParent& window, const Request& request, const QJsonObject& given) {
    const QString path = given["sModulPath"].toString();
    if (QString objection = objectionTo(window, path); !objection.isEmpty())
        return objection;
    if (QString refusal = window.GetProjectManager().OpenModul(path); !refusal.isEmpty() || request.messageId == 0)
        return refusal;
    CfrmMDIChild* target = window.FindModulWindow(applib::ModuleFile::fromPath(path));
    if (!target)
        return "Das Modul '" + path + "' konnte nicht gestartet werden.";
    // The message comes from no module: its sender's file is empty.
    corelib::CZqXml message = messageFor(request, given);
    target->control().ReceiveZqModulMsg({}, message);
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

    Collected told(core::ui());
    QString refusal;
    {
        const core::UiScope scope(told);
        // Each request is handled by the main window's handler of its event, which names itself in a failure; the
        // failure is told to the drawing program like everything else.
        core::guarded(qPrintable("CfrmParent->ZqMessage_" + name),
                      [&] { refusal = carryOut(window, *request, given); });
    }
    return {{"sErr", told.answer(refusal)}};
}

}  // namespace suitehost
