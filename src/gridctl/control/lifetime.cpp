// The control's construction, and what writing its properties does.
#include "gridctl/automation/cell_methods.h"
#include "gridctl/automation/command_methods.h"
#include "gridctl/automation/sheet_methods.h"
#include "gridctl/checks.h"
#include "gridctl/engine/bound_grid.h"

#include <QEvent>
#include <QHBoxLayout>

namespace gridctl {
namespace {

// Default widths of a data column in run and design mode; applyProperties() picks one by mode,
// while the heading at the side has the same width in both.
constexpr int runColumnWidth = 20;
constexpr int designColumnWidth = 95;
constexpr int sideHeadingWidth = 20;

}  // namespace

// The engine and the three method objects get a reference to a control that is still being built.
// What needs the finished members, above all applying the properties, therefore happens in the
// body.
CGridctlCtrl::CGridctlCtrl(GridProperties properties, QWidget* parent, Mode mode)
    : QWidget(parent), properties_(std::move(properties)), mode_(mode), engine_(std::make_unique<CZqUGCtrl>(*this)),
      cells_(std::make_unique<CellMethods>(*this)), sheets_(std::make_unique<SheetMethods>(*this)),
      commands_(std::make_unique<CommandMethods>(*this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(engine_.get());
    // Focus given to the control goes to the engine, which handles the keyboard.
    setFocusProxy(engine_.get());
    setSizePolicy(engine_->sizePolicy());
    // This comes before the properties are applied, so a control in design mode emits nothing, not
    // even during its own set-up.
    blockSignals(!running());
    framed([this] { applyProperties(); });
    // Reset last: applying the properties runs through setters that store values, and a new
    // control has to start as unmodified.
    modified_ = false;
}

CGridctlCtrl::~CGridctlCtrl() {
    // The engine emits the control's signals, for example when it loses focus, and it is destroyed
    // only after this body. Blocking here keeps the tear-down from reaching connected slots.
    blockSignals(true);
}

// Brings the given properties into a consistent state first and then builds the sheet from them,
// so the engine gets only combinations that the setters would also allow.
void CGridctlCtrl::applyProperties() {
    GridProperties& given = properties_;
    // A list needs one column and a tree minTreeColumns: a count of 0 becomes 1 in a list, and 2
    // becomes 4 in a tree.
    given.CountCols = std::max(given.CountCols, given.TreeModus ? minTreeColumns : 1);
    // AllowUpdate is settled before AllowAddNew because the next line reads it. With AllowAddNew
    // on and AllowUpdate off in a list, AllowAddNew ends up off; a tree always ends up with
    // updating on, adding and deleting off.
    given.AllowUpdate = given.AllowUpdate || given.TreeModus;
    given.AllowAddNew = given.AllowAddNew && given.AllowUpdate && !given.TreeModus;
    given.AllowDelete = given.AllowDelete && !given.TreeModus;

    grid::Sheet& sheet = engine_->sheet();
    sheet.rows().setDefaultSize(engine_->lineHeight());
    sheet.rows().setHeadingExtent(engine_->lineHeight());
    sheet.cols().setDefaultSize(running() ? runColumnWidth : designColumnWidth);
    sheet.cols().setHeadingExtent(sideHeadingWidth);
    // Design mode shows one row as a sample; a running grid stays empty until a source is bound.
    sheet.setRowCount(running() ? 0 : 1);
    engine_->SetNumberColumns(given.CountCols);
    // Must follow the heading extents set above, since SetTreeModus() puts them back to 0.
    if (given.TreeModus)
        engine_->SetTreeModus(given.TreeCountRows);
    // Design mode needs only the shape. Permissions, scroll bar, fixed widths and pointers reach
    // the engine only in a running grid.
    if (!running())
        return;

    // No source is bound yet, so this stores the flag without touching rows. That is why it may
    // come before SetAllowUpdate() here.
    engine_->SetAllowAddNew(given.AllowAddNew);
    engine_->SetAllowUpdate(given.AllowUpdate);
    engine_->settings.allowDelete = given.AllowDelete;
    engine_->settings.fetchesAllItems = given.EventFetchDLItems;
    engine_->allowHorizontalBar(given.ShowHScroll);
    applyAllColsWidthFixed();
    setOfficeCursors(given.OfficeCursors);
    if (!given.Enabled)
        setEnabled(false);
}

bool CGridctlCtrl::event(QEvent* event) {
    // WA_ForceDisabled is set when the widget itself was disabled, not when it is merely disabled
    // along with its parent. Disabling the whole form therefore leaves the stored property alone.
    if (event->type() == QEvent::EnabledChange) {
        store(properties_.Enabled, !testAttribute(Qt::WA_ForceDisabled));
    } else if (event->type() == QEvent::Show && !std::exchange(setUp_, true)) {
        // setUp_ turns true with the first show event, so later ones skip this redraw.
        framed([this] { engine_->redraw(); });
    }
    return QWidget::event(event);
}

// A count that is too small for a tree is reported and then raised, not refused: 2 brings the
// message and stores 4. In a list anything below 1 silently becomes 1.
void CGridctlCtrl::setCountCols(int count) {
    if (TreeModus() && count < minTreeColumns)
        core::ui().message({QString("Ein Tree benötigt mindestens %1 Spalten.").arg(minTreeColumns)});
    store(properties_.CountCols, std::max(count, TreeModus() ? minTreeColumns : 1));
    framed([this] { engine_->SetNumberColumns(properties_.CountCols); });
}

void CGridctlCtrl::setTreeModus(bool tree) {
    store(properties_.TreeModus, tree);
    framed([&] {
        if (running())
            ZQ_UNREACH("Sie können während der Laufzeit nicht den TreeModus ändern!");
        if (!tree)
            return;
        // TreeModus is already stored at this point, so setCountCols() applies the minimum for
        // trees.
        setCountCols(minTreeColumns);
        // The same permissions that applyProperties() enforces for a tree. They are written to the
        // properties alone, because the engine takes permissions only in run mode.
        properties_.AllowAddNew = false;
        properties_.AllowUpdate = true;
        properties_.AllowDelete = false;
    });
}

void CGridctlCtrl::setTreeCountRows(int count) {
    // At design time the count is at least 1, so 0 is stored as 1.
    store(properties_.TreeCountRows, running() ? count : std::max(count, 1));
    if (running())
        framed([] { ZQ_UNREACH("Sie können während der Laufzeit nicht die Anzahl der Zeilen ändern!"); });
}

void CGridctlCtrl::setEventFetchDLItems(bool fetch) {
    store(properties_.EventFetchDLItems, fetch);
    framed([&] {
        if (running())
            ZQ_UNREACH("Die Eigenschaft EventFetchDLItemsChanged ist nur während der Design-Time änderbar.");
        engine_->settings.fetchesAllItems = fetch;
    });
}

// Adding rows implies updating them: switching this on also switches AllowUpdate on, while
// switching it off leaves AllowUpdate as it is.
void CGridctlCtrl::setAllowAddNew(bool allow) {
    store(properties_.AllowAddNew, allow && !TreeModus());
    properties_.AllowUpdate = AllowUpdate() || AllowAddNew();
    if (!running() || TreeModus())
        return;
    // Updating goes first. The other way round the engine would for a moment allow new rows
    // without being editable, the state that IsAllowEdit() rejects.
    framed([this] {
        engine_->SetAllowUpdate(AllowUpdate());
        engine_->SetAllowAddNew(AllowAddNew());
    });
}

// The counterpart of setAllowAddNew(): taking updating away also takes adding away, but granting
// it doesn't bring adding back. A tree stays updatable whatever is passed.
void CGridctlCtrl::setAllowUpdate(bool allow) {
    store(properties_.AllowUpdate, allow || TreeModus());
    properties_.AllowAddNew = AllowAddNew() && AllowUpdate();
    if (!running())
        return;
    // Here adding goes first, again so that the engine never allows new rows while it isn't
    // editable.
    framed([this] {
        engine_->SetAllowAddNew(AllowAddNew());
        engine_->SetAllowUpdate(AllowUpdate());
    });
}

void CGridctlCtrl::setAllowDelete(bool allow) {
    store(properties_.AllowDelete, allow && !TreeModus());
    engine_->settings.allowDelete = AllowDelete();
}

// Each permission is compared just before it is set, because an earlier call can have changed it.
// With true on a list, setAllowAddNew() has already raised AllowUpdate, and the second step is
// skipped.
void CGridctlCtrl::SetEditabled(bool bValue) {
    if (AllowAddNew() != bValue)
        setAllowAddNew(bValue);
    if (AllowUpdate() != bValue)
        setAllowUpdate(bValue);
    if (AllowDelete() != bValue)
        setAllowDelete(bValue);
}

void CGridctlCtrl::setAllColsWidthFixed(const QString& flags) {
    store(properties_.AllColsWidthFixed, flags);
    if (running())
        applyAllColsWidthFixed();
}

// Stops at the shorter of text and columns. "10" on three columns fixes column 0, lets column 1
// stretch and leaves column 2 as it was.
void CGridctlCtrl::applyAllColsWidthFixed() {
    const QString& flags = properties_.AllColsWidthFixed;
    for (int col = 0; col < flags.size() && engine_->sheet().hasColumn(col); ++col)
        engine_->sheet().column(col).widthFixed = flags[col] != '0';
}

void CGridctlCtrl::setShowHScroll(bool show) {
    store(properties_.ShowHScroll, show);
    framed([&] { engine_->allowHorizontalBar(show); });
}

void CGridctlCtrl::setOfficeCursors(bool use) {
    store(properties_.OfficeCursors, use);
    engine_->settings.pointer = use ? officeCursor() : QCursor();
    SetCursorArrow();
}

// Returns before the event is emitted; that happens when the event loop gets to it. With `this` as
// the context, a call still waiting is dropped if the control is destroyed first.
void CGridctlCtrl::PostMsg(int MsgId) {
    QMetaObject::invokeMethod(
        this, [this, MsgId] { framed([&] { Q_EMIT OnPostMsgEvent(MsgId); }); }, Qt::QueuedConnection);
}

namespace {

constexpr int firstDummyProp = 3;

}  // namespace

// Numbers start at firstDummyProp, so 3 reads index 0. A number outside the array yields an empty
// text here and is ignored by setDummyProp().
QString CGridctlCtrl::DummyProp(int number) const {
    const int index = number - firstDummyProp;
    return index >= 0 && index < std::ssize(dummyProps_) ? dummyProps_[index] : QString();
}

void CGridctlCtrl::setDummyProp(int number, const QString& text) {
    if (const int index = number - firstDummyProp; index >= 0 && index < std::ssize(dummyProps_))
        store(dummyProps_[index], text);
}

// Answers each number with a message and an empty result.
core::Variant CGridctlCtrl::ComMethod(int EnumMethod, const core::Variant&) {
    core::ui().message({QString("ComMethod::Unbekannte Methode: %1").arg(EnumMethod)});
    return {};
}

}  // namespace gridctl
