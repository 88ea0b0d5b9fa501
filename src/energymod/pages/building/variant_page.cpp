/*
 * Builds the page on which a variant's description is typed, beside a column of hints, and ties
 * the memo box to the variant's `sDesc`. Whenever it is displayed, it fills the box from the
 * current variant and then starts the calculation.
 */
#include "energymod/pages/building/variant_page.h"

namespace energymod {

CEVUC4108Variante::CEVUC4108Variante(CData_t_& data) : NodePage(data, "CEVUC4108Variante") {
    auto [left, right] = body().columns();
    left.group("Variantenbeschreibung").memo("zqVariantenDesc", {}, {.field = "sDesc", .noProposals = true});
    addHints(right,
             {{"Variante:",
               {"Hier können Sie optional eine Beschreibung für die Variante eingeben.",
                "Eine Variante enthält die Daten für das Gebäude und die Anlage(n).",
                "Durch einen Klick auf den entsprechenden Knoten in der Baumstruktur werden die Daten angezeigt."}},
              {"Variante anlegen:",
               {"Mit der Schaltfläche \"Neue Variante...\" legen Sie weitere Varianten an, die im Reiter "
                "Ergebnisse des Projekts gegenübergestellt werden.",
                "Mit einem Klick der rechten Maustaste auf einen Knoten ist ein Kopieren, Einfügen und Löschen "
                "möglich."}},
              {"Querverweise zur EnEV:",
               {"Bewegen Sie die Maus auf ein Ein- / Ausgabefeld, werden Bezüge zur EnEV bzw. den zugehörigen Normen "
                "angezeigt."}}});
}

// The flag is ignored: box and calculation are renewed even when the same node is shown again.
void CEVUC4108Variante::display(bool) {
    showValues({data().Variante()});
    // The returned results are dropped, as this page has no box for them.
    data().calcEnEVAll();
}

}  // namespace energymod
