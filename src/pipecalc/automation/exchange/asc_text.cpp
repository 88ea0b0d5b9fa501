/*
 * Writes and reads a pipe net as text with one keyword, value or brace per line. The writer
 * collects the whole text in memory, throws on a value that could not be read back, and touches
 * the disk only in save(). The reader holds all bytes in memory and keeps the first error with its
 * line; after that the value readers return false and leave their targets alone. Records share one
 * read loop, which looks each line up in the record's keyword table and hands the code to its
 * readItem(), so write() and readItem() must agree on keywords and value forms. readHeader() comes
 * before any block.
 */
#include "pipecalc/automation/exchange/asc_text.h"

#include "platform/core/encoding.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/locale.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace pipecalc {

namespace {

/// Components closer to zero than this count as zero when a vector is left out.
constexpr float vectorZero = 0.0001f;
/// Allowed difference of an axis' squared length from 1.
constexpr double unitTolerance = 0.0001;

// Takes an unsigned char because letters such as "ä" (0xE4) would be negative as a signed char and
// pass for control characters. A tab counts as one too.
bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}
// Contains the line feed, so skipping white space passes over line ends, blank lines and the next
// line's indentation in one go.
bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

QString wide(std::string_view bytes) {
    return core::fromWindows1252(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace

// Converts to the code page and back, and accepts the text only if it returns unchanged. This
// catches characters that the conversion would replace without reporting it.
std::string ascNarrow(QStringView text) {
    const QByteArray bytes = core::toWindows1252(text);
    if (core::fromWindows1252(bytes) == text)
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The first character the code page lacks, a pair of surrogates taken as one.
    QStringView missing = text;
    // Goes on by whole characters: a surrogate pair is converted as one unit of length 2, and a
    // lone surrogate counts as a single character.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView c = text.mid(i, n);
        if (core::fromWindows1252(core::toWindows1252(c)) != c) {
            missing = c;
            break;
        }
        i += n;
    }
    throw core::Error(core::localized("Der Text \"%1\" enthält das Zeichen \"%2\", das der Zeichensatz des "
                                      "Rohrnetz-Textes (Windows-1252) nicht kennt: es käme als \"?\" zurück.",
                                      "The text \"%1\" holds the character \"%2\", which the character set of the "
                                      "pipe-net text (Windows-1252) lacks: it would come back as \"?\".")
                          .arg(text.toString(), missing.toString()));
}

// ---- keyword list

void ZqKeywordList_t_::add(std::string_view text, std::int16_t code) {
    // Inserts at the sorted place, since find() searches by halves and relies on byte order. If a
    // text is added twice, the new entry lands behind the old one and find() keeps returning the
    // first code.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), text,
                                     [](std::string_view t, const auto& entry) { return t < entry.first; });
    entries_.insert(at, {std::string(text), code});
}

// Gives -1 for an unknown text, which the read loop takes as an unknown keyword, so codes must not
// be negative. The comparison is exact, upper and lower case included: with "ID" and "N" in the
// list, "M" lands on "N", does not equal it and gives -1.
std::int16_t ZqKeywordList_t_::find(std::string_view text) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), text,
                                     [](const auto& entry, std::string_view t) { return entry.first < t; });
    return at != entries_.end() && at->first == text ? at->second : std::int16_t(-1);
}

// ---- writer

ZQ_writeAsc_t_::ZQ_writeAsc_t_(std::string_view header, std::int16_t version) {
    writeKey(header);
    writeShort(version);
}

void ZQ_writeAsc_t_::line(std::string_view content) {
    // The reader passes over the indentation before a line and then takes it up to its line feed, the carriage
    // return included: a longer one would be written and then refused, so it is refused here.
    const auto indent = static_cast<std::size_t>(std::max(level_, 0));
    // The 1 added stands for the carriage return, which the reader counts as part of the line. The
    // content may therefore have at most ascMaxLine - 1 characters; the tabs are not counted.
    if (content.size() + 1 > ascMaxLine)
        throw core::Error(
            core::localized("Die Zeile ist länger als %1 Zeichen.", "The line is longer than %1 characters.")
                .arg(ascMaxLine));
    text_.append(indent, '\t');
    text_.append(content);
    text_.append("\r\n");
}

