#include "energymod/pages/generators/generator_pages.h"

#include "corelib/records/recordset.h"
#include "datalink/settings/enums_collection.h"
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/pages/plant/frame/generator_page.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/generators/district_heat.h"
#include "energymod/plant/generators/heat_pump.h"
#include "energymod/plant/generators/heat_recovery.h"
#include "energymod/plant/generators/heating_register.h"
#include "energymod/plant/generators/solar.h"
#include "energymod/plant/standard/choice_lists.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"
#include "platform/core/error_context.h"
#include "platform/forms/controls.h"
#include "uikit/grid/grid.h"

#include <QScopedValueRollback>
#include <QTimer>

namespace energymod {
namespace {

using namespace plant;
using namespace generators;
using enum GeneratorKind;

/// The chosen strand as its place in the list, from 1; 0 for the entry that stands for none.
template <class G>
ModelValue strandChoice(CData_t_& data, const StrandLink<G>& link, const Part<G>& model) {
    return {[&data, link, model] {
                if (!model)
                    return core::Variant();
                const StrandRef chosen = link.get(*model.get());
                const auto strands = link.offered(data, *model->Strang);
                const auto found = std::ranges::find_if(strands, [&](const StrandRef& each) {
                    return each.kind == chosen.kind && sameKey(each.name, chosen.name);
                });
                if (found == strands.end())
                    // A list of names alone shows its first entry while none is chosen; the model stays as it is.
                    return core::Variant(link.namesOnly && !strands.empty() ? 1 : 0);
                return core::Variant(static_cast<int>(found - strands.begin()) + 1);
            },
            [&data, link, model](const core::Variant& cell) {
                if (!model)
                    return;
                const auto strands = link.offered(data, *model->Strang);
                const int index = cell.toInt() - 1;
                if (index >= 0 && index < std::ssize(strands))
                    link.set(*model.get(), strands[static_cast<std::size_t>(index)]);
                else
                    // A list of names alone offers its `none` only while it has no strand, and the choice keeps that
                    // text as it reads; the other lists' first entry stands for no strand.
                    link.set(*model.get(), {PlantKind::None, link.namesOnly ? link.none : QString()});
            }};
}

/// The values that a field of an earlier name offered from earlier input go to its name now, unless that has its own.
void carryOverProposals(const datalink::RecordsetPtr& proposals, const QString& page, const QString& before,
                        const QString& now) {
    if (!proposals)
        return;
    core::guardedWith(page + "->carryOverProposals: ", [&] {
        // A field is kept under its own name twice: as control and as column.
        if (proposals->seek({page, now, now}) || !proposals->seek({page, before, before}))
            return;
        proposals->setValue("CtrlName", now);
        proposals->setValue("FieldColName", now);
        proposals->rename();
    });
}

/// The field that a message of the calculation is about, on the pages that have one.
const std::map<std::pair<QString, Message>, QString>& errorFields() {
    using enum Message;
    static const std::map<std::pair<QString, Message>, QString> fields{
        {{"CEVUC4701ErzKessel", BoilerWithoutOutput}, "zqLeistung"},
        {{"CEVUC4701ErzKessel", BoilerWithoutEfficiency}, "zqEta"},
        {{"CEVUC4701ErzKessel", ProductNotFound}, "zqProdHer"},
        {{"CEVUC4701ErzSolar", ProductNotFound}, "zqProdHer"},
        {{"CEVUC4701ErzWRG", RecoveryWithoutEfficiency}, "zqEtaWRG"}};
    return fields;
}

/// Lays out its lines and applies their rules; the same for every kind of generator.
template <class G>
class CEVUC4701Erz final : public GeneratorPage {
public:
    CEVUC4701Erz(StrandEditorPtr editor, Slot slot, Layout<G> layout)
        : GeneratorPage(std::move(editor), layout.page, slot), layout_(std::move(layout)) {
        for (const auto& [before, now] : layout_.formerNames)
            carryOverProposals(data().ZqRsIntelligence(), layout_.page, before, now);
        const Part<G> model = generator<G>();
        if (layout_.productGroup) {
            productFields(frame("Hersteller"), layout_.productGroup, model);
        } else if (layout_.names) {
            auto maker = frame("Hersteller");
            text(maker, "zqHersteller", "Hersteller", {.maxChars = 30}, model(&Device::Hersteller));
            text(maker, "zqHerstellerTyp", "Bezeichnung", {.maxChars = 30}, model(&Device::HerstellerTyp));
        }
        for (const Group<G>& group : layout_.groups) {
            uikit::Panel panel = frame(group.name);
            if (!group.headings.isEmpty())
                panel = panel.table(group.headings);
            for (const Line<G>& line : group.lines)
                place(line.beside ? panel.beside() : panel.underHeading(line.heading), line, model);
        }
        for (const auto& tip : layout_.tips)
            setTip(tip.first, [text = tip.second] { return std::optional(text); });
    }

private:
    /// The frames of a generator's page have no caption.
    uikit::Panel frame(const QString& name) {
        uikit::Panel panel = body().group({});
        panel.widget()->setAccessibleName(name);
        return panel;
    }

