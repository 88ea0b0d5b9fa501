/// The line-oriented text form in which a whole pipe net travels: one token per line, blocks of a keyword, "{",
/// items and "}". Here are the writer, the reader with its first refusal, the sorted keyword list and the
/// records that belong to no element kind (open end, info lines, universal pipe, room number).
#pragma once

#include "corelib/text/room_number.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pipecalc {

inline constexpr std::string_view ascHeaderText = "(C)Talvero RC-ASC-Version";
inline constexpr std::int16_t ascVersion = 100;
/// Characters of one line the reader holds; a longer line is refused.
inline constexpr std::size_t ascMaxLine = 256;
/// Files larger than this are refused before they are read.
inline constexpr qint64 ascMaxFileSize = qint64(512) << 20;

/// The text in the code page of the file. A character the code page lacks would be written as "?" and read back as
/// that, so it is refused, with the text.
std::string ascNarrow(QStringView text);

/// Why a file was refused; the first refusal is kept with its line.
enum ZqAscError : std::int16_t {
    AscErr_None = 0,
    AscErr_Header = 1,      ///< unreadable, ended before header or version, or the header differs
    AscErr_Version = 2,     ///< version outside 100 … the highest
    AscErr_TopKeyword = 3,  ///< unknown keyword at the top level
    AscErr_Keyword = 4,     ///< unknown keyword inside a block
    AscErr_LongLine = 5,    ///< a line longer than the reader holds
    AscErr_Deeper = 6,      ///< a vector block ends deeper than it began
    AscErr_Shallower = 7,   ///< a vector block ends shallower than it began
    AscErr_OpenNumber = 8,  ///< an open sub-block numbered outside the record's open ends
    AscErr_Width = 9,       ///< a fixed string of the wrong width
    AscErr_Quote = 10,      ///< a missing double quote, or an info line shorter than two characters
    AscErr_Short = 11,
    AscErr_Id = 12,
    AscErr_Float = 13,
    AscErr_UnitLength = 14,  ///< an axis whose squared length is not 1 within 0.0001
    AscErr_CutShort = 15,    ///< the file ends inside a block
    AscErr_NoRadiator = 16,  ///< a special radiator's block without its radiator; the text is the valve's number
    AscErr_NoValve = 17,     ///< a special radiator's block without its valve; the text is the radiator's number
};

/// Keyword texts and their item codes, in byte order; an unknown text gives -1.
class ZqKeywordList_t_ {
public:
    void add(std::string_view text, std::int16_t code);
    std::int16_t find(std::string_view text) const;

private:
    std::vector<std::pair<std::string, std::int16_t>> entries_;
};

/// Three floats; lengths in metres.
using ZqAscVector = std::array<float, 3>;

/// Collects the text of a file in memory and puts it in place of the target in one step, so that a failure
/// keeps the old file whole.
class ZQ_writeAsc_t_ {
public:
    ZQ_writeAsc_t_(std::string_view header, std::int16_t version);

    /// "}" lowers the indentation before its line, "{" raises it after.
    void writeKey(std::string_view text);
    /// A double quote, the text unchanged, a double quote; a text holding a control character is refused.
    void writeText(std::string_view text);
    /// Blank-padded or cut to `width` characters.
    void writeFixed(std::string_view text, std::size_t width);
    void writeShort(std::int16_t value);
    void writeId(std::uint32_t value);
    /// General form with 6 significant digits; NaN and infinity are refused with the item's keyword.
    void writeFloat(float value);
    void writeVector(const ZqAscVector& v);
    /// "RoomNo" and its four parts, only when one part holds a non-blank character.
    void writeRoomNo(const corelib::ZqRaumNrTeile_t_& room);

    // Items that are left out at their default.
    void item(std::string_view key, std::int16_t value);
    void itemId(std::string_view key, std::uint32_t value);
    void item(std::string_view key, float value);
    void item(std::string_view key, const ZqAscVector& v);
    /// An axis: refused unless of length 1 as it will be read.
    void itemUnit(std::string_view key, const ZqAscVector& v);
    void itemFixed(std::string_view key, std::string_view text, std::size_t width);

    const std::string& text() const { return text_; }
    /// Writes beside `path` and renames; throws with the path when that fails (a full disk among others).
    void save(const QString& path) const;

    static std::string formatFloat(float value);

private:
    void line(std::string_view content);

    std::string text_;
    int level_ = 0;
    /// The last keyword written, which a refused value names.
    std::string key_;
};

/// Reads a file held in memory line by line and keeps the first refusal. Once one is recorded, every read
/// returns at once.
class ZQ_readAsc_t_ {
public:
    /// Reads the file; a missing, unreadable or oversized one leaves the reader not good.
    explicit ZQ_readAsc_t_(const QString& path);
    /// For text already at hand.
    explicit ZQ_readAsc_t_(QByteArray bytes);
    virtual ~ZQ_readAsc_t_() = default;

    /// The header line must be `text` and the next line a version from 100 to `maxVersion`.
    bool readHeader(std::string_view text, std::int16_t maxVersion);

    /// The next non-empty line, cut at its first control character.
    std::string_view readLine();
    bool readShort(std::int16_t& value);
    bool readId(std::uint32_t& value);
    bool readFloat(float& value);
    /// Exactly `width` characters between double quotes; the destination keeps its value on a refusal.
    bool readFixed(std::string& value, std::size_t width);
    /// Three floats between braces; with `unit`, refused unless of length 1.
    bool readVector(ZqAscVector& v, bool unit);
    /// The four parts after the "RoomNo" line.
    bool readRoomNo(corelib::ZqRaumNrTeile_t_& room);

