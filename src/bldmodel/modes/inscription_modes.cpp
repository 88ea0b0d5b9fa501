#include "bldmodel/modes/inscription_modes.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/search_list.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/errors/exception.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace bldmodel {

namespace {

/// Takes the element's final drawing, inscription included, off the picture and out of the inscription search.
void undrawElement(Zq3dData_t_& data, ZqElementsABC_t_* element) {
    data.setMode(1);
    element->draw2d(data);
    data.setMode(0);
    if (Zq2dSearchListABC_t_* info = data.getInfoSearchList())
        info->remove(element);
}

/// Draws the element as final again; drawing its inscription enters it into the inscription search once more.
void drawElement(Zq3dData_t_& data, ZqElementsABC_t_* element) {
    data.setMode(0);
    element->draw2d(data);
}

ZqRect_t_ moved(const ZqRect_t_& r, const ZqPoint_t_& by) {
    return {r.x1 + by.x, r.y1 + by.y, r.x2 + by.x, r.y2 + by.y};
}

ZqRect_t_ grown(const ZqRect_t_& r, std::int32_t by) {
    return {r.x1 - by, r.y1 - by, r.x2 + by, r.y2 + by};
}

ZqRect_t_ ordered(const ZqPoint_t_& a, const ZqPoint_t_& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

/// The point of the box that is put on the line.
ZqPoint_t_ anchor(const ZqRect_t_& r, std::int32_t eSort) {
    switch (eSort) {
    case 0: return {r.x1, r.y1};
    case 1: return r.center();
    case 2: return {r.x2, r.y2};
    default: ZQ_UNREACH("unkonwn eSort");
    }
}

std::int64_t square(const ZqPoint_t_& p) {
    return std::int64_t(p.x) * p.x + std::int64_t(p.y) * p.y;
}

std::int64_t dot(const ZqPoint_t_& a, const ZqPoint_t_& b) {
    return std::int64_t(a.x) * b.x + std::int64_t(a.y) * b.y;
}

/// The on/off mode takes the element by its inscription box, else by its data mask.
ZqElementsABC_t_* inscribedElementAt(Zq3dData_t_& data, const ZqPoint_t_& at) {
    ZqElementsABC_t_* e = data.findInfoElement(at);
    return e ? e : data.findMaskElement(at);
}

const ZqPick_t_ inscriptionPick{&inscribedElementAt, &ZqElementsABC_t_::getInscriptionElem};

std::int64_t crossZ(const ZqPoint_t_& a, const ZqPoint_t_& b) {
    return std::int64_t(a.x) * b.y - std::int64_t(a.y) * b.x;
}

}  // namespace

// Moving one inscription

ZqModeInscriptionMove_t_::ZqModeInscriptionMove_t_(ZqDataContainer_t_& container)
    : ZqModeABC_t_(ZqMode_InscriptionMove, container) {
    resetFlag(ZqModeFlag_LeaveColored);
}

void ZqModeInscriptionMove_t_::setWork(bool) {
    while (bRepeat) {
        switch (nCounter) {
        case 0:
            initMinMode(ZqModeFlag_AlwaysTie);
            showMouse(false);
            break;
        case 1:
            pWork = pData ? pData->findInfoElement(aMouse.aMousePos) : nullptr;
            nWorkId = pWork ? pWork->getId() : 0;
            pWork ? setGreenMouse() : setRedMouse();
            showUserInfo(ZqUserInfo_InscripM_D_Grap, ZqUserInfo_InscripM_Search);
            highlightWork();
            bRepeat = false;
            break;
        case 2:
            aOffset = aMouse.aMousePos - aGrip;
            dragBox();
            showUserInfo(ZqUserInfo_InscripM_U_Release, ZqUserInfo_InscripM_U_Release);
            bRepeat = false;
            break;
        default: unreachable("ZqModeInscriptionMove_t_");
        }
    }
}

ZqRect_t_* ZqModeInscriptionMove_t_::grabbedBox() {
    ZqElementsABC_t_* e = pData ? container().elements().getElem(nWorkId) : nullptr;
    return e && nBox >= 0 ? e->getInscriptionRect(nBox, pData->getInfoRectIndex()) : nullptr;
}

void ZqModeInscriptionMove_t_::dragBox() {
    ZqElementsABC_t_* e = pData ? container().elements().getElem(nWorkId) : nullptr;
    if (!e || !grabbedBox())
        return;
    // The text itself goes with the pointer: its old place is taken off the picture and the element drawn anew.
    undrawElement(*pData, e);
    *grabbedBox() = moved(aOrigRect, aOffset);
    drawElement(*pData, e);
    // Drawing measures the box afresh from its start; the dragged place is what it keeps.
    if (ZqRect_t_* again = grabbedBox(); again && *again != moved(aOrigRect, aOffset)) {
        undrawElement(*pData, e);
        *again = moved(aOrigRect, aOffset);
        drawElement(*pData, e);
    }
}

void ZqModeInscriptionMove_t_::putBack() {
    // The element as it was grabbed comes back whole: a box dragged away and back counts as placed by the user,
    // and would no longer follow its element.
    // A step taken back or again meanwhile has given the element a state of its own, which stays.
    const Zq3dUndo_t_& steps = container().undoStack();
    const bool stepsAsGrabbed = steps.topNumber() == nGrabbedAtStep && steps.getCount() == nGrabbedAtCount;
    if (pGrabbed && pData && stepsAsGrabbed && container().elements().getElem(pGrabbed->getId())) {
        Zq3dReverse_t_ back(lModeId);
        back.willChanged(pGrabbed.get());
        back.reverse(*pData, nullptr);
    }
    pGrabbed.reset();
    pWork = nullptr;
    aOffset = {};
}

void ZqModeInscriptionMove_t_::sleep() {
    // A drag the button never ended is no step: the flag goes back where it was grabbed, and the mode waits for the
    // next grab.
    if (nCounter == 2) {
        putBack();
        nCounter = 1;
    }
    ZqModeABC_t_::sleep();
}

void ZqModeInscriptionMove_t_::kill() {
    pGrabbed.reset();
    ZqModeABC_t_::kill();
}

void ZqModeInscriptionMove_t_::highlightWork() {
    undraw();
    if (nCounter == 1 && pWork) {
        aCurFoundList.add(pWork);
        drawSelected();
    }
}

void ZqModeInscriptionMove_t_::undraw() {
    // Only the highlight goes: what is drawn of a drag is the element itself. Whoever takes the mode's marks off the
    // picture (a step taken back, another mode) takes the highlight with them; the next move finds what lies under
    // the pointer then.
    if (!aCurFoundList.isEmpty())
        drawSelected();
    aCurFoundList.clear();
}

void ZqModeInscriptionMove_t_::redraw(Zq3dData_t_& data) {
    // The new picture has no highlight.
    aCurFoundList.clear();
    ZqModeABC_t_::redraw(data);
}

void ZqModeInscriptionMove_t_::down() {
    // The flag is the one under the press: since the last move the picture may have been drawn anew (a zoom, the
    // flags switched off) with the flag found then elsewhere, or none.
    pWork = pData ? pData->findInfoElement(aMouse.aMousePos) : nullptr;
    nWorkId = pWork ? pWork->getId() : 0;
    if (!pWork) {
        errorBeep();
        return;
    }
    undraw();
    pGrabbed.reset(pWork->clone());
    nGrabbedAtStep = container().undoStack().topNumber();
    nGrabbedAtCount = container().undoStack().getCount();
    aGrip = aMouse.aMousePos;
    aOrigRect = pWork->getInscriptionRect(aGrip, pData->getInfoRectIndex());
    // The box is followed by its number: dragged fast, the pointer may leave it between two moves.
    nBox = -1;
    for (std::int16_t k = 0; ZqRect_t_* r = pWork->getInscriptionRect(k, pData->getInfoRectIndex()); ++k)
        if (r == &pWork->getInscriptionRect(aGrip, pData->getInfoRectIndex())) {
            nBox = k;
            break;
        }
    aOffset = {};
    nCounter = 2;
    bRepeat = true;
    setWork(false);
}

void ZqModeInscriptionMove_t_::up(const ZqPoint_t_&, const ZqPoint_t_&, const ZqVectorLong_t_&) {
    if (nCounter == 2) {
        // The drag has moved the box and drawn the element there, into the inscription search with it; the step
        // keeps the element as it was grabbed. Let go where it was grabbed, the flag has not moved: a click on it is
        // no step to take back.
        if (grabbedBox() && aOffset != ZqPoint_t_())
            pSaveReverse->willChanged(pGrabbed.get());
        else
            putBack();
        pGrabbed.reset();
        pWork = nullptr;
        nWorkId = 0;
        endMode(nullptr, false);
    }
    sendUndoState();
}

// Inscriptions on and off

ZqModeInscriptionOnOff_t_::ZqModeInscriptionOnOff_t_(ZqDataContainer_t_& container)
    : ZqModePickABC_t_(ZqMode_InscriptionOnOff, container, ZqModeFlag_AlwaysTie, inscriptionPick,
                       ZqUserInfo_InscripOO_K_OnOff, ZqUserInfo_InscripOO_hereNoElem) {}

void ZqModeInscriptionOnOff_t_::pressedBeside() {
    errorBeep();
}

void ZqModeInscriptionOnOff_t_::pressed() {
    for (ZqElementsABC_t_* e : aCurFoundList) {
        pSaveReverse->willChanged(e);
        undrawElement(*pData, e);
        if (e->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NoInscription))
            e->resetDbFlag(ZqElementsABC_t_::ZqDbFlag_NoInscription);
        else
            e->setDbFlag(ZqElementsABC_t_::ZqDbFlag_NoInscription);
        drawElement(*pData, e);
    }
    aCurFoundList.clear();
    pWork = nullptr;
}

