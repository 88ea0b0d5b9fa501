/*
 * Gives each field that is not a stored key an offset in the fixed part of a record's chunk, once,
 * in the constructor. The other methods read that layout to find columns by name, to bring values
 * into their fields' form and to recognise blank keys. The field list is ordered with the keys
 * first, so a position below the key counts identifies a key.
 */
#include "corelib/records/layout.h"

#include "corelib/records/record_errors.h"

namespace corelib {
namespace {

// A text slot has two bytes per character and two for the closing zero, so a size of 10 takes 22
// bytes. Long texts and binary fields take 4 bytes for their length.
int slotSize(const Field& field) {
    switch (field.type) {
    case FieldType::Boolean: return 1;
    case FieldType::Int16: return 2;
    case FieldType::Int32:
    case FieldType::Single:
    case FieldType::LongText:
    case FieldType::Binary: return 4;
    case FieldType::Double:
    case FieldType::Date: return 8;
    case FieldType::Text: return (field.size + 1) * 2;
    }
    throwError(ZqDbTemp_t_::Error_t_(BufferFault::UnsupportedType));
}

}  // namespace

RecordLayout::RecordLayout(std::vector<Field> fields, int keyCount, int storedKeyCount)
    : fields_(std::move(fields)), keyCount_(keyCount), storedKeyCount_(storedKeyCount), offsets_(fields_.size()) {
    if (keyCount < storedKeyCount)
        throwError(ZqDbTemp_t_::Error_t_(BufferFault::TooFewKeys));
    ZQ_CHECK(keyCount <= fieldCount());
    for (int i = 0; i < fieldCount(); ++i) {
        // Computed before stored keys are passed over, so that an unsupported type throws for them
        // too.
        const int size = slotSize(fields_[i]);
        if (i < keyCount && fields_[i].type == FieldType::Binary)
            ZQ_UNREACH("adLongVarBinary not for keys");
        // Stored keys take no room in the chunk and their offset stays 0. With one stored key, an
        // Int16 and a Text of size 3 after it lie at 0 and 2, and the fixed size is 10.
        if (i < storedKeyCount)
            continue;
        offsets_[i] = fixedSize_;
        fixedSize_ += size;
        if (fields_[i].type == FieldType::LongText || fields_[i].type == FieldType::Binary)
            longFields_.push_back(i);
    }
}

int RecordLayout::column(const QString& name) const {
    for (int i = 0; i < fieldCount(); ++i)
        if (fields_[i].name.size() == name.size() && fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Values RecordLayout::normalized(const Values& values, int count) const {
    Values result;
    result.reserve(count);
    // Missing trailing values are filled with cleared ones; `count` may not exceed the number of
    // fields.
    for (int i = 0; i < count; ++i)
        result.push_back(i < std::ssize(values) ? fieldValue(fields_[i], values[i]) : clearedValue(fields_[i]));
    return result;
}

bool RecordLayout::hasEmptyKey(const Values& keys) const {
    for (int i = 0; i < storedKeyCount_; ++i) {
        const FieldType type = fields_[i].type;
        if (type == FieldType::Text || type == FieldType::LongText) {
            const QString text = keys[i].toString();
            // Also true for an empty text. A numeric key of 0 does not count as empty.
            if (std::ranges::all_of(text, [](QChar character) { return character == u' '; }))
                return true;
        } else if ((type == FieldType::Date || type == FieldType::Boolean) && keys[i].toDouble() == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace corelib
