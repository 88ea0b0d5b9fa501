#include "energymod/pages/plant/strand/stage_pages.h"

#include "datalink/settings/enums_collection.h"
#include "energymod/pages/generators/generator_pages.h"
#include "energymod/pages/plant/results/sheet_view.h"
#include "energymod/plant/standard/choice_lists.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/strand/generator_grid.h"
#include "energymod/plant/strand/strand.h"
#include "uikit/grid/grid.h"

#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace energymod {
namespace {

using namespace plant;
using Col = uikit::GridColumn;
using uikit::Entries;

const datalink::DisplayUnit perAreaUnit(perAreaAndYear);

Entries entriesOf(void (*fill)(datalink::CEnumsCollection&)) {
    return Entries([fill](datalink::CEnumsCollection& list) { fill(list); });
}

Entries locations(bool roof) {
    return Entries([roof](datalink::CEnumsCollection& list) { FillEnumColEinbauort(list, roof, false); });
}

// ---------------------------------------------------------------------------------------------------------------
// Generation

/// The three places of the strand in a grid, with the page of the chosen generator below it.
class CEVUC4701TSysErz final : public PlantPage {
public:
    explicit CEVUC4701TSysErz(StrandEditorPtr editor) : PlantPage(std::move(editor), "CEVUC4701TSysErz") {
        const bool air = plantKind() == PlantKind::Ventilation;
        // The columns know every text; a cell's drop-down list offers what fits its row.
        datalink::CEnumsCollection bases;
        FillEnumColCalcValue(bases, {true, true, true});
        datalink::CEnumsCollection kinds;
        for (int kind = code(GeneratorKind::Boiler); kind <= code(GeneratorKind::Cogeneration); ++kind)
            if (const QString text = ErzeugerEnumToStr(static_cast<GeneratorKind>(kind)); !text.isEmpty())
                kinds.AddEnum(kind, text);
        datalink::CEnumsCollection carriers;
        for (int carrier = 0; carrier < carrierCount; ++carrier)
            carriers.AddEnum(carrier, EnergietraegerEnumToStr(static_cast<Carrier>(carrier)));
        auto group = body().group("Wärmeerzeuger");
        grid_ = fixedGrid(
            group, 1, "zqErzeuger",
            {Col::text("Erzeuger", {.field = "Erzeuger", .maxChars = 25, .locked = true, .width = 108}),
             Col::choice("Berechnung", {.field = "CalcValue", .width = 118}, bases),
             Col::choice("Art", {.field = "Art", .width = 92}, kinds),
             Col::choice("Primärenergie", {.field = "Primärenergie", .width = 88}, carriers),
             Col::number("fp", {.field = "fp", .decimals = 1, .maxChars = 4, .blankZero = true, .width = 28}),
             Col::number("Alpha", {.field = "alpha",
                                   .decimals = 3,
                                   .min = 0,
                                   .max = 1,
                                   .maxChars = 5,
                                   .blankZero = true,
                                   .width = air ? 0 : 44}),
             Col::number("e", {.field = "e", .decimals = 3, .min = 0, .maxChars = 5, .blankZero = true, .width = 44}),
             Col::number("qHE", {.field = "qHE",
                                 .unit = perAreaUnit,
                                 .decimals = 3,
                                 .min = 0,
                                 .maxChars = 7,
                                 .blankZero = true,
                                 .width = 50})},
            2, 3);
        for (const int column : {1, 2, 3})
            grid_->SetEventFetchDLItems(column, true);
        table_ = uikit::tableFor(*grid_, 3);
        holder_ = body().add(new PageHolder(data()));
        if (air)
            fan_ = body().add(new PageHolder(data()));

        connect(grid_, &uikit::Grid::OnFetchRowReadOnlyCells, this, [this](int, int row, std::vector<bool>& readOnly) {
            guarded("zqErzeuger_OnFetchRowReadOnlyCells", [&] {
                if (row < 0 || row > 2)
                    return;
                const auto locked = FetchReadOnlyCells(static_cast<Slot>(row), rows_, strand());
                for (std::size_t column = 0; column < readOnly.size() && column < locked.size(); ++column)
                    readOnly[column] = locked[column];
            });
        });
        connect(grid_, &uikit::Grid::OnFetchDLItems, this, [this](int column, int row, QString& items) {
            guarded("zqErzeuger_OnFetchDLItems", [&] {
                if (row < 0 || row > 2)
                    return;
                datalink::CEnumsCollection offered;
                for (const auto& [value, text] :
                     FetchDLItems(static_cast<GeneratorRow::Column>(column), static_cast<Slot>(row), rows_, strand()))
                    offered.AddEnum(value, text);
                items = offered.GetStrDLItems();
            });
        });
        connect(grid_, &uikit::Grid::OnRowChange, this, [this](int, int newRow, int, int) {
            if (!filling_)
                guarded("zqErzeuger_OnRowChange", [&] { rowChosen(newRow); });
        });
        connect(&cm(), &uikit::CzqControlManager::BeforeShowZqToolTip, this,
                [this](const QString& control, int column, int row, QString& text) {
                    if (control == "zqErzeuger")
                        text = gridTip(column, row);
                });
    }

