/*
 * Shows a building variant's computed results in one pane that switches between general figures,
 * monthly and annual balance charts, a monthly table and splits of the envelope. Each display runs
 * the calculation anew and keeps its outcome in results_, and every view draws from that copy, so
 * switching views does not calculate again. showView is the single place that maps the chosen view
 * to a widget. The table's headings, tool tips and figures come from one array of column
 * descriptions, so their order has to stay in step with the grid's columns. The table is fitted
 * each time it is shown and again after a resize.
 */
#include "energymod/pages/building/building_results.h"

#include "energymod/charts/balance_chart.h"
#include "energymod/hub/vocabulary.h"
#include "energymod/pages/building/result_views.h"
#include "energymod/pages/building/variant_results.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/grid/cells/cell_type.h"
#include "uikit/grid/grid.h"

#include <QEvent>

namespace energymod {
namespace {

using namespace energycalc;

// These names identify the views in the code and are also what the start configuration stores, so
// a renamed view no longer matches a choice saved earlier.
constexpr const char* generalView = "zqrbAllgErgeb";
constexpr const char* monthlyChartView = "zqrbMonatsbilanzGrafik";
constexpr const char* monthlyTableView = "zqrbMonatsbilanzTab";
constexpr const char* annualChartView = "zqrbJahresbilanz";

// The four fixed views come first, then the splits of the envelope. Only the split views are
// expected to carry a `split`, which showView tests before it looks at the remaining names.
std::vector<ViewChoice::View> allViews() {
    std::vector<ViewChoice::View> views{{generalView, {}, "allgemeine Ergebnisse"},
                                        {monthlyChartView, "Heizwärmebedarf", "Monatsbilanz Grafik"},
                                        {monthlyTableView, "Heizwärmebedarf", "Monatsbilanz Tabelle"},
                                        {annualChartView, "Heizwärmebedarf", "Jahresbilanz"}};
    std::ranges::copy(ViewChoice::splits("zqrbFlaeche"), std::back_inserter(views));
    return views;
}

// Multiplies month by month, as the year's utilisation times the year's gains would give another
// figure. Gains of 500 in a month with a utilisation of 0.9 leave 450 used.
Monthly usedGains(const VariantResults& results) {
    Monthly used;
    std::ranges::transform(results.balance.gains, results.balance.utilisation, used.begin(), std::multiplies());
    return used;
}

// Turns a member of Balance into a plain function, so that a column can name its series at compile
// time and still share one pointer type with usedGains and the lambda for the annex.
template <Monthly Balance::*series>
Monthly ofBalance(const VariantResults& results) {
    return results.balance.*series;
}

// One column of the monthly table after the months' names. The entry at index n describes grid
// column n + 1: addTable, the tool tips and showTable all rely on that order.
struct BalanceColumn {
    const char* field;
    const char* symbol;
    const char* heading;  ///< the label above the column; its words may stand on two lines
    // A plain function pointer, so a lambda used here may not capture anything; whatever it needs
    // has to come from the results.
    Monthly (*months)(const VariantResults&);
    const char* toolTip;
    bool isRatio = false;  ///< has no unit, and its year is the mean
};

// clang-format off
constexpr BalanceColumn balanceColumns[]{
    {"TWB_QT", "QT", "Transmission", ofBalance<&Balance::transmission>,
     "Transmissionsverlust QT\r\nincl. Wärmebrücken QWB"},
    {"TWB_WB", "QWB", "Wärmebrücken", ofBalance<&Balance::bridges>, "Transmissionsverlust durch Wärmebrücken QWB"},
    {"LWB_QV", "QV", "Lüftung", ofBalance<&Balance::ventilation>, "Lüftungswärmeverlust QV"},
    {"WGNB", "Qu", "Nachtabschalt.", ofBalance<&Balance::setBack>,
     "Reduzierung des Wärmeverlustes durch Nachtabschaltung \r\n(Heizungsunterbrechung) Qu"},
    {"IWG", "Qi", "Interne Gewinne", ofBalance<&Balance::internalGains>, "Interne Wärmegewinne Qi"},
    {"WGS", "QS", "Strahlung", ofBalance<&Balance::solarGains>, "Solare Wärmegewinne durch Fenster QS"},
    {"WGOp", "Qo", "Opak Wärmegew.", ofBalance<&Balance::opaqueGains>,
     "Solare Wärmegewinne durch opake\r\n(nicht transparente) Bauteile Qo"},
    {"WGGB", "Qg", "Glasvorbau", [](const VariantResults& results) { return results.envelope.annexGains; },
     "Wärmegewinne durch Glasvorbau (Wintergarten) Qg"},
    {"GWG", "Qis", "Summe Wärmegew.", ofBalance<&Balance::gains>, "Summe der Wärmegewinne\r\nQis = Qi + QS + Qg"},
    {"ANG", "Eta", "Ausnutzungsgrad", ofBalance<&Balance::utilisation>, "Ausnutzungsgrad der Wärmegewinne Eta", true},
    {"NWG", "Qnutz", "nutzbare Wärmegew.", usedGains, "Nutzbare Wärmegewinne Qnutz = Eta * Qis"},
    {"HB", "Qh", "Heizwärmebe.", ofBalance<&Balance::demand>,
     "Wärmeverluste - nutzbare Wärmegewinne\r\nQh = QT + QV - Qo -Qu - Qnutz"}};
// clang-format on

}  // namespace

// The table has to be added before bind, since addTable is what sets table_.
CEVUC4108GebaeudeErg::CEVUC4108GebaeudeErg(CData_t_& data) : NodePage(data, "CEVUC4108GebaeudeErg") {
    views_ = body().group({}).add(new ViewChoice(allViews(), [this] {
        const QString view = views_->current().name;
        // The general view is stored as an empty string, the others by their names. `this->data()`
        // is needed because the constructor's parameter hides the method.
        this->data().XMLStartConfig().Write4108VarianteErg(view == generalView ? QString() : view);
        showView();
    }));
    views_->choose(data.XMLStartConfig().Read4108VarianteErg());
    // A first setting from the project's requirement; display sets the same three views again from
    // the results once there are any.
    for (const char* view : {monthlyChartView, monthlyTableView, annualChartView})
        views_->setViewEnabled(view, data.Projekt()->integer("eAnforderung") == EV_NormaleTemperatur);

    area_ = body().fill(new ResultArea);
    general_ = new CEVUC4108VarianteErg(data, forms::Frame::Bare);
    area_->addWidget(general_);
    addTable();
    bind({table_});
}

void CEVUC4108GebaeudeErg::addTable() {
    using Col = uikit::GridColumn;
    // The widths are shares of the grid's room: the months' column takes about half of what each figure gets.
    // Figures worked out, to be read and copied: the menu offers no cut, paste or delete in them.
    std::vector columns{Col::text("/3/3Mo", {.field = "Monat", .maxChars = 4, .locked = true, .width = 25})};
    // A label of two words takes two lines.
    for (const BalanceColumn& column : balanceColumns) {
        // Every label gets two separators, so the symbols share the third line. "Interne Gewinne"
        // becomes "Interne/3Gewinne/3Qi", while "Lüftung" becomes "/3Lüftung/3QV" with an empty
        // first line. A heading of three words would push its symbol one line further down.
        const QStringList words = QString(column.heading).split(' ');
        const QString label = words.size() == 1 ? "/3" + words.front() : words.join("/3");
        columns.push_back(
            Col::number(label + "/3" + column.symbol, {.field = column.field,
                                                       .unit = column.isRatio ? datalink::DisplayUnit() : "kWh/a",
                                                       .decimals = column.isRatio ? 2 : 0,
                                                       .locked = true,
                                                       .width = 48}));
    }
    // The grid sits in a widget of its own, which is what the result area switches to; showTable
    // reaches it as the grid's parent.
    auto* holder = new QWidget;
    area_->addWidget(holder);
    grid_ = uikit::Panel(forms::Panel::on(holder))
                .grid("zqtreGrdMonatsbilanz", columns, {.AllowAddNew = false, .AllowDelete = false});
    table_ = uikit::tableFor(*grid_);
    grid_->installEventFilter(this);
    // Refuses each start of an edit, in addition to the columns being locked.
    connect(grid_, &uikit::Grid::OnEditStart, this, [](int, int, bool& allow) { allow = false; });
    connect(&cm(), &uikit::CzqControlManager::BeforeShowZqToolTip, this,
            [](const QString&, int col, int row, QString& text) {
                // A negative row is the heading. Column 0 holds the months and has no description,
                // so column 1 takes entry 0 and column 12 takes entry 11.
                if (row < 0 && col > 0)
                    text = balanceColumns[col - 1].toolTip;
            });
}

void CEVUC4108GebaeudeErg::display(bool) {
    // Without a result the default values take its place, so the views have something to read and
    // no earlier variant's figures remain.
    results_ = data().calcEnEVAll().value_or(VariantResults{});
    // Where only the envelope is checked, or nothing is calculated for want of a volume, no balance is made: its views,
    // which would draw the zeros it reads, are not offered, as for a low inside temperature, and the general results
    // stand in for the one chosen.
    constexpr std::array balanceViews{monthlyChartView, monthlyTableView, annualChartView};
    for (const char* view : balanceViews)
        views_->setViewEnabled(view, results_.fullRun);
    // Only a balance view is replaced. A chosen split of the envelope stays, as it does not need
    // the balance.
    if (!results_.fullRun && std::ranges::find(balanceViews, views_->current().name) != balanceViews.end())
        views_->choose(generalView);
    showView();
}

// The order of the tests matters. The general results are shown even when the heat demand is
// entered by hand, whereas the text for that case replaces the splits as well as the balance
// views. What is left at the end is one of the two charts, so a new kind of view needs its own
// branch or it is drawn as the monthly chart.
void CEVUC4108GebaeudeErg::showView() {
    const ViewChoice::View& view = views_->current();
    if (view.name == generalView) {
        general_->showResults(results_);
        area_->setCurrentWidget(general_);
    } else if (data().isManuellHeizwaerme()) {
        area_->showText("Heizwärmebedarf ist manuell vorgeben, eine Anzeige ist nicht sinnvoll "
                        "(s. Reiter: Daten, Bereich: Anlagen-Kennwerte)");
    } else if (view.split) {
        area_->showSplit(*view.split, results_.envelope, results_.fAUmfass);
    } else if (view.name == monthlyTableView) {
        showTable();
    } else {
        area_->showBalance(view.name == annualChartView ? CEVMonatGrafik::annual(results_)
                                                        : CEVMonatGrafik::monthly(results_));
    }
}

// Builds the rows sideways: first a row per month and one for the year, each with its name, then
// one value per column appended to each row. The cells therefore follow the order of
// balanceColumns.
void CEVUC4108GebaeudeErg::showTable() {
    std::vector<datalink::RowValues> rows;
    // The months are addressed by index and the year as the last row, so there must be as many
    // names as monthCount.
    for (const QString& name : GetMonatsNamen() + QStringList{"Jahr"})
        rows.push_back({name});
    for (const BalanceColumn& column : balanceColumns) {
        const Monthly months = column.months(results_);
        for (int month = 0; month < monthCount; ++month)
            rows[month].push_back(months[month]);
        // A sum makes no sense for a ratio: twelve months at 0.9 give 0.9 for the year, not 10.8.
        rows.back().push_back(column.isRatio ? months.mean() : months.year());
    }
    table_->SetVariantArray(std::move(rows));
    area_->setCurrentWidget(grid_->parentWidget());
    // Rows count from 0, so the index monthCount is the year's row, just below the last month.
    grid_->ZqRedrawAll({.CurrentRow = monthCount});
    fitTable();
}

// Tries the shares of the pane first and falls back to fixed widths with a scroll bar. It measures
// the texts in the cells, so it has to run after the rows are set.
void CEVUC4108GebaeudeErg::fitTable() {
    gridctl::CZqUGCtrl& engine = grid_->engine();
    grid::Sheet& sheet = engine.sheet();
    // Each column needs room for its heading, which the grid has already taken into its width, and for its figures.
    std::vector<int> needed;
    for (int col = 0; col < sheet.columnCount(); ++col) {
        int width = sheet.column(col).baseWidth;
        for (int row = 0; row < sheet.rows().count(); ++row)
            width = std::max(width, engine.fontMetrics().horizontalAdvance(engine.fetch({col, row}).text()) +
                                        grid::textMargins + 1);
        needed.push_back(width);
    }
    // An earlier call may have left the scroll bar on; it is switched off first so that the
    // columns are fitted to the pane again once that has grown.
    grid_->setShowHScroll(false);
    grid_->ZqFitToWindow();
    bool narrow = false;
    for (int col = 0; col < sheet.columnCount(); ++col)
        narrow = narrow || sheet.cols().size(col) < needed[col];
    if (!narrow)
        return;
    // Where the pane is narrower than that, the table scrolls sideways rather than cut them.
    grid_->setShowHScroll(true);
    // All columns get their needed width, not just those that were too narrow. If one needs 60 and
    // was given 52, the wider ones also shrink to their own need, which keeps the scrolling short.
    for (int col = 0; col < sheet.columnCount(); ++col)
        sheet.cols().setSize(col, needed[col]);
    engine.redraw();
}

// The fitting is queued, so it runs once the resize has been handled. With the page as its
// context, Qt drops the call if the page is destroyed first. The event itself is passed on and not
// consumed here.
bool CEVUC4108GebaeudeErg::eventFilter(QObject* watched, QEvent* event) {
    // After the grid's own fitting to its new size.
    if (watched == grid_ && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(
            this, [this] { core::guarded([&] { fitTable(); }); }, Qt::QueuedConnection);
    return NodePage::eventFilter(watched, event);
}

}  // namespace energymod
