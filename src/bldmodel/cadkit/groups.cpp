/*
 * Reads and writes drawing text made of groups, each a line with a number code followed by a line
 * with its value. GroupReader walks over a byte buffer: next() fetches a code and a value through
 * readLine(), and the accessors then convert the current value on demand. The parse functions are
 * lenient, so malformed numbers mostly become 0 instead of stopping the read. GroupWriter appends
 * groups to a string in memory, and saveGroups() puts that string into a file at the end. Both
 * sides share the \U+ escape for characters that the code page lacks.
 */
#include "bldmodel/cadkit/groups.h"

#include "platform/core/encoding.h"
#include "platform/core/error.h"
#include "platform/core/files.h"

#include <QIODevice>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace cadkit {
namespace {

constexpr int kSubclassMarker = 100;

// Called for every group, so kept in its callers.
[[gnu::always_inline]] inline std::string_view skipLead(std::string_view text) {
    // from_chars accepts neither leading blanks nor a plus sign, so both go first: "  +5" becomes
    // "5".
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    return text.substr(i);
}

/// The number of a code line. Text that is no number gives 0, as does a number beyond `int`.
/// Codes have at most a few digits, which are added up here; longer ones go through `from_chars`.
int parseCode(std::string_view text) {
    text = skipLead(text);
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.remove_prefix(1);
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the loop below cannot
    // overflow.
    constexpr std::size_t kShort = 9;
    int value = 0;
    std::size_t i = 0;
    for (; i < text.size() && i < kShort && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    // Reached when a tenth digit follows. from_chars leaves the value untouched when the number is
    // out of range, so the 0 set here is the result for "2147483648".
    if (i == kShort && i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
    }
    return negative ? -value : value;
}

}  // namespace

// An empty text is the one case without a value. "abc" gives 0 and "1.5abc" gives 1.5, since
// parsing stops at the first character that does not fit.
std::optional<double> parseReal(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    text = skipLead(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large for a double is infinite, so that it is refused like "inf"; too small is zero.
        const std::string_view number(text.data(), static_cast<std::size_t>(end - text.data()));
        // The error code does not tell too large from too small, so the sign of the exponent
        // decides: "1e-400" gives 0, "1e400" infinity and "-1e400" minus infinity.
        const std::size_t e = number.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        return number.starts_with('-') ? -magnitude : magnitude;
    }
    if (error != std::errc())
        return 0.0;
    return value;
}

// Out-of-range numbers saturate here, whereas parseCode turns them into 0: "3000000000" gives
// 2147483647. A fraction is cut off, so "70.5" gives 70.
std::optional<int> parseInteger(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    text = skipLead(text);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return text.starts_with('-') ? INT_MIN : INT_MAX;
    if (error != std::errc())
        return 0;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Eight hexadecimal digits fill the 32 bits, and further characters are ignored. "1F" gives 1 * 16
// + 15 = 31. Leading blanks are not skipped: a character among the first eight that is no digit
// makes the whole handle 0, as does an empty text.
std::uint32_t parseHandle(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text.substr(0, 8)) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return 0;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// If the digits do not fit the buffer, a 0 is written so that the value line is not left empty.
void appendReal(std::string& out, double value, int decimals) {
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error == std::errc())
        out.append(buffer, end);
    else
        out += '0';
}

// The width is a minimum: 70 with width 6 gets four blanks in front, and a longer number is
// written in full. The longest long long has 20 characters.
void appendInteger(std::string& out, long long value, int width) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    for (auto n = end - buffer; n < width; ++n)
        out += ' ';
    out.append(buffer, end);
}

// to_chars writes hexadecimal letters in lower case, so they are raised afterwards: 255 becomes
// "FF", without leading zeros.
void appendHex(std::string& out, std::uint32_t value) {
    char buffer[12];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
    for (char* c = buffer; c != end; ++c)
        if (*c >= 'a' && *c <= 'f')
            *c = static_cast<char>(*c - 'a' + 'A');
    out.append(buffer, end);
}

QString decodeUnicodeEscapes(QString text) {
    qsizetype at = text.indexOf(QLatin1String("\\U+"));
    while (at >= 0) {
        bool ok = false;
        // An escape has seven characters, three of prefix and four digits. One cut short by the
        // end of the text leaves ok false and stays in the text as it is; so does the code 0.
        const uint code = at + 7 <= text.size() ? text.mid(at + 3, 4).toUInt(&ok, 16) : 0;
        if (ok && code > 0) {
            text.replace(at, 7, QChar(static_cast<char16_t>(code)));
            // The search goes on after the new character, so a decoded backslash cannot form
            // another escape with the text that follows it.
            at = text.indexOf(QLatin1String("\\U+"), at + 1);
        } else {
            at = text.indexOf(QLatin1String("\\U+"), at + 3);
        }
    }
    return text;
}