    void place(const uikit::Panel& panel, const Line<G>& line, const Part<G>& model) {
        using Kind = typename Line<G>::Kind;
        if (line.help)
            setTip(line.name, [this, help = line.help] { return help({plantKind(), kind()}); });
        else if (!line.settings.toolTip.isEmpty())
            setTip(line.name, [tip = line.settings.toolTip] { return tip; });
        if (line.kind == Kind::Grid)
            return placeGrid(panel, line, model);
        if (line.kind == Kind::Choice) {
            if (line.link.offered) {
                choice(panel, line.name, line.caption,
                       uikit::Entries([this, link = line.link](datalink::CEnumsCollection& list) {
                           const auto offered = link.offered(data(), strand());
                           if (!link.namesOnly || offered.empty())
                               list.AddEnum(0, link.none);
                           for (int index = 0; const StrandRef& each : offered)
                               list.AddEnum(++index, link.namesOnly ? each.name
                                                                    : AnlageTypEnumToStr(each.kind) + ": " + each.name);
                       }),
                       strandChoice(data(), line.link, model));
                return;
            }
            choice(panel, line.name, line.caption, line.entries, line.value(model));
        } else if (line.kind == Kind::Check) {
            check(panel, line.name, line.caption, line.value(model));
        } else {
            number(panel, line.name, line.caption, line.settings, line.value(model));
            if (line.flag)
                overrideBox(panel, boxOf(line), line.flag(model), line.boxTip);
        }
    }

    /// The strands that the grid offers, with the plant of each, chosen by their row.
    void placeGrid(const Panel& panel, const Line<G>& line, const Part<G>& model) {
        using Col = uikit::GridColumn;
        gridCaption_ = panel.label(line.caption);
        constexpr int shownRows = 4;
        constexpr int columnWidth = 120;  // px
        grid_ =
            fixedGrid(panel, 2, line.name,
                      {Col::text("Stränge", {.field = "Strang", .maxChars = 30, .locked = true, .width = columnWidth}),
                       Col::choice("Anlage", {.field = "Anlage", .locked = true, .width = columnWidth},
                                   listOf(FillEnumColAnlageTyp))},
                      1, shownRows);
        table_ = uikit::tableFor(*grid_);
        gridLine_ = line;
        connect(grid_, &uikit::Grid::OnRowChange, this, [this, model](int, int newRow, int, int) {
            if (filling_ || !model || newRow < 0 || newRow >= std::ssize(offered_))
                return;
            change(gridLine_->name + "_OnRowChange",
                   [&] { gridLine_->link.set(*model.get(), offered_[static_cast<std::size_t>(newRow)]); });
        });
    }

    uikit::Sources gridSources() override { return table_ ? uikit::Sources{table_} : uikit::Sources{}; }

