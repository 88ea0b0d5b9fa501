#include "corehub/recordset/stored_table.h"

#include "corehub/recordset/table_description.h"
#include "corelib/records/record_errors.h"
#include "corelib/records/recordset.h"
#include "platform/core/locale.h"
#include "platform/store/schema.h"

namespace corehub {
namespace {

using corelib::RecordsetError;
using corelib::Values;
using corelib::ZqBaseObj_t_;
using Code = RecordsetError::Code;

store::KeyedTable openRows(store::Database& database, const QString& name) {
    try {
        return {database, name};
    } catch (const store::Error& error) {
        // A file that lacks one of its tables, or holds it in another form, is damaged or was not written by this
        // program: the user learns which file it is and what is wrong with it.
        const QString cause =
            store::hasTable(database, name)
                ? core::localized("Ihre Tabelle '%1' ist nicht so aufgebaut, wie dieses Programm sie liest (%2).",
                                  "Its table '%1' is not laid out as this program reads it (%2).")
                      .arg(name, error.description())
                : core::localized("Ihr fehlt die Tabelle '%1'.", "Its table '%1' is missing.").arg(name);
        throw core::Refusal(core::refusedFile(database.path(), cause).text(),
                            core::errc::objectBase + static_cast<int>(Code::NoDataTable));
    }
}

/// A row the file will not take says first what was being done, then the file's own reason. A missing parent
/// or a taken key is left as it is: the recordset has codes of its own for them.
template <class Work, class Fault>
decltype(auto) refusedAs(Fault&& fault, Work&& work) {
    try {
        return work();
    } catch (const store::Error& error) {
        if (error.kind() != store::Error::Kind::Other && error.kind() != store::Error::Kind::ReadOnly)
            throw;
        corelib::throwError(corelib::ZqDbTemp_t_::Error_t_(fault(error.kind()), ": " + error.description()));
    }
}

/// A file that takes no writes refuses to begin a new row. Any other refusal comes as the row is written, which
/// is the same for a new row as for a changed one.
corelib::BufferFault adding(store::Error::Kind kind) {
    return kind == store::Error::Kind::ReadOnly ? corelib::BufferFault::AddRefused
                                                : corelib::BufferFault::UpdateRefused;
}
corelib::BufferFault updating(store::Error::Kind) {
    return corelib::BufferFault::UpdateRefused;
}

}  // namespace

void StoredTable::addRow(Keys keys) {
    refusedAs(adding, [&] { rows_.insert(keys, blob()); });
}

// A refusal names what the file was asked for: a row to add, or one to change.
bool StoredTable::putRow(Keys keys, bool expected) {
    bool added = false;
    return refusedAs([&](store::Error::Kind kind) { return added ? adding(kind) : updating(kind); },
                     [&] { return rows_.put(keys, blob(), expected, &added); });
}

void StoredTable::rekeyRow(Keys oldKeys, Keys newKeys) {
    bool added = false;
    refusedAs([&](store::Error::Kind kind) { return added ? adding(kind) : updating(kind); },
              [&] { rows_.rekey(oldKeys, newKeys, blob(), &added); });
}

StoredTable::StoredTable(store::Database& database, const QString& name)
    : rows_(openRows(database, name)), path_(database.path()), name_(name) {
    TableDescription description = describeTable(database, name);
    const int keyCount = static_cast<int>(description.keyNames.size());
    bool matches = rows_.keyCount() <= keyCount && keyCount <= std::ssize(description.fields);
    for (int i = 0; matches && i < rows_.keyCount(); ++i)
        matches = columnOf(description.fields[i]).type == rows_.shape().columns[i].type;
    if (!matches)
        throw RecordsetError(Code::Open, "couldn't create recordsets: the keys of '" + name + "' are not as described");
    layout_ = std::make_shared<corelib::RecordLayout>(std::move(description.fields), keyCount, rows_.keyCount());
    buffer_.init(layout_);
}

StoredTable::Keys StoredTable::rowKeys(Keys keys) const {
    return keys.first(std::min<std::size_t>(keys.size(), layout_->storedKeyCount()));
}

std::vector<RecordPtr> StoredTable::read(Keys leadingKeys, const ZqBaseObj_t_& prototype, const BlockSet& skipped) {
    std::vector<RecordPtr> records;
    // The file hands the rows out in key order. That is checked on each record while it is fresh in memory: a
    // second pass over a large block would have to fetch every record again.
    bool ordered = true;
    rows_.read(rowKeys(leadingKeys), [&](Keys keys, QByteArrayView blob) {
        if (layout_->isNumeric() && skipped.covers(keys))
            return;
        try {
            for (buffer_.startRow(keys, blob); buffer_.loadChunk();) {
                ZqBaseObj_t_& record = *records.emplace_back(prototype.clone());
                buffer_.load(record);
                ordered = ordered && (records.size() < 2 || records[records.size() - 2]->compare(record, 0) <= 0);
            }
        } catch (const corelib::ZqDbTemp_t_::Error_t_& error) {
            if (error.type() != corelib::BufferFault::DamagedRecord)
                throw;
            throw core::refusedFile(path_, core::localized("Ein Datensatz ihrer Tabelle '%1' ist beschädigt: %2",
                                                           "A record of its table '%1' is damaged: %2")
                                               .arg(name_, error.finding()));
        }
    });
    if (!ordered)
        std::ranges::stable_sort(
            records, [](const RecordPtr& left, const RecordPtr& right) { return left->compare(*right, 0) < 0; });
    return records;
}

const Values& StoredTable::pack(ZqBaseObj_t_& record) {
    buffer_.saveFirst(record);
    return buffer_.savedKeys();
}

const Values& StoredTable::pack(const RecordCache& cache, Range row) {
    buffer_.saveFirst(cache.at(row.begin));
    for (int i = row.begin + 1; i < row.end; ++i)
        buffer_.saveNext(cache.at(i));
    return buffer_.savedKeys();
}

Values StoredTable::valuesOf(ZqBaseObj_t_& record) {
    buffer_.loadVariant(record);
    return buffer_.get_Value();
}

void StoredTable::setLeadingKeys(ZqBaseObj_t_& record, Keys keys) {
    buffer_.loadVariant(record);
    std::ranges::copy(keys, buffer_.values().begin());
    buffer_.saveVariant(record);
}

RecordPtr StoredTable::keyRecord(Keys keys, const ZqBaseObj_t_& prototype) {
    RecordPtr record = prototype.clone();
    std::ranges::copy(keys, buffer_.values().begin());
    buffer_.saveVariant(*record);
    return record;
}

}  // namespace corehub