// Lowers the level before a closing brace is written and raises it after an opening one, so both
// braces stand at the outer level and only the content is indented. Other texts are remembered in
// key_, so that writeFloat() can name the item whose value it refuses.
void ZQ_writeAsc_t_::writeKey(std::string_view text) {
    if (text == "}")
        --level_;
    else if (text != "{")
        key_ = text;
    line(text);
    if (text == "{")
        ++level_;
}

void ZQ_writeAsc_t_::writeText(std::string_view text) {
    // The reader ends a line at its first control character, which would take the closing quote with it.
    if (const auto bad =
            std::find_if(text.begin(), text.end(), [](char c) { return isControl(static_cast<unsigned char>(c)); });
        bad != text.end()) {
        // The copy for the message has blanks in place of the control characters, so that the
        // message itself stays on one line.
        std::string shown(text);
        std::replace_if(
            shown.begin(), shown.end(), [](char c) { return isControl(static_cast<unsigned char>(c)); }, ' ');
        throw core::Error(core::localized("Der Text \"%1\" enthält ein Steuerzeichen (Code %2), an dem das Lesen "
                                          "ihn abschneiden würde.",
                                          "The text \"%1\" holds a control character (code %2) at which reading "
                                          "would cut it off.")
                              .arg(wide(shown))
                              .arg(int(static_cast<unsigned char>(*bad))));
    }
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    line(quoted);
}

// Cuts or pads with blanks to exactly the width. "AB" at width 4 becomes "AB  ", a line of 6
// characters with its quotes, which is the length readFixed() demands.
void ZQ_writeAsc_t_::writeFixed(std::string_view text, std::size_t width) {
    std::string padded(text.substr(0, width));
    padded.resize(width, ' ');
    writeText(padded);
}