// The sort list

ZqRect_t_* ZqSortInscriptionList_t_::box(Zq3dData_t_& data, const ZqSortInscription_t_& item) const {
    ZqDataContainer_t_* dc = data.getDataContainer();
    ZqElementsABC_t_* e = dc ? dc->elements().getElem(item.nElement) : nullptr;
    return e ? e->getInscriptionRect(item.nBox, nIndex) : nullptr;
}

void ZqSortInscriptionList_t_::drawDashed(Zq3dData_t_& data, const ZqRect_t_& rect) const {
    if (!rect.isJustified())
        return;
    // The text of a flag fills its box: dashes on the box's edge would run through its first and last letters,
    // so they go round it a little outside. The gap follows the zoom, which stays the same until the picture is
    // drawn anew, so that the second drawing meets the first.
    constexpr double dashGap = 2;  // pixels
    const float zoom = data.getZoom();
    const std::int32_t gap = zoom > 0 ? std::max<std::int32_t>(1, std::int32_t(std::lround(dashGap / zoom))) : 0;
    // Drawn again to take it away: in a colour and a width of its own, not in those the marker or an element
    // drawn in between left behind.
    drawRubber(data, ZqRubber_Rect, {rect.x1 - gap, rect.y1 - gap}, {rect.x2 + gap, rect.y2 + gap}, true, true);
}

