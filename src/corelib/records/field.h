/// The columns of a table, and the rules by which their values are converted and ordered.
#pragma once

#include "platform/core/variant.h"

#include <vector>

namespace corelib {

/// One value per field, keys first; or only the leading keys.
using Values = std::vector<core::Variant>;

/// The numbers are stored in the table descriptions.
enum class FieldType {
    Int16 = 2,
    Int32 = 3,
    Single = 4,
    Double = 5,
    Date = 7,
    Boolean = 11,
    Text = 202,  ///< of fixed length, padded with blanks
    LongText = 203,
    Binary = 205,
};

struct Field {
    QString name;
    FieldType type = FieldType::Int32;
    int size = 0;  ///< characters of a `Text`

    bool operator==(const Field&) const = default;
};

bool isKnown(FieldType type);

/// 0, false, blanks, the empty text; no value for a binary field.
core::Variant clearedValue(const Field& field);

/// `value` in the field's type, a text cut or padded to its length. Empty, Null and a blank text give
/// the cleared value; a real number is read from a text with a decimal point. Throws what does not convert.
core::Variant fieldValue(const Field& field, const core::Variant& value);

/// The order of keys, in memory as in the file: texts without regard to the case of A to Z. -1, 0 or 1.
int compareKeyValues(const core::Variant& left, const core::Variant& right);
/// The same for the first `count` values of two records.
int compareKeyValues(const Values& left, const Values& right, int count);

}  // namespace corelib
