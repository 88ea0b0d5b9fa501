#include "energymod/pages/plant/frame/strand_editor.h"

#include "energymod/hub/data_hub.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "platform/core/error.h"
#include "platform/core/ui.h"
#include "uikit/manager/control_manager.h"

#include <utility>

namespace energymod {

namespace {

/// Shows the plausibility messages as they were said.
void sayAgain(CData_t_& data, const QStringList& texts) {
    data.clearPlausibility();
    for (const QString& text : texts)
        data.addPlausText(text);
}

}  // namespace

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
    inTurn([&] {
        data_.transact([&] {
            store(work);
            data_.recalculate();
        });
        keepCorrections();
    });
}

void StrandEditor::edit(uikit::CzqControlManager& manager, const std::function<void()>& work) {
    inTurn([&] {
        if (storeRecalculated(data_, manager, [&] { store(work); }))
            keepCorrections();
    });
}

void StrandEditor::inTurn(const std::function<void()>& transaction) {
    // A strand is stored under the current variant, which must therefore still be its own.
    if (!sameKey(variant_, data_.Variante()->text("Variante")))
        return;
    try {
        transaction();
    } catch (...) {
        reload();
        throw;
    }
    // Also after a refusal, so that the pages show the strand as the file holds it.
    reload();
}

void StrandEditor::store(const std::function<void()>& work) {
    corrections_.clear();
    work();
    // What the check says while it stores the edit is about the edit, also where an earlier edit had the same said.
    // The recalculation that follows starts the messages afresh in any case.
    const QStringList earlier = data_.plausibilityTexts();
    data_.clearPlausibility();
    try {
        strand_->Refresh();
    } catch (...) {
        sayAgain(data_, earlier);
        throw;
    }
    corrections_ = data_.plausibilityTexts();
    strand_->saveXMLInDatabase();
}

// The recalculation starts the messages afresh and refreshes the stored strand, which by then has nothing left to
// correct: what the strand's check said while it corrected the edit would be lost.
void StrandEditor::keepCorrections() {
    for (const QString& text : std::exchange(corrections_, {}))
        data_.addPlausText(text);
}

bool storeRecalculated(CData_t_& data, uikit::CzqControlManager& manager, const std::function<void()>& work) {
    struct NotCalculated {};
    QString reason;
    // A change that is taken back leaves the messages of the variant as stored, not what was said about the change
    // or the part of a calculation that failed with it.
    const QStringList said = data.plausibilityTexts();
    try {
        data.transact([&] {
            work();
            try {
                data.recalculate();
            } catch (const std::exception& error) {
                reason = QString::fromUtf8(error.what());
                throw NotCalculated();
            }
        });
        return true;
    } catch (const NotCalculated&) {
        sayAgain(data, said);
        const QString why =
            "Die Eingabe wurde nicht gespeichert, weil sich die Anlage damit nicht berechnen lässt:\r\n" + reason;
        if (manager.isChanging())
            manager.refuse(why);
        else
            core::ui().warn(why);
        return false;
    }
}

}  // namespace energymod
