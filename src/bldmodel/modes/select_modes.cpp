#include "bldmodel/modes/select_modes.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/search_list.h"
#include "corelib/errors/exception.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace bldmodel {

namespace {

enum SelectHint : std::int32_t {
    Hint_goBranch = 16,
    Hint_K_Branch = 17,
    Hint_K_BranchAdd = 18,
    Hint_K_Select = 28,
    Hint_D_Select = 29,
    Hint_U_Select = 30,
    Hint_K_SelectAdd = 31,
    Hint_D_SelectAdd = 32,
    Hint_U_SelectAdd = 33,
};
/// How many elements ahead a pass over a large selection asks for the ones it will read.
constexpr long prefetchAhead = 8;
/// Work flags of additional, link and point-like elements.
constexpr std::uint32_t extraFlags = ZqElementsABC_t_::ZqWork_Extra | ZqElementsABC_t_::ZqWork_PointLike;

/// The list is ordered by id: a rectangle over a whole net must not compare every pair.
bool contains(const ZqElementList_t_& list, ZqElementsABC_t_* e) {
    return list.getElem(e->getId()) == e;
}

}  // namespace

ZqModeBranch_t_::ZqModeBranch_t_(ZqDataContainer_t_& container) : ZqModeABC_t_(ZqMode_Branch, container) {
    resetFlag(ZqModeFlag_LeaveColored);
}

ZqModeBranch_t_::ZqModeBranch_t_(std::int32_t nName, ZqDataContainer_t_& container) : ZqModeABC_t_(nName, container) {}

ZqModeBranchAdd_t_::ZqModeBranchAdd_t_(ZqDataContainer_t_& container) : ZqModeBranch_t_(ZqMode_BranchAdd, container) {}

void ZqModeBranch_t_::showUserInfoBranch() {
    showUserInfo(Hint_K_Branch, Hint_goBranch);
}

void ZqModeBranchAdd_t_::showUserInfoBranch() {
    showUserInfo(Hint_K_BranchAdd, Hint_goBranch);
}

void ZqModeBranch_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0:
            initMinMode(ZqModeFlag_AlwaysTie | ZqModeFlag_ShowsSelection);
            showMouse(false);
            break;
        case 1:
            if (!bDown) {
                whileMouseMove();
                bRepeat = false;
                break;
            }
            ZQ_CHECK(!aCurFoundList.isEmpty());
            pWork = aCurFoundList[0];
            {
                std::uint16_t nearest = ZqNoOpen;
                std::int64_t best = INT64_MAX;
                for (std::uint16_t i = 0; i < pWork->getOpenCount(); ++i) {
                    const ZqPoint_t_ p = pData->projectionStandard(pWork->open(i).aPos);
                    const std::int64_t dx = p.x - aMouse.aMousePos.x, dy = p.y - aMouse.aMousePos.y;
                    if (dx * dx + dy * dy < best) {
                        best = dx * dx + dy * dy;
                        nearest = i;
                    }
                }
                if (nearest != ZqNoOpen)
                    if (ZqElementsABC_t_* n = pWork->open(nearest).pNeighbour) {
                        if (!contains(aCurFoundList, n))
                            aCurFoundList.add(n);
                        n->getBranchElem(&aCurFoundList, &container().selected());
                    }
            }
            use();
            endMode(nullptr, true);
            break;
        default: unreachable("ZqModeBranch_t_");
        }
    }
}

void ZqModeBranch_t_::whileMouseMove() {
    hideFound();
    aCurFoundList.clear();
    container().found().clear();
    pData->getSearchList()->findElem(aMouse.aMousePos);
    for (ZqElementsABC_t_* e : container().found())
        if (e->isVisible(*pData, -1) && e->getBranchElem(nullptr, nullptr)) {
            aCurFoundList.add(e);
            break;
        }
    container().found().clear();
    if (aCurFoundList.isEmpty()) {
        setRedMouse();
    } else {
        setGreenMouse();
        showMarks();
    }
    showUserInfoBranch();
}

void ZqModeBranch_t_::showMarks() {
    if (!pData)
        return;
    // Dashed where the rectangle takes partly covered elements too.
    if (nCounter == 2 && aSelStart != aSelEnd && !bRubberShown) {
        drawRubber(*pData, ZqRubber_Rect, aSelStart, aSelEnd, isPartSelection(aSelStart, aSelEnd));
        aRubberStart = aSelStart;
        aRubberEnd = aSelEnd;
        bRubberShown = true;
    }
    if (!aCurFoundList.isEmpty() && !bFoundShown) {
        drawSelected();
        bFoundShown = true;
    }
}