    void setError(ZqAscError code);
    /// A refusal of what a block holds as a whole, told by `text` rather than by the line it ends on.
    void setError(ZqAscError code, std::string text);
    bool isGood() const { return good_; }
    /// The file was there but larger than the reader takes.
    bool tooLarge() const { return tooLarge_; }
    bool notAtEnd() const { return pos_ < data_.size(); }
    /// No refusal, the stream good and not at its end.
    bool goOn() const { return error_ == AscErr_None && good_ && notAtEnd(); }
    int getDepth() const { return depth_; }
    std::int16_t version() const { return version_; }

    ZqAscError errorCode() const { return error_; }
    /// Counts non-empty lines from 1.
    int errorLine() const { return errorLine_; }
    const std::string& errorText() const { return errorText_; }
    /// The first refusal in words, with its line: "In Zeile 6: \"seventeen\" ist keine ganze Zahl, …".
    QString errorMessage() const;

private:
    /// `lastLine`: the number may stand on the file's last line.
    template <class T>
    bool readNumber(T& value, ZqAscError code, bool lastLine = false);

    QByteArray data_;
    qsizetype pos_ = 0;
    bool good_ = false;
    bool tooLarge_ = false;
    int depth_ = 0;
    int lineNo_ = 0;
    std::string line_;
    std::int16_t version_ = 0;
    ZqAscError error_ = AscErr_None;
    int errorLine_ = 0;
    std::string errorText_;
};

/// What every block record shares: its keyword list, holding "{" and "}", and the loop over its items.
class ZQ_Data_ABC_t_ {
public:
    enum : std::int16_t { Kw_Open = 2, Kw_Close = 3, Kw_RoomNo = 4, Kw_OpenBlock = 5, Kw_N = 6, Kw_ID = 7 };

    ZQ_Data_ABC_t_();
    virtual ~ZQ_Data_ABC_t_() = default;

    virtual void clear() = 0;
    virtual void write(ZQ_writeAsc_t_& writer) const = 0;
    /// From the "{" line to the matching "}"; the keyword line has been read by the caller.
    virtual bool read(ZQ_readAsc_t_& reader);
    virtual std::int16_t kindCode() const = 0;
    virtual std::uint32_t getId() const = 0;

protected:
    /// Reads the value of a known item; an item the record does not handle is refused.
    virtual void readItem(ZQ_readAsc_t_& reader, std::int16_t code) = 0;

    ZqKeywordList_t_ keywords_;
};

/// An open end: its number (from 1), the neighbour's id, and what the element records add to it.
class ZQ_Open_Data_t_ : public ZQ_Data_ABC_t_ {
public:
    enum : std::int16_t { Kw_Length = 30, Kw_Zeta = 31, Kw_Press = 32 };

    /// `withValues` adds "Length", "Zeta" and "Press"; a universal pipe's open ends hold only "N" and "ID".
    explicit ZQ_Open_Data_t_(bool withValues = true);

    std::int16_t N = 0;
    std::uint32_t ID = 0;
    float Length = 0;  ///< m
    float Zeta = 0;
    float Press = 0;  ///< Pa

    void clear() override;
    void write(ZQ_writeAsc_t_& writer) const override;
    std::int16_t kindCode() const override { return 0; }
    std::uint32_t getId() const override { return ID; }
    /// Copies the values, not the keyword list.
    void assignValues(const ZQ_Open_Data_t_& other);

protected:
    void readItem(ZQ_readAsc_t_& reader, std::int16_t code) override;
};

/// Free text lines of the element list.
class ZQ_Info_Data_t_ : public ZQ_Data_ABC_t_ {
public:
    enum : std::int16_t { Kw_Lines = 9 };
    /// More lines than this are refused before anything is kept.
    static constexpr std::int16_t maxLines = 10000;

    ZQ_Info_Data_t_();
    std::vector<std::string> lines;

    void clear() override { lines.clear(); }
    /// Nothing at all without lines.
    void write(ZQ_writeAsc_t_& writer) const override;
    std::int16_t kindCode() const override { return 1; }
    std::uint32_t getId() const override { return 0; }

protected:
    void readItem(ZQ_readAsc_t_& reader, std::int16_t code) override;
};

/// A universal pipe: its id, the places of its two open ends and the ids of the neighbours there.
class ZQ_VIRT_Data_t_ : public ZQ_Data_ABC_t_ {
public:
    enum : std::int16_t { Kw_Pos = 10, Kw_Pos2 = 11 };

    ZQ_VIRT_Data_t_();
    std::uint32_t ID = 0;
    ZqAscVector Pos{};   ///< m
    ZqAscVector Pos2{};  ///< m
    std::array<ZQ_Open_Data_t_, 2> opens{ZQ_Open_Data_t_(false), ZQ_Open_Data_t_(false)};

    void clear() override;
    void write(ZQ_writeAsc_t_& writer) const override;
    std::int16_t kindCode() const override { return 2; }
    std::uint32_t getId() const override { return ID; }

protected:
    void readItem(ZQ_readAsc_t_& reader, std::int16_t code) override;

private:
    ZQ_Open_Data_t_ incoming_{false};
};

/// Reads an Open sub-block into `incoming` and copies it to its place among `opens`; numbers outside 1 to
/// the count are refused.
void readOpenInto(ZQ_readAsc_t_& reader, ZQ_Open_Data_t_& incoming, ZQ_Open_Data_t_* opens, int count);

}  // namespace pipecalc
