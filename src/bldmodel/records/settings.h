/// The inscription and colour settings of a net window: which values of which element kinds are
/// written at the elements, and by which value and thresholds they are coloured.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace bldmodel {

/// One quantity of an element kind that can be a line of an inscription.
struct ZqInfo_t_ {
    bool bVisible = true;
    std::int32_t eName = -1;  ///< name number of the item
    QString sUserName;
    QString sType;
    std::int32_t eType = -1;  ///< `sType` as the number the units service gives it
    bool bUnitOn = false;     ///< the unit is written behind the value
    QString sUnitType;
    std::int32_t eUnitType = -1;  ///< `sUnitType` as the units service numbers it
    std::int32_t lUnitKind = -1;  ///< the unit chosen within the unit type
    QString sUnitText;
    std::int32_t lPrec = 0;  ///< number of decimals
};
using ZqInfoList_t_ = std::vector<ZqInfo_t_>;

/// The items chosen for one element kind.
struct ZqElementInfo_t_ {
    bool bElement = false;     ///< carries the items of an element kind; else only an entry of the tree
    std::int32_t lLevel = -1;  ///< depth in the settings tree, 0 at the top
    bool bVisible = false;
    /// Below 1000 a kind of the model, from 1000 on one of the derived net.
    std::int32_t eName = -1;
    ZqInfoList_t_ aList;
};

struct ZqElementInfoList_t_ : std::vector<ZqElementInfo_t_> {
    bool bFrame = true;
    // Kept and copied with the list; nothing reads them, so they have no unit of their own.
    std::int32_t lScreen = 400;
    std::int32_t lPrint = 400;
};
using ZqAllInfoList_t_ = std::vector<ZqElementInfoList_t_>;

struct ZqInstallationInfo_t_ {
    bool bVisible = false;
    std::int32_t lInfo = 0;  ///< position in `aInscriptionList` of the list the flags show
    /// -1 like the inscriptions, -2 off, -3 like the colouring, else a list position.
    std::int32_t lQuickInfo = -1;
    ZqAllInfoList_t_ aInscriptionList;
};

/// What a colour area does with the elements it holds.
enum ZqColorType_t_ : std::int32_t {
    ZqColorType_visible = 0,  ///< drawn as usual
    ZqColorType_color = 1,    ///< coloured by value
    ZqColorType_fix = 2,      ///< in the area's one colour
    ZqColorType_hide = 3,     ///< not drawn
};

/// Rainbow positions.
enum ZqRainBowColor_t_ : std::int32_t {
    ZqRainBowColor_red = 0,
    ZqRainBowColor_yellow = 255,
    ZqRainBowColor_green = 383,
    ZqRainBowColor_cyan = 510,
    ZqRainBowColor_blue = 765,
    ZqRainBowColor_black = 766,
    ZqRainBowColor_white = 1021,
};
/// Colour numbers from here on are rainbow positions: an element coloured by value draws with the number
/// base + position.
inline constexpr std::int32_t ZqRainBowPaletteBase = 1000;

struct ZqColorArea_t_ {
    std::int32_t eType = ZqColorType_color;
    std::int32_t lColor = ZqRainBowColor_black;  ///< colour number, or rainbow position
};

struct ZqColorCondition_t_ {
    std::int32_t lColor = ZqRainBowColor_black;  ///< colour number, or rainbow position
    QString sLevel;
    std::int32_t lEnumLevel = 0;  ///< the bound of a condition on a value that is one of named values
    float fLevel = 0;             ///< the bound of the condition, in the unit of the value it colours by
};
using ZqColorConditionList_t_ = std::vector<ZqColorCondition_t_>;

struct ZqColorInfo_t_ {
    std::int32_t eName = -1;
    bool bVisible = false;
    QString sType;
    std::int32_t eType = -1;
    ZqColorConditionList_t_ aConditionList;
};

struct ZqColorElementInfo_t_ {
    bool bElement = false;
    std::int32_t eName = -1;
    std::vector<ZqColorInfo_t_> aList;
};

struct ZqColorDesc_t_ {
    std::int32_t eName = 0;
    QString sUserName;
    std::int32_t lElem = 0;
    std::int32_t lType = 0;
    bool bFrame = false;  ///< the borders of the colouring are taken from the net
};

struct ZqColorElements_t_ {
    bool bVisible = false;
    ZqColorArea_t_ inNet;
    ZqColorArea_t_ outNet;
    std::int32_t lReserved = 0;
    std::vector<ZqColorDesc_t_> aDescList;
    std::vector<ZqColorElementInfo_t_> aColorList;
};

}  // namespace bldmodel
