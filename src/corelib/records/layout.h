/// The fields of a table, and where each lies in the stored form of a record.
///
/// A row of the file holds the stored keys and one blob. The blob is a run of chunks, one per record: a
/// fixed part with a slot for every other field, then the data of the long texts and binary fields, whose
/// slots hold their lengths in bytes. Numbers are little-endian; texts are UTF-16LE and end with a zero.
#pragma once

#include "corelib/records/field.h"

namespace corelib {

class RecordLayout {
public:
    /// A numeric table stores fewer keys as columns than it has.
    RecordLayout(std::vector<Field> fields, int keyCount, int storedKeyCount);

    const std::vector<Field>& fields() const { return fields_; }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    int keyCount() const { return keyCount_; }
    int storedKeyCount() const { return storedKeyCount_; }
    bool isNumeric() const { return storedKeyCount_ < keyCount_; }
    /// -1 if no field has that name, in any case.
    int column(const QString& name) const;

    /// Of a field's slot in the fixed part.
    int offset(int position) const { return offsets_[position]; }
    int fixedSize() const { return fixedSize_; }
    /// The fields whose data follow the fixed part.
    const std::vector<int>& longFields() const { return longFields_; }

    /// The first `count` values, each as its field holds it.
    Values normalized(const Values& values, int count) const;
    /// Whether a stored key is a blank text, the date 0 or false.
    bool hasEmptyKey(const Values& keys) const;

    bool operator==(const RecordLayout&) const = default;

private:
    std::vector<Field> fields_;
    int keyCount_;
    int storedKeyCount_;
    std::vector<int> offsets_;
    std::vector<int> longFields_;
    int fixedSize_ = 0;
};

}  // namespace corelib