void ZQ_writeAsc_t_::writeShort(std::int16_t value) {
    // Large enough for "-32768". to_chars writes no terminating zero, so the length comes from the
    // end pointer.
    char buffer[8];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    line(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void ZQ_writeAsc_t_::writeId(std::uint32_t value) {
    char buffer[12];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    line(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

// Tries 6 digits first and adds one until the text reads back as the same float. 0.1 is done at
// once as "0.1"; 123456.789 gives "123457" and "123456.8", which read back as other floats, and
// ends with "123456.79". to_chars and from_chars use a decimal point whatever the locale is.
std::string ZQ_writeAsc_t_::formatFloat(float value) {
    // Six significant digits is the form peers read and write; a value they do not carry exactly (a far position
    // in metres, for one) gets the few more digits it needs to read back as the same number.
    char buffer[32];
    for (int digits = 6;; ++digits) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits).ptr;
        float read = 0;
        const auto parsed = std::from_chars(buffer, end, read);
        // Nine digits are enough to tell any two floats apart, so the loop ends there at the
        // latest. Infinity and NaN leave on the first pass; their text serves for error messages
        // only.
        if (digits >= std::numeric_limits<float>::max_digits10 || (parsed.ec == std::errc() && read == value) ||
            !std::isfinite(value))
            return std::string(buffer, end);
    }
}

void ZQ_writeAsc_t_::writeFloat(float value) {
    if (!std::isfinite(value))
        throw core::Error(core::localized("Der Eintrag \"%1\" hat den Wert %2, der sich nicht als Zahl schreiben "
                                          "lässt.",
                                          "The item \"%1\" has the value %2, which cannot be written as a number.")
                              .arg(QString::fromStdString(key_))
                              .arg(QString::fromStdString(formatFloat(value))));
    line(formatFloat(value));
}

// Zero components are written too, unlike zero items: the reader takes the components by position
// and could not tell which one was left out.
void ZQ_writeAsc_t_::writeVector(const ZqAscVector& v) {
    writeKey("{");
    for (const float c : v)
        writeFloat(c);
    writeKey("}");
}

// Writes nothing if all four parts are blank, otherwise all four, because readRoomNo() expects
// them in this order and at these widths. Each part is cut before it is converted, so a character
// beyond the width does not cause a refusal.
void ZQ_writeAsc_t_::writeRoomNo(const corelib::ZqRaumNrTeile_t_& room) {
    if (room.Buil.trimmed().isEmpty() && room.Flor.trimmed().isEmpty() && room.Unit.trimmed().isEmpty() &&
        room.Room.trimmed().isEmpty())
        return;
    writeKey("RoomNo");
    try {
        // Each part as it is cut to its width.
        writeFixed(ascNarrow(room.Buil.view().left(3)), 3);
        writeFixed(ascNarrow(room.Flor.view().left(5)), 5);
        writeFixed(ascNarrow(room.Unit.view().left(4)), 4);
        writeFixed(ascNarrow(room.Room.view().left(4)), 4);
    } catch (core::Error& error) {
        // The exception is caught by reference and thrown on with a bare throw, so the caller gets
        // the same object with the place put in front.
        error.prepend(core::localized("Raumnummer: ", "Room number: "));
        throw;
    }
}

// A zero is left out, and the reader then leaves the field as it was. Records that are used again
// must therefore be cleared before reading, or an old value would stay.
void ZQ_writeAsc_t_::item(std::string_view key, std::int16_t value) {
    if (value == 0)
        return;
    writeKey(key);
    writeShort(value);
}

void ZQ_writeAsc_t_::itemId(std::string_view key, std::uint32_t value) {
    if (value == 0)
        return;
    writeKey(key);
    writeId(value);
}

void ZQ_writeAsc_t_::item(std::string_view key, float value) {
    // Negative zero equals 0 and is left out as well. NaN does not, so it goes on to writeFloat()
    // and is refused there.
    if (value == 0)
        return;
    writeKey(key);
    writeFloat(value);
}

void ZQ_writeAsc_t_::item(std::string_view key, const ZqAscVector& v) {
    // The vector is left out only if every component is this small: (0.0001, 0, 0) is omitted,
    // while (0.0002, 0, 0) is written in full. A NaN fails the comparison and so reaches
    // writeFloat(), which throws.
    if (std::all_of(v.begin(), v.end(), [](float c) { return std::fabs(c) <= vectorZero; }))
        return;
    writeKey(key);
    writeVector(v);
}

void ZQ_writeAsc_t_::itemUnit(std::string_view key, const ZqAscVector& v) {
    if (std::all_of(v.begin(), v.end(), [](float c) { return std::fabs(c) <= vectorZero; }))
        return;
    // Tested as the reader will take it: from the written digits.
    double squares = 0;
    for (const float c : v) {
        const std::string digits = formatFloat(c);
        float read = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), read);
        squares += double(read) * double(read);
    }
    // Compares the squared length: (0.6, 0.8, 0) gives 0.36 + 0.64 = 1 and passes, (0.7, 0.7, 0)
    // gives 0.98 and is refused. The negated form also refuses NaN, for which a plain "greater
    // than" would be false.
    if (!(std::fabs(squares - 1.0) <= unitTolerance))
        throw core::Error(core::localized("Die Richtung \"%1\" (%2, %3, %4) hat nicht die Länge 1.",
                                          "The direction \"%1\" (%2, %3, %4) does not have the length 1.")
                              .arg(QString::fromStdString(std::string(key)))
                              .arg(QString::fromStdString(formatFloat(v[0])))
                              .arg(QString::fromStdString(formatFloat(v[1])))
                              .arg(QString::fromStdString(formatFloat(v[2]))));
    writeKey(key);
    writeVector(v);
}

void ZQ_writeAsc_t_::itemFixed(std::string_view key, std::string_view text, std::size_t width) {
    // Holds for an empty text as well, so neither an empty nor a blank one is written.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; }))
        return;
    writeKey(key);
    writeFixed(text, width);
}