    void pointToError(const corelib::CZqErrMsg& message) override {
        const auto number = static_cast<Message>(message.m_lNum);
        GeneratorKind concerned =
            number == Message::RecoveryWithoutEfficiency ? GeneratorKind::HeatRecovery : GeneratorKind::Boiler;
        if (message.m_colDbFieldList.size() >= 5) {
            const QString group = message.m_colDbFieldList[4].toString().trimmed();
            concerned = group == "Kessel"         ? GeneratorKind::Boiler
                        : group == "Solaranlagen" ? GeneratorKind::Solar
                                                  : GeneratorKind::None;
        }
        for (const GeneratorPtr& generator : strand().Erzeuger) {
            if (generator->Typ() != concerned)
                continue;
            select(generator->ID);
            if (auto* page = dynamic_cast<PlantPage*>(holder_->page()))
                page->pointToError(message);
            return;
        }
    }

private:
    uikit::Sources gridSources() override { return {table_}; }

    Slot currentSlot() const { return static_cast<Slot>(std::clamp(grid_->GetCurrentZqDsRow(), 0, 2)); }

    void showModel() override {
        rows_ = FillErzeugerGrid(strand());
        std::vector<datalink::RowValues> rows;
        for (const GeneratorRow& row : rows_)
            rows.push_back(
                {row.label, code(row.basis), code(row.kind), code(row.carrier), row.fp, row.alpha, row.e, row.qHE});
        const Slot current = currentSlot();
        {
            const QScopedValueRollback filling(filling_, true);
            table_->SetVariantArray(rows);
            cm().RefreshCtl("zqErzeuger");
            grid_->ZqRedrawAll({.CurrentRow = code(current), .bEventRowChange = false});
        }
        if (!shownOnce_) {
            shownOnce_ = true;
            select(firstSlot());
        } else {
            showGenerator(current);
        }
    }

    /// The place that was chosen last, if the strand has a generator there; else its first.
    Slot firstSlot() const {
        const int remembered = data().plantPage.generatorRow - 1;
        if (!strand().Erzeuger.exists())
            return Slot::Base;
        if (remembered >= 0 && remembered <= 2 && ExistErzeugerID(strand().Erzeuger, static_cast<Slot>(remembered)))
            return static_cast<Slot>(remembered);
        int first = 2;
        for (const GeneratorPtr& generator : strand().Erzeuger)
            first = std::min(first, code(generator->ID));
        return static_cast<Slot>(first);
    }

    void select(Slot slot) {
        {
            const QScopedValueRollback filling(filling_, true);
            grid_->ZqRedrawAll({.CurrentRow = code(slot), .bEventRowChange = false});
        }
        showGenerator(slot);
    }

    void rowChosen(int row) {
        if (row < 0 || row > 2)
            return;
        data().plantPage.generatorRow = row + 1;
        showGenerator(static_cast<Slot>(row));
    }

    /// Replaces the generator page when the place, its kind or its basis has changed.
    void showGenerator(Slot slot) {
        const GeneratorRow& row = rows_[static_cast<std::size_t>(code(slot))];
        const QString name = QString("Erz%1:%2:%3").arg(code(slot)).arg(code(row.kind)).arg(code(row.basis));
        if (const PageFactory make = generatorPageFactory(editor(), slot)) {
            if (name != shownGenerator_)
                holder_->display(name, make);
            shownGenerator_ = name;
        } else {
            holder_->FreePage();
            shownGenerator_.clear();
        }
        if (fan_) {
            fan_->setVisible(slot == Slot::Base);
            if (slot == Slot::Base && !fan_->page())
                fan_->display("CEVUC4701Venti", [this](CData_t_&) { return makeFanPage(editor()); });
        }
    }

