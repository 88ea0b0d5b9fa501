#include "netview/dialogs.h"

#include "bldmodel/net/link_container.h"
#include "corelib/xml/document.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

namespace netview {

QString NetDialogs::askDxfFileName(const QString& proposed) {
    return QFileDialog::getSaveFileName(pParent, QStringLiteral("DXF-Datei speichern"), proposed,
                                        QStringLiteral("DXF-Dateien (*.dxf)"));
}

bool NetDialogs::editGroupData(corelib::CZqXml&) {
    QMessageBox::information(pParent, QStringLiteral("Gruppendaten"),
                             QStringLiteral("Die gewählten Elemente haben keine gemeinsamen Daten."));
    return false;
}

bool NetDialogs::askRotateMirror(bldmodel::ZqRotateMirror_t_& values) {
    QDialog dialog(pParent);
    dialog.setWindowTitle(QStringLiteral("Drehen / Spiegeln"));
    auto* form = new QFormLayout(&dialog);
    auto* angle = new QDoubleSpinBox(&dialog);
    angle->setRange(-360, 360);
    angle->setValue(values.fAngle);
    angle->setSuffix(QStringLiteral(" °"));
    auto* axis = new QComboBox(&dialog);
    axis->addItems({QStringLiteral("x-Achse"), QStringLiteral("y-Achse"), QStringLiteral("z-Achse")});
    axis->setCurrentIndex(values.lAxis);
    auto* mirror = new QCheckBox(QStringLiteral("Spiegeln"), &dialog);
    mirror->setChecked(values.bMirror);
    auto* copy = new QCheckBox(QStringLiteral("Kopie"), &dialog);
    copy->setChecked(values.bCopy);
    form->addRow(QStringLiteral("Winkel"), angle);
    form->addRow(QStringLiteral("Achse"), axis);
    form->addRow(mirror);
    form->addRow(copy);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    values.fAngle = float(angle->value());
    values.lAxis = axis->currentIndex();
    values.bMirror = mirror->isChecked();
    values.bCopy = copy->isChecked();
    return true;
}

void NetDialogs::saveFailed() {
    QMessageBox::warning(pParent, QStringLiteral("Speichern"),
                         QStringLiteral("Das Netz ist nicht in sich stimmig und wurde nicht gespeichert. Eine "
                                        "Sicherung wurde als \"_dump\" neben die Netzdatei geschrieben."));
}

std::uint32_t NetDialogs::chooseRoot(const QString& rootsXml) {
    corelib::CZqXml xml(100);
    if (!xml.initXML(rootsXml, 100))
        return 0;
    QStringList names;
    std::vector<std::uint32_t> ids;
    const QString rootName = bldmodel::ZqLinkContainer_t_::getXmlName(10);
    const QString descName = bldmodel::ZqLinkContainer_t_::getXmlName(11);
    xml.reset();
    xml.forEachBranch(rootName, [&] {
        const std::uint32_t id = std::uint32_t(xml.getCurBranchID().toInt());
        ids.push_back(id);
        const QString desc = xml.getLeave(descName).toString();
        names << (desc.isEmpty() ? QStringLiteral("Netzwurzel %1").arg(id) : desc);
    });
    if (ids.empty())
        return 0;
    bool ok = false;
    const QString chosen = QInputDialog::getItem(pParent, QStringLiteral("Netzwurzel wählen"),
                                                 QStringLiteral("Netzwurzel"), names, 0, false, &ok);
    if (!ok)
        return 0;
    return ids[std::size_t(names.indexOf(chosen))];
}

bool NetDialogs::allowRootChange() {
    return QMessageBox::question(pParent, QStringLiteral("Netzwurzel"),
                                 QStringLiteral("Soll die aktive Netzwurzel gewechselt werden?")) == QMessageBox::Yes;
}

bool NetDialogs::editFlags(corelib::CZqXml&) {
    return false;
}

bool NetDialogs::editColors(corelib::CZqXml&) {
    return false;
}

bool NetDialogs::showOptions(bldmodel::ZqOptions_t_& options) {
    QDialog dialog(pParent);
    dialog.setWindowTitle(QStringLiteral("Optionen"));
    auto* form = new QFormLayout(&dialog);
    auto* timer = new QCheckBox(QStringLiteral("Zeitgesteuert speichern"), &dialog);
    timer->setChecked(options.saveTimerOn);
    auto* minutes = new QSpinBox(&dialog);
    minutes->setRange(1, 240);
    minutes->setValue(options.saveTimerTime);
    minutes->setSuffix(QStringLiteral(" min"));
    auto* raster = new QCheckBox(QStringLiteral("Raster"), &dialog);
    raster->setObjectName(QStringLiteral("rasterOn"));
    raster->setChecked(options.rasterOn);
    auto* size = new QDoubleSpinBox(&dialog);
    size->setObjectName(QStringLiteral("rasterSize"));
    size->setRange(0.01, 10);
    size->setDecimals(3);
    size->setSingleStep(0.05);
    size->setValue(options.rasterSize);
    size->setSuffix(QStringLiteral(" m"));
    auto* toolTips = new QCheckBox(QStringLiteral("Tooltips"), &dialog);
    toolTips->setChecked(options.toolTipOn);
    auto* drawInfo = new QCheckBox(QStringLiteral("Zeicheninformation"), &dialog);
    drawInfo->setChecked(options.drawInfoOn);
    auto* comfort = new QCheckBox(QStringLiteral("Komfortsymbole"), &dialog);
    comfort->setChecked(options.comfortSymbolOn);
    comfort->setEnabled(options.symbolsLoaded);
    form->addRow(timer, minutes);
    form->addRow(raster, size);
    form->addRow(toolTips);
    form->addRow(drawInfo);
    form->addRow(comfort);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options.saveTimerOn = timer->isChecked();
    options.saveTimerTime = std::int16_t(minutes->value());
    options.rasterOn = raster->isChecked();
    options.rasterSize = float(size->value());
    options.toolTipOn = toolTips->isChecked();
    options.drawInfoOn = drawInfo->isChecked();
    options.comfortSymbolOn = comfort->isChecked();
    return true;
}

namespace {

bool askYesNo(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

void NetDialogs::noRoot() {
    QMessageBox::information(pParent, QStringLiteral("Netzwurzel"),
                             QStringLiteral("Das Netz hat keine Netzwurzel. Zeichnen Sie zuerst eine Netzwurzel."));
}

bool NetDialogs::querySelection(bool empty) {
    if (empty) {
        QMessageBox::information(pParent, QStringLiteral("Auswahl"),
                                 QStringLiteral("Es sind keine Elemente ausgewählt."));
        return true;
    }
    return askYesNo(pParent, QStringLiteral("Auswahl"),
                    QStringLiteral("Das Netz wurde seit der Auswahl geändert. Soll die Auswahl verworfen werden?"));
}

bool NetDialogs::queryDelSelection(std::int32_t count) {
    return askYesNo(pParent, QStringLiteral("Löschen"),
                    count == 1 ? QStringLiteral("Soll das ausgewählte Element gelöscht werden?")
                               : QStringLiteral("Sollen die %1 ausgewählten Elemente gelöscht werden?").arg(count));
}

bool NetDialogs::querySaveNow(const QString& netKind, const QString& path) {
    return askYesNo(pParent, QStringLiteral("Speichern"),
                    QStringLiteral("Soll das %1 \"%2\" jetzt gespeichert werden?").arg(netKind, path));
}

bool NetDialogs::queryAllVisible() {
    return askYesNo(pParent, QStringLiteral("Ansicht"),
                    QStringLiteral("Sollen alle Elemente sichtbar gemacht werden?"));
}

}  // namespace netview
