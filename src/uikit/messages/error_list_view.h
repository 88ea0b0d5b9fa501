/// The list of a module's warnings and errors, under a line that tells how to use it.
#pragma once

#include "corelib/messages/message_list.h"

#include <QWidget>

class QListWidget;

namespace uikit {

class CzqErrListView : public QWidget {
    Q_OBJECT
public:
    explicit CzqErrListView(QWidget* parent = nullptr);

    /// Shows the messages that the list holds now, and none once the list is cleared. Throws at a
    /// message of an unknown kind.
    void showList(corelib::CZqErrList& list);
    void Clear();

    const std::vector<corelib::CZqErrMsg>& messages() const { return messages_; }
    QListWidget& rows() const { return *rows_; }

Q_SIGNALS:
    /// The current row has moved to this message.
    void ZqErrHighlight(const corelib::CZqErrMsg& errMsg);
    /// A double click: the user wants to be taken to the input that the message is about.
    void ZqErrSelect(const corelib::CZqErrMsg& errMsg);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void announce(void (CzqErrListView::*signal)(const corelib::CZqErrMsg&), int row);
    void showHelp() const;

    QListWidget* rows_;
    std::vector<corelib::CZqErrMsg> messages_;
};

}  // namespace uikit
