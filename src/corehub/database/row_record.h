/// Ties a plain struct to a table. The struct's columns are listed once, in a function `describe`; the table's
/// declaration and the record class both follow from that list. A row type `Row` supplies, in its own namespace:
///
///     TableShape shapeOf(const Row&);
///     void describe(Columns&, Row&);
///     auto keyOf(const Row&);  // a tuple of numbers and `KeyText`
#pragma once

#include "corehub/database/schema.h"
#include "corelib/records/record.h"
#include "corelib/text/fixed_string.h"

namespace corehub {

struct TableShape {
    const char* name;
    const char* parent = "";
    bool numeric = false;  ///< the last key is a line number
};

/// A text that compares as a key does: without regard to padding and to the case of A to Z.
struct KeyText {
    const QString& text;

    std::weak_ordering operator<=>(const KeyText& other) const;
    bool operator==(const KeyText& other) const { return (*this <=> other) == 0; }
};

/// Is shown the columns of a row in their order, and either declares them or copies them.
class Columns {
public:
    using Direction = corelib::ZqBaseObj_t_::CopyDirection;

    explicit Columns(std::vector<corelib::Field>& declared) : declared_(&declared) {}
    Columns(corelib::ZqBaseObj_t_& record, Direction direction) : record_(&record), direction_(direction) {}

    /// A number, an enumeration, a flag or a long text.
    template <class T>
    void operator()(const char* name, T& value) {
        if (declared_)
            declared_->push_back({name, typeOf<T>()});
        else
            record_->copyVar(value, position_++, direction_);
    }

    template <int Length>
    void text(const char* name, QString& value) {
        if (declared_) {
            declared_->push_back({name, corelib::FieldType::Text, Length});
            return;
        }
        corelib::ZqFixedString_t_<Length> padded(value);
        record_->copyVar(padded, position_++, direction_);
        takeUnpadded(value, padded);
    }

    /// The columns that follow are missing from converted files, and are cleared when one is imported.
    void endOfImport();

private:
    template <class T>
    static constexpr corelib::FieldType typeOf() {
        using enum corelib::FieldType;
        if constexpr (std::is_same_v<T, QString>)
            return LongText;
        else if constexpr (std::is_same_v<T, float>)
            return Single;
        else if constexpr (std::is_same_v<T, bool>)
            return Boolean;
        else
            return sizeof(T) == sizeof(std::int16_t) ? Int16 : Int32;
    }
    static void takeUnpadded(QString& value, const corelib::ZqVirtualString_t_& padded);

    std::vector<corelib::Field>* declared_ = nullptr;
    corelib::ZqBaseObj_t_* record_ = nullptr;
    Direction direction_{};
    int position_ = 0;
};

template <class Row>
class RowRecord : public Row, public corelib::Record<RowRecord<Row>> {
public:
    RowRecord() : corelib::Record<RowRecord>(shapeOf(Row{}).name) {}

    Row& row() { return *this; }
    const Row& row() const { return *this; }
    auto key() const { return keyOf(row()); }

    void copyStruct(Columns::Direction direction) override {
        Columns columns(*this, direction);
        describe(columns, row());
    }
};

template <class Row>
TableDef tableOf(int version = firstVersion) {
    Row row;
    std::vector<corelib::Field> fields;
    Columns columns(fields);
    describe(columns, row);
    const auto firstData = fields.begin() + std::tuple_size_v<decltype(keyOf(row))>;
    const TableShape shape = shapeOf(row);
    return {shape.name, {fields.begin(), firstData}, {firstData, fields.end()}, shape.parent, shape.numeric, version};
}

}  // namespace corehub
