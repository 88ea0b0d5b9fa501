#include "uikit/bound/combo_box.h"

#include "datalink/source/datasource.h"
#include "platform/core/error_context.h"
#include "uikit/manager/tooltip.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>

namespace uikit {
namespace {

using namespace datalink;

bool isFlag(eTyp type) {
    return type == TypB || type == TypBF;
}

[[noreturn]] void demandList(const char* types) {
    throw core::Error(
        QString("Die Eigenschaft Style muss  beim Typ %1 auf den Wert vbComboDropdownList gesetzt sein!").arg(types));
}

}  // namespace

QString shortDescription(const QString& description) {
    const qsizetype sign = description.indexOf(u'=');
    const bool compares = sign > 0 && (description[sign - 1] == u'<' || description[sign - 1] == u'>');
    return sign < 0 || compares ? description : description.left(sign);
}

CzqComboBox::CzqComboBox(forms::ComboBox* combo, CzqControlManager& manager)
    : BoundField(Kind::ComboBox, combo, manager), combo_(*combo),
      input_(combo->lineEdit() ? TextInput::of(combo->lineEdit()) : nullptr) {}

void CzqComboBox::bind() {
    watch(&combo_, &QComboBox::activated, "CzqComboBox->Click", [this] { chosen(); });
    if (input_)
        combo_.lineEdit()->installEventFilter(this);
    core::guardedWith("CzqComboBox->SetComboboxRef(" + name() + "): ", [this] {
        resolveSource();
        showUnit();
        prepareList();
        RefreshCtl();
    });
}

void CzqComboBox::prepareList() {
    const eTyp type = settings().type;
    if (isFlag(type)) {
        if (input_)
            demandList("eTyp.TypBF oder eTyp.TypB");
        if (combo_.count() != 2)
            throw core::Error(
                "Die Anzahl der Elemente in der Combobox  muss beim Typ TypBF oder eTyp.TypB genau 2 sein!");
        if (type == TypBF && GetZqDatasource())
            fetchBitMask(column());
    } else if (type == TypEnum) {
        if (input_)
            demandList("TypEnum");
        FillEnumList();
    } else if (type > TypA) {
        throw core::Error(core::errc::objectBase,
                          QString("Datentype %1 wird nicht unterstützt!").arg(static_cast<int>(type)));
    }
}

void CzqComboBox::FillEnumList() {
    const CEnumsCollection entries = fetchEntries(column());
    forms::Choices choices;
    for (const auto& [value, description] : entries.GetDicEnums())
        choices.push_back({value, description, shortDescription(description)});
    const int previous = combo_.value();
    combo_.setChoices(choices);
    if (entries.contains(previous))
        combo_.setValue(previous);
}

void CzqComboBox::RefreshCtl() {
    if (!GetZqDatasource())
        return;
    core::guarded("CzqCombobox->ReadValue", [this] {
        if (input_)
            input_->setText(storedValue().toString());
        else if (isFlag(settings().type))
            combo_.setCurrentIndex(storedValue().toBool() ? 1 : 0);
        else if (settings().type == TypEnum)
            combo_.setCurrentIndex(std::max(0, combo_.findData(storedValue().toInt())));
        else
            throw core::Error("Unbekannter EnumTyp");
    });
}

void CzqComboBox::RefreshCombobox() {
    if (settings().type == TypEnum)
        FillEnumList();
    RefreshCtl();
}

bool CzqComboBox::write() {
    if (!GetZqDatasource())
        return true;
    bool stored = false;
    core::guarded("CzqCombobox->WriteValue", [&] {
        if (input_)
            stored = store(input_->text());
        else if (isFlag(settings().type))
            stored = store(combo_.currentIndex() == 1);
        else if (settings().type == TypEnum)
            stored = store(combo_.value());
        else
            throw core::Error("Unbekannter EnumTyp");
    });
    return stored;
}

void CzqComboBox::chosen() {
    bool stored = false;
    changing([&] {
        stored = write();
        if (stored)
            raiseDoCalc();
    });
    if (!stored)
        RefreshCtl();
}

void CzqComboBox::WriteValueFocus() {
    if (hasFocus())
        CommitText();
}

void CzqComboBox::CommitText() {
    if (!input_ || !GetZqDatasource() || committing_)
        return;
    const QScopedValueRollback running(committing_, true);
    const QString formatted = GetZqDatasource()->FormatInput(column(), input_->text()).toString();
    input_->setText(formatted);
    // Passing through the box stores nothing, as in a text box; a choice from the list is another matter. Else each
    // pass would tell the form of a change, which on the valve sheet frees the inputs that a given value locks.
    if (formatted == storedValue().toString())
        return;
    chosen();
}

bool CzqComboBox::keyPressed(QKeyEvent& key) {
    // Escape takes back what was typed, as in a text box; left in the box, it would be stored when the box is left,
    // into whatever row the form stands on by then. With nothing to take back the key goes on to close a dialog.
    if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier && input_ && GetZqDatasource() &&
        input_->text() != storedValue().toString()) {
        RefreshCtl();
        return true;
    }
    return BoundControl::keyPressed(key) || otherEvent(key);
}

bool CzqComboBox::otherEvent(QEvent& event) {
    return input_ && !combo_.isReadOnly() && input_->filter(settings(), event) != TextInput::Outcome::NotText;
}

void CzqComboBox::showToolTip(const QHelpEvent&) {
    // A list shows its own tooltip, never the manager's: the entry that the closed box cannot show whole.
    updateToolTip();
    ShowTooltipText({combo_.toolTip()}, &combo_);
}

void CzqComboBox::updateToolTip() {
    if (!declaration().properties.VBTooltiptext().trimmed().isEmpty())
        return;
    QString tip;
    if (combo_.currentIndex() >= 0 && combo_.shownText() != combo_.currentText()) {
        tip = combo_.currentText();
    } else if (combo_.currentIndex() >= 0) {
        const int room = combo_.width() - (combo_.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
        if (room < combo_.fontMetrics().horizontalAdvance(' ' + combo_.currentText() + ' '))
            tip = combo_.currentText();
    }
    combo_.setToolTip(tip);
}

}  // namespace uikit
