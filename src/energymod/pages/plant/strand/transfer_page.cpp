// The transfer tab of a strand: how the rooms get their heat and how it is controlled.
#include "datalink/settings/enums_collection.h"
#include "energymod/pages/plant/strand/stage_pages.h"
#include "energymod/plant/standard/choice_lists.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/strand.h"

namespace energymod {
namespace {

using namespace plant;

using uikit::Entries;

// Transfer

class CEVUC4701TSysUeber final : public PlantPage {
public:
    explicit CEVUC4701TSysUeber(StrandEditorPtr editor) : PlantPage(std::move(editor), "CEVUC4701TSysUeber") {
        const Part<C4701Uebergabe> transfer([this] { return strand().Uebergabe.get(); });
        absent_ = body().note("Dieser Strang hat keine Wärmeübergabe.");
        auto group = frames_[0] = body().group("Wärmeübergabe");
        // The fields are built even for a strand without a transfer, so the list callbacks must
        // test for one themselves. The systems on offer depend on the kind of plant.
        choice(group, "zqSystem", "System", Entries([this](datalink::CEnumsCollection& list) {
                   if (strand().Uebergabe)
                       FillEnumColSystem(list, plantKind());
               }),
               transfer(&C4701Uebergabe::System));
        // Which controls are offered follows from the chosen system. Without the test, filling the
        // list would read System through a null pointer on a strand that has no transfer.
        choice(group, "zqRegelung", "Regelung", Entries([this](datalink::CEnumsCollection& list) {
                   if (strand().Uebergabe)
                       FillEnumColRegelung(list, strand().Uebergabe->System);
               }),
               transfer(&C4701Uebergabe::Regelung));
        choice(group, "zqAnordnung", "Anordnung", Entries(&FillEnumColAnordnung), transfer(&C4701Uebergabe::Anordnung));
        choice(group, "zqVentil", "Thermostatventil",
               Entries([](datalink::CEnumsCollection& list) { FillEnumColVentilBaureihe(list, 0); }),
               transfer(&C4701Uebergabe::HerstThermostatventil));
        choice(group, "zqThermostat", "Thermostatkopf", Entries(&FillEnumColThermostatKopf),
               transfer(&C4701Uebergabe::HerstThermostat));
        auto results = frames_[1] = body().group("Ergebnisse");
        number(results, "zqqce", "Übergabeverluste", {.unit = perAreaAndYear, .decimals = 3, .maxChars = 7},
               transfer(&C4701Uebergabe::qceWE));
    }

private:
    /// Another system has other controls: the first of them takes the place of the old one.
    void changed(const QString& name) override {
        // Runs for every field but acts only on the system. System must already hold the new
        // choice here, because the controls are looked up from it.
        C4701Uebergabe* transfer = strand().Uebergabe.get();
        if (name != "zqSystem" || !transfer)
            return;
        datalink::CEnumsCollection controls;
        FillEnumColRegelung(controls, transfer->System);
        // A control that the new system also offers is kept. If the list holds the values 1, 2 and
        // 5, a stored 2 stays, while a stored 4 becomes 1. With an empty list the old control
        // remains, since there is no first entry to take.
        const auto& offered = controls.GetDicEnums();
        if (!offered.empty() &&
            std::ranges::none_of(offered, [&](const auto& entry) { return entry.value == code(transfer->Regelung); }))
            transfer->Regelung = static_cast<RoomControl>(offered.front().value);
    }

    void EnableUC() override {
        const C4701Uebergabe* transfer = strand().Uebergabe.get();
        absent_->setVisible(!transfer);
        // Without a transfer the note stands alone, without frames that would be empty.
        for (const uikit::Panel& frame : frames_)
            frame.setVisible(transfer != nullptr);
        // The order of the two calls matters: the first shows or hides all six fields, the second
        // then narrows the three that only radiators have. For another system, zqSystem,
        // zqRegelung and zqqce stay visible. In reverse order the radiator fields would be shown
        // again.
        setShown({"zqSystem", "zqRegelung", "zqAnordnung", "zqVentil", "zqThermostat", "zqqce"}, transfer != nullptr);
        const bool radiators = transfer && transfer->System == EmitterSystem::Radiators;
        setShown({"zqAnordnung", "zqVentil", "zqThermostat"}, radiators);
    }

    forms::Label* absent_;
    std::array<uikit::Panel, 2> frames_;
};

}  // namespace

// Each call builds a new page, but the editor is shared with the strand's other tabs, so they all
// work on the same strand.
std::unique_ptr<PlantPage> makeTransferPage(const StrandEditorPtr& editor) {
    return std::make_unique<CEVUC4701TSysUeber>(editor);
}

}  // namespace energymod
