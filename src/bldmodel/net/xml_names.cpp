/*
 * Turns name numbers into the texts used in XML documents and converts switches to their stored
 * form and back. The texts sit in a table indexed by number, so its order must match the enum in
 * the header exactly. Reading a switch finds its leaf through the same lookup.
 */
#include "bldmodel/net/xml_names.h"

#include "corelib/errors/exception.h"
#include "corelib/xml/document.h"
#include "platform/core/variant.h"

#include <QString>

#include <array>

namespace bldmodel {

namespace {

// The fixed size rejects surplus entries at compile time, but a missing one shifts the later texts
// and leaves a null pointer at the end. A text may differ from its enumerator: ZqXmlName_ElemType
// yields "Elem".
constexpr std::array<const char*, ZqXmlName_CubeSize + 1> xmlNames = {
    "inscriptionInfo",
    "visible",
    "info",
    "quickInfo",
    "allInscription",
    "inscriptionList",
    "frame",
    "screen",
    "print",
    "inscriptionElemList",
    "elem",
    "name",
    "level",
    "inscriptionElemPart",
    "userName",
    "type",
    "unitOn",
    "unitType",
    "unitKind",
    "unitText",
    "prec",
    "colorElements",
    "colorDesc",
    "inNet",
    "outNet",
    "color",
    "small",
    "same",
    "big",
    "windowCommon",
    "mode",
    "flagMove",
    "dxfNum",
    "doubleDist",
    "rasterOn",
    "rasterSize",
    "saveTimerOn",
    "saveTimerTime",
    "toolBoxOn",
    "toolTipOn",
    "drawInfoOn",
    "comfortSymbolOn",
    "undoElemCount",
    "window",
    "dxfOn",
    "dxfColored",
    "viewAll",
    "mouseMode",
    "status",
    "projKind",
    "projAlpha",
    "projBeta",
    "projZoom",
    "projOffX",
    "projOffY",
    "mouseRelX",
    "mouseRelY",
    "mouse2dX",
    "mouse2dY",
    "mouse3dX",
    "mouse3dY",
    "mouse3dZ",
    "symbol-description",
    "element",
    "mutant",
    "view",
    "path",
    "Elem",
    "Mut",
    "ID",
    "Num",
    "Bx",
    "By",
    "Join",
    "Ion",
    "Ioff",
    "Info",
    "nNet",
    "hExt",
    "Open",
    "Pos",
    "OpRo",
    "X",
    "Y",
    "LU",
    "RD",
    "Inf2",
    "CPos",
    "CSize",
};

}  // namespace

QString xmlName(std::int32_t name) {
    // The table ends at ZqXmlName_CubeSize, so numbers of a derived net, from ZqXmlName_LAST
    // (5000) on, are refused too.
    if (name < 0 || name >= std::int32_t(xmlNames.size()))
        ZQ_UNREACH("unknown XML name");
    return QString::fromLatin1(xmlNames[std::size_t(name)]);
}

core::Variant xmlSwitch(bool on) {
    return core::Variant(std::int16_t(on ? -1 : 0));
}

bool readXmlSwitch(corelib::CZqXml& xml, ZqXmlName_t_ name) {
    return xml.getLeave(xmlName(name)).toInt16() != 0;
}

}  // namespace bldmodel
