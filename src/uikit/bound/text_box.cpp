#include "uikit/bound/text_box.h"

#include "datalink/source/datasource.h"
#include "platform/core/error_context.h"
#include "platform/core/ui.h"
#include "platform/forms/panel.h"
#include "platform/forms/style.h"
#include "uikit/dialogs/calendar.h"
#include "uikit/manager/control_manager.h"
#include "uikit/manager/mouse_cursor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextEdit>

namespace uikit {
namespace {

using namespace datalink;

/// Marks the focused field if a double click in it does something.
constexpr QColor doubleClickColor{128, 255, 255};

bool isKey(const QKeyEvent& event, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return event.key() == key && (event.modifiers() & ~Qt::KeypadModifier) == modifiers;
}

/// Whether the characters belong to a link. Without any, the caret's own format counts: that of the character
/// before it, or at the start of a paragraph that of the one behind it.
bool linked(const QTextEdit& edit, int start, int length) {
    QTextCursor cursor(edit.document());
    if (length == 0) {
        cursor.setPosition(start);
        return cursor.charFormat().isAnchor();
    }
    for (int at = start; at < start + length; ++at) {
        cursor.setPosition(at + 1);
        if (!cursor.charFormat().isAnchor())
            return false;
    }
    return true;
}

}  // namespace

void BoundField::Locked(bool bLocked) {
    if (!GetControl()->testAttribute(Qt::WA_ForceDisabled))
        SetLockedLook(bLocked);
    settings().locked = bLocked;
}

void BoundField::Enabled(bool bEnabled) {
    // A field locked by its settings keeps its look.
    if (!settings().locked)
        SetLockedLook(!bEnabled);
    GetControl()->setEnabled(bEnabled);
}

void BoundField::SetLockedLook(bool bLocked) {
    forms::setLocked(GetControl(), bLocked);
}

void BoundField::showUnit() {
    forms::setUnit(GetControl(), settings().unit.text());
}

BoundText::BoundText(Kind kind, QWidget* edit, CzqControlManager& manager)
    : BoundField(kind, edit, manager), input_(TextInput::of(edit)) {}

void BoundText::prepareAndRead() {
    if (settings().type == TypA && GetZqDatasource())
        DisableKeyCharsInKeyField(*GetZqDatasource(), column());
    Locked(settings().locked);
    RefreshCtl();
}

void BoundText::RefreshCtl() {
    if (!GetZqDatasource())
        return;
    input_->setText(storedText());
    settled_ = input_->text();
}

void BoundText::WriteValue() {
    if (GetZqDatasource() && store(input_->text()))
        settled_ = input_->text();
}

void BoundText::WriteValueFocus() {
    if (GetZqDatasource() && hasFocus())
        CommitText();
}

void BoundText::perform(EditTool tool) {
    if (tool == EditTool::Copy)
        input_->copy();
    else if (IsLocked())
        return;
    else if (tool == EditTool::Cut)
        input_->cut();
    else if (tool == EditTool::Delete)
        input_->remove();
    else if (tool == EditTool::Paste && input_->paste(settings()))
        noteInput();
}

void BoundText::CommitText() {
    if (committing_)
        return;
    const QScopedValueRollback running(committing_, true);
    commit();
}

void BoundText::SetLockedLook(bool bLocked) {
    BoundField::SetLockedLook(bLocked);
    SetMouseIcon(GetControl(), bLocked ? ZqMouseCursor_Default : GetDblClickMouseCursor(settings()));
}

/// What the paste tool is offered for: a rich-text box takes any text, a memo lines of printable characters, and
/// a field of one line printable characters alone. A tab, which would move the focus if typed, is refused by both.
bool BoundText::canPaste() const {
    if (kind() == Kind::RichText)
        return ClipboardHasText(false);
    if (!input_->isMultiLine())
        return ClipboardHasText(true);
    const QString text = QGuiApplication::clipboard()->text();
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar character) {
        return character == u'\r' || character == u'\n' || IsPrintableChar(character);
    });
}

ToolStates BoundText::toolStates() {
    const bool open = !IsLocked();
    return {.cut = open,
            .copy = true,
            .paste = open && canPaste(),
            .remove = open,
            .copyGroupData = settings().copyGroupData};
}

bool BoundText::keyPressed(QKeyEvent& key) {
    return filterInput(key);
}

void BoundText::contextMenuRequested() {
    GetControl()->setFocus();
    RefreshPopupAB();
    ShowPopupMenu();
}

QString BoundText::storedText() const {
    return storedValue().toString().replace("\r\n", "\n");
}

bool BoundText::storeIfChanged(bool keyToo) {
    // Passing through a field changes nothing, although an empty date would be formatted as today and the
    // recordset may stand on another record by now.
    if (input_->text() == settled_)
        return false;
    const QString formatted = GetZqDatasource()->FormatInput(column(), input_->text()).toString();
    input_->setText(formatted);
    settled_ = input_->text();
    if (formatted == storedText() || (!keyToo && GetZqDatasource()->IsKey(column())))
        return false;
    if (store(formatted))
        return true;
    RefreshCtl();
    return false;
}

