/*
 * Shows and edits the plants of a variant on two nested strips of tabs: the outer one leads to the
 * definition or the results, the inner one to the general data or to the strand list of a plant.
 * The pages inside call calcEnEVAll at a refresh and then read their data again. Edits go through
 * storeRecalculated or a StrandEditor, after which the page is brought up to date. Wishes for a
 * tab, a strand or a cell are left in data().plantPage and picked up by the tabbed pages when they
 * refresh.
 */
#include "energymod/pages/plant/definition/plant_definition.h"

#include "energymod/pages/plant/catalogue_access.h"
#include "energymod/pages/plant/frame/strand_editor.h"
#include "energymod/pages/plant/results/sheet_view.h"
#include "energymod/pages/plant/scheme/scheme_view.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"
#include "energymod/tree/element_store.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/core/error_context.h"
#include "platform/core/ui.h"
#include "platform/forms/style.h"
#include "uikit/grid/grid.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTabBar>

namespace energymod {
namespace {

using energycalc::EV_AnUser;
using energycalc::EV_ePUser;
using energycalc::EV_fpRed;
using energycalc::EV_QHUser;
using energycalc::EV_QTWUser;
using plant::Location;
using plant::PlantKind;

/// The first strand of each kind of plant, as the scheme shows them; empty for a plant without strands.
std::array<QString, 3> firstStrands(CData_t_& data) {
    std::array<QString, 3> names;
    // The names are filed in the order of plantKinds, while firstStrand indexes them by the kind's
    // code less 1. That list must therefore run in the order of the codes and hold no more than
    // three kinds.
    for (std::size_t place = 0; const PlantKind kind : plant::plantKinds) {
        const std::vector<plant::StrandRow> strands =
            data.EVCalc4701().tables().strands(plant::TableSet::Project, kind);
        names[place++] = strands.empty() ? QString() : strands.front().Strang.trimmed();
    }
    return names;
}

// Asks the tables afresh at each call, so the name still fits after strands were added or deleted.
QString firstStrand(CData_t_& data, PlantKind kind) {
    return firstStrands(data)[static_cast<std::size_t>(plant::code(kind) - 1)];
}

// Whatever is not inside comes inside; the second argument only decides where a component goes
// when it leaves. With Roof as the outer place, Inside becomes Roof, but Cellar and Roof both
// become Inside.
Location toggled(Location location, Location outside) {
    return location == Location::Inside ? outside : Location::Inside;
}

/// What the variant as a whole is given: e_P, the figures of the building, and the plant's place in the catalogue.
class CEVUC4701AnlageAllg final : public Page {
public:
    explicit CEVUC4701AnlageAllg(CData_t_& data) : Page(data, "CEVUC4701AnlageAllg") {
        auto [left, right] = body().columns<2>({0, 1});
        addExpenditure(left.group("Anlagen-Aufwandszahl"));
        addFigures(left.group("Kennwerte des Gebäudes"));
        addCatalogue(left.group("Anlagenkatalog"));
        scheme_ = right.group("Anlagenschema").add(new SchemeView);
        connect(scheme_, &SchemeView::envelopeClicked, this,
                [this](int layer) { core::guarded([&] { moveLayer(layer); }); });
        cm().onChange([this] { afterEdit(); });
    }

    void Refresh(CShowUC_t_*) override {
        // The calculation comes first because updateStates reads its results.
        data().calcEnEVAll();
        showAll();
    }

private:
    void showAll() {
        // While MustCallFree holds, the controls are reread instead of being bound a second time.
        if (cm().MustCallFree())
            cm().RefreshCtls();
        else
            bind({data().Variante()}, data().ZqRsIntelligence());
        // Has to follow the lines above, since it empties boxes that they have just filled from
        // the variant.
        updateStates();
        showScheme();
    }

