/*
 * Ties a net's data container to its settings document, its net file and the host's window, status
 * bar and dialogs. Loading reads the settings, falls back to defaults when they are unusable and
 * starts the load of the net last; settings and net are saved by separate calls. The settings
 * document has one current position that the methods share, so they reset it or push and pop
 * branches in pairs. The root methods look for a net kind's root and put a change of root into an
 * undo step. Window, status bar and dialogs may be null, while much of the rest needs the data
 * container.
 */
#include "bldmodel/document/link_container.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_output.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/journal/command_container.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/inscriptions.h"
#include "bldmodel/net/undo.h"
#include "bldmodel/records/canvas.h"
#include "bldmodel/records/settings_leaf.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/messages/frame.h"
#include "corelib/records/recordset.h"
#include "corelib/xml/document.h"
#include "datalink/source/datasource.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/locale.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <array>
#include <cmath>
#include <deque>
#include <optional>
#include <sstream>
#include <unordered_map>

namespace bldmodel {

namespace {

// The switch has no default, so the last text is reached only by a value outside the enumeration.
// The two index texts stop at "0.."; the numbers come from the info that the error adds on the
// next line.
QString textOf(ZqLinkContainer_t_::ErrorType type) {
    using E = ZqLinkContainer_t_::ErrorType;
    switch (type) {
    case E::LoadInfo: return "error while loading info data, path: ";
    case E::SaveInfo: return "error while saving info data";
    case E::NetKindIndex: return "index for net kind incorrect (is/want): 0..";
    case E::RootKindIndex: return "index for root kind incorrect (is/want): 0..";
    }
    return "ZQ_UNREACH: Unknown Error_t_::ErrorType";
}

/// The mode id of the free mode, written when the window has no current mode.
constexpr std::int32_t freeModeId = 6;

/// Why a settings file that exists did not parse: where its XML breaks off, or that it is empty.
QString xmlFaultOf(const QString& path) {
    // A file that cannot be opened yields no bytes here and is therefore told as an empty one.
    QFile file(core::resolvePath(path));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bytes.trimmed().isEmpty())
        return core::localized("Die Datei ist leer.", "The file is empty.");
    QXmlStreamReader reader(bytes);
    // The reader finds a fault only as it advances, so it runs through the whole text. It stops at
    // the first fault, and its line and column are then the place to report.
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError())
        return core::localized("Die Datei ist kein Dokument dieses Programms.",
                               "The file is not a document of this program.");
    return core::localized("Das XML der Datei ist in Zeile %1, Spalte %2 fehlerhaft oder bricht dort ab.",
                           "The file's XML is broken or ends in line %1, column %2.")
        .arg(reader.lineNumber())
        .arg(reader.columnNumber());
}

/// Why a settings document that parsed was refused: another kind, or a newer version.
QString documentFaultOf(const std::exception& error) {
    // The cause is recognised by words in the exception's text. If that wording changes, the raw
    // text is shown instead of the localized one, so both places have to be kept in step.
    const QString text = QString::fromUtf8(error.what());
    if (text.contains(QStringLiteral("future version")))
        return core::localized("Die Datei stammt von einer neueren Version des Programms.",
                               "The file comes from a newer version of the program.");
    if (text.contains(QStringLiteral("not a ZqXml")))
        return core::localized("Die Datei ist kein Dokument dieses Programms.",
                               "The file is not a document of this program.");
    return text;
}

}  // namespace

ZqLinkContainer_t_::Error_t_::Error_t_(ErrorType type, const QString& info, Position where)
    : ClassError(type, "ZqLinkContainerError: " + textOf(type) + (info.isEmpty() ? QString() : "\n" + info), where) {}

// The size set here decides which net kinds are valid: with a count of 2 these are 0 and 1. The
// check stands before the cast, since a negative count would turn into a huge size.
ZqLinkContainer_t_::ZqLinkContainer_t_(std::int16_t netKindCount) : pXml(std::make_unique<corelib::CZqXml>()) {
    const std::int16_t nNetKindCount = netKindCount;
    ZQ_CHECK(nNetKindCount > 0);
    aNetKind.resize(std::size_t(netKindCount));
}

ZqLinkContainer_t_::~ZqLinkContainer_t_() = default;

QString ZqLinkContainer_t_::getXmlName(std::int32_t name) {
    return xmlName(name);
}

// Reads the settings in one of three ways: a usable file is taken as it is, an empty document gets
// the defaults and is saved at once, and a damaged one goes through startWithDefaultSettings. In
// each case loadNet comes last, when the mode and the switches of the window are already set.
void ZqLinkContainer_t_::loadData(const QString& name, std::int32_t version) {
    ZQ_CHECK(pData);
    ZqCalcData_t_* calc = pData->calcData();
    const QString stem = calc ? calc->sModulPath : QString();
    const QString path = stem + separator + (name.isEmpty() ? QString("net") : name) + extension;
    // A version of 0 or less stands for the current settings version. The number is kept because
    // the fallback makes its new document with it.
    nSettingsVersion = version > 0 ? version : settingsVersion;
    // What a save that was stopped in the middle left beside the files is of no use: the files it was to replace
    // are still whole.
    if (const QFileInfo folder(QFileInfo(path).absolutePath()); folder.isDir())
        core::removeStoppedStagings(folder.filePath());
    pXml->clear();
    // Noted before the document is opened, since a failed init counts as damage only for a file
    // that was there. A net opened for the first time has none, and must not give the user a
    // warning about a damaged one.
    const bool existed = QFileInfo::exists(path);
    bool damaged = false;
    QString cause;
    try {
        damaged = !pXml->init(path, nSettingsVersion) && existed;
        if (damaged)
            cause = xmlFaultOf(path);
    } catch (const std::exception& error) {
        // A document of a newer version or of another kind is kept like one that does not parse; only a path that
        // cannot be used at all fails the window.
        pXml->clear();
        if (!existed || !QFileInfo(path).isFile())
            corelib::throwError(Error_t_(ErrorType::LoadInfo, path));
        damaged = true;
        cause = documentFaultOf(error);
    }
    // Must be set before the fallback runs, which takes the path of the damaged file from this
    // member.
    sSettingsPath = path;
    bSettingsFromFile = !damaged;
    if (damaged) {
        startWithDefaultSettings(cause);
    } else {
        // The defaults are written to the file and then read back by loadWindowCommon, so that a
        // new net and a stored one set up the window in the same way.
        if (pXml->isEmpty()) {
            bSettingsFromFile = false;
            writeDefaultSettings();
            saveData();
        }
        // A document can parse and still fail when its window part is read. It is then treated as
        // a damaged file: the error's description becomes the cause shown to the user, and the
        // defaults replace it.
        try {
            loadWindowCommon();
        } catch (const core::Error& error) {
            startWithDefaultSettings(error.description());
        }
    }
    loadNet();
}

// Writes the inscription part, then the colour part, then the window part into the document,
// without saving it. Each start call leaves the position inside its branch, so the matching end
// call has to follow before the next part begins.
void ZqLinkContainer_t_::writeDefaultSettings() {
    pXml->reset();
    startInscriptionInfo();
    endInscriptionInfo();
    startColorDesc(pData->installationInfo(), pData->colorElements());
    endColorDesc();
    saveWindowCommon();
    pXml->reset();
}

// Keeps a copy of the unusable file, tells the user, and then builds, saves and loads the
// defaults. The order matters: the save overwrites the file, so the copy has to exist by then, and
// the message names the copy.
void ZqLinkContainer_t_::startWithDefaultSettings(const QString& cause) {
    bSettingsFromFile = false;
    const QString& path = sSettingsPath;
    QString copy;
    try {
        copy = corelib::keepDamagedFile(path, true);
    } catch (const core::Error& error) {
        // Without its copy the document is not overwritten: the window cannot open.
        corelib::throwError(Error_t_(ErrorType::LoadInfo, path + "\n" + error.description()));
    }
    // Named as the refusal of a net file names it: the file, why it could not be used, and where its copy is.
    core::ui().message({core::localized("Die Einstellungen des Netzes waren nicht lesbar und wurden als Kopie neben "
                                        "der Datei aufbewahrt; es gelten die Vorgaben: %1\nUrsache: %2\nKopie: %3",
                                        "The net's settings could not be read and were kept as a copy beside the "
                                        "file; the defaults apply: %1\nCause: %2\nCopy: %3")
                            .arg(path, cause, QDir::toNativeSeparators(copy)),
                        core::Icon::Warning, core::Buttons::Ok, 0, pView ? pView->boxTitle() : core::Message{}.title});
    // Whatever the damaged document gave before it failed goes with it: the defaults are read from scratch.
    aLabels.forgetLists(pData->installationInfo(), pData->colorElements());
    pXml->clear();
    pXml->initXML(QString(), nSettingsVersion);
    // saveData takes its target from the document and not from a parameter, so the new document
    // needs the path before the save below.
    pXml->setPath(path);
    writeDefaultSettings();
    saveData();
    loadWindowCommon();
    pXml->reset();
}

// Starts the load with the path and version that the calculation data names; without calculation
// data there is no file and nothing is loaded.
void ZqLinkContainer_t_::loadNet() {
    pXml->reset();
    if (ZqCalcData_t_* calc = pData->calcData())
        pData->elements().loadStart(calc->netFilePath(), calc->nVersion);
}