void ZqModeBranch_t_::hideFound() {
    if (!bFoundShown)
        return;
    bFoundShown = false;
    if (pData && !aCurFoundList.isEmpty())
        drawSelected();
}

void ZqModeBranch_t_::undraw() {
    if (bRubberShown && pData)
        drawRubber(*pData, ZqRubber_Rect, aRubberStart, aRubberEnd, isPartSelection(aRubberStart, aRubberEnd));
    bRubberShown = false;
    hideFound();
}

void ZqModeBranch_t_::redraw(Zq3dData_t_& data) {
    bRubberShown = false;
    bFoundShown = false;
    ZqModeABC_t_::redraw(data);
    showMarks();
}

void ZqModeBranch_t_::useOr() {
    completeCurFoundList();
    useIt(false);
}

void ZqModeBranch_t_::useXor() {
    completeCurFoundList();
    useIt(true);
}

void ZqModeBranch_t_::completeCurFoundList() {
    // One look at each found element; most have neither additional elements nor partners, and then the list
    // stays as it is.
    std::vector<ZqElementsABC_t_*> withExtras, withJoined;
    const long count = aCurFoundList.getCount();
    for (long i = 0; i < count; ++i) {
        if (i + prefetchAhead < count)
            aCurFoundList[i + prefetchAhead]->prefetch(64);
        ZqElementsABC_t_* e = aCurFoundList[i];
        if (e->getDbFlag(ZqElementsABC_t_::ZqGetExtra))
            withExtras.push_back(e);
        if (e->getJoined())
            withJoined.push_back(e);
    }
    if (withExtras.empty() && withJoined.empty())
        return;
    ZqElementList_t_& all = container().elements();
    std::unordered_set<std::uint32_t> taken;
    std::vector<std::pair<std::uint32_t, ZqElementsABC_t_*>> more;
    // The additional elements of all found main elements in one pass over the net, not one pass for each.
    if (!withExtras.empty()) {
        std::unordered_set<std::uint32_t> mains;
        for (ZqElementsABC_t_* e : withExtras)
            mains.insert(e->getId());
        for (ZqElementsABC_t_* extra : all)
            if (extra->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra) && mains.contains(extra->open(0).lNeighbourID) &&
                taken.insert(extra->getId()).second)
                more.emplace_back(extra->getId(), extra);
    }
    // A ring of partners is followed until it meets one taken already.
    for (ZqElementsABC_t_* e : withJoined)
        for (ZqElementsABC_t_* j = e->getJoined(); j && j != e && taken.insert(j->getId()).second; j = j->getJoined())
            more.emplace_back(j->getId(), j);
    aCurFoundList.addMissingWithIds(std::move(more));
}

void ZqModeBranch_t_::useIt(bool bXor) {
    ZqDataContainer_t_& dc = container();
    ZqIdList_t_& selected = dc.selected();
    if (dc.getFlag(ZqDataContainer_t_::SelectionVoid)) {
        dc.resetFlag(ZqDataContainer_t_::SelectionVoid);
        selected.clear();
        pData->setFlag(Zq3dData_t_::SelectionDrawn);
    } else if (!pData->getFlag(Zq3dData_t_::SelectionDrawn)) {
        // A delete takes the selection out of the picture before it empties it, and the mode goes on: what is
        // chosen now is drawn as the selection, and the commands on the selection must find it so.
        pData->drawSelection(true);
    }
    const bool colored = pData->startDrawSelectedElements(26);
    // Let go of in one pass: taking ids out one by one would shift the list once for each.
    std::vector<std::uint32_t> dropped;
    const long count = aCurFoundList.getCount();
    for (long i = 0; i < count; ++i) {
        if (i + prefetchAhead < count)
            aCurFoundList[i + prefetchAhead]->prefetch();
        ZqElementsABC_t_* e = aCurFoundList[i];
        if (!e->isVisible(*pData, -1))
            continue;
        // Each element switches its own share of the highlight: a stroke it draws with another chosen one stays.
        if (!selected.isInList(e->getId())) {
            selected.add(e->getId());
            pData->setMode(Canvas::highlightOn);
            e->draw2d(*pData);
        } else if (bXor) {
            dropped.push_back(e->getId());
            pData->setMode(Canvas::highlightOff);
            e->draw2d(*pData);
        }
    }
    if (!dropped.empty()) {
        std::sort(dropped.begin(), dropped.end());
        selected.keepIf([&](std::uint32_t id) { return !std::binary_search(dropped.begin(), dropped.end(), id); });
    }
    pData->setMode(1);
    pData->endDrawSelectedElements(colored);
    pData->reframeSelection();
    pData->setMode(0);
    aCurFoundList.clear();
}

