#include "journey_fixture.h"
#include "suitehost/shell/link/link_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

namespace journeys {
namespace {

using namespace testing_support;

/// A drawing program asks the program over its link to open files of the example and to show things in them.
class CadLink : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        ASSERT_TRUE(link.claim());
        link.serve(*window);
        client.connectToServer(suitehost::LinkServer::socketPath());
        ASSERT_TRUE(client.waitForConnected(2000));
    }

    /// The answer's `sErr`.
    QString ask(const QString& request, const QString& file, const QString& parameters) {
        const QString line =
            QString(R"({"request": "%1", "sModulPath": "%2"%3})")
                .arg(request, path("Beispiel.zq3/" + file), parameters.isEmpty() ? "" : ", " + parameters);
        client.write(line.toUtf8() + '\n');
        EXPECT_TRUE(QTest::qWaitFor([&] { return client.canReadLine(); }, 20000)) << line.toStdString();
        return QJsonDocument::fromJson(client.readLine()).object()["sErr"].toString();
    }

    int projectManagers() const {
        return static_cast<int>(std::ranges::count_if(window->moduleWindows(), [](suitehost::CfrmMDIChild* child) {
            return child->GetModulProp().Modul() == "PR";
        }));
    }

    suitehost::LinkServer link;
    QLocalSocket client;
};

TEST_F(CadLink, WhatCannotBeDoneIsAnsweredAtOnceInTheAnswerAndMakesNoFile) {
    const QString room = R"("sBuild": "1", "sFloor": "EG", "sApp": "", "sRoom": "003")";
    const QStringList before = QDir(path("Beispiel.zq3")).entryList(QDir::Files);
    const struct {
        const char* file;
        const char* request;
        QString parameters;
        QString answer;  ///< a part of it; nothing for success
    } requests[] = {
        {"Beispiel_PR.zq3", "OnOpenModul", "", "ist kein gültige Zq-Anlage"},
        {"Beispiel_PR.zq3", "OnGotoRoom", room, "ist kein gültige Zq-Anlage"},
        {"Netz_RC.zq3", "OnShowElemNr", R"("lElemNr": 4711)", "Das Modul 'Rohrnetz' ist nicht installiert."},
        {"Beispiel_HK.zq3", "OnGotoHK", room + R"(, "sHk": "HK1")", "Das Modul 'Heizkörper' ist nicht installiert."},
        // The components module takes no message of the drawing program, and says so each time.
        {"Beispiel_BT.zq3", "OnGotoRoom", room, "Unbekannte BtZqModulMsg_t_ 0"},
        {"Beispiel_BT.zq3", "OnReadXML", R"("sXML": "<ZQ/>")", "Unbekannte BtZqModulMsg_t_ 0"},
        {"Beispiel_EV.zq3", "OnShowElemNr", R"("lElemNr": 4711)", ""},
    };
    for (const auto& [file, request, parameters, answer] : requests) {
        const QString sErr = ask(request, file, parameters);
        // Told once, and not as a window that waits for a click while the drawing program waits for the answer.
        if (answer.isEmpty())
            EXPECT_EQ(sErr, "") << file << " " << request;
        else
            EXPECT_EQ(sErr.count(answer), 1) << file << " " << request << ": " << sErr.toStdString();
        EXPECT_EQ(ui.shown(), "") << file << " " << request;
        ui.messages.clear();
        ui.errors.clear();
    }
    EXPECT_EQ(QDir(path("Beispiel.zq3")).entryList(QDir::Files), before);
    EXPECT_EQ(projectManagers(), 1);
    EXPECT_EQ(window->barOwner()->GetModulProp().Modul(), "EV");
}

}  // namespace
}  // namespace journeys