// Brings the window branch up to date and writes the whole document through a staged file, so that
// the old settings stay whole until the new ones are complete. Failures leave either as a refusal
// worded for the user or as a SaveInfo error.
void ZqLinkContainer_t_::saveData() {
    try {
        pXml->reset();
        saveWindowCommon();
        pXml->reset();
        const QString path = pXml->Path();
        try {
            core::writeFileStaged(path, [&](const QString& staged) { pXml->save(staged); });
        } catch (const core::Error& error) {
            // Only a failed file access is put into words about file and folder. Other errors go
            // on to the outer handlers, which wrap them.
            if (error.number() != core::errc::fileAccess)
                throw;
            // A file that cannot be written is told as the net file's is, by its name and what stands in the way.
            const QFileInfo file(path);
            throw core::Refusal(
                core::localized("Die Einstellungen des Netzes wurden nicht gespeichert: die Datei '%1' im Ordner "
                                "'%2' kann nicht geschrieben werden. %3",
                                "The net's settings were not saved: the file '%1' in the folder '%2' cannot be "
                                "written. %3")
                    .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()), writeFaultOf(path, 0, error)));
        }
    } catch (const core::Refusal&) {
        // A refusal already carries a text for the user, so it goes on unchanged and does not
        // become a SaveInfo error.
        throw;
    } catch (const std::exception& error) {
        corelib::throwError(Error_t_(ErrorType::SaveInfo, QString::fromUtf8(error.what())));
    }
}

// Reads what saveWindowCommon writes, so a leaf added to one of the two has to be added to the
// other. A switch is on for a stored number other than 0; the container's flag is set or reset
// accordingly, so that an earlier state does not survive the load.
void ZqLinkContainer_t_::loadWindowCommon() {
    ZqDataContainer_t_& dc = *pData;
    // The stored mode follows a free one, so that both learn the saved start point: the window then goes on
    // from where it was left, and a mode it goes back to has it too.
    if (!dc.currentMode())
        dc.setMode(std::make_unique<ZqModeFree_t_>(dc));
    pXml->reset();
    // Enters the common branch and stays there: the leaves below and those the host reads at the
    // end are looked up from this position.
    ZQ_PARANOIA_CHECK(pXml->getFirstBranch(getXmlName(ZqXmlName_windowCommon)));
    const auto flag = [&](ZqXmlName_t_ name, std::uint32_t bit) {
        if (ZqSettingsLeaf_t_(*pXml, getXmlName(name)).toInt() != 0)
            dc.setFlag(bit);
        else
            dc.resetFlag(bit);
    };
    dc.flagMove = ZqSettingsLeaf_t_(*pXml, getXmlName(ZqXmlName_flagMove)).toInt();
    dc.lDxfNumber = ZqSettingsLeaf_t_(*pXml, getXmlName(ZqXmlName_dxfNum)).toInt();
    dc.lDoubleDistance = ZqSettingsLeaf_t_(*pXml, getXmlName(ZqXmlName_doubleDist)).toInt();
    flag(ZqXmlName_saveTimerOn, ZqDataContainer_t_::TimedSaveOn);
    dc.nSaveInterval = ZqSettingsLeaf_t_(*pXml, getXmlName(ZqXmlName_saveTimerTime)).toInt16();
    flag(ZqXmlName_rasterOn, ZqDataContainer_t_::rasterOn);
    dc.lRasterSize = ZqSettingsLeaf_t_(*pXml, getXmlName(ZqXmlName_rasterSize)).toInt();
    flag(ZqXmlName_toolBoxOn, ZqDataContainer_t_::ToolBoxOn);
    flag(ZqXmlName_toolTipOn, ZqDataContainer_t_::ToolTipsOn);
    flag(ZqXmlName_drawInfoOn, ZqDataContainer_t_::DrawInfoOn);
    flag(ZqXmlName_comfortSymbolOn, ZqDataContainer_t_::ComfortSymbols);
    dc.lUndoSize = ZqSettingsLeaf_t_(*pXml, getXmlName(ZqXmlName_undoElemCount)).toInt();
    const std::int32_t mode = ZqSettingsLeaf_t_(*pXml, getXmlName(ZqXmlName_mode)).toInt();
    // The stored mode is set before the start point is read, since restoreStartPoint can only
    // write into modes that exist by then.
    if (pView)
        pView->setMode(mode, true);
    // Forgotten first, so that a document without a stored point does not bring back the point of
    // an earlier load.
    oSavedStart.reset();
    if (pXml->getFirstBranch(getXmlName(ZqXmlName_window), std::int32_t(0))) {
        if (pXml->getFirstBranch(getXmlName(ZqXmlName_status), std::int32_t(1))) {
            oSavedStart.emplace(ZqPoint_t_(ZqSettingsLeaf_t_(*pXml, getXmlName(ZqXmlName_mouse2dX)).toInt(),
                                           ZqSettingsLeaf_t_(*pXml, getXmlName(ZqXmlName_mouse2dY)).toInt()),
                                ZqVectorLong_t_(ZqSettingsLeaf_t_(*pXml, getXmlName(ZqXmlName_mouse3dX)).toInt(),
                                                ZqSettingsLeaf_t_(*pXml, getXmlName(ZqXmlName_mouse3dY)).toInt(),
                                                ZqSettingsLeaf_t_(*pXml, getXmlName(ZqXmlName_mouse3dZ)).toInt()));
            restoreStartPoint();
            pXml->popBranch();
        }
        pXml->popBranch();
    }
    // The window and status branches are popped again by now, so the host reads from inside the
    // common branch, the same place where saveWindowCommon lets it write.
    if (pView)
        pView->loadData(*pXml);
}

// Writes the saved point, in window and in net coordinates, into the previous and the current
// mode, either of which may be missing. The saved point is kept, so the call can be repeated when
// a later mode should start from it too.
void ZqLinkContainer_t_::restoreStartPoint() {
    if (!oSavedStart || !pData)
        return;
    for (ZqModeABC_t_* m : {pData->previousMode(), pData->currentMode()})
        if (m) {
            m->aMouse.aStartPos = oSavedStart->first;
            m->aMouse.vStart = oSavedStart->second;
        }
}

// Rebuilds the whole window branch instead of changing single leaves. The pushes and pops have to
// balance, so that the host's data lands inside the common branch and the last pop leaves it.
void ZqLinkContainer_t_::saveWindowCommon() {
    pXml->reset();
    // Deletes each branch of this name and not just the first, so that the new one is the only one
    // a later load can find.
    while (pXml->getFirstBranch(getXmlName(ZqXmlName_windowCommon)))
        pXml->delCurBranch();
    ZqDataContainer_t_& dc = *pData;
    pXml->pushBranch(getXmlName(ZqXmlName_windowCommon));
    pXml->addLeave(getXmlName(ZqXmlName_flagMove), dc.flagMove);
    pXml->addLeave(getXmlName(ZqXmlName_dxfNum), dc.lDxfNumber);
    pXml->addLeave(getXmlName(ZqXmlName_doubleDist), dc.lDoubleDistance);
    pXml->addLeave(getXmlName(ZqXmlName_saveTimerOn), xmlSwitch(dc.getFlag(ZqDataContainer_t_::TimedSaveOn)));
    pXml->addLeave(getXmlName(ZqXmlName_saveTimerTime), dc.nSaveInterval);
    pXml->addLeave(getXmlName(ZqXmlName_rasterOn), xmlSwitch(dc.getFlag(ZqDataContainer_t_::rasterOn)));
    pXml->addLeave(getXmlName(ZqXmlName_rasterSize), dc.lRasterSize);
    pXml->addLeave(getXmlName(ZqXmlName_toolBoxOn), xmlSwitch(dc.getFlag(ZqDataContainer_t_::ToolBoxOn)));
    pXml->addLeave(getXmlName(ZqXmlName_toolTipOn), xmlSwitch(dc.getFlag(ZqDataContainer_t_::ToolTipsOn)));
    pXml->addLeave(getXmlName(ZqXmlName_drawInfoOn), xmlSwitch(dc.getFlag(ZqDataContainer_t_::DrawInfoOn)));
    pXml->addLeave(getXmlName(ZqXmlName_comfortSymbolOn), xmlSwitch(dc.getFlag(ZqDataContainer_t_::ComfortSymbols)));
    pXml->addLeave(getXmlName(ZqXmlName_undoElemCount), dc.lUndoSize);
    // The start point belongs to a mode and is written only when there is one. Otherwise the
    // document holds the id alone, and the next load finds no point to restore.
    if (ZqModeABC_t_* mode = dc.currentMode()) {
        pXml->addLeave(getXmlName(ZqXmlName_mode), mode->getModeId());
        pXml->pushBranch(getXmlName(ZqXmlName_window), std::int32_t(0));
        pXml->pushBranch(getXmlName(ZqXmlName_status), std::int32_t(1));
        pXml->addLeave(getXmlName(ZqXmlName_mouse2dX), mode->aMouse.aStartPos.x);
        pXml->addLeave(getXmlName(ZqXmlName_mouse2dY), mode->aMouse.aStartPos.y);
        pXml->addLeave(getXmlName(ZqXmlName_mouse3dX), mode->aMouse.vStart.x);
        pXml->addLeave(getXmlName(ZqXmlName_mouse3dY), mode->aMouse.vStart.y);
        pXml->addLeave(getXmlName(ZqXmlName_mouse3dZ), mode->aMouse.vStart.z);
        pXml->popBranch();
        pXml->popBranch();
    } else {
        pXml->addLeave(getXmlName(ZqXmlName_mode), freeModeId);
    }
    if (pView)
        pView->saveData(*pXml);
    pXml->popBranch();
}

