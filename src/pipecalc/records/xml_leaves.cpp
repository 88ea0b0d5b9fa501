/*
 * Moves numbers, flags and short texts between records and XML leaves, one routine serving both
 * directions: a given reader wins, otherwise the writer is used. Text is read through
 * `leadingNumber`, which trims it and takes the number at its front, as double for reals and as a
 * 64-bit integer for whole numbers; the callers then narrow the result. The "held" routines build
 * on the plain ones and add the difference between an empty leaf and a 0. No state is kept here
 * between calls.
 */
#include "pipecalc/records/xml_leaves.h"

#include "corelib/errors/exception.h"
#include "corelib/text/fixed_string.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace pipecalc {
namespace {

// Parsing stops at the first character that cannot continue the number: "12.5 m" gives 12.5 as
// double and 12 as integer. Text with no number at its front gives 0, so a caller who must tell a
// blank from a 0 has to test that first.
template <class Number>
Number numberAtFront(const char* begin, const char* end) {
    // `std::from_chars` accepts a minus sign but no plus sign; without this step "+5" would read
    // as 0.
    if (begin != end && *begin == '+')
        ++begin;
    Number value{};
    const auto result = std::from_chars(begin, end, value);
    if (result.ec == std::errc::result_out_of_range)
        return std::numeric_limits<Number>::max();
    return result.ec == std::errc() ? value : Number{};
}

// Trimming is needed for the result, too: `std::from_chars` does not skip leading blanks, so " 7"
// would otherwise read as 0.
template <class Number>
Number leadingNumber(QStringView text) {
    const QStringView trimmed = text.trimmed();
    // A number is short: it is read from a copy on the stack, with '?' for what Latin-1 cannot hold.
    std::array<char, 64> latin1{};
    // A text of exactly 64 characters still fits the array, because the end is passed as a pointer
    // and no terminator is needed.
    if (trimmed.size() > qsizetype(latin1.size())) {
        const QByteArray bytes = trimmed.toLatin1();
        return numberAtFront<Number>(bytes.constData(), bytes.constData() + bytes.size());
    }
    // Cutting a wider character to its low byte could forge a digit: U+0135 would become 0x35,
    // which is '5'. The '?' ends the number instead.
    std::ranges::transform(trimmed, latin1.begin(),
                           [](QChar c) { return c.unicode() < 0x100 ? char(c.unicode()) : '?'; });
    return numberAtFront<Number>(latin1.data(), latin1.data() + trimmed.size());
}

/// The number of a leaf, read where it stands in the document.
template <class Number>
Number readNumberLeaf(CZqSaxRead* reader, QAnyStringView name) {
    return reader->readLeaveWith(name, [](QStringView text) { return leadingNumber<Number>(text); });
}

// The low 32 bits of the 64-bit value are kept, so 4294967295 and -1 both give -1.
// `xmlReadULongLeaf` relies on this to restore its bits from either spelling.
std::int32_t readIntLeaf(CZqSaxRead* reader, QAnyStringView name) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(readNumberLeaf<std::int64_t>(reader, name)));
}

}  // namespace

// `std::to_chars` writes no terminator, so the length comes from the returned end pointer.
QString floatText(float value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return QString::fromLatin1(digits, static_cast<int>(result.ptr - digits));
}

float variantToFloat(const QString& text) {
    return static_cast<float>(leadingNumber<double>(text));
}

// Exponents are not understood for integers: "1e3" reads as 1, and "3.7" as 3.
std::int32_t textToInt(const QString& text) {
    const auto value = leadingNumber<std::int64_t>(text);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

void xmlReadFloatLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, float& value) {
    ZQ_CHECK(reader || writer);
    if (reader) {
        value = static_cast<float>(readNumberLeaf<double>(reader, name));
    } else {
        // The digits go straight in, as `floatText` gives them.
        char digits[32];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        writer->addPlainLeave(name, QLatin1String(digits, result.ptr));
    }
}

// When writing, the answer is simply `held`. When reading, "0" answers true and a blank leaf
// false, though both leave `value` at 0.
bool xmlHeldFloatLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, float& value, bool held) {
    ZQ_CHECK(reader || writer);
    if (reader) {
        const std::optional<float> read = reader->readLeaveWith(name, [](QStringView text) {
            if (text.trimmed().isEmpty())
                return std::optional<float>();
            return std::optional(static_cast<float>(leadingNumber<double>(text)));
        });
        // An empty leaf also overwrites `value`, so that no earlier result survives the reading.
        value = read.value_or(0.0F);
        return read.has_value();
    }
    if (held)
        xmlReadFloatLeaf(nullptr, writer, name, value);
    else
        writer->addPlainLeave(name, QLatin1String());
    return held;
}

