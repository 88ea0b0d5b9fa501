#pragma once

#include <QApplication>
#include <QTimer>

#include <cstdlib>

/// Ends the process once a widget of that class has been painted, and all that is painted with it.
class EndWhenPainted : public QObject {
public:
    explicit EndWhenPainted(const char* className) : className_(className) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->inherits(className_))
            QTimer::singleShot(0, [] { std::_Exit(EXIT_SUCCESS); });
        return false;
    }

private:
    const char* className_;
};
