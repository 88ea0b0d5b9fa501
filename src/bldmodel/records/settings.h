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
    std::int32_t eName = -1;
    QString sUserName;
    QString sType;
    std::int32_t eType = -1;
    bool bUnitOn = false;
    QString sUnitType;
    std::int32_t eUnitType = -1;
    std::int32_t lUnitKind = -1;
    QString sUnitText;
    std::int32_t lPrec = 0;
};
using ZqInfoList_t_ = std::vector<ZqInfo_t_>;

/// The items chosen for one element kind.
struct ZqElementInfo_t_ {
    bool bElement = false;
    std::int32_t lLevel = -1;
    bool bVisible = false;
    /// Below 1000 a kind of the model, from 1000 on one of the derived net.
    std::int32_t eName = -1;
    ZqInfoList_t_ aList;
};

struct ZqElementInfoList_t_ : std::vector<ZqElementInfo_t_> {
    bool bFrame = true;
    std::int32_t lScreen = 400;
    std::int32_t lPrint = 400;
};
using ZqAllInfoList_t_ = std::vector<ZqElementInfoList_t_>;

struct ZqInstallationInfo_t_ {
    bool bVisible = false;
    std::int32_t lInfo = 0;
    /// -1 like the inscriptions, -2 off, -3 like the colouring, else a list position.
    std::int32_t lQuickInfo = -1;
    ZqAllInfoList_t_ aInscriptionList;
};

enum ZqColorType_t_ : std::int32_t { ZqColorType_Fixed = 1, ZqColorType_Element = 2, ZqColorType_Condition = 3 };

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
    std::int32_t eType = ZqColorType_Fixed;
    std::int32_t lColor = ZqRainBowColor_black;
};

struct ZqColorCondition_t_ {
    std::int32_t lColor = ZqRainBowColor_black;
    QString sLevel;
    std::int32_t lEnumLevel = 0;
    float fLevel = 0;  ///< the bound of the condition, in the unit of the value it colours by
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
