/*
 * Builds two dialogs, one for the view settings of a net window and one for placing flags anew,
 * and reads the user's choices back out of their controls. The view dialog fills its controls from
 * the passed values and, if there is a current record, from that record too; nothing is written
 * until take() is called. The layer list depends on the path field: it offers the loaded layers
 * only while the path is the one the record had at the start. The flag dialog writes nothing
 * itself and is asked through scope() and kind().
 */
#include "netview/view_dialog.h"

#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_container.h"
#include "corelib/records/recordset.h"
#include "netview/dialogs.h"
#include "uikit/input/number_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace netview {

namespace {

// The factor is also what the record's DxfUnit column holds: the combo box carries it as item
// data, and take() writes it from there.
struct Unit {
    const char* name;
    double metres;  ///< per drawing unit
};
constexpr Unit units[] = {{"m", 1.0}, {"cm", 0.01}, {"mm", 0.001}};
// Index into units, used as the preselected unit; it has to follow if the order of that table
// changes.
constexpr int millimetres = 2;

// The position of a name is the projKind value itself, in the constructor as in take(), so
// reordering the names would change what stored numbers mean.
const char* const projectionNames[] = {"Isometrie", "Dimetrie", "Kabinett", "Draufsicht", "Seitenansicht"};
// These serve both as column names of the record and as object names of the three boxes.
const char* const posColumns[3] = {"PosX", "PosY", "PosZ"};
/// The layer of the toolkit's coordinate-system symbol, which is not part of the plan.
const QString ownLayer = QStringLiteral("WQUCSICON");

// The field text is separate from the object name: the first is a wording such as "Neigung β", the
// second an identifier such as "ProjBeta". The parent widget owns the box.
QDoubleSpinBox* spin(QWidget* parent, const QString& field, double low, double high, int decimals,
                     const QString& suffix, const QString& name) {
    auto* box = new uikit::NumberBox(parent);
    box->setField(field);
    box->setAllowedRange(low, high);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    box->setObjectName(name);
    return box;
}

}  // namespace

