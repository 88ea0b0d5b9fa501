/// The inscription lists and colourings a new pipe-net window starts with: which lines each element kind offers, in
/// which order, with which number type, unit and precision; only the element number is shown at first.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace pipecalc {

/// One line an element kind offers.
struct RcLabelPart {
    std::int32_t flag = 0;       ///< `RcFlagName_t_`
    QString type;                ///< "A" text, "F" real, "I" integer, "Enum"
    QString unitType;            ///< "?" none, or the unit's letter code
    std::int32_t unitKind = 0;   ///< the unit chosen within the unit type
    std::int32_t precision = 0;  ///< number of decimals
    QString unitText;
    bool visible = false;
    bool unitShown = false;
};

/// A branch of the list tree, or an element kind with its lines.
struct RcLabelEntry {
    enum Kind { Branch, Element };
    Kind kind = Branch;
    std::int32_t flag = 0;   ///< `RcFlagName_t_`, or the building model's flag for the last two branches
    std::int32_t level = 0;  ///< depth in the list tree, 0 at the top
    bool flagBit = false;
    std::vector<RcLabelPart> parts;
};

/// A colouring of the pipes by a line of the pipe entries. Positions count from 1.
struct RcColorDesc {
    std::int32_t criterion = 0;  ///< `RcColorName_t_`
    std::int32_t entry = 0;      ///< in the list of entries
    std::int32_t part = 0;       ///< in the lines of a pipe entry
    bool frame = false;
    bool visible = false;
};

/// The building model's flags of its universal pipe and global flag, which end the list.
inline constexpr std::int32_t zqFlagNameGlobalFlag = 0;
inline constexpr std::int32_t zqFlagNameUniversalPipe = 1;
/// How often the list is written: the window keeps four alike.
inline constexpr int defaultLabelListCount = 4;

/// The 27 entries of each list.
const std::vector<RcLabelEntry>& defaultLabelEntries();
/// The twelve colourings.
const std::vector<RcColorDesc>& defaultColorDescs();

}  // namespace pipecalc
