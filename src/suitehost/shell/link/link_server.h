/// The local socket through which a second start and the CAD-link program reach the running program.
/// Only the same user can connect. The requests are listed in docs/cad-link.md.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QPointer>
#include <QTimer>

namespace suitehost {

class CfrmMDIParent;

class LinkServer : public QObject {
public:
    LinkServer();

    /// One for each configuration folder, so that a portable copy runs beside an installed one.
    static QString socketPath();

    /// False if another instance is running.
    bool claim();
    void raiseRunningInstance() const;
    /// Requests that came before this have waited. A link that could not be opened is told of and tried again.
    void serve(CfrmMDIParent& window);
    bool isListening() const { return server_.isListening(); }

private:
    bool listen();
    void acceptWaiting();
    void answerWaiting(const QPointer<QLocalSocket>& client);

    QLockFile instanceLock_;
    QLocalServer server_;
    QTimer retry_;
    QPointer<CfrmMDIParent> window_;
};

}  // namespace suitehost
