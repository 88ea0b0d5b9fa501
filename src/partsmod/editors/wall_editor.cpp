/*
 * Puts the climate of a winter and a summer period beside the grid of layers, with a chart below
 * the layers. On each refresh the results of the vapour calculation are copied to `results_`, and
 * both charts are drawn from that copy, so changing the chart's tab redraws without calculating.
 * The material group of a row, read by `materialGroupAt()`, decides the colour and the tool tip of
 * its number cell.
 */
#include "partsmod/editors/wall_editor.h"

#include "gridctl/engine/bound_grid.h"
#include "partscalc/data/elements.h"
#include "partscalc/data/material_groups.h"
#include "partscalc/rules/component_rules.h"
#include "partsmod/chart/temperature_chart.h"
#include "partsmod/editors/materials_dialog.h"
#include "partsmod/elements/catalogue_browser.h"
#include "partsmod/functions.h"
#include "platform/chart/chart_view.h"
#include "platform/core/twips.h"
#include "uikit/layout/chart_maximiser.h"
#include "uikit/layout/splitter.h"

#include <QTabBar>

namespace partsmod {

using namespace partscalc;
using datalink::Unit;

namespace {

constexpr int numberColumn = 0;
// Like `numberColumn`, the place in the list that `addLayers()` passes to `addGrid`; the two must
// change together.
constexpr int materialColumn = 1;
constexpr int layersHeight = 2500;  ///< twips, at least
/// The layer grid starts high enough for its headings, this many layers and the new row, so that a usual wall shows
/// without scrolling.
constexpr int rowsShown = 5;
// Compared with `qGray`, which weighs red, green and blue by 11, 16 and 5 out of 32. A background
// of (200, 100, 50) gives 4050 / 32 = 126 and gets white text; (200, 160, 100) gives 164 and gets
// black.
constexpr int darkBelow = 140;  ///< of 255

}  // namespace

UCWandaufbau_t_::UCWandaufbau_t_(const CBTData_t_& BTData, ElementHost& host)
    : Editor("UCWandaufbau", ZQ_GR_Aussenwand, BTData, host) {
    forms::setHelpTopic(this, "BT#2030");
    const auto [left, right] = body().columns<2>({0, 1});
    const uikit::Panel values = left.scrolling();
    addSurfaceResistances(values);
    const uikit::Panel winter = values.tab("Winter");
    addPeriod(winter, "W");
    addPeriod(values.tab("Sommer"), "S");
    winter.tabWidget()->setObjectName("SSTab1");

    // The panes must exist before the layers and the chart are placed on them. The height given
    // here is only the minimum; `bound()` sets the final one from the grid's own measures.
    splitter_ = right.fill(new uikit::zqSplitter2({.SplitterHeight = 90, .SplitterTop = layersHeight}));
    addLayers(forms::Panel::on(splitter_->pane(0)));
    addChart(forms::Panel::on(splitter_->pane(1)));
}

void UCWandaufbau_t_::bound() {
    const gridctl::CZqUGCtrl& grid = table->engine();
    // In pixels, while the splitter counts in twips. With a heading of 40, lines of 20 and a frame
    // of 1 this is 40 + 100 + 2 = 142; at 15 twips a pixel, 2130, plus half the splitter's 90,
    // makes 2175, so the minimum of 2500 is used.
    const int rows = grid.sheet().rows().headingExtent() + rowsShown * grid.lineHeight() + 2 * grid.frameWidth();
    splitter_->setSplitterTop(std::max(layersHeight, core::toTwips(rows) + splitter_->SplitterHeight() / 2));
}

void UCWandaufbau_t_::addPeriod(const uikit::Panel& page, const QString& suffix) {
    // The suffix goes on the field before the control's name is made from it: `T_Innen` with "W"
    // gives the field `T_InnenW` and the control `zqtbT_InnenW`. So both pages share this code
    // without sharing names.
    const auto add = [&](const QString& caption, uikit::Settings settings) {
        settings.field += suffix;
        return page.number("zqtb" + settings.field, caption, settings);
    };
    const auto addAir = [&](const QString& side, const QString& temperature, const QString& humidity) {
        page.heading(side);
        input(add(
            "t",
            {.field = temperature, .unit = Unit::Temperature, .decimals = 1, .min = -50, .max = 100, .maxChars = 5}));
        input(add("phi", {.field = humidity, .unit = "%", .min = 0, .max = 100, .maxChars = 3}));
    };
    addAir("Innen", "T_Innen", "Phi_Inn");
    addAir("Aussen", "T_Ausse", "Phi_Aus");
    page.separator();
    input(add("Periodendauer", {.field = "Period", .unit = "h", .maxChars = 4}));
    // A calculated amount: it is locked and, unlike the others, not passed to `input`.
    add("Wassermenge", {.field = "Wasser", .unit = "kg/m²", .decimals = 2, .maxChars = 6, .locked = true});
}

void UCWandaufbau_t_::addLayers(const uikit::Panel& place) {
    using Col = uikit::GridColumn;
    // Columns for calculated values, which are shown but cannot be edited.
    const auto result = [](const QString& caption, const QString& field, datalink::DisplayUnit unit, int decimals,
                           const QString& toolTip) {
        return Col::number(caption, {.field = field,
                                     .unit = std::move(unit),
                                     .decimals = decimals,
                                     .locked = true,
                                     .width = 44,
                                     .toolTip = toolTip})
            .fixed();
    };
    addGrid(place, "zqtgrWandschicht",
            {Col::integer({}, {.field = "Zeile", .maxChars = 3, .width = 24}).fixed(),
             Col::text("Wandschichten-Aufbau/3(von innen nach aussen)",
                       {.field = "BSName", .maxChars = nameLength, .width = 190})
                 .valueHelp([this] { chooseMaterial(); }),
             Col::number("Dicke", {.field = "Dicke",
                                   .unit = {Unit::Length1, datalink::ul1_mm},
                                   .decimals = 1,
                                   .min = 0,
                                   .maxChars = 5,
                                   .width = 48})
                 .fixed(),
             result("Lamda", "Lambda", "W/mK", 3, "Wärmeleitfähigkeit"),
             result("t Inn", "tInnen", Unit::Temperature, 1, "Temperatur auf Innenseite\r\nder Wandschicht"),
             result("t Aus", "tAussen", Unit::Temperature, 1, "Temperatur auf Aussenseite\r\nder Wandschicht"),
             result("p", "pInnen", Unit::Press, 0, "Wasserdampfteildruck auf der\r\nInnenseite der Wandschicht"),
             result("ps", "pSattInnen", Unit::Press, 0,
                    "Wasserdampfsättigungsdruck auf der\r\nInnenseite der Wandschicht")});

    // A typed name says nothing of its group, so the row is put to `ZQ_BS_GR_Putze`.
    // `chooseMaterial()` instead writes the group that was picked along with the name.
    afterUpdate(materialColumn, [this] {
        details->setValue("BsGruppe", ZQ_BS_GR_Putze);
        details->update();
    });
    cellToolTips(numberColumn, [this](int row) {
        // Both the group's entry and its tip can be null; the tool tip is then empty.
        const MaterialGroupNames* names = namesOf(materialGroupAt(row));
        return names && names->layerTip ? QString(names->layerTip) : QString();
    });
    table->setEventGetCell(true);
    connect(table, &uikit::Grid::OnGetCell, this, [this](int col, int row) {
        if (col != numberColumn)
            return;
        core::guarded([&] {
            // A group without a valid colour leaves the cell as the grid draws it.
            if (const QColor color = mBT::GetBsGroupColor(materialGroupAt(row), true); color.isValid()) {
                table->cell()->setBackColor(color);
                table->cell()->setTextColor(qGray(color.rgb()) < darkBelow ? Qt::white : Qt::black);
            }
        });
    });
}

void UCWandaufbau_t_::addChart(const uikit::Panel& place) {
    chartTabs_ = new QTabBar;
    chartTabs_->setObjectName("tsGrafik");
    chartTabs_->setDrawBase(false);
    chartTabs_->addTab("Temperaturverlauf");
    chartTabs_->addTab("Glaserdiagramm");
    // Connected after the tabs are added, because the first one already raises `currentChanged`,
    // and `drawChart()` would then use `chart_` before it is set.
    connect(chartTabs_, &QTabBar::currentChanged, this, [this] { drawChart(); });

    chart_ = pageUnder(place, chartTabs_).fill(new chart::ChartView);
    chart_->setObjectName("grafik");
    // The tab is asked at the moment of the hit, so the text always fits the chart on show.
    chart_->setTooltips([this](const chart::Hit& hit) { return CBTTempGrafik::describe(hit, showsGlaser()); });
    new uikit::ZqMaxGrafik(chart_);
}

void UCWandaufbau_t_::chooseMaterial() {
    // Ends a running edit, so that the dialog starts from the material now in the row. Off a row
    // it starts with the default `Material`.
    table->EndEdit();
    Material start;
    if (onRow())
        start = {static_cast<BtBsGroup_t_>(details->integer("BsGruppe")), details->text("BSName")};
    const bool onlyGlobal = host.state().kind == corelib::ZqDbKind_Catalog;
    const std::optional<Material> chosen = frmBaustoffe_t_(context, onlyGlobal, start).choose();
    // The dialog is gone by now, being a temporary of the statement above; `chosen` holds its own
    // copy of group and name.
    if (chosen && Enabled())
        writeRow({{"BsGruppe", chosen->group}, {"BSName", chosen->name}});
    else
        recalculate();  // the materials may have been edited in the dialog
    table->setFocus();
}

BtBsGroup_t_ UCWandaufbau_t_::materialGroupAt(int row) const {
    int group = ZQ_BS_GR_Unbekannt;
    // The layer is read through `atRow`; `group` stays `ZQ_BS_GR_Unbekannt` unless a value is
    // read.
    partscalc::atRow(*details, row, [&] { group = details->integer("BsGruppe"); });
    return static_cast<BtBsGroup_t_>(group);
}

bool UCWandaufbau_t_::showsGlaser() const {
    // The index of "Glaserdiagramm", the second tab that `addChart()` adds.
    return chartTabs_->currentIndex() == 1;
}

void UCWandaufbau_t_::drawChart() {
    chart_->setChart(CBTTempGrafik().DrawGrafik(results_, showsGlaser()));
}

void UCWandaufbau_t_::refreshed() {
    // Off an element the results are emptied, so that the chart does not go on showing those of
    // the element before.
    results_ = host.state().onElement() ? context.ZqBtCalc().getWasserdampfDiffResults() : DiffusionResults();
    drawChart();
}

}  // namespace partsmod
