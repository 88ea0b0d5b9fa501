/// The journal of a drawing that is read once and drawn often (the DXF background, element symbols):
/// layer, colour, style, thickness, points and lines as a flat run of 32-bit words, in blocks that each
/// end with the end command, and its byte form in a cache file.
#pragma once

#include "corelib/errors/exception.h"
#include "corelib/math/vectors.h"

#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

namespace bldmodel {

using corelib::ZqVectorLong_t_;

class Zq3dCommandContainer_t_ {
public:
    enum Zq3dCommand_t_ : std::int32_t {
        Zq3dCommand_Layer = 1,
        Zq3dCommand_Color = 2,
        Zq3dCommand_Style = 3,
        Zq3dCommand_Thick = 4,
        Zq3dCommand_Point = 5,
        Zq3dCommand_Line = 6,
        Zq3dCommand_End = 7,
    };
    enum class ErrorType { UnknownVersion = 0, Reading = 1, Writing = 2 };
    class Error_t_ : public corelib::ClassError<ErrorType> {
    public:
        explicit Error_t_(ErrorType type, const QString& detail = {}, Position where = Position::current());
    };

    static constexpr std::int16_t nVer = 100;
    /// The journal grows by this many words.
    static constexpr std::int32_t packageSize = 1000;
    /// The most packages a cache file may claim: room for a background of 20 million segments, seven words each,
    /// with its style and layer commands.
    static constexpr std::int32_t maxPackages = 200'000;
    /// What a skipping load leaves as write position, for a skipping save.
    static constexpr std::int32_t skipMark = 100;

    bool isEmpty() const { return aWords.empty(); }
    void startWrite();
    void add(Zq3dCommand_t_ command);
    void add(const ZqVectorLong_t_& v);
    void add(std::int32_t word);
    /// Appends the words as they are, in whole packages.
    void add(std::span<const std::int32_t> words);
    std::int32_t getWritePos() const { return lWritePos; }
    std::int32_t getPackages() const { return lPackages; }
    /// Every word of the packages, those behind the write position included.
    std::span<const std::int32_t> words() const { return aWords; }

    void startRead(std::int32_t pos);
    Zq3dCommand_t_ getCommand();
    std::int32_t getEnum();
    ZqVectorLong_t_ getVector();
    std::int32_t getStartPos(bool restart);

    std::ostream& save(std::ostream& out, bool skipBody);
    /// The counts of the stream are checked against the bytes that follow before anything is allocated.
    std::istream& load(std::istream& in, bool skipBody);

private:
    std::int32_t word(std::int32_t pos) const;

    std::vector<std::int32_t> aWords;
    std::int32_t lWritePos = 0;
    std::int32_t lReadPos = 0;
    std::int32_t lPackages = 0;
    Zq3dCommand_t_ eCommand = Zq3dCommand_End;
};

}  // namespace bldmodel
