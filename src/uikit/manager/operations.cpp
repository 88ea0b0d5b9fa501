// What a form can ask of its bound controls through the manager.
#include "datalink/source/datasource.h"
#include "platform/core/error_context.h"
#include "uikit/bound/combo_box.h"
#include "uikit/manager/control_manager.h"

#include <QGroupBox>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>

namespace uikit {
namespace {

using namespace datalink;

/// A widget that only arranges others.
bool isContainer(const QWidget* widget) {
    // A widget with a declaration or with a control manager as direct child counts as one control,
    // even if it has a layout.
    if (declarationOf(widget) || widget->findChild<CzqControlManager*>(QString(), Qt::FindDirectChildrenOnly))
        return false;
    return widget->layout() || qobject_cast<const QScrollArea*>(widget) || qobject_cast<const QSplitter*>(widget) ||
           qobject_cast<const QTabWidget*>(widget);
}

/// Works through `controls` and shows a failure as "<routine> (Control: <name>):" and the failure's own text on the
/// next line; the control named is the one at hand when it failed. The first failure ends the work.
void forEachControl(const char* routine, const Controls& controls, const std::function<void(const ControlRef&)>& work) {
    // Declared outside the try block so that the name is still known once the work has failed.
    QString current;
    std::exception_ptr failure;
    try {
        for (const ControlRef& reference : controls) {
            current = reference.name();
            work(reference);
        }
        return;
    } catch (...) {
        failure = std::current_exception();
    }
    const QString control = current.isEmpty() ? QString() : "(Control: " + current + ")";
    // Thrown again inside the guard, so that the guard handles the original exception. The prefix
    // can't be built earlier, as it needs the name of the control that failed.
    core::guardedWith(QString(routine) + ' ' + control + ":\r\n", [&] { std::rethrow_exception(failure); });
}

void collectControls(const QWidget& parent, Controls& found) {
    // The content of a scroll area hangs below its viewport, so the search for direct children
    // must start there.
    const auto* area = qobject_cast<const QScrollArea*>(&parent);
    for (QWidget* child : (area ? area->viewport() : &parent)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Separate windows and the parts that Qt itself adds to tab widgets and splitters are not
        // controls of the form.
        if (child->isWindow() || forms::isAttached(child) || child->inherits("QTabBar") ||
            child->inherits("QSplitterHandle"))
            continue;
        // A group box with a layout passes both tests: it is listed itself, and its contents
        // follow it. Other containers are left out and only their contents are listed.
        if (!isContainer(child) || qobject_cast<QGroupBox*>(child))
            found.push_back(child);
        if (isContainer(child))
            collectControls(*child, found);
    }
}

}  // namespace

void CzqControlManager::RefreshCtls() {
    refreshWhere([](const BoundControl&) { return true; });
}

void CzqControlManager::RefreshCtls(const QStringList& names) {
    for (const QString& name : names)
        RefreshCtl(name);
}

void CzqControlManager::RefreshCtls(const Source& source) {
    // A recordset selects the controls whose column 0 it feeds, even through different data
    // sources. Without one, the control must use the very same data source object. A control
    // without a data source never matches.
    refreshWhere([&](const BoundControl& control) {
        const DatasourcePtr& own = control.GetZqDatasource();
        return own && (source.recordset ? recordsetOf(own.get()) == source.recordset : own == source.datasource);
    });
}

// The first refresh that fails ends the loop, so the controls after it are not refreshed.
void CzqControlManager::refreshWhere(const std::function<bool(const BoundControl&)>& wanted) {
    for (const auto& control : GetAllZQCMClasses())
        if (wanted(*control) && !core::guardedWith("CzqControlManager->RefreshCtls:  obj " + control->name() + "\r\n",
                                                   [&] { control->RefreshCtl(); }))
            return;
}

// An unknown name is passed over without a message. The guard covers a single control, so in a
// list of names each one gets its own.
void CzqControlManager::RefreshCtl(const QString& sCtlName) {
    if (const auto control = FindZQCMClass(sCtlName))
        core::guardedWith("CzqControlManager->RefreshCtl:  Object " + control->name() + ":\r\n",
                          [&] { control->RefreshCtl(); });
}

void CzqControlManager::RefreshCombobox(const QString& sComboboxName) {
    const auto control = FindZQCMClass(sComboboxName);
    if (!control)
        return;
    // The type is tested inside the guard, so a control that is no combo box is reported in the
    // same way as a failed refresh. An unknown name has already returned quietly.
    core::guardedWith("CzqControlManager->RefreshCombobox:  Object " + control->name() + ":\r\n", [&] {
        auto* combo = dynamic_cast<CzqComboBox*>(control.get());
        if (!combo)
            throw core::Error("Übergebener Controlname ist keine Combobox");
        combo->RefreshCombobox();
    });
}

void CzqControlManager::WriteCtl(const QStringList& names) {
    // One guard spans the whole loop: after a failure the remaining names are not written, while
    // the values written before it stay.
    core::guarded("CzqControlManager->WriteCtl", [&] {
        for (const QString& name : names)
            if (const auto control = FindZQCMClass(name))
                control->WriteValue();
    });
}

void CzqControlManager::WriteValueFocus() {
    core::guarded("CzqControlManager->WriteValueFocus", [this] {
        for (const auto& control : GetAllZQCMClasses())
            control->WriteValueFocus();
    });
}

void CzqControlManager::ChangeUnit(const QString& sCtlName, const QString& sTypDerEinheit, int nID, bool bRedraw) {
    core::guarded("CzqControlManager->ChangeUnit", [&] {
        // Here an unknown name is an error, unlike in the refresh methods, and so is a control
        // that is not a text box.
        const auto box = std::dynamic_pointer_cast<CzqTextBox>(required(sCtlName, core::errc::application));
        if (!box)
            throw core::Error("Methode wird nur für Textboxen unterstützt!");
        box->ChangeUnit(sTypDerEinheit, nID, bRedraw);
    });
}

RecordsetPtr CzqControlManager::GetZqRecordsetCtl(const QString& sCtlName) const {
    // An unknown name needs no test of its own: it gives a null data source, for which
    // `recordsetOf` returns null.
    return recordsetOf(GetZqDatasource(sCtlName).get());
}

DatasourcePtr CzqControlManager::GetZqDatasource(const QString& sCtlName) const {
    const auto control = FindZQCMClass(sCtlName);
    return control ? control->GetZqDatasource() : nullptr;
}

// The result points at the object that the control hands out by reference. The caller does not own
// it and must expect null for an unknown name.
CZQCMProperties* CzqControlManager::GetZqCMProperties(const QString& sCtlName) const {
    const auto control = FindZQCMClass(sCtlName);
    return control ? &control->GetZqCMProperties() : nullptr;
}

void CzqControlManager::ChangeZqRecordset(const QString& sCtlName, const RecordsetPtr& NewZqRecordset, bool bRefresh) {
    const auto control = FindZQCMClass(sCtlName);
    if (!control)
        return;
    core::guarded("CzqControlManager->ChangeZqRecordset", [&] {
        control->naming([&] {
            // Only a control whose column 0 is already fed by a recordset gets the new one; an
            // unbound control keeps its source. The refresh does not depend on this.
            if (recordsetOf(control->GetZqDatasource().get()))
                control->GetZqDatasource()->ChangeZqRecordset(0, NewZqRecordset);
            if (bRefresh)
                control->RefreshCtl();
        });
    });
}

// The old recordset is taken by value. If the caller passes the pointer held by a data source, a
// reference to it would change with the first replacement, and later controls would no longer
// match.
void CzqControlManager::ChangeZqRecordsetZqRs(RecordsetPtr OldZqRecordset, const RecordsetPtr& NewZqRecordset) {
    core::guarded("CzqControlManager->ChangeZqRecordsetZqRs", [&] {
        // The test for null matters: `recordsetOf` also gives null for a control without a
        // recordset or data source, so a null argument would match these. Where controls share a
        // data source, the first one changes it and the others no longer match.
        for (const auto& control : GetAllZQCMClasses())
            if (OldZqRecordset && recordsetOf(control->GetZqDatasource().get()) == OldZqRecordset)
                control->GetZqDatasource()->ChangeZqRecordset(0, NewZqRecordset);
    });
}

void CzqControlManager::VisibleCtl(const QString& sCtlName, bool bVisible) {
    if (const auto control = FindZQCMClass(sCtlName))
        core::guarded("CzqControlManager->VisibleCtl", [&] { control->Visible(bVisible); });
}

void CzqControlManager::VisibleCtls(const Controls& vCtls, bool bVisible) {
    forEachControl("CzqControlManager->VisibleCtls", vCtls, [&](const ControlRef& reference) {
        QWidget* widget = reference.in(*container_);
        // A bound control is switched through its own method, any other directly as a widget.
        if (const auto control = boundTo(widget))
            control->Visible(bVisible);
        else
            widget->setVisible(bVisible);
    });
}

void CzqControlManager::LockedCtl(const QString& sCtlName, bool bLocked) {
    if (const auto control = FindZQCMClass(sCtlName))
        core::guarded("CzqControlManager->LockedCtl", [&] { control->Locked(bLocked); });
}

void CzqControlManager::LockedCtls(const QStringList& names, bool bLocked) {
    for (const QString& name : names)
        LockedCtl(name, bLocked);
}

bool CzqControlManager::IsLockedCtl(const QString& sCtlName) const {
    // Stays the answer if the name is unknown and the guard reports the error.
    bool locked = false;
    core::guarded("CzqControlManager->IsLockedCtl",
                  [&] { locked = required(sCtlName, core::errc::objectBase)->IsLocked(); });
    return locked;
}

bool CzqControlManager::IsVisibleCtl(const QString& sCtlName) const {
    bool visible = false;
    core::guarded("CzqControlManager->IsVisibleCtl",
                  [&] { visible = !forms::wasHidden(required(sCtlName, core::errc::objectBase)->GetControl()); });
    return visible;
}

void CzqControlManager::SetEnabledCtls(bool bEnabled, const Controls& ctls, const Controls& aNotAttentionControls) {
    std::vector<const QWidget*> exceptions;
    // The exceptions are looked up before anything is switched, so a failure here leaves all
    // controls as they were.
    if (!core::guardedWith("CzqControlManager->SetEnabledCtrls :\r\n", [&] {
            for (const ControlRef& reference : aNotAttentionControls)
                exceptions.push_back(reference.in(*container_));
        }))
        return;
    forEachControl("CzqControlManager->SetEnabledCtrls", ctls, [&](const ControlRef& reference) {
        QWidget* widget = reference.in(*container_);
        // Qt disables the children along with their parent. When disabling, a widget that contains
        // an exception is therefore spared too: with a button as exception, the frame around it
        // stays enabled. When enabling, only the exception itself is skipped.
        const auto spares = [&](const QWidget* kept) {
            return kept == widget || (!bEnabled && widget->isAncestorOf(kept));
        };
        if (std::ranges::any_of(exceptions, spares))
            return;
        if (const auto control = boundTo(widget))
            control->Enabled(bEnabled);
        else
            widget->setEnabled(bEnabled);
    });
}

// The order is that of the walk: a listed group box comes before its contents.
Controls CzqControlManager::GetControls() const {
    Controls all;
    collectControls(*container_, all);
    return all;
}

void CzqControlManager::RefreshPopupAB(const QString& sCtlName) {
    core::guarded("CzqControlManager->RefreshPopupAB",
                  [&] { required(sCtlName, core::errc::objectNotSet)->RefreshPopupAB(); });
}

QWidget* CzqControlManager::GetTabCtrl(TabCtrl_t_ TabCtrl) const {
    QWidget* window = container_->window();
    QWidget* found = nullptr;
    // The focus chain is a ring, so the walk ends when it is back at the window. The first stop
    // found is kept unless the last is asked for, when each later one replaces it. With A, a
    // disabled B and C, the results are A and C.
    for (QWidget* widget = window->nextInFocusChain(); widget != window; widget = widget->nextInFocusChain()) {
        // A widget with a focus proxy passes the focus on to another widget, so it is not a stop
        // itself. Visibility is judged relative to the container, which gives a result even while
        // the form is not yet shown.
        const bool isStop = (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->focusProxy();
        if (isStop && container_->isAncestorOf(widget) && widget->isVisibleTo(container_) &&
            (!found || TabCtrl == tcLast))
            found = widget;
    }
    return found;
}

void CzqControlManager::SetFocusTabCtrl(TabCtrl_t_ TabCtrl) const {
    // With this reason a control reacts as if reached by the Tab key; a QLineEdit, for example,
    // selects its text. Without any tab stop the focus stays where it is.
    if (QWidget* widget = GetTabCtrl(TabCtrl))
        widget->setFocus(Qt::TabFocusReason);
}

// Never returns null but throws, so it has to be called inside a guard. The caller chooses the
// error number.
std::shared_ptr<BoundControl> CzqControlManager::required(const QString& sCtlName, std::int32_t errorNumber) const {
    if (auto control = FindZQCMClass(sCtlName))
        return control;
    throw core::Error(errorNumber, "Control " + sCtlName + " nicht gefunden!");
}

// Compares the widget itself: a child widget inside a bound control is not found, and callers
// treat it as unbound.
std::shared_ptr<BoundControl> CzqControlManager::boundTo(const QWidget* widget) const {
    const auto found = std::ranges::find(controls_, widget, &BoundControl::GetControl);
    return found == controls_.end() ? nullptr : *found;
}

}  // namespace uikit
