/*
 * Lets the user choose a nominal size of the current valve product and, for a maker entered by
 * hand, edit it. A product change fills the size grid from the article texts and basic data; a
 * size change hands the size to the browser and refills the type grids that belong to its valve
 * type. Edits stay in the grids' tables until saveDNRow writes them by size number, so a save has
 * to come before any refill. The keys in shownKeys_ tie that write to the product the grids hold,
 * and changed_ decides whether it happens at all.
 */
#include "valvemod/catalog/tech_tab.h"

#include "gridctl/automation/sheet_methods.h"
#include "gridctl/engine/bound_grid.h"
#include "pipecalc/quick/valve_calc.h"
#include "platform/core/locale.h"
#include "platform/forms/controls.h"
#include "valvemod/rules/valve_calc.h"
#include "valvemod/rules/valve_types.h"

#include <QSplitter>
#include <QTimer>

namespace valvemod {

using Col = uikit::GridColumn;
using datalink::Unit;

namespace {

// The five grids take the sources 1 to 5, so the type's choice has one of its own. The constructor
// and CreateCM must use the same number, or dsValveType_ would not hold what the choice shows.
constexpr int typeSource = 6;
enum Grid { GridA, GridB, GridC, GridD };
// Place of the kvb flag in the result of gridsOf, directly after the flags of grids A to D.
constexpr int showKvb = 4;

// Columns of the size grid.
enum SizeColumn { colDN, colKvs, colDiff, colBez, colIdx700, colIdx760, colTyp };
// Columns of grid A that are shown only for some types.
constexpr int colAXp = 0;
// This and the next constant are positions in the column list of zqTypA and have to move with it.
constexpr int colAStep = 3;
constexpr int colAKvb = 4;

const datalink::DisplayUnit mbar{Unit::Press, datalink::upr_mbar};
const datalink::DisplayUnit m3h{Unit::VolumeStream, datalink::uvs_m3_h};
const datalink::DisplayUnit mm{Unit::Length1, datalink::ul1_mm};

const char* const typeTables[4] = {"A", "B", "C", "D"};

/// Which grids a type shows.
std::array<bool, 5> gridsOf(int type) {
    // The flags stand for grids A, B, C, D and then column kvb: type 3 gives grid A with kvb, type
    // 8 gives B, C and D, type 11 none. Numbers outside 1 to 11 throw, 0 included, which is why
    // fillTypeGrids replaces a 0 before it asks.
    switch (type) {
    case 1:
    case 2:
    case 4: return {true, false, false, false, false};
    case 3: return {true, false, false, false, true};
    case 5:
    case 6:
    case 9: return {false, true, true, false, false};
    case 7: return {false, false, false, true, false};
    case 8:
    case 10: return {false, true, true, true, false};
    case 11: return {};
    default: throw core::Error(core::errc::objectBase, "unknown VDI valve type", "zqDN_OnRowChange()");
    }
}

Col number(const QString& caption, const QString& field, datalink::DisplayUnit unit, int decimals, int chars,
           int width) {
    return Col::number(
        caption,
        {.field = field, .unit = unit, .decimals = decimals, .maxChars = chars, .noProposals = true, .width = width});
}

/// A presetting's name has at most 20 characters; an article's text has no limit.
Col text(const QString& caption, const QString& field, int width, int maxChars = 20) {
    return Col::text(caption, {.field = field, .maxChars = maxChars, .noProposals = true, .width = width});
}

/// The first cell of a new row of grid A with the xp shown, in K, and of grids B to D, in their display units.
constexpr double thermostaticXp = 1;
// Indexed by Grid, so entry 0 only keeps B to D at their places: a new row of grid B starts at 10
// mbar, one of C or D at 1 m3/h. Grid A gets its value in its own handler.
constexpr std::array<double, 4> firstCells{0, 10, 1, 1};

/// Gives the first cell of the new row `row` a value, unless it holds one other than 0 and `always` is false.
void proposeFirstCell(uikit::Grid& grid, int row, double value, bool always) {
    grid.engine().modify({0, row}, [&](grid::Cell& cell) {
        // Text that is no number counts as 0 and is replaced too; a typed 5 stays unless `always`
        // is set.
        if (always || core::parseNumber(cell.text()).value_or(0) == 0)
            cell.setText(core::numberText(value));
    });
}

}  // namespace

// Builds the controls and connects their events. browser_ and the data tables are set only later,
// in CreateCM, which is why handlers that can run earlier test IsCallCreate() or browser_ first.
CRCUCVdiDN_t_::CRCUCVdiDN_t_() : VdiTab("CRCUCVdiDN_t_") {
    auto top = body().row();
    datalink::CEnumsCollection types;
    FillArmaTypEnums(types, true);
    zqValveType_ =
        top.source(typeSource).choice("zqValveType", "Typ", {.field = "ValveType", .noProposals = true}, types);
    onlyEVS_ = top.label("(für Armaturenart = 1 fixiert)");
    onlyEVS_->hide();
    top.stretch();
    lblNoType_ = notice("kein Armaturentyp ausgewählt");

    // The grids start read-only; setEdit opens them when the product may be edited.
    const gridctl::GridProperties readOnly{.AllowAddNew = false, .AllowUpdate = false, .AllowDelete = false};
    // The grids share the height; one that the type does not show gives its share to the others.
    auto* stack = body().fill(new QSplitter(Qt::Vertical));
    // Keeps the user from dragging a grid down to nothing; only the valve type decides which grids
    // are seen.
    stack->setChildrenCollapsible(false);
    // Each grid gets a holder widget of its own, because visibility is switched on the grid's
    // parent and not on the grid.
    const auto place = [stack](int source) {
        auto* holder = new QWidget;
        stack->addWidget(holder);
        stack->setStretchFactor(stack->count() - 1, 1);
        return uikit::Panel(forms::Panel::on(holder), source);
    };
    // The columns stand in the order of SizeColumn, which is also the order of the values in
    // fillDN. The last three have width 0: they carry the size number, the accessory part and the
    // valve type of the row for onSizeChange.
    zqDN_ = place(1).grid(
        "zqDN",
        {Col::number("DN", {.field = "DN", .unit = mm, .min = 0, .doubleClick = 1, .noProposals = true, .width = 45}),
         Col::number(
             "kvs",
             {.field = "kvs", .unit = m3h, .decimals = 2, .min = 0, .maxChars = 9, .noProposals = true, .width = 60}),
         number("zul. Druck", "pDiff", mbar, 2, 7, 54), text("Bezeichnung", "Bez", 30, 0),
         Col::integer("Idx700", {.field = "Idx700", .noProposals = true, .width = 0}),
         Col::integer("Idx760", {.field = "Idx760", .noProposals = true, .width = 0}),
         Col::integer("Typ", {.field = "Typ", .noProposals = true, .width = 0})},
        readOnly);
    // For the type grids the position of a column counts, not its field name: the order here must
    // match the values in fillTypeGrids and the field lists in saveDNRow. Column 5, headed kv, is
    // also the one saveDNRow sorts by.
    typeGrids_[GridA] = place(2).grid(
        "zqTypA",
        {number("xp", "xp", {Unit::Free}, 1, 3, 45), text("Einstellung A", "EinstAlpha", 80),
         number("Einstellung A (num.)", "EinstNum", {Unit::Free}, 2, 6, 100),
         number("Schrittweite A", "Schritt", {Unit::Free}, 2, 6, 70), number("kvb", "kvb", m3h, 3, 10, 45),
         number("kv", "kvs", m3h, 3, 10, 45), number("pmax", "pmax", mbar, 1, 6, 40)},
        readOnly);
    typeGrids_[GridB] = place(3).grid("zqTypB",
                                      {number("dp", "dp", mbar, 2, 7, 45), text("Einstellung B", "EinstAlpha", 80),
                                       number("Einstellung B (num.)", "EinstNum", {Unit::Free}, 2, 6, 100),
                                       number("Schrittweite B", "Schritt", {Unit::Free}, 2, 6, 70)},
                                      readOnly);
    typeGrids_[GridC] = place(4).grid(
        "zqTypC",
        {number("kv", "kv", m3h, 2, 9, 45), number("kv-Schrittw.", "kvS", m3h, 2, 7, 70),
         number("p-Abw.", "pAbw", mbar, 2, 7, 40), text("Einstellung C", "EinstAlpha", 80),
         number("Einstellung C (num.)", "EinstNum", {Unit::Free}, 3, 8, 100),
         number("Schrittweite C", "Schritt", {Unit::Free}, 3, 6, 70), number("vmax", "xp", m3h, 2, 5, 30)},
        readOnly);
    typeGrids_[GridD] = place(5).grid("zqTypD",
                                      {number("v", "dp", m3h, 2, 9, 45), text("Einstellung D", "EinstAlpha", 80),
                                       number("Einstellung D (num.)", "EinstNum", {Unit::Free}, 2, 6, 100),
                                       number("Schrittweite D", "Schritt", {Unit::Free}, 2, 6, 70),
                                       number("p-Wirk.", "pWirk", mbar, 1, 7, 45)},
                                      readOnly);
    for (uikit::Grid* grid : typeGrids_)
        grid->parentWidget()->hide();

    connect(zqDN_, &uikit::Grid::OnRowChange, this, [this](int row, int, int, int lNewZqDsRow) {
        if (!cm().IsCallCreate())
            core::guarded([&] { onSizeChange(row, lNewZqDsRow); });
    });
    // The current row of grid A is the presetting, also the first row that a refill makes current: a valve taken
    // over then carries a presetting it has, never one of the valve shown before.
    connect(typeGrids_[GridA], &uikit::Grid::OnRowChange, this, [this](int, int, int, int lNewZqDsRow) {
        if (cm().IsCallCreate() || lNewZqDsRow < 0 || !browser_)
            return;
        // The numeric setting wins over the text: 2.5 in column 2 is handed over as a number,
        // while 0 there hands over the text of column 1.
        const float number = dsTyp_[GridA]->VA(2, lNewZqDsRow).toFloat();
        browser_->setEinst(number != 0 ? core::numberText(number) : dsTyp_[GridA]->VA(1, lNewZqDsRow).toString());
    });
    // The grid always has a current row, also while no size is taken; a click on it then takes its size.
    connect(zqDN_, &uikit::Grid::OnLClicked, this, [this](int, int row, bool down, bool) {
        if (!down || cm().IsCallCreate() || !browser_ || browser_->curTga(ValvePart_DN) > 0 ||
            row != zqDN_->sheets().GetCurrentRow())
            return;
        // The old row is given as -1, so that onSizeChange saves nothing: the click takes a size
        // but leaves none.
        if (const int dsRow = zqDN_->RowToZqDsRow(row); dsRow >= 0 && dsRow < dsDN_->GetCountRows())
            core::guarded([&] { onSizeChange(-1, dsRow); });
    });
    for (uikit::Grid* grid : {zqDN_, typeGrids_[0], typeGrids_[1], typeGrids_[2], typeGrids_[3]})
        connect(grid, &uikit::Grid::OnDClicked, this, [this] {
            if (browser_)
                core::guarded([this] { browser_->setData(false); });
        });
    connect(&cm(), &uikit::CzqControlManager::DoCalc, this, [this](const QString& sCtlName) {
        core::guarded([&] {
            // Set for every control that reports here, the type grids included. Without it
            // saveDNRow returns without writing.
            changed_ = true;
            if (sCtlName == "zqValveType")
                changeType(valveType());
            else if (sCtlName == "zqDN")
                refillAfterSizeEdit();
        });
    });
    connect(&cm(), &uikit::CzqControlManager::BeforeDeleteRowZqTreGrd02, this,
            [this](const QString& grid, datalink::CZQCMDatasource&, int lZqDsPos, const core::Variant&, bool&) {
                // The position counts from 0, the size numbers from 1. The records are removed
                // while the row is still in the grid; the handler below then lists the sizes again
                // with their new numbers.
                if (grid == "zqDN")
                    core::guarded([&] { deleteDNRow(lZqDsPos + 1); });
            });
    connect(&cm(), &uikit::CzqControlManager::AfterDeleteZqTreGrd, this, [this] {
        changed_ = true;
        zqDN_->ZqRedrawAll({.CurrentRow = fillDN()});
    });
    connect(zqDN_, &uikit::Grid::OnAfterUpdate, this, [this](int, int row, bool bNew, int lZqDsRow) {
        if (!bNew)
            return;
        // The new row takes the type chosen for the product, and its number is its place counted
        // from 1. Both must be set before the type grids are filled, since they are read by that
        // number and type.
        dsDN_->setVA(colTyp, lZqDsRow, valveType());
        browser_->setCurTga(ValvePart_DN, row + 1);
        fillTypeGrids();
    });
    // A new row of a type grid is keyed by its first cell, which gets its default at once: a row whose key stays
    // empty would be dropped when it is left, and grid A's xp is hidden for all types but the thermostatic valve.
    connect(typeGrids_[GridA], &uikit::Grid::OnAddNew, this, [this](int row) {
        if (typeGrids_[GridA]->GetColVisible(colAXp))
            proposeFirstCell(*typeGrids_[GridA], row, thermostaticXp, false);
        else
            proposeFirstCell(*typeGrids_[GridA], row, 0, true);
    });
    for (int g = GridB; g <= GridD; ++g)
        connect(typeGrids_[g], &uikit::Grid::OnAddNew, this,
                [this, g](int row) { proposeFirstCell(*typeGrids_[g], row, firstCells[g], false); });
}

// Releases the controls only if FreeCM has not done so. saveDNRow is not called here, so edits are
// kept only if FreeCM or changeProduct ran first.
CRCUCVdiDN_t_::~CRCUCVdiDN_t_() {
    if (cm().MustCallFree())
        cm().Free(false);
}

// Holds three values, or none while no valid product is shown; code that takes keys[0] to keys[2]
// depends on the former.
corelib::Values CRCUCVdiDN_t_::productKeys() const {
    return shownKeys_;
}

// Unlike productKeys, this reads the record the browser stands on now, not the product the grids
// were filled from.
int CRCUCVdiDN_t_::productKind() const {
    return browser_->calc().VentProd2()->integer("IndexHI");
}

// Gives 0 while no type is chosen, and also before CreateCM has made the source.
int CRCUCVdiDN_t_::valveType() const {
    return dsValveType_ ? dsValveType_->ValueNoConv("ValveType").toInt() : 0;
}

void CRCUCVdiDN_t_::CreateCM(CRUCVdiVent_t_& browser) {
    browser_ = &browser;
    dsDN_ = uikit::tableFor(*zqDN_);
    for (int g = 0; g < 4; ++g)
        dsTyp_[g] = uikit::tableFor(*typeGrids_[g]);
    dsValveType_ = cm().variables(typeSource);
    dsValveType_->setValueNoConv("ValveType", datalink::currentRow, browser.eArmaTyp);
    bind({dsDN_, dsTyp_[0], dsTyp_[1], dsTyp_[2], dsTyp_[3], dsValveType_});
}

void CRCUCVdiDN_t_::FreeCM() {
    if (!cm().MustCallFree())
        return;
    // The save reads the grids' tables, so it precedes the release. As the last save it also sorts
    // the sizes.
    saveDNRow(zqDN_->sheets().GetCurrentRow() + 1, true);
    cm().Free();
}

void CRCUCVdiDN_t_::changeProduct() {
    // What was typed belongs to the product shown so far: it is written before the grids take the new one.
    saveDNRow(zqDN_->sheets().GetCurrentRow() + 1, true);
    dsDN_->InitVariantArray(0, false);
    // Emptied only after the save above, which needs the old keys. If no valid product follows
    // they stay empty, and later saves do nothing.
    shownKeys_.clear();
    int row = -1;
    if (browser_->isValid()) {
        pipecalc::CZqValveCalc& calc = browser_->calc();
        const corelib::IZqRecordset& product = *calc.VentProd2();
        shownKeys_ = {product.Value(0), product.Value(1), product.Value(2)};
        const corelib::Values keys = productKeys();
        calc.VentProdDat()->readBlockOf(keys);
        calc.VentTGANr()->readBlockOf(keys);
        // Without any article text there are no sizes to list, so the type comes from the browser,
        // or is fixed for a one-pipe product.
        if (calc.VentTGAData()->readBlockOf(keys)) {
            row = fillDN();
        } else {
            if (productKind() == einrohrKind)
                browser_->eArmaTyp = RvTypEinrohr;
            dsValveType_->setValueNoConv("ValveType", datalink::currentRow, browser_->eArmaTyp);
            // Without a size the product's row shows the type in hand, which was another product's when the row
            // was drawn. It is drawn again once the row change that brought the product here has ended.
            QTimer::singleShot(0, this, [this] {
                if (browser_)
                    browser_->ZqRedrawAll();
            });
        }
        // The label also serves as state: fillTypeGrids and showValveType ask whether it is hidden
        // to learn if there is a product to show.
        lblNoType_->hide();
    } else if (!cm().IsCallCreate()) {
        lblNoType_->show();
    }
    if (row >= 0) {
        zqDN_->ZqRedrawAll({.CurrentRow = row});
    } else {
        // No listed size is the one in hand: none is taken, so that the size handed back is the one the user
        // chooses and not merely the first listed.
        zqDN_->ZqRedrawAll({.CurrentRow = 0, .bEventRowChange = false});
        onSizeChange(-1, -1);
    }
    showValveType();
}

// Lists a size for each article text that passes the browser's test and has basic data, and
// returns the row of the size in hand, or -1 if it is not listed. As a side effect the browser's
// eArmaTyp is left at the type of the last row listed.
int CRCUCVdiDN_t_::fillDN() {
    dsDN_->InitVariantArray(0, false);
    pipecalc::CZqValveCalc& calc = browser_->calc();
    corelib::IZqRecordset& tgaData = *calc.VentTGAData();
    corelib::IZqRecordset& data = *calc.VentProdDat();
    const corelib::Values keys = productKeys();
    int result = -1;
    if (!tgaData.readBlockOf(keys))
        return result;
    const bool onePipe = productKind() == einrohrKind;
    // A maker entered by hand may hold texts whose number an earlier version deleted or renumbered without them;
    // listed, such a text would stand as a further size, and be written as one.
    const bool byHand = browser_->isActualEditable();
    const QSet<QString> numbers = byHand ? articleNumbers() : QSet<QString>();
    std::vector<datalink::RowValues> rows;
    for (int i = 0; tgaData.goToPos(i); ++i) {
        const QString number = tgaData.text("TgaNr");
        if (!browser_->testCurTga(number, false) || (byHand && !numbers.contains(number)))
            continue;
        corelib::Values dataKeys = keys;
        // The size part of the article number is the IndexPr of the basic data: an article with
        // size part 3 needs the record with the product's keys and 3, and is left out without it.
        dataKeys.push_back(getTgaPart(number, ValvePart_DN));
        if (!data.readBlockOf(dataKeys))
            continue;
        browser_->eArmaTyp = onePipe ? int{RvTypEinrohr} : data.integer("ArmaTyp");
        rows.push_back({data.single("DN"), data.single("kvs"), data.single("Diff"), tgaData.text("Text").trimmed(),
                        data.integer("IndexPr"), getTgaPart(number, ValvePart_Zubehoer), browser_->eArmaTyp});
        // The first match wins. The result counts listed rows, not texts: if text 0 was skipped
        // and text 1 matches, it is 0.
        if (result < 0 && browser_->testCurTga(number, true))
            result = static_cast<int>(rows.size()) - 1;
    }
    dsDN_->SetVariantArray(std::move(rows));
    return result;
}

// Saves the row that is left, then takes the new one. A negative oldRow means nothing to save; a
// newDsRow outside the list means no size, which the browser gets as 0.
void CRCUCVdiDN_t_::onSizeChange(int oldRow, int newDsRow) {
    if (oldRow >= 0)
        saveDNRow(oldRow + 1, false);
    if (newDsRow < 0 || newDsRow >= dsDN_->GetCountRows()) {
        for (const datalink::DatasourcePtr& rows : dsTyp_)
            rows->InitVariantArray(0, false);
        for (uikit::Grid* grid : typeGrids_)
            grid->ZqRedrawAll();
        browser_->setCurTga(ValvePart_DN, 0);
        // gridsOf knows no type 0, so type 1 stands in while nothing has been chosen.
        if (valveType() == 0)
            dsValveType_->setValueNoConv("ValveType", datalink::currentRow, 1);
    } else {
        browser_->setCurTga(ValvePart_DN, dsDN_->VA(colIdx700, newDsRow).toInt());
        browser_->setCurTga(ValvePart_Zubehoer, dsDN_->VA(colIdx760, newDsRow).toInt());
        dsValveType_->setValueNoConv("ValveType", datalink::currentRow, dsDN_->VA(colTyp, newDsRow));
    }
    browser_->setFilter(true);
    // Comes last, since it reads the size from the browser and the type from dsValveType_, both
    // set above.
    fillTypeGrids();
}

void CRCUCVdiDN_t_::refillAfterSizeEdit() {
    // The type grids are read again from the catalogue, so the size row is written first: rows typed into them
    // before the size was edited would be lost otherwise.
    saveDNRow(zqDN_->sheets().GetCurrentRow() + 1, false);
    fillTypeGrids();
}

// Shows the grids of the current type and reads their rows for the size the browser holds. show_
// is kept as a member because saveDNRow writes back just those grids.
void CRCUCVdiDN_t_::fillTypeGrids() {
    show_ = gridsOf(valveType() == 0 ? browser_->eArmaTyp : valveType());
    cm().RefreshCtl("zqValveType");
    pipecalc::CZqValveCalc& calc = browser_->calc();
    const corelib::RecordsetPtr tables[4] = {calc.VentSpezDatA(), calc.VentSpezDatB(), calc.VentSpezDatC(),
                                             calc.VentSpezDatD()};
    corelib::Values keys = productKeys();
    keys.push_back(browser_->curTga(ValvePart_DN));
    for (int g = 0; g < 4; ++g) {
        // isHidden() tells whether the label itself was hidden, so the answer also holds while the
        // tab is not on screen; isVisible() would then be false either way.
        typeGrids_[g]->parentWidget()->setVisible(show_[g] && lblNoType_->isHidden());
        // A grid that is not shown keeps the rows of an earlier size in its table; saveDNRow must
        // therefore skip it too.
        if (!show_[g])
            continue;
        if (g == GridA)
            typeGrids_[g]->SetColVisible(colAXp, valveType() == RvTypThermostat);
        corelib::IZqRecordset& table = *tables[g];
        std::vector<datalink::RowValues> rows;
        if (browser_->isValid() && !shownKeys_.empty() && table.readBlockOf(keys)) {
            const QString x = typeTables[g];
            for (int i = 0; table.goToPos(i); ++i) {
                // The values of a row follow the grid's columns, so that saveDNRow can write
                // column f back to its field f.
                switch (g) {
                case GridA:
                    rows.push_back({table.single("RegDiff"), table.text("EinstA").trimmed(), table.single("FEinstA"),
                                    table.single("SchrittA"), table.single("kvBypass"), table.single("kv"),
                                    table.single("PMax")});
                    break;
                case GridB:
                    rows.push_back({table.single("PSoll"), table.text("EinstB").trimmed(), table.single("FEinstB"),
                                    table.single("SchrittB")});
                    break;
                case GridC:
                    rows.push_back({table.single("kv"), table.single("kvSchr"), table.single("PAbw"),
                                    table.text("EinstC").trimmed(), table.single("FEinstC"), table.single("SchrittC"),
                                    table.single("VMax")});
                    break;
                default:
                    rows.push_back({table.single("Soll"), table.text("EinstD").trimmed(), table.single("FEinstD"),
                                    table.single("SchrittD"), table.single("PWirk")});
                }
            }
            (void)x;
        }
        // Also done with no rows, so that those of the previous size disappear.
        dsTyp_[g]->SetVariantArray(std::move(rows));
        if (g == GridA)
            typeGrids_[g]->SetColVisible(colAKvb, show_[showKvb]);
        typeGrids_[g]->ZqRedrawAll({.CurrentRow = 0});
    }
}

void CRCUCVdiDN_t_::showValveType() {
    if (!lblNoType_->isHidden()) {
        zqValveType_->hide();
        onlyEVS_->hide();
        // This is the widget around all the grids, so the size grid and the type grids go
        // together.
        zqDN_->parentWidget()->parentWidget()->hide();
        return;
    }
    zqDN_->parentWidget()->parentWidget()->show();
    const bool locked = cm().IsLockedCtl("zqValveType");
    zqValveType_->show();
    // The step column is shown only while rows cannot be added.
    typeGrids_[GridA]->SetColVisible(colAStep, !zqDN_->properties().AllowAddNew);
    // The note appears when the type is locked although sizes can be added, which setEdit brings
    // about for a one-pipe product.
    onlyEVS_->setVisible(locked && zqDN_->properties().AllowAddNew);
}

// Opens the grids only if editing is asked for, the maker may be edited and the product is valid.
// The type stays locked for a one-pipe product even then. showValveType comes last because it
// reads the lock and the grid's properties set here.
void CRCUCVdiDN_t_::setEdit(bool bEdit) {
    editing_ = bEdit && browser_->isActualEditable() && browser_->isValid();
    zqDN_->SetEditabled(editing_);
    for (uikit::Grid* grid : typeGrids_)
        grid->SetEditabled(editing_);
    cm().LockedCtl("zqValveType", !editing_ || productKind() == einrohrKind);
    showValveType();
}

// The type belongs to the whole product, so each listed size gets it, in the grid and at once in
// the basic data, found under row + 1. A size not stored yet changes in the grid only and is
// written by saveDNRow.
void CRCUCVdiDN_t_::changeType(int type) {
    pipecalc::CZqValveCalc& calc = browser_->calc();
    corelib::IZqRecordset& data = *calc.VentProdDat();
    for (int i = 0; i < dsDN_->GetCountRows(); ++i) {
        dsDN_->setVA(colTyp, i, type);
        corelib::Values keys = productKeys();
        keys.push_back(i + 1);
        if (data.readBlockOf(keys)) {
            data.setValue("ArmaTyp", type);
            data.update();
        }
    }
    browser_->eArmaTyp = type;
    browser_->ZqRedrawAll();
    fillTypeGrids();
}

// Writing back. A size row n stands for the basic data with `IndexPr` n, the article number with n in its size
// part and the type-specific rows of n.

void CRCUCVdiDN_t_::saveDNRow(int nRow, bool bFinal) {
    // Whatever was typed is written, also after editing was switched off: the grids took the value already.
    if (changed_ && browser_ && !shownKeys_.empty()) {
        pipecalc::CZqValveCalc& calc = browser_->calc();
        // The browser may stand on another product by now; it is moved to the edited one for the write, and back.
        corelib::IZqRecordset& product = *calc.VentProd2();
        const corelib::KeepPosition keep(product);
        const corelib::Values keys = productKeys();
        // The old records are deleted before the new ones are written, so both belong in one
        // transaction. A return inside ends only this function, not saveDNRow.
        calc.VentProdDat()->transact([&] {
            // The texts are exchanged by their place among the texts, which holds only while each has its number.
            dropTextsWithoutNumber();
            removeDNRecords(nRow);
            if (!product.readBlockOf(keys))
                return;
            // nRow is 0 when the grid has no current row. No size is written then, but a final
            // save still sorts.
            if (nRow >= 1 && dsDN_->GetCountRows() >= nRow) {
                const int r = nRow - 1;
                corelib::IZqRecordset& data = *calc.VentProdDat();
                data.clearVars();
                data.setTemplate({keys[0], keys[1], keys[2], nRow});
                // The hidden column gets the number just stored, so that choosing the row later
                // hands the right size to the browser.
                dsDN_->setVA(colIdx700, r, nRow);
                data.setValue("DN", dsDN_->VA(colDN, r));
                data.setValue("kvs", dsDN_->VA(colKvs, r));
                data.setValue("Diff", dsDN_->VA(colDiff, r));
                data.setValue("ArmaTyp",
                              dsDN_->VA(colTyp, r).toInt() == 0 ? valveType() : dsDN_->VA(colTyp, r).toInt());
                data.update();

                QString number = newTgaNumber();
                number = setVdiOTgaPart(number, 0, keys[1]);
                number = setVdiOTgaPart(number, 1, keys[2]);
                // Position 15 carries the size number, which is read back as ValvePart_DN and
                // leads from the article to its basic data.
                number = setVdiOTgaPart(number, 15, nRow);
                corelib::IZqRecordset& numbers = *calc.VentTGANr();
                numbers.clearVars();
                numbers.setTemplate({keys[0], keys[1], keys[2], number});
                numbers.update();
                // The text is stored under the same number as the entry above. Both are needed:
                // for a maker entered by hand fillDN passes over a text whose number is not in the
                // table of numbers.
                corelib::IZqRecordset& tgaData = *calc.VentTGAData();
                tgaData.clearVars();
                tgaData.setTemplate({keys[0], keys[1], keys[2], number});
                tgaData.setValue("ZusData", ";;");
                tgaData.setValue("Text", dsDN_->VA(colBez, r));
                tgaData.update();

                const corelib::RecordsetPtr tables[4] = {calc.VentSpezDatA(), calc.VentSpezDatB(), calc.VentSpezDatC(),
                                                         calc.VentSpezDatD()};
                // One list for each grid, in column order: index f below is both the field and the
                // column.
                static const std::vector<std::vector<QString>> fields{
                    {"RegDiff", "EinstA", "FEinstA", "SchrittA", "kvBypass", "kv", "PMax"},
                    {"PSoll", "EinstB", "FEinstB", "SchrittB"},
                    {"kv", "kvSchr", "PAbw", "EinstC", "FEinstC", "SchrittC", "VMax"},
                    {"Soll", "EinstD", "FEinstD", "SchrittD", "PWirk"}};
                for (int g = 0; g < 4; ++g) {
                    if (!show_[g])
                        continue;
                    corelib::IZqRecordset& table = *tables[g];
                    // The block is deleted whole, because the grid may hold fewer rows than were
                    // stored and the surplus would remain.
                    if (table.readBlockOf({keys[0], keys[1], keys[2], nRow}))
                        table.delBlock();
                    // Sorted ascending and numbered from the last row: the largest kv or set pressure is row 1.
                    dsTyp_[g]->Sort(g == GridA ? 5 : 0);
                    const int count = dsTyp_[g]->GetCountRows();
                    for (int index = 1; index <= count; ++index) {
                        // With three rows, index 1 takes row 2, index 2 takes row 1 and index 3
                        // takes row 0.
                        const int row = count - index;
                        table.clearVars();
                        table.setTemplate({keys[0], keys[1], keys[2], nRow, index});
                        for (int f = 0; f < std::ssize(fields[g]); ++f)
                            table.setValue(fields[g][f], dsTyp_[g]->ValueNoConv(f, row));
                        table.update();
                    }
                }
            }
            // Sorting changes the size numbers, while the grid goes on assuming that row n - 1 is
            // size n. It therefore waits until the grid is about to be refilled or released.
            if (bFinal)
                orderBySize();
        });
    }
    // After an intermediate save the flag stays set, so that the final save still runs and sorts.
    if (bFinal)
        changed_ = false;
}

void CRCUCVdiDN_t_::removeDNRecords(int nRow) {
    // A row number of 0, meaning no row, ends here and leaves the records alone.
    if (nRow < 1 || nRow > 99)
        return;
    pipecalc::CZqValveCalc& calc = browser_->calc();
    const corelib::Values keys = productKeys();
    // The size's article goes with its text, which would otherwise be listed under the size that takes its number.
    renumberArticles(calc, keys, [nRow](const QString& number) {
        return getTgaPart(number, ValvePart_DN) == nRow ? QString() : number;
    });
    corelib::IZqRecordset& data = *calc.VentProdDat();
    if (data.readBlockOf({keys[0], keys[1], keys[2], nRow}))
        data.del();
}

QSet<QString> CRCUCVdiDN_t_::articleNumbers() const {
    corelib::IZqRecordset& numbers = *browser_->calc().VentTGANr();
    // Reading through the block moves the table's position; it is put back for callers that stand
    // on a record.
    const corelib::KeepPosition keep(numbers);
    QSet<QString> result;
    if (numbers.readBlockOf(productKeys()))
        for (int i = 0; numbers.goToPos(i); ++i)
            result.insert(numbers.text("TgaNr"));
    return result;
}

void CRCUCVdiDN_t_::dropTextsWithoutNumber() {
    const QSet<QString> numbers = articleNumbers();
    renumberArticles(browser_->calc(), productKeys(),
                     [&](const QString& number) { return numbers.contains(number) ? number : QString(); });
}

// Removes a size and closes the gap: with sizes 1 to 4, deleting 2 turns 3 into 2 and 4 into 3, in
// the article numbers and in the basic data alike. The removal comes first so that the number is
// free for its successor.
void CRCUCVdiDN_t_::deleteDNRow(int nRow) {
    dropTextsWithoutNumber();
    removeDNRecords(nRow);
    pipecalc::CZqValveCalc& calc = browser_->calc();
    const corelib::Values keys = productKeys();
    renumberArticles(calc, keys, [nRow](const QString& number) {
        const int size = getTgaPart(number, ValvePart_DN);
        return size > nRow ? setVdiOTgaPart(number, 15, size - 1) : number;
    });
    corelib::IZqRecordset& data = *calc.VentProdDat();
    if (data.readBlockOf(keys))
        for (int i = 0; data.goToPos(i); ++i)
            if (const int index = data.integer("IndexPr"); index > nRow) {
                data.setValue("IndexPr", index - 1);
                // IndexPr is part of the record's key, so the change is a rename and not an
                // update.
                data.rename();
            }
}

// Sorts the sizes by DN, exchanging neighbours until none is out of order. DN 25, 15, 20 becomes
// 15, 25, 20 and then 15, 20, 25. It depends on sizes numbered from 1 without gaps and on one text
// for each size in the same order.
void CRCUCVdiDN_t_::orderBySize() {
    pipecalc::CZqValveCalc& calc = browser_->calc();
    corelib::IZqRecordset& data = *calc.VentProdDat();
    corelib::IZqRecordset& tgaData = *calc.VentTGAData();
    const corelib::Values keys = productKeys();
    // Lies outside the size numbers 1 to 99 that removeDNRecords accepts, so it cannot meet a real
    // size.
    constexpr int parked = 10000;
    if (!data.readBlockOf(keys))
        return;
    const auto renameIndex = [&](int from, int to) {
        data.setTemplate({keys[0], keys[1], keys[2], from});
        if (!data.goTo())
            return;
        data.setValue("IndexPr", to);
        data.rename();
    };
    for (int i = data.BlockSize() - 1; i > 0; --i) {
        for (int j = 1; j <= i; ++j) {
            // The block is read again for each comparison, because an exchange renames records and
            // so changes their order.
            data.readBlockOf(keys);
            if (!data.goToPos(j))
                break;
            const float dn = data.single("DN");
            data.goToPos(j - 1);
            // Equal sizes are left as they are, so those with the same DN keep their order.
            if (data.single("DN") <= dn)
                continue;
            // Position j - 1 holds size j and position j holds size j + 1. Two records cannot
            // share a key, so the first is parked while the second takes its number.
            renameIndex(j, parked);
            renameIndex(j + 1, j);
            renameIndex(parked, j + 1);
            // The article numbers stay in place and only their texts change over, so that the
            // article with size part j again describes the size now numbered j.
            if (tgaData.readBlockOf(keys) && tgaData.goToPos(j)) {
                const QString later = tgaData.text("Text");
                tgaData.goToPos(j - 1);
                const QString earlier = tgaData.text("Text");
                tgaData.setValue("Text", later);
                tgaData.update();
                tgaData.goToPos(j);
                tgaData.setValue("Text", earlier);
                tgaData.update();
            }
        }
    }
}

}  // namespace valvemod