    void addExpenditure(const uikit::Panel& group) {
        // The tick boxes of this page share the field eFlag, each with a bit of its own.
        // updateStates reads four of these bits to lock or open the number that belongs to them.
        group.flag("zqcbePUser", "Aufwandszahl von Hand vorgeben", {.field = "eFlag"}, EV_ePUser);
        // e_P is 0 until the plants are assessed or it is typed: empty, not a result.
        group.number("zqfeP", "Anlagen-Aufwandszahl e<sub>P</sub>",
                     {.field = "feP",
                      .decimals = 2,
                      .min = 0,
                      .maxChars = 6,
                      .blankZero = true,
                      .toolTip = "e_P = Q_P / (Q_TW + Q_h), DIN V 4701-10:2001-02 Gl. 4.1-1"});
        group.flag("zqcbfpRed", "Primärenergiefaktor Strom immer 3,0",
                   {.field = "eFlag", .toolTip = "markiert: der verminderte Faktor 2,0 für Strom wird nie angesetzt"},
                   EV_fpRed);
    }

    void addFigures(const uikit::Panel& group) {
        // Serves the three boxes below alike; only the bit handed to flag tells them apart.
        const uikit::Settings typed{.field = "eFlag", .toolTip = "aktiviert: Wert manuell vorgeben"};
        group.number("zqfAN", "Gebäudenutzfläche A<sub>N</sub>",
                     {.field = "fAN", .unit = "m²", .decimals = 2, .min = 0, .maxChars = 9});
        group.beside().flag("zqcbAN", "manuell", typed, EV_AnUser);
        group.number("zqfQTW", "Warmwasser-Wärmebedarf Q<sub>TW</sub>",
                     {.field = "fQTW", .unit = "kWh/a", .decimals = 1, .min = 0, .maxChars = 9});
        group.beside().flag("zqcbQTW", "manuell", typed, EV_QTWUser);
        group.number("zqfQh", "Jahres-Heizwärmebedarf Q<sub>h</sub>",
                     {.field = "fQh", .unit = "kWh/a", .decimals = 1, .min = 0, .maxChars = 9});
        group.beside().flag("zqcbQh", "manuell", typed, EV_QHUser);
    }

    void addCatalogue(const uikit::Panel& group) {
        group.text("zqAnlageKat", "Anlagenbezeichnung", {.field = "aAnlageKat", .maxChars = 60});
        auto buttons = group.row();
        for (const PlantCatalogues::Button& each : plantCatalogues().buttons)
            buttons.button(each.text, [this, run = each.run] {
                // Input still standing in the focused box is written first, so that the catalogue
                // function works on the variant as typed.
                cm().WriteValueFocus();
                run(data());
                // Recalculates and rereads the variant, which run may have changed. The null
                // request does no harm, as this page does not look at the argument.
                Refresh(nullptr);
                // A plant taken from the catalogue may bring or drop the ventilation.
                for (QWidget* above = parentWidget(); above; above = above->parentWidget())
                    if (auto* definition = qobject_cast<CEVUC4701AnlageDef*>(above))
                        definition->showPlantTabs();
            });
        buttons.button("Anlage löschen", [this] { deletePlant(); })->setObjectName("cmdLoeschen");
    }

    void afterEdit() {
        // The empty function adds no change of its own: the controls have written the input, and
        // the call is made for storing and recalculating.
        storeRecalculated(data(), cm(), [] {});
        // Figures that are not typed may have changed with the recalculation. They are reread
        // before updateStates, which would otherwise see its emptied boxes filled again.
        cm().RefreshCtls();
        updateStates();
        showScheme();
        data().UpdateTree();
    }

    void updateStates() {
        // A number is open for input only while its bit is set. With just EV_ePUser and EV_QHUser
        // in eFlag, e_P and Q_h can be typed, while A_N and Q_TW are locked.
        const int flags = data().Variante()->integer("eFlag");
        cm().LockedCtl("zqfeP", !(flags & EV_ePUser));
        cm().LockedCtl("zqfAN", !(flags & EV_AnUser));
        cm().LockedCtl("zqfQTW", !(flags & EV_QTWUser));
        cm().LockedCtl("zqfQh", !(flags & EV_QHUser));
        // Where only the envelope is checked, a demand that is not typed was not worked out: its locked box stays
        // empty rather than read the 0 that the variant holds.
        const energycalc::VariantResults results = data().EVCalc().getCalcResultsVariante(false);
        // These names must stay the ones given in addFigures, because findChild looks the boxes up
        // by them and its result is used without a test.
        for (const auto& [name, typed] : {std::pair("zqfQTW", EV_QTWUser), std::pair("zqfQh", EV_QHUser)})
            if (!results.worked(0, (flags & typed) != 0))
                findChild<forms::LineEdit*>(name)->clear();
        // Nor is the e_P of plants that lack a product a result.
        if (!(flags & EV_ePUser) && results.primaryEnergy.plantsIncomplete)
            findChild<forms::LineEdit*>("zqfeP")->clear();
    }