void ZqSortInscriptionList_t_::toggle(Zq3dData_t_& data, ZqElementsABC_t_* element, const ZqRect_t_& selection,
                                      bool bWhole) {
    nIndex = data.getInfoRectIndex();
    const auto covered = [&](const ZqRect_t_& r) {
        return r.isJustified() && (bWhole ? selection.isIn(r) : selection.intersect(r));
    };
    std::vector<ZqRect_t_> takenOut;
    for (auto it = aItems.begin(); it != aItems.end();) {
        const ZqRect_t_* r = it->nElement == element->getId() ? box(data, *it) : nullptr;
        if (r && covered(*r)) {
            takenOut.push_back(*r);
            drawDashed(data, *r);
            it = aItems.erase(it);
        } else {
            ++it;
        }
    }
    for (std::int16_t k = 0; ZqRect_t_* r = element->getInscriptionRect(k, nIndex); ++k) {
        if (!covered(*r) || std::find(takenOut.begin(), takenOut.end(), *r) != takenOut.end())
            continue;
        drawDashed(data, *r);
        std::uint16_t end = 0xFFFF;
        const ZqPoint_t_ start = data.projectionStandard(element->getInscriptionStart(end, r, nIndex));
        aItems.push_back({element->getId(), k, *r, start, {}});
    }
}

