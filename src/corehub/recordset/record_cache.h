/// Records in key order, and the blocks that recordsets have read from them.
#pragma once

#include "corelib/records/record.h"

#include <set>
#include <span>

namespace corehub {

using RecordPtr = std::unique_ptr<corelib::ZqBaseObj_t_>;

/// Blocks, each named by its leading keys. The empty list names the whole table.
class BlockSet {
public:
    void add(corelib::Values block) { blocks_.insert(std::move(block)); }
    void clear() { blocks_.clear(); }
    /// Whether the block, or one that contains it, is in the set.
    bool covers(std::span<const core::Variant> block) const;
    /// The blocks that lie within `block`, itself included.
    std::vector<corelib::Values> within(std::span<const core::Variant> block) const;
    void removeWithin(std::span<const core::Variant> block);
    void removeCovering(std::span<const core::Variant> block);
    /// Gives the blocks within `from` the leading keys `to`.
    void move(const corelib::Values& from, const corelib::Values& to);

private:
    struct Order {
        using is_transparent = void;
        bool operator()(std::span<const core::Variant> left, std::span<const core::Variant> right) const;
    };
    std::set<corelib::Values, Order> blocks_;
};

/// Whether `keys` begins with the keys of `block`.
bool isWithin(std::span<const core::Variant> keys, std::span<const core::Variant> block);

/// Indexes into a cache, from `begin` to before `end`.
struct Range {
    int begin = 0;
    int end = 0;

    int size() const { return end - begin; }
    bool contains(int index) const { return index >= begin && index < end; }
};

/// One recordset's window on a cache. The cache keeps it right while records come and go.
struct Cursor {
    static constexpr int nothing = -1;

    RecordPtr key;           ///< its leading keys select the records
    int keyCount = nothing;  ///< how many of them; 0 selects all
    Range range;
    int position = 0;  ///< within the range

    int index() const { return range.begin + position; }
};

class RecordCache {
public:
    void watch(Cursor& cursor) { cursors_.push_back(&cursor); }
    void unwatch(Cursor& cursor) { std::erase(cursors_, &cursor); }

    int size() const { return static_cast<int>(records_.size()); }
    corelib::ZqBaseObj_t_& at(int index) const { return *records_[index]; }
    /// Where the record with these keys is or would be: a range of one or of none.
    Range find(const corelib::ZqBaseObj_t_& key) const;
    /// The records whose first `keyCount` keys are those of `key`.
    Range block(const corelib::ZqBaseObj_t_& key, int keyCount) const;
    /// Finds the range for the cursor's key.
    void aim(Cursor& cursor) const;

    /// At the index that `find` gave.
    void insert(int index, RecordPtr record);
    /// Adds records that come in key order. A record that is held already takes the data of the new one, so
    /// pointers to it stay valid.
    void merge(std::vector<RecordPtr> records);
    void erase(Range range);
    /// Lets `change` give the records of a range, and the cursors' keys, other leading keys. No record
    /// outside the range may have those.
    void rekey(Range range, const std::function<void()>& change);
    void clear();

    /// Blocks of which every stored record is here.
    BlockSet complete;
    /// Rows of a numeric table that have changed here and wait to be written.
    BlockSet unwritten;

private:
    void rearrange(const std::function<void()>& change);

    std::vector<RecordPtr> records_;
    std::vector<Cursor*> cursors_;
};

}  // namespace corehub
