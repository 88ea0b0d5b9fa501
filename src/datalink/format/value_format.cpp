/*
 * Converts values between what is stored, what is shown and what is typed, with the column's type
 * choosing the branch in each public function. Stored numbers pass through the unit conversion
 * before limits, decimals and width are applied, so limits and widths refer to the displayed unit;
 * `parseValue` converts back with the matching Set functions. `normalizeInput` only tidies typed
 * text and does no unit conversion, so its result still has to go through `parseValue`. The
 * functions keep no state, and failures leave as `core::Error` except where a fallback is given.
 */
#include "datalink/format/value_format.h"

#include "platform/core/error.h"
#include "platform/core/locale.h"
#include "platform/core/text.h"

#include <QDateTime>

#include <array>
#include <charconv>
#include <cmath>

namespace datalink {
namespace {

using core::Variant;

// Stands after the switches for a type value that matches no case. Being noreturn, it lets
// functions with a result end without a return statement.
[[noreturn]] void raiseUnknownDataType(eTyp type) {
    throw core::Error("Klasse CZQDatasource: Unbekannter Datentyp " + QString::number(static_cast<int>(type)));
}

// Text that cannot be read as a number is not zero: an empty optional never equals 0.0.
bool isZero(const QString& number) {
    return core::parseNumber(number) == 0.0;
}

// A `maxChars` of 0 means that the width is not limited.
bool isTooLong(const ColumnSettings& column, const QString& text) {
    return column.maxChars != 0 && text.size() > column.maxChars;
}

// The limits themselves are allowed values, and a limit counts only while its `tested` flag is
// set. `shown` must already be in the display unit.
bool breaksLimit(const ColumnSettings& column, double shown) {
    return (column.max.tested && shown > column.max.value) || (column.min.tested && shown < column.min.value);
}

/// The limit that takes the place of a typed number. Where the two contradict each other the minimum wins.
std::optional<float> limitFor(const ColumnSettings& column, double typed) {
    // Stays empty when the number is within the limits, so that callers can keep the typed number
    // in its own precision.
    std::optional<float> limit;
    if (column.max.tested && typed > column.max.value)
        limit = column.max.value;
    // Tests the number as the maximum has left it. With a maximum of 10 and a minimum of 20, a
    // typed 15 first becomes 10 and then 20.
    if (column.min.tested && (limit ? *limit : typed) < column.min.value)
        limit = column.min.value;
    return limit;
}

/// Gives up decimals to make a number fit the column, but never a digit of its whole part.
QString fitNumberText(const ColumnSettings& column, QString number) {
    if (isTooLong(column, number)) {
        const qsizetype separator = number.indexOf(core::decimalSeparator());
        // Without a separator there are no decimals to give up, and a separator beyond `maxChars`
        // means that the whole part alone is too wide. Cutting either would show a wrong number,
        // so the marker is shown.
        if (separator < 0 || separator > column.maxChars)
            return column.overflowMarker();
        // Drops the separator too when no decimal would fit behind it. "1234,567" becomes "1234,5"
        // for 6 characters, but "1234" for 5, where a plain cut would leave "1234,".
        number.truncate(separator + 1 < column.maxChars ? column.maxChars : separator);
    }
    // A negative value too small for the decimals keeps its minus, "-0,00": it tells that something is there.
    return column.blankZero && isZero(number) ? QString() : number;
}

Variant inDisplayUnit(const ColumnSettings& column, const Variant& stored) {
    if (column.type == TypDouble)
        return CZqCMUnits::GetDoubleValue(stored.toDouble(), column.unit.kind, column.unit.id);
    return CZqCMUnits::GetValue(stored.toFloat(), column.unit.kind, column.unit.id);
}

// The limit is tested before the width, on the converted whole number.
QString formatInteger(const ColumnSettings& column, const Variant& stored) {
    const int shown = inDisplayUnit(column, stored).toInt();
    return breaksLimit(column, shown) ? column.overflowMarker() : fitNumberText(column, QString::number(shown));
}

QString formatFloat(const ColumnSettings& column, const Variant& stored) {
    // Serves only the limit test and the sign; the digits come from `figure` below.
    const float shown = inDisplayUnit(column, stored).toFloat();
    if (breaksLimit(column, shown))
        return column.overflowMarker();
    // The figure that the single holds, brought into the unit shown in double precision, so that the conversion adds
    // no digits of its own, and rounded once.
    const double figure = CZqCMUnits::GetDoubleValue(ownDigits(stored.toFloat()), column.unit.kind, column.unit.id);
    QString text = core::fixedText(figure, column.decimals);
    // Restores a sign lost in rounding, for instance for -0.001 at two places. It is done before
    // the fitting because the minus also takes up one of the `maxChars`.
    if (shown < 0 && !text.startsWith('-'))
        text.prepend('-');
    return fitNumberText(column, text);
}

QString formatDouble(const ColumnSettings& column, const Variant& stored) {
    const Variant shown = inDisplayUnit(column, stored);
    // Compared in single precision because the limits are floats; a double 0.1 would differ from a
    // limit of 0.1.
    if (breaksLimit(column, shown.toFloat()))
        return column.overflowMarker();
    // Half a unit of the last place, so that cutting the surplus decimals rounds.
    const double step = static_cast<float>(0.5 * std::pow(10.0, -std::max(column.decimals, 0)));
    // The step must point away from zero, since cutting goes towards zero. At two places 1.239
    // becomes 1.244 and is cut to 1.24, and -1.239 becomes -1.244 and is cut to -1.24.
    const double number = shown.toDouble();
    return fitNumberText(column, FormatWithDecimals(number < 0 ? number - step : number + step, column.decimals));
}

QString formatText(const ColumnSettings& column, const Variant& stored) {
    if (!stored.isText())
        throw core::Error("Feld ist nicht vom Typ String");
    // Trailing blanks are removed before the width test, so padding alone does not bring up the
    // marker. A column filled from the left keeps its text as stored.
    const QString text = column.fillLeft ? stored.toString() : core::withoutTrailingBlanks(stored.toString());
    return isTooLong(column, text) ? column.overflowMarker() : text;
}

QString alignedText(const ColumnSettings& column, const QString& text) {
    // `rightJustified` pads with blanks in front up to `maxChars` and leaves a longer text uncut.
    return column.fillLeft ? text.rightJustified(column.maxChars) : core::withoutTrailingBlanks(text);
}

QString momentText(eTyp type, const QDateTime& moment) {
    return type == TypD ? moment.date().toString(core::localized("dd.MM.yyyy", "M/d/yyyy"))
                        : moment.time().toString("HH:mm");
}

// A text of blanks only does not count as blank here.
bool isBlank(const Variant& value) {
    return value.isEmpty() || (value.isText() && value.toString().isEmpty());
}

Variant parseNumeric(const ColumnSettings& column, const Variant& shown) {
    // The way back from `fitNumberText`, which shows zero as an empty text in such a column.
    const Variant number = column.blankZero && isBlank(shown) ? Variant(0) : shown;
    if (column.type == TypDouble)
        return CZqCMUnits::SetDoubleValue(number.toDouble(), column.unit.kind, column.unit.id);
    // An integer column takes the whole number first and converts the unit afterwards, so the
    // stored value may still have a fraction.
    return CZqCMUnits::SetValue(column.type == TypI ? static_cast<float>(number.toInt()) : number.toFloat(),
                                column.unit.kind, column.unit.id);
}

/// A double cut to `decimals` places as it is written, to fifteen digits: its binary value lies a little below many
/// a decimal fraction, and cutting that would make 1234567,88 of a typed 1234567,89.
QString doubleWithDecimals(double value, int decimals) {
    const QString written = core::numberText(value);
    // Cutting works on the text behind the separator, which in exponent notation would hit the
    // exponent or put zeros after it. Such numbers take the fixed notation instead.
    if (written.contains(u'E'))
        return FormatWithDecimals(value, decimals);
    int position = 0;
    return FormatWithDecimals(value, decimals, QString(core::decimalSeparator()), position);
}

QString normalizeNumber(const ColumnSettings& column, const QString& typed) {
    // Unreadable input counts as 0 and is then held within the limits like a typed 0: with a
    // minimum of 5 the result is 5.
    Variant number = core::parseNumber(typed).value_or(0);
    if (column.type == TypI) {
        const auto limit = limitFor(column, number.toInt());
        const int whole = limit ? core::roundToInt(*limit) : number.toInt();
        return column.blankZero && whole == 0 ? QString() : QString::number(whole);
    }
    // The limits are floats, so a typed 0,1 must be one too to be equal to a limit of 0,1.
    if (const auto limit = limitFor(column, number.toFloat()))
        number = *limit;
    else if (column.type == TypF)
        number = number.toFloat();
    else if (column.type == TypDouble)
        return fitNumberText(column, doubleWithDecimals(number.toDouble(), column.decimals));
    // Reached with a float for a `TypF` column and for any limit that was put in, so the digits
    // come from `ownDigits`. A double within its limits has already returned above.
    return fitNumberText(column, FormatWithDecimals(number, column.decimals));
}

// The maximum is applied last, so it wins over a contradicting minimum, unlike in `limitFor`.
Variant zeroWithinLimits(const ColumnSettings& column, Variant zero) {
    if (column.min.tested && zero.toFloat() < column.min.value)
        zero = column.min.value;
    if (column.max.tested && zero.toFloat() > column.max.value)
        zero = column.max.value;
    return zero;
}

// Only a `core::Error` leads to the fallback; other exceptions pass through.
Variant convertedOr(const Variant& text, Variant::Type type, Variant fallback) {
    try {
        return text.convertedTo(type);
    } catch (const core::Error&) {
        return fallback;
    }
}

}  // namespace

double ownDigits(float value) {
    return core::ownDigits(value);
}

QString FormatWithDecimals(const Variant& value, int nDecimals) {
    // Enough further places that no significant digit is rounded into those that stay.
    constexpr int sparePlaces = 16;
    // A negative count is treated as no decimals.
    const int decimals = std::max(nDecimals, 0);
    const bool single = value.type() == Variant::Type::Float;
    const QString text =
        core::fixedText(single ? ownDigits(value.toFloat()) : value.toDouble(), decimals + sparePlaces);
    const qsizetype separator = text.indexOf(core::decimalSeparator());
    // With no decimals the separator goes as well. 0.999 at two places gives 0.99, where rounding
    // to two places would have given 1.00.
    return separator < 0 ? text : text.left(decimals > 0 ? separator + 1 + decimals : separator);
}

QString FormatWithDecimals(const Variant& value, int nDecimals, const QString& sSep, int& nPos) {
    const QString general =
        value.type() == Variant::Type::Float ? core::numberText(value.toFloat()) : core::numberText(value.toDouble());
    // `indexOf` finds an empty text at position 0, so an empty separator is treated as not found.
    const qsizetype separator = sSep.isEmpty() ? -1 : general.indexOf(sSep);
    nPos = static_cast<int>(separator + 1);
    if (separator < 0)
        return nDecimals < 1 ? general : general + sSep + QString(nDecimals, u'0');
    if (nDecimals < 1)
        return general.left(separator);
    // Counts the decimals present, taking the separator as one character. In "12,5" `nPos` is 3
    // and one decimal is present, so three places give "12,500".
    const int present = static_cast<int>(general.size()) - nPos;
    return nDecimals < present ? general.left(nPos + nDecimals) : general + QString(nDecimals - present, u'0');
}

// The handler covers the whole body: a numeric overflow shows as "0" whatever the column's type,
// and every other error goes on to the caller.
Variant formatValue(const ColumnSettings& column, const Variant& stored, int bitMask) try {
    switch (column.type) {
    case TypI: return formatInteger(column, stored);
    case TypF: return formatFloat(column, stored);
    case TypDouble: return formatDouble(column, stored);
    case TypA: return formatText(column, stored);
    case TypD:
    case TypT: {
        const core::Date moment = stored.toDate();
        // A default date stands for no date and shows as empty text; `parseValue` turns a blank
        // back into it.
        return moment == core::Date{} ? QString() : momentText(column.type, moment.toDateTime());
    }
    case TypB: return stored;
    // One common bit is enough: 6 with mask 2 gives true. With the default mask of 0 the answer is
    // false.
    case TypBF: return (stored.toInt() & bitMask) != 0;
    case TypEnum: return stored.toInt();
    }
    raiseUnknownDataType(column.type);
} catch (const core::Error& error) {
    if (error.number() != core::errc::overflow)
        throw;
    return "0";
}

Variant parseValue(const ColumnSettings& column, const Variant& shown, const Variant& previous, int bitMask) {
    switch (column.type) {
    case TypI:
    case TypF:
    case TypDouble: return parseNumeric(column, shown);
    case TypA: return alignedText(column, shown.toString());
    case TypD:
    case TypT: return isBlank(shown) ? core::Date{} : shown.toDate();
    case TypB:
    case TypEnum: return shown;
    // The other bits of `previous` are kept: clearing mask 2 in 6 leaves 4.
    case TypBF: return shown.toBool() ? previous.toInt() | bitMask : previous.toInt() & ~bitMask;
    }
    raiseUnknownDataType(column.type);
}

Variant normalizeInput(const ColumnSettings& column, const QString& typed) {
    // The marker stands for a value that could not be shown, so it is handed back unchanged and
    // not read as input.
    if (typed == column.overflowMarker())
        return typed;
    switch (column.type) {
    case TypI:
    case TypF:
    case TypDouble: return normalizeNumber(column, typed);
    case TypA: return alignedText(column, typed);
    case TypD:
    // Text that is no date or time is replaced by the current moment.
    case TypT: return momentText(column.type, core::parseDate(typed).value_or(QDateTime::currentDateTime()));
    case TypB:
    case TypBF:
    case TypEnum: return {};
    }
    raiseUnknownDataType(column.type);
}

Variant defaultValue(const ColumnSettings& column) {
    switch (column.type) {
    case TypI: return zeroWithinLimits(column, std::int16_t{0});
    case TypF: return zeroWithinLimits(column, 0.0F);
    case TypDouble: return 0.0;
    case TypA: return "";
    // The whole part of `days` is the date and the fraction is the time, so 45000.75 gives 45000
    // here and 0.75 for `TypT`.
    case TypD: return core::Date{std::floor(core::Date::now().days)};
    case TypT: return core::Date{std::fmod(core::Date::now().days, 1)};
    case TypB:
    case TypBF: return false;
    case TypEnum: return std::int16_t{0};
    }
    raiseUnknownDataType(column.type);
}

Variant TextToTypedValue(const ColumnSettings& column, const QString& text) {
    switch (column.type) {
    case TypI:
    case TypEnum: return convertedOr(text, Variant::Type::Int32, std::int16_t{0});
    case TypF:
    // Blanks are removed first so that grouped digits such as "1 234" are read as one number. It
    // works on a copy because `remove` changes the string.
    case TypDouble: return core::leadingNumber(QString(text).remove(' '));
    case TypA: return text;
    case TypD:
    case TypT: return convertedOr(text, Variant::Type::Date, core::Date{});
    case TypB: return convertedOr(text, Variant::Type::Boolean, false);
    // A flag is one bit among others, and neither the mask nor the previous bits are given here.
    case TypBF: throw core::Error("eTyp.TypBF wird nicht untersützt");
    }
    raiseUnknownDataType(column.type);
}

}  // namespace datalink