    /// Where the chosen strand stands among those offered; -1 if it is not there.
    int chosenRow() const {
        const Part<G> model = generator<G>();
        if (!model || !gridLine_)
            return -1;
        const StrandRef chosen = gridLine_->link.get(*model.get());
        const auto found = std::ranges::find_if(offered_, [&](const StrandRef& each) {
            return each.kind == chosen.kind && sameKey(each.name, chosen.name);
        });
        return found == offered_.end() ? -1 : static_cast<int>(found - offered_.begin());
    }

    void showModel() override {
        settleModel();
        const State state = this->state();
        for (const Group<G>& group : layout_.groups)
            for (const Line<G>& line : group.lines)
                if (line.unknown && line.unknown(state))
                    findChild<forms::LineEdit*>(line.name)->clear();
        if (!grid_)
            return;
        offered_ = gridLine_->link.offered(data(), strand());
        std::vector<datalink::RowValues> rows;
        for (const StrandRef& each : offered_)
            rows.push_back({each.name, code(each.kind)});
        const QScopedValueRollback filling(filling_, true);
        table_->SetVariantArray(rows);
        cm().RefreshCtl(gridLine_->name);
        grid_->ZqRedrawAll({.CurrentRow = std::max(chosenRow(), 0), .bEventRowChange = false});
    }

    /// Stored and counted as soon as the page stands, so that what it shows is what the variant's figures rest on.
    /// Queued, because storing shows the generation page anew, which is still placing this one.
    void settleModel() {
        if (!layout_.settle || settlePending_)
            return;
        settlePending_ = true;
        QTimer::singleShot(0, this, [this] {
            settlePending_ = false;
            const Part<G> model = generator<G>();
            if (!model)
                return;
            const auto offered = gridLine_ ? gridLine_->link.offered(data(), strand()) : std::vector<StrandRef>();
            G trial = *model.get();
            if (layout_.settle(trial, state(), offered))
                change("RefreshUC", [&] { layout_.settle(*model.get(), state(), offered); });
        });
    }

    /// A generator that draws on a strand of the grid, and has none that is still offered, takes the first one: so
    /// that choosing to supply it brings a supplier along.
    void changed(const QString& name) override {
        const Part<G> model = generator<G>();
        if (!model)
            return;
        if (name != "zqProdHer")
            takeShownValues(model);
        if (grid_)
            offered_ = gridLine_->link.offered(data(), strand());
        if (layout_.follows)
            layout_.follows(*model.get(), name, state(), !offered_.empty());
        if (!grid_ || !gridLine_->shown(state()))
            return;
        if (!offered_.empty() && chosenRow() < 0)
            gridLine_->link.set(*model.get(), offered_.front());
    }

    /// Every value with a box goes into the model as it is shown, not only the one that changed: a box just ticked
    /// so makes the value beside it, which the model had only worked out, the user's to start from.
    void takeShownValues(const Part<G>& model) {
        for (const Group<G>& group : layout_.groups)
            for (const Line<G>& line : group.lines) {
                if (!line.flag || line.kind != Line<G>::Kind::Number)
                    continue;
                const ModelValue value = line.value(model);
                const core::Variant cell = shown(line.name);
                if (value.write && !cell.isEmpty())
                    value.write(cell);
            }
    }

    State state() const { return {CalcValue(), plantKind(), kind(), strand().IsBivalent(), generator<G>().get()}; }

    static QString boxOf(const Line<G>& line) { return line.box.isEmpty() ? "zqcb" + line.name.mid(2) : line.box; }

    /// Pages without such a field pass over the message.
    void pointToError(const corelib::CZqErrMsg& message) override {
        const auto& fields = errorFields();
        const auto found = fields.find({layout_.page, static_cast<Message>(message.m_lNum)});
        if (found != fields.end())
            return focusOn(found->second);
        if (std::ranges::any_of(fields, [this](const auto& entry) { return entry.first.first == layout_.page; }))
            failUnknownMessage();
    }

