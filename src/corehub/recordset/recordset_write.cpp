/// Writing, renaming and deleting records.
#include "corehub/recordset/recordset.h"
#include "corelib/records/record_errors.h"

namespace corehub {

using corelib::RecordsetError;
using corelib::Values;
using corelib::ZqBaseObj_t_;

// The result refers to the stored table's buffer, which the next pack overwrites; copy it to keep
// it longer, as rename does. The check throws before file or cache has changed.
const Values& CZqRecordset::packWithKeys(ZqBaseObj_t_& record) {
    const Values& keys = stored().pack(record);
    if (layout().hasEmptyKey(keys))
        throw RecordsetError(Code::EmptyKey, "try to update record with empty key part");
    return keys;
}

void CZqRecordset::touchRow(Keys keys) {
    // The mark is per stored row, so lines of the same row share it. It is set last, after the
    // fetch: a failed read leaves the row unmarked, and the next call tries again.
    const Keys row = stored().rowKeys(keys);
    if (cache().unwritten.covers(row))
        return;
    if (!isOpen())
        throw RecordsetError(Code::ConnectionClosed, "connection is closed");
    // A row is written whole, so the cache needs all its lines. A template stands for the row as it is.
    if (attached())
        fetch(row);
    cache().unwritten.add({row.begin(), row.end()});
}

void CZqRecordset::write(ZqBaseObj_t_& record, Write kind) {
    const Values& keys = packWithKeys(record);
    // Has to precede the search below, as fetching the row may add records and shift the indexes.
    if (Numeric())
        touchRow(keys);
    RecordCache& records = cache();
    // If nothing is found, the empty range's begin is where the record belongs in key order.
    const Range place = records.find(record);
    const bool held = place.size() > 0;

    // The file comes first, so a refusal leaves the cache as it was. Numeric lines skip this step
    // and wait for writeBlock.
    if (!Numeric() && kind == Write::Append)
        stored().addRow(keys);
    else if (!Numeric() && stored().putRow(keys, held))
        rekeyChildren(keys, keys);

    if (!held)
        records.insert(place.begin, record.clone());
    else if (&records.at(place.begin) != &record)
        records.at(place.begin).copyData(record);
    // Changing a cached record leaves the position alone.
    if (cursor_.range.contains(place.begin) && !(held && attached()))
        cursor_.position = place.begin - cursor_.range.begin;
    ok_ = true;
    valuesDeleted_ = false;
}

void CZqRecordset::update() {
    failingAs(attached() ? Code::WriteObject : Code::Update, [&] { write(valuesAsRecord(), Write::Update); });
}

void CZqRecordset::append() {
    failingAs(attached() ? Code::WriteObject : Code::Append, [&] { write(valuesAsRecord(), Write::Append); });
}

void CZqRecordset::updateZqBaseObj() {
    failingAs(Code::WriteObject, [&] { write(requireAttached(), Write::Update); });
    loadValues(*attached());
}

void CZqRecordset::appendZqBaseObj() {
    failingAs(Code::WriteObject, [&] { write(requireAttached(), Write::Append); });
    loadValues(*attached());
}

void CZqRecordset::updateCache() {
    ZqBaseObj_t_& record = *goToCacheCurPos();
    // The object has changed already; if the file refuses, the rollback reads it again.
    failingAs(Code::UpdateCache, [&] { transact([&] { write(record, Write::Update); }); });
    loadValues(record);
}

// Packs all lines of the range into one stored row, so the range must hold the complete row and at
// least one line; pack reads the first without checking.
void CZqRecordset::writeRow(Range row, Write kind) {
    const Keys keys = stored().rowKeys(stored().pack(cache(), row));
    if (kind == Write::Append)
        stored().addRow(keys);
    else if (stored().putRow(keys, true))
        rekeyChildren(keys, keys);
}

void CZqRecordset::writeBlock(ZqBaseObj_t_* record, Write kind) {
    if (!Numeric())
        throw RecordsetError(Code::NotNumeric, "not numeric");
    RecordCache& records = cache();
    const int rowKeyCount = layout().storedKeyCount();
    BlockSet rows;
    // A null record means there is none to add first, as after a deletion.
    if (record && !isEmpty()) {
        write(*record, Write::Update);
        rows.add(layout().normalized(stored().pack(*record), rowKeyCount));
    }
    // What waits in other blocks is written too, unless only new rows are wanted.
    const Keys scope = kind == Write::Append && block_ ? stored().rowKeys(*block_) : Keys();
    for (Values& row : records.unwritten.within(scope))
        rows.add(std::move(row));
    // Cached objects may have been changed in place.
    for (int i = cursor_.range.begin; attached() && i < cursor_.range.end;) {
        rows.add(layout().normalized(stored().pack(records.at(i)), rowKeyCount));
        i = records.block(records.at(i), rowKeyCount).end;
    }

    const std::vector<Values> all = rows.within({});
    transact([&] {
        for (const Values& row : all) {
            // A row that still has lines is written whole. One with none left is deleted from the
            // file, and the children's caches drop what belonged to it.
            if (const Range lines = rangeOf(row); lines.size() > 0) {
                writeRow(lines, kind);
            } else {
                stored().rows().erase(row);
                dropChildren(row);
            }
        }
    });
    // The marks go only after the transaction has succeeded; after a failure the rows still count
    // as unwritten.
    for (const Values& row : all)
        records.unwritten.removeWithin(row);
    // The block may have shrunk: position 5 in a block of 3 becomes 2.
    if (!isEmpty())
        goToPos(std::min(cursor_.position, BlockSize() - 1));
}

void CZqRecordset::updateBlock() {
    failingAs(Code::WriteBlock, [&] { writeBlock(valuesDeleted_ ? nullptr : &valuesAsRecord(), Write::Update); });
}

void CZqRecordset::appendBlock() {
    failingAs(Code::WriteBlock, [&] { writeBlock(valuesDeleted_ ? nullptr : &valuesAsRecord(), Write::Append); });
}

void CZqRecordset::updateBlockZqBaseObj() {
    failingAs(Code::WriteBlock, [&] { writeBlock(&requireAttached(), Write::Update); });
}

void CZqRecordset::rename() {
    if (isEmpty())
        return;
    failingAs(Code::Rename, [&] {
        if (cursor_.position >= BlockSize())
            throw RecordsetError(Code::Rename, "there is no current record");
        ZqBaseObj_t_& record = current();
        const Values from = stored().pack(record);
        // The new values go into a copy, so the cached record stays untouched until the new key
        // has been accepted.
        const RecordPtr renamed = record.clone();
        buffer().saveVariant(*renamed);
        const Values to = packWithKeys(*renamed);

        const auto refuseIf = [&](bool taken) {
            if (taken && !isWithin(to, from))
                throw store::Error(core::localized("Es gibt bereits einen Datensatz mit diesem Schlüssel.",
                                                   "There is already a record with this key."));
        };
        // For a numeric table the fetched cache can answer whether the key is taken, and both rows
        // are marked, since the line may leave one and join another. Otherwise the file is asked,
        // because the cache may not have the record, and the row is rekeyed there at once.
        if (Numeric()) {
            fetch(to);
            refuseIf(cache().find(*renamed).size() > 0);
            touchRow(from);
            touchRow(to);
        } else {
            refuseIf(stored().rows().contains(to));
            stored().rekeyRow(from, to);
        }

        // Runs before copyData, as it finds the records by their old keys. It changes just the
        // keys; copyData brings the other fields.
        rekeyCached(from, to);
        record.copyData(*renamed);
        if (!Numeric())
            rekeyChildren(from, to);
        // The recordset follows a record that has left its block.
        if (attached() && !isWithin(to, *block_))
            openBlock({to.begin(), to.begin() + std::ssize(*block_)});
        goToRecord(record);
    });
}

void CZqRecordset::erase(ZqBaseObj_t_& record) {
    const Values keys = stored().pack(record);
    // An ordinary record is deleted from the file here. A numeric line leaves only the cache, and
    // its row is marked for the next block write.
    if (!Numeric()) {
        stored().rows().erase(keys);
        dropChildren(keys);
    } else if (attached()) {
        fetch(keys);
    }
    const Range found = cache().find(record);
    if (Numeric() && found.size() > 0)
        touchRow(keys);

    const int position = cursor_.position;
    cache().erase(found);
    valuesDeleted_ = true;
    // In cache mode the attached object takes on the record now at the cursor. In template mode
    // ok_ turns false and the position is put back, even if records remain.
    ok_ = attached() && !isEmpty();
    if (ok_)
        attached()->copyData(current());
    else if (!isEmpty())
        cursor_.position = position;
}

void CZqRecordset::del() {
    failingAs(Code::Delete, [&] { erase(valuesAsRecord()); });
}

void CZqRecordset::delZqBaseObj() {
    // Leaves the value array showing the record about to be deleted, which is the state
    // valuesDeleted_ describes.
    loadValues(requireAttached());
    failingAs(Code::Delete, [&] { erase(*attached()); });
}

void CZqRecordset::eraseBlock() {
    ok_ = false;
    if (!block_)
        return;
    const Values keys = *block_;
    // With one stored key, block {A, 3} is a line of row {A}. The row is touched before the
    // erasure so that its other lines are cached; writeBlock then writes them back, or deletes the
    // row if none is left.
    if (std::ssize(keys) > layout().storedKeyCount()) {
        // One line of a numeric row, whose other lines stay.
        touchRow(keys);
        cache().erase(cursor_.range);
        writeBlock(nullptr, Write::Update);
    } else {
        stored().rows().erase(keys);
        dropChildren(keys);
        cache().erase(cursor_.range);
        // The shared cache may have other blocks waiting, so only marks within these keys go. A
        // template's own cache holds just this block, and all its marks can go.
        cache().unwritten.removeWithin(attached() ? Keys(keys) : Keys());
    }
    valuesDeleted_ = true;
}

void CZqRecordset::delBlock() {
    failingAs(Code::DeleteBlock, [&] {
        valuesAsRecord();
        eraseBlock();
    });
}

void CZqRecordset::delBlockZqBaseObj() {
    requireAttached();
    failingAs(Code::DeleteBlock, [&] { eraseBlock(); });
}

}  // namespace corehub
