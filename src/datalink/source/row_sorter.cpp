#include "datalink/source/row_sorter.h"

#include "datalink/checked.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <span>

namespace datalink {
namespace {

using core::Variant;

/// Null, and Empty among both numbers and texts, are equal to values that differ from each other. No fast
/// sort can deal with that.
bool isWellOrdered(const KeyColumn& column) {
    bool empties = false;
    bool numbers = false;
    bool texts = false;
    for (const Variant& value : column) {
        if (value.isNull() || (value.isNumber() && std::isnan(value.toDouble())))
            return false;
        (value.isEmpty() ? empties : value.isText() ? texts : numbers) = true;
    }
    return !(empties && numbers && texts);
}

template <class Compare>
void exchangeSort(std::vector<int>& rows, const Compare& compare) {
    for (auto first = rows.begin(); first != rows.end(); ++first)
        for (auto later = first + 1; later != rows.end(); ++later)
            if (compare(*first, *later) > 0)
                std::iter_swap(first, later);
}

/// Counts the marked rows before a row (a Fenwick tree).
class RowCounter {
public:
    explicit RowCounter(int rowCount) : sums_(rowCount + 1) {}

    void mark(int row) {
        for (int node = row + 1; node < countOf(sums_); node += node & -node)
            ++sums_[node];
    }
    int before(int row) const {
        int count = 0;
        for (int node = row; node > 0; node -= node & -node)
            count += sums_[node];
        return count;
    }

private:
    std::vector<int> sums_;
};

/// Puts equal rows, given in stored order, where the exchange sort leaves them. There, each smaller row makes
/// the foremost of the equal rows before it take its place, that is, go to the back of those met so far.
void arrangeTies(std::span<int> ties, const RowCounter& smaller, int rowCount) {
    std::deque<int> queue;
    for (std::size_t at = 0; at < ties.size(); ++at) {
        queue.push_back(ties[at]);
        const int nextTie = at + 1 < ties.size() ? ties[at + 1] : rowCount;
        for (int turns = (smaller.before(nextTie) - smaller.before(ties[at])) % countOf(queue); turns > 0; --turns) {
            queue.push_back(queue.front());
            queue.pop_front();
        }
    }
    std::ranges::copy(queue, ties.begin());
}

/// Equal rows stay in stored order. Plain numbers, the usual key, are sorted side by side with their rows,
/// which spares a jump through memory for each comparison.
template <class Compare>
void stableSort(std::vector<int>& rows, const std::vector<KeyColumn>& keys, const Compare& compare) {
    if (keys.size() != 1 || !std::ranges::all_of(keys.front(), [](const Variant& key) {
            return key.type() == Variant::Type::Int32 || key.type() == Variant::Type::Int16;
        })) {
        std::ranges::stable_sort(rows, [&](int left, int right) { return compare(left, right) < 0; });
        return;
    }
    std::vector<std::pair<int, int>> numbered;
    numbered.reserve(rows.size());
    for (const int row : rows)
        numbered.emplace_back(keys.front()[row].toInt(), row);
    std::ranges::sort(numbered);
    std::ranges::transform(numbered, rows.begin(), &std::pair<int, int>::second);
}

}  // namespace

ValueComparer::ValueComparer() : collator_(core::locale()) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

int ValueComparer::operator()(const Variant& left, const Variant& right) const {
    if (left.isNull() || right.isNull())
        return 0;
    if (left.isText() && right.isText())
        return collator_.compare(left.toString(), right.toString());
    return core::compare(left, right);
}

std::vector<int> sortedRows(const std::vector<KeyColumn>& keys, int rowCount) {
    const ValueComparer compareValues;
    const auto compare = [&](int left, int right) {
        for (const KeyColumn& key : keys)
            if (const int order = compareValues(key[left], key[right]))
                return order;
        return 0;
    };

    std::vector<int> rows(rowCount);
    std::iota(rows.begin(), rows.end(), 0);
    if (!std::ranges::all_of(keys, isWellOrdered)) {
        exchangeSort(rows, compare);
        return rows;
    }

    stableSort(rows, keys, compare);
    RowCounter smaller(rowCount);
    for (auto first = rows.begin(); first != rows.end();) {
        const auto last = std::find_if(first + 1, rows.end(), [&](int row) { return compare(*first, row) != 0; });
        if (last - first > 1)
            arrangeTies({first, last}, smaller, rowCount);
        for (; first != last; ++first)
            smaller.mark(*first);
    }
    return rows;
}

}  // namespace datalink
