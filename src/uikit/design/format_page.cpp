/*
 * Edits how a column's value is shown, moving the settings into widgets with load() and back with
 * store(). The type decides which inputs are enabled, and the kind of unit decides which units are
 * listed. Positions in the two unit lists are themselves the stored numbers, so their order must
 * match the enum and the unit ids.
 */
#include "uikit/design/format_page.h"

#include "uikit/design/named.h"

#include <QCheckBox>

namespace uikit {
namespace {

using namespace datalink;

void selectText(QComboBox* list, const QString& text) {
    if (const int index = list->findText(text); index >= 0)
        list->setCurrentIndex(index);
}

int countIn(const QLineEdit* field) {
    // Blank counts as 0 here too, since the 0 is put into the box only when editing ends, and
    // store() may be called before that.
    return field->text().trimmed().isEmpty() ? 0 : core::Variant(field->text()).toInt16();
}

}  // namespace

CzqFormatPage::CzqFormatPage(QWidget* parent) : QWidget(parent) {
    const auto [fields, flags] = forms::Panel::on(this).columns();
    flags_ = flags;
    type_ = named("lstType", fields.combo("Typ:"));
    unitKind_ = named("lstTypeOfUnits", fields.combo("Typ der Einheiten:"));
    unit_ = named("lstUnitID", fields.combo("Einheit:"));
    freeUnit_ = named("txtUnit", fields.edit("\"exotische\" Einheit:"));
    maxChars_ = addCount(fields, "txtMaxCountChars", "Anzahl Zeichen:");
    decimals_ = addCount(fields, "txtDecimals", "Nachkommastellen:");
    const auto report = [this] { Q_EMIT changed(); };
    noUnit_ = named("chkNoUnits", flags.checkBox("keine Einheit ausgeben", report));
    blankZero_ = named("chkSpace0", flags.checkBox("Leerzeichen anstatt 0", report));
    fillLeft_ = named("chkFillLeftSpace", flags.checkBox("Leerzeichen links", report));

    // textEdited reports only what the user types, so the setText() in load() sends no change for
    // this box.
    connect(freeUnit_, &QLineEdit::textEdited, this, report);
    connect(unit_, &QComboBox::currentIndexChanged, this, report);
    connect(type_, &QComboBox::currentIndexChanged, this, &CzqFormatPage::followType);
    connect(unitKind_, &QComboBox::currentIndexChanged, this, &CzqFormatPage::followUnitKind);
    // The handlers are already connected, and the first entry added becomes current and runs them.
    // The widgets that followType() and followUnitKind() touch must therefore exist by now.
    for (const eTyp type : {TypF, TypI, TypA, TypD, TypT, TypB, TypBF, TypEnum, TypDouble})
        type_->addItem(CZqCMUnits::EnumTypToStr(type), static_cast<int>(type));
    // Adds the kinds from 0 without a gap, because the index is cast straight back to Unit.
    // Relation has to remain the last kind, or those after it are not offered.
    for (int kind = 0; kind <= static_cast<int>(Unit::Relation); ++kind)
        unitKind_->addItem(CZqCMUnits::EnumTypDerEinheitToStr(static_cast<Unit>(kind)));
}

forms::LineEdit* CzqFormatPage::addCount(const forms::Panel& panel, const QString& name, const QString& caption) {
    forms::LineEdit* field = named(name, panel.numberEdit(caption));
    connect(field, &QLineEdit::textEdited, this, &CzqFormatPage::changed);
    // Puts a 0 into a box left blank. setText() does not raise textEdited, but clearing the box
    // has already been reported.
    connect(field, &QLineEdit::editingFinished, this, [field] {
        if (field->text().trimmed().isEmpty())
            field->setText("0");
    });
    return field;
}

void CzqFormatPage::followType() {
    const eTyp type = CZqCMUnits::StrToEnumTyp(type_->currentText());
    // Decimals apply to real numbers only, units to integers as well, and filling from the left to
    // TypA alone: for TypI the decimals are off and the units on. A disabled input keeps its
    // content, and store() still writes it.
    const bool real = type == TypF || type == TypDouble;
    decimals_->setEnabled(real);
    unitKind_->setEnabled(real || type == TypI);
    unit_->setEnabled(real || type == TypI);
    fillLeft_->setEnabled(type == TypA);
    Q_EMIT changed();
}

void CzqFormatPage::followUnitKind() {
    const auto kind = static_cast<Unit>(unitKind_->currentIndex());
    unit_->clear();
    for (int id = 0; id < CZqCMUnits::unitCount(kind); ++id)
        unit_->addItem(CZqCMUnits::GetUnitText(kind, id) + (kind == Unit::Relation && id == ur_Perc100 ? "100" : ""));
    if (kind == Unit::Free)
        unit_->addItem("unbekannt");
    unit_->updateGeometry();
    freeUnit_->setEnabled(kind == Unit::Free);
}

void CzqFormatPage::SetIndexLstTyp(const QString& sTyp) {
    selectText(type_, sTyp);
}

void CzqFormatPage::SetIndexLstTypOfUnit(const QString& sTypOfUnit) {
    selectText(unitKind_, sTypOfUnit);
}

void CzqFormatPage::load(const ColumnSettings& column) {
    SetIndexLstTyp(CZqCMUnits::EnumTypToStr(column.type));
    // Must come before the unit is selected, because a change of kind refills the unit list and
    // puts it back to its first entry.
    SetIndexLstTypOfUnit(CZqCMUnits::EnumTypDerEinheitToStr(column.unit.kind));
    // An id outside the list is moved to the nearest end: with three units, 7 becomes 2 and -1
    // becomes 0.
    unit_->setCurrentIndex(std::clamp(column.unit.id, 0, unit_->count() - 1));
    freeUnit_->setText(column.unit.freeText);
    maxChars_->setText(QString::number(column.maxChars));
    decimals_->setText(QString::number(column.decimals));
    // The box says the opposite of the setting, so it is negated here and again in store().
    noUnit_->setChecked(!column.unit.shown);
    blankZero_->setChecked(column.blankZero);
    fillLeft_->setChecked(column.fillLeft);
}

void CzqFormatPage::store(ColumnSettings& column) const {
    column.setTypeCode(type_->currentText());
    column.unit.kind = static_cast<Unit>(unitKind_->currentIndex());
    column.unit.id = unit_->currentIndex();
    column.unit.freeText = freeUnit_->text();
    column.unit.shown = !noUnit_->isChecked();
    column.maxChars = countIn(maxChars_);
    column.decimals = countIn(decimals_);
    column.blankZero = blankZero_->isChecked();
    column.fillLeft = fillLeft_->isChecked();
}

}  // namespace uikit