    void cellEdited(int column, int row) override {
        if (row < 0 || row > 2)
            return;
        GeneratorRow& cells = rows_[static_cast<std::size_t>(row)];
        const auto cell = [&](int at) { return table_->VariantArray(at, row); };
        cells.basis = static_cast<Basis>(cell(GeneratorRow::CalcValue).toInt());
        cells.kind = static_cast<GeneratorKind>(cell(GeneratorRow::Art).toInt());
        cells.carrier = static_cast<Carrier>(cell(GeneratorRow::Carrier_).toInt());
        cells.fp = cell(GeneratorRow::Fp).toFloat();
        cells.alpha = cell(GeneratorRow::Alpha).toFloat();
        cells.e = cell(GeneratorRow::E).toFloat();
        cells.qHE = cell(GeneratorRow::QHE).toFloat();
        EditErzeugerGrid(static_cast<GeneratorRow::Column>(column), static_cast<Slot>(row), rows_, strand());
    }

    QString gridTip(int column, int row) const {
        static const QStringList heads{"Bezeichnung des Erzeugers",
                                       "Welche Berechnungsgrundlage",
                                       "Um welchen Erzeugertyp es sich handelt",
                                       "Welche Primärenergie eingesetzt wird",
                                       "Bewertungsfaktor der Primärenergie",
                                       "Anteil des Erzeugers an der Gesamterzeugung",
                                       "Erzeugeraufwandszahl (Herstellerabhängig)",
                                       "Benötigte Hilfsenergie des Erzeugers"};
        if (row < 0)
            return column >= 0 && column < heads.size() ? heads[column] : QString();
        static const std::map<PlantKind, QStringList> rowTips{
            {PlantKind::HotWater,
             {"Wählen Sie aus der Liste 'Art' den\r\nErzeuger der Grundheizung",
              "Um eine Zusatzheizung aufzunehmen, muß\r\nals Grundheizung eine Wärmepumpe vorhanden sein.",
              "Um eine Solaranlage zu erzeugen muß zunächst ein\r\nbivalenter Solarspeicher in der Schaltfläche "
              "\r\n'Speicherung' vorhanden sein."}},
            {PlantKind::Heating,
             {"Wählen Sie aus der Liste 'Art' den\r\ngewünschten Grundlast-Erzeuger",
              "Um einen Spitzenlast-Erzeuger aufzunehmen, muß\r\nals Grundlast-Erzeuger eine Wärmepumpe vorhanden "
              "sein.",
              "aktivieren Sie dieses Feld wenn eine\r\nSolaranlage zur Heizungsunterstützung\r\nvorhanden ist"}},
            {PlantKind::Ventilation,
             {"Legen Sie fest ob in Ihrer Lüftungsanlage\r\nein Wärmeübertrager zur Wärmerückgewinnung\r\nvorhanden "
              "ist.",
              "Legen Sie fest ob in Ihrer Lüftungsanlage\r\neine Abluft/Zuluft-Wärmepumpe vorhanden ist",
              "Legen Sie fest ob in Ihrer Lüftungsanlage\r\nein Heizregister zur Nacherwärmung vorhanden ist"}}};
        const auto found = rowTips.find(plantKind());
        return found != rowTips.end() && row < found->second.size() ? found->second[row] : QString();
    }

