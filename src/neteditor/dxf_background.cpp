#include "neteditor/dxf_background.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_view.h"
#include "corehub/database/container.h"
#include "corehub/database/file_check.h"
#include "corehub/database/schema.h"
#include "corelib/messages/frame.h"
#include "netview/dialogs.h"
#include "netview/net_view.h"
#include "platform/core/error.h"
#include "platform/core/files.h"

#include <QFile>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace neteditor {

namespace {

const QString settingsTable = QString::fromLatin1(bldmodel::dxfViewTable);
/// The message numbers of a background's load report; each line is a message of its own.
constexpr std::int32_t firstReportNumber = 9100;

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
    pAside.reset();
    sPath = filePath(basePath);
    // A damaged or foreign file is refused by its name and cause before anything opens it, and stays as it is.
    if (QFileInfo::exists(sPath)) {
        corehub::requireSoundFile(sPath, bldmodel::dxfViewDatabase());
        bind(view, sPath);
    } else {
        // Opening a net writes nothing beside it.
        pAside = std::make_unique<QTemporaryDir>();
        if (!pAside->isValid())
            throw core::Error(core::errc::fileAccess, pAside->errorString());
        const QString aside = pAside->filePath(QFileInfo(sPath).fileName());
        corehub::createDatabase(aside, bldmodel::dxfViewDatabase());
        bind(view, aside);
    }
    bldmodel::ZqDataContainer_t_& container = view.container();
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
        // Fits the view to the plan, unless the net opened at the zoom it was left at; the drawing stays loaded.
        // Without the fit the picture is drawn anew here, with the plan.
        container.loadDxf(true, !view.opensAtItsSavedView());
        if (view.opensAtItsSavedView())
            view.refresh();
    }
}

void DxfSettings::bind(netview::NetView& view, const QString& path) {
    pConnection = corehub::CZqDbContainer::openConnection(path);
    if (!pConnection->hasTable(settingsTable))
        pConnection->addTable(bldmodel::dxfViewTableDef());
    else
        bldmodel::upgradeDxfView(*pConnection);
    pSettings = pConnection->getTable(settingsTable);
    view.container().calcData()->pViewSettings = pSettings.get();
}

void DxfSettings::keep(netview::NetView& view) {
    const QString aside = pConnection->Datasource();
    view.container().calcData()->pViewSettings = nullptr;
    pSettings.reset();
    pConnection.reset();
    core::writeFileStaged(sPath, [&](const QString& staged) {
        if (!QFile::copy(aside, staged))
            throw core::Error(core::errc::fileAccess, staged);
    });
    pAside.reset();
    bind(view, sPath);
    pSettings->readBlock(0);
    pSettings->goToPos(0);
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

bool DxfSettings::editView(netview::NetView& view, netview::NetDialogs& dialogs, corelib::CZqErrList& messages,
                           bool onBackground) {
    corelib::IZqRecordset* rs = recordset();
    if (!rs || !currentRecord(*rs))
        return false;
    bldmodel::ZqDataContainer_t_& container = view.container();
    bldmodel::Zq3dData_t_& document = view.document();
    using Doc = bldmodel::Zq3dData_t_;
    const corelib::Values before = rs->Template();
    const bool wasShown = document.getFlag(Doc::DxfVisible) && !container.dxf().isEmpty();
    const std::int32_t kind = document.getProjection();
    const float alpha = document.getAlpha(), beta = document.getBeta();
    const std::uint32_t reads = container.dxfReadCount();
    // The cache holds the drawing and the layer switches: it is written again only when one of them changed.
    const auto switches = [&] {
        std::vector<std::pair<QString, bool>> out;
        for (const bldmodel::ZqLayerInfo_t_& layer : container.dxf().layers().layers())
            out.emplace_back(layer.sName, layer.nVisible >= 0);
        return out;
    };
    const auto switchesBefore = switches();
    dialogs.openViewOnBackground(onBackground);
    bool viewChanged = false;
    if (!view.showViewDlg(viewChanged))
        return false;
    const auto cacheOf = [&] {
        return bldmodel::ZqDxfContainer_t_::cachePath(
            container.calcData()->dxfFilePath(rs->text(QStringLiteral("DxfPath"))));
    };
    const bool read = container.dxfReadCount() != reads;
    if (read) {
        const bool ok = document.getFlag(Doc::DxfVisible) != 0;
        reportDxfMessages(container.dxf().messages(), ok, messages);
        if (!ok && wasShown) {
            // The plan shown before stays, with the file, unit and place it was loaded with; the rest of the
            // dialog's choices hold.
            for (const char* column : {"DxfPath", "DxfUnit", "PosX", "PosY", "PosZ"}) {
                const int at = rs->Column(QString::fromLatin1(column));
                if (at >= 0 && std::size_t(at) < before.size())
                    rs->setValue(at, before[std::size_t(at)]);
            }
            rs->update();
            if (container.loadDxf(true, false))
                document.setFlag(Doc::DxfVisible);
        }
    }
    rs->setValue(QStringLiteral("DxfVisible"), document.getFlag(Doc::DxfVisible) ? 1 : 0);
    rs->setValue(QStringLiteral("DxfColored"), document.getFlag(Doc::DxfColored) ? 1 : 0);
    rs->update();
    if (!container.dxf().isEmpty() && !rs->text(QStringLiteral("DxfPath")).isEmpty() &&
        (read || switches() != switchesBefore))
        container.dxf().saveBinaryLayer(cacheOf());
    // A plan chosen for the first time is remembered beside the net from now on.
    if (pAside && !rs->text(QStringLiteral("DxfPath")).isEmpty())
        keep(view);
    if (document.getProjection() != kind || document.getAlpha() != alpha || document.getBeta() != beta)
        view.setProjectionKind(document.getProjection(), document.getAlpha(), document.getBeta());
    else
        view.refresh();
    return true;
}

}  // namespace neteditor
