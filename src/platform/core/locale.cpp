/*
 * Turns numbers and dates into text and back: for the user with the separator of the region or the
 * language, for files with the point. One setting, `current`, picks the texts, the date order and
 * the default locale, and decides the separator when the region does not. Text with a limit on
 * significant digits comes from `generalChars`, finite figures with fixed places from
 * `roundedDigits`, which rounds decimal digits instead of the binary value. Numbers are read by
 * narrowing the text to Latin-1 for `readNumber`, whose callers decide whether leftover characters
 * matter.
 */
#include "platform/core/locale.h"

#include "platform/core/error.h"
#include "platform/core/variant.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace core {
namespace {

constexpr int floatDigits = 7;
// Few enough to hide binary noise: 0.1 + 0.2 is written as 0.3.
constexpr int doubleDigits = 15;

Language current = Language::German;

// Writes no terminating zero, so callers must use the returned end. With 15 digits the longest
// result, such as -1.23456789012345E-308, takes 22 of the 32 characters.
char* generalChars(double value, int digits, std::span<char, 32> buffer) {
    // -0.0 compares equal to 0, so this drops a sign that would otherwise be written as "-0".
    const double withoutMinusZero = value == 0 ? 0.0 : value;
    char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), withoutMinusZero,
                              std::chars_format::general, digits)
                    .ptr;
    std::replace(buffer.data(), end, 'e', 'E');
    return end;
}

QString generalText(double value, int digits, Notation notation) {
    char buffer[32];
    char* end = generalChars(value, digits, buffer);
    if (notation == Notation::Local)
        std::replace(buffer, end, '.', decimalSeparator().toLatin1());
    return QString::fromLatin1(buffer, end - buffer);
}

/// The digits of |value|·10^decimals, rounded from its `significant` decimal digits.
std::string roundedDigits(double value, int significant, int decimals) {
    char buffer[32];
    // For 1.005 with 15 digits and 2 decimals this gives 1.00500000000000e+00, so `kept` becomes
    // 3. The first dropped digit is the 5, the kept 0100 becomes 0101, and the answer is "101".
    const auto end =
        std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific, significant - 1).ptr;
    const auto mark = std::find(buffer, end, 'e');
    int exponent = 0;
    // `from_chars` takes a minus but no plus, so a plus has to be skipped.
    std::from_chars(mark + (mark[1] == '+' ? 2 : 1), end, exponent);

    const int kept = exponent + 1 + decimals;
    // The value is then below a tenth of the last place and cannot round up. At exactly 0 it still
    // can: 0.07 with one decimal gives "1".
    if (kept < 0)
        return "0";
    // Skips the point at index 1, which is there only when `significant` is at least 2.
    std::string digits = std::string{'0', buffer[0]}.append(buffer + 2, mark);  // the 0 takes a carry
    // With `kept` at `significant` or more no digit is dropped; the resize below then fills up
    // with zeros.
    const bool up = kept < significant && digits[kept + 1] >= '5';
    digits.resize(kept + 1, '0');
    // Nines pass the carry to the left: 9.995 with 2 decimals goes from 0999 to 1000. The leading
    // 0 ends the loop at the latest.
    for (int at = kept; up && ++digits[at] > '9'; --at)
        digits[at] = '0';
    // Keeps one digit even if all are zeros; `fixed` relies on zero being exactly "0".
    return digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
}

QString fixed(double value, int significant, int decimals, bool groupThousands) {
    // Infinity and NaN have no exponent mark for `roundedDigits` to find.
    if (!std::isfinite(value))
        return generalText(value, significant, Notation::Local);
    decimals = std::max(decimals, 0);
    const std::string digits = roundedDigits(value, significant, decimals);
    // Ensures a digit before the separator: 0.05 with 2 decimals comes as "5" and is filled to
    // "005", then "0,05".
    QString text = QString::fromStdString(digits).rightJustified(decimals + 1, '0');
    const qsizetype whole = text.size() - decimals;
    const QChar separator = decimalSeparator();
    if (decimals > 0)
        text.insert(whole, separator);
    // Goes from right to left, so that an insertion does not shift the places still to come:
    // 1234567 is split at 4, then at 1.
    for (qsizetype at = whole - 3; groupThousands && at > 0; at -= 3)
        text.insert(at, separator == u',' ? u'.' : u',');
    // A negative value that rounds to zero loses its sign: -0.001 with 2 decimals is "0,00".
    return value < 0 && digits != "0" ? '-' + text : text;
}