// Accepts a null recordset or one without a current record; the projection can then still be
// edited, while the height range and the whole plan page are disabled. The layer container is kept
// as a bare pointer and read again on each change of the path, so it has to outlive the dialog.
ViewDialog::ViewDialog(const bldmodel::ZqViewValues_t_& values, corelib::IZqRecordset* viewSettings, QWidget* parent)
    : QDialog(parent), pSettings(viewSettings), bOnRecord(viewSettings && viewSettings->Ok()),
      pLoadedLayers(values.layers) {
    setObjectName(QStringLiteral("viewDialog"));
    setWindowTitle(QStringLiteral("Ansicht"));
    pTabs = new QTabWidget(this);

    auto* view = new QWidget(pTabs);
    auto* viewForm = new QFormLayout(view);
    pProjection = new QComboBox(view);
    pProjection->setObjectName(QStringLiteral("ProjKind"));
    for (const char* name : projectionNames)
        pProjection->addItem(QString::fromUtf8(name));
    // A number outside the list is pulled to the nearest entry: -1 selects index 0, 9 selects
    // index 4. take() then gives back the clamped index.
    pProjection->setCurrentIndex(std::clamp(values.projKind, 0, pProjection->count() - 1));
    viewForm->addRow(QStringLiteral("Projektion"), pProjection);
    pAlpha = spin(view, QStringLiteral("Drehung α"), -360, 360, 1, QStringLiteral(" °"), QStringLiteral("ProjAlpha"));
    pAlpha->setValue(values.projAlpha);
    viewForm->addRow(QStringLiteral("Drehung α"), pAlpha);
    pBeta = spin(view, QStringLiteral("Neigung β"), -360, 360, 1, QStringLiteral(" °"), QStringLiteral("ProjBeta"));
    pBeta->setValue(values.projBeta);
    viewForm->addRow(QStringLiteral("Neigung β"), pBeta);

    auto* range = new QGroupBox(QStringLiteral("Sichtbarer Höhenbereich"), view);
    auto* rangeForm = new QFormLayout(range);
    pViewAll = new QCheckBox(QStringLiteral("Alle Höhen zeigen"), range);
    pViewAll->setObjectName(QStringLiteral("ViewAll"));
    // Without a record there are no height limits to load, so showing all heights is the only
    // choice and the box is locked in that state.
    pViewAll->setChecked(values.viewAll || !bOnRecord);
    pViewAll->setEnabled(bOnRecord);
    rangeForm->addRow(pViewAll);
    pLower = spin(range, QStringLiteral("Sichtbarer Höhenbereich von"), -1000, 1000, 2, QStringLiteral(" m"),
                  QStringLiteral("lowerVisible"));
    pUpper = spin(range, QStringLiteral("Sichtbarer Höhenbereich bis"), -1000, 1000, 2, QStringLiteral(" m"),
                  QStringLiteral("upperVisible"));
    rangeForm->addRow(QStringLiteral("von"), pLower);
    rangeForm->addRow(QStringLiteral("bis"), pUpper);
    viewForm->addRow(range);
    // The limits can be edited only with a record and while not all heights are shown. The box was
    // set before the signal is connected, so the constructor calls this once itself to set the
    // initial state.
    const auto rangeShown = [this] {
        pLower->setEnabled(bOnRecord && !pViewAll->isChecked());
        pUpper->setEnabled(bOnRecord && !pViewAll->isChecked());
    };
    connect(pViewAll, &QCheckBox::toggled, this, rangeShown);
    pTabs->addTab(view, QStringLiteral("Ansicht"));

    auto* plan = new QWidget(pTabs);
    auto* planForm = new QFormLayout(plan);
    pPath = new QLineEdit(plan);
    pPath->setObjectName(QStringLiteral("DxfPath"));
    auto* browse = new QPushButton(QStringLiteral("…"), plan);
    browse->setObjectName(QStringLiteral("chooseDxf"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(pPath, 1);
    fileRow->addWidget(browse);
    planForm->addRow(QStringLiteral("Datei"), fileRow);
    pUnit = new QComboBox(plan);
    pUnit->setObjectName(QStringLiteral("DxfUnit"));
    for (const Unit& u : units)
        pUnit->addItem(QString::fromLatin1(u.name), u.metres);
    // Stays selected when the record's unit matches none of the entries.
    pUnit->setCurrentIndex(millimetres);
    planForm->addRow(QStringLiteral("Einheit"), pUnit);
    auto* posRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        // Adding 0, 1 or 2 to the letter X gives the axis names X, Y and Z. Three decimals of a
        // metre let the place be set to the millimetre.
        pPos[i] = spin(plan, QStringLiteral("Lage %1").arg(QChar(u'X' + i)), -100000, 100000, 3, QStringLiteral(" m"),
                       QString::fromLatin1(posColumns[i]));
        posRow->addWidget(new QLabel(QString(QChar(u'X' + i)), plan));
        posRow->addWidget(pPos[i], 1);
    }
    planForm->addRow(QStringLiteral("Lage"), posRow);
    pShown = new QCheckBox(QStringLiteral("anzeigen"), plan);
    pShown->setObjectName(QStringLiteral("DxfOn"));
    pShown->setChecked(values.dxfOn);
    pColored = new QCheckBox(QStringLiteral("farbig"), plan);
    pColored->setObjectName(QStringLiteral("DxfColored"));
    pColored->setChecked(values.dxfColored);
    pReload = new QCheckBox(QStringLiteral("neu einlesen"), plan);
    pReload->setObjectName(QStringLiteral("DxfReload"));
    pReload->setToolTip(QStringLiteral("Liest die Zeichnung aus der DXF-Datei statt aus dem Zwischenspeicher"));
    auto* flagRow = new QHBoxLayout;
    flagRow->addWidget(pShown);
    flagRow->addWidget(pColored);
    flagRow->addWidget(pReload);
    flagRow->addStretch(1);
    planForm->addRow(QString(), flagRow);
    pLayers = new QListWidget(plan);
    pLayers->setObjectName(QStringLiteral("layers"));
    pLayers->setMinimumHeight(fontMetrics().height() * 3);
    planForm->addRow(QStringLiteral("Layer"), pLayers);
    pTabs->addTab(plan, QStringLiteral("DXF-Hintergrund"));

    // Runs after all controls exist and before the path field is connected, so setting the path
    // here does not trigger fillLayers() early. The old path and unit are remembered to recognise
    // a change later.
    if (bOnRecord) {
        pLower->setValue(pSettings->real(QStringLiteral("lowerVisible")));
        pUpper->setValue(pSettings->real(QStringLiteral("upperVisible")));
        sPathBefore = pSettings->text(QStringLiteral("DxfPath"));
        pPath->setText(sPathBefore);
        dUnitBefore = pSettings->real(QStringLiteral("DxfUnit"));
        for (int i = 0; i < pUnit->count(); ++i)
            if (std::fabs(pUnit->itemData(i).toDouble() - dUnitBefore) < 1e-12)
                pUnit->setCurrentIndex(i);
        for (int i = 0; i < 3; ++i)
            pPos[i]->setValue(pSettings->real(QString::fromLatin1(posColumns[i])));
    } else {
        // The page's switches keep the passed values, and take() still returns them.
        plan->setEnabled(false);
    }
    rangeShown();
    fillLayers();
    connect(pPath, &QLineEdit::textChanged, this, &ViewDialog::fillLayers);

    auto* all = new QVBoxLayout(this);
    all->addWidget(pTabs);
    all->addWidget(okCancel(*this));
    connect(browse, &QPushButton::clicked, this, &ViewDialog::chooseFile);
    // On a small screen the layer list gives way, so that the buttons stay in reach.
    const QSize room = screen()->availableGeometry().size() * 0.9;
    // The minimum is applied last and so wins over the screen limit. With 800 by 480 available,
    // room is 720 by 432, and the dialog opens at 560 by 432 unless its controls need more.
    resize(QSize(560, 500).boundedTo(room).expandedTo(minimumSizeHint()));
}

// The Page values are tab indices, so they must match the order in which the constructor adds the
// tabs.
void ViewDialog::showPage(Page page) {
    pTabs->setCurrentIndex(page);
}

// A relative entry is resolved against the plan folder for the start of the file dialog only; the
// field keeps it as typed unless a file is picked. With the folder /netze, "eg.dxf" starts at
// /netze/eg.dxf. Cancelling returns an empty name and changes nothing; a chosen file also switches
// the background on.
void ViewDialog::chooseFile() {
    const QString entered = pPath->text().trimmed();
    QString start = entered;
    if (!sPlanFolder.isEmpty() && (entered.isEmpty() || QFileInfo(entered).isRelative()))
        start = entered.isEmpty() ? sPlanFolder : QDir(sPlanFolder).filePath(entered);
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("DXF-Hintergrund"), start,
                                                      QStringLiteral("DXF-Dateien (*.dxf *.DXF)"));
    if (!file.isEmpty()) {
        pPath->setText(file);
        pShown->setChecked(true);
    }
}

