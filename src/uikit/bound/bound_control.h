/// What ties one widget to its data and to the control manager. There is a subclass for each kind of widget.
#pragma once

#include "uikit/manager/declaration.h"
#include "uikit/manager/edit_tools.h"
#include "uikit/manager/sources.h"

class QHelpEvent;

namespace uikit {

class CzqControlManager;

/// It watches its widget's events and calls the hooks below, each inside an error trap. It is held by
/// `shared_ptr`, because a form may free its manager from within an event.
class BoundControl : public QObject, public std::enable_shared_from_this<BoundControl> {
public:
    /// In the order in which the manager visits them.
    enum class Kind { TextBox, RichText, ComboBox, CheckBox, TreeGrid, Option, Button, TreeView, ListBox, Label };

    /// Null for a kind of widget that cannot be bound.
    static std::shared_ptr<BoundControl> make(QWidget* widget, CzqControlManager& manager);

    /// Finds the data, shows it, and starts watching.
    void SetParam();
    /// Stops watching. No event is raised afterwards.
    void release();

    Kind kind() const { return kind_; }
    const QString& name() const { return name_; }
    /// Null once the widget is gone.
    QWidget* GetControl() const { return widget_; }
    /// Null for a control without one.
    const datalink::DatasourcePtr& GetZqDatasource() const { return source_.datasource; }
    /// Those of the data source if there is one, else the control's own.
    datalink::CZQCMProperties& GetZqCMProperties();
    /// Being edited, even while a menu or another program has the keyboard.
    bool hasFocus() const;

    /// Shows the stored value.
    virtual void RefreshCtl() {}
    /// The same after a change was taken back; a grid stays where it is.
    virtual void showStored() { RefreshCtl(); }
    /// Stores the shown value.
    virtual void WriteValue() {}
    /// If the control has the focus, finishes its edit as leaving it would.
    virtual void WriteValueFocus() {}
    virtual void Visible(bool bVisible);
    /// Unless a kind knows better, locking is disabling.
    virtual void Locked(bool bLocked);
    virtual bool IsLocked();
    virtual void Enabled(bool bEnabled);
    virtual void RefreshPopupAB();
    /// A tool of the menu bar was clicked while the control has the focus.
    virtual void perform(EditTool) {}

    /// Runs `work` and passes a failure up with the control's name on a further line.
    void naming(const forms::Action& work) const;

protected:
    BoundControl(Kind kind, QWidget* widget, CzqControlManager& manager);

    virtual void bind() {}
    /// After `release`, if the widget is still there.
    virtual void unbind() {}
    virtual ToolStates toolStates() { return {}; }
    virtual void gotFocus() {}
    virtual void lostFocus() {}
    // These two answer true if the event is dealt with.
    /// Here Enter moves on to the next control.
    virtual bool keyPressed(QKeyEvent& key);
    virtual bool otherEvent(QEvent&) { return false; }
    virtual void showToolTip(const QHelpEvent& event);
    /// Here there is no menu.
    virtual void contextMenuRequested() {}

    CzqControlManager& manager() const { return manager_; }
    const Declaration& declaration() const;
    int column() const { return source_.column; }
    datalink::ColumnSettings& settings() { return GetZqCMProperties().column(column()); }
    bool isReleased() const { return released_; }
    /// How the widget got the focus last.
    Qt::FocusReason focusReason() const { return focusReason_; }
    /// Whether the form has the control enabled, which `Locked` respects.
    void rememberEnabled(bool bEnabled) { enabled_ = bEnabled; }
    /// The enabled state the form gave last.
    bool isEnabled() const { return enabled_; }

    /// Finds the control's data source and shows a failure. The control then works on without one.
    void resolveSource();
    /// For a control that makes its data source itself.
    void setSource(Resolution source) { source_ = std::move(source); }
    /// The stored value as the user sees it.
    core::Variant storedValue() const;
    /// False after a failure, which has been shown.
    bool store(const core::Variant& shown);
    /// The declared entries, as the form's handler leaves them.
    datalink::CEnumsCollection fetchEntries(int nCol);
    /// Gives the data source the bit that this column stands for.
    void fetchBitMask(int nCol);
    /// Runs the declaration's own action.
    void notifyChanged();
    /// That action, then `AfterValueChange` and `DoCalc`.
    void raiseDoCalc(int nCol = -1, int lZqRsPos = -1);
    /// Runs `work`, which stores the user's value and raises `DoCalc`, as one change of the manager: what the
    /// calculation stores goes into the same transaction, and a refused outcome takes the value back.
    void changing(const forms::Action& work);

    /// As the Tab key does. From the last field of a dialog, Enter presses the default button.
    void moveFocus(const QKeyEvent& key);
    void ShowPopupMenu();
    /// For a widget whose focus events go to its children.
    void beginFocus();
    void endFocus();
    /// Connects a signal of the widget, inside an error trap and until `release`.
    template <class Sender, class Signal>
    void watch(Sender* sender, Signal signal, const char* routine, forms::Action work) {
        connect(sender, signal, this, [this, routine, work = std::move(work)] { run(routine, work); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run(const char* routine, const forms::Action& work);
    bool dispatch(QEvent& event);

    Kind kind_;
    QPointer<QWidget> widget_;
    QString name_;
    CzqControlManager& manager_;
    datalink::CZQCMProperties ownProperties_;
    int helpContext_;
    Resolution source_;
    bool enabled_ = true;
    bool released_ = false;
    Qt::FocusReason focusReason_ = Qt::OtherFocusReason;
};

}  // namespace uikit
