/// The group stream of a DXF file: pairs of lines, a group code and a value.
///
/// Reading is forward, one group at a time, with one group of look-ahead: a reader is handed the
/// stream standing on the group read last, and leaves it on the first group that it did not use.
/// Numbers are read and written without the C locale, whatever Qt set it to.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cadkit {

/// A finding of the reader, with the line of the file it refers to (1-based, 0 for none).
struct Warning {
    int line = 0;
    /// What the user reads, in the program's language.
    QString text;
    /// For the log: the toolkit's report with its key, the reporting routine and its number; empty
    /// where the reader words the warning itself.
    QString report;
};

/// How the bytes of text values are decoded and encoded.
enum class Encoding { Windows1252, Utf8 };

/// Longest line that the reader accepts; anything longer is damage, not drawing.
inline constexpr std::size_t kMaxLineLength = 64 * 1024;

// Number conversion of values. Leading blanks and a "+" are skipped, a numeric prefix counts and a
// text that is no number gives 0. Empty text gives nothing, so that a field keeps its value.
std::optional<double> parseReal(std::string_view text);
std::optional<int> parseInteger(std::string_view text);
/// Handle text: at most 8 hexadecimal digits; one other character makes the whole handle 0.
std::uint32_t parseHandle(std::string_view text);

void appendReal(std::string& out, double value, int decimals);
void appendInteger(std::string& out, long long value, int width);
void appendHex(std::string& out, std::uint32_t value);

/// Decodes `\U+` escapes of four hex digits, which files of every code page use for characters beyond it.
QString decodeUnicodeEscapes(QString text);

class GroupReader {
public:
    /// `bytes` must outlive the reader. Warnings go into `warnings`.
    GroupReader(std::string_view bytes, std::vector<Warning>& warnings);

    /// Reads the next group. False at the end of the stream, when only a code line was left (the
    /// code is kept) or at a damaged line; the stream then stays at its end.
    bool next();
    bool atEnd() const { return atEnd_; }
    /// Whether reading stopped at a line longer than `kMaxLineLength`.
    bool damaged() const { return damaged_; }

    int code() const { return code_; }
    std::string_view value() const { return value_; }
    /// The line of the current group's code.
    int line() const { return line_; }
    /// Whether the current group has this code and exactly this value.
    bool is(int code, std::string_view value) const { return code_ == code && value_ == value; }

    /// The current value as a number; a non-finite number is refused with a warning.
    std::optional<double> real() const;
    std::optional<int> integer() const;
    std::uint32_t handle() const { return parseHandle(value_); }
    /// The current value decoded by the stream's code page, with `\U+` escapes of four hex digits resolved.
    QString text() const;
    /// As `text`, for values that repeat, such as layer names: equal values share one string.
    QString name() const;

    Encoding encoding() const { return encoding_; }
    void setEncoding(Encoding encoding) {
        encoding_ = encoding;
        names_.clear();
    }

    /// Where the next group begins, for coming back with `seek`.
    struct Position {
        std::size_t offset = 0;
        int line = 1;
    };
    Position position() const { return {offset_, nextLine_}; }
    void seek(Position position);

    /// How many records (groups of code 0) follow up to the end of the current section, not
    /// counting the vertices, attributes and sequence ends that belong to the record before
    /// them. The reader stays where it is. The count lets a list take its records without
    /// growing on the way, which for a large drawing would touch about twice the memory.
    std::size_t recordsAhead() const;

    void warn(const QString& text) const { warn(line_, text); }
    void warn(int line, const QString& text) const;
    std::vector<Warning>& warnings() const { return warnings_; }

private:
    bool readLine(std::string_view& line);

    std::string_view bytes_;
    std::vector<Warning>& warnings_;
    std::size_t offset_ = 0;
    int nextLine_ = 1;
    int line_ = 0;
    int code_ = 0;
    std::string_view value_;
    bool atEnd_ = false;
    bool damaged_ = false;
    Encoding encoding_ = Encoding::Windows1252;
    mutable QHash<QByteArray, QString> names_;
};

/// Writes groups into a byte buffer; the caller puts the buffer into a file in one piece. Lines end
/// with CR LF whatever the platform.
class GroupWriter {
public:
    explicit GroupWriter(Encoding encoding = Encoding::Windows1252) : encoding_(encoding) {}

    /// Entity groups write their codes right-aligned in three columns ("%3d"); table records and
    /// blocks write them as bare numbers.
    enum class Codes { Aligned, Bare };
    void setCodes(Codes codes) { codes_ = codes; }
    Codes codes() const { return codes_; }

    /// Whether subclass markers (group 100) are written. A Release 12 file has none, and readers of
    /// that form take a record's groups only up to the first marker, so the whole-drawing writer
    /// turns them off.
    void setSubclassMarkers(bool on) { markers_ = on; }
    bool subclassMarkers() const { return markers_; }

    void text(int code, const QString& value);
    void text(int code, std::string_view ascii);
    /// "%.6f", or as many decimals as given.
    void real(int code, double value, int decimals = 6);
    /// Right-aligned in `width` columns, as "%4d" or "%6d".
    void integer(int code, long long value, int width = 6);
    /// Upper-case hexadecimal without leading zeros.
    void handle(int code, std::uint32_t value);
    /// The first line of an entity: "0" without blanks, then the name.
    void entityStart(std::string_view name);

    const std::string& bytes() const { return out_; }
    Encoding encoding() const { return encoding_; }
    /// Takes on what `other` has written, after what this one holds.
    void append(const GroupWriter& other) { out_ += other.out_; }

    /// Counts an entity of a kind that the form being written cannot hold and that is left out.
    void leaveOut(std::string_view kind) {
        ++left_out_[QString::fromLatin1(kind.data(), static_cast<qsizetype>(kind.size()))];
    }
    /// The kinds left out, by name, with how many entities of each.
    const std::map<QString, int>& leftOut() const { return left_out_; }

private:
    void codeLine(int code);
    void endLine() { out_ += "\r\n"; }

    std::string out_;
    Encoding encoding_;
    Codes codes_ = Codes::Aligned;
    bool markers_ = true;
    std::map<QString, int> left_out_;
};

/// Kinds with their counts, the most frequent first: "LWPOLYLINE: 124, HATCH: 13".
QString kindCountText(const std::map<QString, int>& kinds);

/// Puts the writer's bytes into `path`, beside and renamed; false with `error` set when that fails.
bool saveGroups(const GroupWriter& writer, const QString& path, QString* error = nullptr);

}  // namespace cadkit
