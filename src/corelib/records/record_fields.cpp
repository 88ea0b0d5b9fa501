/// What each copy direction does with a field of each type.
#include "corelib/records/record_errors.h"
#include "corelib/text/ascii_fields.h"
#include "corelib/text/fixed_string.h"
#include "platform/core/encoding.h"

#include <algorithm>
#include <cctype>

namespace corelib {
namespace {

using core::Variant;

// Picks the branches for texts of fixed length, whose characters are copied to and from a buffer
// of known size.
template <class T>
constexpr bool isFixedText = std::is_same_v<T, ZqVirtualString_t_>;

/// A date travels as its number of days, and an unsigned number as its bit pattern.
template <class T>
Variant valueOf(const T& field, FieldType type) {
    // An empty byte array becomes an empty variant, not a variant with no bytes in it. The
    // unsigned 16-bit number 65535 becomes -1, and `assign` turns it back.
    if constexpr (isFixedText<T>)
        return field.text();
    else if constexpr (std::is_same_v<T, QByteArray>)
        return field.isEmpty() ? Variant() : Variant(field);
    else if constexpr (std::is_same_v<T, double>)
        return type == FieldType::Date ? Variant(core::Date{field}) : Variant(field);
    else if constexpr (std::is_unsigned_v<T> && !std::is_same_v<T, bool>)
        return static_cast<std::make_signed_t<T>>(field);
    else
        return field;
}

/// `field = converted`, unless the value is held as a `Held` already and needs no conversion.
template <class Held, class T, class Convert>
void take(T& field, const Variant& value, Convert converted) {
    // The cast restores unsigned numbers from their signed form: a held -1 becomes 65535 in a
    // 16-bit field.
    if (const Held* held = value.held<Held>())
        field = static_cast<T>(*held);
    else
        field = converted();
}

// The counterpart of `valueOf`. `copyField` also passes an empty variant here to clear a field, so
// each conversion has to accept one.
template <class T>
void assign(T& field, const Variant& value) {
    if constexpr (isFixedText<T>) {
        if (const QString* text = value.held<QString>())
            field.assign(*text);
        else
            field.assign(value.toString());
    } else if constexpr (std::is_same_v<T, QString>) {
        take<QString>(field, value, [&] { return value.toString(); });
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        take<QByteArray>(field, value, [&] { return value.toBytes(); });
    } else if constexpr (std::is_same_v<T, bool>) {
        take<bool>(field, value, [&] { return value.toBool(); });
    } else if constexpr (std::is_same_v<T, float>) {
        take<float>(field, value, [&] { return value.toFloat(); });
    } else if constexpr (std::is_same_v<T, double>) {
        take<double>(field, value, [&] { return value.toDouble(); });
    } else if constexpr (sizeof(T) == sizeof(std::int16_t)) {
        // Signed and unsigned fields share this branch, because both are held as the signed type
        // of the same size. The last branch does the same for 32 bits.
        take<std::int16_t>(field, value, [&] { return static_cast<T>(value.toInt()); });
    } else {
        take<std::int32_t>(field, value, [&] { return static_cast<T>(value.toInt()); });
    }
}

/// `slot = value`. A slot that holds a `V` already takes the value in place.
template <class V>
void put(Variant& slot, V value) {
    if (V* held = slot.held<V>())
        *held = std::move(value);
    else
        slot = Variant(std::move(value));
}

/// `slot = valueOf(field, type)`, without the new variant. Moving through a block fills the same slots again and
/// again, so a fixed text is written over the one that the slot holds. `data()` first gives the slot a copy of
/// its own if the text is shared, so that values handed out keep what they held.
template <class T>
void store(Variant& slot, const T& field, FieldType type) {
    // Overwriting works only where the slot already holds a text of the same length; anything else
    // in the slot is replaced by a new text.
    if constexpr (isFixedText<T>) {
        const QStringView characters = field.view();
        QString* text = slot.held<QString>();
        if (text && text->size() == characters.size())
            std::copy_n(characters.utf16(), characters.size(), reinterpret_cast<char16_t*>(text->data()));
        else
            slot = field.text();
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        // Keeps the rule of `valueOf` that no bytes means no value. The cast to void gives both
        // arms of the conditional the same type.
        field.isEmpty() ? void(slot = Variant()) : put(slot, field);
    } else if constexpr (std::is_same_v<T, double>) {
        // The field is a plain double in both cases, so only `type` tells a date from a number.
        type == FieldType::Date ? put(slot, core::Date{field}) : put(slot, field);
    } else if constexpr (std::is_unsigned_v<T> && !std::is_same_v<T, bool>) {
        put(slot, static_cast<std::make_signed_t<T>>(field));
    } else {
        put(slot, field);
    }
}

// `bool` counts as arithmetic in C++, but is left out here because it is stored as a single byte
// of 0 or 1.
template <class T>
constexpr bool isNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// Numbers, flags and fixed texts that are not keys are written directly, without a variant in
// between. Keys of any type, long texts and byte arrays go through `writeValue`.
template <class T>
void pack(ZqDbTemp_t_& buffer, int position, const T& field, FieldType type) {
    if (!buffer.isKey(position)) {
        if constexpr (isNumber<T>)
            return buffer.writeNumber(position, field);
        else if constexpr (std::is_same_v<T, bool>)
            return buffer.writeNumber<std::uint8_t>(position, field);
        else if constexpr (isFixedText<T>)
            return buffer.writeText(position, field.view());
    }
    buffer.writeValue(position, valueOf(field, type));
}

// Takes a value from the row's key if it is not in the chunk, and otherwise from the chunk by the
// quickest way its type allows. A fixed text is read straight into the field's own characters, so
// the field must have the length of the column; `checkColumn` has to run before.
template <class T>
void unpack(const ZqDbTemp_t_& buffer, int position, T& field) {
    if (!buffer.isInChunk(position))
        assign(field, buffer.rowKey(position));
    else if constexpr (isNumber<T>)
        field = buffer.readNumber<T>(position);
    else if constexpr (std::is_same_v<T, bool>)
        field = buffer.readNumber<std::uint8_t>(position) != 0;
    else if constexpr (isFixedText<T>)
        buffer.readText(position, {field.getBuffer(), static_cast<std::size_t>(field.getLength())});
    else if constexpr (std::is_same_v<T, QString>)
        field = buffer.readLongText(position);
    else
        assign(field, buffer.readValue(position));
}

// Compares the field of the object with the column at its position. The type must be the same, not
// just convertible, and a fixed text must have exactly the column's length.
template <class T>
void checkColumn(const ZqBaseObj_t_& record, const RecordLayout& layout, int position, const T& field, FieldType type) {
    // The range is tested first, because the type is looked up by position. In a table of 7
    // fields, position 7 throws with the detail "7".
    if (position < 0 || position >= layout.fieldCount() || layout.fields()[position].type != type)
        throwError(ZqBaseObj_t_::Error_t_(record, RecordFault::wrongType, QString::number(position)));
    if constexpr (isFixedText<T>)
        if (layout.fields()[position].size != field.getLength())
            throwError(ZqBaseObj_t_::Error_t_(record, RecordFault::wrongLength,
                                              QString("%1/%2").arg(position).arg(field.getLength())));
}

// The line is made of single bytes, so the text is converted to Windows-1252 before it is written.
std::string inQuotes(QStringView text) {
    return '"' + core::toWindows1252(text).toStdString() + '"';
}

// Writes one field in the form that `parse` reads. The long text Dach becomes 4, a tab and "Dach";
// the bytes 0A and FF become 2, a tab and "0aff". The length of a byte array counts bytes, not
// digits.
template <class T>
void writeAscii(std::ostream& line, const T& field) {
    if constexpr (isFixedText<T>)
        line << inQuotes(field.view());
    else if constexpr (std::is_same_v<T, QString>)
        line << field.size() << '\t' << inQuotes(field);
    else if constexpr (std::is_same_v<T, QByteArray>)
        line << field.size() << '\t' << '"' << field.toHex().toStdString() << '"';  // its bytes as hex digits
    else
        line << field;
    // Follows the last field of a line too. The reader skips white space before each field, so the
    // extra tab does no harm there.
    line << '\t';
}

/// False if the line holds something else than a `T`.
template <class T>
bool parse(std::istream& line, T& field, int length) {
    if constexpr (isFixedText<T>) {
        const QString text = zq_convert::getZqString(line, field.getLength());
        field.assign(text);
        // A result shorter than the field means that the line does not hold a full text.
        return text.size() == field.getLength();
    } else if constexpr (std::is_same_v<T, QString>) {
        // A length given by the caller is used as it is; 0 means that the line states the length
        // before the text.
        if (length == 0 && !(line >> length))
            return false;
        // The length may come from the line, so it is checked against the buffer size before any
        // text is read.
        if (length < 0 || length > zq_convert::ZqStrStream_t_::nBufferSize)
            return false;
        if (length == 0) {
            // An empty text is written as its length 0 and two quotes, and must read back.
            field.clear();
            return (line >> std::ws).get() == '"' && line.get() == '"';
        }
        field = zq_convert::getZqString(line, length);
        return field.size() == length;
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        // Its length, then its bytes as hex digits between quotes.
        qsizetype size = 0;
        // Each byte takes two digits, so half the buffer size is the limit. The check also comes
        // before `digits` is allocated with that size.
        if (!(line >> size) || size < 0 || size > zq_convert::ZqStrStream_t_::nBufferSize / 2)
            return false;
        if ((line >> std::ws).get() != '"')
            return false;
        std::string digits(std::size_t(2 * size), '\0');
        // Exactly two digits per byte must be followed by the closing quote. With a size of 0
        // nothing is read and the quote comes at once, so an empty array reads back.
        if (!line.read(digits.data(), std::streamsize(digits.size())) || line.get() != '"')
            return false;
        // `fromHex` skips characters that are not hex digits instead of failing, which would give
        // a shorter array than the line announced. The cast is needed because `isxdigit` is
        // undefined for negative values.
        if (!std::all_of(digits.begin(), digits.end(),
                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return false;
        field = QByteArray::fromHex(QByteArray::fromStdString(digits));
        return true;
    } else {
        // Reaching the end of the line right after the number is no failure, as `fail` ignores
        // that state. A number too large for the field is one: 40000 does not fit an `int16_t`.
        return !(line >> field).fail();
    }
}

}  // namespace

// Has to be called for each new line, as nothing else sets the field count back to 0 and error
// messages would give the wrong position.
void ZqBaseObj_t_::setLine(int number) {
    lineNumber_ = number;
    fieldsRead_ = 0;
}

std::iostream& ZqBaseObj_t_::asciiLine() const {
    if (!line_)
        throwError(Error_t_(*this, RecordFault::streamNotInitialized));
    return *line_;
}

// Does nothing in the other directions, so a `copyStruct` can call it unconditionally. The fields
// passed over are not added to `fieldsRead_`.
void ZqBaseObj_t_::skipAsc(CopyDirection direction, int count) {
    if (direction == ascInAll)
        zq_convert::skipAsc(asciiLine(), static_cast<std::uint16_t>(count));
}

template <class T>
void ZqBaseObj_t_::readAscii(T& field, int length) {
    std::istream& line = asciiLine();
    // White space is skipped first, so that a line with only a trailing tab left counts as ended.
    // A missing field is thus reported as such and not as a wrong format.
    if ((line >> std::ws).peek() == std::istream::traits_type::eof())
        throwError(Error_t_(*this, RecordFault::unexpectedEndOfLine, QString::number(lineNumber_)));
    if (!parse(line, field, length))
        throwError(Error_t_(*this, RecordFault::wrongFieldFormat, QString("%1/%2").arg(lineNumber_).arg(fieldsRead_)));
    ++fieldsRead_;
}

// All `copyVar` overloads end here. `T` decides how the field is converted, and `type` which
// column it must match; the two are separate because a double may be a number or a date.
template <class T>
void ZqBaseObj_t_::copyField(T& field, FieldType type, int position, CopyDirection direction, AscFunc function,
                             int length) {
    switch (direction) {
    // The slots are reached by offset, so the column is checked each time.
    case CtoDB:
        // `buffer()` throws if no buffer is set, which is why `buffer_` can be used without a
        // check afterwards.
        checkColumn(*this, buffer().layout(), position, field, type);
        return pack(*buffer_, position, field, type);
    case DBtoC: checkColumn(*this, buffer().layout(), position, field, type); return unpack(*buffer_, position, field);
    case CtoVARIANT:
    case CtoTEMPLATE: buffer().field(position); return store(buffer_->values()[position], field, type);
    case VARIANTtoC:
    case TEMPLATEtoC: return assign(field, buffer().get_Value(position));
    // The field is cleared before the check, so it is already empty if the check throws.
    case testDbType: assign(field, {}); return checkColumn(*this, buffer().layout(), position, field, type);
    case ascOutMarked:
        // A field marked for output goes on to the case below and is written just as in
        // `ascOutAll`.
        if (isNotAscOut(function))
            return;
        [[fallthrough]];
    case ascOutAll: return writeAscii(asciiLine(), field);
    // Passes no length, so here a long text always has its length in the line.
    case ascInMarked: return isNotAscIn(function) ? void() : readAscii(field, 0);
    case ascInAll: return readAscii(field, length);
    case clearVar: return assign(field, {});
    }
    // Each direction returns above; a new one has to be added to the switch, or it ends here.
    ZQ_UNREACH("Unknown ZqBaseObj_t_::CopyDirection");
}

void ZqBaseObj_t_::copyVar(QString& field, int position, CopyDirection direction, AscFunc function, int length) {
    copyField(field, FieldType::LongText, position, direction, function, length);
}

void ZqBaseObj_t_::copyVar(QByteArray& field, int position, CopyDirection direction, AscFunc function) {
    copyField(field, FieldType::Binary, position, direction, function);
}

void ZqBaseObj_t_::copyVar(ZqVirtualString_t_& field, int position, CopyDirection direction, AscFunc function) {
    copyField(field, FieldType::Text, position, direction, function);
}

void ZqBaseObj_t_::copyVar(bool& field, int position, CopyDirection direction, AscFunc function) {
    copyField(field, FieldType::Boolean, position, direction, function);
}

void ZqBaseObj_t_::copyVar(std::int16_t& field, int position, CopyDirection direction, AscFunc function) {
    copyField(field, FieldType::Int16, position, direction, function);
}

// The column is the same as for a signed number. 60000 is stored as -5536 and comes back as 60000.
void ZqBaseObj_t_::copyVar(std::uint16_t& field, int position, CopyDirection direction, AscFunc function) {
    copyField(field, FieldType::Int16, position, direction, function);
}

void ZqBaseObj_t_::copyVar(std::int32_t& field, int position, CopyDirection direction, AscFunc function) {
    copyField(field, FieldType::Int32, position, direction, function);
}

void ZqBaseObj_t_::copyVar(std::uint32_t& field, int position, CopyDirection direction, AscFunc function) {
    copyField(field, FieldType::Int32, position, direction, function);
}

void ZqBaseObj_t_::copyVar(float& field, int position, CopyDirection direction, AscFunc function) {
    copyField(field, FieldType::Single, position, direction, function);
}

void ZqBaseObj_t_::copyVar(double& field, int position, CopyDirection direction, AscFunc function) {
    copyField(field, FieldType::Double, position, direction, function);
}

// Only the number of days is passed on; the type `Date` makes `valueOf` and `store` wrap it in a
// `core::Date` again.
void ZqBaseObj_t_::copyVar(core::Date& field, int position, CopyDirection direction, AscFunc function) {
    copyField(field.days, FieldType::Date, position, direction, function);
}

// Differs from the overload for `double` only in the column type. With that overload,
// `checkColumn` would refuse a date column.
void ZqBaseObj_t_::copyVarTime(double& field, int position, CopyDirection direction, AscFunc function) {
    copyField(field, FieldType::Date, position, direction, function);
}

}  // namespace corelib