/// Reads a number from the start of `text` and answers how many characters it took.
std::size_t readNumber(std::string_view text, double& value) {
    const std::size_t sign = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    // A digit or point must follow the sign. This keeps out "inf" and "nan", which `from_chars`
    // would accept, and a second sign as in "+-5".
    if (sign == text.size() || (text[sign] != '.' && (text[sign] < '0' || text[sign] > '9')))
        return 0;
    const auto [end, error] = std::from_chars(text.data() + sign, text.data() + text.size(), value);
    if (error != std::errc())
        return 0;
    if (text.starts_with('-'))
        value = -value;
    return end - text.data();
}

/// As Latin-1, with '?' for what it cannot hold and "-" for a dash that stands for a minus; short numbers need
/// no allocation on the way.
std::string latin1Of(QStringView text) {
    std::string plain(static_cast<std::size_t>(text.size()), '\0');
    std::ranges::transform(text, plain.begin(), [](QChar c) {
        return c.unicode() < 0x100 ? char(c.unicode()) : isMinusSign(c) ? '-' : '?';
    });
    return plain;
}

}  // namespace

Language language() {
    return current;
}

void setLanguage(Language language) {
    current = language;
    // Must follow the assignment, as `locale()` reads `current`.
    QLocale::setDefault(locale());
}

Language languageFor(QLocale::Language desktop) {
    return desktop == QLocale::German ? Language::German : Language::English;
}

Language systemLanguage() {
    return languageFor(QLocale::system().language());
}

const QLocale& locale() {
    static const QLocale german(QLocale::German, QLocale::Germany);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return current == Language::German ? german : english;
}

QChar decimalSeparator() {
    // The regional number format is asked each time, as the user may change it while the program runs. A region
    // that names no country, such as the C locale, leaves it to the program's language.
#ifdef Q_OS_WIN
    const QLocale region = QLocale::system();
    if (region.language() != QLocale::C)
        return region.decimalPoint() == u',' ? ',' : '.';
#else
    // The same order of the variables as the C library's.
    static std::string askedFor;
    static QChar answer;
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        // The region is worked out again only when the variable's value changes. Empty values are
        // skipped above, so the first one found differs from the initial empty text.
        if (askedFor != value) {
            askedFor = value;
            // Cuts off encoding and modifier: "de_DE.UTF-8" and "de_DE@euro" both become "de_DE".
            const QLocale region(QString::fromLatin1(value).section(u'.', 0, 0).section(u'@', 0, 0));
            // A null character records that this value names no country.
            answer = region.language() == QLocale::C ? QChar() : region.decimalPoint() == u',' ? ',' : '.';
        }
        if (!answer.isNull())
            return answer;
        // The first variable that is set decides alone: with LC_ALL=C a German LANG is not asked,
        // and the program's language answers.
        break;
    }
#endif
    return current == Language::German ? ',' : '.';
}

QString localized(const QString& german, const QString& english) {
    return current == Language::German ? german : english;
}

QString numberText(double value, Notation notation) {
    return generalText(value, doubleDigits, notation);
}

QString numberText(float value, Notation notation) {
    return generalText(value, floatDigits, notation);
}

char* fileNumberText(double value, std::span<char, 32> buffer) {
    return generalChars(value, doubleDigits, buffer);
}

char* fileNumberText(float value, std::span<char, 32> buffer) {
    return generalChars(value, floatDigits, buffer);
}

QString fixedText(double value, int decimals, bool groupThousands) {
    return fixed(value, doubleDigits, decimals, groupThousands);
}

QString fixedText(float value, int decimals, bool groupThousands) {
    return fixed(ownDigits(value), doubleDigits, decimals, groupThousands);
}

// Only the first run of place characters counts as the pattern. If there is none, the whole number
// is put after the text.
QString patternText(double value, const QString& pattern) {
    const auto isPlace = [](QChar c) { return c == '0' || c == '#' || c == '.' || c == ','; };
    const auto first = std::find_if(pattern.begin(), pattern.end(), isPlace);
    const auto last = std::find_if_not(first, pattern.end(), isPlace);
    const QStringView places(first, last);
    const qsizetype point = places.indexOf('.');
    const QStringView whole = point < 0 ? places : places.left(point);
    const QStringView fraction = point < 0 ? QStringView() : places.mid(point + 1);

    QString text = fixedText(value, int(fraction.size()), whole.contains(','));
    // Takes away at most one zero for each `#`: 2.5 by "0.0##" goes from "2,500" to "2,5". By
    // "0.##" a 2 shrinks to "2,", and the bare separator goes next.
    for (qsizetype optional = fraction.count('#'); optional > 0 && text.endsWith('0'); --optional)
        text.chop(1);
    if (text.endsWith(decimalSeparator()))
        text.chop(1);

    const qsizetype sign = text.startsWith('-') ? 1 : 0;
    const qsizetype separator = text.indexOf(decimalSeparator());
    // Fills up to the number of `0` places, behind the sign: -7 by "000" lacks two digits and
    // becomes "-007".
    const qsizetype missing = whole.count('0') - ((separator < 0 ? text.size() : separator) - sign);
    if (missing > 0)
        text.insert(sign, QString(missing, '0'));
    return QStringView(pattern.begin(), first).toString() + text + QStringView(last, pattern.end()).toString();
}