    void showScheme() {
        C4701Haus& house = scheme_->house();
        // Emptied before it is filled, so that nothing of a plant deleted meanwhile stays in the
        // picture.
        house.Reset();
        // Only the first strand of each plant is drawn, which is also the one that moveLayer
        // changes.
        core::guarded([&] { data().EVCalc4701().setHausData(house, plant::TableSet::Project, firstStrands(data())); });
        scheme_->update();
    }

    void deletePlant() {
        cm().WriteValueFocus();
        // A refusal leaves the strands alone, but the input of the focused box has been written by
        // then.
        if (!core::ui().confirm("Alle Stränge der Anlagen dieser Variante werden gelöscht. Möchten Sie fortfahren?"))
            return;
        // The deletion runs inside storeRecalculated, so the showAll below needs no calculation of
        // its own.
        storeRecalculated(data(), cm(), [&] { data().EVCalc4701().killAnlage(plant::allPlants); });
        data().UpdateTree();
        showAll();
    }

    /// Puts the component that the envelope layer stands for inside the envelope, or takes it out.
    void moveLayer(int layer) {
        // Applies a change to the first strand of a plant, the one seen in the scheme. A plant
        // without strands has nothing to move, and no editor is opened for it.
        const auto edit = [this](PlantKind kind, const std::function<void(plant::C4701Strang&)>& change) {
            const QString name = firstStrand(data(), kind);
            if (name.isEmpty())
                return;
            StrandEditor editor(data(), kind, name);
            editor.edit(cm(), [&] { change(editor.strand()); });
        };
        const auto storage = [](plant::C4701Strang& strand) {
            if (strand.Speicher)
                strand.Speicher->Aufstellort = toggled(strand.Speicher->Aufstellort, Location::Cellar);
        };
        const auto mains = [](Location outside) {
            // The outer place is captured by value because the returned function is called after
            // mains has ended, when a reference to its parameter would dangle.
            return [outside](plant::C4701Strang& strand) {
                if (strand.Verteilung)
                    strand.Verteilung->OrtBereichV = toggled(strand.Verteilung->OrtBereichV, outside);
            };
        };
        switch (layer) {
        case 2:
            // The boiler is sought in the heating's first strand, and in that of the hot water
            // only if the heating has no strands. A heating strand without a boiler does not pass
            // the click on to the hot water.
            edit(firstStrand(data(), PlantKind::Heating).isEmpty() ? PlantKind::HotWater : PlantKind::Heating,
                 [](plant::C4701Strang& strand) {
                     if (const auto boiler = strand.Erzeuger.first<plant::C4701Kessel>())
                         boiler->H_Aufstellort = toggled(boiler->H_Aufstellort, Location::Cellar);
                 });
            break;
        case 4: edit(PlantKind::HotWater, storage); break;
        case 9: edit(PlantKind::Heating, storage); break;
        case 6: edit(PlantKind::Heating, mains(Location::Cellar)); break;
        case 7: edit(PlantKind::HotWater, mains(Location::Cellar)); break;
        case 3:
        case 8: edit(PlantKind::Ventilation, mains(Location::Cellar)); break;
        // Layers 1 and 5 move the same ventilation mains as 3 and 8 and differ only in the outer
        // place. If the mains lie in the cellar, a click on layer 1 brings them inside and a
        // second one puts them on the roof.
        case 1:
        case 5: edit(PlantKind::Ventilation, mains(Location::Roof)); break;
        // Other layers stand for nothing that can be moved, so the refresh below is skipped as
        // well.
        default: return;
        }
        cm().RefreshCtls();
        showScheme();
    }

