/*
 * Cuts the content into lines, splits each line into fields and hands these out converted, one
 * call after another. `nextLine` must come first: it loads the fields and takes the record type,
 * after which the read methods and `skip` move through the rest. Two counters advance together,
 * `next_` as the index into the fields and `position_` as the place named in messages. They part
 * only when a caller reads past the last field.
 */
#include "corelib/vdi/lexer.h"

#include "platform/core/encoding.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace corelib {
namespace {

constexpr char pilcrow = '\xB6';
constexpr int kindWidth = 3;

// `std::isspace` would depend on the locale and is undefined for negative values, which bytes
// above 0x7F have where `char` is signed.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isNumberCharacter(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-';
}

QString messageOf(const QString& prefix, const QString& text, bool withPlace, std::uint32_t line,
                  std::uint32_t position) {
    QString message = prefix + ": " + text;
    if (withPlace) {
        message += " in line: " + QString::number(line);
        if (position != 0)
            message += " at position: " + QString::number(position);
    }
    return message;
}

}  // namespace

QString vdiErrorText(std::int32_t type) {
    switch (type) {
    case ErrHerstEmpty: return "Herst is empty";
    case ErrTerminated: return "Reading of VDI-file terminated by user";
    case ErrLineTooLong: return "Line to long";
    case ErrUnknownRecordType: return "Unknown record type";
    case ErrNumberFormat: return "Wrong number format";
    case ErrStringFormat: return "Wrong string format";
    case ErrWrongCharacter: return "Wrong character";
    case ErrWrongRecordSet: return "Wrong RecordSet";
    default: ZQ_UNREACH("Unknown Error_t_::ErrorType");
    }
}

bool vdiErrorHasPlace(std::int32_t type) {
    // Relies on the order of the enumeration: the types from 2 to 6 have a place, while 0, 1 and 7
    // have none.
    return type >= ErrLineTooLong && type <= ErrWrongCharacter;
}

VdiError::VdiError(const QString& prefix, std::int32_t type, std::uint32_t line, std::uint32_t position, Position where)
    : ClassError(type, messageOf(prefix, vdiErrorText(type), vdiErrorHasPlace(type), line, position), where),
      line_(line), position_(position) {}

VdiError::VdiError(const QString& prefix, std::int32_t type, const QString& text, std::uint32_t line,
                   std::uint32_t position, Position where)
    : ClassError(type, messageOf(prefix, text, true, line, position), where), line_(line), position_(position) {}

VdiLexer::VdiLexer(QByteArray content, QString prefix) : content_(std::move(content)), prefix_(std::move(prefix)) {}

bool VdiLexer::nextLine() {
    // `started_` lets an empty file through once. After a last line without a line feed `offset_`
    // is one past the size, hence the `>=`.
    if (started_ && offset_ >= content_.size())
        return false;
    started_ = true;
    qsizetype end = content_.indexOf('\n', offset_);
    if (end < 0)
        end = content_.size();
    QByteArray bytes = content_.mid(offset_, end - offset_);
    offset_ = end + 1;
    while (offset_ < content_.size() && isSpace(content_[offset_]))
        ++offset_;
    // The offset has already moved on and the place is reset before any check can throw, so a
    // fault names this line and a further call goes on with the next one.
    ++line_;
    position_ = 0;
    next_ = 0;
    fields_.clear();
    // The carriage return of the line end goes first, or the strict check would refuse it and the
    // length limit would count it.
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    if (bytes.size() > maxLineLength)
        fail(ErrLineTooLong);
    if (strict_)
        checkCharacters(bytes);
    // The text ends at the first control character that ends a line.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0' || bytes[i] == '\r') {
            bytes.truncate(i);
            break;
        }
    }
    // Has to follow the strict check, which would refuse the line feeds put in here.
    bytes.replace(pilcrow, '\n');
    for (const QString& field : core::fromWindows1252(bytes).split(u';'))
        fields_.push_back(field);
    readRecordType();
    return true;
}

