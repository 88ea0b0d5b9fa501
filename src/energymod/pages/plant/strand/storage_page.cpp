// The storage tab of a strand: the kind of store, where it stands, its pump and its losses.
#include "datalink/settings/enums_collection.h"
#include "energymod/pages/plant/strand/stage_pages.h"
#include "energymod/plant/standard/choice_lists.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/strand/strand.h"
#include "platform/forms/controls.h"

namespace energymod {
namespace {

using namespace plant;

using uikit::Entries;

Entries locations(bool roof) {
    return Entries([roof](datalink::CEnumsCollection& list) { FillEnumColEinbauort(list, roof, false); });
}

// Storage

class CEVUC4701TSysSpeich final : public PlantPage {
public:
    explicit CEVUC4701TSysSpeich(StrandEditorPtr editor) : PlantPage(std::move(editor), "CEVUC4701TSysSpeich") {
        const Part<C4701Speicher> storage([this] { return strand().Speicher.get(); });
        impossible_ = body().note("keine Speicherung möglich");
        impossible_->setAlignment(Qt::AlignCenter);
        // Only the basis has a caption; the frames of maker, storage, pump and results stand without one.
        basis_ = body().group("Berechnung");
        basisChoice(
            basis_, {.bNichtBeruecksichtigt = true, .bDirekteingabe = true, .bHerstellerkatalog = true},
            [this] { return strand().Speicher ? strand().Speicher->CalcValue : Basis::Ignored; },
            [this](Basis basis) { chooseBasis(basis); });
        maker_ = body().group({});
        productFields(maker_, "Speicher", storage);

        auto kind = kind_ = body().group({});
        choice(kind, "zqTyp", "Typ",
               Entries([this](datalink::CEnumsCollection& list) { FillEnumColSpeicherTyp(list, plantKind()); }),
               storage(&C4701Speicher::Typ));
        choice(kind, "zqStandort", "Standort", locations(false), storage(&C4701Speicher::Aufstellort));
        number(kind, "zqInhalt", "Speichervolumen", {.unit = "l", .decimals = 0, .min = 0, .maxChars = 7},
               storage(&C4701Speicher::V));
        overrideBox(kind, "zqcbInhalt", storage(&C4701Speicher::bInhalt));
        number(kind, "zqVsol", "Vsolar", {.unit = "l", .decimals = 1, .min = 0, .maxChars = 7},
               storage(&C4701Speicher::Vsol));
        integer(kind, "zqAnzahl", "Speicheranzahl", {.min = 0, .toolTip = "Anzahl der eingesetzten Speicher"},
                storage(&C4701Speicher::Anzahl));
        number(kind, "zqqbs", "Bereitschafts- Wärmeverlust", {.unit = "kWh/d", .decimals = 2, .maxChars = 5},
               storage(&C4701Speicher::qbs, &C4701Speicher::setQbs));
        overrideBox(kind, "zqcbqbs", storage(&C4701Speicher::bqbs));

        pump_ = body().group({});
        choice(pump_, "zqPumpeBetriebsart", "Betriebsart der Pumpe", Entries(&FillEnumColPumpeBetrieb),
               storage(&C4701Speicher::PumpeBetrieb));
        number(pump_, "zqPumpeLeistung", "Leistung der Pumpe", {.unit = "W", .decimals = 0, .min = 0, .maxChars = 5},
               storage(&C4701Speicher::PumpeP));
        overrideBox(pump_, "zqcbPumpeLeistung", storage(&C4701Speicher::bPumpeP));
        number(pump_, "zqPumpeLaufzeit", "Laufzeit der Pumpe",
               {.unit = "h/a", .decimals = 0, .min = 0, .max = 8760, .maxChars = 5}, storage(&C4701Speicher::Pumpet));
        overrideBox(pump_, "zqcbPumpeLaufzeit", storage(&C4701Speicher::bPumpet));

        auto results = results_ = body().group({});
        number(results, "zqqb", "Speicherverluste", {.unit = perAreaAndYear, .decimals = 3, .maxChars = 7},
               storage(&C4701Speicher::qsWE, &C4701Speicher::setQsWE));
        number(results, "zqPumpeqHE", "Hilfsenergiebedarf", {.unit = perAreaAndYear, .decimals = 3, .maxChars = 7},
               storage(&C4701Speicher::qsHE, &C4701Speicher::setQsHE));
        number(results, "zqqhTWS", "Gutschrift", {.unit = perAreaAndYear, .decimals = 3, .maxChars = 7},
               storage(&C4701Speicher::qhsWE, &C4701Speicher::setQhsWE));
        addTips();
    }

private:
    /// The clauses of the standard for the storage's type; `nullopt` keeps the control's own text.
    void addTips() {
        using enum StorageType;
        const auto byType = [this](QString lead, std::map<StorageType, QString> clauses) {
            return [this, lead = std::move(lead), clauses = std::move(clauses)]() -> std::optional<QString> {
                if (!strand().Speicher)
                    return std::nullopt;
                const auto found = clauses.find(strand().Speicher->Typ);
                return found == clauses.end() ? lead : lead + "\r\n" + found->second;
            };
        };
        const auto page = [](int number) { return QString(" Seite %1 DIN V 4701-10:2001-02 ").arg(number); };
        const QString standard = "Randbedingungen für Standardwerte";
        setTip("zqHersteller", [] { return std::optional<QString>("Name des Speicherherstellers"); });
        setTip("zqHerstellerTyp", [] { return std::optional<QString>("Bezeichnung des Speichertyps"); });
        setTip("zqVsol", [] {
            return std::optional<QString>("Speicher-Nenninhalt des (untenliegenden)\r\nSolarteils des Speichers");
        });
        setTip("zqInhalt", [this, byType, page, standard]() -> std::optional<QString> {
            if (strand().Speicher && strand().Speicher->Typ == BivalentSolar)
                return "Speicher-Nenninhalt des (obenliegenden)\r\nBereitschaftsteils des Speichers";
            return byType("Speicher-Nenninhalt nach Hersteller oder ", {{Indirect, standard + page(39)},
                                                                        {ElectricNight, standard + page(42)},
                                                                        {ElectricDay, standard + page(42)},
                                                                        {ElectricSmall, standard + page(42)},
                                                                        {Gas, standard + page(43)},
                                                                        {Buffer, standard + page(71)}})();
        });
        setTip("zqqb",
               byType("flächenbezogener Bereitschafts-Wärmeverlust nach ", {{Indirect, "Gl. 5.1.3-1" + page(39)},
                                                                            {BivalentSolar, "Gl. 5.1.3-1" + page(39)},
                                                                            {ElectricNight, "Gl. 5.1.3-9" + page(41)},
                                                                            {ElectricDay, "Gl. 5.1.3-9" + page(41)},
                                                                            {ElectricSmall, "Gl. 5.1.3-9" + page(41)},
                                                                            {Gas, "Gl. 5.1.3-12" + page(42)},
                                                                            {Buffer, "Gl. 5.3.3-1" + page(71)}}));
        setTip("zqqbs",
               byType("Bereitschafts-Wärmeverlust nach Hersteller oder", {{Indirect, "Gl. 5.1.3-3" + page(39)},
                                                                          {BivalentSolar, "Gl. 5.1.3-4" + page(40)},
                                                                          {ElectricNight, "Gl. 5.1.3-11" + page(42)},
                                                                          {ElectricDay, "Gl. 5.1.3-11" + page(42)},
                                                                          {ElectricSmall, "Gl. 5.1.3-11" + page(42)},
                                                                          {Gas, "Gl. 5.1.3-14" + page(43)},
                                                                          {Buffer, "Gl. 5.3.3-2" + page(71)}}));
        setTip("zqqhTWS", [this, byType, page]() -> std::optional<QString> {
            if (strand().Speicher && strand().Speicher->Typ == Buffer)
                return QString();
            return byType("flächenbezogene zurückgewonnene Wärme des Speichers nach ",
                          {{Indirect, "Gl. 5.1.3-2" + page(39)},
                           {BivalentSolar, "Gl. 5.1.3-2" + page(39)},
                           {ElectricNight, "Gl. 5.1.3-10" + page(41)},
                           {ElectricDay, "Gl. 5.1.3-10" + page(41)},
                           {ElectricSmall, "Gl. 5.1.3-10" + page(41)},
                           {Gas, "Gl. 5.1.3-13" + page(43)}})();
        });
        setTip("zqPumpeLeistung", [this, page]() -> std::optional<QString> {
            const StorageType type = strand().Speicher ? strand().Speicher->Typ : StorageType::None;
            if (isIndirect(type))
                return "Nennleistungsaufnahme der Pumpe nach Auslegung oder\r\nGl. 5.1.3-7" + page(41);
            if (type == Buffer)
                return "Nennleistungsaufnahme der Pumpe nach Auslegung oder\r\nGl. 5.3.3-4" + page(72);
            return QString();
        });
        setTip("zqPumpeLaufzeit", [this, page]() -> std::optional<QString> {
            const StorageType type = strand().Speicher ? strand().Speicher->Typ : StorageType::None;
            if (type == Indirect)
                return "Laufzeit der Pumpe nach\r\nGl. 5.1.3-8" + page(41);
            if (type == BivalentSolar)
                return "Laufzeit der Pumpe nach\r\nRandbedingungen für die Standardwerte\r\nSeite 55 DIN V "
                       "4701-10:2001-02 ";
            if (type == Buffer)
                return "Laufzeit der Pumpe nach\r\nKapitel 5.3.3.2 Seite 71 DIN V 4701-10:2001-02 ";
            return QString();
        });
    }

