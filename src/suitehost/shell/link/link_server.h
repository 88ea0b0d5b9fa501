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

    enum class Start {
        claimed,     ///< this is the only instance
        raised,      ///< the running instance has come to the front
        unanswered,  ///< another instance holds the lock but did not answer
    };

    /// False if another instance is running. A lock left by one that is gone is taken over.
    bool claim();
    /// True once the running instance has answered that it comes to the front.
    bool raiseRunningInstance(int waitMs = 2000) const;
    /// Claims the lock, or has the instance that holds it come to the front, trying both for `waitMs`.
    Start claimOrRaise(int waitMs);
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
