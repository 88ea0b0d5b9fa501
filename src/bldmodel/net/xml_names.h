/// The numbers of the building model's branch and leaf names in the XML documents of a net window: the
/// settings document, the element records and the symbol description. `xmlName` turns a number into its
/// text; every reader and writer of those documents names them through this list.
#pragma once

#include <QString>

#include <cstdint>

namespace corelib {
class CZqXml;
}
namespace core {
class Variant;
}

namespace bldmodel {

enum ZqXmlName_t_ : std::int32_t {
    ZqXmlName_inscriptionInfo = 0,
    ZqXmlName_visible,
    ZqXmlName_info,
    ZqXmlName_quickInfo,
    ZqXmlName_allInscription,
    ZqXmlName_inscriptionList,
    ZqXmlName_frame,
    ZqXmlName_screen,
    ZqXmlName_print,
    ZqXmlName_inscriptionElemList,
    ZqXmlName_elem,
    ZqXmlName_name,
    ZqXmlName_level,
    ZqXmlName_inscriptionElemPart,
    ZqXmlName_userName,
    ZqXmlName_type,
    ZqXmlName_unitOn,
    ZqXmlName_unitType,
    ZqXmlName_unitKind,
    ZqXmlName_unitText,
    ZqXmlName_prec,
    ZqXmlName_colorElements,
    ZqXmlName_colorDesc,
    ZqXmlName_inNet,
    ZqXmlName_outNet,
    ZqXmlName_color,
    ZqXmlName_small,
    ZqXmlName_same,
    ZqXmlName_big,
    ZqXmlName_windowCommon,
    ZqXmlName_mode,
    ZqXmlName_flagMove,
    ZqXmlName_dxfNum,
    ZqXmlName_doubleDist,
    ZqXmlName_rasterOn,
    ZqXmlName_rasterSize,
    ZqXmlName_saveTimerOn,
    ZqXmlName_saveTimerTime,
    ZqXmlName_toolBoxOn,
    ZqXmlName_toolTipOn,
    ZqXmlName_drawInfoOn,
    ZqXmlName_comfortSymbolOn,
    ZqXmlName_undoElemCount,
    ZqXmlName_window,
    ZqXmlName_dxfOn,
    ZqXmlName_dxfColored,
    ZqXmlName_viewAll,
    ZqXmlName_mouseMode,
    ZqXmlName_status,
    ZqXmlName_projKind,
    ZqXmlName_projAlpha,
    ZqXmlName_projBeta,
    ZqXmlName_projZoom,
    ZqXmlName_projOffX,
    ZqXmlName_projOffY,
    ZqXmlName_mouseRelX,
    ZqXmlName_mouseRelY,
    ZqXmlName_mouse2dX,
    ZqXmlName_mouse2dY,
    ZqXmlName_mouse3dX,
    ZqXmlName_mouse3dY,
    ZqXmlName_mouse3dZ,
    ZqXmlName_symbol_description,
    ZqXmlName_element,
    ZqXmlName_mutant,
    ZqXmlName_view,
    ZqXmlName_path,
    ZqXmlName_ElemType,
    ZqXmlName_MutantType,
    ZqXmlName_ID,
    ZqXmlName_Num,
    ZqXmlName_Bx,
    ZqXmlName_By,
    ZqXmlName_Join,
    ZqXmlName_Ion,
    ZqXmlName_Ioff,
    ZqXmlName_InfoDesc,
    ZqXmlName_nNet,
    ZqXmlName_hExt,
    ZqXmlName_Open,
    ZqXmlName_Pos,
    ZqXmlName_OpRo,
    ZqXmlName_X,
    ZqXmlName_Y,
    ZqXmlName_LU,
    ZqXmlName_RD,
    ZqXmlName_Inf2Desc,
    ZqXmlName_CubePos,
    ZqXmlName_CubeSize,
    /// A derived net's own names start here.
    ZqXmlName_LAST = 5000,
};

/// The text of a branch or leaf name of the building model.
QString xmlName(std::int32_t name);
/// A switch is stored as −1 for on and 0 for off; any other value than 0 reads back as on.
core::Variant xmlSwitch(bool on);
bool readXmlSwitch(corelib::CZqXml& xml, ZqXmlName_t_ name);

}  // namespace bldmodel
