/// The names of the material groups, each as the user meets it in one place.
#pragma once

#include "partscalc/enums.h"

#include <array>

namespace partscalc {

struct MaterialGroupNames {
    BtBsGroup_t_ group;
    const char* listEntry;  ///< in choice lists and reports
    const char* catalogue;  ///< the group's node in the materials catalogue; null for a group without one
    const char* layerTip;   ///< the tooltip of a layer's number; null for none
};

/// From `ZQ_BS_GR_Unbekannt` to `ZQ_BS_GR_Sonstiges`, by their numbers. Ventilated air layers have neither a node in
/// the catalogue nor a tooltip.
inline constexpr std::array<MaterialGroupNames, ZQ_BS_GR_Sonstiges + 1> materialGroups{{
    {ZQ_BS_GR_Unbekannt, "Unbekannt", nullptr, nullptr},
    {ZQ_BS_GR_Putze, "Putze", "Putze", "Putz"},
    {ZQ_BS_GR_Grossformatig, "Großformatige Bauteile", "Grossformatig", "Grossformatiges Didiraz"},
    {ZQ_BS_GR_Bauplatten, "Bauplatten ", "Platten", "Platte"},
    {ZQ_BS_GR_Mauerwerk, "Mauerwerk", "Mauer", "Mauer"},
    {ZQ_BS_GR_Waermedaemmstoff, "Wärmedämmstoffe", "Dämmstoff", "Dämmstoff"},
    {ZQ_BS_GR_Holz, "Holz", "Holz", "Holz"},
    {ZQ_BS_GR_Belaege, "Beläge", "Beläge", "Belag"},
    {ZQ_BS_GR_LuftschichtenBelueftet, "belüftete Luftschichten", nullptr, nullptr},
    {ZQ_BS_GR_LuftschichtenUnbelueftet, "unbelüftete Luftschichten", "Luft unbeflüftet", "Luftschicht"},
    {ZQ_BS_GR_Sonstiges, "Sonstiges", "Sonstige", "Sonstiges"},
}};

/// Null for a number that is no group.
inline const MaterialGroupNames* namesOf(int group) {
    return group >= 0 && group < std::ssize(materialGroups) ? &materialGroups[static_cast<std::size_t>(group)]
                                                            : nullptr;
}

}  // namespace partscalc
