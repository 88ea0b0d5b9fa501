/// What a window knows of the files and the project around its net: the stem of its files, the module that
/// reads them, the storey and view-setting tables and the project's rooms.
#pragma once

#include "corelib/text/room_number.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace corelib {
class IZqRecordset;
}  // namespace corelib

namespace bldmodel {

class ZqCalcElementList_t_;

/// The room hierarchy of the project the net belongs to, from the top: buildings, storeys, flats and rooms.
/// Each level's table has the keys of the level above and its own, "Gebaeude", "Stock", "Wohnung" and "Raum";
/// the rooms carry their name in the column "Name". The tables belong to the window's host.
struct ZqRoomTables_t_ {
    corelib::IZqRecordset* apLevels[4] = {nullptr, nullptr, nullptr, nullptr};

    bool isOpen() const { return apLevels[0] && apLevels[1] && apLevels[2] && apLevels[3]; }
    corelib::IZqRecordset& rooms() const { return *apLevels[3]; }
};

/// The calculation context of a window: the stem of its files and the module that reads them.
struct ZqCalcData_t_ {
    ZqCalcData_t_(QString modulPath, QString modulExt, QString modulShort, std::int16_t version,
                  ZqCalcElementList_t_* list = nullptr, QString symbolDescExt = {}, QString symbolBinExt = {});

    QString sModulPath;  ///< the stem of all the window's files
    QString sModulName;  ///< its last component
    QString sModulExt;   ///< suffix of the net file
    QString sModulShort;
    QString sSymbolDescExt;
    QString sSymbolBinExt;
    std::int16_t nVersion;
    ZqCalcElementList_t_* pCalcElementList;
    /// The storey table of the window: columns "Stock", "PartName", "lowerVisible", "upperVisible".
    corelib::IZqRecordset* pStoreys = nullptr;
    /// The view settings of the window, one record per DXF background: columns "DxfPath", "PosX",
    /// "PosY", "PosZ" (m), "DxfUnit" (metres per drawing unit) and the height range shown with it,
    /// "upperVisible" and "lowerVisible" (m).
    corelib::IZqRecordset* pViewSettings = nullptr;
    /// The name of a room of the project by its number; empty for a room it does not know. Without it rooms
    /// have no names.
    std::function<QString(const corelib::ZqRaumNrTeile_t_&)> roomName;
    /// Where the data form reads and writes room names; closed when the host has none.
    ZqRoomTables_t_ roomTables;

    QString netFilePath() const { return sModulPath + sModulExt; }
    /// A background's file as stored: a relative path counts from the net's folder, so that a project moved or
    /// unpacked elsewhere keeps its plans.
    QString dxfFilePath(const QString& stored) const;
};

}  // namespace bldmodel