// Writes the net and returns true only when it passed its test and reached its own file. A reason
// above 1000 asks for a dump: the name gets "_dump", the test is skipped, a failure shows no
// message and the result is false even after a successful write. The net thus stays marked as
// changed.
bool ZqLinkContainer_t_::saveNet(std::int32_t reason) {
    ZQ_CHECK(pData);
    ZqCalcData_t_* calc = pData->calcData();
    ZQ_CHECK(calc);
    // Held as an optional so that the busy state can end before a dialog or message waits for the
    // user, and can be taken up again afterwards.
    std::optional<ZqBusy_t_> busy(std::in_place, pDialogs);
    ZqModeABC_t_* mode = pData->currentMode();
    // What the mode shows under the mouse is taken back first, or it would be written as part of
    // the net.
    if (mode)
        mode->reversePreview();
    // What the mode placed but has not handed to the undo stack yet (a pair waiting for its return) is no part of the
    // saved net: an Escape takes it back without a step, and the file would keep it. It sits out the write.
    struct Aside {
        ZqModeABC_t_* pMode = nullptr;
        // The destructor wakes the mode on every way out, early returns and exceptions included,
        // so the mode cannot be left asleep by a failed save.
        ~Aside() {
            if (pMode)
                pMode->wakeUp();
        }
    } aside;
    if (mode && !mode->pSaveReverse->isEmpty()) {
        mode->sleep();
        aside.pMode = mode;
    }
    QString path = calc->netFilePath();
    bool test = true;
    if (reason > 1000) {
        path += "_dump";
        test = false;
    }
    ZqCalcElementList_t_& list = pData->elements();
    const QString title = pView ? pView->boxTitle() : core::Message{}.title;
    bool saved = false;
    bool consistent = true;
    try {
        if (test)
            list.test(true, nullptr, 0);
    } catch (const std::exception&) {
        // A failed test does not end the save. It turns it away from the net file, whose last
        // consistent content stays as it is, towards the dump beside it.
        consistent = false;
    }
    try {
        if (consistent) {
            list.save(path, calc->nVersion);
            saved = true;
        } else {
            if (pDialogs) {
                // The busy state gives way while the host tells of the failure, and comes back for
                // the write of the dump.
                busy.reset();
                pDialogs->saveFailed();
                busy.emplace(pDialogs);
            }
            list.save(calc->netFilePath() + "_dump", calc->nVersion);
            // The net counts as unsaved although the dump was written: `saved` stays false too, so
            // the change flags below are left alone and the caller gets false.
            test = false;
        }
    } catch (const core::Refusal& refusal) {
        // A file that cannot be written is told as the user can mend it, by its name and why.
        busy.reset();
        if (reason <= 1000)
            core::ui().message({refusal.text(), core::Icon::Warning, core::Buttons::Ok, 0, title});
        return false;
    } catch (const std::exception& error) {
        busy.reset();
        if (reason <= 1000)
            core::ui().message(
                {core::localized("Das Netz konnte nicht gespeichert werden: ", "The net could not be saved: ") + path +
                     "\n" + QString::fromUtf8(error.what()),
                 core::Icon::Critical, core::Buttons::Ok, 0, title});
        return false;
    }
    // The marks for a changed net and a due timed save are cleared only after a tested write to
    // the real file. The picture is stored under the same condition, so it belongs to the saved
    // net.
    if (saved && test) {
        pData->resetFlag(ZqDataContainer_t_::Changed | ZqDataContainer_t_::TimedSaveDue);
        if (pView)
            pView->saveActualPic(calc->sModulPath + separator + calc->sModulShort + "_pic" + extension);
    }
    return saved && test;
}

