#include "corehub/recordset/record_cache.h"

namespace corehub {
namespace {

using corelib::Values;
using corelib::ZqBaseObj_t_;
using Keys = std::span<const core::Variant>;

bool sortsBefore(const RecordPtr& left, const RecordPtr& right) {
    return left->compare(*right, 0) < 0;
}

}  // namespace

bool isWithin(Keys keys, Keys block) {
    const auto same = [](const core::Variant& a, const core::Variant& b) {
        return corelib::compareKeyValues(a, b) == 0;
    };
    return keys.size() >= block.size() && std::ranges::equal(keys.first(block.size()), block, same);
}

bool BlockSet::Order::operator()(Keys left, Keys right) const {
    for (std::size_t i = 0; i < std::min(left.size(), right.size()); ++i)
        if (const int order = corelib::compareKeyValues(left[i], right[i]))
            return order < 0;
    return left.size() < right.size();
}

bool BlockSet::covers(Keys block) const {
    for (std::size_t count = 0; count <= block.size(); ++count)
        if (blocks_.contains(block.first(count)))
            return true;
    return false;
}

std::vector<Values> BlockSet::within(Keys block) const {
    std::vector<Values> found;
    for (auto entry = blocks_.lower_bound(block); entry != blocks_.end() && isWithin(*entry, block); ++entry)
        found.push_back(*entry);
    return found;
}

void BlockSet::removeWithin(Keys block) {
    for (auto entry = blocks_.lower_bound(block); entry != blocks_.end() && isWithin(*entry, block);)
        entry = blocks_.erase(entry);
}

void BlockSet::removeCovering(Keys block) {
    for (std::size_t count = 0; count <= block.size(); ++count)
        if (const auto entry = blocks_.find(block.first(count)); entry != blocks_.end())
            blocks_.erase(entry);
}

void BlockSet::move(const Values& from, const Values& to) {
    std::vector<Values> moved = within(from);
    removeWithin(from);
    removeWithin(to);
    for (Values& block : moved) {
        std::ranges::copy(to, block.begin());
        add(std::move(block));
    }
}

Range RecordCache::find(const ZqBaseObj_t_& key) const {
    // Records mostly arrive in order.
    if (records_.empty() || records_.back()->compare(key, 0) < 0)
        return {size(), size()};
    const auto place =
        std::ranges::partition_point(records_, [&](const RecordPtr& record) { return record->compare(key, 0) < 0; });
    const int index = static_cast<int>(place - records_.begin());
    return {index, (*place)->compare(key, 0) == 0 ? index + 1 : index};
}

Range RecordCache::block(const ZqBaseObj_t_& key, int keyCount) const {
    if (keyCount == 0)
        return {0, size()};
    const auto countBelow = [&](int limit) {
        const auto below = [&](const RecordPtr& record) { return record->compare(key, keyCount) < limit; };
        return static_cast<int>(std::ranges::partition_point(records_, below) - records_.begin());
    };
    return {countBelow(0), countBelow(1)};
}

void RecordCache::aim(Cursor& cursor) const {
    if (cursor.keyCount == Cursor::nothing)
        cursor.range = {};
    else
        cursor.range = cursor.keyCount == 0 ? Range{0, size()} : block(*cursor.key, cursor.keyCount);
    cursor.position = std::clamp(cursor.position, 0, std::max(0, cursor.range.size() - 1));
}

void RecordCache::insert(int index, RecordPtr record) {
    for (Cursor* cursor : cursors_) {
        if (cursor->keyCount == Cursor::nothing)
            continue;
        const int order = cursor->keyCount == 0 ? 0 : record->compare(*cursor->key, cursor->keyCount);
        if (order == 0 && cursor->range.size() > 0 && index <= cursor->index())
            ++cursor->position;
        if (order < 0)
            ++cursor->range.begin;
        if (order <= 0)
            ++cursor->range.end;
    }
    records_.insert(records_.begin() + index, std::move(record));
}

void RecordCache::rearrange(const std::function<void()>& change) {
    std::vector<const ZqBaseObj_t_*> current;
    for (const Cursor* cursor : cursors_)
        current.push_back(cursor->range.contains(cursor->index()) ? &at(cursor->index()) : nullptr);
    change();
    for (std::size_t i = 0; i < cursors_.size(); ++i) {
        Cursor& cursor = *cursors_[i];
        aim(cursor);
        if (const int index = current[i] ? find(*current[i]).begin : -1; cursor.range.contains(index))
            cursor.position = index - cursor.range.begin;
    }
}

void RecordCache::merge(std::vector<RecordPtr> records) {
    if (!records_.empty())
        std::erase_if(records, [&](const RecordPtr& record) {
            const Range held = find(*record);
            if (held.size() > 0)
                at(held.begin).copyData(*record);
            return held.size() > 0;
        });
    if (records.empty())
        return;

    rearrange([&] {
        if (records_.empty()) {
            records_ = std::move(records);
            return;
        }
        const int first = find(*records.front()).begin;
        const int last = find(*records.back()).begin;
        const auto count = std::ssize(records);
        records_.insert(records_.begin() + last, std::move_iterator(records.begin()),
                        std::move_iterator(records.end()));
        const auto begin = records_.begin();
        std::inplace_merge(begin + first, begin + last, begin + last + count, sortsBefore);
    });
}

void RecordCache::erase(Range range) {
    if (range.size() == 0)
        return;
    const auto moved = [&](int index) {
        return index < range.end ? std::min(index, range.begin) : index - range.size();
    };
    records_.erase(records_.begin() + range.begin, records_.begin() + range.end);
    for (Cursor* cursor : cursors_) {
        const int index = moved(cursor->index());
        cursor->range = {moved(cursor->range.begin), moved(cursor->range.end)};
        cursor->position = std::clamp(index - cursor->range.begin, 0, std::max(0, cursor->range.size() - 1));
    }
}

void RecordCache::rekey(Range range, const std::function<void()>& change) {
    rearrange([&] {
        change();
        if (range.size() == 0)
            return;
        const auto begin = records_.begin() + range.begin;
        const auto end = records_.begin() + range.end;
        if (const auto earlier = std::lower_bound(records_.begin(), begin, *begin, sortsBefore); earlier != begin)
            std::rotate(earlier, begin, end);
        else
            std::rotate(begin, end, std::lower_bound(end, records_.end(), *begin, sortsBefore));
    });
}

void RecordCache::clear() {
    erase({0, size()});
    complete.clear();
    unwritten.clear();
}

}  // namespace corehub