double widened(float value) {
    // File notation keeps the region out of the round trip. Infinity and NaN do not parse and come
    // back as they are.
    return parseNumber(numberText(value, Notation::File)).value_or(value);
}

double ownDigits(float value) {
    if (!std::isfinite(value))
        return value;
    char buffer[32];
    // Without a precision `to_chars` writes the shortest digits that read back as this float; it
    // must be given the float, not a double.
    const auto written = std::to_chars(std::begin(buffer), std::end(buffer), value);
    double figure = value;
    std::from_chars(std::begin(buffer), written.ptr, figure);
    return figure;
}

bool isMinusSign(QChar character) {
    switch (character.unicode()) {
    case u'-':
    case 0x2010:  // hyphen
    case 0x2011:  // non-breaking hyphen
    case 0x2012:  // figure dash
    case 0x2013:  // en dash
    case 0x2212:  // minus sign
    case 0xFE63:  // small hyphen-minus
    case 0xFF0D:  // full-width hyphen-minus
        return true;
    default: return false;
    }
}

QString withPlainMinus(QStringView text) {
    QString plain = text.toString();
    for (QChar& character : plain)
        if (isMinusSign(character))
            character = u'-';
    return plain;
}

std::optional<double> parseNumber(QStringView text) {
    std::string plain = latin1Of(text.trimmed());
    const auto comma = plain.find(',');
    const auto point = plain.find('.');
    // In "1.234,5" the point comes first and is erased, giving 1234.5. A lone separator is a
    // decimal one, so "1,234" is 1.234, and "1,234,567" is refused.
    if (comma != std::string::npos && point != std::string::npos)
        std::erase(plain, comma < point ? ',' : '.');
    std::replace(plain.begin(), plain.end(), ',', '.');
    double value = 0;
    if (plain.empty() || readNumber(plain, value) != plain.size())
        return std::nullopt;
    return value;
}

double leadingNumber(QStringView text) {
    double value = 0;
    // Commas are not converted here: "3.5 mm" gives 3.5, but "3,5 mm" gives 3.
    return readNumber(latin1Of(text.trimmed()), value) > 0 ? value : 0;
}

std::int32_t roundToInt(double value) {
    const double rounded = std::nearbyint(value);
    // Tested before the cast, which is undefined outside the range. The negated form also catches
    // NaN, for which both comparisons are false.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        throw Error(errc::overflow, localized("Überlauf", "Overflow"));
    return static_cast<std::int32_t>(rounded);
}

QString dateText(const QDateTime& moment) {
    const QString time = moment.time().toString("HH:mm:ss");
    // Day zero means a time alone, so even midnight is written there, as "00:00:00".
    if (moment.date() == Date{}.toDateTime().date())
        return time;
    const QString date = moment.date().toString(localized("dd.MM.yyyy", "M/d/yyyy"));
    return moment.time() == QTime(0, 0) ? date : date + ' ' + time;
}

std::optional<QDateTime> parseDate(QStringView text) {
    const auto readDate = [](const QString& word) {
        // The separator tells the order apart: "3.4.2004" is 3 April, "3/4/2004" is 4 March.
        for (const char* format : {"d.M.yyyy", "M/d/yyyy", "yyyy-M-d"})
            if (const QDate date = QDate::fromString(word, format); date.isValid())
                return date;
        // Two-digit years stand for 1930 to 2029.
        for (const char* format : {"d.M.yy", "M/d/yy"})
            if (const QDate date = QDate::fromString(word, format); date.isValid())
                return date.year() < 1930 ? date.addYears(100) : date;
        return QDate();
    };
    const auto readTime = [](const QString& word) {
        return QTime::fromString(word, word.count(':') == 1 ? "H:m" : "H:m:s");
    };

    // The T of "2004-12-24T10:30" counts as a blank between date and time.
    const QStringList words = text.toString().replace('T', ' ').split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() > 2)
        return std::nullopt;
    const bool hasTime = words.size() == 2 || words[0].contains(':');
    // A time alone gets day zero, which `dateText` leaves out again.
    const QDate date = hasTime && words.size() == 1 ? Date{}.toDateTime().date() : readDate(words[0]);
    const QTime time = hasTime ? readTime(words.last()) : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

}  // namespace core