// Fills the symbol table with the start position of each view's drawing in the symbol journal. The
// XML description gives the elements, their mutants and views; the positions come from the cache
// file or from the drawings themselves. Whatever fails on the way is reported as one LoadInfo
// error for the symbol data.
void ZqLinkContainer_t_::loadElementSymbols() {
    ZQ_CHECK(pData);
    ZqCalcData_t_* calc = pData->calcData();
    // A net without symbols names no description file.
    if (!calc || calc->sSymbolDescExt.isEmpty())
        return;
    try {
        const corelib::ZqFrame_t_ frame;
        const QString folder = frame.paths().ProgPath + "/" + calc->sModulShort + "/";
        const QString dxfFolder = folder + "symbols.dxf/";
        const QString stem = folder + "symbol.";
        const QString cache = stem + calc->sSymbolBinExt;
        Zq3dCommandContainer_t_& journal = pData->symbolJournal();
        // The cache, when there is one, spares reading the drawings; the description still gives the order.
        bool cached = false;
        {
            QFile file(cache);
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.readAll();
                std::istringstream in(std::string(bytes.constData(), std::size_t(bytes.size())), std::ios::binary);
                journal.load(in, false);
                cached = true;
            }
        }
        corelib::CZqXml aXml;
        ZQ_PARANOIA_CHECK(aXml.init(stem + calc->sSymbolDescExt, 100));
        core::Variant vTemp;
        ZQ_PARANOIA_CHECK(aXml.getFirstLeave(getXmlName(ZqXmlName_symbol_description), vTemp));
        // The description names the module it was made for; one of another module is refused
        // before the table is touched.
        ZQ_CHECK(calc->sModulShort == vTemp.toString(core::Notation::File));
        const std::int32_t lCount = aXml.getBranchCount(getXmlName(ZqXmlName_element));
        ZQ_CHECK(lCount > 0L);
        std::vector<ZqSymbolElementContainer_t_>& table = pData->symbols();
        // Assigned anew, so that a repeated call starts from empty entries and not from the
        // positions of the last one.
        table.assign(static_cast<std::size_t>(lCount), {});
        ZqDxfPlacement_t_ millimetres;
        // Scales the symbol drawings from millimetres to metres: a line of 250 drawing units
        // becomes 0.25 m.
        millimetres.dMetresPerUnit = 0.001;
        bool first = true;
        for (std::int32_t element = 0; element < lCount; ++element) {
            ZQ_PARANOIA_CHECK(aXml.getBranchNo(element, getXmlName(ZqXmlName_element)));
            const std::int32_t lMutantCount = aXml.getBranchCount(getXmlName(ZqXmlName_mutant));
            ZQ_CHECK(lMutantCount > 0L);
            auto& mutants = table[std::size_t(element)].aMutants;
            mutants.resize(std::size_t(lMutantCount));
            for (std::int32_t mutant = 0; mutant < lMutantCount; ++mutant) {
                ZQ_PARANOIA_CHECK(aXml.getBranchNo(mutant, getXmlName(ZqXmlName_mutant)));
                const std::int32_t lViews = aXml.getBranchCount(getXmlName(ZqXmlName_view));
                ZQ_CHECK(lViews > 0L);
                std::int32_t* pos = mutants[std::size_t(mutant)].alStartPos;
                for (std::int32_t v = 0; v < lViews; ++v) {
                    ZQ_PARANOIA_CHECK(aXml.getBranchNo(v, getXmlName(ZqXmlName_view)));
                    const std::int32_t view = aXml.getCurBranchID().toInt();
                    std::int32_t lStartPos = -1;
                    if (cached) {
                        // A cached position carries no name here: it belongs to a view only by the
                        // order in which the description lists them. A description whose views
                        // were reordered therefore needs a new cache. `first` is true for the very
                        // first view of the whole description, not for the first of each element.
                        lStartPos = journal.getStartPos(first);
                    } else {
                        ZQ_PARANOIA_CHECK(aXml.getLeaveNo(0L, getXmlName(ZqXmlName_path), vTemp));
                        QString path = vTemp.toString(core::Notation::File);
                        path.replace('\\', '/');
                        lStartPos = pData->dxf().loadDxfSymbol(dxfFolder + path, journal, first, millimetres);
                    }
                    first = false;
                    ZQ_CHECK(lStartPos >= 0L);
                    if (view < 0 || view > 5)
                        ZQ_UNREACH("unknown view");
                    // The views fall into two groups, 0 to 2 and 3 to 5. The first drawing read
                    // for a group also fills the group's places that are still negative, so a view
                    // without its own drawing borrows one. A mutant with views 1 and 4 alone uses
                    // the first drawing for 0 to 2 and the second for 3 to 5.
                    const int group = view < 3 ? 0 : 3;
                    for (int k = group; k < group + 3; ++k)
                        if (pos[k] < 0)
                            pos[k] = lStartPos;
                    // A view's own drawing replaces a borrowed one. If view 0 gives position 10
                    // and view 2 then gives 50, the group ends as 10, 10, 50.
                    pos[view] = lStartPos;
                    aXml.popBranch();
                }
                // Runs after all views of the mutant are read. Places of the second group that are
                // still empty take the partner from the first: 3 from 0, 4 from 1 and 5 from 2.
                for (int k = 3; k < 6; ++k)
                    if (pos[k] < 0)
                        pos[k] = pos[k - 3];
                aXml.popBranch();
            }
            aXml.popBranch();
        }
        // Only positions read from drawings are written out; a journal that came from the cache
        // would just write the same file again.
        if (!cached) {
            std::ostringstream out(std::ios::binary);
            journal.save(out, false);
            const std::string bytes = std::move(out).str();
            // Without a cache the next start reads the drawings again; the symbols are there all the same.
            try {
                core::writeFile(cache, QByteArrayView(bytes.data(), qsizetype(bytes.size())));
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
        corelib::throwError(Error_t_(ErrorType::LoadInfo, "symbol data"));
    }
}

// Exports with the layer table as its constructor leaves it, and proposes the module path with
// "_net.dxf" added: "house" becomes "house_net.dxf".
bool ZqLinkContainer_t_::exportDxf() {
    ZqDxfLayerContainer_t_ layers;
    return writeDxf("_net", layers);
}

// Chooses the file and lets the document draw into it with the given layers. False covers a
// cancelled choice as well as a false answer from the document, so the caller cannot tell the two
// apart.
bool ZqLinkContainer_t_::writeDxf(const QString& suffix, ZqDxfLayerContainer_t_& layers) {
    ZQ_CHECK(pData && pData->document() && pData->calcData());
    const QString proposed = pData->calcData()->sModulPath + suffix + ".dxf";
    // The user may choose another file or cancel; a window without dialogs writes to the proposed one.
    const QString chosen = pDialogs ? pDialogs->askDxfFileName(proposed) : proposed;
    if (chosen.isEmpty())
        return false;
    // Begins after the file dialog, so that the busy state is not shown while the user is still
    // choosing.
    const ZqBusy_t_ busy(pDialogs);
    return pData->document()->drawDxf(chosen, layers);
}

// Keeps plain pointers and takes no ownership: the three objects have to outlive their use here or
// be replaced by another call. Null is allowed for each and switches off what depends on it.
void ZqLinkContainer_t_::setWinData(ViewHost* view, StatusBar* statusBar, Dialogs* dialogs) {
    pView = view;
    pStatusBar = statusBar;
    pDialogs = dialogs;
}

// Gives the host's text for a kind and mutant, from the cache where possible. Kinds count from
// 1000, so kind 1005 is kept in slot 5 and its mutants by their own number.
QString ZqLinkContainer_t_::getElementName(std::uint32_t kind, std::uint32_t mutant) {
    // Beyond these the numbers are no kinds or mutants of a net kind: the host is asked, and nothing is kept.
    constexpr std::uint32_t cachedKinds = 100000;
    constexpr std::uint32_t cachedMutants = 1000;
    const auto ask = [&](std::uint32_t m) {
        return pView ? pView->getElementName(std::int32_t(kind), std::int32_t(m)) : QString();
    };
    // The test for less than 1000 has to come first: the numbers are unsigned, so 999 - 1000 would
    // wrap to 4294967295. The upper limits keep a stray number from growing the cache to an
    // enormous size.
    if (kind < 1000 || kind - 1000 >= cachedKinds || mutant >= cachedMutants)
        return ask(mutant);
    if (aElementName.size() <= kind - 1000)
        aElementName.resize(kind - 1000 + 1);
    std::vector<QString>& names = aElementName[kind - 1000];
    // The mutants are asked for in their order, each once; each text is in the cache before the host answers, so
    // that a question that fails is not asked again.
    while (names.size() <= mutant) {
        // The list can only grow at its end, so a question for mutant 3 on an empty list also asks
        // for 0, 1 and 2. A later question for one of those is answered without the host.
        names.emplace_back();
        names.back() = ask(std::uint32_t(names.size() - 1));
    }
    return names[mutant];
}

// Works like getElementName with one level more: name and part both count from 1000, the value
// from 0. Name 1002, part 1001 and value 3 lead to slot 2, then 1, then text 3. A name or part
// below 1000 fails its check, while a negative or very large value goes straight to the host.
QString ZqLinkContainer_t_::getEnumName(std::int32_t flagName, std::int32_t flagPart, std::int32_t value) {
    // Beyond these the numbers are no names of a net kind: the host is asked, and nothing is kept.
    constexpr std::int32_t cachedNames = 100000;
    constexpr std::int32_t cachedValues = 1000;
    const auto ask = [&](std::int32_t v) { return pView ? pView->getEnumName(flagName, flagPart, v) : QString(); };
    const std::int32_t lFlagName = flagName - 1000;
    ZQ_CHECK(lFlagName >= 0L);
    const std::int32_t lFlagPart = flagPart - 1000;
    ZQ_CHECK(lFlagPart >= 0L);
    if (value < 0 || value >= cachedValues || lFlagName >= cachedNames || lFlagPart >= cachedNames)
        return ask(value);
    if (aEnumName.size() <= std::size_t(lFlagName))
        aEnumName.resize(std::size_t(lFlagName) + 1);
    auto& parts = aEnumName[std::size_t(lFlagName)];
    if (parts.size() <= std::size_t(lFlagPart))
        parts.resize(std::size_t(lFlagPart) + 1);
    std::vector<QString>& texts = parts[std::size_t(lFlagPart)];
    // Each text is in the cache before the host answers: a question that fails is not asked again.
    while (texts.size() <= std::size_t(value)) {
        texts.emplace_back();
        texts.back() = ask(std::int32_t(texts.size() - 1));
    }
    return texts[std::size_t(value)];
}

// Knows no hints and clears both texts, so that nothing of an earlier hint stays on show.
void ZqLinkContainer_t_::getUserInfo(std::int32_t, QString& tip, QString& status) {
    tip.clear();
    status.clear();
}

void ZqLinkContainer_t_::showUserInfo(std::int32_t hint) {
    showUserInfo(hint, QString());
}

// Shows a hint in the status bar and in the window. The texts are fetched only when the hint's
// number changes, but the detail is replaced on every call, so the same hint with a new detail
// gives a new status line.
void ZqLinkContainer_t_::showUserInfo(std::int32_t hint, const QString& detail) {
    sUserDetail = detail;
    // The hint is noted before its texts are asked for: a question that fails keeps the texts before and is not
    // asked again for the same hint.
    if (hint != lUserInfo) {
        lUserInfo = hint;
        getUserInfo(hint, sUserTip, sUserStatus);
    }
    if (pStatusBar)
        pStatusBar->setStatusText(statusText());
    if (pView)
        pView->showUserInfo(sUserTip);
}

// Writes the status line again from the texts already held, for instance when the count of
// selected elements has changed. While the noted hint is negative there is nothing to write.
void ZqLinkContainer_t_::tellStatus() {
    if (pStatusBar && lUserInfo >= 0)
        pStatusBar->setStatusText(statusText());
}

// Joins the hint's text, the detail after a blank, and the number of selected elements when the
// current mode wants it. The number follows without a blank: a text "Selected: " with three
// elements gives "Selected: 3", so the blank has to be in the text itself.
QString ZqLinkContainer_t_::statusText() const {
    const QString status = sUserDetail.isEmpty() ? sUserStatus : sUserStatus + u' ' + sUserDetail;
    const ZqModeABC_t_* mode = pData ? pData->currentMode() : nullptr;
    if (!mode || !mode->getFlag(ZqModeABC_t_::ZqModeFlag_ShowsSelection))
        return status;
    const long count = pData->hasSelected() ? pData->selected().getCount() : 0;
    return status + QString::number(count);
}

// Tells the host the ids of the current and the previous mode. An open mask is stopped first,
// except when the next mode is the one that shows it or when recallEvents merely repeats the
// state.
void ZqLinkContainer_t_::sendNames(std::int32_t current, std::int32_t previous) {
    ZQ_CHECK(pData);
    if (pView) {
        if (!bRecallEvents && current != ZqMode_Show)
            pView->stopMask(true);
        pView->sendModiNames(current, previous);
    }
}

// Sends the host the present state once more: undo, modes and the switches for colours, flags and
// DXF background. Nothing in the net changes by it.
void ZqLinkContainer_t_::recallEvents() {
    struct Recalling {
        bool& flag;
        explicit Recalling(bool& f) : flag(f) { flag = true; }
        // Taken back in the destructor, so that an exception from the host cannot leave the flag
        // set; sendNames would then no longer stop a mask on a real change of mode.
        ~Recalling() { flag = false; }
    } recalling(bRecallEvents);
    ZQ_CHECK(pData);
    ZqModeABC_t_* current = pData->currentMode();
    ZqModeABC_t_* previous = pData->previousMode();
    if (current)
        current->sendUndoState();
    // A missing mode is reported as -1.
    sendNames(current ? current->getModeId() : -1, previous ? previous->getModeId() : -1);
    if (pView) {
        pView->isColored(pData->colorElements().bVisible);
        pView->isFlaged(pData->installationInfo().bVisible);
        pView->isDxfOn(pData->document() && pData->document()->getFlag(Zq3dData_t_::DxfVisible));
    }
}

// Asks the user which elements are to receive the values. Returns the source element, or null when
// its id is unknown, there are no dialogs or the user cancels; `scope` and `index` are written
// only on success.
ZqElementsABC_t_* ZqLinkContainer_t_::groupData(std::uint32_t id, const std::vector<std::int16_t>& nums,
                                                const QStringList& names, std::int32_t& scope,
                                                std::vector<std::int16_t>& index) {
    ZQ_CHECK(pData);
    ZqElementsABC_t_* element = pData->elements().getElem(id);
    if (!element)
        return nullptr;
    // Proposes the selection when there is one and the visible elements otherwise; the dialog may
    // replace it.
    std::int32_t chosen = pData->hasSelected() ? ZqGroupData_selected : ZqGroupData_all_visible;
    // What the dialog shows and gives back: the scope and the names of the fields.
    corelib::CZqXml dialog(settingsVersion);
    dialog.addLeave("scope", core::Variant(chosen));
    dialog.addBranch("names", [&] {
        for (const QString& name : names)
            dialog.addLeave("name", core::Variant(name));
    });
    Zq3dData_t_* document = pData->document();
    if (document)
        document->showSelection(true);
    const bool confirmed = pDialogs && pDialogs->editGroupData(dialog);
    // The selection's display is ended before the answer is looked at, so a cancelled dialog does
    // not leave it on.
    if (document)
        document->showSelection(false);
    if (!confirmed)
        return nullptr;
    core::Variant v;
    dialog.reset();
    if (dialog.getFirstLeave("scope", v))
        chosen = v.toInt();
    scope = chosen;
    index.assign(nums.begin(), nums.end());
    // The list is later handed on as a bare pointer without a length, so -1 marks its end: the
    // fields 2 and 5 become 2, 5, -1.
    index.push_back(-1);
    return element;
}

// Copies mask values to the matching elements in the chosen scope as one undo step. The
// container's Changed flag serves as a probe: it is cleared before each copy and read after it,
// and gets its proper value at the end.
void ZqLinkContainer_t_::groupData(std::uint32_t id, ZqMaskPair_t_* source, std::uint16_t nIndex,
                                   const std::vector<std::int16_t>& nums, const QStringList& names, bool sameWorkFlag) {
    std::int32_t scope = ZqGroupData_all;
    std::vector<std::int16_t> index;
    ZqElementsABC_t_* from = groupData(id, nums, names, scope, index);
    if (!from)
        return;
    // Both states are noted before the loop clears and sets the flags. Otherwise a net with
    // unsaved changes would look unchanged when the last copy had no effect.
    const bool wasChanged = pData->getFlag(ZqDataContainer_t_::Changed) != 0;
    const bool selectionValid = !pData->getFlag(ZqDataContainer_t_::SelectionVoid);
    std::vector<ZqElementsABC_t_*> candidates;
    if (scope == ZqGroupData_selected) {
        for (const std::uint32_t selected : pData->selected())
            if (ZqElementsABC_t_* e = pData->elements().getElem(selected))
                candidates.push_back(e);
    } else {
        // With the scope of all visible elements the hidden ones are left out; without a document
        // nothing can be hidden and every element is taken.
        for (ZqElementsABC_t_* e : pData->elements())
            if (scope != ZqGroupData_all_visible || !pData->document() || e->isVisible(*pData->document(), -1))
                candidates.push_back(e);
    }
    auto undo = std::make_unique<Zq3dReverse_t_>(ZqMode_GroupData);
    undo->bKeepsSelection = true;
    const ZqBusy_t_ busy(pDialogs);
    bool anyChanged = false;
    for (ZqElementsABC_t_* e : candidates) {
        ZqElementsABC_t_* candidate = e;
        // With `sameWorkFlag` it is enough that both elements agree on being virtual or not,
        // whatever their kinds. Otherwise the source decides by kind and field.
        const bool match = (sameWorkFlag && from->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual) ==
                                                e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual)) ||
                           from->isGroupDataSameKind(candidate, nIndex);
        if (!match)
            continue;
        // The element and those it hands values on to, as far as the step does not hold them yet.
        std::vector<ZqElementsABC_t_*> noted;
        for (ZqElementsABC_t_* x : getMaskPartners(e))
            if (!undo->notes(x->getId()))
                noted.push_back(x);
        // The element itself goes to the front of what this turn adds to the step, before the
        // partners.
        if (!undo->notes(e->getId()))
            noted.insert(noted.begin(), e);
        // The step has to take the elements in before copyMaskData alters them, or undo would
        // bring back the new values.
        for (ZqElementsABC_t_* x : noted)
            undo->willChanged(x);
        pData->resetFlag(ZqDataContainer_t_::Changed);
        e->copyMaskData(pData, source, false, nIndex, index.data());
        if (pData->getFlag(ZqDataContainer_t_::Changed))
            anyChanged = true;
        else
            for (ZqElementsABC_t_* x : noted)
                undo->removeChanged(x);
    }
    pData->saveUndo(std::move(undo), true);
    if (wasChanged || anyChanged)
        pData->setFlag(ZqDataContainer_t_::Changed);
    else
        pData->resetFlag(ZqDataContainer_t_::Changed);
    // Changed values leave the set of selected elements as it was, so a selection that was valid
    // before is not left marked as void.
    if (selectionValid)
        pData->resetFlag(ZqDataContainer_t_::SelectionVoid);
}

