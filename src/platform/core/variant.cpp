#include "platform/core/variant.h"

#include "platform/core/encoding.h"
#include "platform/core/error.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace core {
namespace {

constexpr double secondsPerDay = 86400;
// The years 100 to 9999.
constexpr double firstDay = -657434;
constexpr double lastDay = 2958465;

QDate epoch() {
    return {1899, 12, 30};
}

[[noreturn]] void overflow() {
    throw Error(errc::overflow, localized("Überlauf", "Overflow"));
}

[[noreturn]] void cannotConvert(const Variant& value) {
    if (value.isNull())
        throw Error(errc::invalidUseOfNull, localized("Unzulässige Verwendung von Null", "Invalid use of Null"));
    throw Error(errc::typeMismatch, localized("Typen unverträglich", "Type mismatch"));
}

template <class T>
int order(T left, T right) {
    return left < right ? -1 : right < left ? 1 : 0;
}

}  // namespace

// Before the epoch the whole days count backwards while the fraction still counts forwards.
Date Date::from(const QDateTime& moment) {
    const auto whole = static_cast<double>(epoch().daysTo(moment.date()));
    const double fraction = moment.time().msecsSinceStartOfDay() / 1000 / secondsPerDay;
    return {whole < 0 ? whole - fraction : whole + fraction};
}

Date Date::now() {
    return from(QDateTime::currentDateTime());
}

QDateTime Date::toDateTime() const {
    if (!(days > firstDay - 1 && days < lastDay + 1))
        overflow();
    const double whole = std::trunc(days);
    const auto seconds = static_cast<int>(std::lround(std::abs(days - whole) * secondsPerDay));
    return {epoch().addDays(static_cast<qint64>(whole) + (seconds == secondsPerDay)), QTime(0, 0).addSecs(seconds)};
}

Variant::Variant() = default;
Variant::Variant(bool value) : value_(value) {}
Variant::Variant(std::int16_t value) : value_(value) {}
Variant::Variant(std::int32_t value) : value_(value) {}
Variant::Variant(float value) : value_(value) {}
Variant::Variant(double value) : value_(value) {}
Variant::Variant(Date value) : value_(value) {}
Variant::Variant(QString value) : value_(std::move(value)) {}
Variant::Variant(const char* utf8) : value_(QString::fromUtf8(utf8)) {}
Variant::Variant(QByteArray value) : value_(std::move(value)) {}
Variant::Variant(Array value) : value_(std::move(value)) {}
Variant::Variant(const Variant&) = default;
Variant::Variant(Variant&&) noexcept = default;
Variant& Variant::operator=(const Variant&) = default;
Variant& Variant::operator=(Variant&&) noexcept = default;
Variant::~Variant() = default;

Variant Variant::null() {
    Variant result;
    result.value_ = Null{};
    return result;
}

bool Variant::isNumeric() const {
    return isText() ? parseNumber(std::get<QString>(value_)).has_value()
                    : isNumber() || isEmpty() || type() == Type::Boolean;
}

bool Variant::toBool() const {
    if (isText()) {
        const QString word = std::get<QString>(value_).trimmed().toLower();
        if (word == u"true" || word == u"wahr")
            return true;
        if (word == u"false" || word == u"falsch")
            return false;
    }
    return toDouble() != 0;
}

std::int16_t Variant::toInt16() const {
    const std::int32_t value = toInt();
    if (!std::in_range<std::int16_t>(value))
        overflow();
    return static_cast<std::int16_t>(value);
}

std::int32_t Variant::toInt() const {
    return type() == Type::Int32 ? std::get<std::int32_t>(value_) : roundToInt(toDouble());
}

float Variant::toFloat() const {
    if (type() == Type::Float)
        return std::get<float>(value_);
    const double value = toDouble();
    if (std::abs(value) > std::numeric_limits<float>::max())
        overflow();
    return static_cast<float>(value);
}

double Variant::toDouble() const {
    switch (type()) {
    case Type::Empty: return 0;
    case Type::Boolean: return std::get<bool>(value_) ? -1 : 0;
    case Type::Int16: return std::get<std::int16_t>(value_);
    case Type::Int32: return std::get<std::int32_t>(value_);
    case Type::Float: return std::get<float>(value_);
    case Type::Double: return std::get<double>(value_);
    case Type::Date: return std::get<Date>(value_).days;
    case Type::Text:
        if (const auto number = parseNumber(std::get<QString>(value_)))
            return *number;
        [[fallthrough]];
    default: cannotConvert(*this);
    }
}

Date Variant::toDate() const {
    if (isText())
        if (const auto moment = parseDate(std::get<QString>(value_)))
            return Date::from(*moment);
    const double days = toDouble();
    if (!(days > firstDay - 1 && days < lastDay + 1))
        overflow();
    return {days};
}

QString Variant::toString(Notation notation) const {
    const bool forFile = notation == Notation::File;
    switch (type()) {
    case Type::Empty: return {};
    case Type::Boolean:
        if (forFile)
            return QString::number(toInt());
        return toBool() ? localized("Wahr", "True") : localized("Falsch", "False");
    case Type::Int16:
    case Type::Int32: return QString::number(toInt());
    case Type::Float: return numberText(toFloat(), notation);
    case Type::Double: return numberText(toDouble(), notation);
    case Type::Date: {
        const QDateTime moment = std::get<Date>(value_).toDateTime();
        return forFile ? moment.toString("yyyy-MM-dd HH:mm:ss") : dateText(moment);
    }
    case Type::Text: return std::get<QString>(value_);
    case Type::Bytes: return fromUtf16LE(std::get<QByteArray>(value_));
    default: cannotConvert(*this);
    }
}

QByteArray Variant::toBytes() const {
    if (type() == Type::Bytes)
        return std::get<QByteArray>(value_);
    if (!isText() && !isEmpty())
        cannotConvert(*this);
    return toUtf16LE(toString());
}

const Variant::Array& Variant::array() const {
    if (!isArray())
        cannotConvert(*this);
    return std::get<Array>(value_);
}

Variant::Array& Variant::array() {
    return const_cast<Array&>(std::as_const(*this).array());
}

Variant Variant::convertedTo(Type type) const {
    switch (type) {
    case Type::Empty: return {};
    case Type::Null: return null();
    case Type::Boolean: return toBool();
    case Type::Int16: return toInt16();
    case Type::Int32: return toInt();
    case Type::Float: return toFloat();
    case Type::Double: return toDouble();
    case Type::Date: return toDate();
    case Type::Text: return toString();
    case Type::Bytes: return toBytes();
    case Type::Array: return Variant(array());
    }
    cannotConvert(*this);
}

bool Variant::operator==(const Variant& other) const {
    return value_ == other.value_;
}

int compare(const Variant& left, const Variant& right, Qt::CaseSensitivity sensitivity) {
    if (left.isNull() || right.isNull())
        return order(!left.isNull(), !right.isNull());
    if (left.isText() || right.isText()) {
        if ((left.isText() || left.isEmpty()) && (right.isText() || right.isEmpty()))
            return left.toString().compare(right.toString(), sensitivity);
        return left.isText() ? 1 : -1;
    }
    if (left.type() == Variant::Type::Bytes && right.type() == Variant::Type::Bytes)
        return left.toBytes().compare(right.toBytes());
    const auto holds = [&](Variant::Type type) { return left.type() == type || right.type() == type; };
    if (holds(Variant::Type::Float) && !holds(Variant::Type::Int32))
        return order(static_cast<float>(left.toDouble()), static_cast<float>(right.toDouble()));
    return order(left.toDouble(), right.toDouble());
}

}  // namespace core
