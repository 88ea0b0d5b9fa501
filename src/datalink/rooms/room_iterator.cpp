/*
 * Walks a tree of buildings, storeys, flats and rooms depth first over four recordsets, each
 * holding the block of entries below the current entry of the level above. `read` loads such a
 * block, and `scan` and `enter` call each other to go down until a room is reached, so branches
 * without rooms are passed over. `depth_` counts the levels that have a current entry, and
 * `ReadCurRoomKeys` copies the keys of just those into `keys_`. The recordsets may stand elsewhere
 * after a failed move, while `keys_` still names the last room.
 */
#include "datalink/rooms/room_iterator.h"

#include "corelib/records/recordset.h"
#include "datalink/checked.h"
#include "datalink/source/datasource.h"
#include "platform/core/text.h"

#include <algorithm>
#include <map>

namespace datalink {
namespace {

constexpr int roomLevel = roomLevels - 1;

/// Going to a room has always named the iterator so.
constexpr char gotoPlaceName[] = "CRoomInterator";

bool isBlank(const QString& key) {
    return key.trimmed().isEmpty();
}

/// Equal for keys that name the same room.
RoomKeys comparable(RoomKeys keys) {
    // "Raum 1 " and "raum 1" become equal. Leading blanks still make a difference.
    for (QString& key : keys)
        key = core::withoutTrailingBlanks(key).toCaseFolded();
    return keys;
}

QString describe(const RoomKeys& keys) {
    return QString("\r\nGebäude: %1\r\nStock: %2\r\nWohnung: %3\r\nRaum: %4\r\n")
        .arg(keys[0], keys[1], keys[2], keys[3]);
}

}  // namespace

void CRoomIterator_t_::init(const RecordsetPtr& buildings, const RecordsetPtr& storeys, const RecordsetPtr& flats,
                            const RecordsetPtr& rooms) {
    levels_ = {{{buildings->clone()}, {storeys->clone()}, {flats->clone()}, {rooms->clone()}}};
    // The room level gets no `order`, so rooms are walked in the order of their block and the
    // levels above by `orderField`.
    for (int level = 0; level < roomLevel; ++level) {
        levels_[level].order = std::make_shared<CZQCMDatasource>(std::vector<ColumnSettings>{{.field = orderField}});
        levels_[level].order->SetDSZqRecordset(levels_[level].recordset);
    }
    read(0);
    depth_ = 0;
    keys_ = {};
}

// Looks only at the keys and reads no records; `TestExistCurRoom` does that.
bool CRoomIterator_t_::ExistRoom() const {
    return std::ranges::none_of(keys_, isBlank);
}

bool CRoomIterator_t_::EqualRoom(const RoomKeys& keys) const {
    return comparable(keys) == comparable(keys_);
}

// Asks the recordset of the last filled key: with a building and a storey set, that is level 1.
// Reading through a clone leaves the walk's own block alone. No keys at all count as existing, and
// a failure is shown and gives false.
bool CRoomIterator_t_::TestExistCurRoom() {
    return guardedOr(
        false,
        [&] {
            // Every entry has its parents, so the deepest one answers for all.
            const corelib::Values filled(keys_.begin(), std::ranges::find(keys_, QString()));
            return filled.empty() || recordset(countOf(filled) - 1).clone()->readBlockOf(filled);
        },
        placeName);
}

bool CRoomIterator_t_::FirstRoom() {
    return gotoEnd(Forward);
}

bool CRoomIterator_t_::LastRoom() {
    return gotoEnd(Backward);
}

bool CRoomIterator_t_::NextRoom(bool bReReadBlock) {
    bool moved = false;
    // A failure in the middle of a step leaves the levels out of line with each other, so the room
    // named by the keys is looked up again. `moved` is still false then.
    if (!core::guarded(this, [&] { moved = step(Forward, bReReadBlock); }))
        GotoRoom(Gebaeude(), Stock(), Wohnung(), Raum());
    return moved;
}

bool CRoomIterator_t_::PreviousRoom(bool bReReadBlock) {
    if (!recordset(0).isEmpty())
        return step(Backward, bReReadBlock);
    GotoRoom(Gebaeude(), Stock(), Wohnung(), Raum());
    return false;
}

bool CRoomIterator_t_::GotoRoom(const QString& sGebaeude, const QString& sStock, const QString& sWohnung,
                                const QString& sRaum) {
    const RoomKeys wanted = {sGebaeude, sStock, sWohnung, sRaum};
    const auto details = [&] { return describe(wanted); };
    // `locate` does not fail when an entry is missing but leaves the deeper keys empty, hence the
    // additional `ExistRoom`.
    return guardedWith(
               details, [&] { locate(wanted); }, gotoPlaceName) &&
           ExistRoom();
}

bool CRoomIterator_t_::GotoRoomLast(const QString& sGebaeude, const QString& sStock, const QString& sWohnung,
                                    const QString& sRaum) {
    const RoomKeys wanted = {sGebaeude, sStock, sWohnung, sRaum};
    if (!GotoRoom(sGebaeude, sStock, sWohnung, sRaum))
        return false;
    // The first level left open. With only a building given it is 1, and the last storey
    // containing a room is sought, then its last flat and room. With all keys given it equals
    // `roomLevels` and nothing more is done.
    const int openLevel = static_cast<int>(std::ranges::find_if(wanted, isBlank) - wanted.begin());
    const auto details = [&] { return describe(wanted); };
    guardedWith(
        details,
        [&] {
            if (openLevel < roomLevels && enter(openLevel, Backward))
                ReadCurRoomKeys();
        },
        gotoPlaceName);
    return true;
}

corelib::IZqRecordset& CRoomIterator_t_::recordset(int level) const {
    requireSet(levels_[level].recordset);
    return *levels_[level].recordset;
}

void CRoomIterator_t_::read(int level) {
    // The parent level must already stand on its entry, because its keys select the block.
    const bool any = recordset(level).readBlockOf(level == 0 ? corelib::Values() : recordset(level - 1).keys());
    depth_ = any ? level + 1 : level;
    // A new block needs a new sort; the old row order belongs to the block before.
    if (const DatasourcePtr& order = levels_[level].order)
        order->Sort(orderField);
}

bool CRoomIterator_t_::find(int level, const QString& key) {
    corelib::IZqRecordset& entries = recordset(level);
    entries.setValue(roomLevelNames[level], key);
    return !entries.isEmpty() && entries.goTo();
}

bool CRoomIterator_t_::scan(int level, int position, Direction direction) {
    const DatasourcePtr& order = levels_[level].order;
    for (; position >= 0 && position < recordset(level).BlockSize(); position += direction) {
        // `position` counts in sorted order, while the recordset wants the row of its block.
        recordset(level).goToPos(order ? order->SortRowToRow(position) : position);
        if (level == roomLevel || enter(level + 1, direction))
            return true;
    }
    return false;
}

bool CRoomIterator_t_::enter(int level, Direction direction) {
    read(level);
    return scan(level, direction == Forward ? 0 : recordset(level).BlockSize() - 1, direction);
}

// Also false when the room found is the one that was current before, so the answer means that the
// walk has moved.
bool CRoomIterator_t_::gotoEnd(Direction from) {
    const RoomKeys before = keys_;
    const bool found = enter(0, from);
    ReadCurRoomKeys();
    return found && !EqualRoom(before);
}

bool CRoomIterator_t_::step(Direction direction, bool reRead) {
    // Brings all levels back to `keys_` first, which is needed if the recordsets have moved or
    // their data changed since the last step.
    if (reRead && !(ExistRoom() && GotoRoomZqRs()))
        return false;
    // Tries the deepest level first and goes up when a block is used up: after the last room of a
    // flat the next flat is entered, and after the last flat the next storey.
    for (int level = depth_ - 1; level >= 0; --level) {
        const DatasourcePtr& order = levels_[level].order;
        const int row = recordset(level).ActualPos();
        if (scan(level, (order ? order->RowToSortRow(row) : row) + direction, direction)) {
            ReadCurRoomKeys();
            return true;
        }
    }
    return false;
}

void CRoomIterator_t_::locate(const RoomKeys& wanted) {
    keys_ = {};
    for (int level = 0; level < roomLevels; ++level) {
        read(level);
        // An empty key takes the first entry that leads to a room; a given key must match.
        if (!(wanted[level].isEmpty() ? scan(level, 0, Forward) : find(level, wanted[level]))) {
            // `read` has already counted this level as filled, so it is taken back. If the
            // building is found but not the storey, `depth_` is 1 and only the building's key is
            // set.
            depth_ = level;
            break;
        }
    }
    ReadCurRoomKeys();
}

bool CRoomIterator_t_::GotoRoomZqRs() {
    constexpr std::array<const char*, roomLevels> levelWords = {"Gebäude", "Stockwerk", "Wohnung", "Raum"};
    // Follows `keys_` down from the building. The first entry that is gone ends the loop by an
    // exception, which is shown and turned into false; `keys_` stays as it was.
    return core::guarded(this, [&] {
        for (int level = 0; level < roomLevels; ++level) {
            read(level);
            if (!find(level, keys_[level]))
                throw core::Error(core::errc::objectBase,
                                  QString("%1 %2 nicht mehr gefunden.").arg(levelWords[level], keys_[level]));
        }
    });
}

void CRoomIterator_t_::ReadCurRoomKeys() {
    // Levels without a current entry get an empty key, so no key of an earlier room is left
    // behind.
    for (int level = 0; level < roomLevels; ++level)
        keys_[level] = level < depth_ ? recordset(level).text(roomLevelNames[level]) : QString();
}

void SortOrderNumRooms(CZQCMDatasource& roomList, const RecordsetPtr& buildings, const RecordsetPtr& storeys,
                       const RecordsetPtr& flats, const RecordsetPtr& rooms) {
    roomList.BeginnSelfMadeSort();
    CRoomIterator_t_ walk;
    walk.init(buildings, storeys, flats, rooms);
    if (!walk.FirstRoom())
        return;

    // Maps the keys of each list row to its stored row, so that the walk below can find rows by
    // room. The first `roomLevels` columns of the list must hold the keys in level order.
    std::map<RoomKeys, int> storedRows;
    for (int row = 0, count = roomList.GetCountRows(); row < count; ++row) {
        RoomKeys keys;
        for (int level = 0; level < roomLevels; ++level)
            keys[level] = roomList.VA(level, row).toString();
        // For rows with equal keys `emplace` keeps the first.
        storedRows.emplace(comparable(keys), roomList.SortRowToRow(row));
    }

    int position = 0;
    do {
        // `position` advances only on a match, so rooms missing from the list leave no gaps in the
        // numbering.
        if (const auto found = storedRows.find(comparable(walk.GetCurRoomKeys())); found != storedRows.end())
            roomList.SetRowSelfMadeSort(found->second, position++);
    } while (walk.NextRoom(false));
    roomList.EndSelfMadeSort();
}

}  // namespace datalink