    SchemeView* scheme_ = nullptr;
};

/// The strands of one plant, with the parts of the floor area and of the demand that each serves.
class CEVUC4701AnlageStraenge final : public Page {
public:
    CEVUC4701AnlageStraenge(CData_t_& data, PlantKind kind) : Page(data, "CEVUC4701AnlageStraenge"), kind_(kind) {
        using Col = uikit::GridColumn;
        // For ventilation the three demand columns get the width 0 instead of being left out. The
        // column numbers are thus the same for each plant, and cellEdited and select can rely on
        // them.
        const bool demand = kind != PlantKind::Ventilation;
        auto list = body().group("Stränge der Anlage " + plant::AnlageTypEnumToStr(kind));
        // The order of the columns is fixed by other code: showRows fills its rows in this order,
        // cellEdited switches on the numbers 1 to 4, and jumpToError asks for column 1 or 3.
        grid_ = list.grid(
            "zqStraenge",
            {Col::text("Strang", {.field = "Strang", .maxChars = longestName, .locked = true, .width = 160}),
             Col::number("Fläche", {.field = "An", .unit = "m²", .decimals = 2, .min = 0, .width = 80}),
             Col::number("Anteil/3Fläche",
                         {.field = "fAn", .unit = "%", .decimals = 2, .min = 0, .max = 100, .width = 70}),
             Col::number("Wärme-/3bedarf",
                         {.field = "Q", .unit = "kWh/a", .decimals = 1, .min = 0, .width = demand ? 90 : 0}),
             Col::number("Anteil/3Bedarf",
                         {.field = "fQ", .unit = "%", .decimals = 2, .min = 0, .max = 100, .width = demand ? 70 : 0}),
             Col::number("q",
                         {.field = "qn", .unit = "kWh/m²a", .decimals = 2, .locked = true, .width = demand ? 80 : 0})},
            {.AllowAddNew = false, .AllowDelete = false, .AllowZqClipboard = false});
        grid_->setMinimumHeight(6 * grid_->GetDefRowHeight());
        // The grid works on a table in memory that showRows fills, not on the stored strands.
        // Input therefore reaches the strands only by way of DoCalc and cellEdited.
        rows_ = uikit::tableFor(*grid_);
        auto buttons = list.row();
        buttons.button("Neuer Strang", [this] { addStrand(); })->setObjectName("cmdNeu");
        buttons.button("Strang löschen", [this] { deleteStrand(); })->setObjectName("cmdLoeschen");
        buttons.button("Strang bearbeiten", [this] { openStrand(); })->setObjectName("cmdBearbeiten");
        list.note("Ein eingetragener Wert legt den Anteil des Strangs fest; ohne Eingabe teilen sich die Stränge "
                  "Fläche und Bedarf zu gleichen Teilen.");
        connect(&cm(), &uikit::CzqControlManager::DoCalc, this,
                [this](const QString&, bool, int column, int row) { core::guarded([&] { cellEdited(column, row); }); });
        connect(grid_, &uikit::Grid::OnDClicked, this, [this](int, int row, bool) {
            if (row >= 0)
                core::guarded([&] { openStrand(); });
        });
    }

    void Refresh(CShowUC_t_*) override {
        data().calcEnEVAll();
        showRows();
    }