// Runs on every edit of the path. Typing another path replaces the layers with the note, and
// typing the old one back lists them again from the container, so ticks changed in between are
// lost.
void ViewDialog::fillLayers() {
    pLayers->clear();
    const bool loaded = pLoadedLayers && pPath->text().trimmed() == sPathBefore;
    if (!loaded) {
        auto* note = new QListWidgetItem(QStringLiteral("Die Layer stehen zur Wahl, sobald die Zeichnung geladen ist."),
                                         pLayers);
        // Without the checkable flag take() passes over this row; it carries no index, which would
        // otherwise read as 0.
        note->setFlags(Qt::ItemIsEnabled);
        return;
    }
    const auto& all = pLoadedLayers->layers();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].sName == ownLayer)
            continue;
        auto* item = new QListWidgetItem(all[i].sName, pLayers);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(all[i].nVisible >= 0 ? Qt::Checked : Qt::Unchecked);
        // The row number cannot stand in for the container index, since the symbol's layer is left
        // out: of three layers with that one in the middle, rows 0 and 1 carry 0 and 2.
        item->setData(Qt::UserRole, qulonglong(i));
    }
}

// Values without a column here go back through the parameter alone, while path, unit, place and
// height limits go to the record alone. To be called once the user has confirmed, as it writes at
// once.
void ViewDialog::take(bldmodel::ZqViewValues_t_& values) {
    values.projKind = pProjection->currentIndex();
    values.projAlpha = float(pAlpha->value());
    values.projBeta = float(pBeta->value());
    values.viewAll = pViewAll->isChecked();
    values.dxfOn = pShown->isChecked();
    values.dxfColored = pColored->isChecked();
    values.dxfReload = pReload->isChecked();
    if (bOnRecord) {
        const double unit = pUnit->currentData().toDouble();
        // A drawing read in another unit has other coordinates: it is read again.
        if (std::fabs(unit - dUnitBefore) > 1e-12)
            values.dxfReload = true;
        // The columns are all set first and then stored together by the one update().
        pSettings->setValue(QStringLiteral("DxfPath"), pPath->text().trimmed());
        pSettings->setValue(QStringLiteral("DxfUnit"), unit);
        for (int i = 0; i < 3; ++i)
            pSettings->setValue(QString::fromLatin1(posColumns[i]), pPos[i]->value());
        pSettings->setValue(QStringLiteral("lowerVisible"), pLower->value());
        pSettings->setValue(QStringLiteral("upperVisible"), pUpper->value());
        pSettings->update();
    }
    if (values.layers) {
        auto& all = values.layers->layers();
        for (int i = 0; i < pLayers->count(); ++i) {
            const QListWidgetItem* item = pLayers->item(i);
            const std::size_t at = item->data(Qt::UserRole).toULongLong();
            // The container given here need not be the one the list was filled from, so index and
            // name must both agree before a switch is written. A layer at 0 was shown ticked and
            // becomes 1 if left so.
            if (item->flags() & Qt::ItemIsUserCheckable && at < all.size() && all[at].sName == item->text())
                all[at].nVisible = item->checkState() == Qt::Checked ? 1 : -1;
        }
    }
}

