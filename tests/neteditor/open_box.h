/// A question box of the window answered by a test as the user answers it, once the box is open.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

namespace neteditor {

/// Answers the next box for as long as it lives: a box that never came leaves no poll behind to answer the box of
/// a later test.
class [[nodiscard]] BoxAnswer {
public:
    explicit BoxAnswer(QTimer* poll) : pPoll(poll) {}
    BoxAnswer(BoxAnswer&& other) noexcept : pPoll(std::exchange(other.pPoll, nullptr)) {}
    BoxAnswer& operator=(BoxAnswer&&) = delete;
    ~BoxAnswer() { delete pPoll.data(); }

private:
    QPointer<QTimer> pPoll;
};

/// Once a box is open, `answer` answers it as the user does, while the returned answer lives.
inline BoxAnswer whenTheBoxIsOpen(std::function<void(QMessageBox&)> answer) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        answer(*box);
    });
    poll->start();
    return BoxAnswer(poll);
}

}  // namespace neteditor
