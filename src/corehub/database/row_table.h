/// Reads and writes a table as plain rows, for a calculation. The windows share the table's recordset; its block and
/// position stay as they are, and it sees what is written.
#pragma once

#include "corehub/database/connection.h"
#include "corehub/database/row_record.h"

#include <algorithm>
#include <optional>

namespace corehub {

template <class Row>
class RowTable {
public:
    RowTable() = default;
    /// The parent table must have been opened before.
    explicit RowTable(CZqConnection& connection)
        : shared_(connection.getCTable(std::make_unique<RowRecord<Row>>())), cursor_(shared_->clone()) {}

    const corelib::RecordsetPtr& recordset() const { return shared_; }

    /// The values of the shared recordset, with those that were set but not yet written.
    Row current() const { return rowOf(shared_->ZqBaseObjPtr()); }

    /// In key order.
    std::vector<Row> read(const corelib::Values& leadingKeys = {}) const {
        cursor_->readBlockOf(leadingKeys);
        std::vector<Row> rows;
        for (int i = 0; i < cursor_->BlockSize(); ++i)
            rows.push_back(rowOf(cursor_->goToCachePos(i)));
        return rows;
    }

    /// The first row with these keys.
    std::optional<Row> find(const corelib::Values& leadingKeys) const {
        if (!cursor_->readBlockOf(leadingKeys))
            return std::nullopt;
        return rowOf(cursor_->goToCachePos(0));
    }

    /// Adds or replaces a row of a table that is not numeric, unless it is stored just so.
    void write(const Row& row) {
        if (find(keyValues(row)) != row)
            put(row);
    }

    /// The same, but adds no row: a recordset keeps the values of one that was deleted.
    void change(const Row& row) {
        if (const std::optional<Row> stored = find(keyValues(row)); stored && *stored != row)
            put(row);
    }

    /// Makes `lines`, which are in order, the block of a numeric table. Lines that are unchanged are passed over.
    void writeLines(const corelib::Values& blockKeys, const std::vector<Row>& lines) {
        const std::vector<Row> stored = read(blockKeys);
        if (stored.empty() && lines.empty())
            return;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i >= stored.size() || stored[i] != lines[i])
                put(lines[i]);
        }
        for (const Row& old : stored) {
            if (!std::ranges::binary_search(lines, old.Zeile, {}, &Row::Zeile))
                remove(old);
        }
        if (lines.empty()) {
            cursor_->delBlock();
            return;
        }
        // Also without a change of ours: the lines that an editor has updated are still waiting for this.
        rowOf(cursor_->attached()) = lines.front();
        cursor_->updateBlockZqBaseObj();
    }

private:
    static Row& rowOf(corelib::ZqBaseObj_t_* record) { return dynamic_cast<RowRecord<Row>&>(*record).row(); }

    static core::Variant keyValue(KeyText key) { return key.text; }
    static core::Variant keyValue(std::int32_t key) { return key; }
    static corelib::Values keyValues(const Row& row) {
        return std::apply([](auto... keys) { return corelib::Values{keyValue(keys)...}; }, keyOf(row));
    }

    bool sharedHoldsCursorRow() const {
        return corelib::compareKeyValues(shared_->keys(), cursor_->keys(), cursor_->KeyCount()) == 0;
    }

    void put(const Row& row) {
        rowOf(cursor_->attached()) = row;
        cursor_->updateZqBaseObj();
        if (sharedHoldsCursorRow())
            shared_->setTemplate(cursor_->Template());
    }

    void remove(const Row& row) {
        rowOf(cursor_->attached()) = row;
        cursor_->delZqBaseObj();
        // Or its next `updateBlock` would bring the line back.
        if (sharedHoldsCursorRow())
            shared_->goToPos(shared_->ActualPos());
    }

    corelib::RecordsetPtr shared_;
    corelib::RecordsetPtr cursor_;
};

}  // namespace corehub
