// The fan of a ventilation strand, shown below its generators.
#include "datalink/settings/enums_collection.h"
#include "energymod/pages/plant/strand/stage_pages.h"
#include "energymod/plant/standard/choice_lists.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/strand/strand.h"

namespace energymod {
namespace {

using namespace plant;

using uikit::Entries;

// Fan

class CEVUC4701Venti final : public PlantPage {
public:
    explicit CEVUC4701Venti(StrandEditorPtr editor)
        : PlantPage(std::move(editor), "CEVUC4701Venti", forms::Frame::Bare) {
        const Part<C4701Venti> fan([this] { return strand().Venti.get(); });
        auto group = body().group("Ventilator");
        basisChoice(
            group, {.bNichtBeruecksichtigt = true, .bDirekteingabe = true},
            [this] { return strand().Venti ? strand().Venti->CalcValue : Basis::Ignored; },
            // "nicht berücksichtigt" keeps the fan: it is the basis of the fan a plant gets by default, and the
            // plant counts such a fan, so the entry must not take it away.
            [this](Basis basis) {
                if (!strand().Venti && basis == Basis::Ignored)
                    return;
                if (!strand().Venti)
                    strand().Venti = getDefaultVenti(strand());
                strand().Venti->CalcValue = basis;
            });
        choice(group, "zqStromart", "Stromart", Entries(&FillEnumColStromart), fan(&C4701Venti::Stromart));
        check(group, "zqcbEWT", "Luft über Erdwärmetauscher", fan(&C4701Venti::bEWT));
        number(group, "zqPVenti", "spezifische Leistung", {.unit = "W/(m³/h)", .decimals = 3, .min = 0, .maxChars = 6},
               fan(&C4701Venti::PVenti, &C4701Venti::setPVenti));
        number(group, "zqfz", "Faktor für Frostschutzbetrieb", {.decimals = 2, .min = 0, .maxChars = 5},
               fan(&C4701Venti::fz));
        number(group, "zqPReg", "Leistung der Regelung", {.unit = "W", .decimals = 1, .min = 0, .maxChars = 5},
               fan(&C4701Venti::PReg));
        number(group, "zqqgHE", "Hilfsenergiebedarf", {.unit = perAreaAndYear, .decimals = 3, .min = 0, .maxChars = 7},
               fan(&C4701Venti::qgHE, &C4701Venti::setQgHE));
    }

private:
    void EnableUC() override {
        const C4701Venti* fan = strand().Venti.get();
        const Basis basis = fan ? fan->CalcValue : Basis::Ignored;
        // A strand without a fan has no figures of one.
        setShown({"zqStromart", "zqcbEWT", "zqPVenti", "zqfz", "zqPReg", "zqqgHE"}, fan != nullptr);
        setOpen({"zqStromart", "zqcbEWT"}, isOneOf(basis, Basis::Standard, Basis::Manual));
        setOpen({"zqPVenti", "zqfz", "zqPReg"}, basis == Basis::Manual);
        setOpen({"zqqgHE"}, basis == Basis::Direct);
    }
};

}  // namespace

std::unique_ptr<PlantPage> makeFanPage(const StrandEditorPtr& editor) {
    return std::make_unique<CEVUC4701Venti>(editor);
}

}  // namespace energymod
