// What the grid reports, and the grid that follows it.
#include "uikit/grid/tree_grid.h"

#include "applib/globals.h"
#include "applib/modules/common_tools.h"
#include "corelib/records/recordset_functions.h"
#include "datalink/source/datasource.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/core/error_context.h"
#include "platform/grid/view/cell_editor.h"
#include "uikit/dialogs/calendar.h"
#include "uikit/grid/numbered_keys.h"
#include "uikit/input/text_input.h"
#include "uikit/manager/control_manager.h"
#include "uikit/manager/mouse_cursor.h"
#include "uikit/manager/tooltip.h"

#include <QHelpEvent>
#include <QMetaMethod>

namespace uikit {
namespace {

using namespace datalink;
using grid::Position;

template <class Value>
QString shown(const Value& value) {
    // Tested before the numbers, because bool is an arithmetic type too and would come out as 0 or
    // 1.
    if constexpr (std::is_same_v<Value, bool>)
        return value ? "True" : "False";
    else if constexpr (std::is_arithmetic_v<Value> || std::is_enum_v<Value>)
        return QString::number(static_cast<int>(value));
    else if constexpr (std::is_same_v<Value, core::Variant>)
        return value.toString();
    else
        return value;
}

/// The number by which the owner's scripts know the type of a value: 2 a 16-bit and 3 a 32-bit whole number,
/// 8 a text, 11 a flag. Columns and key codes come as 16-bit numbers, rows and the rest as 32-bit ones.
int typeNumber(core::Variant::Type type) {
    using enum core::Variant::Type;
    switch (type) {
    case Empty: return 0;
    case Null: return 1;
    case Int16: return 2;
    case Int32: return 3;
    case Float: return 4;
    case Double: return 5;
    case Date: return 7;
    case Text: return 8;
    case Boolean: return 11;
    case Bytes: return 0x2000 | 17;
    case Array: return 0x2000 | 12;
    }
    // Reached by a type that is none of those listed.
    return 12;
}

template <class Value>
int typeNumber(const Value& value, const QByteArray& name) {
    if constexpr (std::is_same_v<Value, bool>)
        return typeNumber(core::Variant::Type::Boolean);
    else if constexpr (std::is_same_v<Value, core::Variant>)
        return typeNumber(value.type());
    else if constexpr (std::is_arithmetic_v<Value> || std::is_enum_v<Value>)
        return typeNumber(name == "col" || name == "newCol" || name == "key" ? core::Variant::Type::Int16
                                                                             : core::Variant::Type::Int32);
    else
        return typeNumber(core::Variant::Type::Text);
}

/// Names the event and gives each of its arguments in order, with its value as the failed handler saw it.
template <class... Arguments>
QString eventReport(const char* event, const QList<QByteArray>& names, const Arguments&... arguments) {
    QString text = QString("CZqTreGrd->zqZqTreGrdVBCE_ObjectEvent(Info.Name %1): \r\n").arg(event);
    // The fold below runs from left to right, so this index pairs each argument with its name. An
    // argument without a name gets an empty one.
    qsizetype index = 0;
    [[maybe_unused]] const auto add = [&](const auto& value) {
        const QByteArray name = names.value(index++);
        text += QString::fromLatin1(name) + " = '" + shown(value) +
                "' Vartype: " + QString::number(typeNumber(value, name)) + "\r\n";
    };
    (add(arguments), ...);
    return text;
}

}  // namespace

CZqTreGrd::CZqTreGrd(Grid* grid, CzqControlManager& manager)
    : BoundControl(Kind::TreeGrid, grid, manager), editor_(TextInput::of(&grid->engine().editor())) {}

CZqTreGrd::~CZqTreGrd() = default;

/// A failure is shown with the event's name and arguments.
template <class... Arguments, class Handler>
void CZqTreGrd::on(void (Grid::*signal)(Arguments...), const char* event, Handler handler) {
    // Taken from the signal's declaration once, when connecting, and used only if a handler fails.
    const QList<QByteArray> names = QMetaMethod::fromSignal(signal).parameterNames();
    connect(&view(), signal, this, [this, event, names, handler](Arguments... arguments) {
        // The handler may close the form that owns this control. The shared pointer keeps the
        // object alive until the handler has returned, and a control already released ignores the
        // event.
        const auto keepAlive = weak_from_this().lock();
        if (!keepAlive || isReleased())
            return;
        // No exception may leave a slot, since Qt does not support passing one through its event
        // loop. Arguments declared as references stay references, so a handler's `key = 0` reaches
        // the grid.
        try {
            handler(arguments...);
        } catch (core::Error& error) {
            error.prepend(eventReport(event, names, arguments...));
            error.show();
        } catch (const std::exception& error) {
            core::Error(eventReport(event, names, arguments...) + QString::fromUtf8(error.what())).show();
        } catch (...) {
            qCritical("CZqTreGrd: %s failed, and the failure could not be shown", event);
        }
    });
}

void CZqTreGrd::bind() {
    // Changes made by the view run inside the manager's change for this recordset. The function
    // captures `this`, which is why unbind takes it away again.
    view().setChangeScope([this](const std::function<void()>& change) { manager().change(recordset(), change); });
    // The viewport and the cell editor are widgets of their own and receive their events
    // themselves, so a filter on the grid alone would miss them.
    view().engine().viewport()->installEventFilter(this);
    view().engine().editor().installEventFilter(this);

    on(&Grid::GotFocusGrid, "GotFocusGrid", [this] { beginFocus(); });
    on(&Grid::LostFocusGrid, "LostFocusGrid", [this] { endFocus(); });
    on(&Grid::OnCellChange, "OnCellChange", [this](int, int, int, int) { RefreshPopupAB(); });
    on(&Grid::OnLeastOneRowSelectedChange, "OnLeastOneRowSelectedChange", [this](bool) { RefreshPopupAB(); });
    on(&Grid::OnRowChange, "OnRowChange", [this](int, int, int, int lNewZqDsRow) {
        if (rowChangeCallsSuccessor_)
            AdjustSuccessor(lNewZqDsRow, false);
    });

    // Setting the key to 0 tells the grid that it has been dealt with. If MultiDelete declines,
    // the key goes on to the grid unchanged.
    on(&Grid::OnKeyDown, "OnKeyDown", [this](int& key, bool) {
        if (key == Qt::Key_Delete && MultiDelete())
            key = 0;
    });
    // A character that the cell has used, such as Ctrl+C opening a list, is not a command as well.
    on(&Grid::OnCharDown, "OnCharDown", [this](int& key, bool processed) {
        if (!processed && DoCharKey(key))
            key = 0;
    });
    on(&Grid::OnEditVerify, "OnEditVerify", [this](int col, int row, int& key) { verifyCharacter({col, row}, key); });
    // Clears what the last edit left, so that afterUpdate does not take a value for typed because
    // another cell's was.
    on(&Grid::OnEditStart, "OnEditStart", [this](int, int, bool&) {
        proposals_.reset();
        valueTyped_ = false;
    });
    on(&Grid::OnEditFinish, "OnEditFinish", [this](int, int, int, const QString&, bool&, bool&) {
        valueTyped_ = false;
        RefreshPopupAB();
    });
    on(&Grid::OnAddNew, "OnAddNew", [this](int row) { prepareNewRow(row); });
    // This is where a numbered row gets its record, just before its first value is stored;
    // prepareNewRow has only shown the number until then.
    on(&Grid::OnBeforeUpdate, "OnBeforeUpdate", [this](int, int, bool bNew, int, bool&, core::Variant&) {
        if (const RecordsetPtr records = recordset(); bNew && records && records->Numeric())
            beginRecord(*records);
    });
    on(&Grid::OnAfterUpdate, "OnAfterUpdate", [this](int col, int row, bool bNew, int lZqDsRow) {
        afterUpdate({col, row}, bNew, lZqDsRow);
    });

    on(&Grid::OnFetchZqMouseCursor, "OnFetchZqMouseCursor", [this](int col, int row, ZqMouseCursor_t_& cursor) {
        chooseCursor({col, row}, cursor);
    });
    on(&Grid::OnDClicked, "OnDClicked", [this](int col, int row, bool) { doubleClicked({col, row}); });
    // The menu opens as the button goes down and takes its release; a release that still reaches the grid, after a
    // handler kept the menu closed, asks again.
    on(&Grid::OnRClicked, "OnRClicked", [this](int, int, bool, bool) { showMenu(); });
    on(&Grid::OnHelp, "OnHelp", [this](bool& bCallHelp) {
        // Without a help context the answer is false and nothing is opened here.
        bCallHelp = declaration().helpContext != 0;
        if (bCallHelp)
            showHelpContext(declaration().helpContext);
    });
}

void CZqTreGrd::unbind() {
    // The signals are dealt with before the source is removed, so that in a form being destroyed
    // the removal sets off no handlers.
    view().setChangeScope({});
    followEnd();
    view().SetZqCMDatasource(nullptr);
}

/// A form that is being destroyed silences its manager, and must not hear from its grids either.
void CZqTreGrd::followEnd() {
    if (manager().signalsBlocked())
        view().blockSignals(true);
}

void CZqTreGrd::BoundToZqDs(bool bRowChangeCallHierSucc) {
    if (!configured_)
        return;
    // Setting the source can report a row change, and the flag decides whether that fills the
    // successor. The old value returns when the method ends.
    const QScopedValueRollback calling(rowChangeCallsSuccessor_, bRowChangeCallHierSucc);
    view().SetZqCMDatasource(GetZqDatasource());
    raiseAfterValueChange();
}

void CZqTreGrd::RefreshCtl() {
    view().ZqRedrawAll({.CurrentRow = 0});
}

void CZqTreGrd::showStored() {
    // Redraws the other rows too but reports no row change, so the successor is not read again.
    view().ZqRedrawAll({.bEventRowChange = false, .otherRows = true});
}

void CZqTreGrd::WriteValue() {
    const RecordsetPtr records = recordset();
    // Without a stored record under the cursor there is nothing to write: no recordset, an empty
    // one, the line for a new record, or a record still being added.
    if (!records || records->isEmpty() || isOnNewRow() || view().IsCurrentRowAddNew())
        return;
    // Numbered records are written as a block, others one at a time.
    records->Numeric() ? records->updateBlock() : records->update();
}

void CZqTreGrd::WriteValueFocus() {
    // Comes first, because ending the edit below would otherwise raise events in a form that is
    // being destroyed.
    followEnd();
    if (hasFocus() || view().EditInProgress())
        lostFocus();
}

void CZqTreGrd::lostFocus() {
    // Ending the edit first brings the text still in the cell into the record, so that the block
    // written below contains it.
    view().EndEdit();
    RemoveImportExportTools();
    // IsNumKeyGrid has made sure that there is a recordset, but it may have been closed by now.
    if (IsNumKeyGrid() && recordset()->isOpen())
        recordset()->updateBlock();
}

void CZqTreGrd::raiseAfterValueChange() {
    // Handlers that ran earlier may have released the control, so this is asked at the time of
    // raising.
    if (!isReleased())
        Q_EMIT manager().AfterValueChange(name());
}

void CZqTreGrd::AdjustSuccessor(int lZqDsRow, bool bKeepRow) {
    const auto successor = HierarchicalSuccessor.lock();
    if (!successor)
        return;
    // With five records, rows 0 to 4 have children to show. Row 5, the line for a new record, and
    // noRow empty the successor instead.
    const bool onRecord = GetZqDatasource() && lZqDsRow >= 0 && lZqDsRow < source().GetCountRows();
    // The parent recordset has to stand on the record before the successor reads its children by
    // it.
    if (onRecord)
        source().SetActualRow(lZqDsRow);
    successor->DoHierarchical(*this, onRecord ? DoHierarchical_Adjust : DoHierarchical_Empty, bKeepRow);
}

void CZqTreGrd::DoHierarchical(const CZqTreGrd& predecessor, DoHierarchical_t_ what, bool bKeepRow) {
    // Fills or empties this grid for the predecessor's current record and then passes the change
    // on, so that a chain of grids is updated from the top down.
    if (isReleased())
        return;
    core::guardedWith("CZqTreGrd->DoHierarchical(ZqTreGrd " + name() + ") : \r\n", [&] {
        const RecordsetPtr parents = predecessor.recordset();
        const RecordsetPtr children = recordset();
        if (!parents)
            throw core::Error("Im ZqTreGrd " + predecessor.name() + " kein ZqRecordset in der 0 Spalte gefunden!");
        if (!children)
            throw core::Error("Kein ZqRecordset in der 0 Spalte gefunden!");

        const bool empty = what == DoHierarchical_Empty;
        // An open edit belongs to the records about to be replaced, so it ends before they go.
        view().EndEdit();
        // Without a parent record there is nothing a child could belong to, so the grid is locked
        // until one is current.
        view().setEnabled(!empty);
        // A handler that has read the records itself sets this to true and the standard reading is
        // skipped. When the grid is to be emptied, the answer is not looked at.
        bool haveAdjusted = false;
        Q_EMIT manager().BeforeAdjustSuccHierZqTreGrd(name(), haveAdjusted, empty);
        if (empty)
            corelib::MakeZqRsEmpty(*children);
        else if (!haveAdjusted)
            corelib::ReadZqRsMembers({parents.get(), children.get()});

        // The handler below may move the recordset to the row it wants, so ActualPos is read after
        // it. When the row is to be kept, or the grid is empty, no row is asked for.
        const bool followsRecordset = !empty && !bKeepRow;
        if (followsRecordset)
            Q_EMIT manager().BeforeRedrawSuccHierZqTreGrd(name());
        redrawAlone(followsRecordset ? std::optional(children->ActualPos()) : std::nullopt);
        raiseAfterValueChange();
        // redrawAlone has kept the row change from reaching the successor, so the next grid is
        // adjusted here, once. An empty grid passes on noRow, which empties the rest of the chain.
        AdjustSuccessor(empty ? noRow : view().GetCurrentZqDsRow(), bKeepRow);
    });
}

void CZqTreGrd::redrawAlone(std::optional<int> row) {
    // Without this the redraw's row change would adjust the successor, and DoHierarchical would do
    // so a second time.
    const QScopedValueRollback calling(rowChangeCallsSuccessor_, false);
    view().ZqRedrawAll({.CurrentRow = row, .otherRows = true});
}

void CZqTreGrd::prepareNewRow(int row) {
    const RecordsetPtr records = recordset();
    if (!records)
        return;
    // Records with other keys are begun at once, as the user types the key.
    if (!records->Numeric())
        return beginRecord(*records);
    // A numbered row only shows its number; its record is begun when the row gets its first value, so that a
    // row that is entered and left again leaves nothing behind.
    const int key = nextNumKey(*records, source().GetVarPos(0));
    // Changes the cell alone, not the record: after a last key of 7 it shows 8.
    view().engine().modify({0, row}, [key](grid::Cell& cell) { cell.setText(QString::number(key)); });
}

void CZqTreGrd::beginRecord(corelib::IZqRecordset& records) {
    // Copied first, because clearVars also wipes the parent keys. With three key fields holding 5,
    // 2, 7, the new record starts with 5 and 2 and waits for its own last key.
    const corelib::Values before = records.Template();
    records.clearVars();
    setParentKeys(records, before);
}

void CZqTreGrd::afterUpdate(Position at, bool bNew, int lZqDsRow) {
    // A numbered block would wait for the focus to leave, and be lost in a crash.
    if (const RecordsetPtr records = recordsetOf(&source(), DsColOfCell(at)); records && records->Numeric())
        records->updateBlock();
    // In a tree grid column 0 is not the key field, so a change there leaves the successor alone.
    const bool isKey = !view().TreeModus() && at.col == 0;
    // A numbered row gets its number as its first value is typed; nobody typed the number, so it is no proposal.
    const bool numbered = isKey && bNew && IsNumKeyGrid();
    const bool propose = valueTyped_ && !numbered && proposes(at);
    // Read before the successor and the calculation run, as either may change the value. The
    // comparison at the end needs what was entered.
    const core::Variant entered = propose ? source().ValueColRow(DsColOfCell(at), lZqDsRow) : core::Variant();

    // A changed key means other children. A new record lets the successor go to its recordset's
    // row, an existing one keeps the row.
    if (const auto successor = HierarchicalSuccessor.lock(); successor && isKey)
        successor->DoHierarchical(*this, DoHierarchical_Adjust, !bNew);
    // The automatic number is no input by the user, so no calculation follows it.
    if (!numbered)
        raiseDoCalc(DsColOfCell(at), lZqDsRow);
    // As in a field, a value the calculation refused or put back the one before in place of is not offered again.
    if (propose && !isReleased() && !manager().isRefusing() &&
        source().ValueColRow(DsColOfCell(at), lZqDsRow).toString() == entered.toString())
        WriteIntelliValue(proposalPlace(at), entered.toString());
}

void CZqTreGrd::chooseCursor(Position at, ZqMouseCursor_t_& cursor) {
    // Unless DblClickCursor is set, a cell that cannot be edited keeps the cursor the grid has
    // chosen.
    if (!view().properties().DblClickCursor && (!view().AllowUpdate() || view().QuickGetReadOnly(at.col, at.row)))
        return;
    const Settings* column = settingsAt(at);
    cursor = column ? GetDblClickMouseCursor(*column) : ZqMouseCursor_Default;
}

void CZqTreGrd::doubleClicked(Position at) {
    // Headings and the parts of a tree that hold no value have no settings, and end here.
    const Settings* column = settingsAt(at);
    if (!column || !column->doubleClick)
        return;
    // A declared value help goes before the calendar and runs in locked cells too. The action is
    // copied, so it outlives the declaration if it closes the form.
    if (const forms::Action help = declaredColumn(DsColOfCell(at)).help)
        return help();
    if (column->type != TypD || !view().AllowUpdate() || view().QuickGetReadOnly(at.col, at.row))
        return;
    // The calendar opens with the cell's text. If the user cancels, or the grid refuses the edit,
    // the cell stays as it was.
    const std::optional<QDate> date = ShowCalendar(view().engine().fetch(at).text());
    if (!date || !view().engine().startEdit(at))
        return;
    // The date goes through the cell editor and is stored by EndEdit, as if it had been typed.
    // ChooseAfterDblClick is raised between the two, while the edit is still open.
    view().SetEditValue(core::dateText(date->startOfDay()));
    Q_EMIT manager().ChooseAfterDblClick(name());
    view().EndEdit();
    raiseAfterValueChange();
}

void CZqTreGrd::showMenu() {
    using Names = applib::CZQActiveBar;
    // Takes out the tools that an earlier opening added, which would otherwise appear twice.
    RemoveImportExportTools();
    forms::Bar* bar = applib::CZqGlobals().GetMDIParentAB();
    forms::Band* popup = bar ? bar->findBand(Names::MNU_ZQPOPUP_BANDNAME) : nullptr;
    if (popup && view().properties().AllowImportExport)
        popup->tools << Names::MNU_IMPORT_TOOLNAME << Names::MNU_EXPORT_TOOLNAME;
    view().SetCursorArrow();
    RefreshPopupAB();
    // A handler may set this to keep the menu closed. The tools are already in the band by then,
    // so it sees the menu as it would open.
    bool cancel = false;
    Q_EMIT manager().BeforeShowPopupMenu(name(), cancel);
    if (!cancel)
        trackPopupMenu();
}

void CZqTreGrd::showToolTip(const QHelpEvent& event) {
    // The hit test expects viewport coordinates, whereas the event brings global ones.
    gridctl::CZqUGCtrl& engine = view().engine();
    const auto [section, at] = engine.hitAt(engine.viewport()->mapFromGlobal(event.globalPos()));
    const bool overCell = section == grid::Section::Cells || section == grid::Section::TopHeading;
    // The source is asked only for a column it has; elsewhere an open tooltip is closed.
    if (!overCell || !configured_ || DsColOfCell(at) < 0 || DsColOfCell(at) >= source().GetCountCols())
        return HideTooltip();
    const grid::Cell cell = engine.fetch(at);
    const QRect area = engine.cellRect(at);
    // The row on screen becomes the row of the data source for records only. A heading or the line
    // for a new record has no such row and keeps its own number.
    const bool onRecord = at.row >= 0 && at.row < source().GetCountRows();
    // The cell's rectangle is moved from the viewport's coordinates to the grid's, as the grid is
    // the widget the tooltip is shown for.
    ShowToolTipZqTreGrd(&view(), manager(), GetZqCMProperties(),
                        {.col = at.col,
                         .row = onRecord ? view().RowToZqDsRow(at.row) : at.row,
                         .column = DsColOfCell(at),
                         .text = cell.text(),
                         .clipped = !view().IsEntireCellTextVisible(at.col, at.row),
                         .isList = cell.type() == grid::cell_type::dropList,
                         .sortable = view().properties().ShowSortRow,
                         .sorted = view().GetShowSortCol() == at.col,
                         .area = {engine.viewport()->mapTo(&view(), area.topLeft()), area.size()}});
}

const GridColumn& CZqTreGrd::declaredColumn(int dsCol) const {
    // Stands in for columns without a declaration, so that callers get a valid reference and find
    // its help and compute empty. `dsCol` must not be negative.
    static const GridColumn plain;
    const auto* declared = dynamic_cast<const GridDeclaration*>(&declaration());
    return declared && dsCol < std::ssize(declared->columns) ? declared->columns[dsCol] : plain;
}

Position CZqTreGrd::current() const {
    return view().engine().current();
}

const Settings* CZqTreGrd::settingsAt(Position at) const {
    // Gives null for headings, for columns beyond the source's and, in a tree grid, for everything
    // but the value cells. Callers have to test for it.
    if (!configured_ || !at.isData() || DsColOfCell(at) >= source().GetCountCols() ||
        (view().TreeModus() && view().GetTreeSection(at.col, at.row) != gridctl::TreeSection::Value))
        return nullptr;
    return &source().ZqCMProperties().column(DsColOfCell(at));
}

bool CZqTreGrd::IsNumKeyGrid() const {
    const RecordsetPtr records = recordset();
    return records && records->Numeric();
}

bool CZqTreGrd::isOnNewRow() const {
    // If records can be added, the last line of the sheet is the one for a new record: with six
    // lines, row 5.
    return view().AllowAddNew() && current().row == view().engine().sheet().rowCount() - 1;
}

}  // namespace uikit
