/// A list that looks as usual but takes neither mouse nor keys.
#pragma once

#include <QListWidget>

namespace uikit {

class UCNonUserListBox : public QListWidget {
public:
    explicit UCNonUserListBox(QWidget* parent = nullptr) : QListWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    QListWidget& ListBox() { return *this; }
};

}  // namespace uikit
