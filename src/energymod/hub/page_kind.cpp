/*
 * Turns page kinds into class names, finds the container for a tree node, and reads the entry due
 * in a request to show a page. Values outside the known range throw, whereas a request at its end
 * is a normal case and answers nothing.
 */
#include "energymod/hub/page_kind.h"

#include "platform/core/error.h"

namespace energymod {

QString UCEnumToStr(EVUserControls_t_ kind) {
    // Must keep the order of the enumerators, which count from 1 without gaps: CEVUC4108Fassade is
    // 3 and reads names[2]. A kind inserted in the enumeration needs its name at the same place
    // here.
    static constexpr std::array names{"CEVUC4108",
                                      "CEVUC4108Ergebnisse",
                                      "CEVUC4108Fassade",
                                      "CEVUC4108FassadeErg",
                                      "CEVUC4108Projekt",
                                      "CEVUC4108ProjektRegion",
                                      "CEVUC4108ProjektKlima",
                                      "CEVUC4108ProjektErg",
                                      "CEVUC4108Variante",
                                      "CEVUC4108VarianteErg",
                                      "CEVUC4108Gebaeude",
                                      "CEVUC4108GebaeudeErg",
                                      "CEVUC4701",
                                      "CEVUCMain",
                                      "CEVUCTDaten",
                                      "CEVUCTInfo",
                                      "CVariantenTree_t_"};
    const int number = static_cast<int>(kind);
    if (number < 1 || number > std::ssize(names))
        throw core::Error("Unbekannte EVUserControls_t_");
    return names[number - 1];
}

EVUserControls_t_ containerOf(ElemVar_t_ node) {
    // Relies on evProjekt and evAnlage being the ends of the range of real nodes.
    if (node < evProjekt || node > evAnlage)
        throw core::Error("Unbekannte ElemVL");
    return node == evAnlage || IsElemVLAnlage(node) || IsElemVLStrang(node) ? PageKind::CEVUC4701 : PageKind::CEVUC4108;
}

// Only reads; the level that serves the entry raises m_nIndex itself.
std::optional<EVUserControls_t_> CShowUC_t_::next() const {
    if (m_nIndex >= std::ssize(m_arrEVUserControls))
        return std::nullopt;
    return m_arrEVUserControls[m_nIndex];
}

}  // namespace energymod
