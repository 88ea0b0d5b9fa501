/// Lists the columns of a product-data record once, for both the declaration of its table and the copying of
/// its fields: a record's data class has `template <class V> void columns(V&)` that names each field in column
/// order.
#pragma once

#include "corelib/records/field.h"
#include "corelib/records/record.h"
#include "corelib/text/fixed_string.h"

#include <array>
#include <vector>

namespace corelib {

class VdiColumns {
public:
    using Direction = ZqBaseObj_t_::CopyDirection;

    explicit VdiColumns(std::vector<Field>& declared) : declared_(&declared) {}
    VdiColumns(ZqBaseObj_t_& record, Direction direction) : record_(&record), direction_(direction) {}

    template <int N>
    void operator()(const QString& name, ZqFixedString_t_<N>& field) {
        if (declared_)
            declared_->push_back({name, FieldType::Text, N});
        else
            record_->copyVar(static_cast<ZqVirtualString_t_&>(field), position_++, direction_);
    }

    template <class T>
    requires(std::is_arithmetic_v<T> || std::is_same_v<T, QString>) void operator()(const QString& name, T& field) {
        if (declared_)
            declared_->push_back({name, typeOf<T>()});
        else
            record_->copyVar(field, position_++, direction_);
    }

    /// Elements named "<name>0", "<name>1" …
    template <class T, std::size_t N>
    void operator()(const QString& name, std::array<T, N>& fields) {
        for (std::size_t i = 0; i < N; ++i)
            (*this)(name + QString::number(i), fields[i]);
    }

private:
    template <class T>
    static constexpr FieldType typeOf() {
        if constexpr (std::is_same_v<T, QString>)
            return FieldType::LongText;
        else if constexpr (std::is_same_v<T, float>)
            return FieldType::Single;
        else if constexpr (std::is_same_v<T, bool>)
            return FieldType::Boolean;
        else if constexpr (std::is_same_v<T, std::int16_t>)
            return FieldType::Int16;
        else
            return FieldType::Int32;
    }

    std::vector<Field>* declared_ = nullptr;
    ZqBaseObj_t_* record_ = nullptr;
    Direction direction_{};
    int position_ = 0;
};

}  // namespace corelib