bool BoundText::filterInput(QEvent& event) {
    const bool bringsText = event.type() == QEvent::KeyPress || event.type() == QEvent::InputMethod ||
                            event.type() == QEvent::Drop || event.type() == QEvent::MouseButtonRelease;
    if (!bringsText || IsLocked())
        return false;
    const TextInput::Outcome outcome = input_->filter(settings(), event);
    if (outcome == TextInput::Outcome::Inserted)
        noteInput();
    if (outcome == TextInput::Outcome::Inserted && event.type() == QEvent::Drop)
        GetControl()->setFocus();  // so that leaving it stores the text
    return outcome != TextInput::Outcome::NotText;
}

void CzqTextBox::bind() {
    core::guardedWith("CzqTextBox->SetTextboxRef(Control " + name() + " ): \r\n", [this] {
        resolveSource();
        showUnit();
        // A double is typed as a single is; flags and lists have controls of their own.
        if (settings().type > TypT && settings().type != TypDouble)
            throw core::Error("Type " + CZqCMUnits::EnumTypToStr(settings().type) + " nicht definiert.");
        prepareAndRead();
    });
}

void CzqTextBox::ChangeUnit(const QString& sTypDerEinheit, int nID, bool bRedraw) {
    GetZqCMProperties().setTypDerEinheit(column(), sTypDerEinheit);
    GetZqCMProperties().setUI(column(), nID);
    if (!bRedraw)
        return;
    RefreshCtl();
    showUnit();
}

void CzqTextBox::ShowIntelligence(bool bSort) {
    CommitText();
    if (isReleased())
        return;
    const std::optional<QString> chosen =
        GetIntelliValue(settings(), ReadIntelliValues(proposalPlace()), bSort, GetControl(), GetControl()->rect());
    GetControl()->setFocus();
    if (!chosen || (settings().type != TypA && chosen->isEmpty()))
        return;
    input().setText(*chosen);
    input().select(0, 0);
    // Every accepted choice is calculated with, even one equal to the stored value; it is remembered as the
    // newest when the field is left.
    changing([this] {
        WriteValue();
        raiseDoCalc();
    });
    typed_ = true;
}

void CzqTextBox::perform(EditTool tool) {
    if (tool != EditTool::SelectionList && tool != EditTool::SelectionListSort)
        BoundText::perform(tool);
    else if (CanPropose())
        ShowIntelligence(tool == EditTool::SelectionListSort);
}

void CzqTextBox::commit() {
    // A key is not changed here, and neither is a value that has no source: both are left to the form.
    const bool formsBusiness = !GetZqDatasource() || GetZqDatasource()->IsKey(column());
    proposals_.reset();
    changing([&] {
        const bool stored = GetZqDatasource() && storeIfChanged();
        const QString entered = input().text();
        const bool typed = std::exchange(typed_, false);
        if (stored || formsBusiness)
            raiseDoCalc();
        // Only a value the form has taken is offered again: one that its calculation refused, or put back the
        // value before in place of, is not remembered.
        if (typed && !isReleased() && CanPropose() && !manager().isRefusing() && input().text() == entered)
            WriteIntelliValue(proposalPlace(), entered);
    });
}

ToolStates CzqTextBox::toolStates() {
    ToolStates tools = BoundText::toolStates();
    tools.selectionList = CanPropose();
    return tools;
}

void CzqTextBox::gotFocus() {
    selectAll();
    // The press of a click that brings the focus puts the caret where it lands; the text is selected again
    // when the button is let go.
    clickedIn_ = focusReason() == Qt::MouseFocusReason;
    if (HasDblClickAction())
        forms::setFieldColor(GetControl(), doubleClickColor);
}

void CzqTextBox::selectAll() {
    if (!input().isMultiLine() && !IsLocked())
        input().select(0, static_cast<int>(input().text().size()));
}

void CzqTextBox::lostFocus() {
    clickedIn_ = false;
    if (!IsLocked())
        forms::setFieldColor(GetControl(), forms::colors::field);
    CommitText();
}

bool CzqTextBox::keyPressed(QKeyEvent& key) {
    if (isKey(key, Qt::Key_F2) && declaration().valueHelp)
        return doubleClicked();
    return (!input().isMultiLine() && singleLineKey(key)) || BoundText::keyPressed(key);
}

bool CzqTextBox::singleLineKey(QKeyEvent& key) {
    if (isKey(key, Qt::Key_Down)) {
        moveFocus(key);
    } else if (isKey(key, Qt::Key_Escape)) {
        // With nothing to take back, the key goes on to close the dialog.
        if (!GetZqDatasource() || input().text() == storedText())
            return false;
        // The field counts as typed in until it is left: the value it shows again is remembered then, and the
        // values read at the first key stand.
        RefreshCtl();
    } else if (isKey(key, Qt::Key_R, Qt::ControlModifier) || isKey(key, Qt::Key_I, Qt::ControlModifier)) {
        perform(key.key() == Qt::Key_R ? EditTool::SelectionList : EditTool::SelectionListSort);
    } else if (const QChar typed = TextInput::typedCharacter(key); !typed.isNull() && !IsLocked()) {
        typeWithProposal(typed);
    } else if (isKey(key, Qt::Key_Backspace) && !IsLocked() && input().backspaceOverCompletion()) {
        // The completion goes together with the character typed last.
    } else {
        return BoundControl::keyPressed(key);
    }
    return true;
}

