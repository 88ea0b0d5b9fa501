/*
 * Sorts row numbers by one or more key columns and leaves equal rows exactly where a plain
 * exchange sort would. Keys are collected in KeyColumn, which also tells whether their values can
 * be ordered consistently. If not, sortedRows runs the exchange sort itself. Otherwise it sorts
 * fast with equal rows in stored order, and a second pass rearranges each group of equals by
 * counting the smaller rows between them.
 */
#include "datalink/source/row_sorter.h"

#include "datalink/checked.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <optional>
#include <span>
#include <utility>

namespace datalink {
namespace {

using core::Variant;

// Defines the order that the faster ways must reproduce. For the values 2, 2, 1 the last row
// changes places with the first, giving rows 2, 1, 0, so the two equal rows end up reversed.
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
    // Node 0 is unused, hence one more entry than there are rows.
    explicit RowCounter(int rowCount) : sums_(rowCount + 1) {}

    // Adding the lowest set bit climbs to each node whose range covers the row. With 8 rows, row 4
    // is counted in nodes 5, 6 and 8.
    void mark(int row) {
        for (int node = row + 1; node < countOf(sums_); node += node & -node)
            ++sums_[node];
    }
    // Clearing the lowest set bit adds up ranges that together cover the rows below `row`, without
    // the row itself. For row 5 these are nodes 5 and 4.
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
        // The smaller rows stored between this equal row and the next, or the end, each turn the
        // queue once.
        const int nextTie = at + 1 < ties.size() ? ties[at + 1] : rowCount;
        // As many turns as the queue is long change nothing, so the remainder is enough. For the
        // values 2, 2, 1 the ties are rows 0 and 1; the smaller row 2 follows row 1, so the queue
        // 0, 1 turns once to 1, 0.
        for (int turns = (smaller.before(nextTie) - smaller.before(ties[at])) % countOf(queue); turns > 0; --turns) {
            queue.push_back(queue.front());
            queue.pop_front();
        }
    }
    std::ranges::copy(queue, ties.begin());
}

/// `rows` are sorted with equal ones in stored order; `tied(at)` tells whether a row equals the one before it.
template <class Tied>
void arrangeAllTies(std::vector<int>& rows, const Tied& tied) {
    const int count = countOf(rows);
    // Made only when the first group of equals turns up, so keys without duplicates don't pay for
    // it.
    std::optional<RowCounter> smaller;
    int marked = 0;
    for (int first = 0, last = 0; first < count; first = last) {
        for (last = first + 1; last < count && tied(last);)
            ++last;
        if (last - first == 1)
            continue;
        if (!smaller)
            smaller.emplace(count);
        // Marks exactly the rows sorted before this group, which are the smaller ones. The groups
        // come in ascending order, so a row is marked at most once over the whole run.
        for (; marked < first; ++marked)
            smaller->mark(rows[marked]);
        arrangeTies(std::span(rows).subspan(first, last - first), *smaller, count);
    }
}

/// Sorts the numbers side by side with their rows, which spares each comparison a jump through memory.
void sortByNumbers(std::vector<int>& rows, const std::vector<double>& numbers) {
    struct Entry {
        double number;
        int row;
    };
    std::vector<Entry> entries;
    entries.reserve(rows.size());
    for (const int row : rows)
        entries.push_back({numbers[row], row});
    // This sort is not stable, so the row number breaks ties and gives the stored order that
    // arrangeAllTies needs. The numbers are finite, so no NaN can upset the comparison.
    std::ranges::sort(entries, [](const Entry& left, const Entry& right) {
        return left.number != right.number ? left.number < right.number : left.row < right.row;
    });
    std::ranges::transform(entries, rows.begin(), &Entry::row);
    arrangeAllTies(rows, [&](int at) { return entries[at - 1].number == entries[at].number; });
}

bool isOrdinaryNumber(const Variant& value) {
    return value.isNumber() && std::isfinite(value.toDouble());
}

}  // namespace

KeyColumn::KeyColumn(std::initializer_list<Variant> values) {
    for (const Variant& value : values)
        append(value);
}

void KeyColumn::append(const Variant& value) {
    // Plain numbers are kept only while each value so far is finite and of the same type as the
    // first.
    if (values_.empty() && isOrdinaryNumber(value) && (numbers_.empty() || value.type() == numberType_)) {
        numberType_ = value.type();
        numbers_.push_back(value.toDouble());
        return;
    }
    // The first value that doesn't fit moves the numbers over, turned back into their own type.
    // After 1, 2, "x" numbers_ is empty and values_ holds all three; at no time do both hold
    // values.
    for (const double number : std::exchange(numbers_, {}))
        values_.push_back(Variant(number).convertedTo(numberType_));
    values_.push_back(value);
}

Variant KeyColumn::operator[](int row) const {
    return values_.empty() ? Variant(numbers_[row]) : values_[row];
}

// A column kept as plain numbers has no values_ and passes at once.
bool KeyColumn::isWellOrdered() const {
    bool empties = false;
    bool numbers = false;
    bool texts = false;
    for (const Variant& value : values_) {
        if (value.isNull() || (value.isNumber() && !isOrdinaryNumber(value)))
            return false;
        (value.isEmpty() ? empties : value.isText() ? texts : numbers) = true;
    }
    // With 0, Empty and "a", Empty equals "" as well as 0, yet 0 comes before "a". Any two of the
    // three kinds together are harmless.
    return !(empties && numbers && texts);
}

ValueComparer::ValueComparer() : collator_(core::locale()) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

int ValueComparer::operator()(const Variant& left, const Variant& right) const {
    // Must come first, so that Null counts as equal whatever the other value is.
    if (left.isNull() || right.isNull())
        return 0;
    if (left.isText() && right.isText())
        return collator_.compare(left.toString(), right.toString());
    return core::compare(left, right);
}

// Each key must hold a value for every row below rowCount. The first key that differs decides, and
// without keys the stored order is returned.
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
    if (!std::ranges::all_of(keys, &KeyColumn::isWellOrdered)) {
        exchangeSort(rows, compare);
    } else if (keys.size() == 1 && !keys.front().numbers().empty()) {
        sortByNumbers(rows, keys.front().numbers());
    } else {
        // Stable, because arrangeAllTies expects equal rows in stored order.
        std::ranges::stable_sort(rows, [&](int left, int right) { return compare(left, right) < 0; });
        arrangeAllTies(rows, [&](int at) { return compare(rows[at - 1], rows[at]) == 0; });
    }
    return rows;
}

}  // namespace datalink