void ZqSortInscriptionList_t_::refresh(Zq3dData_t_& data) {
    const std::int16_t now = data.getInfoRectIndex();
    ZqDataContainer_t_* dc = data.getDataContainer();
    const bool otherSet = now != nIndex;
    nIndex = now;
    // The boxes of another set are laid out afresh; the starts are read again in any case, since two projections
    // that share a set do not share the places of the elements on the screen.
    for (ZqSortInscription_t_& item : aItems)
        if (ZqElementsABC_t_* e = dc ? dc->elements().getElem(item.nElement) : nullptr)
            if (ZqRect_t_* r = e->getInscriptionRect(item.nBox, nIndex)) {
                if (otherSet)
                    item.aRect = *r;
                std::uint16_t end = 0xFFFF;
                item.aStart = data.projectionStandard(e->getInscriptionStart(end, r, nIndex));
            }
    for (const ZqSortInscription_t_& item : aItems)
        if (const ZqRect_t_* r = box(data, item))
            drawDashed(data, *r);
}

void ZqSortInscriptionList_t_::place(Zq3dData_t_& data, ZqSortInscription_t_& item, const ZqRect_t_& to) {
    ZqDataContainer_t_* dc = data.getDataContainer();
    ZqElementsABC_t_* e = dc ? dc->elements().getElem(item.nElement) : nullptr;
    ZqRect_t_* r = e ? e->getInscriptionRect(item.nBox, nIndex) : nullptr;
    if (!r)
        return;
    undrawElement(data, e);
    // Drawing the element measures the box afresh from its start; the new place is what it keeps.
    *r = to;
    item.aRect = to;
    drawElement(data, e);
    if (ZqRect_t_* again = e->getInscriptionRect(item.nBox, nIndex); again && *again != to) {
        undrawElement(data, e);
        *again = to;
        drawElement(data, e);
    }
}