// With `unheld` 5, a blank leaf reads as 5 but "0" reads as 0; the blank test must therefore come
// before the parsing.
void xmlHeldLongLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, std::int32_t& value, bool held,
                     std::int32_t unheld) {
    ZQ_CHECK(reader || writer);
    if (reader) {
        value = reader->readLeaveWith(name, [unheld](QStringView text) {
            if (text.trimmed().isEmpty())
                return unheld;
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(leadingNumber<std::int64_t>(text)));
        });
        return;
    }
    // The plain routine takes a reference, so a copy is passed and the record's own value stays as
    // it is while `unheld` is written.
    std::int32_t written = held ? value : unheld;
    xmlReadLongLeaf(nullptr, writer, name, written);
}

// Only `bit` changes, and only on reading: with flags 0x1800 and bit 0x800, a leaf "0" leaves
// 0x1000.
void xmlHeldFlagLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, std::uint16_t& flags,
                     std::uint16_t bit, bool held, bool unheldSet) {
    std::int32_t value = (flags & bit) ? 1 : 0;
    xmlHeldLongLeaf(reader, writer, name, value, held, unheldSet ? 1 : 0);
    if (reader)
        flags = value != 0 ? static_cast<std::uint16_t>(flags | bit) : static_cast<std::uint16_t>(flags & ~bit);
}

// A held text that is empty answers true when written but false when read back.
bool xmlHeldTextLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, const QString& name, corelib::ZqVirtualString_t_& text,
                     bool held) {
    ZQ_CHECK(reader || writer);
    if (reader) {
        text.io(reader, nullptr, name);
        return !text.isEmpty();
    }
    if (!held) {
        writer->addPlainLeave(name, QLatin1String());
        return false;
    }
    text.io(nullptr, writer, name);
    return true;
}

// 65535 is written as 65535, not as -1; on reading, the low 16 bits are kept, so either spelling
// gives 65535.
void xmlReadUShortLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, std::uint16_t& value) {
    ZQ_CHECK(reader || writer);
    if (reader)
        value = static_cast<std::uint16_t>(readIntLeaf(reader, name));
    else
        writer->addLeave(name, core::Variant(static_cast<std::int32_t>(value)));
}

void xmlReadShortLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, std::int16_t& value) {
    ZQ_CHECK(reader || writer);
    if (reader)
        value = static_cast<std::int16_t>(readIntLeaf(reader, name));
    else
        writer->addLeave(name, core::Variant(static_cast<std::int32_t>(value)));
}

void xmlReadLongLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, std::int32_t& value) {
    ZQ_CHECK(reader || writer);
    if (reader)
        value = readIntLeaf(reader, name);
    else
        writer->addLeave(name, core::Variant(value));
}

// 4294967295 is written as -1, and `readIntLeaf` gives the same 32 bits back.
void xmlReadULongLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, std::uint32_t& value) {
    ZQ_CHECK(reader || writer);
    if (reader)
        value = static_cast<std::uint32_t>(readIntLeaf(reader, name));
    else
        writer->addLeave(name, core::Variant(static_cast<std::int32_t>(value)));
}

// `setValue` must not be 0, or a set flag would be written like a cleared one and be lost on
// reading.
void xmlFlagLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, std::uint16_t& flags, std::uint16_t bit,
                 std::int16_t setValue) {
    std::int16_t value = (flags & bit) ? setValue : std::int16_t{0};
    xmlReadShortLeaf(reader, writer, name, value);
    if (reader) {
        if (value != 0)
            flags |= bit;
        else
            flags &= static_cast<std::uint16_t>(~bit);
    }
}

void xmlBeginBranch(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name) {
    ZQ_CHECK(reader || writer);
    if (reader)
        reader->readBranch(name);
    else
        writer->pushBranch(name);
}

// When writing, each `xmlBeginBranch` needs its matching call here, or later leaves land inside
// the branch still open.
void xmlEndBranch(CZqSaxRead* reader, CZqSaxWrite* writer) {
    if (!reader && writer)
        writer->popBranch();
}

}  // namespace pipecalc
