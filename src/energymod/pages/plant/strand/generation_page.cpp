// The generation tab of a strand: its three generators in a grid and the page of the chosen one below.
#include "datalink/settings/enums_collection.h"
#include "energymod/pages/generators/generator_pages.h"
#include "energymod/pages/plant/strand/stage_pages.h"
#include "energymod/plant/standard/choice_lists.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/generator_grid.h"
#include "energymod/plant/strand/strand.h"
#include "platform/grid/cells/drop_list.h"
#include "uikit/grid/grid.h"

#include <QScopedValueRollback>
#include <QStyle>

namespace energymod {
namespace {

using namespace plant;

using Col = uikit::GridColumn;
using uikit::Entries;

const datalink::DisplayUnit perAreaUnit(perAreaAndYear);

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
        QStringList kindTexts;
        for (int kind = code(GeneratorKind::Boiler); kind <= code(GeneratorKind::Cogeneration); ++kind)
            if (const QString text = ErzeugerEnumToStr(static_cast<GeneratorKind>(kind)); !text.isEmpty()) {
                kinds.AddEnum(kind, text);
                kindTexts << text;
            }
        datalink::CEnumsCollection carriers;
        QStringList carrierTexts;
        for (int carrier = 0; carrier < carrierCount; ++carrier) {
            carriers.AddEnum(carrier, EnergietraegerEnumToStr(static_cast<Carrier>(carrier)));
            carrierTexts << EnergietraegerEnumToStr(static_cast<Carrier>(carrier));
        }
        // A list column holds its longest entry, "Kraft-Wärme-Kopplung" or "fossile Brennstoffe", beside the
        // button that the current cell shows.
        const auto roomFor = [this](const QStringList& texts) { return columnRoom(texts, true); };
        // The grid stands on the page itself, without a frame.
        auto group = body().section();
        // "Berechnung" holds "mit Herstellerkatalog" beside the button that the current cell shows.
        const std::vector<Col> columns{
            Col::text("Erzeuger", {.field = "Erzeuger", .maxChars = 25, .locked = true, .width = 106}),
            Col::choice("Berechnung", {.field = "CalcValue", .width = 134}, bases),
            Col::choice("Art", {.field = "Art", .width = std::max(92, roomFor(kindTexts))}, kinds),
            Col::choice("Primärenergie", {.field = "Primärenergie", .width = std::max(88, roomFor(carrierTexts))},
                        carriers),
            Col::number("fp", {.field = "fp", .decimals = 1, .maxChars = 4, .blankZero = true, .width = 28}),
            Col::number("Alpha", {.field = "alpha",
                                  .decimals = 3,
                                  .min = 0,
                                  .max = 1,
                                  .maxChars = 5,
                                  .blankZero = true,
                                  .width = air ? 0 : 40}),
            Col::number("e", {.field = "e", .decimals = 3, .min = 0, .maxChars = 5, .blankZero = true, .width = 40}),
            Col::number("qHE", {.field = "qHE",
                                .unit = perAreaUnit,
                                .decimals = 3,
                                .min = 0,
                                .maxChars = 7,
                                .blankZero = true,
                                .width = 50})};
        grid_ = fixedGrid(group, 1, "zqErzeuger", columns, 2, 3);
        // The columns keep the widths their texts need and the grid scrolls sideways where the pane is narrower
        // than they are: shared out, every one of them would be cut.
        grid_->setShowHScroll(true);
        QWidget* host = grid_->parentWidget();
        host->setFixedHeight(host->minimumHeight() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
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
        if (!isOneOf(number, Message::BoilerWithoutOutput, Message::BoilerWithoutEfficiency,
                     Message::RecoveryWithoutEfficiency, Message::ProductNotFound))
            failUnknownMessage();
        GeneratorKind concerned =
            number == Message::RecoveryWithoutEfficiency ? GeneratorKind::HeatRecovery : GeneratorKind::Boiler;
        if (message.m_colDbFieldList.size() >= 5) {
            const QString group = message.m_colDbFieldList[4].toString().trimmed();
            concerned = group == "Kessel"         ? GeneratorKind::Boiler
                        : group == "Solaranlagen" ? GeneratorKind::Solar
                                                  : GeneratorKind::None;
        }
        // Each generator of the kind is shown in turn and told; the last one stays in view.
        std::vector<Slot> places;
        for (const GeneratorPtr& generator : strand().Erzeuger)
            if (generator->Typ() == concerned)
                places.push_back(generator->ID);
        for (const Slot place : places) {
            select(place);
            if (auto* page = dynamic_cast<PlantPage*>(holder_->page()))
                page->pointToError(message);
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

}  // namespace

std::unique_ptr<PlantPage> makeGenerationPage(const StrandEditorPtr& editor) {
    return std::make_unique<CEVUC4701TSysErz>(editor);
}

}  // namespace energymod
