#include "suitehost/shell/link/link_server.h"

#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "suitehost/shell/link/link_requests.h"
#include "suitehost/shell/windows/main_window.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QStandardPaths>

namespace suitehost {
namespace {

constexpr qint64 longestRequest = 64 << 20;
constexpr int patience = 2000;  // ms
/// How often a link that could not be opened is tried again.
constexpr int retryInterval = 2000;  // ms

void reply(QLocalSocket& client, const QJsonObject& answer) {
    client.write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n');
}

}  // namespace

LinkServer::LinkServer() : instanceLock_(socketPath() + ".lock") {
    instanceLock_.setStaleLockTime(0);  // stale only when its process is gone
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &LinkServer::acceptWaiting);
    retry_.setInterval(retryInterval);
    connect(&retry_, &QTimer::timeout, this, [this] {
        if (listen())
            retry_.stop();
    });
}

bool LinkServer::listen() {
    QLocalServer::removeServer(socketPath());  // left behind by a crash
    return server_.listen(socketPath());
}

QString LinkServer::socketPath() {
    const QByteArray home = QCryptographicHash::hash(core::configFolder().toUtf8(), QCryptographicHash::Sha256);
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return core::joinPath(runtime.isEmpty() ? core::configFolder() : runtime, "omnivar-" + home.toHex().left(12));
}

bool LinkServer::claim() {
    if (!instanceLock_.tryLock() && instanceLock_.error() == QLockFile::LockFailedError)
        return false;
    listen();
    return true;
}

void LinkServer::raiseRunningInstance() const {
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (socket.waitForConnected(patience)) {
        reply(socket, {{"request", "Raise"}});
        socket.waitForBytesWritten(patience);
    }
}

void LinkServer::serve(CfrmMDIParent& window) {
    window_ = &window;
    if (!server_.isListening()) {
        // Told once; other programs reach the window as soon as a later try succeeds.
        core::guarded("CfrmParent->CreateZqServer", [this] {
            throw core::Error("Die Verbindung für andere Programme kann nicht geöffnet werden: " +
                              server_.errorString());
        });
        retry_.start();
    }
    acceptWaiting();
}

void LinkServer::acceptWaiting() {
    while (window_ && server_.hasPendingConnections()) {
        const QPointer<QLocalSocket> client = server_.nextPendingConnection();
        connect(
            client, &QLocalSocket::readyRead, this, [this, client] { answerWaiting(client); }, Qt::QueuedConnection);
        connect(
            client, &QLocalSocket::disconnected, this,
            [this, client] {
                answerWaiting(client);
                if (client)
                    client->deleteLater();
            },
            Qt::QueuedConnection);
        answerWaiting(client);
    }
}

// A request may open a dialog, during which the client can go away.
void LinkServer::answerWaiting(const QPointer<QLocalSocket>& client) {
    while (window_ && client && client->canReadLine()) {
        const QJsonObject answer = answerLinkRequest(*window_, client->readLine());
        if (client && client->state() == QLocalSocket::ConnectedState)
            reply(*client, answer);
    }
    if (client && client->bytesAvailable() > longestRequest) {
        client->skip(client->bytesAvailable());
        reply(*client, {{"error", "The request is too long."}});
        client->disconnectFromServer();
    }
}

}  // namespace suitehost
