/// The record object of template mode: a plain array of values, for a table of any layout.
#pragma once

#include "corelib/records/buffer.h"
#include "corelib/records/record.h"

namespace corehub {

class ValueRecord final : public corelib::ZqBaseObj_t_ {
public:
    explicit ValueRecord(int keyCount) : ZqBaseObj_t_({}), keyCount_(keyCount) {}

    std::unique_ptr<ZqBaseObj_t_> clone() const override { return std::make_unique<ValueRecord>(*this); }
    void copyData(const ZqBaseObj_t_& other) override { values_ = valuesOf(other); }
    int compare(const ZqBaseObj_t_& other, int nKeys) const override {
        return corelib::compareKeyValues(values_, valuesOf(other), nKeys == 0 ? keyCount_ : nKeys);
    }

    void copyStruct(CopyDirection direction) override {
        corelib::ZqDbTemp_t_& source = buffer();
        const int count = source.layout().fieldCount();
        if (direction == CtoVARIANT) {
            source.values() = values_;
        } else if (direction == VARIANTtoC) {
            values_ = source.get_Value();
            for (int i = 0; i < count; ++i)
                if (values_[i].isEmpty())
                    values_[i] = corelib::clearedValue(source.field(i));
        } else if (direction == CtoDB) {
            for (int i = 0; i < count; ++i)
                source.writeValue(i, values_[i]);
        } else if (direction == DBtoC) {
            values_.clear();
            values_.reserve(count);
            for (int i = 0; i < count; ++i)
                values_.push_back(source.readValue(i));
        }
    }

private:
    static const corelib::Values& valuesOf(const ZqBaseObj_t_& record) {
        return static_cast<const ValueRecord&>(record).values_;
    }

    int keyCount_;
    corelib::Values values_;
};

}  // namespace corehub