bool ZqModeBranch_t_::isPointSelection() const {
    const std::int32_t tolerance = pData->getCatchLong();
    return std::abs(aSelStart.x - aSelEnd.x) < tolerance && std::abs(aSelStart.y - aSelEnd.y) < tolerance;
}

void ZqModeBranch_t_::calcOneElement() {
    aCurFoundList.clear();
    container().found().clear();
    pData->getSearchList()->findElem(aSelStart);
    for (ZqElementsABC_t_* e : container().found()) {
        if (!e->isVisible(*pData, -1))
            continue;
        if (e->getWorkFlag(extraFlags)) {
            aCurFoundList.clear();
            aCurFoundList.add(e);
            break;
        }
        if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_Link))
            aCurFoundList.add(e);
    }
    container().found().clear();
    // A body (a radiator, a boiler) and a fitting's symbol are chosen anywhere inside their picture, as the show
    // mode finds them, not only near their lines.
    if (aCurFoundList.isEmpty())
        if (ZqElementsABC_t_* inside = pData->findMaskElement(aSelStart);
            inside && !inside->getWorkFlag(ZqElementsABC_t_::ZqWork_Link) &&
            inside->getWorkFlag(ZqElementsABC_t_::ZqWork_Cube | extraFlags))
            aCurFoundList.add(inside);
    container().found().clear();
}

void ZqModeSelect_t_::showUserInfoSelect() {
    showUserInfo(Hint_K_Select, Hint_D_Select);
}

void ZqModeSelect_t_::showUserInfoSelectDown() {
    showUserInfo(Hint_U_Select, Hint_U_Select);
}

void ZqModeSelectAdd_t_::showUserInfoSelect() {
    showUserInfo(Hint_K_SelectAdd, Hint_D_SelectAdd);
}

void ZqModeSelectAdd_t_::showUserInfoSelectDown() {
    showUserInfo(Hint_U_SelectAdd, Hint_U_SelectAdd);
}

void ZqModeSelect_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0:
            initMinMode(ZqModeFlag_AlwaysTie | ZqModeFlag_ShowsSelection);
            showMouse(false);
            break;
        case 1:
            aSelStart = aMouse.aMousePos;
            aSelEnd = aMouse.aMousePos;
            if (bDown) {
                nCounter = 2;
            } else {
                whileMouseMove();
                bRepeat = false;
            }
            break;
        case 2:
            undraw();
            aSelEnd = aMouse.aMousePos;
            showMarks();
            showUserInfoSelectDown();
            bRepeat = false;
            break;
        default: unreachable("ZqModeSelect_t_");
        }
    }
}

std::vector<std::uint32_t> ZqModeSelect_t_::foundIds() const {
    std::vector<std::uint32_t> ids;
    for (const ZqElementsABC_t_* e : aCurFoundList)
        ids.push_back(e->getId());
    return ids;
}

void ZqModeSelect_t_::whileMouseMove() {
    hideFound();
    calcOneElement();
    // The hint tells what a click does here, also over what was just chosen and is not highlighted.
    const bool found = !aCurFoundList.isEmpty();
    if (!aJustChosen.empty()) {
        if (foundIds() == aJustChosen)
            aCurFoundList.clear();
        else
            aJustChosen.clear();
    }
    showMarks();
    found ? setGreenMouse() : setRedMouse();
    showUserInfoSelect();
    setGreenMouse();
}

void ZqModeSelect_t_::up(const ZqPoint_t_&, const ZqPoint_t_&, const ZqVectorLong_t_&) {
    if (nCounter != 2)
        return;
    undraw();
    nCounter = 1;
    aJustChosen.clear();
    if (isPointSelection()) {
        calcOneElement();
        aJustChosen = foundIds();
    } else {
        aCurFoundList.clear();
        container().found().clear();
        const ZqRect_t_ rect(std::min(aSelStart.x, aSelEnd.x), std::min(aSelStart.y, aSelEnd.y),
                             std::max(aSelStart.x, aSelEnd.x), std::max(aSelStart.y, aSelEnd.y));
        pData->getSearchList()->findElem(rect, !isPartSelection(aSelStart, aSelEnd));
        aCurFoundList.addMissing(container().found());
        container().found().clear();
    }
    sendUndoState();
    use();
    aCurFoundList.clear();
    aSelEnd = aSelStart;
}

}  // namespace bldmodel