// A net without strands offers the host an empty list of them, and no elements for any strand. The pipe net's
// container, which has strands, overrides both lists.
void ZqLinkContainer_t_::getStrangList(datalink::CZQCMDatasource& source) {
    source.InitVariantArray(0, false);
}

void ZqLinkContainer_t_::getStrangElementList(std::uint32_t, datalink::CZQCMDatasource& source) {
    source.InitVariantArray(0, false);
}

void ZqLinkContainer_t_::openDataMask(ZqElementsABC_t_* element) {
    // Called without container and source, copyMaskData is used for its return value alone, which
    // the host loads into the mask under the element's id.
    if (pView && element)
        pView->loadMaskData(element->copyMaskData(nullptr, nullptr, false, 0, nullptr), element->getId());
}

void ZqLinkContainer_t_::showMask(std::uint32_t id) {
    ZQ_CHECK(pData);
    if (pView)
        pView->showElement(std::int32_t(id), 0, true);
}

// Collects the element's inscription and gives it to the host as a flat array with two cells a
// line, so three lines make six cells. An id of 0, an unknown element or an empty inscription
// sends an empty value, which replaces the info shown before.
void ZqLinkContainer_t_::showQuickinfo(std::uint32_t id) {
    ZQ_CHECK(pData);
    core::Variant::Array cells;
    Zq3dData_t_* document = pData->document();
    Zq3dInscriptionContainer_t_* lines = document ? document->getInscriptions() : nullptr;
    ZqElementsABC_t_* element = id ? pData->elements().getElem(id) : nullptr;
    if (aLabels.pListQuickInfo && element && lines) {
        ZqNameTable_t_<ZqElementInfo_t_>& tables = aLabels.aQuickInfo;
        // An empty table is handed on as null and not as the data pointer of an empty vector,
        // whose value is unspecified.
        ZqElementInfo_t_** kernel = tables.kernel.empty() ? nullptr : tables.kernel.data();
        ZqElementInfo_t_** module = tables.module.empty() ? nullptr : tables.module.data();
        lines->reset();
        lines->setTestMode();
        // The first pass, in test mode, only finds out whether there is anything to write. The
        // second pass produces the lines, after the container has been reset and has left test
        // mode.
        if (element->getInscription(*document, nullptr, kernel, module, true)) {
            lines->reset();
            lines->resetTestMode();
            element->getInscription(*document, nullptr, kernel, module, true);
            for (const Zq3dInscription_t_* line = lines->first(); line; line = lines->next()) {
                cells.emplace_back(line->aCell[0].sText);
                cells.emplace_back(line->aCell[1].sText);
            }
        }
        // Also reached when the test found nothing, so the shared inscription container does not
        // stay in test mode for its next user.
        lines->resetTestMode();
    }
    if (pView)
        pView->showQuickinfo(cells.empty() ? core::Variant() : core::Variant(std::move(cells)));
}

// Gives the status bar the level and both points in metres and the window the differences between
// the points. Without a status bar the call ends at once, so the window is not told either.
void ZqLinkContainer_t_::notifyStatusBar(std::int32_t kind, bool dxf, std::int32_t level, const ZqVectorLong_t_& from,
                                         const ZqVectorLong_t_& to) {
    if (!pStatusBar)
        return;
    const auto metres = [](double units) { return float(units * ZqVectorFrame_t_::fInternalToMeter); };
    // The lower bound of the visible range belongs to it, the upper one does not.
    const Zq3dData_t_* doc = pData ? pData->document() : nullptr;
    // With a visible range of 0 to 300 units, an end point at 0 or 299 is inside and one at 300 is
    // outside. When everything is visible no point counts as outside.
    const bool outside = doc && !doc->getFlag(Zq3dData_t_::AllVisible) &&
                         (to.z < doc->getLowerVisible() || to.z >= doc->getUpperVisible());
    pStatusBar->setStatusValues({core::Variant(kind), core::Variant(std::int16_t(dxf ? -1 : 0)),
                                 core::Variant(metres(level)), core::Variant(metres(from.x)),
                                 core::Variant(metres(from.y)), core::Variant(metres(from.z)),
                                 core::Variant(metres(to.x)), core::Variant(metres(to.y)), core::Variant(metres(to.z)),
                                 core::Variant(outside)});
    if (!pView)
        return;
    // The coordinates become double before they are subtracted, since the difference of two large
    // integers of opposite sign can overflow. The length is then the root of the squares: 3, 4 and
    // 0 give 5.
    const double dx = double(to.x) - from.x, dy = double(to.y) - from.y, dz = double(to.z) - from.z;
    // Kind 0 hides the draw info even when its switch is on.
    const bool visible = pData && pData->getFlag(ZqDataContainer_t_::DrawInfoOn) && kind != 0;
    pView->showDrawInfo(visible, dxf, metres(double(to.z) - level), kind == 2,
                        metres(std::sqrt(dx * dx + dy * dy + dz * dz)), metres(dx), metres(dy), metres(dz), outside);
}

// Builds the list of storeys for the status bar and picks out the one that sets the visible range.
// Without storeys it still sends empty texts and an empty list, so that entries of an earlier net
// disappear.
void ZqLinkContainer_t_::initVisibleRangeInStatusBar() {
    if (!pStatusBar)
        return;
    QString current, description;
    QStringList entries;
    corelib::IZqRecordset* rs = pData && pData->calcData() ? pData->calcData()->pStoreys : nullptr;
    if (rs) {
        const auto text = [&](const char* column) {
            QString t = rs->Value(rs->Column(QString::fromLatin1(column))).toString();
            qsizetype end = t.size();
            // Cuts blanks at the end only; blanks at the front belong to the name and stay.
            while (end > 0 && t.at(end - 1).isSpace())
                --end;
            t.truncate(end);
            return t;
        };
        const Zq3dData_t_* doc = pData->document();
        const bool ranged = doc && !doc->getFlag(Zq3dData_t_::AllVisible);
        corelib::ZqBookMark book;
        // The recordset belongs to the calculation data and is used elsewhere too, so its position
        // is saved here and put back after the walk.
        rs->saveIterPos(book);
        if (rs->readBlock(0) && rs->First()) {
            const int n = rs->BlockSize();
            for (int k = 1; k <= n; ++k) {
                const QString entry = QString("%1: '%2'").arg(k).arg(text("Stock"));
                entries.push_back(entry);
                // Entries are numbered from 1 and the range index counts from 0, so index 0
                // selects the entry that begins with "1:".
                if (ranged && k - 1 == pData->visibleRangeIndex()) {
                    current = entry;
                    description = entry + ", '" + text("PartName") + "', [" +
                                  rs->Value(rs->Column("lowerVisible")).toString() + " m - " +
                                  rs->Value(rs->Column("upperVisible")).toString() + " m]";
                }
                if (!rs->Next())
                    break;
            }
        }
        rs->loadIterPos(book);
    }
    pStatusBar->initVisibleRange(current, description, entries);
}

