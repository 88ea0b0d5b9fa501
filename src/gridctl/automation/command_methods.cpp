/*
 * Carries out the grid's commands for selection, clipboard, search, context menu, drag and drop,
 * scrolling and printing. Commands that need the typed text in the sheet call EndEdit() first and
 * go on only if it succeeds; changes then run inside changing(). A gesture is switched on by
 * creating its object and off by dropping it, while the menu, the printer and the held-key gesture
 * are made on first use. Enumeration, search and menu keep their last position between calls.
 */
#include "gridctl/automation/command_methods.h"

#include "platform/grid/tools/find_dialog.h"
#include "platform/grid/tools/gestures.h"
#include "platform/grid/view/characters.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace gridctl {
namespace {

/// Belongs to the command that inserts a row.
constexpr int insertCharacter = grid::character::control('F');
// SetBallisticMode() accepts 0 up to and including this.
constexpr int steepestDragScroll = 3;

}  // namespace

CommandMethods::CommandMethods(CGridctlCtrl& control) : Facet(control) {}

// A std::unique_ptr needs the complete type when it is destroyed, and the headers included above
// supply it.
CommandMethods::~CommandMethods() = default;

bool CommandMethods::StartEdit3(int col, int row, int key) {
    // Negative keys are passed on as 0. The insert key is refused before anything is touched.
    return key != insertCharacter && changing([&] { return engine().startEdit({col, row}, std::max(key, 0)); });
}

bool CommandMethods::EnableHints(bool state) {
    engine().settings.hints = state;
    return true;
}

bool CommandMethods::ClearSelections() {
    return changing([this] {
        sheet().selection.clear();
        // The selection was written directly, past the engine, so the engine has to bring its own
        // state up to date.
        engine().UpdateLeastOneRowSelected();
    });
}

bool CommandMethods::select(grid::Range range, bool moving) {
    // Both corners must exist; a range that lies partly outside is refused, not cut.
    const auto exists = [this](grid::Position at) { return sheet().hasColumn(at.col) && sheet().hasRow(at.row); };
    return exists(range.start) && exists(range.end) && changing([&] {
               // A move drops the selection.
               grid::Selection selection = sheet().selection;
               // If the engine refuses the move, the new range is not added.
               if (moving && !engine().gotoCell(range.end))
                   return false;
               // The copy was taken before the move and still holds the earlier ranges, so the new
               // one joins them and the whole set is put back.
               selection.add(range);
               sheet().selection = std::move(selection);
               engine().UpdateLeastOneRowSelected();
               return true;
           });
}

std::optional<grid::Position> CommandMethods::EnumFirstSelected() {
    // A snapshot: later changes to the selection do not affect a running enumeration. It is
    // reversed because cells are taken from the back, so that A, B, C is stored as C, B, A and
    // handed out as A, B, C.
    enumerated_ = grid::selectedCells(sheet());
    std::ranges::reverse(enumerated_);
    return ENumNextSelected();
}

std::optional<grid::Position> CommandMethods::ENumNextSelected() {
    if (enumerated_.empty())
        return std::nullopt;
    const grid::Position next = enumerated_.back();
    enumerated_.pop_back();
    return next;
}

bool CommandMethods::CopySelected() {
    // Ending the edit before the text is gathered lets the copy include what was just typed. With
    // nothing selected, the editor is left open.
    return !sheet().selection.isEmpty() && control_.EndEdit() &&
           changing([this] { QGuiApplication::clipboard()->setText(grid::selectedText(engine())); });
}

bool CommandMethods::CutSelected() {
    // Cells are cleared only after the copy has succeeded.
    return CopySelected() && changing([this] { grid::clearSelected(engine()); });
}