// The file is first touched here, so an exception during an earlier write call leaves an existing
// file as it was.
void ZQ_writeAsc_t_::save(const QString& path) const {
    core::writeFile(path, QByteArrayView(text_.data(), static_cast<qsizetype>(text_.size())));
}

// ---- reader

ZQ_readAsc_t_::ZQ_readAsc_t_(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Tested before reading, so that an oversized file is not loaded into memory. tooLarge_ lets
    // this case be told apart from a file that cannot be opened.
    if (file.size() > ascMaxFileSize) {
        tooLarge_ = true;
        return;
    }
    data_ = file.readAll();
    // readAll() reports no failure itself and may return only part of the bytes, so the file's
    // error state decides whether they count.
    good_ = file.error() == QFileDevice::NoError;
}

ZQ_readAsc_t_::ZQ_readAsc_t_(QByteArray bytes) : data_(std::move(bytes)), good_(true) {}

// Returns a view into line_, which holds only until the next call, so callers must copy what they
// want to keep. At the end of the data, or if loading failed, the result is empty and no error is
// set.
std::string_view ZQ_readAsc_t_::readLine() {
    line_.clear();
    if (!good_ || !notAtEnd())
        return line_;
    const qsizetype size = data_.size();
    qsizetype end = pos_;
    while (end < size && data_[end] != '\n')
        ++end;
    ++lineNo_;
    const qsizetype length = end - pos_;
    if (static_cast<std::size_t>(length) > ascMaxLine) {
        line_.assign(data_.constData() + pos_, ascMaxLine);
        setError(AscErr_LongLine);
    } else {
        line_.assign(data_.constData() + pos_, static_cast<std::size_t>(length));
    }
    pos_ = end;
    // Moves on to the next line's first character right away. Trailing blank lines are thereby
    // used up as well, and the position stands at the end as soon as no content is left.
    while (pos_ < size && isWhite(data_[pos_]))
        ++pos_;
    // Removes the carriage return and anything after the first control character. Blanks before it
    // stay, which matters for texts of fixed width.
    const auto cut =
        std::find_if(line_.begin(), line_.end(), [](char c) { return isControl(static_cast<unsigned char>(c)); });
    line_.erase(cut, line_.end());
    // The depth is kept here, so it is right whichever method reads the brace. Only a bare brace
    // counts; a quoted text "{" still has its quotes at this point and changes nothing.
    if (line_ == "{")
        ++depth_;
    else if (line_ == "}")
        --depth_;
    return line_;
}

// Must be the first read, as it looks at byte 0. It takes the header line and then the version,
// which has to lie between ascVersion and maxVersion. On a refused version the current line is
// still the number, so setError() stores it for the message.
bool ZQ_readAsc_t_::readHeader(std::string_view text, std::int16_t maxVersion) {
    // Leading white space would hide a file that is something else: the header stands at the very first byte.
    if (!goOn() || isWhite(data_[0])) {
        setError(AscErr_Header);
        return false;
    }
    if (readLine() != text || !goOn()) {
        setError(AscErr_Header);
        return false;
    }
    // A file that ends after its version holds a net without elements, as the writer writes it.
    if (!readNumber(version_, AscErr_Short, true))
        return false;
    if (version_ < ascVersion || version_ > maxVersion) {
        setError(AscErr_Version);
        return false;
    }
    return true;
}

// Reads one line as a number and sets value only on success. The target type sets the range: 40000
// fails as a 16-bit number, and "-1" fails as an unsigned id. The caller's code says which error a
// bad number gives.
template <class T>
bool ZQ_readAsc_t_::readNumber(T& value, ZqAscError code, bool lastLine) {
    if (error_ != AscErr_None)
        return false;
    readLine();
    if (error_ != AscErr_None)
        return false;
    // A number on the very last line means the file was cut inside the block that holds it.
    if (!lastLine && !goOn()) {
        setError(AscErr_CutShort);
        return false;
    }
    const char* first = line_.data();
    const char* last = first + line_.size();
    // from_chars accepts a minus sign but no plus sign, so a leading "+" is stepped over.
    if (first != last && *first == '+')
        ++first;
    T parsed{};
    const auto result = std::from_chars(first, last, parsed);
    if (result.ec != std::errc()) {
        setError(code);
        return false;
    }
    value = parsed;
    return true;
}