void VdiLexer::checkCharacters(const QByteArray& bytes) const {
    const auto unfit = [](unsigned char c) {
        // Control characters but the tab, and the five bytes to which Windows-1252 gives no character.
        return (c < 0x20 && c != '\t') || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
    };
    // Counts as `position_` does: 0 is the record type, 1 the first field after it.
    std::uint32_t field = 0;
    for (const char c : bytes) {
        if (c == ';')
            ++field;
        else if (unfit(static_cast<unsigned char>(c)))
            throwError(VdiError(prefix_, ErrWrongCharacter, line_, field));
    }
}

void VdiLexer::readRecordType() {
    const QString type = fields_.front();
    next_ = 1;
    // "710.05" gives kind 710 and sub number 5, and "710" gives sub number 0. "7100" is refused,
    // as its fourth character is no point.
    if (type.size() > kindWidth && type[kindWidth] != u'.')
        throwError(VdiError(prefix_, ErrWrongCharacter, line_, 0));
    // Lenient, as the files have it: the number ends at the first character that is no digit. A sub number
    // beyond any record's stays beyond however many digits follow, so that no run of digits can wrap round
    // into a sub number that means something.
    auto leadingNumber = [](QStringView text) {
        constexpr std::int32_t beyondAny = 1'000'000;
        std::int32_t value = 0;
        for (const QChar c : text) {
            if (c < u'0' || c > u'9')
                break;
            // Tested before multiplying, so the value never exceeds 999,999 * 10 + 9 = 9,999,999
            // and cannot overflow.
            if (value >= beyondAny)
                return beyondAny;
            value = value * 10 + (c.unicode() - u'0');
        }
        return value;
    };
    kind_ = leadingNumber(QStringView(type).left(kindWidth));
    sub_ = type.size() > kindWidth ? leadingNumber(QStringView(type).mid(kindWidth + 1)) : 0;
    position_ = 1;
}

double VdiLexer::readN(int maxLen) {
    if (!hasField()) {
        // Only the position moves on; `next_` stays at the end, since `fieldsLeft` subtracts it
        // from an unsigned size and would wrap round.
        ++position_;
        return 0;
    }
    const QString& field = fields_[next_];
    if (field.isEmpty()) {
        ++next_;
        ++position_;
        return 0;
    }
    // Also keeps out "inf" and "nan", which `from_chars` would accept. Failing before the counters
    // move makes the fault name this field.
    if ((maxLen != 0 && field.size() > maxLen) || !std::ranges::all_of(field, isNumberCharacter))
        fail(ErrNumberFormat);
    QByteArray text = field.toLatin1();
    // `from_chars` takes a minus sign but no plus sign.
    if (text.startsWith('+'))
        text.remove(0, 1);
    double value = 0;
    const auto [end, status] = std::from_chars(text.cbegin(), text.cend(), value, std::chars_format::fixed);
    // The end is compared because parsing stops quietly at the first character that does not fit:
    // "1.2.3" would pass as 1.2.
    if (status != std::errc() || end != text.cend())
        fail(ErrNumberFormat);
    ++next_;
    ++position_;
    return value;
}

std::int32_t VdiLexer::readLong(int maxLen) {
    // Kept because `readN` moves on, so that `position_` would then name the field after the
    // faulty one.
    const std::uint32_t position = position_;
    const double whole = std::trunc(readN(maxLen));
    // Converting a double outside the range would be undefined. The test sees the truncated
    // number, so "2147483647.9" still passes.
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        throwError(VdiError(prefix_, ErrNumberFormat, line_, position));
    return static_cast<std::int32_t>(whole);
}

QString VdiLexer::readA(int maxLen) {
    if (!hasField()) {
        ++position_;
        return {};
    }
    const QString& field = fields_[next_];
    if (maxLen != 0 && field.size() > maxLen)
        fail(ErrStringFormat);
    ++next_;
    ++position_;
    return field;
}

void VdiLexer::skip() {
    if (hasField())
        ++next_;
    // Counts a missing field as well, just as the read methods do, so later faults keep their
    // proper position.
    ++position_;
}

void VdiLexer::fail(std::int32_t type) const {
    throwError(VdiError(prefix_, type, line_, position_));
}

void VdiLexer::fail(std::int32_t type, const QString& text) const {
    throwError(VdiError(prefix_, type, text, line_, position_));
}

}  // namespace corelib
