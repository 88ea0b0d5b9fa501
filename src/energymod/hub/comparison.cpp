#include "energymod/hub/comparison.h"

#include "energymod/hub/data_hub.h"
#include "energymod/hub/vocabulary.h"

#include <QScopeGuard>

#include <map>

namespace energymod {

std::vector<ComparedVariant> compareVariants(CData_t_& data) {
    const auto showCurrent = qScopeGuard([&] { data.calcEnEVAll(); });
    const corelib::KeepPosition keep(*data.Variante());

    // The comparison takes e_P as it is stored, and only the assessment of a variant's plants renews it; a typed
    // e_P gives the plants' losses as well.
    std::map<QString, std::pair<bool, bool>> calculated;  // by the trimmed name: e_P known, primary energy
    const corelib::RecordsetPtr variants = data.Variante()->clone();
    for (bool more = variants->readBlock(0); more; more = variants->Next()) {
        data.Variante()->readBlockOf(variants->keys());
        const std::optional<energycalc::VariantResults> results = data.calcEnEVAll();
        if (!results)
            throw core::Error("Die Variante " + variants->text("Variante") + " konnte nicht berechnet werden.");
        // Plants that lack a product give no e_P to take, nor losses.
        calculated[variants->text("Variante").trimmed()] = {
            ePKnown(*data.Variante()) && !results->primaryEnergy.plantsIncomplete, results->primaryEnergy.calculated};
    }
    data.EVCalc().startMessages();
    std::vector<ComparedVariant> compared;
    for (energycalc::VariantSummary& summary : data.EVCalc().getCalcResultsVergleich()) {
        const auto [assessed, primary] = calculated[summary.name.trimmed()];
        compared.push_back({std::move(summary), assessed, primary});
    }
    return compared;
}

}  // namespace energymod