// Guards each access to the list of net kinds, since a plain vector index is not checked. The
// message gives the bad number and the highest valid one: net kind 2 of two kinds reads "2/1".
void ZqLinkContainer_t_::checkNetKind(std::int16_t netKind) const {
    if (netKind < 0 || netKind >= getNetKindCount())
        corelib::throwError(
            Error_t_(ErrorType::NetKindIndex, QString("%1/%2").arg(netKind).arg(getNetKindCount() - 1)));
}

void ZqLinkContainer_t_::addActiveRootKind(std::uint32_t kind, std::uint32_t mutant, std::int16_t netKind) {
    checkNetKind(netKind);
    aNetKind[std::size_t(netKind)].aActive.push_back({kind, mutant});
}

void ZqLinkContainer_t_::addPassiveRootKind(std::uint32_t kind, std::uint32_t mutant, std::int16_t netKind) {
    checkNetKind(netKind);
    aNetKind[std::size_t(netKind)].aPassive.push_back({kind, mutant});
}

std::int32_t ZqLinkContainer_t_::getActiveRootKindCount(std::int16_t netKind) const {
    checkNetKind(netKind);
    return std::int32_t(aNetKind[std::size_t(netKind)].aActive.size());
}

std::int32_t ZqLinkContainer_t_::getPassiveRootKindCount(std::int16_t netKind) const {
    checkNetKind(netKind);
    return std::int32_t(aNetKind[std::size_t(netKind)].aPassive.size());
}

namespace {

/// The root kind at `index` of a list; a bad index names itself and the highest valid one, -1 for an empty list.
const ZqLinkContainer_t_::ZqRootKind_t_& rootKindAt(const std::vector<ZqLinkContainer_t_::ZqRootKind_t_>& kinds,
                                                    std::int16_t index) {
    // The sign is tested before the cast, as -1 would become the largest size.
    if (index < 0 || std::size_t(index) >= kinds.size())
        corelib::throwError(
            ZqLinkContainer_t_::Error_t_(ZqLinkContainer_t_::ErrorType::RootKindIndex,
                                         QString("%1/%2").arg(index).arg(std::int64_t(kinds.size()) - 1)));
    return kinds[std::size_t(index)];
}

}  // namespace

// The reference points into the list itself and holds only until another kind is added to that
// list.
const ZqLinkContainer_t_::ZqRootKind_t_& ZqLinkContainer_t_::getActiveRootKind(std::int16_t index,
                                                                               std::int16_t netKind) const {
    checkNetKind(netKind);
    return rootKindAt(aNetKind[std::size_t(netKind)].aActive, index);
}

const ZqLinkContainer_t_::ZqRootKind_t_& ZqLinkContainer_t_::getPassiveRootKind(std::int16_t index,
                                                                                std::int16_t netKind) const {
    checkNetKind(netKind);
    return rootKindAt(aNetKind[std::size_t(netKind)].aPassive, index);
}

// Kind and mutant must both match one entry. Unlike isRoot this needs an element and fails its
// check on null, so callers have to test for null first.
bool ZqLinkContainer_t_::isActiveRoot(const ZqElementsABC_t_* element, std::int16_t netKind) const {
    const ZqElementsABC_t_* pElem = element;
    ZQ_CHECK(pElem);
    checkNetKind(netKind);
    for (const auto& k : aNetKind[std::size_t(netKind)].aActive)
        if (k.lKind == element->getKind() && k.lMutant == element->getMutant())
            return true;
    return false;
}

// A root is an element listed as active or as passive for the net kind. The kind alone is not
// enough: with another mutant the same kind is no root.
bool ZqLinkContainer_t_::isRoot(const ZqElementsABC_t_* element, std::int16_t netKind) const {
    if (!element)
        return false;
    if (isActiveRoot(element, netKind))
        return true;
    for (const auto& k : aNetKind[std::size_t(netKind)].aPassive)
        if (k.lKind == element->getKind() && k.lMutant == element->getMutant())
            return true;
    return false;
}

// Finds the root of a net kind and sees to it that at most one is active. A single passive root is
// made active; with several, the user chooses when `ask` is set, otherwise the active one is
// given, or null when all are passive. False means that no valid choice was made. With no root at
// all the result is true and `root` keeps the caller's value.
bool ZqLinkContainer_t_::getCurrentRoot(ZqElementsABC_t_*& root, bool ask, std::int16_t netKind) {
    checkNetKind(netKind);
    ZQ_CHECK(pData);
    // A mode in the middle of its steps starts again; what it shows under the mouse is no part of the net.
    if (ZqModeABC_t_* mode = pData->currentMode()) {
        if (mode->isNotAtStart())
            mode->restart();
        mode->reversePreview();
    }
    corelib::CZqXml roots(settingsVersion);
    ZqElementsABC_t_* active = nullptr;
    std::int32_t count = 0;
    // Demoting changes the net, but it is no step of its own: the user asked for a calculation, or for the root
    // to change, and undo takes all of it back at once. The demotion goes into the step of the root change that
    // follows, or is the step when nothing else changes. A choice that is cancelled, or fails, gives the demoted
    // roots their mutants back, so that nothing changed.
    auto step = std::make_unique<Zq3dReverse_t_>(ZqMode_ChangeElem);
    // The highlight of the selection goes before a root changes, while it is drawn as it was: a root drawn anew as
    // another mutant would leave it behind. Where nothing changed after all, it is drawn again.
    struct Highlight {
        ZqDataContainer_t_& dc;
        bool bTaken = false;
        void takeOff() {
            if (bTaken || dc.selected().isEmpty() || !dc.document())
                return;
            dc.document()->drawSelection(false);
            bTaken = true;
        }
        ~Highlight() {
            if (bTaken && !dc.getFlag(ZqDataContainer_t_::SelectionVoid))
                dc.document()->drawSelection(true);
        }
    } highlight{*pData};
    // Declared after the highlight and therefore destroyed before it: on a cancelled choice the
    // mutants are back before the selection is drawn again.
    struct Demotions {
        std::vector<std::pair<ZqElementsABC_t_*, std::uint32_t>> aWas;
        bool bKept = false;
        ~Demotions() {
            if (!bKept)
                for (auto at = aWas.rbegin(); at != aWas.rend(); ++at)
                    at->first->setMutant(at->second);
        }
    } demoted;
    for (ZqElementsABC_t_* e : pData->elements()) {
        if (!isRoot(e, netKind))
            continue;
        ++count;
        if (isActiveRoot(e, netKind)) {
            if (active) {
                // Only one root of a net kind is active; later ones are demoted.
                bool bFound = false;
                // The demoted root keeps its kind and takes the mutant of the first passive entry
                // for it. A kind listed as active without a passive partner fails the check below.
                for (const auto& p : aNetKind[std::size_t(netKind)].aPassive)
                    if (p.lKind == e->getKind()) {
                        highlight.takeOff();
                        // The step and the list of old mutants both have to take the element in
                        // before setMutant, since each needs the value it had before.
                        step->willChanged(e);
                        demoted.aWas.emplace_back(e, e->getMutant());
                        e->setMutant(p.lMutant);
                        bFound = true;
                        break;
                    }
                ZQ_CHECK(bFound);
            } else {
                active = e;
            }
        }
        if (ask)
            roots.addBranch(getXmlName(ZqXmlName_elem), std::int32_t(e->getId()), [&] {
                roots.addLeave(getXmlName(ZqXmlName_name), e->getRootDescription());
                // Asked anew after the demotion, so that the dialog lists a demoted root as
                // passive and shows one active root at most.
                roots.addLeave(getXmlName(ZqXmlName_visible), xmlSwitch(isActiveRoot(e, netKind)));
            });
    }
    // Keeps what was demoted as the one step of this call.
    const auto keep = [&] {
        // Set before the step is handed over: from then on the step answers for the old mutants,
        // and the destructor must not put them back behind its back.
        demoted.bKept = true;
        pData->saveUndo(std::move(step), true);
    };
    if (count == 0)
        return true;
    // A demotion needs a second root, so with a single one `step` is still empty and is simply
    // dropped; activateRoot makes and saves its own.
    if (count == 1) {
        if (active) {
            root = active;
        } else {
            // The loop above remembered only an active root, so the passive one is looked up
            // again.
            for (ZqElementsABC_t_* e : pData->elements())
                if (isRoot(e, netKind)) {
                    root = e;
                    break;
                }
            highlight.takeOff();
            activateRoot(root, netKind);
        }
        return true;
    }
    if (!ask) {
        root = active;
        keep();
        return true;
    }
    // An id of 0 stands for a cancelled choice, and a container without dialogs gives the same
    // answer.
    const std::uint32_t chosen = pDialogs ? pDialogs->chooseRoot(roots.XML()) : 0;
    ZqElementsABC_t_* e = chosen == 0 ? nullptr : pData->elements().getElem(chosen);
    // The answer is checked against the net, since an id from the dialog need not be a root.
    // Leaving here lets the destructors undo the demotions and restore the highlight.
    if (!e || !isRoot(e, netKind)) {
        root = nullptr;
        return false;
    }
    root = e;
    if (!isActiveRoot(e, netKind)) {
        // From here on the demoted roots are replaced by their copies within the step: the step alone puts them
        // back.
        highlight.takeOff();
        demoted.bKept = true;
        // Without an active root the chosen one is just raised. Otherwise the two trade mutants,
        // so that there is again exactly one.
        if (!active)
            activateRootIn(root, netKind, *step);
        else
            swapRootsIn(root, active, netKind, *step);
    }
    keep();
    return true;
}