bool CommandMethods::Paste() {
    const QString text = QGuiApplication::clipboard()->text();
    // A negative column is raised to 0, so that pasting starts in the first column. The row is not
    // raised, and isData() decides whether the position will do.
    const grid::Position first{std::max(engine().current().col, 0), engine().current().row};
    // EndEdit() stands last, so an empty clipboard or an unsuitable position does not close the
    // editor.
    return !text.isEmpty() && first.isData() && control_.EndEdit() &&
           changing([&] { grid::pasteText(engine(), first, text); });
}

Status CommandMethods::find(const grid::Search& search, std::optional<grid::Position> after) {
    const std::optional<grid::Position> at = grid::findText(sheet(), search, after);
    // A miss remembers the starting point instead of a hit, so the position is not lost.
    found_ = at ? at : after;
    return status(at.has_value());
}

bool CommandMethods::openFindWindow(bool replacing) {
    // One window at a time: an open one stays as it is, whichever mode is asked for.
    if (findWindow_ && findWindow_->isVisible())
        return false;
    findWindow_ = new grid::FindWindow(engine(), replacing);
    findWindow_->setAttribute(Qt::WA_DeleteOnClose);
    findWindow_->show();
    return true;
}

QMenu& CommandMethods::menu() {
    // Made on demand, so items can be added before the menu is enabled.
    if (!menu_)
        menu_ = new QMenu(&engine());
    return *menu_;
}

bool CommandMethods::EnableMenu(bool state) {
    const auto opening = [this](const grid::Hit& hit) {
        // Remembered before the signal goes out, because the items report this cell when they are
        // chosen later.
        menuHit_ = hit;
        // Opening is allowed unless a receiver of the signal sets the flag to false.
        bool allow = true;
        Q_EMIT control_.OnMenuStart(hit.at.col, hit.at.row, hit.section, allow);
        return allow;
    };
    // Switching off drops only the gesture; the menu keeps its items for the next time.
    menuGesture_ = state ? std::make_unique<grid::ContextMenuGesture>(engine(), menu(), opening) : nullptr;
    return true;
}

bool CommandMethods::AddMenuItem(const QString& menuText, int menuID) {
    const auto send = [this, menuID] {
        Q_EMIT control_.OnMenuCommand(menuHit_.at.col, menuHit_.at.row, menuHit_.section, menuID);
    };
    // The ID is fixed when the item is added, but the cell is read when it is chosen. setData()
    // stores the ID for RemoveMenuItem() to find.
    menu().addAction(menuText, &control_, [this, send] { control_.framed(send); })->setData(menuID);
    return true;
}

bool CommandMethods::RemoveMenuItem(int menuID) {
    for (QAction* item : menu().actions()) {
        if (item->data() == menuID) {
            menu().removeAction(item);
            // removeAction() only takes the item out of the menu. Deletion is deferred, since this
            // may run from the item's own handler.
            item->deleteLater();
            return true;
        }
    }
    return false;
}

bool CommandMethods::EmptyMenu() {
    // actions() returns a list of its own, so removal does not disturb the loop. Two items with
    // the same ID both go, because each pass removes one.
    for (const QAction* item : menu().actions())
        RemoveMenuItem(item->data().toInt());
    return true;
}

Status CommandMethods::StartOleDragDrop() {
    return status(changing([this] { grid::dragSelection(engine()); }));
}

void CommandMethods::OleDragDropTarget(bool state) {
    using Phase = grid::DropGesture::Phase;
    const auto accepts = [this](Phase phase, const QMimeData& data, grid::Position at) {
        // As with the menu, silence means consent: a receiver has to clear the flag to refuse this
        // phase.
        bool allow = true;
        switch (phase) {
        case Phase::Enter: Q_EMIT control_.OnOleDragEnter(&data, allow); break;
        case Phase::Over: Q_EMIT control_.OnOleDragOver(&data, at.col, at.row, allow); break;
        case Phase::Drop: Q_EMIT control_.OnOleDragDrop(&data, at.col, at.row, allow); break;
        }
        return allow;
    };
    // Acts only on a real change, so enabling twice keeps the existing gesture.
    if (state != (dropGesture_ != nullptr))
        dropGesture_ = state ? std::make_unique<grid::DropGesture>(engine(), accepts) : nullptr;
}