    /// Selects the strand of that name, if the plant has it, and with a column puts the cursor into its cell.
    void select(const QString& name, std::optional<int> column = std::nullopt) {
        // The row is found in strands_ and then used in the grid, so showRows must have run since
        // the last change. If no name matches, the selection stays where it is.
        for (int row = 0; row < std::ssize(strands_); ++row) {
            if (!sameKey(strands_[static_cast<std::size_t>(row)].Strang, name))
                continue;
            grid_->ZqRedrawAll({.CurrentRow = row, .bEventRowChange = false});
            if (column) {
                // The grid takes the focus before the cursor moves, so that the user can type into
                // the cell at once.
                grid_->setFocus();
                grid_->engine().gotoCell({*column, row});
            }
        }
    }

private:
    void showRows() {
        strands_ = data().EVCalc4701().tables().strands(plant::TableSet::Project, kind_);
        std::vector<datalink::RowValues> rows;
        for (const plant::StrandRow& strand : strands_)
            rows.push_back({strand.Strang.trimmed(), strand.An, strand.fAn, strand.Q, strand.fQ, strand.qn});
        // The cursor stays in the cell where it stood, so that Enter and Tab go on from the strand just edited.
        const grid::Position at = grid_->engine().current();
        rows_->SetVariantArray(rows);
        if (cm().MustCallFree())
            cm().RefreshCtls();
        else
            bind({rows_}, data().ZqRsIntelligence());
        // The list may have become shorter. If the cursor stood on row 2 of three strands and one
        // was deleted, only rows 0 and 1 are left and the old position is not restored.
        if (at.col >= 0 && at.row >= 0 && at.row < std::ssize(strands_))
            grid_->engine().gotoCell(at);
    }

    void cellEdited(int column, int row) {
        if (row < 0 || row >= std::ssize(strands_))
            return;
        // Changes a copy; strands_ keeps the former values until showRows reads the tables again.
        plant::StrandRow strand = strands_[static_cast<std::size_t>(row)];
        const float value = rows_->VariantArray(column, row).toFloat();
        using enum plant::ShareInput;
        // A typed value decides; its partner of the pair follows from it.
        const auto typed = [&](float& field, int set, int cleared) {
            field = value;
            // Marks the typed value and takes the mark from its partner, so that the edit never
            // leaves both of a pair marked. If AreaShareTyped was set and an area is typed,
            // AreaTyped replaces it, and the bits of the demand stay as they were.
            strand.lFlag = (strand.lFlag | set) & ~cleared;
        };
        switch (column) {
        case 1: typed(strand.An, AreaTyped, AreaShareTyped); break;
        case 2: typed(strand.fAn, AreaShareTyped, AreaTyped); break;
        case 3: typed(strand.Q, DemandTyped, DemandShareTyped); break;
        case 4: typed(strand.fQ, DemandShareTyped, DemandTyped); break;
        // The name and q, columns 0 and 5, are locked and have no input to store.
        default: return;
        }
        storeRecalculated(data(), cm(),
                          [&] { data().EVCalc4701().tables().storeStrand(plant::TableSet::Project, strand); });
        // Reads the whole list again, as the recalculation may have changed the partner value and
        // the shares of other strands.
        showRows();
    }

    QString currentName() const {
        // Without a current row the name is empty, which deleteStrand and openStrand take as
        // nothing to do.
        const int row = grid_->GetCurrentZqDsRow();
        return row >= 0 && row < std::ssize(strands_) ? strands_[static_cast<std::size_t>(row)].Strang.trimmed()
                                                      : QString();
    }

    void addStrand() {
        QString name;
        // Tries the numbers from 1 until one is free, so gaps are filled first: beside "Strang 1"
        // and "Strang 3" the new strand becomes "Strang 2".
        for (int number = 1; name.isEmpty(); ++number) {
            const QString proposal = QString("Strang %1").arg(number);
            if (std::ranges::none_of(strands_,
                                     [&](const plant::StrandRow& each) { return sameKey(each.Strang, proposal); }))
                name = proposal;
        }
        // The conditional below selects one of three members as the target of the assignment. Only
        // the plant of this page gets a strand name, and the other two stay empty.
        CKeyVariante_t_ names{.m_sVariante = unpadded(data().Variante()->text("Variante"))};
        (kind_ == PlantKind::HotWater  ? names.m_sTrinkwasser
         : kind_ == PlantKind::Heating ? names.m_sHeizung
                                       : names.m_sLueftung) = name;
        // Creating the strand and resetting the areas form one edit, so that the recalculation
        // meets both together.
        storeRecalculated(data(), cm(), [&] {
            CVLCommon_t_(data()).create(names);
            data().EVCalc4701().ResetStrangFlaeche(kind_);
        });
        data().UpdateTree();
        showRows();
        // Works only after showRows, because strands_ does not contain the new strand before that.
        select(name);
    }

