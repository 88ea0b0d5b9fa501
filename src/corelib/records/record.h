/// The base of objects that mirror one record of a table.
///
///     class Storey : public StoreyData, public corelib::Record<Storey> {
///     public:
///         Storey() : Record("Stock") {}
///         void copyStruct(CopyDirection direction) override { copyVars(direction, 0, Gebaeude, Stock, fHoehe); }
///         auto key() const { return std::tie(Gebaeude, Stock); }
///     };
///
///     Storey& storey = connection.bind<Storey>();
///     storey.Gebaeude = "A";
///     for (bool more = storey.readBlock(1); more; more = ++storey) ...
#pragma once

#include "corelib/records/field.h"

#include <iosfwd>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>

namespace corelib {

class IZqRecordset;
class ZqDbTemp_t_;
class ZqVirtualString_t_;

class ZqBaseObj_t_ {
public:
    class Error_t_;

    /// What `copyStruct` does with each field.
    enum CopyDirection {
        CtoDB,        ///< into the stored form
        DBtoC,        ///< from the stored form
        CtoVARIANT,   ///< into the value array
        VARIANTtoC,   ///< from the value array
        CtoTEMPLATE,  ///< into the row being edited, which is the value array
        TEMPLATEtoC,
        testDbType,  ///< clear it and check its column
        ascOutAll,
        ascInAll,
        ascOutMarked,  ///< write it as text if its `AscFunc` says so
        ascInMarked,
        clearVar,
    };
    enum AscFunc { ascNone, ascIn, ascOut, ascInOut };

    explicit ZqBaseObj_t_(QString tableName) : tableName_(std::move(tableName)) {}
    /// A copy is bound to no recordset; an object that is assigned to keeps its own.
    ZqBaseObj_t_(const ZqBaseObj_t_& other) : tableName_(other.tableName_), buffer_(other.buffer_) {}
    ZqBaseObj_t_& operator=(const ZqBaseObj_t_& other);
    virtual ~ZqBaseObj_t_();

    virtual std::unique_ptr<ZqBaseObj_t_> clone() const = 0;
    /// Takes the data of an object of the same class.
    virtual void copyData(const ZqBaseObj_t_& other) = 0;
    /// Hands every field to `copyVar`, in column order.
    virtual void copyStruct(CopyDirection direction) = 0;
    /// -1, 0 or 1 by the first `nKeys` keys; 0 means all.
    virtual int compare(const ZqBaseObj_t_& other, int nKeys) const = 0;

    const QString& getTableName() const { return tableName_; }
    /// Binds the object, clears its fields and checks them against the table's columns.
    void init(ZqDbTemp_t_* buffer, IZqRecordset* recordset);
    void init(ZqDbTemp_t_* buffer) { buffer_ = buffer; }
    bool isBound() const { return recordset_ != nullptr; }
    /// Throws if the object is not bound, as does all that goes through the recordset.
    IZqRecordset& recordset() const;

    virtual void clearVars();
    virtual void initStruct();

    virtual void update();
    virtual void append();
    virtual void updateBlock();
    virtual void del();
    virtual void delBlock();
    /// Reads the block of the object's first `nKeys` keys, and takes its first record.
    virtual bool readBlock(int nKeys);
    virtual bool isEmpty();
    virtual int blockSize();
    /// Takes the record of the block that has the object's keys.
    virtual bool goTo();
    virtual bool first();
    virtual bool operator++();
    virtual bool operator--();
    /// The cached object at a position of the block.
    virtual ZqBaseObj_t_* operator()(int position);
    /// The cached object of the block with this object's keys, or null. The recordset does not move.
    virtual ZqBaseObj_t_* operator()();
    virtual bool Ok();
    virtual void clearCache();

    /// The line that the text directions read or write; null ends the transfer.
    void setStream(std::iostream* line) { line_ = line; }
    void setLine(int number);
    /// In `ascInAll`, passes over leading fields of the line that the table does not keep.
    void skipAsc(CopyDirection direction, int count);
    static bool isNotAscOut(AscFunc function) { return function == ascNone || function == ascIn; }
    static bool isNotAscIn(AscFunc function) { return function == ascNone || function == ascOut; }

