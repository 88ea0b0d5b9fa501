/*
 * Connects check boxes, lists, trees and value-less widgets to the form. For the check box and the
 * list, `bind` resolves the source and `RefreshCtl` shows the stored value; a user's change then
 * runs through `store`, and is followed by `raiseDoCalc` if it was stored or by another
 * `RefreshCtl` if it was refused. Without a source a change is merely announced with
 * `notifyChanged`. The tree stores nothing and deals with focus, keys and tooltips instead.
 */
#include "uikit/bound/simple_controls.h"

#include "platform/core/error_context.h"
#include "uikit/manager/tooltip.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTreeWidget>

namespace uikit {

using namespace datalink;

CzqCheckBox::CzqCheckBox(QCheckBox* box, CzqControlManager& manager)
    : BoundControl(Kind::CheckBox, box, manager), box_(*box) {}

void CzqCheckBox::bind() {
    // Connected before the source is looked up, so that a box without one still reports its
    // clicks. `clicked` is emitted for the user's clicks and not by setCheckState, so `RefreshCtl`
    // cannot set off a store.
    watch(&box_, &QCheckBox::clicked, "CzqCheckBox->Click", [this] { clicked(); });
    core::guardedWith("CzqCheckBox->SetCheckBoxRef(" + name() + "): \r\n", [this] {
        resolveSource();
        if (!GetZqDatasource())
            return;
        if (settings().type == TypBF)
            fetchBitMask(column());
        else if (settings().type != TypB)
            throw core::Error("Datentyp muss BF oder B sein.");
        RefreshCtl();
    });
}

void CzqCheckBox::RefreshCtl() {
    if (!GetZqDatasource())
        return;
    const core::Variant value = storedValue();
    // A missing value is shown as unchecked.
    box_.setCheckState(value.hasValue() && value.toBool() ? Qt::Checked : Qt::Unchecked);
}

void CzqCheckBox::WriteValue() {
    if (GetZqDatasource())
        store(box_.checkState() == Qt::Checked);
}

void CzqCheckBox::Enabled(bool bEnabled) {
    // A box locked by its settings is left as it is, and only remembers that the form is enabled again.
    if (bEnabled && settings().locked)
        return rememberEnabled(true);
    BoundControl::Enabled(bEnabled);
}

bool CzqCheckBox::keyPressed(QKeyEvent& key) {
    if (key.key() != Qt::Key_Down)
        return BoundControl::keyPressed(key);
    moveFocus(key);
    return true;
}

void CzqCheckBox::clicked() {
    if (!GetZqDatasource())
        return notifyChanged();
    bool stored = false;
    changing([&] {
        stored = store(box_.checkState() == Qt::Checked);
        if (stored)
            raiseDoCalc();
    });
    // The click has already changed the box, so a refused value must be read back or the box would
    // show something that is not stored.
    if (!stored)
        RefreshCtl();
}

CzqListBox::CzqListBox(QListWidget* list, CzqControlManager& manager)
    : BoundControl(Kind::ListBox, list, manager), list_(*list) {}

void CzqListBox::bind() {
    // A list with another selection mode gets neither source, entries nor signal here; the items
    // the form gave it stay.
    if (list_.selectionMode() != QAbstractItemView::SingleSelection)
        return;
    core::guardedWith("CzqListBox->SetListboxRef(" + name() + "): ", [this] {
        resolveSource();
        entries_ = fetchEntries(column());
        list_.clear();
        // `RefreshCtl` uses the result of `GetListIndex` as a row number, so the rows must keep
        // the order of `entries_`. The way back, in `selectedValue`, goes by the text, which
        // therefore must be the unaltered description.
        for (const auto& entry : entries_.GetDicEnums())
            list_.addItem(entry.description);
        RefreshCtl();
    });
    // Connected last, so that clearing and filling the list is not taken for a choice by the user.
    watch(&list_, &QListWidget::currentRowChanged, "CzqListBox->Click", [this] { rowChanged(); });
}

void CzqListBox::RefreshCtl() {
    // setCurrentRow emits currentRowChanged at once, and `rowChanged` would store the value just
    // read. The flag stops that and falls back to its former value on leaving, also after an
    // exception.
    const QScopedValueRollback reading(reading_, true);
    if (GetZqDatasource())
        list_.setCurrentRow(entries_.GetListIndex(storedValue().toInt()));
}

void CzqListBox::WriteValue() {
    if (GetZqDatasource())
        store(selectedValue());
}

int CzqListBox::selectedValue() const {
    return entries_.GetEnum(list_.currentItem() ? list_.currentItem()->text() : QString());
}

void CzqListBox::rowChanged() {
    // Row -1 means that no row is current, as after clearing the list; there is nothing to store
    // then.
    if (reading_ || list_.currentRow() < 0)
        return;
    if (!GetZqDatasource())
        return notifyChanged();
    bool stored = false;
    changing([&] {
        stored = store(selectedValue());
        if (stored)
            raiseDoCalc();
    });
    if (!stored)
        RefreshCtl();
}

// While `isEnabled()` is false, a label's widget is left alone and only the setting changes.
// Otherwise `Locked(true)` enables the label's widget and `Locked(false)` disables it, the reverse
// of a button. An option button leaves everything to the base class.
void BoundWithoutValue::Locked(bool bLocked) {
    if (kind() == Kind::Label) {
        if (isEnabled())
            GetControl()->setEnabled(bLocked);
    } else if (kind() == Kind::Button) {
        GetControl()->setEnabled(!bLocked);
    } else {
        return BoundControl::Locked(bLocked);
    }
    settings().locked = bLocked;
}

bool BoundWithoutValue::IsLocked() {
    // A label answers from its widget and not from `settings().locked`, so the two can differ if
    // it was locked while disabled.
    return kind() == Kind::Label ? GetControl()->isEnabled() : BoundControl::IsLocked();
}

bool BoundWithoutValue::keyPressed(QKeyEvent& key) {
    if (key.key() != Qt::Key_Down || kind() != Kind::Button)
        return BoundControl::keyPressed(key);
    moveFocus(key);
    return true;
}

CzqTreeView::CzqTreeView(QTreeWidget* tree, CzqControlManager& manager)
    : BoundControl(Kind::TreeView, tree, manager), tree_(*tree) {}

void CzqTreeView::perform(EditTool tool) {
    static const std::map<EditTool, QKeyCombination> keys = {
        {EditTool::Cut, Qt::CTRL | Qt::Key_X},
        {EditTool::Copy, Qt::CTRL | Qt::Key_C},
        {EditTool::Paste, Qt::CTRL | Qt::Key_V},
        {EditTool::Delete, Qt::Key_Delete},
    };
    // A tool without an entry in the table, such as the selection list, does nothing in a tree.
    if (const auto key = keys.find(tool); key != keys.end())
        sendToolKey(tree_, key->second);
}

void CzqTreeView::bind() {
    // A right click opens the menu of the control being edited and must not take the focus from it; the other
    // buttons give the focus below, as the tree itself would.
    focusPolicy_ = tree_.focusPolicy();
    // Only the click bit goes: StrongFocus, 11, becomes 9 and the tree can still be reached with
    // Tab. The old policy is kept for `otherEvent` and `unbind`.
    tree_.setFocusPolicy(static_cast<Qt::FocusPolicy>(focusPolicy_ & ~Qt::ClickFocus));
}

void CzqTreeView::unbind() {
    tree_.setFocusPolicy(focusPolicy_);
}

bool CzqTreeView::keyPressed(QKeyEvent& key) {
    const bool arrow =
        key.key() == Qt::Key_Left || key.key() == Qt::Key_Up || key.key() == Qt::Key_Right || key.key() == Qt::Key_Down;
    if (!arrow)
        HideTooltipOf(&tree_);
    // The Enter that ends the renaming of a node comes up from its editor, and is not meant to move on.
    return tree_.hasFocus() && BoundControl::keyPressed(key);
}

bool CzqTreeView::otherEvent(QEvent& event) {
    // A turn of the wheel brings another node under the resting mouse, and the tooltip would name the one before.
    if (event.type() == QEvent::MouseButtonRelease || event.type() == QEvent::Wheel)
        HideTooltipOf(&tree_);
    if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseButtonDblClick)
        return false;
    // Tests the policy saved by `bind`, as the tree's present one has lost the click bit. A tree
    // that never took focus on a click still does not.
    if (static_cast<QMouseEvent&>(event).button() == Qt::RightButton)
        HideTooltipOf(&tree_);
    else if (focusPolicy_ & Qt::ClickFocus)
        tree_.setFocus(Qt::MouseFocusReason);
    return false;
}

void CzqTreeView::showToolTip(const QHelpEvent& event) {
    // Nodes are located in viewport coordinates, which leave out the frame and the header.
    ShowToolTipTreeView(tree_, tree_.viewport()->mapFromGlobal(event.globalPos()), manager());
}

void CzqTreeView::contextMenuRequested() {
    HideTooltipOf(&tree_);
    ShowPopupMenu();
}

}  // namespace uikit