bool CommandMethods::EnableColSwapping(bool state) {
    swapGesture_ = state ? std::make_unique<grid::ColumnSwapGesture>(engine()) : nullptr;
    return true;
}

bool CommandMethods::SetBallisticMode(int mode) {
    return mode >= 0 && mode <= steepestDragScroll && changing([&] { engine().setDragScrollPower(mode); });
}

bool CommandMethods::SetBallisticDelay(int delay) {
    return delay >= 0 && changing([&] { engine().setDragScrollInterval(delay); });
}

grid::HeldKeyGesture& CommandMethods::heldKeys() {
    // Both key settings share this object, so setting one keeps the other. A negative value is
    // refused before the object is made.
    if (!heldKeys_)
        heldKeys_ = std::make_unique<grid::HeldKeyGesture>(engine());
    return *heldKeys_;
}

bool CommandMethods::SetBallisticKeyMode(int mode) {
    return mode >= 0 && changing([&] { heldKeys().repeatsPerSpeedUp = mode; });
}

bool CommandMethods::SetBallisticKeyDelay(int delay) {
    return delay >= 0 && changing([&] { heldKeys().leastIntervalMs = delay; });
}

grid::Range CommandMethods::allCells() const {
    // Both corners are inclusive: 4 columns and 10 rows end at {3, 9}. An empty sheet gives an end
    // of -1.
    return {{0, 0}, {sheet().columnCount() - 1, sheet().rowCount() - 1}};
}

QPrinter& CommandMethods::printer() {
    // Kept after the first use, so that printing and preview share one printer and its settings.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool CommandMethods::PrintRangeDlg(grid::Range range) {
    return control_.EndEdit() && changing([&] {
               QPrintDialog dialog(&printer(), &control_);
               // printTable() is given a range of cells and no pages, so the dialog does not offer
               // a choice of pages.
               dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
               if (dialog.exec() == QDialog::Accepted)
                   grid::printTable(engine(), range, printOptions_, printer());
           });
}

bool CommandMethods::PrintRangePreview(grid::Range range) {
    return control_.EndEdit() && changing([&] {
               QPrintPreviewDialog preview(&printer(), &control_);
               // The preview may ask for its pages more than once, and each request prints the
               // table anew to the given target. The captured references stay valid because exec()
               // returns only after the preview is closed.
               QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) {
                   control_.framed([&] { grid::printTable(engine(), range, printOptions_, *target); });
               });
               preview.exec();
           });
}

// Gives the place where an option is stored, so that setter and getter share one mapping. A value
// outside the enumeration gives null.
int* CommandMethods::printOption(PrintOption option) {
    switch (option) {
    case PrintOption::TopHeading: return &printOptions_.topHeading;
    case PrintOption::SideHeading: return &printOptions_.sideHeading;
    case PrintOption::LeftMargin: return &printOptions_.leftMargin;
    case PrintOption::TopMargin: return &printOptions_.topMargin;
    case PrintOption::RightMargin: return &printOptions_.rightMargin;
    case PrintOption::BottomMargin: return &printOptions_.bottomMargin;
    case PrintOption::Frames: return &printOptions_.frames;
    }
    return nullptr;
}

Status CommandMethods::PrintSetOption(PrintOption option, int value) {
    // Frames is reduced to 0 or 1, so 5 is stored as 1; the other options keep their number. An
    // unknown option is passed over and reads as 0.
    if (int* stored = printOption(option))
        *stored = option == PrintOption::Frames && value != 0 ? 1 : value;
    return Status::Done;
}

int CommandMethods::PrintGetOption(PrintOption option) {
    const int* stored = printOption(option);
    return stored ? *stored : 0;
}

}  // namespace gridctl