bool ZQ_readAsc_t_::readShort(std::int16_t& value) {
    return readNumber(value, AscErr_Short);
}
bool ZQ_readAsc_t_::readId(std::uint32_t& value) {
    return readNumber(value, AscErr_Id);
}

bool ZQ_readAsc_t_::readFloat(float& value) {
    if (error_ != AscErr_None)
        return false;
    float parsed = 0;
    if (!readNumber(parsed, AscErr_Float))
        return false;
    // from_chars reads "inf" and "nan" without an error, so they have to be refused here.
    if (!std::isfinite(parsed)) {
        setError(AscErr_Float);
        return false;
    }
    value = parsed;
    return true;
}

// Takes a line of exactly width + 2 characters, so "AB " with its quotes fits width 3. Padding
// blanks stay in the value. Only the first and last characters are tested, so a quote inside the
// text is allowed.
bool ZQ_readAsc_t_::readFixed(std::string& value, std::size_t width) {
    if (error_ != AscErr_None)
        return false;
    readLine();
    if (error_ != AscErr_None)
        return false;
    // Comes before the quote test, which needs a line that is not empty for front() and back().
    if (line_.size() != width + 2) {
        setError(AscErr_Width);
        return false;
    }
    if (line_.front() != '"' || line_.back() != '"') {
        setError(AscErr_Quote);
        return false;
    }
    value = line_.substr(1, width);
    return true;
}

// Reads an opening brace, the components and a closing brace, and checks the depth against its
// value at the start. A component too few fails as a number, because the brace stands in its
// place. One too many leaves the depth above the start and gives AscErr_Deeper. v changes only
// after all checks.
bool ZQ_readAsc_t_::readVector(ZqAscVector& v, bool unit) {
    if (error_ != AscErr_None)
        return false;
    const int start = depth_;
    readLine();
    if (error_ != AscErr_None)
        return false;
    if (depth_ != start + 1) {
        setError(depth_ > start ? AscErr_Deeper : AscErr_Shallower);
        return false;
    }
    ZqAscVector read{};
    double squares = 0;
    for (float& c : read) {
        if (!readFloat(c))
            return false;
        squares += double(c) * double(c);
    }
    readLine();
    if (error_ != AscErr_None)
        return false;
    if (depth_ != start) {
        setError(depth_ > start ? AscErr_Deeper : AscErr_Shallower);
        return false;
    }
    // The tolerance applies to the squared length, so a length of 1.0001 is already refused: its
    // square is about 1.0002. itemUnit() uses the same limit, so a direction it writes passes
    // here.
    if (unit && std::fabs(squares - 1.0) > unitTolerance) {
        setError(AscErr_UnitLength);
        return false;
    }
    v = read;
    return true;
}

bool ZQ_readAsc_t_::readRoomNo(corelib::ZqRaumNrTeile_t_& room) {
    std::string building, storey, flat, number;
    // The order and widths match writeRoomNo(). The first failure stops the chain, and room is
    // filled only when all four parts were read.
    if (!readFixed(building, 3) || !readFixed(storey, 5) || !readFixed(flat, 4) || !readFixed(number, 4))
        return false;
    room.Buil.assign(wide(building));
    room.Flor.assign(wide(storey));
    room.Unit.assign(wide(flat));
    room.Room.assign(wide(number));
    return true;
}

// Only the first error is kept, since later ones mostly follow from it. Callers may therefore set
// a more general error afterwards without hiding the cause.
void ZQ_readAsc_t_::setError(ZqAscError code) {
    if (error_ != AscErr_None)
        return;
    error_ = code;
    errorLine_ = lineNo_;
    errorText_ = line_;
}

