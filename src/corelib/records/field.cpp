#include "corelib/records/field.h"

#include "corelib/records/record_errors.h"

namespace corelib {
namespace {

using core::Variant;

char16_t folded(QChar character) {
    const char16_t code = character.unicode();
    return code >= u'A' && code <= u'Z' ? static_cast<char16_t>(code - u'A' + u'a') : code;
}

int sign(auto order) {
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

/// A zero character would end the text in the file, so it ends it here.
QString upToZero(QString text) {
    if (const qsizetype zero = text.indexOf(QChar()); zero >= 0)
        text.truncate(zero);
    return text;
}

}  // namespace

bool isKnown(FieldType type) {
    using enum FieldType;
    return std::ranges::count(std::array{Int16, Int32, Single, Double, Date, Boolean, Text, LongText, Binary}, type);
}

Variant clearedValue(const Field& field) {
    switch (field.type) {
    case FieldType::Int16: return std::int16_t{0};
    case FieldType::Int32: return 0;
    case FieldType::Single: return 0.0F;
    case FieldType::Double: return 0.0;
    case FieldType::Date: return core::Date{};
    case FieldType::Boolean: return false;
    case FieldType::Text: return QString(field.size, u' ');
    case FieldType::LongText: return QString();
    case FieldType::Binary: return {};
    }
    throwError(ZqDbTemp_t_::Error_t_(BufferFault::UnsupportedType));
}

Variant fieldValue(const Field& field, const Variant& value) {
    if (!value.hasValue())
        return clearedValue(field);
    if (field.type == FieldType::Text)
        return upToZero(value.toString()).leftJustified(field.size, u' ', true);
    if (field.type == FieldType::LongText)
        return upToZero(value.toString());
    if (value.isText() && value.toString().trimmed().isEmpty())
        return clearedValue(field);

    const auto real = [&] { return value.isText() ? Variant(core::leadingNumber(value.toString())) : value; };
    switch (field.type) {
    case FieldType::Int16: return value.toInt16();
    case FieldType::Int32: return value.toInt();
    case FieldType::Single: return real().toFloat();
    case FieldType::Double: return real().toDouble();
    case FieldType::Date: return value.toDate();
    case FieldType::Boolean: return value.toBool();
    default: return value.toBytes().isEmpty() ? Variant() : Variant(value.toBytes());
    }
}

int compareKeyValues(const Variant& left, const Variant& right) {
    const QString* a = left.held<QString>();
    const QString* b = right.held<QString>();
    if (!a || !b)
        return sign(core::compare(left, right));
    return sign(std::lexicographical_compare_three_way(a->begin(), a->end(), b->begin(), b->end(),
                                                       [](QChar x, QChar y) { return folded(x) <=> folded(y); }));
}

int compareKeyValues(const Values& left, const Values& right, int count) {
    for (int i = 0; i < count; ++i)
        if (const int order = compareKeyValues(left[i], right[i]))
            return order;
    return 0;
}

}  // namespace corelib