namespace {

/// The element in the document replaced by a copy with another mutant, within the step.
ZqElementsABC_t_* withMutant(ZqDataContainer_t_& dc, ZqElementsABC_t_* element, std::uint32_t mutant,
                             Zq3dReverse_t_& step) {
    // The element is not altered in place: a clone gets the new mutant and takes its place through
    // the step. The caller must go on with the returned pointer, because the old element is no
    // longer the one in the net.
    ZqElementsABC_t_* copy = element->clone();
    ZQ_CHECK(copy);
    copy->changeCopy(element);
    copy->setMutant(mutant);
    // The copy starts with empty window data, so that nothing worked out for drawing the old
    // mutant is taken for the new one.
    copy->winData() = ZqWinDataContainer_t_();
    element->change(dc.netEditing(), &step, copy);
    return copy;
}

}  // namespace

// Does the activation as an undo step of its own. `root` points to the replacement afterwards.
void ZqLinkContainer_t_::activateRoot(ZqElementsABC_t_*& root, std::int16_t netKind) {
    auto step = std::make_unique<Zq3dReverse_t_>(ZqMode_ChangeElem);
    activateRootIn(root, netKind, *step);
    pData->saveUndo(std::move(step), true);
}

// Raises a root within a step that the caller saves. The mutant comes from the first active entry
// of the root's kind; a kind without such an entry cannot be raised and ends in an error.
void ZqLinkContainer_t_::activateRootIn(ZqElementsABC_t_*& root, std::int16_t netKind, Zq3dReverse_t_& step) {
    ZqElementsABC_t_* rpRoot = root;
    ZQ_CHECK(isRoot(rpRoot, netKind));
    const ZqRootKind_t_* kind = nullptr;
    for (const auto& a : aNetKind[std::size_t(netKind)].aActive)
        if (a.lKind == root->getKind()) {
            kind = &a;
            break;
        }
    if (!kind)
        ZQ_UNREACH("unknown root kind");
    root = withMutant(*pData, root, kind->lMutant, step);
}

// Trades the two roots as one undo step of its own; both pointers refer to the replacements
// afterwards.
void ZqLinkContainer_t_::swapRoots(ZqElementsABC_t_*& rpNew, ZqElementsABC_t_*& rpOld, std::int16_t netKind) {
    auto step = std::make_unique<Zq3dReverse_t_>(ZqMode_ChangeElem);
    swapRootsIn(rpNew, rpOld, netKind, *step);
    pData->saveUndo(std::move(step), true);
}

void ZqLinkContainer_t_::swapRootsIn(ZqElementsABC_t_*& rpNew, ZqElementsABC_t_*& rpOld, std::int16_t netKind,
                                     Zq3dReverse_t_& step) {
    ZQ_CHECK(isRoot(rpNew, netKind));
    ZQ_CHECK(isRoot(rpOld, netKind));
    // Both mutants are read before the first replacement, which already changes one of the
    // references. If the old root has mutant 1 and the new one 2, the new one ends with 1 and the
    // old one with 2.
    const std::uint32_t newMutant = rpOld->getMutant(), oldMutant = rpNew->getMutant();
    rpNew = withMutant(*pData, rpNew, newMutant, step);
    rpOld = withMutant(*pData, rpOld, oldMutant, step);
}

// Without dialogs nobody can object, so the change is allowed.
bool ZqLinkContainer_t_::queryRootChange() {
    ZQ_CHECK(pData);
    return pDialogs ? pDialogs->allowRootChange() : true;
}

// Fills the container's strand with the way from an element up to the active root, both included;
// where there is no active root above, it ends at the last parent. An unknown id leaves the strand
// empty and returns null.
ZqElementsABC_t_* ZqLinkContainer_t_::initStrangList(std::uint32_t id, std::int16_t netKind) {
    ZQ_CHECK(pData);
    ZqElementList_t_& strand = pData->strand();
    ZqElementsABC_t_* element = pData->elements().getElem(id);
    strand.clear();
    for (ZqElementsABC_t_* e = element; e; e = getNextStrangElement(e, netKind))
        strand.add(e);
    return element;
}

// Gives null at the active root, which ends the walk there even if the root has a parent. The
// element must not be null.
ZqElementsABC_t_* ZqLinkContainer_t_::getNextStrangElement(ZqElementsABC_t_* element, std::int16_t netKind) {
    return isActiveRoot(element, netKind) ? nullptr : element->getParentElement();
}

// Finds the smallest serial number above the given one. With 4, 7 and 9 in the strand, 4 leads to
// 7 and 9 to null, so passing on the last number found visits the strand in rising order whatever
// its storage order. Of elements with the same number only the first is found.
ZqElementsABC_t_* ZqLinkContainer_t_::getNextStrangLeaf(std::uint32_t number) {
    ZqElementsABC_t_* best = nullptr;
    for (ZqElementsABC_t_* e : pData->strand())
        if (e->getStoredSerialNum() > number && (!best || e->getStoredSerialNum() < best->getStoredSerialNum()))
            best = e;
    return best;
}

void ZqLinkContainer_t_::getNetLoop(ZqIdList_t_& list, ZqElementsABC_t_* end, ZqElementsABC_t_* start,
                                    std::int16_t netKind) {
    // Entered first, so that the walk below stops when it comes round to this element.
    if (end)
        list.add(end->getId());
    // Follows the parents from `start`. It ends before the active root, which is not added, and at
    // an element already listed, which also keeps a closed loop from running for ever.
    for (ZqElementsABC_t_* e = start; e && !list.isInList(e->getId()) && !isActiveRoot(e, netKind);) {
        list.add(e->getId());
        const std::uint16_t ref = e->getParentRef();
        // The reference counts from 1, with 0 for none: 1 means the neighbour at opening 0. A
        // number above the count of openings would read past them, so it ends the walk too.
        if (ref == 0 || ref > e->getOpenCount())
            break;
        e = e->open(ref - 1).pNeighbour;
    }
}

void ZqLinkContainer_t_::drawStrangElementList(Zq3dData_t_& data) {
    if (!pData || pData->strand().isEmpty())
        return;
    data.drawSelectedElements(pData->strand(), 0, 10);
}

void ZqLinkContainer_t_::initFlagDataPointer(ZqElementInfoList_t_* list, std::vector<ZqElementInfo_t_*>& module,
                                             std::vector<ZqElementInfo_t_*>& kernel) {
    indexByName(list, module, kernel);
}

// Leaves two branches open, and the lists go into the inner one. endInscriptionInfo has to follow
// once the lists are written.
void ZqLinkContainer_t_::startInscriptionInfo() {
    pXml->pushBranch(getXmlName(ZqXmlName_inscriptionInfo));
    pXml->addLeave(getXmlName(ZqXmlName_visible), xmlSwitch(false));
    pXml->addLeave(getXmlName(ZqXmlName_info), std::int32_t(0));
    pXml->addLeave(getXmlName(ZqXmlName_quickInfo), std::int32_t(-1));
    pXml->pushBranch(getXmlName(ZqXmlName_allInscription));
}

// Also leaves two branches open, the list and its elements, which endInscriptionList closes with
// its two pops. Entries between the two calls come from startElem and addBranch.
void ZqLinkContainer_t_::startInscriptionList() {
    pXml->pushBranch(getXmlName(ZqXmlName_inscriptionList));
    pXml->addLeave(getXmlName(ZqXmlName_frame), xmlSwitch(true));
    pXml->addLeave(getXmlName(ZqXmlName_screen), std::int32_t(400));
    pXml->addLeave(getXmlName(ZqXmlName_print), std::int32_t(400));
    pXml->pushBranch(getXmlName(ZqXmlName_inscriptionElemList));
}

// Opens an entry that carries lines: addElemData adds each line to it, and endElem has to close
// it. The leaf that is true here tells it from a heading.
void ZqLinkContainer_t_::startElem(std::int32_t name, std::int32_t level, bool visible) {
    pXml->pushBranch(getXmlName(ZqXmlName_inscriptionInfo));
    pXml->addLeave(getXmlName(ZqXmlName_elem), xmlSwitch(true));
    pXml->addLeave(getXmlName(ZqXmlName_visible), xmlSwitch(visible));
    pXml->addLeave(getXmlName(ZqXmlName_name), name);
    pXml->addLeave(getXmlName(ZqXmlName_level), level);
}

// Writes a heading, an entry without lines, and closes it itself. An endElem after it would pop
// the branch around it.
void ZqLinkContainer_t_::addBranch(std::int32_t name, std::int32_t level, bool visible) {
    pXml->pushBranch(getXmlName(ZqXmlName_inscriptionInfo));
    pXml->addLeave(getXmlName(ZqXmlName_elem), xmlSwitch(false));
    pXml->addLeave(getXmlName(ZqXmlName_visible), xmlSwitch(visible));
    pXml->addLeave(getXmlName(ZqXmlName_name), name);
    pXml->addLeave(getXmlName(ZqXmlName_level), level);
    endElem();
}