void ZQ_readAsc_t_::setError(ZqAscError code, std::string text) {
    // Needed although the other overload tests the same: without it, the text of an earlier error
    // would be replaced.
    if (error_ != AscErr_None)
        return;
    setError(code);
    errorText_ = std::move(text);
}

// Gives an empty text if there was no error. Most causes quote the stored text, which is the line
// read last unless setError() was given another one.
QString ZQ_readAsc_t_::errorMessage() const {
    using core::localized;
    const QString line = wide(errorText_);
    QString cause;
    switch (error_) {
    case AscErr_None: return {};
    case AscErr_Header:
        cause = localized("Sie beginnt nicht mit der Kopfzeile eines Rohrnetz-Textes \"%1\" und ihrer Version.",
                          "It does not begin with the header of a pipe-net text \"%1\" and its version.")
                    .arg(wide(std::string(ascHeaderText)));
        break;
    case AscErr_Version:
        cause = localized("Ihre Version \"%1\" kennt dieses Programm nicht; es liest Version %2.",
                          "This program does not know its version \"%1\"; it reads version %2.")
                    .arg(line)
                    .arg(ascVersion);
        break;
    case AscErr_TopKeyword:
        cause = localized("\"%1\" ist keine Elementart eines Rohrnetzes.", "\"%1\" is no element kind of a pipe net.")
                    .arg(line);
        break;
    case AscErr_Keyword:
        cause = localized("\"%1\" ist kein Eintrag, den dieser Block kennt.", "\"%1\" is no item this block knows.")
                    .arg(line);
        break;
    case AscErr_LongLine:
        cause =
            localized("Die Zeile ist länger als %1 Zeichen.", "The line is longer than %1 characters.").arg(ascMaxLine);
        break;
    case AscErr_Deeper:
    case AscErr_Shallower:
        cause =
            localized("Die Klammern eines Vektors schließen nicht richtig.", "The braces of a vector do not match.");
        break;
    case AscErr_OpenNumber:
        cause = localized("Ein Anschluss (\"Open\") hat keine Nummer oder eine, die das Element nicht hat.",
                          "An opening (\"Open\") has no number or one that the element does not have.");
        break;
    case AscErr_Width:
        cause = localized("Der Text %1 hat nicht die Breite, die sein Eintrag verlangt.",
                          "The text %1 does not have the width its item requires.")
                    .arg(line);
        break;
    case AscErr_Quote:
        cause = localized("Der Text %1 steht nicht zwischen Anführungszeichen.", "The text %1 is not between quotes.")
                    .arg(line);
        break;
    case AscErr_Short:
    case AscErr_Id:
        cause = localized("\"%1\" ist keine ganze Zahl, wie sie hier stehen muss.",
                          "\"%1\" is not the whole number that must stand here.")
                    .arg(line);
        break;
    case AscErr_Float: cause = localized("\"%1\" ist keine Zahl.", "\"%1\" is not a number.").arg(line); break;
    case AscErr_UnitLength:
        cause = localized("Eine Richtung hat nicht die Länge 1.", "A direction does not have the length 1.");
        break;
    case AscErr_CutShort:
        cause = localized("Die Datei endet mitten in einem Block: sie ist unvollständig.",
                          "The file ends in the middle of a block: it is incomplete.");
        break;
    case AscErr_NoRadiator:
        cause = localized("Das Ventil %1 eines Sonderheizkörpers (\"ERadiator\") steht ohne seinen Heizkörper "
                          "(\"RHK\").",
                          "The valve %1 of a special radiator (\"ERadiator\") stands without its radiator (\"RHK\").")
                    .arg(line);
        break;
    case AscErr_NoValve:
        cause = localized("Der Sonderheizkörper %1 (\"ERadiator\") steht ohne sein Ventil (\"RVE\").",
                          "The special radiator %1 (\"ERadiator\") stands without its valve (\"RVE\").")
                    .arg(line);
        break;
    }
    // The cause goes in last, so a percent sign followed by a digit in quoted file text is not
    // taken for a placeholder here.
    return localized("In Zeile %1: %2", "In line %1: %2").arg(errorLine_).arg(cause);
}

