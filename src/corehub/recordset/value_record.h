/// The record object of template mode: a plain array of values, for a table of any layout.
#pragma once

#include "corelib/records/buffer.h"
#include "corelib/records/record.h"
#include "corelib/text/fixed_string.h"

#include <algorithm>
#include <string>

namespace corehub {

// Holds one value per field in layout order, the key fields first. `copyStruct` moves the values
// to or from the buffer, whose layout supplies the field count and types; the record itself knows
// only how many values form its key.
class ValueRecord final : public corelib::ZqBaseObj_t_ {
public:
    explicit ValueRecord(int keyCount) : ZqBaseObj_t_({}), keyCount_(keyCount) {}

    std::unique_ptr<ZqBaseObj_t_> clone() const override { return std::make_unique<ValueRecord>(*this); }
    // Replaces the values but leaves `keyCount_` as it was.
    void copyData(const ZqBaseObj_t_& other) override { values_ = valuesOf(other); }
    // An `nKeys` of 0 stands for the whole key: with a `keyCount_` of 3, passing 0 compares by 3
    // keys and passing 1 by the first alone.
    int compare(const ZqBaseObj_t_& other, int nKeys) const override {
        return corelib::compareKeyValues(values_, valuesOf(other), nKeys == 0 ? keyCount_ : nKeys);
    }

    void copyStruct(CopyDirection direction) override {
        corelib::ZqDbTemp_t_& source = buffer();
        const int count = source.layout().fieldCount();
        if (direction == CtoVARIANT) {
            source.values() = values_;
        } else if (direction == VARIANTtoC) {
            // Empty values are then replaced by the cleared value of their column, so the record
            // does not keep them as they came.
            values_ = source.get_Value();
            for (int i = 0; i < count; ++i)
                if (values_[i].isEmpty())
                    values_[i] = corelib::clearedValue(source.field(i));
        } else if (direction == CtoDB) {
            // Needs a value for each field, so a record fresh from the constructor has to be
            // filled first.
            for (int i = 0; i < count; ++i)
                source.writeValue(i, values_[i]);
        } else if (direction == DBtoC) {
            values_.clear();
            values_.reserve(count);
            for (int i = 0; i < count; ++i)
                values_.push_back(source.readValue(i));
        } else if (direction == ascOutAll || direction == ascOutMarked || direction == ascInAll ||
                   direction == ascInMarked) {
            copyText(direction);
        }
    }

private:
    /// A text of the column's width, known only when the table is opened.
    class SizedText final : public corelib::ZqVirtualString_t_ {
    public:
        // `max` keeps a negative size from turning into a huge unsigned count.
        explicit SizedText(int size) : text_(std::size_t(std::max(size, 0)), u' ') {}
        const char16_t* getBuffer() const override { return text_.c_str(); }
        std::int16_t getLength() const override { return static_cast<std::int16_t>(text_.size()); }

    private:
        std::u16string text_;
    };

    /// A line of a text import or export, field by field in the column's own type: each value goes through a
    /// field of that type on its way between the line and the value array.
    void copyText(CopyDirection direction) {
        corelib::ZqDbTemp_t_& source = buffer();
        const bool in = direction == ascInAll || direction == ascInMarked;
        // An export takes each field from the buffer's value array, so that has to be loaded
        // before the first one.
        if (!in)
            source.values() = values_;
        // An export goes from value array to typed temporary to line, an import the other way. For
        // an Int32 at position 2, an import reads the line into an `int32_t` and then puts that
        // into slot 2 of the buffer's values.
        const auto field = [&](auto&& value, int position) {
            if (!in)
                copyVar(value, position, VARIANTtoC);
            copyVar(value, position, direction);
            if (in)
                copyVar(value, position, CtoVARIANT);
        };
        const int count = source.layout().fieldCount();
        for (int i = 0; i < count; ++i) {
            const corelib::Field& column = source.field(i);
            switch (column.type) {
            case corelib::FieldType::Int16: field(std::int16_t{}, i); break;
            case corelib::FieldType::Int32: field(std::int32_t{}, i); break;
            case corelib::FieldType::Single: field(float{}, i); break;
            case corelib::FieldType::Double: field(double{}, i); break;
            case corelib::FieldType::Date: field(core::Date{}, i); break;
            case corelib::FieldType::Boolean: field(bool{}, i); break;
            case corelib::FieldType::Text: field(SizedText(column.size), i); break;
            case corelib::FieldType::LongText: field(QString{}, i); break;
            case corelib::FieldType::Binary: field(QByteArray{}, i); break;
            }
        }
        // Taken over only after the last field, so an exception midway through an import leaves
        // `values_` unchanged.
        if (in)
            values_ = source.get_Value();
    }

    // The cast is unchecked: records that are compared or copied must both be of this class.
    static const corelib::Values& valuesOf(const ZqBaseObj_t_& record) {
        return static_cast<const ValueRecord&>(record).values_;
    }

    int keyCount_;
    corelib::Values values_;
};

}  // namespace corehub
