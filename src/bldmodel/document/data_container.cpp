#include "bldmodel/document/data_container.h"

#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/search_list.h"
#include "bldmodel/net/virtual_elements.h"
#include "corelib/messages/frame.h"
#include "corelib/records/recordset.h"
#include "platform/core/locale.h"
#include "platform/core/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace bldmodel {

ZqDataContainer_t_::ZqDataContainer_t_(ZqLinkContainer_t_& link) : rLink(link) {
    rLink.pData = this;
}

ZqDataContainer_t_::~ZqDataContainer_t_() {
    pCurMode.reset();
    pPrevMode.reset();
    aUndo.clear();
    aRedo.clear();
    if (pDocument)
        pDocument->reset();
    aFound.clear();
    aStrand.clear();
    aElements.clearAndDestroy();
    if (rLink.pData == this)
        rLink.pData = nullptr;
}

void ZqDataContainer_t_::init(std::unique_ptr<ZqCalcData_t_> calcData, Zq3dData_t_& document, ViewHost* host) {
    pCalcData = std::move(calcData);
    if (pCalcData && !pCalcData->pCalcElementList)
        pCalcData->pCalcElementList = &aElements;
    auto* mouse = new Zq3dMouse_t_();
    mouse->setId(0);
    aElements.add(mouse);
    pDocument = &document;
    document.init(host, *this);
    rLink.loadElementSymbols();
    rLink.loadData({}, 0);
    // The loaded net already holds ids; new ones start above the highest.
    lNextId = aElements.getMaxId() + 1;
    aUndo.setLimit(std::size_t(std::max(1, lUndoSize)));
    aRedo.setLimit(std::size_t(std::max(1, lUndoSize)));
}

void ZqDataContainer_t_::setFlags(std::uint32_t flags) {
    const bool validity = ((lFlags ^ flags) & SelectionVoid) != 0;
    lFlags = flags;
    // The status line counts the selection while it is valid; it follows at once, not only at the pointer's next
    // move, or a calculation that voids the selection would leave the count of a selection no longer drawn.
    if (validity && !aSelected.isEmpty())
        rLink.tellStatus();
}

void ZqDataContainer_t_::changedBy(const Zq3dReverse_t_& step) {
    if (step.bKeepsSelection) {
        setFlag(Changed);
        return;
    }
    // A void selection is neither drawn nor taken off the picture: its highlight goes first, in every mode.
    if (!aSelected.isEmpty() && pDocument)
        pDocument->drawSelection(false);
    setChanged(true);
}

void ZqDataContainer_t_::setChanged(bool changed) {
    if (changed) {
        setFlag(Changed);
        if (!aSelected.isEmpty())
            setFlag(SelectionVoid);
    } else {
        resetFlag(Changed);
    }
}

void ZqDataContainer_t_::saveUndo(std::unique_ptr<Zq3dReverse_t_> step, bool calcChange) {
    if (!step || step->isEmpty())
        return;
    const bool netChange = step->hasNetChange();
    ZqCalcElementList_t_* list = pCalcData ? pCalcData->pCalcElementList : nullptr;
    if (netChange && calcChange && list)
        step->oCalculatedBefore = list->getFlag(ZqCalcElementList_t_::ZqCalc_Calculated) != 0;
    aRedo.clear();
    if (netChange)
        changedBy(*step);
    Zq3dReverse_t_& pushed = *step;
    aUndo.push(std::move(step));
    if (pCurMode)
        pCurMode->sendUndoState();
    if (netChange) {
        if (calcChange && list)
            list->resetFlag(ZqCalcElementList_t_::ZqCalc_Calculated);
        // An element the step drew anew shows its flag for the first time. The flags it pushes aside, or all of
        // them where their sizes changed, belong to the step: its undo gives back the picture before it.
        if (pDocument) {
            const auto placings = pDocument->flagPlacings();
            pDocument->drawOutdated(pushed);
            pDocument->drawRunFlagsAfter(pushed.ids());
            pDocument->clearFlagsOffMovedBodies();
            pDocument->placeNewFlags();
            pDocument->keepMovedFlags(placings, pushed);
        }
    }
    if (pDocument)
        pushed.nFlagLayout = pDocument->flagLayout();
}

