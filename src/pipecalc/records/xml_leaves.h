/// Numbers in the pipe-net records' XML exchange. Each routine reads when a reader is given and writes
/// otherwise, so a record's exchange is one sequence of calls whose order is the file's order.
/// Numbers are read and written without regard to the user's locale.
#pragma once

#include <QAnyStringView>
#include <QString>

#include <cstdint>

namespace corelib {
class CZqSaxRead;
class CZqSaxWrite;
class ZqVirtualString_t_;
}  // namespace corelib

namespace pipecalc {

using corelib::CZqSaxRead;
using corelib::CZqSaxWrite;

/// The longest decimal number the text begins with (a point as separator); 0 when there is none.
float variantToFloat(const QString& text);
/// The shortest text that reads back as the same float.
QString floatText(float value);
/// The same for an integer; a real number is cut at its point.
std::int32_t textToInt(const QString& text);

void xmlReadFloatLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, float& value);
/// A result leaf: one the element does not hold (`held` false) is written empty rather than as 0. Reading answers
/// whether the leaf had a value; an empty one reads as 0.
bool xmlHeldFloatLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, float& value, bool held);
/// A result integer, always an integer leaf: where not held it is written as `unheld`, the value the record's reset
/// leaves. Read, it restores the value (an empty leaf reads as `unheld`); whether the element holds its results is
/// for its float leaves to tell.
void xmlHeldLongLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, std::int32_t& value, bool held,
                     std::int32_t unheld);
/// A result flag as a short leaf, 1 when set, else 0; where not held written as `unheldSet` says, the way the
/// record's reset leaves it, and an empty leaf reads so. Like the integers, it does not tell whether results are held.
void xmlHeldFlagLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, std::uint16_t& flags,
                     std::uint16_t bit, bool held, bool unheldSet);
/// A result text, written empty where not held; read, it answers whether it held more than blanks.
bool xmlHeldTextLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, const QString& name, corelib::ZqVirtualString_t_& text,
                     bool held);
/// Written widened without sign.
void xmlReadUShortLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, std::uint16_t& value);
void xmlReadShortLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, std::int16_t& value);
void xmlReadLongLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, std::int32_t& value);
/// Written as the signed integer of the same 32 bits.
void xmlReadULongLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, std::uint32_t& value);
/// A flag of a flag word as a short leaf: `setValue` when set, else 0; any other value than 0 sets it.
void xmlFlagLeaf(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name, std::uint16_t& flags, std::uint16_t bit,
                 std::int16_t setValue = 1);

void xmlBeginBranch(CZqSaxRead* reader, CZqSaxWrite* writer, QAnyStringView name);
/// Only a writer leaves the branch; a reader leaves it with its next read.
void xmlEndBranch(CZqSaxRead* reader, CZqSaxWrite* writer);

}  // namespace pipecalc
