/// Shows a module's warnings and errors in a grid, and tells the module which one the user picks.
#pragma once

#include "corelib/messages/message_list.h"

#include <QObject>
#include <QPointer>

namespace gridctl {
class CGridctlCtrl;
}

namespace applib {

class CZqErrList : public QObject, public corelib::CZqErrList {
    Q_OBJECT

public:
    CZqErrList();

    /// Shows the messages as they are now: their kind in column 0, their text in column 1. The owner
    /// prepares those columns, and calls this again after adding messages.
    void setZqTGrErr(gridctl::CGridctlCtrl& window);

Q_SIGNALS:
    /// The current row has moved to this message.
    void ZqErrHighlight(const corelib::CZqErrMsg& errMsg);
    /// The user wants to go to the place that the message concerns.
    void ZqErrSelect(const corelib::CZqErrMsg& errMsg);

private:
    /// A copy, as a listener may well recalculate and so replace the list.
    std::optional<corelib::CZqErrMsg> messageAt(int row) const;
    void listen();
    /// False when the help file is missing, which is then said.
    bool showHelp() const;

    QPointer<gridctl::CGridctlCtrl> window_;
};

}  // namespace applib