void ZqSortInscriptionList_t_::arrange(Zq3dData_t_& data, std::int32_t eSort, const ZqPoint_t_& a,
                                       const ZqPoint_t_& b) {
    refresh(data);
    if (aItems.empty())
        return;
    const ZqPoint_t_ d = b - a;
    const ZqVectorLong_t_ a3(a.x, a.y), b3(b.x, b.y);
    for (ZqSortInscription_t_& item : aItems) {
        const ZqVectorLong_t_ t = ZqWqInterface_t_::projectPoint(a3, b3, ZqVectorLong_t_(item.aStart.x, item.aStart.y));
        item.aTarget = {t.x, t.y};
    }
    // Along the line from the first target: those behind it first, then those ahead, each side by distance.
    const ZqPoint_t_ p0 = aItems.front().aTarget;
    const auto before = [&](const ZqSortInscription_t_& x, const ZqSortInscription_t_& y) {
        const int sx = dot(x.aTarget - p0, d) >= 0, sy = dot(y.aTarget - p0, d) >= 0;
        if (sx != sy)
            return sx < sy;
        const std::int64_t dx = square(x.aTarget - p0), dy = square(y.aTarget - p0);
        if (dx != dy)
            return sx ? dx < dy : dx > dy;
        const int cx = crossZ(x.aStart - p0, d) < 0, cy = crossZ(y.aStart - p0, d) < 0;
        if (cx != cy)
            return cx == sx;
        return square(x.aStart - p0) < square(y.aStart - p0);
    };
    // A stable bubble sort, so that entries that compare equal keep their order.
    for (std::size_t n = aItems.size(); n > 1; --n)
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (before(aItems[i + 1], aItems[i]))
                std::swap(aItems[i], aItems[i + 1]);

    const double length = std::sqrt(double(square(d)));
    const double ux = length > 0 ? d.x / length : 0, uy = length > 0 ? d.y / length : 0;
    ZqPoint_t_ m = a, o, s0;
    ZqRect_t_ previous;
    bool first = true;
    for (ZqSortInscription_t_& item : aItems) {
        const ZqRect_t_* r = box(data, item);
        if (!r)
            continue;
        const ZqRect_t_ current = *r;
        ZqRect_t_ placed;
        if (first) {
            placed = moved(current, m - anchor(current, eSort));
            o = m;
            s0 = m - item.aTarget;
            first = false;
        } else {
            const ZqRect_t_ g = grown(previous, 100);
            const ZqPoint_t_ wanted = item.aTarget + s0;
            if (square(wanted - o) > square(m - o))
                m = wanted;
            std::int32_t step = 0;
            for (;; step += 20) {
                const ZqPoint_t_ at(m.x + std::int32_t(std::lround(ux * step)),
                                    m.y + std::int32_t(std::lround(uy * step)));
                placed = moved(current, at - anchor(current, eSort));
                if (!placed.intersect(g) || length == 0)
                    break;
            }
            m = {m.x + std::int32_t(std::lround(ux * step)), m.y + std::int32_t(std::lround(uy * step))};
        }
        place(data, item, placed);
        previous = placed;
    }
    refresh(data);
}

void ZqSortInscriptionList_t_::shift(Zq3dData_t_& data, const ZqPoint_t_& offset) {
    refresh(data);
    for (ZqSortInscription_t_& item : aItems) {
        const ZqRect_t_ base = item.aRect;
        place(data, item, moved(base, offset));
        item.aRect = base;
    }
    refresh(data);
}

void ZqSortInscriptionList_t_::saveState(Zq3dData_t_& data, Zq3dReverse_t_* record) {
    ZqDataContainer_t_* dc = data.getDataContainer();
    if (!dc || !record)
        return;
    for (const ZqSortInscription_t_& item : aItems)
        if (ZqElementsABC_t_* e = dc->elements().getElem(item.nElement))
            record->willChanged(e);
}

void ZqSortInscriptionList_t_::enterAll(Zq3dData_t_& data) {
    ZqDataContainer_t_* dc = data.getDataContainer();
    Zq2dSearchListABC_t_* info = data.getInfoSearchList();
    if (!dc || !info)
        return;
    for (const ZqSortInscription_t_& item : aItems)
        if (ZqElementsABC_t_* e = dc->elements().getElem(item.nElement))
            info->add(e);
}

// Sorting inscriptions

ZqModeInscriptionSortLU_t_::ZqModeInscriptionSortLU_t_(ZqDataContainer_t_& container)
    : ZqModeInscriptionSortLU_t_(ZqMode_InscriptionSortLU, container, 0) {}

ZqModeInscriptionSortLU_t_::ZqModeInscriptionSortLU_t_(std::int32_t nName, ZqDataContainer_t_& container,
                                                       std::int32_t eSort)
    : ZqModeABC_t_(nName, container), eSort(eSort) {
    resetFlag(ZqModeFlag_LeaveColored);
}

