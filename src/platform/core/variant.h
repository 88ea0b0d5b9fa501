/// The value of a database field or a grid cell.
#pragma once

#include "platform/core/locale.h"

#include <QByteArray>
#include <QString>

#include <compare>
#include <cstdint>
#include <variant>
#include <vector>

namespace core {

/// A moment as days since 1899-12-30; the fraction is the time of day.
struct Date {
    double days = 0;

    static Date from(const QDateTime& moment);
    static Date now();
    QDateTime toDateTime() const;
    auto operator<=>(const Date&) const = default;
};

/// Conversions throw `errc::overflow`, `errc::typeMismatch` or `errc::invalidUseOfNull`. Empty converts
/// to 0, false and "", true to -1, and a fraction to the nearest integer with halves to even.
class Variant {
public:
    enum class Type { Empty, Null, Boolean, Int16, Int32, Float, Double, Date, Text, Bytes, Array };
    using Array = std::vector<Variant>;

    Variant();
    Variant(bool value);
    Variant(std::int16_t value);
    Variant(std::int32_t value);
    Variant(float value);
    Variant(double value);
    Variant(Date value);
    Variant(QString value);
    Variant(const char* utf8);
    Variant(QByteArray value);
    explicit Variant(Array value);
    /// Keeps pointers from turning into Booleans.
    Variant(const void*) = delete;
    static Variant null();

    Variant(const Variant&);
    Variant(Variant&&) noexcept;
    Variant& operator=(const Variant&);
    Variant& operator=(Variant&&) noexcept;
    ~Variant();

    Type type() const { return static_cast<Type>(value_.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    bool hasValue() const { return !isEmpty() && !isNull(); }
    bool isText() const { return type() == Type::Text; }
    bool isArray() const { return type() == Type::Array; }
    /// Holds one of the four number types.
    bool isNumber() const { return type() >= Type::Int16 && type() <= Type::Double; }
    /// A number, a Boolean, Empty, or a text that spells a number.
    bool isNumeric() const;

    /// Texts may be numbers, "True", "False", "Wahr" or "Falsch".
    bool toBool() const;
    std::int16_t toInt16() const;
    std::int32_t toInt() const;
    float toFloat() const;
    double toDouble() const;
    Date toDate() const;
    /// For the user a Boolean reads "Wahr" or "True"; for a file "-1", and a date is written year first.
    QString toString(Notation notation = Notation::Local) const;
    /// A text gives its UTF-16LE bytes.
    QByteArray toBytes() const;
    const Array& array() const;
    Array& array();
    /// The value itself if it is held as a `T`, else null. Lets hot paths look at or change a value in
    /// place, without the copy of a conversion.
    template <class T>
    const T* held() const {
        return std::get_if<T>(&value_);
    }
    template <class T>
    T* held() {
        return std::get_if<T>(&value_);
    }

    Variant convertedTo(Type type) const;

    /// The same type and the same value. See `compare` for comparing across types.
    bool operator==(const Variant& other) const;

private:
    struct Null {
        bool operator==(const Null&) const = default;
    };
    std::variant<std::monostate, Null, bool, std::int16_t, std::int32_t, float, double, Date, QString, QByteArray,
                 Array>
        value_;
};

/// Below, at or above 0. Null sorts first, numbers compare by value (in single precision if one is a
/// float) and come before texts, and Empty counts as 0 or as "".
int compare(const Variant& left, const Variant& right, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

}  // namespace core