    void EnableUC() override {
        const State state = this->state();
        if (layout_.productGroup)
            setProductBasis(state.basis);
        else if (layout_.names) {
            setOpen({"zqHersteller", "zqHerstellerTyp"}, state.basis != Basis::Standard);
            setActive({"zqHersteller", "zqHerstellerTyp"}, layout_.namesActive(state));
        }
        for (const Group<G>& group : layout_.groups) {
            for (const Line<G>& line : group.lines) {
                const bool shown = line.shown(state);
                if (line.kind == Line<G>::Kind::Grid) {
                    // The box of fixed height around the grid goes too, so that no gap is left where it stood.
                    grid_->parentWidget()->setVisible(shown);
                    gridCaption_->setVisible(shown);
                    continue;
                }
                QStringList names{line.name};
                if (line.flag)
                    names << boxOf(line);
                setShown(names, shown);
                if (line.active)
                    setActive({line.name}, line.active(state));
                if (line.flag && line.valueOpen) {
                    setOpen({boxOf(line)}, line.boxOpen(state) && line.open(state));
                    setOpen({line.name}, line.valueOpen(state) && this->shown(boxOf(line)).toBool());
                } else if (line.flag) {
                    setOverridable(boxOf(line), {line.name}, line.boxOpen(state) && line.open(state));
                } else if (line.link.offered || line.value(generator<G>()).write)
                    setOpen({line.name}, line.open(state));
            }
        }
    }

    Layout<G> layout_;
    gridctl::CGridctlCtrl* grid_ = nullptr;
    forms::Label* gridCaption_ = nullptr;
    datalink::DatasourcePtr table_;
    std::optional<Line<G>> gridLine_;
    std::vector<StrandRef> offered_;
    bool filling_ = false;
    bool settlePending_ = false;
};

using Make = std::function<std::unique_ptr<Page>(StrandEditorPtr, Slot)>;

template <class G>
Make make(GeneratorKind kind, Layout<G> (*layout)(GeneratorKind)) {
    return [kind, layout](StrandEditorPtr editor, Slot slot) {
        return std::make_unique<CEVUC4701Erz<G>>(std::move(editor), slot, layout(kind));
    };
}

const std::map<GeneratorKind, Make>& pages() {
    static const std::map<GeneratorKind, Make> all{{Boiler, make(Boiler, boilerLayout)},
                                                   {DistrictHeat, make(DistrictHeat, districtLayout)},
                                                   {Cogeneration, make(Cogeneration, districtLayout)},
                                                   {HeatingRegister, make(HeatingRegister, registerLayout)},
                                                   {HeatRecovery, make(HeatRecovery, recoveryLayout)},
                                                   {WaterWaterPump, make(WaterWaterPump, waterPumpLayout)},
                                                   {BrineWaterPump, make(BrineWaterPump, waterPumpLayout)},
                                                   {AirWaterPump, make(AirWaterPump, airWaterLayout)},
                                                   {ExhaustWaterPump, make(ExhaustWaterPump, exhaustLayout)},
                                                   {AirAirPump, make(AirAirPump, airAirLayout)},
                                                   {Solar, make(Solar, solarLayout)}};
    return all;
}

bool hasPage(const C4701Erzeuger& generator, PlantKind plantKind) {
    if (generator.CalcValue == Basis::Ignored || !pages().contains(generator.Typ()))
        return false;
    if (generator.Typ() == Solar && plantKind != PlantKind::HotWater)
        return false;
    // The grid has no column for the heat that these three bring into the air.
    return generator.CalcValue != Basis::Direct || isOneOf(generator.Typ(), HeatingRegister, AirAirPump, HeatRecovery);
}

}  // namespace

PageFactory generatorPageFactory(const StrandEditorPtr& editor, Slot slot) {
    const GeneratorPtr generator = FindErzeugerByID(editor->strand().Erzeuger, slot);
    if (!generator || !hasPage(*generator, editor->kind()))
        return {};
    return [create = pages().at(generator->Typ()), editor, slot](CData_t_&) { return create(editor, slot); };
}

}  // namespace energymod
