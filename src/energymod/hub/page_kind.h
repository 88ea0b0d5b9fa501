/// The pages and panes of the module, and the request that brings up one of them from outside the tree.
#pragma once

#include "energymod/tree/element.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace energymod {

enum class EVUserControls_t_ : std::int32_t {
    CEVUC4108 = 1,  ///< the container of the building pages
    CEVUC4108Ergebnisse,
    CEVUC4108Fassade,
    CEVUC4108FassadeErg,
    CEVUC4108Projekt,
    CEVUC4108ProjektRegion,
    CEVUC4108ProjektKlima,
    CEVUC4108ProjektErg,
    CEVUC4108Variante,
    CEVUC4108VarianteErg,
    CEVUC4108Gebaeude,
    CEVUC4108GebaeudeErg,
    CEVUC4701,  ///< the container of the plant pages
    CEVUCMain,
    CEVUCTDaten,
    CEVUCTInfo,
    CVariantenTree_t_,
};
using PageKind = EVUserControls_t_;

/// The name of the page's class.
QString UCEnumToStr(EVUserControls_t_ kind);
/// `CEVUC4108` for the nodes of the building, `CEVUC4701` for those of the plants.
EVUserControls_t_ containerOf(ElemVar_t_ node);

/// Travels from the main control down. Each level counts the entry that it serves, so that the request is
/// `complete` once the last page shows.
struct CShowUC_t_ {
    std::vector<EVUserControls_t_> m_arrEVUserControls;  ///< from the data pane down
    int m_nIndex = 0;

    bool complete() const { return m_nIndex == std::ssize(m_arrEVUserControls); }
    /// The page that the level now holding the request is to show; nothing if the chain has ended.
    std::optional<EVUserControls_t_> next() const;
};

}  // namespace energymod
