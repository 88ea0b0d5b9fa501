#include "neteditor/dxf_background.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_view.h"
#include "corehub/database/container.h"
#include "corehub/database/file_check.h"
#include "corehub/database/schema.h"
#include "corelib/messages/frame.h"
#include "netview/net_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace neteditor {

namespace {

const QString settingsTable = QString::fromLatin1(bldmodel::dxfViewTable);
/// The message numbers of a background's load report; each line is a message of its own.
constexpr std::int32_t firstReportNumber = 9100;
const QString ownLayer = QStringLiteral("WQUCSICON");

struct Unit {
    const char* name;
    double metres;
};
constexpr Unit units[] = {{"m", 1.0}, {"cm", 0.01}, {"mm", 0.001}};

/// The record of the current background, made when there is none yet.
bool currentRecord(corelib::IZqRecordset& rs) {
    rs.readBlock(0);
    if (rs.goToPos(0))
        return true;
    rs.clearVars();
    rs.setValue(QStringLiteral("Nr"), 0);
    rs.setValue(QStringLiteral("DxfUnit"), 0.001);
    rs.update();
    rs.readBlock(0);
    return rs.goToPos(0);
}

/// Applies the record's visibility and colour switches to the document.
void takeFlags(corelib::IZqRecordset& rs, bldmodel::Zq3dData_t_& document) {
    if (rs.integer(QStringLiteral("DxfColored")))
        document.setFlag(bldmodel::Zq3dData_t_::DxfColored);
    else
        document.resetFlag(bldmodel::Zq3dData_t_::DxfColored);
}

}  // namespace

QString DxfSettings::filePath(const QString& basePath) {
    return basePath + QString::fromLatin1(bldmodel::dxfViewSuffix);
}

void DxfSettings::attach(netview::NetView& view, const QString& basePath, corelib::CZqErrList& messages) {
    pSettings.reset();
    pConnection.reset();
    const QString path = filePath(basePath);
    // A damaged or foreign file is refused by its name and cause before anything opens it, and stays as it is.
    if (!QFileInfo::exists(path))
        corehub::createDatabase(path, bldmodel::dxfViewDatabase());
    else
        corehub::requireSoundFile(path, bldmodel::dxfViewDatabase());
    pConnection = corehub::CZqDbContainer::openConnection(path);
    if (!pConnection->hasTable(settingsTable))
        pConnection->addTable(bldmodel::dxfViewTableDef());
    pSettings = pConnection->getTable(settingsTable);
    bldmodel::ZqDataContainer_t_& container = view.container();
    container.calcData()->pViewSettings = pSettings.get();
    container.lDxfNumber = 0;
    pSettings->readBlock(0);
    if (!pSettings->goToPos(0) || pSettings->text(QStringLiteral("DxfPath")).isEmpty() ||
        !pSettings->integer(QStringLiteral("DxfVisible")))
        return;
    bldmodel::Zq3dData_t_& document = view.document();
    takeFlags(*pSettings, document);
    const bool ok = container.loadDxf(false, false);
    reportDxfMessages(container.dxf().messages(), ok, messages);
    if (ok) {
        // The layers the user switched off last time stay off.
        container.dxf().loadBinaryLayer(bldmodel::ZqDxfContainer_t_::cachePath(
            container.calcData()->dxfFilePath(pSettings->text(QStringLiteral("DxfPath")))));
        document.setFlag(bldmodel::Zq3dData_t_::DxfVisible);
        // Fits the view to the plan; the drawing stays loaded.
        container.loadDxf(true, true);
    }
}

void reportDxfMessages(const QStringList& lines, bool loaded, corelib::CZqErrList& messages) {
    corelib::ZqFrame_t_ frame;
    std::int32_t number = firstReportNumber;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A failed load leads with why; a load that worked ends with the plan's unit and size, and what comes
        // before says what of the plan is missing.
        const corelib::ZqErrKind kind = !loaded ? (i == 0 ? corelib::ZqErrKindError : corelib::ZqErrKindWarning)
                                        : i + 1 == lines.size() ? corelib::ZqErrKindDefault
                                                                : corelib::ZqErrKindWarning;
        frame.ZqErrorMsg(corelib::ZqModulRC, number++, kind, lines[i], {});
    }
    frame.copyList(messages, true);
}

