/// The records that were copied from one table. They are read back from the last added to the first.
#pragma once

#include "corehub/recordset/record_cache.h"

namespace corehub {

class RecordClipboard {
public:
    void add(corelib::Values record) {
        entries_.push_back(std::move(record));
        sorted_.clear();
    }
    void clear() { *this = {}; }
    int size() const { return static_cast<int>(entries_.size()); }

    void rewind() { unread_ = entries_.size(); }
    /// Null after the first entry.
    const corelib::Values* next() { return unread_ == 0 ? nullptr : &entries_[--unread_]; }

    /// The entries with these leading keys, in key order. Of a record that was copied twice, the later copy.
    std::span<const corelib::Values* const> block(const corelib::Values& keys, int keyCount);

private:
    std::vector<corelib::Values> entries_;
    std::size_t unread_ = 0;
    std::vector<const corelib::Values*> sorted_;  ///< made on demand
};

}  // namespace corehub
