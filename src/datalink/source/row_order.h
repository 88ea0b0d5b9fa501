/// The order in which a data source shows its stored rows.
#pragma once

#include <vector>

namespace datalink {

class RowOrder {
public:
    /// An order is in force, though it may have no rows yet.
    bool isActive() const { return active_; }
    bool hasRows() const { return !storedRows_.empty(); }

    /// The stored row for each shown position.
    void set(std::vector<int> storedRows);
    void clear();

    /// Negative rows, and all rows while there is no order, pass unchanged. Both throw for an unknown row.
    int stored(int shownRow) const;
    int shown(int storedRow) const;

    // Keeping step with the stored rows; the others keep their shown order.

    /// A new stored row, which is shown last. `count` includes it.
    void rowInserted(int storedRow, int count);
    void rowRemoved(int storedRow);
    void rowMoved(int from, int to);

private:
    bool active_ = false;
    std::vector<int> storedRows_;
    mutable std::vector<int> shownRows_;  ///< the inverse, made when it is first needed
};

}  // namespace datalink