// Adds one line to the entry opened by startElem and closes its own branch again. The short name
// comes from the host and stays empty when there is no window.
void ZqLinkContainer_t_::addElemData(std::int32_t name, const QString& type, const QString& unitType,
                                     std::int32_t unitKind, std::int32_t prec, const QString& unitText, bool visible,
                                     bool unitOn) {
    pXml->pushBranch(getXmlName(ZqXmlName_inscriptionElemPart));
    pXml->addLeave(getXmlName(ZqXmlName_visible), xmlSwitch(visible));
    pXml->addLeave(getXmlName(ZqXmlName_name), name);
    pXml->addLeave(getXmlName(ZqXmlName_userName), pView ? pView->getFlagNameShort(name) : QString());
    pXml->addLeave(getXmlName(ZqXmlName_type), type);
    pXml->addLeave(getXmlName(ZqXmlName_unitOn), xmlSwitch(unitOn));
    pXml->addLeave(getXmlName(ZqXmlName_unitType), unitType);
    pXml->addLeave(getXmlName(ZqXmlName_unitKind), unitKind);
    pXml->addLeave(getXmlName(ZqXmlName_unitText), unitText);
    pXml->addLeave(getXmlName(ZqXmlName_prec), prec);
    pXml->popBranch();
}

void ZqLinkContainer_t_::endElem() {
    pXml->popBranch();
}

// Two pops, one for each branch that startInscriptionList left open.
void ZqLinkContainer_t_::endInscriptionList() {
    pXml->popBranch();
    pXml->popBranch();
}

// Makes the colour branch when it is missing and leaves the position inside it, where addColorDesc
// writes its entries.
void ZqLinkContainer_t_::startColorDesc(ZqInstallationInfo_t_&, ZqColorElements_t_&) {
    if (!pXml->getFirstBranch(getXmlName(ZqXmlName_colorElements))) {
        // A net kind without inscription lists has no item to colour by: the branch holds its head alone.
        pXml->addBranch(getXmlName(ZqXmlName_colorElements), [&] { ZqInscriptionSettings_t_::writeColorHead(*pXml); });
    }
    // Goes back to the top and enters the branch anew, so that the position is the same whether
    // the branch was found or has just been made.
    pXml->reset();
    ZQ_PARANOIA_CHECK(pXml->getFirstBranch(getXmlName(ZqXmlName_colorElements)));
}

// Appends one colour description. `elem` and `type` are the entry of the first inscription list
// and the line in it, both from 1, that setColorDesc later looks up.
void ZqLinkContainer_t_::addColorDesc(std::int32_t name, std::int32_t elem, std::int32_t type, bool frame,
                                      bool visible) {
    pXml->pushBranch(getXmlName(ZqXmlName_colorDesc));
    pXml->addLeave(getXmlName(ZqXmlName_name), name);
    pXml->addLeave(getXmlName(ZqXmlName_userName), pView ? pView->getColorDescName(name) : QString());
    pXml->addLeave(getXmlName(ZqXmlName_elem), elem);
    pXml->addLeave(getXmlName(ZqXmlName_type), type);
    pXml->addLeave(getXmlName(ZqXmlName_frame), xmlSwitch(frame));
    pXml->addLeave(getXmlName(ZqXmlName_visible), xmlSwitch(visible));
    pXml->popBranch();
}

void ZqLinkContainer_t_::endColorDesc() {
    pXml->reset();
}

void ZqLinkContainer_t_::pushBranchNet(std::int32_t name, std::int32_t type) {
    ZqInscriptionSettings_t_::pushBranchNet(*pXml, name, type);
}

// Reads from the document passed in, while the push methods beside it write into the container's
// own.
void ZqLinkContainer_t_::readBranchNet(corelib::CZqXml& xml, std::int32_t name, ZqColorArea_t_& area) {
    ZqInscriptionSettings_t_::readBranchNet(xml, name, area);
}

void ZqLinkContainer_t_::pushBranchSmall() {
    ZqInscriptionSettings_t_::pushBranchSmall(*pXml);
}

void ZqLinkContainer_t_::pushBranchSame() {
    ZqInscriptionSettings_t_::pushBranchSame(*pXml);
}

void ZqLinkContainer_t_::pushBranchBig() {
    ZqInscriptionSettings_t_::pushBranchBig(*pXml);
}

}  // namespace bldmodel

namespace bldmodel {

void ZqLinkContainer_t_::initNames() {
    ZQ_CHECK(pData);
    // The borders go along as a callback, so that the labels can ask the net for its lowest and
    // highest value when they need them.
    aLabels.initNames(*pXml, pData->installationInfo(), pData->colorElements(), pView, borders());
}

void ZqLinkContainer_t_::reloadFlags() {
    ZQ_CHECK(pData);
    // The inscription lists come first, because the colour data refers to entries and lines in
    // them.
    aLabels.initFlagDataPointer(*pXml, pData->installationInfo(), pView);
    aLabels.initColorDataPointer(*pXml, pData->installationInfo(), pData->colorElements(), pView);
}

// Reads the colour data and then the borders between the colours, whose values come from the net's
// elements.
void ZqLinkContainer_t_::reloadColors() {
    ZQ_CHECK(pData);
    aLabels.initColorDataPointer(*pXml, pData->installationInfo(), pData->colorElements(), pView);
    aLabels.initBorderColorData(*pXml, pData->colorElements(), borders());
    // The read told the host before the borders were taken from the net; its picture must show them.
    if (pView && pData->colorElements().bVisible)
        pView->isColored(true);
}

// Gives the lowest and highest value to colour by. It returns false without a document or when
// either value is missing, and then leaves both arguments as they were.
bool ZqLinkContainer_t_::colorBorders(float& min, float& max) {
    Zq3dData_t_* document = pData ? pData->document() : nullptr;
    if (!document)
        return false;
    core::Variant low, high;
    pData->elements().getColorBorderValues(*document, low, high);
    if (low.isEmpty() || high.isEmpty())
        return false;
    min = low.toFloat();
    max = high.toFloat();
    return true;
}

ZqInscriptionSettings_t_::Borders ZqLinkContainer_t_::borders() {
    // The function holds a plain pointer to this container and must not be called after the
    // container is gone.
    return [this](float& min, float& max) { return colorBorders(min, max); };
}

void ZqLinkContainer_t_::invertFlags() {
    ZQ_CHECK(pData);
    aLabels.invertVisibleFlag(*pXml, pData->installationInfo(), pView);
}

void ZqLinkContainer_t_::invertColors() {
    ZQ_CHECK(pData);
    aLabels.invertColorFlag(*pXml, pData->colorElements(), pView, borders());
}

// Gives the position of the colour description in use, or -1 when the settings have no colour
// branch. The position in the document is reset before and after, so the caller has to enter its
// branch again.
std::int32_t ZqLinkContainer_t_::currentColorDesc() {
    pXml->reset();
    std::int32_t position = -1;
    if (pXml->getFirstBranch(getXmlName(ZqXmlName_colorElements)))
        position = ZqSettingsLeaf_t_(*pXml, getXmlName(ZqXmlName_elem)).toInt();
    pXml->reset();
    return position;
}

// Colours the net by another description: looks up the line it names, marks that line in all
// entries of the settings, and reloads the colours from there. The colour branch and the
// description at `position` must exist.
void ZqLinkContainer_t_::setColorDesc(std::int32_t position) {
    ZQ_CHECK(pData);
    corelib::CZqXml& xml = *pXml;
    xml.reset();
    ZQ_PARANOIA_CHECK(xml.getFirstBranch(getXmlName(ZqXmlName_colorElements)));
    ZQ_PARANOIA_CHECK(xml.getBranchNo(position, getXmlName(ZqXmlName_colorDesc)));
    // A description names an entry of the first list and a line of it, both counted from 1.
    const std::int32_t entry = ZqSettingsLeaf_t_(xml, getXmlName(ZqXmlName_elem)).toInt();
    const std::int32_t line = ZqSettingsLeaf_t_(xml, getXmlName(ZqXmlName_type)).toInt();
    xml.reset();
    const ZqAllInfoList_t_& lists = pData->installationInfo().aInscriptionList;
    // Stays at -1 when the description leads to no line.
    std::int32_t itemName = -1;
    // A heading stands for the kinds below it: the line is counted in the first of them that has lines.
    if (!lists.empty() && entry >= 1 && line >= 1) {
        for (std::size_t k = std::size_t(entry - 1); k < lists.front().size(); ++k) {
            const ZqElementInfo_t_& kind = lists.front()[k];
            if (kind.aList.empty())
                continue;
            if (std::size_t(line) <= kind.aList.size())
                itemName = kind.aList[std::size_t(line - 1)].eName;
            break;
        }
    }
    ZQ_PARANOIA_CHECK(xml.getFirstBranch(getXmlName(ZqXmlName_colorElements)));
    // In the head of the colour branch this leaf holds the position in use, which currentColorDesc
    // reads; inside a description the same name holds the entry of the list.
    xml.setLeave(getXmlName(ZqXmlName_elem), core::Variant(position));
    // Every entry that offers the named line is coloured by it, and by nothing else.
    if (xml.getFirstBranch(getXmlName(ZqXmlName_inscriptionElemList))) {
        do {
            if (xml.getFirstBranch(getXmlName(ZqXmlName_inscriptionElemPart))) {
                do {
                    const bool on = ZqSettingsLeaf_t_(xml, getXmlName(ZqXmlName_name)).toInt() == itemName;
                    // Written for every line, on or off, so that the choice made before is cleared
                    // in the same pass.
                    xml.setLeave(getXmlName(ZqXmlName_visible), xmlSwitch(on));
                } while (xml.getNextBranch(getXmlName(ZqXmlName_inscriptionElemPart)));
            }
        } while (xml.getNextBranch(getXmlName(ZqXmlName_inscriptionElemList)));
    }
    xml.reset();
    // Reads the marks just written back into the colour data, so it has to come after them.
    reloadColors();
}

}  // namespace bldmodel
