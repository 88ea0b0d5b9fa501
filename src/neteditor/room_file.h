/// The room tables the net editor names rooms in: those of the net's project when they carry room names, else
/// a room file of the net's own beside it.
#pragma once

#include "bldmodel/document/data_container.h"
#include "corehub/database/connection.h"

#include <QString>

#include <array>

namespace neteditor {

/// The suffix of the room file that a net keeps beside it when its project has no room names.
inline constexpr const char* netRoomFileSuffix = "_rcr.zq3";

class RoomFile {
public:
    /// Opens the room tables for the net at the base path, making the net's own room file when it is needed
    /// and missing. Throws when neither can be opened.
    void open(const QString& basePath);
    void close();
    /// The file the tables come from; empty while closed.
    QString path() const { return sPath; }
    bldmodel::ZqRoomTables_t_ tables() const;

private:
    QString sPath;
    corehub::ConnectionPtr pConnection;
    std::array<corelib::RecordsetPtr, 4> aTables;
};

/// The folder of the editor's nets: "Netze" in the user's documents folder, which `OMNIVAR_HOME` moves with the
/// suite's other folders.
QString netsFolder();
/// The base path of the net the editor opens when it is given none: "netz" in the nets' folder, which is made when
/// missing.
QString defaultNetBase();
/// The path of the net named on the command line: a bare name ("haus9") is one of the nets' folder, as the editor
/// looks for and makes its nets there; a path counts from the folder the editor was started in.
QString startNetPath(const QString& argument);

/// The project's room file for a net in a project folder ("<Name>.zq3/<Name>_RB.zq3"); empty otherwise.
QString projectRoomFile(const QString& basePath);
/// Makes a room file with the four levels and the room names.
void createRoomFile(const QString& path);

}  // namespace neteditor