DxfBackgroundDialog::DxfBackgroundDialog(netview::NetView& view, DxfSettings& settings, corelib::CZqErrList& messages,
                                         QWidget* parent)
    : QDialog(parent), rView(view), rSettings(settings), rMessages(messages) {
    setWindowTitle(QStringLiteral("DXF-Hintergrund"));
    auto* form = new QFormLayout;

    pPath = new QLineEdit(this);
    auto* browse = new QPushButton(QStringLiteral("…"), this);
    auto* load = new QPushButton(QStringLiteral("Laden"), this);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(pPath, 1);
    fileRow->addWidget(browse);
    fileRow->addWidget(load);
    form->addRow(QStringLiteral("Datei"), fileRow);

    pUnit = new QComboBox(this);
    for (const Unit& u : units)
        pUnit->addItem(QString::fromLatin1(u.name), u.metres);
    form->addRow(QStringLiteral("Einheit"), pUnit);

    static const char* posNames[3] = {"PosX", "PosY", "PosZ"};
    auto* posRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        pPos[i] = new QDoubleSpinBox(this);
        pPos[i]->setRange(-100000, 100000);
        pPos[i]->setDecimals(3);
        pPos[i]->setSuffix(QStringLiteral(" m"));
        pPos[i]->setObjectName(QString::fromLatin1(posNames[i]));
        posRow->addWidget(new QLabel(QString(QChar(u'X' + i)), this));
        posRow->addWidget(pPos[i], 1);
    }
    form->addRow(QStringLiteral("Lage"), posRow);

    pShown = new QCheckBox(QStringLiteral("anzeigen"), this);
    pColored = new QCheckBox(QStringLiteral("farbig"), this);
    pColored->setObjectName(QStringLiteral("DxfColored"));
    auto* flagRow = new QHBoxLayout;
    flagRow->addWidget(pShown);
    flagRow->addWidget(pColored);
    flagRow->addStretch(1);
    form->addRow(QString(), flagRow);

    pLayers = new QListWidget(this);
    pLayers->setObjectName(QStringLiteral("layers"));
    form->addRow(QStringLiteral("Layer"), pLayers);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(buttons);
    // The layer list gives way on a small screen, so that the buttons stay in reach.
    pLayers->setMinimumHeight(fontMetrics().height() * 3);
    const QSize room = screen()->availableGeometry().size() * 0.9;
    resize(QSize(560, 520).boundedTo(room).expandedTo(minimumSizeHint()));

    // A failing file or settings store is shown here and leaves no handler.
    const auto guarded = [this](const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& error) {
            QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
        }
    };
    connect(browse, &QPushButton::clicked, this, [this, guarded] { guarded([this] { chooseFile(); }); });
    connect(load, &QPushButton::clicked, this, [this, guarded] { guarded([this] { this->load(); }); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this, guarded] {
        guarded([this] { apply(); });
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    corelib::IZqRecordset* rs = rSettings.recordset();
    if (rs && currentRecord(*rs)) {
        pPath->setText(rs->text(QStringLiteral("DxfPath")));
        const double unit = rs->real(QStringLiteral("DxfUnit"));
        for (int i = 0; i < pUnit->count(); ++i)
            if (std::fabs(pUnit->itemData(i).toDouble() - unit) < 1e-12)
                pUnit->setCurrentIndex(i);
        for (int i = 0; i < 3; ++i)
            pPos[i]->setValue(rs->real(QString::fromLatin1(posNames[i])));
        pShown->setChecked(pPath->text().isEmpty() || rs->integer(QStringLiteral("DxfVisible")));
        pColored->setChecked(rs->integer(QStringLiteral("DxfColored")));
    } else {
        pUnit->setCurrentIndex(2);
        pShown->setChecked(true);
    }
    fillLayers();
}

void DxfBackgroundDialog::chooseFile() {
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("DXF-Hintergrund"), pPath->text(),
                                                      QStringLiteral("DXF-Dateien (*.dxf *.DXF)"));
    if (!file.isEmpty()) {
        pPath->setText(file);
        load();
    }
}

void DxfBackgroundDialog::fillLayers() {
    pLayers->clear();
    const auto& layers = rView.container().dxf().layers().layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The layer of the coordinate-system symbol belongs to the toolkit, not to the plan.
        if (layers[i].sName == ownLayer)
            continue;
        auto* item = new QListWidgetItem(layers[i].sName, pLayers);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(layers[i].nVisible >= 0 ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, qulonglong(i));
    }
}