    void deleteStrand() {
        const QString name = currentName();
        // With no strand selected the condition ends at the empty name, and the user is not asked.
        if (name.isEmpty() || !core::ui().confirm("Soll der Strang '" + name + "' gelöscht werden?"))
            return;
        const CVLIndizes_t_ strand(unpadded(data().Variante()->text("Variante")), strandElement(kind_), name);
        storeRecalculated(data(), cm(), [&] {
            CVLCommon_t_(data()).remove(strand);
            data().EVCalc4701().ResetStrangFlaeche(kind_);
        });
        data().UpdateTree();
        showRows();
    }

    void openStrand() {
        const QString name = currentName();
        // Leads to the strand's node in the tree. For such a node CEVUC4701::Refresh displays the
        // strand's own page in place of this one.
        if (!name.isEmpty())
            data().showNode(CVLIndizes_t_(unpadded(data().Variante()->text("Variante")), strandElement(kind_), name));
    }

    PlantKind kind_;
    uikit::Grid* grid_ = nullptr;
    datalink::DatasourcePtr rows_;
    // The strands as last read by showRows. The index is also the row in the grid, so the two must
    // be refilled together.
    std::vector<plant::StrandRow> strands_;
};

/// The sheets of the whole variant.
class CEVUC4701AnlageErgeb final : public Page {
public:
    explicit CEVUC4701AnlageErgeb(CData_t_& data)
        : Page(data, "CEVUC4701AnlageErgeb", forms::Frame::Bare), view_(body().fill(new SheetView)) {}

