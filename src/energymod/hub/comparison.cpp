#include "energymod/hub/comparison.h"

#include "energymod/hub/data_hub.h"

#include <QScopeGuard>

namespace energymod {

std::vector<energycalc::VariantSummary> compareVariants(CData_t_& data) {
    const auto showCurrent = qScopeGuard([&] { data.calcEnEVAll(); });
    const corelib::KeepPosition keep(*data.Variante());

    // The comparison takes e_P as it is stored, and only the assessment of a variant's plants renews it.
    const corelib::RecordsetPtr variants = data.Variante()->clone();
    for (bool more = variants->readBlock(0); more; more = variants->Next()) {
        data.Variante()->readBlockOf(variants->keys());
        if (!data.calcEnEVAll())
            throw core::Error("Die Variante " + variants->text("Variante") + " konnte nicht berechnet werden.");
    }
    data.EVCalc().startMessages();
    return data.EVCalc().getCalcResultsVergleich();
}

}  // namespace energymod
