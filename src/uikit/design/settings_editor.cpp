#include "uikit/design/settings_editor.h"

#include "platform/core/ui.h"
#include "uikit/design/field_chooser.h"
#include "uikit/design/format_page.h"
#include "uikit/grid/headings.h"

#include <QSpinBox>
#include <QStyle>

namespace uikit {
namespace {

using namespace datalink;

constexpr QLatin1String boundPrefix("zq");

/// Of a setting that is a number but is only told from 0: its value stays while the box is checked.
int flagValue(bool checked, int stored) {
    return checked ? (stored != 0 ? stored : 1) : 0;
}

}  // namespace

void CCMPropPage::SetParams(const QWidgetList& colControls, const QString& sSelCtlName, bool bSameContainer) {
    const QString wanted = sSelCtlName.isEmpty() && bSameContainer && control_ ? control_->objectName() : sSelCtlName;
    Clear();
    list_->clear();
    for (QWidget* control : colControls) {
        if (control->objectName().startsWith(boundPrefix) && declarationOf(control)) {
            controls_.emplace_back(control);
            list_->addItem(control->objectName());
        }
    }
    if (controls_.empty()) {
        core::ui().fail("Keine zqControls vorhanden.");
        hide();
        return;
    }
    list_->setCurrentItem(list_->findItems(wanted, Qt::MatchFixedString).value(0, list_->item(0)));
}

void CCMPropPage::ApplyChanges(bool bChanged) {
    SetChanged(bChanged);
    PageToProperties();
}

void CCMPropPage::Clear() {
    controls_.clear();
    control_.clear();
    row_ = -1;
    SetChanged(false);
}

void CCMPropPage::SetChanged(bool changed) {
    changed_ = changed;
    Q_EMIT OnChanged(changed);
}

bool CCMPropPage::canPropose() const {
    return grid() || qobject_cast<QLineEdit*>(control_) || qobject_cast<QPlainTextEdit*>(control_);
}

// Choosing. What cannot be stored stays on the page.

bool CCMPropPage::storeIfChanged() {
    return !changed_ || core::guarded([this] { PageToProperties(); });
}

void CCMPropPage::chooseControl(int row) {
    if (row < 0 || row == row_ || row >= std::ssize(controls_) || !controls_[row])
        return;
    if (!storeIfChanged()) {
        // The list is still in the middle of selecting.
        QMetaObject::invokeMethod(
            this, [this] { list_->setCurrentRow(row_); }, Qt::QueuedConnection);
        return;
    }
    row_ = row;
    showControl(controls_[row]);
}

void CCMPropPage::showControl(QWidget* control) {
    control_ = control;
    properties_ = declarationOf(control)->properties;
    column_ = 0;
    columnNumber_->setValue(0);
    columnNumber_->setMaximum(properties_.GetDimension());
    columnRow_.setVisible(grid());
    widthFixed_->setVisible(hasPlainGrid());
    noProposals_->setVisible(canPropose());
    typeName_->setText("Typename: " + QString(control->metaObject()->className()).section("::", -1));
    PropertiesToPage();
}

void CCMPropPage::chooseColumn(int column) {
    if (column == column_ || !control_)
        return;
    if (!storeIfChanged())
        return columnNumber_->setValue(column_);
    column_ = column;
    PropertiesToPage();
}

// Loading and storing

void CCMPropPage::UpdateDSNumber() {
    sourceNumber_->setEnabled(source_->value() == GivenSource);
    if (source_->value() != GivenSource)
        sourceNumber_->clear();
}

void CCMPropPage::PropertiesToPage() {
    const Settings& column = settings();
    field_->load(column);
    format_->load(column);
    // A negative number, which only a settings string written by hand holds, leaves the options as they were.
    if (column.source > 0) {
        source_->setValue(GivenSource);
        sourceNumber_->setText(QString::number(column.source));
    } else if (column.source == 0) {
        source_->setValue(NoSource);
    }
    if (column.unbound)
        source_->setValue(UnboundSource);
    UpdateDSNumber();
    min_->setText(core::numberText(column.min.value));
    max_->setText(core::numberText(column.max.value));
    testMin_->setChecked(column.min.tested);
    testMax_->setChecked(column.max.tested);
    acceptedKeys_->setText(column.acceptedKeys);
    refusedKeys_->setText(column.refusedKeys);
    locked_->setChecked(column.locked);
    doubleClick_->setChecked(column.doubleClick != 0);
    noProposals_->setChecked(column.noProposals);
    copyGroupData_->setChecked(column.copyGroupData);
    caption_->setText(column.caption);
    plainToolTip_->setVisible(column_ == 0);
    plainToolTip_->setText(properties_.VBTooltiptext());
    width_->setText(QString::number(column.width));
    widthFixed_->setChecked(hasPlainGrid() && grid()->GetColWidthFixed(column_));

    SetChanged(false);
    field_->propose(control_->objectName().mid(boundPrefix.size()), grid() ? QString::number(column_) : QString());
}

int CCMPropPage::sourceNumber() const {
    if (source_->value() != GivenSource)
        return 0;
    if (const double number = sourceNumber_->number().value_or(0); number >= 1)
        return core::Variant(number).toInt16();
    core::ui().fail("Es dürfen nur Indizes > 0 für die Datenquelle angeben werden.");
    return 0;
}

void CCMPropPage::PageToProperties() {
    if (!control_)
        return;
    Settings edited = settings();
    field_->store(edited);
    format_->store(edited);
    edited.min.value = core::Variant(min_->text()).toFloat();
    edited.max.value = core::Variant(max_->text()).toFloat();
    edited.width = core::Variant(width_->text()).toInt16();
    edited.min.tested = testMin_->isChecked();
    edited.max.tested = testMax_->isChecked();
    edited.acceptedKeys = acceptedKeys_->text();
    edited.refusedKeys = refusedKeys_->text();
    edited.locked = locked_->isChecked();
    edited.doubleClick = flagValue(doubleClick_->isChecked(), edited.doubleClick);
    edited.unbound = flagValue(source_->value() == UnboundSource, edited.unbound);
    edited.noProposals = noProposals_->isChecked();
    edited.copyGroupData = copyGroupData_->isChecked();
    edited.caption = caption_->text();
    warnAboutProposals(edited);
    edited.source = sourceNumber();

    settings() = edited;
    properties_.setVBTooltiptext(plainToolTip_->text());
    if (hasPlainGrid())
        grid()->SetColWidthFixed(column_, widthFixed_->isChecked());
    declarationOf(control_)->properties = properties_;
}

/// Earlier inputs are kept under the field's name.
void CCMPropPage::warnAboutProposals(const Settings& edited) {
    const bool branch = grid() && grid()->TreeModus() && source_->value() == NoSource;
    if (!canPropose() || edited.noProposals || branch)
        return;
    if (edited.field.isEmpty())
        core::ui().fail(
            "Wenn ZqIntelliSense angezeigt werden soll, dann muss auch ein Feld/Spaltename angegeben werden!");
    if (!settings().field.isEmpty() && settings().field != edited.field)
        core::ui().inform(
            "Der Feldname wurde abgeändert. Es können jetzt die alten ZqIntelliSense-Werte in der Datenbank"
            "nicht mehr gefunden werden!");
    if (grid() && QString(boundPrefix + edited.field).startsWith(control_->objectName(), Qt::CaseInsensitive))
        core::ui().inform("Soll die Spalte im ZqTreGrd, wegen ZqIntelliSense keine vernüpftigen Namen haben?\n"
                          "Geht diese MsgBox nicht auf die Nerven?");
}

// The width of a grid column

QString CCMPropPage::GetMaxText(eTyp tTyp, int nMaxCountChar) {
    const bool number = tTyp == TypI || tTyp == TypF || tTyp == TypDouble;
    if (number || tTyp == TypA || tTyp == TypEnum)
        return QString(std::max(0, nMaxCountChar), number ? u'0' : u'W');
    if (tTyp < TypI || tTyp > TypDouble)
        core::Error(QString("CCMPropPage->GetMaxText: Unbekannter Typ %1").arg(static_cast<int>(tTyp))).show();
    return {};
}

void CCMPropPage::computeWidth() {
    constexpr int arrowGap = 4;
    Settings column;
    format_->store(column);
    const QFontMetrics metrics = control_->fontMetrics();
    int width = metrics.horizontalAdvance(GetMaxText(column.type, column.maxChars));
    if (width > 0 && column.type == TypEnum)
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent) / 2 + arrowGap;
    QStringList lines = caption_->text().split(captionBreak);
    if (!column.unit.freeText.isEmpty())
        lines << GetZqUnitCaption(column.unit.freeText);
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    width_->setText(QString::number(width + metrics.horizontalAdvance("  ")));
}

}  // namespace uikit