namespace {

/// The width of a title in the title bar's font, which is the application's bold one.
int titleWidth(const QString& title) {
    // Works on a copy, so the application's own font does not turn bold.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title);
}

}  // namespace

// Any scope other than the selected one starts on the visible elements and leaves the selection
// choice disabled, so scope() can return the selected scope only if it was passed in.
FlagMoveDialog::FlagMoveDialog(std::int32_t scope, std::int32_t kind, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("flagMoveDialog"));
    setWindowTitle(QStringLiteral("Beschriftung neu setzen"));
    auto* layout = new QVBoxLayout(this);
    auto* whose = new QGroupBox(QStringLiteral("Beschriftung neu setzen für"), this);
    auto* whoseLayout = new QVBoxLayout(whose);
    pVisible = new QRadioButton(QStringLiteral("alle sichtbaren Elemente"), whose);
    pVisible->setObjectName(QStringLiteral("scopeVisible"));
    pSelected = new QRadioButton(QStringLiteral("die ausgewählten Elemente"), whose);
    pSelected->setObjectName(QStringLiteral("scopeSelected"));
    // Without a selection there is nothing to choose from.
    pSelected->setEnabled(scope == bldmodel::ZqFlagMoveScope_selected);
    (scope == bldmodel::ZqFlagMoveScope_selected ? pSelected : pVisible)->setChecked(true);
    whoseLayout->addWidget(pVisible);
    whoseLayout->addWidget(pSelected);
    layout->addWidget(whose);
    auto* form = new QFormLayout;
    pKind = new QComboBox(this);
    pKind->setObjectName(QStringLiteral("flagMove"));
    pKind->addItem(QStringLiteral("einfach"), std::int32_t(bldmodel::ZqFlagMove_easy));
    // A kind that a net file brings along is kept as it is.
    if (kind != bldmodel::ZqFlagMove_easy)
        pKind->addItem(QStringLiteral("Verfahren %1").arg(kind), kind);
    // The kind is sure to be found, because one other than the easy kind was just added as a
    // second entry: 7, if it is not the easy one, appears as "Verfahren 7".
    pKind->setCurrentIndex(pKind->findData(kind));
    form->addRow(QStringLiteral("Verfahren"), pKind);
    layout->addLayout(form);
    layout->addWidget(okCancel(*this));
    // The title bar holds the whole title beside the window's buttons; the controls alone would make the dialog
    // narrower than that.
    constexpr int titleButtons = 140;
    // Needs the title and the finished layout, so it comes last. A title 200 pixels wide asks for
    // 340, which counts only if the controls need less.
    setMinimumWidth(std::max(sizeHint().width(), titleWidth(windowTitle()) + titleButtons));
}

std::int32_t FlagMoveDialog::scope() const {
    return pSelected->isChecked() ? bldmodel::ZqFlagMoveScope_selected : bldmodel::ZqFlagMoveScope_visible;
}

// Reads the number stored with the entry, not its row, so a kind brought in by the caller comes
// back unchanged.
std::int32_t FlagMoveDialog::kind() const {
    return pKind->currentData().toInt();
}

}  // namespace netview