    /// Showing the page changes nothing: only a choice of the user adds or removes the storage.
    void chooseBasis(Basis basis) {
        if (basis == Basis::Ignored) {
            strand().Speicher.reset();
            if (plantKind() == PlantKind::HotWater)
                RemoveErzeugerByTyp(strand().Erzeuger, GeneratorKind::Solar);
            return;
        }
        if (!strand().Speicher)
            setDefaultSpeicher(strand());
        if (strand().Speicher)
            strand().Speicher->CalcValue = basis;
    }

    void changed(const QString& name) override {
        C4701Speicher* storage = strand().Speicher.get();
        if (!storage || name == "UCCalcVar")
            return;
        const StorageType before = storage->Typ;
        storage->Refresh();
        // The generators follow the type only when it is chosen, by hand or with a catalogue product that brings
        // its own; other edits keep what the user has set up.
        const bool chosen = name == "zqTyp" || storage->Typ != before;
        if (chosen && storage->Typ == StorageType::Gas) {
            for (const Slot slot : generatorSlots)
                RemoveErzeugerByID(strand().Erzeuger, slot);
            if (!strand().Erzeuger.exists())
                strand().Erzeuger.clear();
            strand().Erzeuger.add(getDefaultErzeuger(strand(), GeneratorKind::GasStorage));
        } else if (!isOneOf(storage->Typ, StorageType::BivalentSolar, StorageType::Buffer, StorageType::Gas)) {
            RemoveErzeugerByID(strand().Erzeuger, Slot::Solar);
        }
    }