    uikit::Grid* grid_;
    datalink::DatasourcePtr table_;
    PageHolder* holder_;
    PageHolder* fan_ = nullptr;
    GeneratorRows rows_{};
    QString shownGenerator_;
    bool filling_ = false;
    bool shownOnce_ = false;
};

// ---------------------------------------------------------------------------------------------------------------
// Storage

class CEVUC4701TSysSpeich final : public PlantPage {
public:
    explicit CEVUC4701TSysSpeich(StrandEditorPtr editor) : PlantPage(std::move(editor), "CEVUC4701TSysSpeich") {
        const Part<C4701Speicher> storage([this] { return strand().Speicher.get(); });
        basisChoice(
            body().group("Berechnung"),
            {.bNichtBeruecksichtigt = true, .bDirekteingabe = true, .bHerstellerkatalog = true},
            [this] { return strand().Speicher ? strand().Speicher->CalcValue : Basis::Ignored; },
            [this](Basis basis) { chooseBasis(basis); });
        absent_ = body().note("Dieser Strang hat keine Speicherung.");
        maker_ = body().group("Hersteller");
        productFields(maker_, "Speicher", storage);

        auto kind = kind_ = body().group("Speicher");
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
        number(kind, "zqqbs", "Bereitschafts-Wärmeverlust", {.unit = "kWh/d", .decimals = 2, .maxChars = 5},
               storage(&C4701Speicher::qbs, &C4701Speicher::setQbs));
        overrideBox(kind, "zqcbqbs", storage(&C4701Speicher::bqbs));

        pump_ = body().group("Pumpe");
        choice(pump_, "zqPumpeBetriebsart", "Betriebsart der Pumpe", entriesOf(FillEnumColPumpeBetrieb),
               storage(&C4701Speicher::PumpeBetrieb));
        number(pump_, "zqPumpeLeistung", "Leistung der Pumpe", {.unit = "W", .decimals = 0, .min = 0, .maxChars = 5},
               storage(&C4701Speicher::PumpeP));
        overrideBox(pump_, "zqcbPumpeLeistung", storage(&C4701Speicher::bPumpeP));
        number(pump_, "zqPumpeLaufzeit", "Laufzeit der Pumpe",
               {.unit = "h/a", .decimals = 0, .min = 0, .max = 8760, .maxChars = 5}, storage(&C4701Speicher::Pumpet));
        overrideBox(pump_, "zqcbPumpeLaufzeit", storage(&C4701Speicher::bPumpet));

        auto results = results_ = body().group("Ergebnisse");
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
        storage->Refresh();
        // The generators follow the type only when it is chosen; other edits keep what the user has set up.
        if (name == "zqTyp" && storage->Typ == StorageType::Gas) {
            for (const Slot slot : generatorSlots)
                RemoveErzeugerByID(strand().Erzeuger, slot);
            if (!strand().Erzeuger.exists())
                strand().Erzeuger.clear();
            strand().Erzeuger.add(getDefaultErzeuger(strand(), GeneratorKind::GasStorage));
        } else if (!isOneOf(storage->Typ, StorageType::BivalentSolar, StorageType::Buffer, StorageType::Gas)) {
            RemoveErzeugerByID(strand().Erzeuger, Slot::Solar);
        }
    }

    void EnableUC() override {
        const C4701Speicher* storage = strand().Speicher.get();
        const Basis basis = storage ? storage->CalcValue : Basis::Ignored;
        absent_->setVisible(!storage);
        for (const uikit::Panel& group : {maker_, kind_, pump_, results_})
            group.setVisible(storage != nullptr);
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
        setOpen({"zqPumpeBetriebsart"}, manual && heating && !shown("zqcbPumpeLaufzeit").toBool());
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

    forms::Label* absent_;
    uikit::Panel maker_;
    uikit::Panel kind_;
    uikit::Panel pump_;
    uikit::Panel results_;
};

// ---------------------------------------------------------------------------------------------------------------
// Transfer

class CEVUC4701TSysUeber final : public PlantPage {
public:
    explicit CEVUC4701TSysUeber(StrandEditorPtr editor) : PlantPage(std::move(editor), "CEVUC4701TSysUeber") {
        const Part<C4701Uebergabe> transfer([this] { return strand().Uebergabe.get(); });
        absent_ = body().note("Dieser Strang hat keine Wärmeübergabe.");
        auto group = body().group("Wärmeübergabe");
        choice(group, "zqSystem", "System", Entries([this](datalink::CEnumsCollection& list) {
                   if (strand().Uebergabe)
                       FillEnumColSystem(list, plantKind());
               }),
               transfer(&C4701Uebergabe::System));
        choice(group, "zqRegelung", "Regelung", Entries([this](datalink::CEnumsCollection& list) {
                   if (strand().Uebergabe)
                       FillEnumColRegelung(list, strand().Uebergabe->System);
               }),
               transfer(&C4701Uebergabe::Regelung));
        choice(group, "zqAnordnung", "Anordnung", entriesOf(FillEnumColAnordnung),
               transfer(&C4701Uebergabe::Anordnung));
        choice(group, "zqVentil", "Thermostatventil",
               Entries([](datalink::CEnumsCollection& list) { FillEnumColVentilBaureihe(list, 0); }),
               transfer(&C4701Uebergabe::HerstThermostatventil));
        choice(group, "zqThermostat", "Thermostatkopf", entriesOf(FillEnumColThermostatKopf),
               transfer(&C4701Uebergabe::HerstThermostat));
        auto results = body().group("Ergebnisse");
        number(results, "zqqce", "Übergabeverluste", {.unit = perAreaAndYear, .decimals = 3, .maxChars = 7},
               transfer(&C4701Uebergabe::qceWE));
    }

private:
    /// Another system has other controls: the first of them takes the place of the old one.
    void changed(const QString& name) override {
        C4701Uebergabe* transfer = strand().Uebergabe.get();
        if (name != "zqSystem" || !transfer)
            return;
        datalink::CEnumsCollection controls;
        FillEnumColRegelung(controls, transfer->System);
        const auto& offered = controls.GetDicEnums();
        if (!offered.empty() &&
            std::ranges::none_of(offered, [&](const auto& entry) { return entry.value == code(transfer->Regelung); }))
            transfer->Regelung = static_cast<RoomControl>(offered.front().value);
    }