    void Refresh(CShowUC_t_*) override {
        data().calcEnEVAll();
        // Both sheets are built anew at each refresh, after the calculation, so they do not show
        // the state before an edit on another tab.
        view_->showSheets({inputSheet(data()), variantResultSheet(data().EVCalc4701())});
    }

private:
    SheetView* view_;
};

// Fixes the kind at compile time, because a tab's factory is called with the data alone while the
// strand list also needs to know its plant.
template <PlantKind kind>
std::unique_ptr<Page> makeStrandList(CData_t_& data) {
    return std::make_unique<CEVUC4701AnlageStraenge>(data, kind);
}

}  // namespace

TabbedPage::TabbedPage(CData_t_& data, const QString& name, std::vector<Tab> tabs)
    : Page(data, name, forms::Frame::Bare), tabs_(std::move(tabs)), bar_(new QTabBar), holder_(new PageHolder(data)) {
    bar_->setObjectName("ts" + name);
    bar_->setExpanding(false);
    bar_->setDrawBase(false);
    bar_->setUsesScrollButtons(false);
    // Runs over the member, as the parameter has been moved from.
    for (const Tab& tab : tabs_)
        bar_->addTab(tab.caption);
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins({});
    strip->addWidget(bar_);
    strip->addStretch();
    layOutTabbed(strip, holder_);
    // Connected after the tabs are in place: a QTabBar already emits currentChanged when it gets
    // its first tab, which would build a page during construction, before the derived class can
    // answer tabChosen.
    connect(bar_, &QTabBar::currentChanged, this, [this] {
        core::guardedWith(objectName() + "->ts_Click: ", [this] {
            // The bar counts from 0 and the tabs of this class from 1. The choice is reported
            // before the page is displayed.
            tabChosen(bar_->currentIndex() + 1);
            showTab(bar_->currentIndex() + 1);
        });
    });
}

void TabbedPage::Refresh(CShowUC_t_*) {
    // Without a request the page stays on its tab.
    int tab = requestedTab();
    if (tab == 0)
        tab = currentTab();
    // A number out of range or a hidden tab leads to the first one: if tab 3 is wanted but the
    // variant has no ventilation, tab 1 appears. The range is tested before the bar is asked about
    // the tab.
    if (tab < 1 || tab > bar_->count() || !bar_->isTabVisible(tab - 1))
        tab = 1;
    showTab(tab);
}

void TabbedPage::showTab(int tab) {
    {
        // Without the blocker, setCurrentIndex would emit currentChanged, and a tab set by a
        // refresh would be reported as chosen and shown twice. The inner braces lift the block
        // before the page is displayed.
        const QSignalBlocker noClick(bar_);
        bar_->setCurrentIndex(tab - 1);
    }
    const Tab& shown = tabs_.at(static_cast<std::size_t>(tab - 1));
    // The number in the key keeps the strand lists apart, which share one class and name. With the
    // object name CEVUC4701AnlageDef, tab 3 gets the key CEVUC4701AnlageDef3.
    holder_->display(objectName() + QString::number(tab), shown.make);
}

int TabbedPage::currentTab() const {
    // Gives 0 for a bar without tabs, whose current index is -1.
    return bar_->currentIndex() + 1;
}

void TabbedPage::setTabShown(int tab, bool shown) {
    // Hiding a tab does not renumber the others: the heating stays tab 4 whether or not the
    // ventilation is on show.
    bar_->setTabVisible(tab - 1, shown);
    // The bar does not ask its layout for the room of a tab that comes back, which would stay cut off.
    bar_->updateGeometry();
}

CEVUC4701Anlage::CEVUC4701Anlage(CData_t_& data)
    : TabbedPage(
          data, "CEVUC4701Anlage",
          {{"Anlagendefinition", makePage<CEVUC4701AnlageDef>}, {"Ergebnisse", makePage<CEVUC4701AnlageErgeb>}}) {
    forms::setHelpTopic(this, "EV#5000");
}

int CEVUC4701Anlage::requestedTab() const {
    // Takes the request and leaves 0 behind, so that it is followed once and later refreshes stay
    // on the tab on show.
    return std::exchange(data().plantPage.nAnlageTabSoll, 0);
}

// The order fixes the tab numbers: showPlantTabs hides number 3 as the ventilation, and
// definitionTabOf sends the nodes of the plants to 2, 3 and 4.
CEVUC4701AnlageDef::CEVUC4701AnlageDef(CData_t_& data)
    : TabbedPage(data, "CEVUC4701AnlageDef",
                 {{"Anlage", makePage<CEVUC4701AnlageAllg>},
                  {"Trinkwasser", makeStrandList<PlantKind::HotWater>},
                  {"Lüftung", makeStrandList<PlantKind::Ventilation>},
                  {"Heizung", makeStrandList<PlantKind::Heating>}}) {}

void CEVUC4701AnlageDef::Refresh(CShowUC_t_* ShowUC) {
    // Comes before the base's refresh, which tests whether the requested tab is visible.
    showPlantTabs();
    TabbedPage::Refresh(ShowUC);
    // Read after the base has shown the tab, since the strand is sought in the list displayed
    // there. Both wishes are cleared even if no strand is named, so that a column left over cannot
    // act at a later refresh.
    const QString strand = std::exchange(data().plantPage.sAnlageDefStrangSoll, {});
    const std::optional<int> column = std::exchange(data().plantPage.strandColumn, std::nullopt);
    if (strand.isEmpty())
        return;
    // The strand list has no meta-object of its own: a search by its type would take the general tab's page for it.
    for (Page* page : findChildren<Page*>())
        if (auto* list = dynamic_cast<CEVUC4701AnlageStraenge*>(page)) {
            // For a heating strand without demand, jumpToError asks for tab 4 and column 3, and
            // the cursor lands in the strand's demand cell. Without a column only the row is
            // selected.
            list->select(strand, column);
            return;
        }
}

void CEVUC4701AnlageDef::showPlantTabs() {
    // Only the ventilation's tab depends on the variant. Hot water and heating are offered even
    // without strands, and their first one can be added there.
    setTabShown(3, CVLCommon_t_(data()).hasVentilation(unpadded(data().Variante()->text("Variante"))));
}

int CEVUC4701AnlageDef::requestedTab() const {
    // Unlike the request of CEVUC4701Anlage this one is not cleared. The field also holds the last
    // tab chosen, written by tabChosen, and so outlasts the page itself.
    return data().plantPage.nAnlageDefTabSoll;
}

void CEVUC4701AnlageDef::tabChosen(int tab) {
    data().plantPage.nAnlageDefTabSoll = tab;
}

}  // namespace energymod
