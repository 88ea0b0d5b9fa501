/*
 * Runs the grid in which a building's components are entered, one row each, on top of the
 * calculation's own recordset. It describes the columns, decides row by row which cells are
 * locked, fills in dependent values after an edit and opens the helpers that work out an area or a
 * g-value. Values from a helper or from another module are written in one transaction together
 * with the recalculation, which the owner supplies as the changed_ action. The grid's signals are
 * connected before the manager's. Much of the code addresses cells by the Column enumeration, so
 * its order must match the list of columns.
 */
#include "energymod/pages/building/component_grid.h"

#include "applib/modules/module_properties.h"
#include "energymod/hub/component_messages.h"
#include "energymod/pages/building/glazing_dialogs.h"
#include "energymod/pages/building/node_page.h"
#include "gridctl/engine/bound_grid.h"
#include "partscalc/calc.h"
#include "partscalc/data/elements.h"
#include "partscalc/rules/component_rules.h"
#include "uikit/dialogs/shared_dialogs.h"
#include "uikit/grid/grid.h"
#include "uikit/helpers/errors.h"

namespace energymod {
namespace {

using namespace energycalc;
using namespace uikit;
namespace modComBT = partscalc::modComBT;
namespace modComEV = partscalc::modComEV;
namespace modComRB = partscalc::modComRB;
using corelib::IZqRecordset;
using datalink::CEnumsCollection;
using partscalc::AddEnumsHimmelsrichtung;
using partscalc::atRow;

// The manager's signals carry the name of a control, and inserting a record asks for it; both use
// this one.
constexpr const char* gridName = "zqTreGrdBauteil";

// The values are the grid's column indices, and they also index the heading tips, the locked flags
// and the unbound values. A new column has to be put at the same place here, in headingTips and in
// ComponentGrid::columns.
enum Column {
    Line,
    Kind,
    Position,
    ShortName,
    Direction,
    Tilt,
    Count,
    Width,
    Height,
    Area,
    Deduction,
    NetArea,
    UValue,
    Absorption,
    GValue,
    GlassShare,
    Shading,
    Correction,
    Loss,
    ColumnCount,
};

// Indexed by Column. One text too many does not compile, but one too few leaves a null pointer at
// the end.
constexpr std::array<const char*, ColumnCount> headingTips{
    "",
    "Kurzbezeichnung der Bauteilgruppe",
    "Bauteiltyp/Lage\r\nsiehe DIN 4108-6 Tabelle 3",
    "Bauteilschlüssel für Übernahme aus Katalog\r\nDoppelklick: Aufruf Bauteilkatalog",
    "Himmelsrichtung",
    "Bauteilneigung\r\n90°=senkrecht",
    "Anzahl gleicher Bauteile",
    "Breite des Bauteils",
    "Höhe/Länge des Bauteils",
    "Bauteilfläche",
    "Kennung für Abzugsfläche\r\nz.B. Fenster/Türe",
    "Netto-Fläche\r\nDoppelklick: Aufruf Flächenberechnung",
    "U-Wert (k-Wert)",
    "Absorptionskoeffizient\r\nübliche Werte:\r\nAussenwand: 0.5, Dach 0.8\r\nsiehe DIN 4108-6, Tabelle D.3, Zeile 17",
    "Gesamtenergiedurchlaßgrad für Fenster\r\nDoppelklick: Aufruf Tabelle",
    "Glasanteil Fenster\r\nüblich 70%",
    "Abminderungsfaktor Verschattung\r\nüblich 0.9\r\nsiehe DIN 4108-6, Tabelle D.3, Zeile 10",
    "Temperatur-Korrekturfaktor\r\nsiehe DIN 4108-6 Tabelle 3",
    "spezifischer Transmissionswärmeverlust HT\r\nU-Wert * ANetto * Fx\r\nsiehe DIN 4108-6, Gleichung 29"};

/// It borders on the ground or on another room, and no sun reaches it.
bool hasNoOrientation(int position) {
    // Two inclusive ranges of the enumeration, so the result depends on the order in which its
    // values are declared.
    return (position >= EV_Dachgeschossdecke && position <= EV_WandDeckeNiedrigBeheizt) ||
           (position >= EV_FBbeheiztKeller && position <= EV_BauteilOhneVerlust);
}

// The first three cases each settle the whole row and go from strict to loose: a member of a group
// allows no input, a row limited to dimensions allows width and height, a group itself allows its
// short name, direction and count. Only a row that is none of these is decided cell by cell.
void lockCells(const IZqRecordset& component, std::vector<bool>& locked) {
    using namespace partscalc;
    const auto lockAllBut = [&](std::initializer_list<Column> editable) {
        // Stops at the shading, since the two result columns after it are locked by their own
        // settings. The deduction and the net area lie within the range.
        for (int col = Line; col <= Shading; ++col)
            locked[col] = std::ranges::find(editable, col) == editable.end();
    };
    if (component.integer("Flags") & ZQ_GRUPPENMITGLIED)
        return lockAllBut({});
    if (component.integer("Flags") & ZQ_NUR_ABMESSUNGEN)
        return lockAllBut({Width, Height});
    if (component.integer("Gruppe") == ZQ_GR_ElementGruppe)
        return lockAllBut({ShortName, Direction, Count});

    const int kind = component.integer("ElTyp");
    // As long as no kind is chosen, the flags stay as the grid passed them in.
    if (kind == ZQ_BA_Unbekannt)
        return;
    const int position = component.integer("eBauteilTyp");
    const int fromElement = component.integer("AttrBits");
    // The sun's direction and the tilt have no meaning for a component that borders on the ground
    // or on a room, so both cells are locked together.
    locked[Tilt] = locked[Direction] = hasNoOrientation(position);
    // A set bit in AttrBits marks a value that is not to be typed over. The masked number becomes
    // true for any value but zero, so a bit worth 4 locks as well as a bit worth 1.
    locked[Width] = fromElement & ZQ_ATTR_Breite;
    locked[Height] = fromElement & ZQ_ATTR_Hoehe;
    locked[Area] = fromElement & ZQ_ATTR_A_BT;
    locked[UValue] = fromElement & ZQ_ATTR_k_Wert;
    locked[GValue] = locked[Shading] = modComEV::IsNotFenster(kind);
    // Two reasons can lock the glass share: its attribute bit is set, or the component is not a
    // window. The g-value and the shading depend only on the second.
    locked[GlassShare] = (fromElement & ZQ_ATTR_Gl_Anteil) || modComEV::IsNotFenster(kind);
    locked[Absorption] = modComEV::IsReadOnlyByBauteilTyp(position, kind);
}

// Names the cell in which the user can mend what a message complains about. No value means that
// the message belongs to no cell, and jumpTo then leaves the grid alone.
std::optional<Column> columnOfMessage(int number) {
    switch (number) {
    case EVCALC_RW_NEIGUNG_HO_WRONG:
    case EVCALC_RW_NEIGUNG_WRONG: return Tilt;
    case EVCALC_RE_NO_UMFASSUNG: return Kind;
    case EVCALC_RW_ANHANG3_TAB1:
    case EVCALC_RW_NO_UWERT: return UValue;
    case EVCALC_RW_BAUTEIL_NOT_FOUND:
    case EVCALC_RW_K_WERT_NOT_CALCED: return ShortName;
    case EVCALC_RW_A_NEGATIV: return Deduction;
    case EVCALC_RE_NO_HIRI: return Direction;
    default: return std::nullopt;
    }
}

}  // namespace

// columns() runs while the object is still being built. That works because its helpers merely
// capture `this` and touch the members only when the user calls them.
ComponentGrid::ComponentGrid(CData_t_& data, Form& page, const Panel& panel, forms::Action changed)
    : QObject(&page), data_(data), manager_(page.cm()), components_(data.EVCalc().Didiraz()),
      changed_(std::move(changed)), grid_(panel.grid(gridName, columns())) {
    // The columns keep their widths and scroll where the window is narrow, rather than cutting their texts short.
    // Their widths let the data pane show the first columns of the windows whole, with their heading.
    grid_->setShowHScroll(true);
    connectGrid();
    connectManager();
}

std::vector<GridColumn> ComponentGrid::columns() {
    using Col = GridColumn;
    using datalink::Unit;
    // For figures the user enters: none may be negative, and a zero is shown as an empty cell.
    // Tilt ends at 90 and the U-value at 6, while lengths and areas pass an empty upper limit.
    const auto number = [](const char* caption, const char* field, datalink::DisplayUnit unit, int decimals,
                           datalink::Limit max, int maxChars, int width) {
        return Col::number(caption, {.field = field,
                                     .unit = std::move(unit),
                                     .decimals = decimals,
                                     .min = 0,
                                     .max = max,
                                     .maxChars = maxChars,
                                     .blankZero = true,
                                     .width = width});
    };
    // For figures worked out from the others: locked, with two decimals and without limits, as
    // nobody types them.
    const auto result = [](const char* caption, const char* field, datalink::DisplayUnit unit, int width) {
        return Col::number(caption, {.field = field,
                                     .unit = std::move(unit),
                                     .decimals = 2,
                                     .blankZero = true,
                                     .locked = true,
                                     .width = width});
    };
    const auto directions = [](CEnumsCollection& list) {
        AddEnumsHimmelsrichtung(list, /*ground*/ false, /*eight directions*/ true, /*empty*/ true, /*horizontal*/ true);
    };
    // This only sends a request to the catalogue and does not wait for a value, so it needs no
    // transaction here; an element that comes back arrives through receive.
    const auto pickElement = [this] { SendBauteilMsg(data_, isOnComponent()); };
    const auto calculateArea = [this] {
        // The form writes both the area and the description of how it was worked out. Its return
        // value tells runValueHelp whether to recalculate.
        runValueHelp(Area, [this] { return calculateValue(*components_, "A_BT", "AreaDesc", CZqForms::ShowAreaCalc); });
    };
    const auto chooseGValue = [this] {
        runValueHelp(GValue, [this] { return chooseValue(*components_, "gVergl", frmSolWaermGew_t_::ShowForm); });
    };
    const QString area = "Bauteilfläche";
    const QString window = "Fenster";
    // clang-format off
    return {
        Col::integer("n", {.field = "Zeile", .maxChars = 3, .locked = true, .width = 30}).fixed(),
        Col::choice("KB", {.field = "ElTyp", .maxChars = 2, .width = 40}, &modComRB::FillEnumBauteilArt),
        Col::choice("Typ", {.field = "eBauteilTyp", .maxChars = 2, .width = 40}),
        Col::text("BT", {.field = "KurzBez", .maxChars = partscalc::shortNameLength, .width = 44}).valueHelp(pickElement),
        Col::choice("HI", {.field = "HiRichtu", .maxChars = 2, .width = 40}, directions),
        number("Ng",     "Neigung",   "°",           0, 90,  2, 30),
        Col::integer("n", {.field = "AnzBT", .min = 0, .maxChars = 2, .blankZero = true, .width = 28}).under(area),
        number("b",      "Breite",    Unit::Length1, 2, {},  5, 42).under(area),
        number("h",      "Hoehe",     Unit::Length1, 2, {},  5, 42).under(area),
        number("A",      "A_BT",      Unit::Area,    2, {},  5, 48).under(area).valueHelp(calculateArea),
        Col::choice("-", {.field = "Abzugsflaeche", .maxChars = 1, .unbound = 1, .width = 26}, &modComBT::AddEnumsAbzug)
            .under(area),
        result("A Net",  "A_Netto",   Unit::Area,               50).under(area),
        number("U-Wert", "k_Wert",    "W/m²K",       2, 6,   4, 56),
        number("Abs",    "AbsKoeff",  {},            2, 1,   4, 38),
        number("g",      "gVergl",    {},            2, 1,   4, 38).under(window).valueHelp(chooseGValue),
        number("Gls",    "Gl_Anteil", "%",           0, 100, 3, 34).under(window),
        number("F_S",    "fF_S",      {},            2, 1,   4, 38).under(window),
        result("Fx",     "fFx",       {},                       38),
        result("Trans",  "fHTrans",   "W/K",                    56)};
    // clang-format on
}

// These are connected before the manager binds the grid, and so run before it announces the change.
void ComponentGrid::connectGrid() {
    // The message is shown before the error is passed to the module, which gets only its kind.
    connect(grid_, &Grid::zqError, this, [this](corelib::ZqErrorKind_t_ kind, const corelib::CZqErrObject& error) {
        ShowErrObject(error);
        data_.ZqModulProp().zqThrow(kind);
    });
    // The grid asks for one row at a time, which need not be the current one, so the recordset is
    // placed on that row while the flags are worked out.
    connect(grid_, &Grid::OnFetchRowReadOnlyCells, this, [this](int, int lZqDsRow, std::vector<bool>& locked) {
        core::guarded([&] { atRow(*components_, lZqDsRow, [&] { lockCells(*components_, locked); }); });
    });
    // The positions on offer depend on the kind of component in the same row, so the list is made
    // for each row. When there are none, the grid's items are left untouched.
    connect(grid_, &Grid::OnFetchDLItems, this, [this](int col, int row, QString& items) {
        core::guarded([&] {
            CEnumsCollection positions;
            if (col == Position)
                atRow(*components_, row,
                      [&] { modComEV::FillEnumBauteilTyp(components_->integer("ElTyp"), positions); });
            if (!positions.GetDicEnums().empty())
                items = positions.GetStrDLItems();
        });
    });
    connect(grid_, &Grid::OnAfterUpdate, this,
            [this](int col, int row, bool bNew) { core::guarded([&] { afterUpdate(col, row, bNew); }); });
    // Entering a row may prepare a proposal for it. The mark for a new row is cleared, so that one
    // left over from an abandoned row cannot affect the next.
    connect(grid_, &Grid::OnRowChange, this, [this](int, int, int, int lNewZqDsRow) {
        core::guarded([&] { data_.AddProposal(lNewZqDsRow); });
        newRow_ = false;
    });
}

void ComponentGrid::connectManager() {
    // The deduction column is served by the data source's signals, so it can be connected only
    // once the manager has created that source. The grid is told at the same time to ask for the
    // positions by event.
    connect(&manager_, &CzqControlManager::AfterCreateZqDS, this,
            [this](const QString&, datalink::CZQCMDatasource& source) {
                connectDeduction(source);
                grid_->SetEventFetchDLItems(Position, true);
            });
    // A copied member of a group would otherwise arrive fully locked by lockCells. Only that one
    // bit is cleared, and the row's other flags are kept.
    connect(&manager_, &CzqControlManager::BeforePasteRowZqClipboard, this, [](const QString&, IZqRecordset& pasted) {
        core::guarded([&] { pasted.setValue("Flags", pasted.integer("Flags") & ~partscalc::ZQ_GRUPPENMITGLIED); });
    });
    connect(&manager_, &CzqControlManager::BeforeShowZqToolTip, this,
            [this](const QString& name, int col, int row, QString& text) {
                core::guarded([&] {
                    // The manager announces tool tips for its other controls as well.
                    if (name != gridName)
                        return;
                    // A negative row is the heading. In the rows below, only the short name has a
                    // text of its own, built from the component's group and name.
                    if (row < 0)
                        text = headingTips.at(col);
                    else if (col == ShortName)
                        text = modComBT::ElTypToText(*components_, row, "Gruppe", "KurzBez",
                                                     *data_.BTCalc().Element(corelib::ZqDbKind_Project));
                });
            });
}

/// The column shows one bit of `Flags` as a list.
void ComponentGrid::connectDeduction(datalink::CZQCMDatasource& source) {
    // The field's position is looked up once and copied into both handlers, which then find it
    // without a search by name.
    const int flags = components_->position("Flags");
    connect(&source, &datalink::CZQCMDatasource::UnboundDataGet, this, [=, this](int row, datalink::RowValues& values) {
        core::guarded([&] { values[Deduction] = modComBT::GetRowFlag(row, *components_, flags); });
    });
    connect(&source, &datalink::CZQCMDatasource::UnboundDataSet, this,
            [=, this](int row, datalink::RowValues& values, bool bAddNew) {
                core::guarded([&] {
                    // For a row that is still being added, the bit is not written from here.
                    if (!bAddNew)
                        modComBT::SetRowFlag(row, *components_, flags, values[Deduction]);
                });
            });
}

// The grid reports a new row through its line number first, and that is remembered until the kind
// is set. The kind then determines the group and, as a rule, the defaults of the other fields.
void ComponentGrid::afterUpdate(int col, int row, bool bNew) {
    if (col == Line && bNew) {
        newRow_ = true;
    } else if (col == Kind) {
        components_->setValue("Gruppe", modComBT::ElTypBTToEV(components_->integer("ElTyp")));
        components_->update();
        // Defaults would overwrite a proposal, so they are skipped for the first kind set in a new
        // row that has one. The exchange comes first and clears the mark in either case: if the
        // kind is changed a second time in that row, the defaults are set.
        if (!(std::exchange(newRow_, false) && data_.GetProposal()))
            modComEV::SetBauteilDefaults(*components_);
        // The defaults and the locked cells of the whole row may have changed, not just the edited
        // cell.
        grid_->ZqRedrawRow(row);
    } else if (col == Position) {
        modComEV::CheckBauteilLage(*components_);
    }
}

bool ComponentGrid::isOnComponent() const {
    return grid_->GetCurrentZqDsRow() >= 0;
}

// Ends the open edit before the helper works on the same record, then leaves without a word if
// there is no component or the cell is locked. The lock is asked for by the grid's row, while
// isOnComponent goes by the data source's row.
void ComponentGrid::runValueHelp(int col, const std::function<bool()>& help) {
    grid_->EndEdit();
    if (!isOnComponent() || grid_->QuickGetReadOnly(col, grid_->engine().current().row))
        return;
    // The value and the calculation that follows from it are one transaction.
    manager_.change(components_, [&] {
        // A helper that returns false, as when no value was taken, causes no recalculation.
        if (help())
            changed_();
    });
}

// Either keeps the current row, or goes back to the first one when the rows themselves have been
// replaced, which otherRows tells the grid.
void ComponentGrid::redraw(bool keepRow) {
    grid_->ZqRedrawAll({.CurrentRow = keepRow ? std::nullopt : std::optional(0), .otherRows = !keepRow});
}

// Returns false if the message has no cell here, so the caller can look elsewhere.
bool ComponentGrid::jumpTo(const corelib::CZqErrMsg& message) {
    constexpr std::size_t lineField = 2;  // after the variant and the facade
    const std::optional<Column> column = columnOfMessage(message.m_lNum);
    if (!column)
        return false;
    const int line = *column == Kind ? 1 : message.m_colDbFieldList.at(lineField).toInt();
    grid_->engine().gotoCell({*column, line - 1});
    grid_->setFocus();
    return true;
}

// Takes in what another module sends, such as an element from the catalogue. Depending on whether
// a component is current, the receiver can fill it or add rows through `insert`. As with the
// helpers, the new values and the recalculation form one transaction.
void ComponentGrid::receive(corelib::ZqModul_t_ sender, const QString& sSenderDBPath, corelib::CZqXml& message) {
    const auto insert = [this](const QStringList& fields, const corelib::Values& values) {
        manager_.InsertRecordInNumZqTreGrd(gridName, fields, values);
    };
    manager_.change(components_, [&] {
        if (ReceiveBauteilMsg(sender, data_, sSenderDBPath, message, isOnComponent(), insert))
            changed_();
    });
}

}  // namespace energymod
