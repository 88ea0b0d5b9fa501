/// The program's language, and numbers and dates as text: for the user, and for files.
#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

class QDateTime;
class QLocale;

namespace core {

enum class Language { German, English };

Language language();
void setLanguage(Language language);
/// German for a German desktop of any country, English for every other, and for one that names no language (the
/// C or POSIX locale).
Language systemLanguage();
Language languageFor(QLocale::Language desktop);
const QLocale& locale();
/// "," or ".", as the regional number format has it; where that names no country, as the program's language has it.
QChar decimalSeparator();

/// The text for the program's language.
QString localized(const QString& german, const QString& english);

/// Whether a number is meant for the user or for a file, where the separator is always the point.
enum class Notation { Local, File };

/// At most 15 significant digits, no trailing zeros, "1E-20" for the very small and the very large.
QString numberText(double value, Notation notation = Notation::Local);
/// The same with at most 7 digits.
QString numberText(float value, Notation notation = Notation::Local);
/// The characters of `numberText(value, Notation::File)`, put into `buffer` without making a text of them.
/// Answers where they end.
char* fileNumberText(double value, std::span<char, 32> buffer);
char* fileNumberText(float value, std::span<char, 32> buffer);

/// With exactly `decimals` places, for the user. Rounds the decimal text half away from zero, so 1.005 gives
/// "1,01", and never shows a minus zero: 15 digits of a double, and of a float the shortest text that reads back
/// as the same float (`ownDigits`), so that a figure is rounded once from the digits it holds.
QString fixedText(double value, int decimals, bool groupThousands = false);
QString fixedText(float value, int decimals, bool groupThousands = false);

/// By a pattern such as "0.00", "#,##0.0" or "0.0##": `0` is a digit, `#` a digit unless it is a
/// needless zero. Text around the pattern is kept.
QString patternText(double value, const QString& pattern);

/// The double that has the float's 7 digits: 0.35f gives 0.35, not 0.3499999940. The calculations take a
/// stored single so.
double widened(float value);
/// The double of the shortest decimal that reads back as the float, nine digits at most: the figure a single holds.
/// Seven digits are too few for it from 100000 on (123456.78f would be 123456.8), and its binary value lies a
/// little off many a decimal (0.145f just below 0.145), so a figure shown or printed is rounded from this one.
double ownDigits(float value);

/// Whether the character is one of the dashes that keyboards, word processors and tables give for a minus: the
/// minus sign U+2212, the figure and en dashes, the hyphens and the small and full-width hyphen-minus. A number
/// reads each of them as "-".
bool isMinusSign(QChar character);
/// The text with each of those dashes written as "-".
QString withPlainMinus(QStringView text);

/// The number that the whole text spells, blanks around it aside. Comma and point both serve as the
/// decimal separator; where both occur, the earlier one groups thousands. A minus may be written as any
/// of the dashes of `isMinusSign`.
std::optional<double> parseNumber(QStringView text);

/// The number that the text begins with, with a decimal point; 0 if there is none.
double leadingNumber(QStringView text);

/// Halves go to the even neighbour. Throws `errc::overflow`.
std::int32_t roundToInt(double value);

/// The date, the time, or both, leaving out a time of midnight and the day 1899-12-30.
QString dateText(const QDateTime& moment);
/// Reads "24.12.2004", "12/24/2004" and "2004-12-24", each with or without a time, and a time alone.
std::optional<QDateTime> parseDate(QStringView text);

}  // namespace core