// ---- records

ZQ_Data_ABC_t_::ZQ_Data_ABC_t_() {
    // The braces are in the table of every record, so derived records add only their own keywords.
    keywords_.add("{", Kw_Open);
    keywords_.add("}", Kw_Close);
}

// Reads a block whose keyword line has already been taken. Inner blocks and vectors use up their
// own braces inside readItem(), so a closing brace seen here ends this block. The result is true
// only if no error is set.
bool ZQ_Data_ABC_t_::read(ZQ_readAsc_t_& reader) {
    bool done = false;
    do {
        const std::string_view key = reader.readLine();
        if (reader.errorCode() != AscErr_None)
            break;
        const std::int16_t code = keywords_.find(key);
        if (code == Kw_Open)
            continue;
        if (code == Kw_Close)
            done = true;
        else if (code < 0)
            reader.setError(AscErr_Keyword);
        else
            readItem(reader, code);
    } while (!done && reader.goOn());
    if (!done)
        reader.setError(AscErr_CutShort);
    return reader.errorCode() == AscErr_None;
}

// The flag decides only which keywords reading accepts. Without it, "Length", "Zeta" and "Press"
// are unknown and give AscErr_Keyword.
ZQ_Open_Data_t_::ZQ_Open_Data_t_(bool withValues) {
    keywords_.add("N", Kw_N);
    keywords_.add("ID", Kw_ID);
    if (withValues) {
        keywords_.add("Length", Kw_Length);
        keywords_.add("Zeta", Kw_Zeta);
        keywords_.add("Press", Kw_Press);
    }
}

// Takes the values of a fresh record. Its false argument has no effect on this record, whose
// keyword table stays as it is.
void ZQ_Open_Data_t_::clear() {
    assignValues(ZQ_Open_Data_t_(false));
}

// Leaves keywords_ out on purpose of the table: the target keeps the set of keywords it was built
// with, whatever the source accepts.
void ZQ_Open_Data_t_::assignValues(const ZQ_Open_Data_t_& other) {
    N = other.N;
    ID = other.ID;
    Length = other.Length;
    Zeta = other.Zeta;
    Press = other.Press;
}

void ZQ_Open_Data_t_::write(ZQ_writeAsc_t_& writer) const {
    writer.writeKey("Open");
    writer.writeKey("{");
    writer.item("N", N);
    writer.itemId("ID", ID);
    writer.item("Length", Length);
    writer.item("Zeta", Zeta);
    writer.item("Press", Press);
    writer.writeKey("}");
}

void ZQ_Open_Data_t_::readItem(ZQ_readAsc_t_& reader, std::int16_t code) {
    switch (code) {
    case Kw_N: reader.readShort(N); break;
    case Kw_ID: reader.readId(ID); break;
    case Kw_Length: reader.readFloat(Length); break;
    case Kw_Zeta: reader.readFloat(Zeta); break;
    case Kw_Press: reader.readFloat(Press); break;
    default: reader.setError(AscErr_Keyword);
    }
}

// Reads into a separate record first, because the number that selects the target may stand
// anywhere in the block. N counts from 1, so N = 2 fills opens[1]. If a number comes twice, the
// later block replaces all values of the earlier one.
void readOpenInto(ZQ_readAsc_t_& reader, ZQ_Open_Data_t_& incoming, ZQ_Open_Data_t_* opens, int count) {
    incoming.clear();
    if (!incoming.read(reader))
        return;
    if (incoming.N < 1 || incoming.N > count) {
        reader.setError(AscErr_OpenNumber);
        return;
    }
    opens[incoming.N - 1].assignValues(incoming);
}

