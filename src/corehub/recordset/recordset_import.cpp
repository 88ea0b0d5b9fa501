/// Importing records from a text file, one a line.
#include "corehub/recordset/recordset.h"

#include "corelib/text/ascii_fields.h"
#include "platform/core/encoding.h"
#include "platform/core/files.h"

#include <QFile>
#include <QScopeGuard>

namespace corehub {
namespace {

using corelib::RecordsetError;
using corelib::Values;
using corelib::ZqBaseObj_t_;

// Compares the records and not the pointers, so a second copy with equal keys counts as present in
// the set. That is how a key repeated within the file is noticed.
struct KeyOrder {
    bool operator()(const RecordPtr& left, const RecordPtr& right) const { return left->compare(*right, 0) < 0; }
};

/// False if the file refuses for want of a parent record.
bool unlessOrphan(const auto& write) {
    try {
        write();
        return true;
    } catch (const store::Error& error) {
        // Any other refusal travels on and ends the whole import, while a missing parent costs
        // just the one record or row.
        if (error.kind() != store::Error::Kind::MissingParent)
            throw;
        return false;
    }
}

QString logLine(const Values& keys) {
    QStringList parts;
    for (const core::Variant& key : keys)
        parts << '\'' + key.toString() + '\'';
    return parts.join(", ");
}

}  // namespace

void CZqRecordset::readAsc(const QString& path, bool bWasCleared, bool bAll) {
    // Without an attached record object the lines are read by the table's own columns.
    std::istringstream file;
    try {
        file.str(core::readFile(path).toStdString());
    } catch (const core::Error&) {
        throw RecordsetError(Code::OpenPath, "Couldn't open path: " + path);
    }

    QStringList duplicates;
    failingAs(Code::Import, [&] { transact([&] { importLines(file, path, bWasCleared, bAll, duplicates); }); });

    // Reached only once the transaction has succeeded; a failed import throws before this and logs
    // no duplicates.
    if (QFile log(ErrLogPath()); !duplicates.isEmpty() && log.open(QIODevice::Append))
        log.write(core::toWindows1252(TblName() + ":\r\n" + duplicates.join("\r\n") + "\r\n"));
}

void CZqRecordset::importLines(std::istream& file, const QString& path, bool wasCleared, bool all,
                               QStringList& duplicates) {
    ZqBaseObj_t_& record = carrier();
    corelib::zq_convert::ZqStrStream_t_ line;
    record.setStream(&line);
    // The carrier outlives `line`, so it must let go of the stream on every way out, exceptions
    // included.
    const auto endTransfer = qScopeGuard([&] { record.setStream(nullptr); });

    // The records join the cache together, which is fast in whatever order the file has them.
    std::set<RecordPtr, KeyOrder> imported;
    BlockSet rows;
    for (std::int32_t number = 0; corelib::zq_convert::convertCurLine(line, file, number, path);) {
        record.setLine(number);
        record.copyStruct(all ? ZqBaseObj_t_::ascInAll : ZqBaseObj_t_::ascInMarked);
        const Values& keys = stored().pack(record);
        if (layout().hasEmptyKey(keys))
            continue;
        // The row's present lines are needed to spot duplicates, and because the row is later
        // written whole.
        if (Numeric())
            fetch(keys);

        RecordPtr copy = record.clone();
        if (cache().find(record).size() > 0 || imported.contains(copy)) {
            duplicates << logLine(keys);
            continue;
        }
        // Numeric lines just note their row for later. Other records go to the file at once: as
        // new rows if the table was cleared, otherwise through putRow, which also copes with a row
        // the file has but the cache lacks.
        const bool accepted = unlessOrphan([&] {
            if (Numeric())
                rows.add(layout().normalized(keys, layout().storedKeyCount()));
            else if (wasCleared)
                stored().addRow(keys);
            else if (stored().putRow(keys, false))
                rekeyChildren(keys, keys);
        });
        if (accepted)
            imported.insert(imported.end(), std::move(copy));
    }

    std::vector<RecordPtr> records;
    // Elements of a set are const, so each node is extracted to move its pointer out. Taking the
    // first each time yields key order.
    while (!imported.empty())
        records.push_back(std::move(imported.extract(imported.begin()).value()));
    // Must come before the rows are written, since writeRow packs their lines from the cache.
    cache().merge(std::move(records));
    writeImportedRows(rows);
    ok_ = true;
}

void CZqRecordset::writeImportedRows(const BlockSet& rows) {
    for (const Values& row : rows.within({})) {
        const Range lines = rangeOf(row);
        // A row without a parent leaves the cache again, with all its lines, so that the cache
        // does not show what the file refused.
        if (!unlessOrphan([&] { writeRow(lines, Write::Update); }))
            cache().erase(lines);
        cache().unwritten.removeWithin(row);
    }
}

}  // namespace corehub
