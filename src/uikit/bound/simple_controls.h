/// The bound controls that take no typed text.
#pragma once

#include "uikit/bound/bound_control.h"

class QCheckBox;
class QListWidget;
class QTreeWidget;

namespace uikit {

/// For a yes/no column, or for one bit of a flag column.
class CzqCheckBox final : public BoundControl {
public:
    CzqCheckBox(QCheckBox* box, CzqControlManager& manager);

    void RefreshCtl() override;
    void WriteValue() override;
    bool IsLocked() override { return settings().locked; }
    void Enabled(bool bEnabled) override;

private:
    void bind() override;
    bool keyPressed(QKeyEvent& key) override;
    void clicked();

    QCheckBox& box_;
};

/// For an enumeration. A list of which several entries can be selected has no value.
class CzqListBox final : public BoundControl {
public:
    CzqListBox(QListWidget* list, CzqControlManager& manager);

    void RefreshCtl() override;
    void WriteValue() override;

private:
    void bind() override;
    int selectedValue() const;
    void rowChanged();

    QListWidget& list_;
    datalink::CEnumsCollection entries_;
    bool reading_ = false;
};

/// An option button, a command button or a label: no value, but tooltips, help, locking and the Enter key.
class BoundWithoutValue final : public BoundControl {
public:
    BoundWithoutValue(Kind kind, QWidget* widget, CzqControlManager& manager) : BoundControl(kind, widget, manager) {}

    /// A command button keeps no enabled state of its own: unlocking it enables it, also after the form was
    /// disabled. A label, which takes no input, shows the lock as it is given: locked, it is drawn enabled.
    void Locked(bool bLocked) override;
    /// For a label, whether it is drawn enabled.
    bool IsLocked() override;

private:
    bool keyPressed(QKeyEvent& key) override;
};

/// The form fills the tree itself. Bound, it gets tooltips for its nodes, the context menu and the editing tools.
class CzqTreeView final : public BoundControl {
public:
    CzqTreeView(QTreeWidget* tree, CzqControlManager& manager);

    /// The tree is sent the tool's usual key.
    void perform(EditTool tool) override;

private:
    void bind() override;
    void unbind() override;
    bool keyPressed(QKeyEvent& key) override;
    bool otherEvent(QEvent& event) override;
    void showToolTip(const QHelpEvent& event) override;
    void contextMenuRequested() override;

    QTreeWidget& tree_;
    Qt::FocusPolicy focusPolicy_ = Qt::StrongFocus;  ///< the tree's own
};

}  // namespace uikit
