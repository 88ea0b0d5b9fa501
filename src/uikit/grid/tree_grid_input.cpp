// Typing, the editing commands, and which of them are possible.
#include "applib/globals.h"
#include "applib/modules/common_tools.h"
#include "corelib/records/recordset.h"
#include "datalink/source/datasource.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/core/ui.h"
#include "platform/grid/view/cell_editor.h"
#include "platform/grid/view/characters.h"
#include "uikit/grid/tree_grid.h"
#include "uikit/input/text_input.h"
#include "uikit/manager/control_manager.h"

#include <QApplication>
#include <QClipboard>

namespace uikit {
namespace {

using grid::Position;
using grid::character::control;

constexpr int copyKey = control('C');
constexpr int cutKey = control('X');
constexpr int pasteKey = control('V');
constexpr int rowInsertKey = control('F');
constexpr int listKey = control('R');
constexpr int sortedListKey = control('I');

int keyOf(EditTool tool) {
    switch (tool) {
    case EditTool::Copy: return copyKey;
    case EditTool::Cut: return cutKey;
    case EditTool::Paste: return pasteKey;
    case EditTool::RowInsert: return rowInsertKey;
    case EditTool::SelectionList: return listKey;
    case EditTool::SelectionListSort: return sortedListKey;
    default: return 0;
    }
}

/// Lists and check boxes have no text to work on.
bool holdsText(const grid::Cell& cell) {
    return !cell.has(grid::property::type);
}

}  // namespace

bool CZqTreGrd::CanUseZqClipboard() const {
    return view().properties().AllowZqClipboard && recordset();
}

bool CZqTreGrd::CanPasteZqClipboard() const {
    const datalink::RecordsetPtr copied = applib::CZqGlobals().ZqClipboard().zqrs;
    return copied && CanUseZqClipboard() && view().AllowAddNew() &&
           recordset()->TblName().compare(copied->TblName(), Qt::CaseInsensitive) == 0;
}

bool CZqTreGrd::CanInsertRow() const {
    return rowInsertToolVisible_ && view().AllowUpdate() && !view().TreeModus() && IsNumKeyGrid();
}

void CZqTreGrd::gotFocus() {
    // The module shows the row-insert tool where rows may be inserted; what it shows as the grid is entered holds
    // until the grid is entered again.
    const forms::Bar* bar = applib::CZqGlobals().GetMDIParentAB();
    const QAction* tool = bar ? bar->findTool(applib::CZQActiveBar::MNU_ROWINSERT_TOOLNAME) : nullptr;
    rowInsertToolVisible_ = tool && tool->isVisible();
}

void CZqTreGrd::RefreshPopupAB() {
    if (!hasFocus())
        return;
    BoundControl::RefreshPopupAB();
    if (const Position at = current(); view().TreeModus() && at.row >= 0)
        Q_EMIT manager().AfterEnabledARTools(name(), at.col, at.row);
}

ToolStates CZqTreGrd::toolStates() {
    const Position at = current();
    if (at.row < 0 || !configured_)
        return {};
    if (view().TreeModus())
        return treeToolStates();
    const bool selected = view().IsLeastOneRowSelected();
    if (!view().AllowUpdate())
        return {.copy = selected && CanUseZqClipboard(), .remove = selected && view().AllowDelete()};

    const Settings* column = settingsAt(at);
    const grid::Cell cell = view().engine().fetch(at);
    const bool isText = column && holdsText(cell);
    const bool editable = isText && !cell.readOnly();
    const bool rows = selected && !isOnNewRow();
    const bool clip = ClipboardHasText(true);
    return {.cut = editable || (rows && CanCutRows()),
            .copy = isText || (rows && CanUseZqClipboard()),
            .paste = (clip && editable) || (CanPasteZqClipboard() && (selected || (isOnNewRow() && !column) || !clip)),
            .remove = editable || (rows && view().AllowDelete()),
            .rowInsert = CanInsertRow(),
            .selectionList = proposes(at) && !cell.readOnly(),
            .copyGroupData = column && column->copyGroupData};
}

ToolStates CZqTreGrd::treeToolStates() {
    const Settings* column = settingsAt(current());
    if (!column)
        return {};
    const grid::Cell cell = view().engine().fetch(current());
    const bool editable = holdsText(cell) && !cell.readOnly();
    return {.cut = editable,
            .copy = holdsText(cell),
            .paste = editable && ClipboardHasText(true),
            .remove = editable,
            .selectionList = proposes(current()) && !cell.readOnly(),
            .copyGroupData = column->copyGroupData && !cell.readOnly()};
}

void CZqTreGrd::perform(EditTool tool) {
    const auto keepAlive = shared_from_this();
    gridctl::CZqUGCtrl& engine = view().engine();
    // The cell being edited keeps the focus, and so what is marked in it, on which the tool acts.
    if (engine.isEditing())
        engine.editor().setFocus();
    else
        view().setFocus();
    if (tool == EditTool::Delete) {
        sendToolKey(engine.isEditing() ? static_cast<QObject&>(engine.editor()) : engine, Qt::Key_Delete);
    } else if (tool == EditTool::Import || tool == EditTool::Export) {
        if (view().properties().AllowImportExport && view().EndEdit())
            Q_EMIT(tool == EditTool::Import ? view().OnImport() : view().OnExport());
    } else if (engine.isEditing()) {
        engine.editor().type(keyOf(tool));
    } else if (!DoCharKey(keyOf(tool)) && tool != EditTool::RowInsert) {
        engine.startEdit(current(), keyOf(tool));
    }
}

bool CZqTreGrd::DoCharKey(int key) {
    bool used = true;
    if (key == copyKey || key == cutKey) {
        used = KeyCopyCut(key == cutKey);
    } else if (key == pasteKey) {
        used = KeyPaste();
    } else if (key == rowInsertKey) {
        // The key goes on: the editor, which the new row has closed, takes no such character, and the grid starts
        // no edit with it.
        InsertRowAtCurrent();
        used = false;
    } else {
        return (key == listKey || key == sortedListKey) && !proposes(current());
    }
    RefreshPopupAB();
    return used;
}

bool CZqTreGrd::KeyCopyCut(bool cut) {
    if (view().IsLeastOneRowSelected()) {
        if (!view().EndEdit())
            return true;
        const QString text = selectionAsText();
        if (cut ? CanCutRows() : CanUseZqClipboard())
            CopyZqClipboard(cut);
        QApplication::clipboard()->setText(text);
        return true;
    }
    if (view().EditInProgress())
        return false;
    if (const ToolStates tools = toolStates(); !(cut ? tools.cut : tools.copy))
        return true;
    QApplication::clipboard()->setText(view().engine().fetch(current()).text());
    if (cut && !isOnNewRow() && view().engine().startEdit(current())) {
        view().SetEditValue(QString());
        view().EndEdit();
    }
    return true;
}

bool CZqTreGrd::KeyPaste() {
    const bool meansRows =
        !ClipboardHasText(true) || (current().col < 0 && isOnNewRow()) || view().IsLeastOneRowSelected();
    if (meansRows && CanPasteZqClipboard()) {
        if (view().EndEdit())
            PasteZqClipboard();
        return true;
    }
    // A cell from a spreadsheet ends with a line break. A whole table does not belong in one cell.
    const QString text = QApplication::clipboard()->text().trimmed();
    const Settings* column = settingsAt(current());
    if (!column || text.isEmpty())
        return true;
    if (!std::ranges::all_of(text, IsPrintableChar)) {
        // Refused whole, as a text with a character the cell does not take: the grid sounds and keeps the cell.
        core::ui().beep();
        return true;
    }
    // A closed cell opens its editor with this key, which brings it here again.
    if (!view().EditInProgress())
        return false;
    valueTyped_ = editor_->paste(*column) || valueTyped_;
    return true;
}

void CZqTreGrd::verifyCharacter(Position at, int& key) {
    const Settings* column = settingsAt(at);
    if (key == listKey || key == sortedListKey) {
        if (proposes(at))
            ShowIntelliList(key == sortedListKey, at);
        key = 0;
    } else if (!grid::character::isPrintable(key)) {
        key = DoCharKey(key) ? 0 : key;
        // Backspace takes a completion together with the character typed last.
        if (key == grid::character::backspace && editor_->backspaceOverCompletion())
            key = 0;
    } else if (column) {
        const QChar admitted = editor_->admit(*column, QChar(key));
        valueTyped_ = valueTyped_ || !admitted.isNull();
        key = admitted.isNull() || completeTyping(at, admitted) ? 0 : admitted.unicode();
    }
}

bool CZqTreGrd::completeTyping(Position at, QChar typed) {
    if (!proposes(at) || !completionIsOn())
        return false;
    if (!proposals_)
        proposals_ = ReadIntelliValues(proposalPlace(at));
    const auto proposal = GetProposalIntelligence(settingsAt(at)->type, editor_->state(), *proposals_, typed);
    if (proposal) {
        view().SetEditValue(proposal->text);
        editor_->complete(*proposal);
    }
    return proposal.has_value();
}

void CZqTreGrd::ShowIntelliList(bool bSort, Position at) {
    gridctl::CZqUGCtrl& engine = view().engine();
    const Settings column = *settingsAt(at);
    const std::optional<QString> chosen =
        GetIntelliValue(column, ReadIntelliValues(proposalPlace(at)), bSort, engine.viewport(), engine.cellRect(at));
    // The list has taken the focus and so ended the edit, which goes on in the cell whatever was chosen.
    if (isReleased() || !engine.startEdit(at) || !chosen || (chosen->isEmpty() && column.type != datalink::TypA))
        return;
    view().SetEditValue(*chosen);
    view().SetEditSelStart(0);
    valueTyped_ = true;
    view().WriteEditToZqDs();
}

bool CZqTreGrd::proposes(Position at) const {
    const Settings* column = settingsAt(at);
    return column && IsIntelliSenseCol(*column, manager().GetZqRsZqIntelliSense());
}

ProposalPlace CZqTreGrd::proposalPlace(Position at) const {
    const Settings& column = *settingsAt(at);
    return {manager().GetZqRsZqIntelliSense(), manager().ParentName(), name(),
            column.field.isEmpty() ? name() + QString::number(DsColOfCell(at)) : column.field, column.type};
}

bool CZqTreGrd::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && GetControl() && view().engine().settings.hints)
        return false;
    if (!qobject_cast<grid::CellEditor*>(watched))
        return BoundControl::eventFilter(watched, event);
    // Single characters come as `OnEditVerify`; this is for the ways in which whole texts get in.
    const bool bringsText = event->type() == QEvent::KeyPress
                                ? grid::character::of(*static_cast<QKeyEvent*>(event)) == 0
                                : event->type() == QEvent::Drop || event->type() == QEvent::InputMethod ||
                                      event->type() == QEvent::MouseButtonRelease;
    const Settings* column = bringsText && !isReleased() && GetControl() ? settingsAt(current()) : nullptr;
    if (!column)
        return false;
    const TextInput::Outcome outcome = editor_->filter(*column, *event);
    valueTyped_ = valueTyped_ || outcome == TextInput::Outcome::Inserted;
    return outcome != TextInput::Outcome::NotText;
}

}  // namespace uikit
