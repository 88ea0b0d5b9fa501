/// A table as it lies in the file: turns rows into record objects and back. It keeps no records.
#pragma once

#include "corehub/recordset/record_cache.h"
#include "corelib/records/buffer.h"
#include "platform/store/keyed_table.h"

namespace corehub {

class StoredTable {
public:
    using Keys = store::KeyedTable::Keys;

    /// Throws a `RecordsetError` if the table is missing or does not match its description.
    StoredTable(store::Database& database, const QString& name);

    const std::shared_ptr<const corelib::RecordLayout>& layout() const { return layout_; }
    /// Those of `keys` that are columns of the file; they name a row.
    Keys rowKeys(Keys keys) const;
    store::KeyedTable& rows() { return rows_; }

    /// The records of the rows that `leadingKeys` names, in key order, as copies of `prototype`, but for the rows in
    /// `skipped`.
    std::vector<RecordPtr> read(Keys leadingKeys, const corelib::ZqBaseObj_t_& prototype, const BlockSet& skipped = {});

    /// Packs the record for `blob`, and answers its keys. Both hold until the next packing.
    const corelib::Values& pack(corelib::ZqBaseObj_t_& record);
    /// The same for the records of one row of a numeric table.
    const corelib::Values& pack(const RecordCache& cache, Range row);
    QByteArrayView blob() const { return buffer_.savedBlob(); }

    /// These write the packed record as the row of `keys`. A row the file will not take fails with what was being
    /// done and the file's own reason; a taken key or a missing parent is thrown as the file reports it.
    void addRow(Keys keys);
    /// True if the keys were stored in another case (see `store::KeyedTable::put`).
    bool putRow(Keys keys, bool expected);
    /// Gives the row of `oldKeys` the keys `newKeys`, the rows below it too.
    void rekeyRow(Keys oldKeys, Keys newKeys);

    corelib::Values valuesOf(corelib::ZqBaseObj_t_& record);
    void setLeadingKeys(corelib::ZqBaseObj_t_& record, Keys keys);
    /// A copy of `prototype` with these leading keys, to search a cache with.
    RecordPtr keyRecord(Keys keys, const corelib::ZqBaseObj_t_& prototype);

private:
    store::KeyedTable rows_;
    QString path_;  ///< of the file, for telling the user which one is damaged
    QString name_;
    std::shared_ptr<const corelib::RecordLayout> layout_;
    corelib::ZqDbTemp_t_ buffer_;
};

}  // namespace corehub
