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

/// One key's value for every stored row. Numbers of one type, the usual key, are kept as plain doubles.
class KeyColumn {
public:
    KeyColumn() = default;
    KeyColumn(std::initializer_list<core::Variant> values);

    void append(const core::Variant& value);
    core::Variant operator[](int row) const;
    /// Empty unless all values are such numbers.
    const std::vector<double>& numbers() const { return numbers_; }
    /// Null, and Empty among both numbers and texts, are equal to values that differ from each other. No fast
    /// sort can deal with that.
    bool isWellOrdered() const;

private:
    core::Variant::Type numberType_{};
    std::vector<double> numbers_;
    std::vector<core::Variant> values_;
};

/// The stored rows in ascending order, the first key counting most.
std::vector<int> sortedRows(const std::vector<KeyColumn>& keys, int rowCount);

}  // namespace datalink