void ZqDataContainer_t_::replay(Zq3dUndo_t_& from, Zq3dUndo_t_& to) {
    std::unique_ptr<Zq3dReverse_t_> step = from.pop();
    if (!step || !pDocument)
        return;
    if (pCurMode)
        pCurMode->reversePreview();
    auto inverse = std::make_unique<Zq3dReverse_t_>(step->getMode());
    inverse->bKeepsSelection = step->bKeepsSelection;
    const bool netChange = step->hasNetChange();
    ZqCalcElementList_t_* list = pCalcData ? pCalcData->pCalcElementList : nullptr;
    constexpr std::uint32_t calculated = ZqCalcElementList_t_::ZqCalc_Calculated;
    const bool wasCalculated = list && list->getFlag(calculated) != 0;
    if (list && step->oCalculatedBefore)
        inverse->oCalculatedBefore = wasCalculated;
    // The highlight goes while the selected elements still stand where it was drawn.
    if (netChange && !step->bKeepsSelection && !aSelected.isEmpty())
        pDocument->drawSelection(false);
    const std::vector<std::uint32_t> ids = step->ids();
    // The places the step kept are those of the picture it was taken on. Where every flag has been laid out anew
    // since (a zoom away and back, another projection for a while), the others stand as that layout put them
    // around the net after the step; the flags are laid out anew once more, for the net as the step leaves it.
    const bool laidOutSince = step->nFlagLayout != pDocument->flagLayout();
    step->reverse(*pDocument, inverse.get());
    if (netChange)
        pDocument->drawOutdated(*inverse);
    pDocument->drawRunFlagsAfter(ids);
    pDocument->takeBackFlags(ids);
    if (laidOutSince)
        pDocument->layFlagsAnew(*inverse);
    inverse->nFlagLayout = pDocument->flagLayout();
    if (netChange)
        changedBy(*step);
    to.push(std::move(inverse));
    if (netChange) {
        // The elements the step noted come back as they stood before it, results and all, and the others keep
        // what they hold. The net counts as calculated again when it did before the step and no run came since:
        // after a step the calculation reads, only a run, or taking back a later step, marks it calculated. A step
        // the calculation does not read leaves the mark as it is.
        if (list && step->oCalculatedBefore) {
            if (*step->oCalculatedBefore && !wasCalculated)
                list->setFlag(calculated);
            else
                list->resetFlag(calculated);
        }
    }
    if (pCurMode)
        pCurMode->sendUndoState();
}

bool ZqDataContainer_t_::undo() {
    if (aUndo.isEmpty())
        return false;
    // A mode that goes on from the element the mode before it placed, a mixer's pipe or a boiler's pair, has
    // nothing to go on from once that element is taken back: the mode that placed it comes back.
    const bool handBack = pCurMode && pPrevMode && pCurMode->goesOnFrom(aUndo.topNumber());
    replay(aUndo, aRedo);
    if (handBack && pCurMode)
        pCurMode->handBack();
    return true;
}

bool ZqDataContainer_t_::withdraw() {
    if (aUndo.isEmpty())
        return false;
    Zq3dUndo_t_ gone;
    replay(aUndo, gone);
    return true;
}

bool ZqDataContainer_t_::redo() {
    if (aRedo.isEmpty())
        return false;
    // Work a mode holds, or parked while another mode is current, under an id that came free with the undo is newer
    // than the step taken back: as a new step does, it ends the redo, which would bring back another element under
    // that id. The current mode's preview goes before the step is done again.
    const auto holds = [&](const Zq3dReverse_t_* work) { return work && work->notesAnyOf(*aRedo.top()); };
    if ((pCurMode && holds(pCurMode->pSaveReverse.get())) ||
        (pPrevMode && (holds(&pPrevMode->aReverse) || holds(pPrevMode->pSaveReverse.get())))) {
        aRedo.clear();
        if (pCurMode)
            pCurMode->sendUndoState();
        return false;
    }
    replay(aRedo, aUndo);
    return true;
}

bool ZqDataContainer_t_::queryClose(std::int32_t reason, const QString& title) {
    if (!getFlag(Changed))
        return true;
    const core::Answer answer =
        core::ui().message({core::localized("Das Netz wurde geändert. Soll es gespeichert werden?",
                                            "The net has been changed. Do you want to save it?"),
                            core::Icon::Question, core::Buttons::YesNoCancel, 0, title});
    if (answer == core::Answer::Cancel)
        return false;
    if (answer == core::Answer::Yes)
        return rLink.saveNet(reason);
    return true;
}

bool ZqDataContainer_t_::testNet(corelib::ZqFrame_t_* frame) {
    const bool ok = aElements.test(frame, 0);
    if (Zq3dData_t_* data = document())
        for (const Zq2dSearchListABC_t_* list : {data->getSearchList(), data->getInfoSearchList()})
            if (list)
                list->test(&aElements);
    return ok;
}

bool ZqDataContainer_t_::testNet(const Zq3dReverse_t_& step, corelib::ZqFrame_t_* frame) {
    ZqIdList_t_ ids;
    for (const auto& atom : step.atoms())
        ids.add(atom.lId);
    return aElements.test(ids, frame, 0);
}

