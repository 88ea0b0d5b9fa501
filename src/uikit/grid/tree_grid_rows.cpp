// The commands on whole rows: delete, insert, copy, cut and paste.
#include "applib/globals.h"
#include "corehub/database/container.h"
#include "corelib/records/recordset_functions.h"
#include "datalink/format/message_format.h"
#include "datalink/source/datasource.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/core/error_context.h"
#include "platform/core/ui.h"
#include "uikit/grid/numbered_keys.h"
#include "uikit/grid/paste_dialog.h"
#include "uikit/grid/rows_as_text.h"
#include "uikit/grid/tree_grid.h"

namespace uikit {
namespace {

using namespace datalink;
using core::Variant;

/// Ends a transaction after a failure that the data source has shown already.
struct AlreadyShown {};

void deleteRow(CZQCMDatasource& source, int row) {
    if (!source.DeleteRow(row))
        throw AlreadyShown();
}

/// So that taking one away leaves the numbers of the rest as they are.
std::vector<int> lastFirst(std::vector<int> rows) {
    std::ranges::sort(rows, std::greater());
    return rows;
}

}  // namespace

std::vector<int> CZqTreGrd::selectedRows() const {
    std::vector<int> rows;
    const int count = GetZqDatasource() ? source().GetCountRows() : 0;
    for (int row = 0; row < view().engine().sheet().rowCount(); ++row)
        if (const int dsRow = view().IsSelectedRow(row) ? view().RowToZqDsRow(row) : noRow; dsRow >= 0 && dsRow < count)
            rows.push_back(dsRow);
    return rows;
}

/// Runs `work` in one transaction and leaves a numbered block numbered. Shows a failure; false then.
bool CZqTreGrd::changeRows(const QString& context, const forms::Action& work) {
    bool done = false;
    core::guardedWith(context, [&] {
        const forms::WaitCursor busy;
        const RecordsetPtr records = recordset();
        const auto change = [&] {
            work();
            if (IsNumKeyGrid())
                RenumberNumKeys(*records, source().GetVarPos(0));
        };
        try {
            records ? records->transact(change) : change();
            done = true;
        } catch (const AlreadyShown&) {
            // `done` tells the caller.
        }
    });
    if (!done)
        source().RenewOrder();
    return done;
}

void CZqTreGrd::reload() {
    view().ZqRedrawAll({.otherRows = true});
}

bool CZqTreGrd::confirmDelete(int count) {
    bool cancel = false;
    QString question;
    Q_EMIT manager().BeforeDeleteZqTreGrd(name(), cancel, question);
    if (cancel)
        return false;
    if (question.isEmpty())
        question = count <= 1 ? "Wollen Sie die markierte Zeile wirklich löschen?"
                              : ConvertMsg("Wollen Sie die @@1, Zeilenanzahl@@ markierten Zeilen wirklich löschen?",
                                           {QString::number(count)});
    constexpr int noButton = 1;
    return core::ui().message({question, core::Icon::Question, core::Buttons::YesNo, noButton}) == core::Answer::Yes;
}

bool CZqTreGrd::MultiDelete() {
    const std::vector<int> rows = view().AllowDelete() ? lastFirst(selectedRows()) : std::vector<int>();
    if (rows.empty())
        return false;
    if (!confirmDelete(static_cast<int>(rows.size())))
        return true;

    manager().change(recordset(), [&] {
        const bool deleted = changeRows("CZqTreGrd->MultiDelete: ", [&] {
            for (const int row : rows) {
                // Reading the key also takes the recordset to the row.
                bool cancel = false;
                Q_EMIT manager().BeforeDeleteRowZqTreGrd02(name(), source(), row, source().ValueColRow(0, row), cancel);
                if (cancel)
                    continue;
                RowValues values = source().GetRowValues(row);
                deleteRow(source(), row);
                manager().RaiseAfterDeleteRowZqTreGrd02(name(), source(), values);
            }
        });
        view().setFocus();
        if (deleted)
            Q_EMIT manager().AfterDeleteZqTreGrd(name());
        reload();
        raiseAfterValueChange();
    });
    return true;
}

void CZqTreGrd::InsertRecordInNumZqTreGrd(const QStringList& aFields, const RowValues& aValues) {
    if (!GetZqDatasource() || !view().EndEdit())
        return;
    changeRows("CzqZqTreGrd->InsertNumFieldRecord ( " + name() + "): ", [&] {
        if (!IsNumKeyGrid())
            throw core::Error("Kein numerisches Grid.");
        if (aFields.size() != std::ssize(aValues))
            throw core::Error("Die Anzahl der Elemente in den Array stimmt nicht überein.");
        corelib::IZqRecordset& records = *recordset();
        const int keyField = source().GetVarPos(0);
        records.setValue(keyField, MakeRoomForNumKeys(records, keyField, current().row + 1, 1));
        for (int i = 0; i < aFields.size(); ++i)
            records.setValue(aFields[i], aValues[i]);
        records.update();
    });
    reload();
}

void CZqTreGrd::InsertRowAtCurrent() {
    if (!CanInsertRow() || !view().EndEdit())
        return;
    const grid::Position at = current();
    manager().change(recordset(), [&] {
        const bool inserted = changeRows("CZqTreGrd->InsertRowAtCurrent: ", [&] {
            corelib::IZqRecordset& records = *recordset();
            const int keyField = source().GetVarPos(0);
            records.setValue(keyField, MakeRoomForNumKeys(records, keyField, at.row + 1, 1));
            corelib::ClearVarsZqRs(records, true);
            records.update();
        });
        reload();
        view().engine().gotoCell(at);
        view().setFocus();
        if (inserted)
            raiseAfterValueChange();
    });
}

QString CZqTreGrd::selectionAsText() {
    QString text;
    core::guarded("uikit->CZqTreGrd->CopyWindowsClipboard", [&] {
        if (!configured_ || view().TreeModus())
            return;
        std::vector<int> columns;
        for (int col = 0; col < source().GetCountCols(); ++col)
            if (view().engine().sheet().cols().size(col) > 0)
                columns.push_back(col);
        text = rowsAsText(source(), columns, selectedRows(), [this](int col) { return entriesOf(col); });
    });
    return text;
}

void CZqTreGrd::CopyZqClipboard(bool bCut) {
    const std::vector<int> rows = lastFirst(selectedRows());
    bool cancel = false;
    Q_EMIT manager().BeforeCopyZqClipboard02(name(), bCut, cancel);
    if (cancel)
        return;

    const applib::CZqGlobals globals;
    int copied = 0;
    const auto copy = [&] {
        globals.ZqDbContainer().clearClipboards();
        globals.ZqClipboard().zqrs.reset();
        recordset()->clearClipboard();
        while (copied < std::ssize(rows) && copyRow(rows[copied], bCut))
            ++copied;
    };
    const QString context = "CZqTreGrd->CopyZqClipboard: ";
    if (!bCut) {
        if (core::guardedWith(context, copy) && copied > 0) {
            globals.ZqClipboard() = {recordset(), bCut};
            Q_EMIT manager().AfterCopyZqClipboard(name(), bCut);
        }
        source().SetActualRow(view().GetCurrentZqDsRow());
        return;
    }
    manager().change(recordset(), [&] {
        const bool done = changeRows(context, copy);
        reload();
        // A cut whose every row was refused, or that failed and was taken back, has changed nothing.
        if (done && copied > 0) {
            globals.ZqClipboard() = {recordset(), bCut};
            Q_EMIT manager().AfterCopyZqClipboard(name(), bCut);
            raiseAfterValueChange();
        }
    });
}

/// False if the form refuses.
bool CZqTreGrd::copyRow(int row, bool bCut) {
    corelib::IZqRecordset& records = *recordset();
    const int position = source().SortRowToRow(row);
    records.goToPos(position);
    const Variant key = records.Value(source().GetVarPos(0));
    bool cancel = false;
    Q_EMIT manager().BeforeCopyRowZqClipboard(name(), records, position, bCut, key, cancel);
    if (cancel)
        return false;
    records.addLineToClipboard(position);
    if (bCut)
        deleteRow(source(), row);
    Q_EMIT manager().AfterCopyRowZqClipboard(name(), records, position, bCut, key);
    return true;
}

void CZqTreGrd::PasteZqClipboard() {
    bool cancel = false;
    Q_EMIT manager().BeforePasteZqClipboard02(name(), cancel);
    if (cancel)
        return;

    manager().change(IsNumKeyGrid() ? recordset() : nullptr, [this] { pasteAndCalc(); });
}

void CZqTreGrd::pasteAndCalc() {
    int pasted = 0;
    if (IsNumKeyGrid()) {
        const bool done = changeRows("CZqTreGrd->PasteNumZqTreGrd: ", [&] {
            const int count = applib::CZqGlobals().ZqClipboard().zqrs->clipboardSize();
            int key = MakeRoomForNumKeys(*recordset(), source().GetVarPos(0), current().row + 1, count);
            pasteRecords([&] { return key++; }, pasted);
        });
        pasted = done ? pasted : 0;
    } else {
        // The user confirms each record, so each is written by itself.
        core::guarded("CZqTreGrd->PasteAlphaZqTreGrd", [&] {
            frmZqTreGrdZqClipboardPaste_t_ dialog(source(), view());
            pasteRecords([&] { return dialog.ShowForm(); }, pasted);
        });
    }
    if (pasted > 0)
        source().RenewOrder();
    reload();
    if (pasted == 0)
        return;
    Q_EMIT manager().AfterPasteZqClipboard(name());
    raiseAfterValueChange();
}

void CZqTreGrd::pasteRecords(const KeyMaker& nextKey, int& pasted) {
    const RecordsetPtr copies = applib::CZqGlobals().ZqClipboard().zqrs;
    corelib::IZqRecordset& records = *recordset();
    const corelib::Values sibling = records.Template();
    const int keyField = source().GetVarPos(0);
    for (bool more = records.copyFirstFromClipboard(*copies); more; more = records.copyNextFromClipboard(*copies)) {
        const corelib::Values copy = records.Template();
        setParentKeys(records, sibling);
        const std::optional<Variant> key = nextKey();
        if (!key)
            return;
        records.setValue(keyField, *key);
        // What the handlers clear for the copy, such as the record pasted over, goes only with the copy written:
        // a failure in between takes both back.
        // A row counts as pasted once its transaction holds; one taken back is not counted.
        bool written = false;
        records.transact([&] {
            bool cancel = false;
            Q_EMIT manager().BeforePasteRowZqClipboard(name(), records, copy[keyField], *key, cancel);
            if (cancel)
                return;  // this row only; the numbers close up when the block is written
            records.updateFromClipboard(*copies, copy);
            written = true;
            Q_EMIT manager().AfterPasteRowZqClipboard(name(), records, copy[keyField], *key);
        });
        if (written)
            ++pasted;
    }
}

}  // namespace uikit
