/// A question box of the window answered by a test as the user answers it, once the box is open.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace neteditor {

/// Once a box is open, `answer` answers it as the user does.
inline void whenTheBoxIsOpen(std::function<void(QMessageBox&)> answer) {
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
}

}  // namespace neteditor
