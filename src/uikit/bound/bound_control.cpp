#include "uikit/bound/bound_control.h"

#include "datalink/source/datasource.h"
#include "platform/core/error.h"
#include "platform/core/settings.h"
#include "uikit/manager/control_manager.h"
#include "uikit/manager/tooltip.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace uikit {
namespace {

using namespace datalink;

/// The one control that is being edited.
std::weak_ptr<BoundControl> focused;

/// A debugging switch: without the hooks, controls keep their own context menus and help key.
bool hooksAreOn() {
    static const bool on = core::setting("debug/CMHooks").value_or("").compare("off", Qt::CaseInsensitive) != 0;
    return on;
}

/// A menu or another program only borrows the keyboard.
bool endsEdit(const QFocusEvent& event) {
    if (event.reason() == Qt::ActiveWindowFocusReason)
        return QApplication::activeWindow() != nullptr;
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::MenuBarFocusReason;
}

bool isEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

QPushButton* defaultButtonOf(const QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isDefault() && button->window() == window)
            return button;
    return nullptr;
}

}  // namespace

BoundControl::BoundControl(Kind kind, QWidget* widget, CzqControlManager& manager)
    : kind_(kind), widget_(widget), name_(widget->objectName()), manager_(manager),
      ownProperties_(declaration().properties), helpContext_(declaration().helpContext) {}

void BoundControl::SetParam() {
    widget_->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget_))
        area->viewport()->installEventFilter(this);
    if (!ownProperties_.VBTooltiptext().isEmpty())
        widget_->setToolTip(ownProperties_.VBTooltiptext());
    bind();
    if (widget_->hasFocus())
        beginFocus();
}

void BoundControl::release() {
    released_ = true;
    if (hasFocus()) {
        focused.reset();
        SetActivebarPopupEnabled({});
    }
    if (widget_)
        unbind();
}

CZQCMProperties& BoundControl::GetZqCMProperties() {
    return source_.datasource ? source_.datasource->ZqCMProperties() : ownProperties_;
}

bool BoundControl::hasFocus() const {
    return focused.lock().get() == this;
}

void BoundControl::Visible(bool bVisible) {
    widget_->setVisible(bVisible);
}

void BoundControl::Locked(bool bLocked) {
    if (enabled_)
        widget_->setEnabled(!bLocked);
    settings().locked = bLocked;
}

bool BoundControl::IsLocked() {
    return forms::isLocked(widget_);
}

void BoundControl::Enabled(bool bEnabled) {
    enabled_ = bEnabled;
    widget_->setEnabled(bEnabled);
}

void BoundControl::RefreshPopupAB() {
    SetActivebarPopupEnabled(toolStates());
}

void BoundControl::naming(const forms::Action& work) const {
    try {
        work();
    } catch (const core::Error& error) {
        throw core::Error(error.number(), error.description() + "\r\nControl: " + name_, error.source());
    }
}

bool BoundControl::keyPressed(QKeyEvent& key) {
    if (isEnter(key))
        moveFocus(key);
    return isEnter(key);
}

void BoundControl::showToolTip(const QHelpEvent&) {
    ShowTooltipWithZQCMProperties(GetZqCMProperties(), column(), manager_, widget_, widget_->toolTip());
}

const Declaration& BoundControl::declaration() const {
    return *declarationOf(widget_);
}

void BoundControl::resolveSource() {
    core::guarded("mZQControlManager->CheckDatasource", [this] {
        naming([this] {
            source_ = CheckDatasource(ownProperties_, manager_.sources());
            if (source_.datasource)
                CheckDatatyp(*source_.datasource, column());
        });
    });
    if (!source_.datasource)
        return;
    connect(source_.datasource.get(), &CZQCMDatasource::UnboundDataGet, this,
            [this](int, RowValues& values) { Q_EMIT manager_.DSUnboundDataGet(name_, values); });
    connect(source_.datasource.get(), &CZQCMDatasource::UnboundDataSet, this,
            [this](int, RowValues& values, bool isNew) { Q_EMIT manager_.DSUnboundDataSet(name_, values, isNew); });
}

core::Variant BoundControl::storedValue() const {
    return source_.datasource->ValueColRow(column());
}

bool BoundControl::store(const core::Variant& shown) {
    return source_.datasource->setValueColRow(column(), currentRow, shown);
}

