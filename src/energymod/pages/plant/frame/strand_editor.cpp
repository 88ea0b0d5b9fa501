#include "energymod/pages/plant/frame/strand_editor.h"

#include "energymod/hub/data_hub.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "platform/core/error.h"

namespace energymod {

StrandEditor::StrandEditor(CData_t_& data, plant::PlantKind kind, const QString& name)
    : data_(data), kind_(kind), variant_(data.Variante()->text("Variante")), name_(name) {
    if (!load())
        throw core::Error("Der Strang '" + name + "' wurde nicht gefunden.");
}

bool StrandEditor::load() {
    plant::C4701Variante& model = data_.EVCalc4701();
    if (!sameKey(variant_, data_.Variante()->text("Variante")) || !model.setStrang(kind_, name_))
        return false;
    const auto loaded = model.getAktStrang();
    // As in the assessment: the storage pump depends on the boiler, which is refreshed after it.
    loaded->Refresh();
    strand_ = loaded;
    return true;
}

void StrandEditor::reload() {
    if (load())
        Q_EMIT reloaded();
}

void StrandEditor::edit(const std::function<void()>& work) {
    // A strand is stored under the current variant, which must therefore still be its own.
    if (!sameKey(variant_, data_.Variante()->text("Variante")))
        return;
    try {
        data_.transact([&] {
            work();
            strand_->Refresh();
            strand_->saveXMLInDatabase();
        });
    } catch (...) {
        reload();
        throw;
    }
    data_.calcEnEVAll();
    reload();
}

}  // namespace energymod
