/*
 * Walks from a start room to an end room on an iterator of its own and reads the records of each
 * room passed. The current room of that iterator is the only walking position, so setting an end,
 * testing the interval or starting a walk moves it, and `nextRec` must directly follow `firstRec`
 * or another `nextRec`.
 */
#include "datalink/rooms/room_interval.h"

#include "corelib/records/recordset.h"

namespace datalink {

void CRoomIntervall_t_::init(const RecordsetPtr& buildings, const RecordsetPtr& storeys, const RecordsetPtr& flats,
                             const RecordsetPtr& rooms) {
    rooms_.emplace().init(buildings, storeys, flats, rooms);
}

bool CRoomIntervall_t_::startIntervall(const QString& sGeb, const QString& sStock, const QString& sWohn,
                                       const QString& sRaum) {
    start_ = existing({sGeb, sStock, sWohn, sRaum});
    return start_.has_value();
}

bool CRoomIntervall_t_::endIntervall(const QString& sGeb, const QString& sStock, const QString& sWohn,
                                     const QString& sRaum) {
    end_ = existing({sGeb, sStock, sWohn, sRaum});
    return end_.has_value();
}

bool CRoomIntervall_t_::testStartEndIntervall() {
    if (!isUsable() || !existing(*start_))
        return false;
    // Starts at the start room, so equal ends succeed at once.
    while (!rooms_->EqualRoom(*end_))
        if (!rooms_->NextRoom(false))
            return false;
    return true;
}

bool CRoomIntervall_t_::firstRec(corelib::IZqRecordset& aRec) {
    // `nextRec` moves before it reads, so the start room's own records are tried here.
    return isUsable() && existing(*start_) && (readRecords(aRec) || nextRec(aRec));
}

bool CRoomIntervall_t_::nextRec(corelib::IZqRecordset& aRec) {
    // The end room is tested before stepping, so its records are read but no room after it.
    while (isUsable() && !rooms_->EqualRoom(*end_) && rooms_->NextRoom())
        if (readRecords(aRec))
            return true;
    return false;
}

/// Also makes the room current.
std::optional<RoomKeys> CRoomIntervall_t_::existing(const RoomKeys& keys) {
    if (!rooms_ || !rooms_->GotoRoom(keys[0], keys[1], keys[2], keys[3]))
        return std::nullopt;
    // Returns the keys as found, which fills in those that were left empty.
    return rooms_->GetCurRoomKeys();
}

bool CRoomIntervall_t_::readRecords(corelib::IZqRecordset& records) const {
    for (int level = 0; level < roomLevels; ++level)
        records.setValue(roomLevelNames[level], rooms_->GetCurRoomKeys()[level]);
    return records.readBlock(roomLevels);
}

}  // namespace datalink