namespace {

// A character belongs to the code page if it survives the way there and back unchanged.
bool inCodePage(QChar c) {
    return core::fromWindows1252(core::toWindows1252(QStringView(&c, 1))) == QStringView(&c, 1);
}

/// Windows-1252 bytes of a text; a character that the code page lacks goes as its `\U+` escape,
/// which readers of every code page resolve (a character beyond the first plane as two of them).
QByteArray toCodePage(const QString& text) {
    QByteArray bytes = core::toWindows1252(text);
    if (core::fromWindows1252(bytes) == text)
        return bytes;
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar c : text) {
        // The code is padded to four digits because the decoder expects exactly four: U+03A9
        // becomes \U+03A9.
        if (inCodePage(c))
            escaped += c;
        else
            escaped += QStringLiteral("\\U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return core::toWindows1252(escaped);
}

}  // namespace

GroupReader::GroupReader(std::string_view bytes, std::vector<Warning>& warnings) : bytes_(bytes), warnings_(warnings) {}

// Hands out a view into the buffer without copying. It returns false at the end of the bytes or on
// an overlong line.
bool GroupReader::readLine(std::string_view& line) {
    if (offset_ >= bytes_.size())
        return false;
    const char* const start = bytes_.data() + offset_;
    const std::size_t rest = bytes_.size() - offset_;
    const char* const feed = static_cast<const char*>(std::memchr(start, '\n', rest));
    const char* const end = feed ? feed : start + rest;
    // A line ends at LF; the CRs before it go, so CR LF and a line of a lone CR read alike.
    const char* last = end;
    while (last > start && last[-1] == '\r')
        --last;
    const auto length = static_cast<std::size_t>(last - start);
    // Moving the offset to the end makes further reads fail too, until a seek. The line number has
    // not advanced yet, so the warning names the overlong line itself.
    if (length > kMaxLineLength) {
        warn(nextLine_,
             QStringLiteral("Die Zeile ist länger als %1 Zeichen: die Datei ist beschädigt, das Lesen endet hier.")
                 .arg(kMaxLineLength));
        damaged_ = true;
        offset_ = bytes_.size();
        return false;
    }
    line = std::string_view(start, length);
    // Without a line feed the rest of the buffer was the last line. A line feed at the very end
    // does not produce another, empty line.
    offset_ = feed ? offset_ + static_cast<std::size_t>(feed - start) + 1 : bytes_.size();
    ++nextLine_;
    return true;
}

// Counts the groups of code 0 from the current position to the end of the section, without moving
// the reader. VERTEX, SEQEND and ATTRIB are passed over and do not add to the count.
std::size_t GroupReader::recordsAhead() const {
    // A walk over line ends alone: only the code lines of 0 need a look, and their values.
    const char* at = bytes_.data() + std::min(offset_, bytes_.size());
    const char* const end = bytes_.data() + bytes_.size();
    const auto lineEnd = [end](const char* from) {
        const void* feed = std::memchr(from, '\n', static_cast<std::size_t>(end - from));
        return feed ? static_cast<const char*>(feed) : end;
    };
    const auto trimmed = [](const char* from, const char* to) {
        while (to > from && to[-1] == '\r')
            --to;
        return std::string_view(from, static_cast<std::size_t>(to - from));
    };
    std::size_t count = 0;
    while (at < end) {
        const char* const codeEnd = lineEnd(at);
        if (codeEnd == end)
            break;
        const char* const valueEnd = lineEnd(codeEnd + 1);
        // Most codes begin with a digit other than 0 and are short: those are not 0.
        const std::string_view codeText = trimmed(at, codeEnd);
        // The shortcut has to agree with parseCode: "  0" begins with a blank and is parsed, and
        // so is a text longer than nine characters, since a number beyond int also gives 0.
        const bool zero = codeText.empty() || codeText[0] < '1' || codeText[0] > '9' || codeText.size() > 9
                              ? parseCode(codeText) == 0
                              : false;
        const std::string_view value = zero ? trimmed(codeEnd + 1, valueEnd) : std::string_view();
        at = valueEnd == end ? end : valueEnd + 1;
        if (!zero)
            continue;
        if (value == "ENDSEC" || value == "EOF" || value == "SECTION")
            break;
        if (value != "VERTEX" && value != "SEQEND" && value != "ATTRIB")
            ++count;
    }
    return count;
}

bool GroupReader::next() {
    if (atEnd_)
        return false;
    std::string_view codeText;
    // readLine() advances the counter, so the number of the code line is kept beforehand. The
    // value stands at line_ + 1, which real() uses in its warning.
    const int codeLine = nextLine_;
    if (!readLine(codeText)) {
        atEnd_ = true;
        return false;
    }
    line_ = codeLine;
    code_ = parseCode(codeText);
    // A code without a value line ends the reading like the end of the bytes. The code has been
    // replaced by then, so the current group counts only after a true result.
    if (!readLine(value_)) {
        value_ = {};
        atEnd_ = true;
        return false;
    }
    return true;
}

// No value comes back for an empty line or for a number that is not finite; the second case also
// leaves a warning, with at most 40 characters of the text.
std::optional<double> GroupReader::real() const {
    const auto value = parseReal(value_);
    if (value && !std::isfinite(*value)) {
        warn(line_ + 1, QStringLiteral("Die Zahl \"%1\" der Gruppe %2 ist ungültig und wird übergangen.")
                            .arg(QString::fromLatin1(value_.data(),
                                                     static_cast<qsizetype>(std::min<std::size_t>(value_.size(), 40))))
                            .arg(code_));
        return std::nullopt;
    }
    return value;
}

std::optional<int> GroupReader::integer() const {
    return parseInteger(value_);
}

QString GroupReader::text() const {
    const QByteArrayView bytes(value_.data(), static_cast<qsizetype>(value_.size()));
    QString text = encoding_ == Encoding::Utf8 ? QString::fromUtf8(bytes) : core::fromWindows1252(bytes);
    if (text.contains(QLatin1String("\\U+")))
        text = decodeUnicodeEscapes(std::move(text));
    return text;
}

QString GroupReader::name() const {
    // Keyed by the raw bytes, which stay valid as long as the reader.
    const QByteArray key = QByteArray::fromRawData(value_.data(), static_cast<qsizetype>(value_.size()));
    if (const auto at = names_.constFind(key); at != names_.constEnd())
        return *at;
    const QString decoded = text();
    names_.insert(key, decoded);
    return decoded;
}

// The position has to be the start of a code line, or codes and values would change places.
// Clearing the name cache makes names decode anew with the encoding then in force, and atEnd_ is
// reset so that next() reads again.
void GroupReader::seek(Position position) {
    names_.clear();
    offset_ = std::min(position.offset, bytes_.size());
    nextLine_ = position.line;
    atEnd_ = false;
}

void GroupReader::warn(int line, const QString& text) const {
    warnings_.push_back({line, text});
}

void GroupWriter::codeLine(int code) {
    // Aligned codes are padded to three places, so 8 becomes "  8", while a code of four digits
    // keeps its full length.
    appendInteger(out_, code, codes_ == Codes::Aligned ? 3 : 0);
    endLine();
}

void GroupWriter::text(int code, const QString& value) {
    // Leaving before the code line drops code and value together, so the pairing of lines stays
    // intact.
    if (code == kSubclassMarker && !markers_)
        return;
    codeLine(code);
    QString clean = value;
    // A line break inside a value would split the group; other control characters corrupt it too.
    for (QChar& c : clean)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    const QByteArray bytes = encoding_ == Encoding::Utf8 ? clean.toUtf8() : toCodePage(clean);
    out_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    endLine();
}

// The bytes go out unchanged, so the caller must pass plain ASCII without line breaks or other
// control characters.
void GroupWriter::text(int code, std::string_view ascii) {
    if (code == kSubclassMarker && !markers_)
        return;
    codeLine(code);
    out_ += ascii;
    endLine();
}

void GroupWriter::real(int code, double value, int decimals) {
    codeLine(code);
    appendReal(out_, value, decimals);
    endLine();
}

void GroupWriter::integer(int code, long long value, int width) {
    codeLine(code);
    appendInteger(out_, value, width);
    endLine();
}

void GroupWriter::handle(int code, std::uint32_t value) {
    codeLine(code);
    appendHex(out_, value);
    endLine();
}

// The 0 is written without padding even when codes are aligned; the reader skips leading blanks
// and takes both forms.
void GroupWriter::entityStart(std::string_view name) {
    out_ += '0';
    endLine();
    out_ += name;
    endLine();
}

QString kindCountText(const std::map<QString, int>& kinds) {
    std::vector<std::pair<QString, int>> sorted(kinds.begin(), kinds.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    QStringList parts;
    for (const auto& [name, count] : sorted)
        parts << QStringLiteral("%1: %2").arg(name).arg(count);
    return parts.join(QStringLiteral(", "));
}

// Turns a core::Error into a false result with its description; other exceptions pass through to
// the caller. The error pointer may be null.
bool saveGroups(const GroupWriter& writer, const QString& path, QString* error) {
    try {
        core::writeFileWith(path, [&](QIODevice& device) {
            const auto& bytes = writer.bytes();
            // A short write is raised as an error, so a partly written text is not reported as
            // saved.
            if (device.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
                throw core::Error(device.errorString());
        });
        return true;
    } catch (const core::Error& e) {
        if (error)
            *error = e.description();
        return false;
    }
}

}  // namespace cadkit