void CzqTextBox::typeWithProposal(QChar typed) {
    const QChar admitted = input().admit(settings(), typed);
    if (admitted.isNull())
        return;
    // The first key the user types after entering the field reads the remembered values; a choice from the
    // list leaves none held, so the next key reads them again.
    const bool typedBefore = std::exchange(typed_, true);
    std::optional<EditState> proposal;
    if (CanPropose() && (!typedBefore || !proposals_))
        proposals_ = ReadIntelliValues(proposalPlace());
    if (CanPropose() && completionIsOn())
        proposal = GetProposalIntelligence(settings().type, input().state(), *proposals_, admitted);
    if (!proposal)
        return input().insert(admitted);
    input().complete(*proposal);
}

bool CzqTextBox::otherEvent(QEvent& event) {
    // A text that the user has dragged over with that click keeps the selection made.
    if (event.type() == QEvent::MouseButtonRelease && std::exchange(clickedIn_, false) &&
        static_cast<QMouseEvent&>(event).button() == Qt::LeftButton && input().state().selLength == 0)
        selectAll();
    if (event.type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent&>(event).button() == Qt::LeftButton)
        return doubleClicked();
    return BoundText::otherEvent(event);
}

bool CzqTextBox::doubleClicked() {
    if (declaration().valueHelp) {
        if (IsLocked())
            return false;
        WriteValueFocus();
        declaration().valueHelp();
        return true;
    }
    // A date field locked against typing still takes a date from its calendar.
    if (!settings().doubleClick || settings().type != TypD)
        return false;
    if (const std::optional<QDate> date = ShowCalendar(input().text())) {
        input().setText(core::dateText(date->startOfDay()));
        changing([&] {
            if (GetZqDatasource())
                storeIfChanged();
            Q_EMIT manager().ChooseAfterDblClick(name());
            raiseDoCalc();
        });
    }
    return true;
}

bool CzqTextBox::CanPropose() {
    return !input().isMultiLine() && IsIntelliSenseCol(settings(), manager().GetZqRsZqIntelliSense());
}

bool CzqTextBox::HasDblClickAction() {
    return settings().doubleClick && !settings().locked;
}

ProposalPlace CzqTextBox::proposalPlace() {
    return {manager().GetZqRsZqIntelliSense(), manager().ParentName(), name(),
            settings().field.isEmpty() ? name() : settings().field, settings().type};
}

void CzqRTextBox::bind() {
    resolveSource();
    showUnit();
    prepareAndRead();
}

void CzqRTextBox::commit() {
    changing([this] { storeAndCalc(); });
}

void CzqRTextBox::storeAndCalc() {
    if (GetZqDatasource()) {
        // Unlike a text box, a rich-text box writes a key column too.
        storeIfChanged(true);
        // What is shown from now on is what is stored: the text without its formatting.
        auto* edit = static_cast<QTextEdit*>(GetControl());
        const EditState state = input().state();
        edit->setCurrentCharFormat({});
        edit->setPlainText(state.text);
        input().select(state.selStart, state.selLength);
    }
    raiseDoCalc();
}

bool CzqRTextBox::otherEvent(QEvent& event) {
    if (event.type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent&>(event).button() == Qt::LeftButton)
        clicked();
    return BoundText::otherEvent(event);
}

void CzqRTextBox::clicked() {
    // A click into a link selects it, walking forward and then back from the caret, and shows its text.
    const auto& edit = *static_cast<QTextEdit*>(GetControl());
    const EditState state = input().state();
    const int size = static_cast<int>(state.text.size());
    int start = state.selStart;
    int length = state.selLength;
    if (!linked(edit, start, length))
        return;
    for (int steps = 1;; ++steps) {
        length = std::min(length + 1, size - start);
        if (steps >= size || !linked(edit, start, length))
            break;
    }
    int count = length;
    // The caret cannot stand before the text.
    start = std::max(0, start - 1);
    if (linked(edit, start, 0)) {
        ++start;
        do {
            --start;
            if (start == 0)
                break;
            ++count;
        } while (linked(edit, start, 0));
    } else {
        ++count;
    }
    input().select(start, std::min(count, size - start));
    core::ui().message({input().state().text.mid(start, std::min(count, size - start))});
}

void CzqRTextBox::contextMenuRequested() {
    // With Shift held the right button only gives the focus.
    GetControl()->setFocus();
    RefreshPopupAB();
    if (!(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier))
        ShowPopupMenu();
}

bool CzqRTextBox::keyPressed(QKeyEvent& key) {
    if (isKey(key, Qt::Key_Down)) {
        moveFocus(key);
        return true;
    }
    const bool takesAnything = settings().type == TypA && settings().maxChars == 0;
    return !(takesAnything && key.matches(QKeySequence::Paste)) && BoundText::keyPressed(key);
}

}  // namespace uikit
