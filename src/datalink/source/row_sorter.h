/// Sorts rows by key columns.
///
/// The order is defined by an exchange sort: each position in turn is compared with every later one and
/// swapped when it is greater. That sort is not stable, and users' lists and reports rely on where it leaves
/// equal rows. It is also quadratic, so the same order is worked out from an ordinary sort.
#pragma once

#include "platform/core/variant.h"

#include <QCollator>

#include <vector>

namespace datalink {

/// Numbers come before texts, texts follow the language's alphabet and ignore case, Empty counts as 0 or as
/// "", and Null is equal to everything.
class ValueComparer {
public:
    ValueComparer();
    /// Below, at or above 0.
    int operator()(const core::Variant& left, const core::Variant& right) const;

private:
    QCollator collator_;
};

/// One key's value for every stored row.
using KeyColumn = std::vector<core::Variant>;

/// The stored rows in ascending order, the first key counting most.
std::vector<int> sortedRows(const std::vector<KeyColumn>& keys, int rowCount);

}  // namespace datalink
