/// The rooms from a start room to an end room, for walking the records that hang on them:
///
///     for (bool more = interval.firstRec(*radiators); more; more = interval.nextRec(*radiators))
///         print(*radiators);  // its block holds the records of one room
#pragma once

#include "datalink/rooms/room_iterator.h"

namespace datalink {

/// Everything answers false before `init`, and the walks do so until both ends are set.
class CRoomIntervall_t_ {
public:
    void init(const RecordsetPtr& buildings, const RecordsetPtr& storeys, const RecordsetPtr& flats,
              const RecordsetPtr& rooms);

    /// False if there is no such room; that end is then unset.
    bool startIntervall(const QString& sGeb, const QString& sStock, const QString& sWohn, const QString& sRaum);
    bool endIntervall(const QString& sGeb, const QString& sStock, const QString& sWohn, const QString& sRaum);
    /// The end room does not come before the start room.
    bool testStartEndIntervall();

    /// Go to the next room that has records in `aRec`, whose keys begin with the room's, and read them.
    bool firstRec(corelib::IZqRecordset& aRec);
    bool nextRec(corelib::IZqRecordset& aRec);

private:
    std::optional<RoomKeys> existing(const RoomKeys& keys);
    bool isUsable() const { return start_ && end_; }
    bool readRecords(corelib::IZqRecordset& records) const;

    std::optional<CRoomIterator_t_> rooms_;
    std::optional<RoomKeys> start_;
    std::optional<RoomKeys> end_;
};

}  // namespace datalink