void DxfBackgroundDialog::takeLayers() {
    auto& layers = rView.container().dxf().layers().layers();
    for (int i = 0; i < pLayers->count(); ++i) {
        const QListWidgetItem* item = pLayers->item(i);
        const std::size_t at = item->data(Qt::UserRole).toULongLong();
        if (at < layers.size() && layers[at].sName == item->text())
            layers[at].nVisible = item->checkState() == Qt::Checked ? 1 : -1;
    }
}

bool DxfBackgroundDialog::load() {
    corelib::IZqRecordset* rs = rSettings.recordset();
    if (!rs || !currentRecord(*rs) || pPath->text().trimmed().isEmpty())
        return false;
    bldmodel::ZqDataContainer_t_& container = rView.container();
    bldmodel::Zq3dData_t_& document = rView.document();
    const corelib::Values before = rs->Template();
    const bool wasVisible = document.getFlag(bldmodel::Zq3dData_t_::DxfVisible) != 0;
    rs->setValue(QStringLiteral("DxfPath"), pPath->text().trimmed());
    rs->setValue(QStringLiteral("DxfUnit"), pUnit->currentData().toDouble());
    rs->setValue(QStringLiteral("PosX"), pPos[0]->value());
    rs->setValue(QStringLiteral("PosY"), pPos[1]->value());
    rs->setValue(QStringLiteral("PosZ"), pPos[2]->value());
    rs->update();
    const bool fit = container.dxf().isEmpty();
    const bool ok = container.loadDxf(false, fit);
    reportDxfMessages(container.dxf().messages(), ok, rMessages);
    if (!ok) {
        // The background shown before stays, with the settings it was loaded with.
        rs->setTemplate(before);
        rs->update();
        if (wasVisible && !container.dxf().isEmpty()) {
            container.loadDxf(true, false);
            document.setFlag(bldmodel::Zq3dData_t_::DxfVisible);
        }
        rView.zoomBy(1.0f);
        return false;
    }
    container.dxf().loadBinaryLayer(
        bldmodel::ZqDxfContainer_t_::cachePath(container.calcData()->dxfFilePath(pPath->text().trimmed())));
    fillLayers();
    return true;
}

void DxfBackgroundDialog::apply() {
    corelib::IZqRecordset* rs = rSettings.recordset();
    if (!rs || !currentRecord(*rs))
        return;
    bldmodel::ZqDataContainer_t_& container = rView.container();
    bldmodel::Zq3dData_t_& document = rView.document();
    const QString path = pPath->text().trimmed();
    const bool changed = path != rs->text(QStringLiteral("DxfPath")) ||
                         std::fabs(pUnit->currentData().toDouble() - rs->real(QStringLiteral("DxfUnit"))) > 1e-12;
    if (path.isEmpty()) {
        rs->setValue(QStringLiteral("DxfPath"), QString());
        rs->setValue(QStringLiteral("DxfVisible"), 0);
        rs->update();
        document.resetFlag(bldmodel::Zq3dData_t_::DxfVisible);
        rView.zoomBy(1.0f);
        return;
    }
    if ((changed || container.dxf().isEmpty()) && !load())
        return;
    takeLayers();
    rs->setValue(QStringLiteral("PosX"), pPos[0]->value());
    rs->setValue(QStringLiteral("PosY"), pPos[1]->value());
    rs->setValue(QStringLiteral("PosZ"), pPos[2]->value());
    rs->setValue(QStringLiteral("DxfVisible"), pShown->isChecked() ? 1 : 0);
    rs->setValue(QStringLiteral("DxfColored"), pColored->isChecked() ? 1 : 0);
    rs->update();
    takeFlags(*rs, document);
    // Places the background at the position given; the drawing stays loaded.
    if (container.loadDxf(true, false) && pShown->isChecked())
        document.setFlag(bldmodel::Zq3dData_t_::DxfVisible);
    else
        document.resetFlag(bldmodel::Zq3dData_t_::DxfVisible);
    container.dxf().saveBinaryLayer(bldmodel::ZqDxfContainer_t_::cachePath(container.calcData()->dxfFilePath(path)));
    rView.zoomBy(1.0f);
}

}  // namespace neteditor