void ZqDataContainer_t_::closeToolBar() {
    if (!getFlag(ToolBoxOn))
        if (ViewHost* view = link().view())
            view->closeToolBar();
}

void ZqDataContainer_t_::forget(const ZqElementsABC_t_* gone, ZqElementsABC_t_* replacement, bool destroyed) {
    aFound.remove(const_cast<ZqElementsABC_t_*>(gone), false);
    aStrand.remove(const_cast<ZqElementsABC_t_*>(gone), false);
    // An element taken out without being destroyed is often deleted by its caller right after.
    for (ZqModeABC_t_* mode : {pCurMode.get(), pPrevMode.get()})
        if (mode)
            mode->forget(gone, replacement, destroyed);
}

void ZqDataContainer_t_::setMode(std::unique_ptr<ZqModeABC_t_> mode) {
    pPrevMode = std::move(pCurMode);
    pCurMode = std::move(mode);
}

bool ZqDataContainer_t_::adjustDxf() {
    corelib::IZqRecordset* rs = pCalcData ? pCalcData->pViewSettings : nullptr;
    if (!rs)
        return false;
    if (rs->Ok() && rs->ActualPos() == lDxfNumber)
        return true;
    discardDxf();
    if (!rs->goToPos(lDxfNumber)) {
        lDxfNumber = 0;
        rs->goToPos(0);
    }
    return rs->Ok();
}

void ZqDataContainer_t_::discardDxf() {
    aDxf.clear();
    lDxfLoaded = -1;
}

void ZqDataContainer_t_::resetDxf() {
    if (!adjustDxf())
        return;
    corelib::IZqRecordset* rs = pCalcData->pViewSettings;
    const QString path = pCalcData->dxfFilePath(rs->Value(rs->Column(QStringLiteral("DxfPath"))).toString());
    if (!path.isEmpty())
        ZqDxfContainer_t_::removeCache(path);
}

bool ZqDataContainer_t_::loadDxf(bool keepLoaded, bool fitView) {
    if (!pDocument)
        return false;
    const auto off = [&] {
        pDocument->resetFlag(Zq3dData_t_::DxfVisible);
        return false;
    };
    if (!adjustDxf())
        return off();
    corelib::IZqRecordset* rs = pCalcData->pViewSettings;
    const auto value = [&](const char* name) { return rs->Value(rs->Column(QString::fromLatin1(name))); };
    const QString path = pCalcData->dxfFilePath(value("DxfPath").toString());
    if (path.isEmpty())
        return off();
    if (!(keepLoaded && lDxfLoaded == lDxfNumber && !aDxf.isEmpty())) {
        ZqDxfPlacement_t_ placement;
        if (rs->Column(QStringLiteral("DxfUnit")) >= 0) {
            const double unit = value("DxfUnit").toDouble();
            if (unit > 0 && std::isfinite(unit))
                placement.dMetresPerUnit = unit;
        }
        // The drawing of this record read again keeps the user's choice of layers, also when its cache is gone.
        std::vector<std::pair<QString, bool>> shown;
        if (lDxfLoaded == lDxfNumber)
            for (const ZqLayerInfo_t_& layer : aDxf.layers().layers())
                shown.emplace_back(layer.sName, layer.nVisible >= 0);
        pDocument->setFlag(Zq3dData_t_::DxfLoading);
        ++nDxfReads;
        const bool ok = aDxf.load(path, placement);
        pDocument->resetFlag(Zq3dData_t_::DxfLoading);
        if (!ok)
            return off();
        if (!shown.empty()) {
            for (const auto& [name, visible] : shown)
                aDxf.layers().setVisible(name, visible);
            aDxf.saveBinaryLayer(ZqDxfContainer_t_::cachePath(path));
        }
        lDxfLoaded = lDxfNumber;
    }
    const auto internal = [&](const char* name) {
        return std::int32_t(std::nearbyint(value(name).toDouble() * double(corelib::internalUnitsPerMetre)));
    };
    pDocument->setDxfPos({internal("PosX"), internal("PosY"), internal("PosZ")});
    if (fitView) {
        const auto& b = aDxf.grownBox();
        const ZqVectorLong_t_ at = pDocument->dxfPos();
        ZqRect_t_ box;
        box.unJustify();
        // All four corners: turned out of the plan, two opposite corners need not bound the picture.
        for (const std::size_t x : {0, 2})
            for (const std::size_t y : {1, 3})
                box.add(pDocument->projectionStandard(at + ZqVectorLong_t_(std::int32_t(b[x]), std::int32_t(b[y]), 0)));
        if (pDocument->canvas())
            pDocument->canvas()->zoom(ZqMode_ZoomWin, box);
    }
    return true;
}

}  // namespace bldmodel