ZqModeInscriptionSortC_t_::ZqModeInscriptionSortC_t_(ZqDataContainer_t_& container)
    : ZqModeInscriptionSortLU_t_(ZqMode_InscriptionSortC, container, 1) {}

ZqModeInscriptionSortRD_t_::ZqModeInscriptionSortRD_t_(ZqDataContainer_t_& container)
    : ZqModeInscriptionSortLU_t_(ZqMode_InscriptionSortRD, container, 2) {}

void ZqModeInscriptionSortLU_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0:
            initMinMode(ZqModeFlag_AlwaysTie);
            showMouse(false);
            break;
        case 1:
            container().found().clear();
            aSortStart = aMouse.aMousePos;
            if (bDown) {
                nCounter = 2;
                break;
            }
            if (pData && pData->getInfoSearchList())
                pData->getInfoSearchList()->find(aSortStart);
            undraw();
            container().found().isEmpty() ? setRedMouse() : setGreenMouse();
            if (aSortList.isEmpty())
                showUserInfo(ZqUserInfo_K_Sort_Select, ZqUserInfo_D_Sort_Select);
            else
                showUserInfo(ZqUserInfo_K_Sort_Select_DK_Dir, ZqUserInfo_D_Sort_Select_DK_Dir);
            setGreenMouse();
            bRepeat = false;
            break;
        case 2:
            aSortEnd = aMouse.aMousePos;
            undraw();
            showUserInfo(ZqUserInfo_U_Sort_Select, ZqUserInfo_U_Sort_Select);
            bRepeat = false;
            break;
        case 3:
            if (bDown) {
                nCounter = 4;
                aSortStart = aMouse.aMousePos;
                bDown = false;
                break;
            }
            if (container().getFlag(ZqDataContainer_t_::SelectionInverted) && pData) {
                const ZqVectorFloat_t_ p = pData->getPointXYplane(aMouse.aMousePos);
                aMouse.vCur = ZqVectorLong_t_(std::int32_t(std::lround(p.x)), std::int32_t(std::lround(p.y)),
                                              std::int32_t(std::lround(p.z)));
            }
            aSortEnd = pData ? pData->projectionStandard(aMouse.vCur) : aMouse.aMousePos;
            drawSortLine();
            if (aSortStart == aSortEnd) {
                setRedMouse();
                showMouse(true);
            } else {
                setGreenMouse();
                showMouse(false);
                aSortList.arrange(*pData, eSort, aSortStart, aSortEnd);
            }
            showUserInfo(ZqUserInfo_K_Sort_Move, ZqUserInfo_Sort_No_Dir);
            bRepeat = false;
            break;
        case 4:
            if (bDown) {
                aSortList.refresh(*pData);
                // The boxes have their last places: the search finds the elements by them again.
                aSortList.enterAll(*pData);
                aSortList.clear();
                endMode(nullptr, false);
                return;
            }
            aSortList.shift(*pData, aMouse.aMousePos - aSortStart);
            showUserInfo(ZqUserInfo_K_Sort_Fix, ZqUserInfo_K_Sort_Fix);
            bRepeat = false;
            break;
        default: unreachable("ZqModeInscriptionSortLU_t_");
        }
    }
}

void ZqModeInscriptionSortLU_t_::drawSortLine() {
    if (nCounter != 3 || !pData || aSortStart == aSortEnd)
        return;
    // Like the dashes, in a colour and a width of its own, so that drawing it again takes it away.
    drawRubber(*pData, ZqRubber_Line, aSortStart, aSortEnd, true, true);
    bLineDrawn = !bLineDrawn;
}

