#include "suitehost/shell/link/link_server.h"

#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "suitehost/shell/link/link_requests.h"
#include "suitehost/shell/windows/main_window.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

namespace suitehost {
namespace {

constexpr qint64 longestRequest = 64 << 20;
constexpr int patience = 2000;  // ms
/// A lock that names no process is being written by a start at this moment, or was left half written by one that
/// was stopped in it; after this long it is the second.
constexpr qint64 unnamedLockAge = 2000;  // ms
/// Between two looks at a running instance that has not answered yet.
constexpr int lookInterval = 200;  // ms
/// How often a link that could not be opened is tried again.
constexpr int retryInterval = 2000;  // ms

void reply(QLocalSocket& client, const QJsonObject& answer) {
    client.write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n');
    client.flush();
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
    // A lock that cannot be kept at all is no instance to share with: only another holder counts.
    if (!instanceLock_.tryLock() && instanceLock_.error() == QLockFile::LockFailedError) {
        // The lock's own test has found the process that it names running, collected or not. That number may have
        // been given again, even to another instance of this program with another home, after the start that wrote
        // the lock was killed; but the writer holds its lock for as long as it lives, so a named lock that can be
        // removed is left over. A lock that names no process is left over from a start stopped while writing it,
        // once it is older than a start needs for that. A lock written on another machine is never taken.
        qint64 pid = 0;
        QString host;
        QString program;
        const bool named = instanceLock_.getLockInfo(&pid, &host, &program);
        const qint64 age = QFileInfo(socketPath() + ".lock").lastModified().msecsTo(QDateTime::currentDateTime());
        if ((named && host != QSysInfo::machineHostName()) || (!named && age < unnamedLockAge) ||
            !instanceLock_.removeStaleLockFile() || !instanceLock_.tryLock())
            return false;
    }
    listen();
    return true;
}

bool LinkServer::raiseRunningInstance(int waitMs) const {
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(std::min(waitMs, patience)))
        return false;
    reply(socket, {{"request", "Raise"}});
    QElapsedTimer waited;
    waited.start();
    while (!socket.canReadLine() && waited.elapsed() < waitMs)
        if (!socket.waitForReadyRead(static_cast<int>(waitMs - waited.elapsed())))
            break;
    return socket.canReadLine();
}

LinkServer::Start LinkServer::claimOrRaise(int waitMs) {
    QElapsedTimer waited;
    waited.start();
    do {
        if (claim())
            return Start::claimed;
        // Asked in short turns: an instance that ends meanwhile leaves its lock to this start.
        if (raiseRunningInstance(std::min<qint64>(patience, std::max<qint64>(waitMs - waited.elapsed(), 1))))
            return Start::raised;
        QThread::msleep(lookInterval);
    } while (waited.elapsed() < waitMs);
    return Start::unanswered;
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
