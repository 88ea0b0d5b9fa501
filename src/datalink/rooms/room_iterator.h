/// Walks the rooms of a module database: buildings, storeys and flats by their order numbers, the rooms of a
/// flat by their keys. What holds no room is stepped over.
#pragma once

#include "datalink/rooms/room_tables.h"
#include "datalink/source/source_types.h"

namespace datalink {

/// Building, storey, flat, room.
using RoomKeys = std::array<QString, roomLevels>;

/// Works on clones, so the caller's recordsets do not move. Keys come without trailing blanks and compare
/// without regard to case.
class CRoomIterator_t_ {
public:
    /// The user knows the iterator's routines under this object name, in front of their failures.
    static constexpr char placeName[] = "CRoomIterator";

    void init(const RecordsetPtr& buildings, const RecordsetPtr& storeys, const RecordsetPtr& flats,
              const RecordsetPtr& rooms);

    const QString& Gebaeude() const { return keys_[0]; }
    const QString& Stock() const { return keys_[1]; }
    const QString& Wohnung() const { return keys_[2]; }
    const QString& Raum() const { return keys_[3]; }
    const RoomKeys& GetCurRoomKeys() const { return keys_; }
    /// A room is current.
    bool ExistRoom() const;
    bool EqualRoom(const RoomKeys& keys) const;
    /// The current room is still in the database, as far as its keys are filled.
    bool TestExistCurRoom();

    /// These two also answer false if that room was current already.
    bool FirstRoom();
    bool LastRoom();
    /// At either end the keys stay. Without `bReReadBlock` the step is faster and misses what others have
    /// changed in the tables.
    bool NextRoom(bool bReReadBlock = true);
    bool PreviousRoom(bool bReReadBlock = true);
    /// An empty key stands for the first entry of its level that holds a room.
    bool GotoRoom(const QString& sGebaeude, const QString& sStock, const QString& sWohnung, const QString& sRaum);
    /// The last room below the keys that are given.
    bool GotoRoomLast(const QString& sGebaeude, const QString& sStock, const QString& sWohnung, const QString& sRaum);

private:
    enum Direction { Backward = -1, Forward = 1 };

    struct Level {
        RecordsetPtr recordset;
        DatasourcePtr order;  ///< none for the rooms
    };

    corelib::IZqRecordset& recordset(int level) const;
    /// Reads the entries below the current one of the level above.
    void read(int level);
    bool find(int level, const QString& key);
    /// From a position of a level on, to the first room that is met.
    bool scan(int level, int position, Direction direction);
    bool enter(int level, Direction direction);
    bool gotoEnd(Direction from);
    bool step(Direction direction, bool reRead);
    void locate(const RoomKeys& wanted);
    /// Reads all levels again for the current room, and shows an error if it is gone.
    bool GotoRoomZqRs();
    void ReadCurRoomKeys();

    std::array<Level, roomLevels> levels_;
    int depth_ = 0;  ///< so many levels, from the top, stand on an entry
    RoomKeys keys_;
};

/// Shows the rows of a room list in walking order. Its first four columns, of a table in memory, hold the keys.
void SortOrderNumRooms(CZQCMDatasource& roomList, const RecordsetPtr& buildings, const RecordsetPtr& storeys,
                       const RecordsetPtr& flats, const RecordsetPtr& rooms);

}  // namespace datalink
