/// Tells those who hold on to a recordset, such as the clipboard, that its connection is closing.
#pragma once

#include <QObject>

namespace corelib {
class IZqRecordset;
}

namespace corehub {

class ConnectionEvents : public QObject {
    Q_OBJECT

Q_SIGNALS:
    /// Once for each table of a closing connection, newest first. The recordset still works.
    void tableClosing(corelib::IZqRecordset* recordset);
};

/// For the connections of all containers.
ConnectionEvents& connectionEvents();

}  // namespace corehub