ZQ_Info_Data_t_::ZQ_Info_Data_t_() {
    keywords_.add("LINES", Kw_Lines);
}

void ZQ_Info_Data_t_::write(ZQ_writeAsc_t_& writer) const {
    if (lines.empty())
        return;
    // The count the reader takes at most.
    if (lines.size() > static_cast<std::size_t>(maxLines))
        throw core::Error(
            core::localized("Der Text hat mehr als %1 Info-Zeilen.", "The text has more than %1 info lines.")
                .arg(maxLines));
    writer.writeKey("INFO");
    writer.writeKey("{");
    // The texts follow without keywords, so the reader depends on this count. It cannot be 0 here,
    // which matters because item() would leave a zero out.
    writer.item("LINES", static_cast<std::int16_t>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        try {
            writer.writeText(lines[i]);
        } catch (core::Error& error) {
            error.prepend(core::localized("Info-Zeile %1: ", "Info line %1: ").arg(i + 1));
            throw;
        }
    }
    writer.writeKey("}");
}

// Takes the count and then that many quoted lines. If there are fewer, the closing brace is read
// as a text and gives AscErr_Quote; if there are more, the first extra line goes back to the read
// loop as an unknown keyword.
void ZQ_Info_Data_t_::readItem(ZQ_readAsc_t_& reader, std::int16_t code) {
    if (code != Kw_Lines) {
        reader.setError(AscErr_Keyword);
        return;
    }
    std::int16_t count = 0;
    if (!reader.readShort(count))
        return;
    if (count > maxLines) {
        reader.setError(AscErr_Short);
        return;
    }
    lines.clear();
    for (std::int16_t i = 0; i < count && reader.goOn(); ++i) {
        const std::string_view text = reader.readLine();
        if (reader.errorCode() != AscErr_None)
            return;
        // The length test catches a line of one single quote, which would pass as both first and
        // last character.
        if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
            reader.setError(AscErr_Quote);
            return;
        }
        lines.emplace_back(text.substr(1, text.size() - 2));
    }
}

ZQ_VIRT_Data_t_::ZQ_VIRT_Data_t_() {
    keywords_.add("ID", Kw_ID);
    keywords_.add("Pos", Kw_Pos);
    keywords_.add("Pos2", Kw_Pos2);
    keywords_.add("Open", Kw_OpenBlock);
    clear();
}

// Presets N to 1 and 2, so that an opening's number fits its index in opens. readOpenInto() relies
// on the same relation when it picks the target.
void ZQ_VIRT_Data_t_::clear() {
    ID = 0;
    Pos = {};
    Pos2 = {};
    for (int i = 0; i < 2; ++i) {
        opens[i].clear();
        opens[i].N = static_cast<std::int16_t>(i + 1);
    }
}

void ZQ_VIRT_Data_t_::write(ZQ_writeAsc_t_& writer) const {
    writer.writeKey("VIRT");
    writer.writeKey("{");
    writer.itemId("ID", ID);
    // Its place is not needed for the calculation, but the ends are matched to their neighbours' openings by it.
    writer.item("Pos", Pos);
    writer.item("Pos2", Pos2);
    // Both openings are written even without further values, as their N is not 0 after clear().
    for (const ZQ_Open_Data_t_& open : opens)
        open.write(writer);
    writer.writeKey("}");
}

void ZQ_VIRT_Data_t_::readItem(ZQ_readAsc_t_& reader, std::int16_t code) {
    switch (code) {
    case Kw_ID: reader.readId(ID); break;
    case Kw_Pos: reader.readVector(Pos, false); break;
    case Kw_Pos2: reader.readVector(Pos2, false); break;
    // "Open" has a code of its own, since Kw_Open stands for the brace. incoming_ is only a
    // buffer: the values land in opens, and a number other than 1 or 2 is an error.
    case Kw_OpenBlock: readOpenInto(reader, incoming_, opens.data(), 2); break;
    default: reader.setError(AscErr_Keyword);
    }
}

}  // namespace pipecalc