    /// A long text. With a `length`, `ascInAll` expects no length in the line.
    void copyVar(QString& field, int position, CopyDirection direction, AscFunc function = ascInOut, int length = 0);
    void copyVar(QByteArray& field, int position, CopyDirection direction, AscFunc function = ascInOut);
    void copyVar(ZqVirtualString_t_& field, int position, CopyDirection direction, AscFunc function = ascInOut);
    void copyVar(bool& field, int position, CopyDirection direction, AscFunc function = ascInOut);
    void copyVar(std::int16_t& field, int position, CopyDirection direction, AscFunc function = ascInOut);
    void copyVar(std::uint16_t& field, int position, CopyDirection direction, AscFunc function = ascInOut);
    void copyVar(std::int32_t& field, int position, CopyDirection direction, AscFunc function = ascInOut);
    void copyVar(std::uint32_t& field, int position, CopyDirection direction, AscFunc function = ascInOut);
    void copyVar(float& field, int position, CopyDirection direction, AscFunc function = ascInOut);
    void copyVar(double& field, int position, CopyDirection direction, AscFunc function = ascInOut);
    void copyVar(core::Date& field, int position, CopyDirection direction, AscFunc function = ascInOut);
    /// A date that is held as a number of days.
    void copyVarTime(double& field, int position, CopyDirection direction, AscFunc function = ascInOut);

    /// An enumeration is stored as its underlying type.
    template <class Enum>
    requires std::is_enum_v<Enum>
    void copyVar(Enum& field, int position, CopyDirection direction, AscFunc function = ascInOut) {
        auto number = static_cast<std::underlying_type_t<Enum>>(field);
        copyVar(number, position, direction, function);
        field = static_cast<Enum>(number);
    }

    /// `copyVar` for consecutive columns from `position` on. Answers the position after them.
    template <class... Fields>
    int copyVars(CopyDirection direction, int position, Fields&... fields) {
        (copyVar(fields, position++, direction), ...);
        return position;
    }

protected:
    ZqDbTemp_t_& buffer() const {
        if (!buffer_)
            failUnbound();
        return *buffer_;
    }
    /// Fails the check "pTemp" unless `sameClass`.
    static void checkSameClass(bool sameClass);
    [[noreturn]] static void failUnbound();

private:
    template <class T>
    void copyField(T& field, FieldType type, int position, CopyDirection direction, AscFunc function, int length = 0);
    template <class T>
    void readAscii(T& field, int length);
    std::iostream& asciiLine() const;
    bool takeReached(bool moved);

    QString tableName_;
    ZqDbTemp_t_* buffer_ = nullptr;
    IZqRecordset* recordset_ = nullptr;
    std::iostream* line_ = nullptr;
    int lineNumber_ = 0;
    int fieldsRead_ = 0;
};

/// Supplies `clone`, `copyData` and `compare` to a record class that has `key()`: a tuple of its key fields.
template <class Derived>
class Record : public ZqBaseObj_t_ {
public:
    using ZqBaseObj_t_::ZqBaseObj_t_;

    std::unique_ptr<ZqBaseObj_t_> clone() const override { return std::make_unique<Derived>(same(*this)); }
    void copyData(const ZqBaseObj_t_& other) override { static_cast<Derived&>(*this) = same(other); }
    int compare(const ZqBaseObj_t_& other, int nKeys) const override {
        return compareFrom<0>(static_cast<const Derived&>(*this).key(), same(other).key(), nKeys);
    }

    /// The cached object at a position of the block.
    Derived& at(int position) { return *static_cast<Derived*>((*this)(position)); }
    /// The cached object of the block with this object's keys, or null.
    Derived* cached() { return static_cast<Derived*>((*this)()); }

private:
    static const Derived& same(const ZqBaseObj_t_& other) {
        if (typeid(other) != typeid(Derived))
            checkSameClass(dynamic_cast<const Derived*>(&other) != nullptr);
        return static_cast<const Derived&>(other);
    }

    template <std::size_t index, class Key>
    static int compareFrom(const Key& left, const Key& right, int nKeys) {
        if constexpr (index == std::tuple_size_v<Key>) {
            return 0;
        } else {
            if (std::get<index>(left) != std::get<index>(right))
                return std::get<index>(left) < std::get<index>(right) ? -1 : 1;
            return nKeys == index + 1 ? 0 : compareFrom<index + 1>(left, right, nKeys);
        }
    }
};

}  // namespace corelib