CEnumsCollection BoundControl::fetchEntries(int nCol) {
    CEnumsCollection entries = declaration().entries.fetch();
    Q_EMIT manager_.FetchEnumsCollection(name_, nCol, entries);
    return entries;
}

void BoundControl::fetchBitMask(int nCol) {
    int mask = declaration().bitMask;
    Q_EMIT manager_.FetchEnumBitFieldMask(name_, nCol, mask);
    source_.datasource->SetEnumBitFieldMask(nCol, mask);
}

void BoundControl::notifyChanged() {
    if (!released_ && !manager_.signalsBlocked() && declaration().changed)
        declaration().changed();
}

void BoundControl::raiseDoCalc(int nCol, int lZqRsPos) {
    notifyChanged();
    if (!released_)
        manager_.RaiseDoCalc(name_, nCol, lZqRsPos);
}

void BoundControl::changing(const forms::Action& work) {
    manager_.change(recordsetOf(source_.datasource.get(), column()), work);
}

void BoundControl::moveFocus(const QKeyEvent& key) {
    const bool backward = isEnter(key) && (key.modifiers() & Qt::ShiftModifier);
    const QPointer<QPushButton> defaultButton = defaultButtonOf(widget_->window());
    // The edit ends first, as the form's answer to it may open or close the field that comes next.
    endFocus();
    if (!widget_ || widget_->window()->focusWidget() != widget_)
        return;
    QKeyEvent tab(QEvent::KeyPress, backward ? Qt::Key_Backtab : Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(widget_, &tab);
    if (widget_ && widget_->hasFocus() && !released_)
        beginFocus();
    else if (isEnter(key) && !backward && defaultButton && defaultButton->hasFocus())
        defaultButton->click();
}

void BoundControl::ShowPopupMenu() {
    RemoveImportExportTools();
    bool cancel = false;
    Q_EMIT manager_.BeforeShowPopupMenu(name_, cancel);
    if (!cancel)
        trackPopupMenu();
}

bool BoundControl::eventFilter(QObject* watched, QEvent* event) {
    // Of a scroll area, the viewport gets the mouse and the area itself the keyboard and the focus.
    const bool ofMouse = event->isPointerEvent() || event->type() == QEvent::ToolTip || event->type() == QEvent::Drop ||
                         event->type() == QEvent::ContextMenu;
    if (released_ || !widget_ || (watched != widget_ && !ofMouse))
        return false;
    bool done = false;
    run("BoundControl->Event", [&] { done = dispatch(*event); });
    return done;
}

void BoundControl::run(const char* routine, const forms::Action& work) {
    if (const auto keepAlive = weak_from_this().lock(); keepAlive && !released_)
        core::guarded(routine, work);
}

bool BoundControl::dispatch(QEvent& event) {
    if (helpContext_ != 0 && hooksAreOn() && forms::takeHelpKey(event)) {
        if (event.type() == QEvent::KeyPress)
            showHelpContext(helpContext_);
        return true;
    }
    switch (event.type()) {
    case QEvent::FocusIn:
        focusReason_ = static_cast<QFocusEvent&>(event).reason();
        beginFocus();
        return false;
    case QEvent::FocusOut:
        if (endsEdit(static_cast<QFocusEvent&>(event)))
            endFocus();
        return false;
    case QEvent::Hide:
        if (!event.spontaneous())
            endFocus();
        return false;
    case QEvent::ToolTip: showToolTip(static_cast<QHelpEvent&>(event)); return true;
    case QEvent::Enter: {
        // The tooltip's delay runs from the mouse's arrival, not from the moment it comes to rest.
        const auto& enter = static_cast<QEnterEvent&>(event);
        showToolTip(QHelpEvent(QEvent::ToolTip, enter.position().toPoint(), enter.globalPosition().toPoint()));
        return false;
    }
    case QEvent::ContextMenu:
        if (hooksAreOn())
            contextMenuRequested();
        return hooksAreOn();
    case QEvent::KeyPress: return keyPressed(static_cast<QKeyEvent&>(event));
    default: return otherEvent(event);
    }
}

void BoundControl::beginFocus() {
    if (hasFocus())
        return;
    if (const auto previous = focused.lock(); previous && previous->widget_)
        previous->endFocus();
    focused = weak_from_this();
    RemoveImportExportTools();
    gotFocus();
    RefreshPopupAB();
}

void BoundControl::endFocus() {
    if (!hasFocus())
        return;
    focused.reset();
    SetActivebarPopupEnabled({});
    lostFocus();
}

}  // namespace uikit