    /// A store whose product is not found has no volume or loss that anyone knows: the model's 0 is none.
    void showModel() override {
        const C4701Speicher* storage = strand().Speicher.get();
        if (!storage || !storage->productMissing())
            return;
        for (const char* name : {"zqInhalt", "zqVsol", "zqqbs", "zqqb", "zqqhTWS"})
            findChild<forms::LineEdit*>(name)->clear();
    }

    void EnableUC() override {
        // A ventilation strand stores no heat: its tab says so and shows nothing else.
        const bool possible = plantKind() != PlantKind::Ventilation;
        impossible_->setVisible(!possible);
        basis_.setVisible(possible);
        const C4701Speicher* storage = possible ? strand().Speicher.get() : nullptr;
        const Basis basis = storage ? storage->CalcValue : Basis::Ignored;
        // Without a storage its fields stay in view, disabled, and the basis can give the strand one again.
        for (const uikit::Panel& group : {maker_, kind_, pump_, results_}) {
            group.setVisible(possible);
            group.setEnabled(storage != nullptr);
        }
        setProductBasis(basis);
        if (!storage)
            return;
        const bool manual = basis == Basis::Manual;
        const bool direct = basis == Basis::Direct;
        const bool heating = plantKind() == PlantKind::Heating;
        setOpen({"zqStandort"}, !direct);
        setOpen({"zqTyp"}, isOneOf(basis, Basis::Standard, Basis::Manual) && storage->Typ != StorageType::Buffer);
        setOverridable("zqcbInhalt", {"zqInhalt", "zqVsol"}, manual);
        setOverridable("zqcbqbs", {"zqqbs"}, manual);
        setOverridable("zqcbPumpeLeistung", {"zqPumpeLeistung"}, manual || basis == Basis::Catalogue);
        setOverridable("zqcbPumpeLaufzeit", {"zqPumpeLaufzeit"}, manual || basis == Basis::Catalogue);
        setOpen({"zqqb", "zqPumpeqHE"}, direct);
        setOpen({"zqqhTWS"}, direct && !heating);
        setShown({"zqqhTWS"}, !heating);
        setShown({"zqAnzahl"}, basis == Basis::Catalogue);
        // The pump's operation matters to a buffer alone, and only while its running time is not typed: elsewhere
        // it is greyed out. It is typed only with manual input.
        setOpen({"zqPumpeBetriebsart"}, manual);
        setActive({"zqPumpeBetriebsart"}, heating &&
                                              isOneOf(storage->Typ, StorageType::Indirect, StorageType::Buffer) &&
                                              !shown("zqcbPumpeLaufzeit").toBool());
        const bool pumped =
            isOneOf(storage->Typ, StorageType::Indirect, StorageType::BivalentSolar, StorageType::Buffer);
        pump_.setVisible(pumped && plantKind() != PlantKind::Ventilation);
        setActive({"zqVsol"}, storage->Typ == StorageType::BivalentSolar);
    }

    void pointToError(const corelib::CZqErrMsg& message) override {
        if (message.m_lNum != code(Message::ProductNotFound))
            failUnknownMessage();
        focusOn("zqProdHer");
    }

    forms::Label* impossible_;
    uikit::Panel basis_;
    uikit::Panel maker_;
    uikit::Panel kind_;
    uikit::Panel pump_;
    uikit::Panel results_;
};

}  // namespace

std::unique_ptr<PlantPage> makeStoragePage(const StrandEditorPtr& editor) {
    return std::make_unique<CEVUC4701TSysSpeich>(editor);
}

}  // namespace energymod