    void EnableUC() override {
        const C4701Uebergabe* transfer = strand().Uebergabe.get();
        absent_->setVisible(!transfer);
        setShown({"zqSystem", "zqRegelung", "zqAnordnung", "zqVentil", "zqThermostat", "zqqce"}, transfer != nullptr);
        const bool radiators = transfer && transfer->System == EmitterSystem::Radiators;
        setShown({"zqAnordnung", "zqVentil", "zqThermostat"}, radiators);
    }

    forms::Label* absent_;
};

// ---------------------------------------------------------------------------------------------------------------
// Description and results

class CEVUC4701TSysBesch final : public PlantPage {
public:
    explicit CEVUC4701TSysBesch(StrandEditorPtr editor) : PlantPage(std::move(editor), "CEVUC4701TSysBesch") {
        auto [left, right] = body().columns<2>();
        texts_ = {left.group("Übergabe").textArea({}, 5), left.group("Verteilung").textArea({}, 5),
                  right.group("Speicherung").textArea({}, 5), right.group("Erzeugung").textArea({}, 5)};
        for (QPlainTextEdit* text : texts_)
            text->setReadOnly(true);
    }

private:
    void showModel() override {
        const std::array stages{Stage::Transfer, Stage::Distribution, Stage::Storage, Stage::Generation};
        for (std::size_t place = 0; place < stages.size(); ++place)
            texts_[place]->setPlainText(strand().getBeschreibung(stages[place]).trimmed());
    }

    std::array<QPlainTextEdit*, 4> texts_{};
};

class CEVUC4701Ergeb final : public PlantPage {
public:
    explicit CEVUC4701Ergeb(StrandEditorPtr editor)
        : PlantPage(std::move(editor), "CEVUC4701Ergeb", forms::Frame::Bare), view_(body().fill(new SheetView)) {}

private:
    void showModel() override {
        view_->showSheets({heatSheet(strand()), auxiliarySheet(strand()), summarySheet(strand())});
    }

    SheetView* view_;
};

// ---------------------------------------------------------------------------------------------------------------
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
            [this](Basis basis) {
                if (basis == Basis::Ignored)
                    return strand().Venti.reset();
                if (!strand().Venti)
                    strand().Venti = getDefaultVenti(strand());
                strand().Venti->CalcValue = basis;
            });
        choice(group, "zqStromart", "Stromart", entriesOf(FillEnumColStromart), fan(&C4701Venti::Stromart));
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
        setOpen({"zqStromart", "zqcbEWT"}, isOneOf(basis, Basis::Standard, Basis::Manual));
        setOpen({"zqPVenti", "zqfz", "zqPReg"}, basis == Basis::Manual);
        setOpen({"zqqgHE"}, basis == Basis::Direct);
    }
};

}  // namespace

std::unique_ptr<PlantPage> makeFanPage(const StrandEditorPtr& editor) {
    return std::make_unique<CEVUC4701Venti>(editor);
}

bool hasTab(PlantKind kind, StrandTab tab) {
    return !(kind == PlantKind::Ventilation && tab == StrandTab::Storage);
}

std::unique_ptr<PlantPage> makeStagePage(StrandTab tab, const StrandEditorPtr& editor) {
    switch (tab) {
    case StrandTab::Generation: return std::make_unique<CEVUC4701TSysErz>(editor);
    case StrandTab::Storage: return std::make_unique<CEVUC4701TSysSpeich>(editor);
    case StrandTab::Distribution: return makeDistributionPage(editor);
    case StrandTab::Transfer: return std::make_unique<CEVUC4701TSysUeber>(editor);
    case StrandTab::Description: return std::make_unique<CEVUC4701TSysBesch>(editor);
    case StrandTab::Results: return std::make_unique<CEVUC4701Ergeb>(editor);
    }
    throw core::Error("CEVUC4701TSys->showTab: Unbekannter Reiter");
}

}  // namespace energymod