void ZqModeInscriptionSortLU_t_::undraw() {
    if (!pData)
        return;
    if (nCounter == 2 && aSortStart != aSortEnd)
        drawRubber(*pData, ZqRubber_Rect, aSortStart, aSortEnd, isPartSelection(aSortStart, aSortEnd));
    ZqElementList_t_& found = container().found();
    if (!found.isEmpty()) {
        pData->setMode(1);
        const ZqRect_t_ rect = pData->drawSelectedElements(found, 0, 26);
        pData->drawHelpRect(rect);
        pData->setMode(0);
    }
    if (bLineDrawn)
        drawSortLine();
}

void ZqModeInscriptionSortLU_t_::up(const ZqPoint_t_&, const ZqPoint_t_&, const ZqVectorLong_t_&) {
    if (nCounter != 2 || !pData)
        return;
    const ZqRect_t_ rect = ordered(aSortStart, aSortEnd);
    bool bWhole = !isPartSelection(aSortStart, aSortEnd);
    undraw();
    nCounter = 1;
    ZqElementList_t_& found = container().found();
    found.clear();
    Zq2dSearchListABC_t_* info = pData->getInfoSearchList();
    const std::int32_t tolerance = pData->getCatchLong();
    if (std::abs(aSortEnd.x - aSortStart.x) < tolerance && std::abs(aSortEnd.y - aSortStart.y) < tolerance) {
        if (info)
            info->find(aSortEnd);
        bWhole = false;
        const ZqRect_t_ point(aSortEnd, aSortEnd);
        for (ZqElementsABC_t_* e : std::vector<ZqElementsABC_t_*>(found.begin(), found.end()))
            aSortList.toggle(*pData, e, point, bWhole);
    } else {
        if (info)
            info->find(rect, bWhole);
        for (ZqElementsABC_t_* e : std::vector<ZqElementsABC_t_*>(found.begin(), found.end()))
            aSortList.toggle(*pData, e, rect, bWhole);
    }
    found.clear();
    aSortEnd = aSortStart;
    sendUndoState();
}

void ZqModeInscriptionSortLU_t_::doubleClick() {
    if (nCounter != 1 || aSortList.isEmpty() || !pData) {
        errorBeep();
        return;
    }
    undraw();
    container().found().clear();
    bRepeat = true;
    nCounter = 3;
    const ZqVectorFloat_t_ p = pData->getPointXYplane(aMouse.aMousePos);
    aMouse.vStart =
        ZqVectorLong_t_(std::int32_t(std::lround(p.x)), std::int32_t(std::lround(p.y)), std::int32_t(std::lround(p.z)));
    if (container().getFlag(ZqDataContainer_t_::rasterOn))
        aMouse.vStart.round(container().lRasterSize);
    aMouse.aStartPos = aSortStart = pData->projectionStandard(aMouse.vStart);
    aSortEnd = aSortStart;
    // The cursor goes with the marker: the direction is drawn from here, and until the pointer moves it has no
    // length. The cursor the clicks before left elsewhere would line the flags up towards it at once.
    aMouse.vCur = aMouse.vStart;
    setMouse(aMouse.vStart);
    aSortList.saveState(*pData, pSaveReverse.get());
    setWork(false);
    sendUndoState();
}

void ZqModeInscriptionSortLU_t_::sleep() {
    if (pData)
        aSortList.refresh(*pData);
    if (bLineDrawn)
        drawSortLine();
    ZqModeABC_t_::sleep();
    if (pData)
        aSortList.enterAll(*pData);
    aSortList.clear();
    kill();
}

void ZqModeInscriptionSortLU_t_::redraw(Zq3dData_t_& data) {
    // The new picture has none of the dashes, no line and no highlight; a rectangle being dragged is drawn again,
    // so that the next move takes it away.
    bLineDrawn = false;
    container().found().clear();
    aSortList.refresh(data);
    ZqModeABC_t_::redraw(data);
    if (nCounter == 2 && aSortStart != aSortEnd)
        drawRubber(data, ZqRubber_Rect, aSortStart, aSortEnd, isPartSelection(aSortStart, aSortEnd));
}

}  // namespace bldmodel
