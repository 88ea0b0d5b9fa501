#include "bldmodel/modes/transform_modes.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/modes/insert_modes.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/virtual_elements.h"
#include "bldmodel/records/canvas.h"
#include "corelib/errors/exception.h"

#include <QStringList>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace bldmodel {

namespace {

/// The member of the element's ring that points at it keeps only its id, so that no pointer outlives it.
void forgetPartner(const ZqElementsABC_t_* element) {
    constexpr int longestRing = 64;
    ZqElementsABC_t_* z = element->getJoined();
    for (int step = 0; z && z != element && step < longestRing; ++step) {
        if (z->getJoined() == element) {
            z->setJoinedId(z->getJoinedId());
            return;
        }
        z = z->getJoined();
    }
}

using E = ZqElementsABC_t_;

/// The members of the element's ring in ring order, starting with the element.
std::vector<E*> ringOf(E* e) {
    std::vector<E*> ring;
    for (E* z = e; z && (ring.empty() || z != e); z = z->getJoined()) {
        if (std::find(ring.begin(), ring.end(), z) != ring.end())
            break;
        ring.push_back(z);
    }
    return ring;
}

bool isExtraOrLink(const E* e) {
    return e->getWorkFlag(E::ZqWork_Extra | E::ZqWork_Link) != 0;
}

/// A body such as a radiator's: what hangs on it goes with it or not at all.
bool isBody(const E* e) {
    return !isExtraOrLink(e) && e->getWorkFlag(E::ZqWork_Cube) && !e->getJoined();
}

/// A radiator's body: its valves sit on the pipes at its openings. A special radiator's body is not one of them: it
/// goes with its valve as a ring.
bool isRadiatorBody(const E* e) {
    return isBody(e) && e->getWorkFlag(E::ZqWork_Consumer);
}

/// Adds to `going` the pipes at the openings of each radiator body in it that carry valves, where neither the pipe
/// nor a valve on it is chosen: a click on a body chooses the body alone, and the radiator goes with its valves. A
/// valve chosen without its pipe stays on that pipe, as it does beside any other moved element.
void takeValvePipes(ZqIdList_t_& going, const ZqElementList_t_& list) {
    std::vector<std::uint32_t> more;
    for (std::uint32_t id : going) {
        const E* body = list.getElem(id);
        if (!body || !isRadiatorBody(body))
            continue;
        for (const ZqOpenPoint_t_& o : body->openings()) {
            const E* pipe = list.getElem(o.lNeighbourID);
            if (!pipe || going.isInList(pipe->getId()) || !pipe->getWorkFlag(E::ZqWork_Pipe) ||
                pipe->getWorkFlag(E::ZqWork_Cube) || isExtraOrLink(pipe) || !pipe->getDbFlag(E::ZqGetExtra))
                continue;
            const std::vector<E*> valves = list.getZusElems(pipe->getId());
            if (std::none_of(valves.begin(), valves.end(), [&](const E* v) { return going.isInList(v->getId()); }))
                more.push_back(pipe->getId());
        }
    }
    for (std::uint32_t id : more)
        if (!going.isInList(id))
            going.add(id);
}

/// A helper of the view (the 3D cursor, the search key): never found by the pointer, no part of the net.
bool isViewHelper(const E* e) {
    return e->getWorkFlag(E::ZqWork_NoHitList) != 0;
}

/// The member of a ring that places the whole ring, as a special radiator's body and valve go together.
bool leadsRing(const E* e) {
    return !isExtraOrLink(e) && e->getJoined() && e->getId() < e->getJoinedId();
}

/// The element as it stands, without its links and the mark of what sits on it, to be placed again; none for an
/// element that gives no copy of itself.
std::unique_ptr<E> unlinkedClone(const E& e) {
    std::unique_ptr<E> kept(e.clone());
    if (!kept)
        return kept;
    kept->resetDbFlag(E::ZqGetExtra);
    for (std::uint16_t i = 0; i < kept->getOpenCount(); ++i)
        kept->open(i).resetNeighbour();
    return kept;
}

}  // namespace

ZqModeSelectCopy_t_::ZqModeSelectCopy_t_(ZqDataContainer_t_& container)
    : ZqModeSelectCopy_t_(ZqMode_SelectCopy, container) {
    bCopy = true;
}

ZqModeSelectCopy_t_::ZqModeSelectCopy_t_(std::int32_t nName, ZqDataContainer_t_& container)
    : ZqModeABC_t_(nName, container), bCopy(false) {
    setInitStatus(1);
}

ZqModeSelectMove_t_::ZqModeSelectMove_t_(ZqDataContainer_t_& container)
    : ZqModeSelectCopy_t_(ZqMode_SelectMove, container) {}

ZqModeSelectRotMir_t_::ZqModeSelectRotMir_t_(ZqDataContainer_t_& container)
    : ZqModeSelectCopy_t_(ZqMode_SelectRotMir, container) {
    bCopy = true;
}

void ZqModeSelectCopy_t_::showUserInfoCopyStart() {
    showUserInfo(ZqUserInfo_K_CopyStart, ZqUserInfo_CopyGoElem);
}
void ZqModeSelectCopy_t_::showUserInfoCopyEnd() {
    showUserInfo(ZqUserInfo_K_CopyMove_DK_CopyCopy, ZqUserInfo_DK_CopyCopy);
}
void ZqModeSelectMove_t_::showUserInfoCopyStart() {
    showUserInfo(ZqUserInfo_K_MoveStart, ZqUserInfo_MoveGoElem);
}
void ZqModeSelectMove_t_::showUserInfoCopyEnd() {
    showUserInfo(ZqUserInfo_K_MoveMove_DK_MoveMove, ZqUserInfo_DK_MoveMove);
}
void ZqModeSelectRotMir_t_::showUserInfoCopyStart() {
    showUserInfo(ZqUserInfo_K_RotMirStart, ZqUserInfo_RotMirGoElem);
}
void ZqModeSelectRotMir_t_::showUserInfoCopyEnd() {
    showUserInfo(ZqUserInfo_K_RotMirRotMir_DK_RotMirRotMir, ZqUserInfo_DK_RotMirRotMir);
}

void ZqModeSelectCopy_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0: initMinMode(ZqModeFlag_AlwaysTie | ZqModeFlag_ShowsSelection); break;
        case 1:
            if (bDown) {
                nCounter = 2;
                noteGrab();
                aMouse.vStart = aMouse.vCur = aGrip;
                if (pData)
                    aMouse.aStartPos = pData->projectionStandard(aMouse.vStart);
                showMouse(true);
                setStatus(2);
                bDown = false;
                break;
            }
            pWork = pData ? pData->findElem(aMouse.aMousePos, true, true) : nullptr;
            // A body is grabbed anywhere inside it, as the show mode finds it, not only on its outline.
            if (!pWork && pData)
                pWork = pData->findMaskElement(aMouse.aMousePos);
            if (pWork) {
                setGreenMouse();
                aGrip = aMouse.vCur = pWork->get3dPos(*pData, aMouse.aMousePos);
                setMouse(aMouse.vCur);
                showMouse(true);
            } else {
                showMouse(false);
                setRedMouse();
            }
            showUserInfoCopyStart();
            bRepeat = false;
            break;
        case 2:
            startModePart();
            followGrab();
            addBand(*this, bDown);
            endModePartStandard();
            showUserInfoCopyEnd();
            bRepeat = false;
            break;
        default: unreachable("ZqModeSelectCopy_t_");
        }
    }
}

void ZqModeSelectCopy_t_::noteGrab() {
    // The cursor jumped from the pointer to the grabbed element's point, and the pointer goes there with it: the two
    // stay together, and a double click where the user aims puts the grabbed point there. Where the pointer cannot
    // go (it is not over the view, or the point lies beside the picture) the grabbed point goes the pointer's way
    // from where it clicked. The view counts the pointer's way from the grabbed point's place on the screen, unless
    // the click itself lay there: then it counts from the click already.
    bGrabOffPointer = pData && aMouse.vCur != aGrip;
    aGrabPointer = aMouse.aMousePos;
    if (bGrabOffPointer && pData->get3dBase())
        if (const std::optional<ZqPoint_t_> went = pData->setMousPos(pData->projectionStandard(aGrip)))
            aGrabPointer = *went;
}

void ZqModeSelectCopy_t_::followGrab() {
    if (!bGrabOffPointer) {
        calcModeFreePos();
        return;
    }
    // The grabbed point goes the pointer's way from where the pointer stood after the grab: a double click there
    // moves nothing. What the cursor snaps to is looked for where the grabbed point now lies, not under the pointer.
    const ZqPoint_t_ way(aMouse.aMousePos.x - aGrabPointer.x, aMouse.aMousePos.y - aGrabPointer.y);
    aMouse.vCur = pData->snapToRaster(aGrip, aGrip + pData->getPoint3D(way));
    const ZqPoint_t_ pointer = aMouse.aMousePos;
    aMouse.aMousePos = pData->projectionStandard(aMouse.vCur);
    calcModeFreePos();
    aMouse.aMousePos = pointer;
}

void ZqModeSelectCopy_t_::calcTrans() {
    aMove = aMouse.vCur - aGrip;
}

void ZqModeSelectCopy_t_::doubleClick() {
    if (nCounter != 2) {
        errorBeep();
        return;
    }
    calcTrans();
    if (aMove == ZqVectorLong_t_()) {
        errorBeep();
        return;
    }
    undraw();
    takeOffSelection();
    transformSelectedList();
    endMode(new ZqModeFree_t_(container()), true);
}

void ZqModeSelectCopy_t_::takeOffSelection() {
    // The step that changes the net voids the selection, and a void selection is no longer drawn nor taken off:
    // its highlight goes now, while every selected element still draws where it is highlighted.
    if (pData)
        pData->drawSelection(false);
}

void ZqModeSelectRotMir_t_::doubleClick() {
    if (nCounter != 2) {
        errorBeep();
        return;
    }
    Dialogs* dialogs = container().link().dialogs();
    ZQ_CHECK(dialogs);
    calcTrans();
    ZqVectorFloat_t_ axis;
    if (aMove != ZqVectorLong_t_())
        axis = ZqVectorFloat_t_(static_cast<float>(aMove.x), static_cast<float>(aMove.y), 0);
    const bool mirrorPossible = !axis.isZero();
    ZqRotateMirror_t_ values;
    values.fAngle = fAngle;
    // The dialog offers the copy unticked: a turn turns the selection unless the user asks for a copy.
    values.bCopy = false;
    values.bMirror = false;
    values.bMirrorPossible = mirrorPossible;
    if (!dialogs->askRotateMirror(values))
        return;
    bCopy = values.bCopy;
    aMirrorAxis = values.bMirror && mirrorPossible ? axis.norm() : ZqVectorFloat_t_();
    fAngle = values.fAngle;
    // The selection turns or mirrors about the grabbed point and goes where it was dragged.
    undraw();
    takeOffSelection();
    transformSelectedList();
    endMode(new ZqModeFree_t_(container()), true);
}

ZqElementsABC_t_* ZqModeSelectCopy_t_::transformedClone(const ZqElementsABC_t_& element, const ZqMatrix_t_& matrix,
                                                        bool copy) {
    std::unique_ptr<ZqElementsABC_t_> clone(element.clone());
    if (!clone)
        return nullptr;
    clone->resetDbFlag(E::ZqGetExtra);
    // Where it now stands the piece was never calculated: it is outside the calculated net, and is drawn so, until
    // the next calculation finds it in a net.
    clone->markNotInNet();
    if (copy)
        clone->setId(pData->getNewId());
    clone->transform(aMove, aGrip, matrix, aMirrorAxis);
    for (std::uint16_t i = 0; i < clone->getOpenCount(); ++i)
        clone->open(i).resetNeighbour();
    return clone.release();
}

bool ZqModeSelectCopy_t_::place(ZqElementsABC_t_*& clone, ZqIdList_t_& ids, ZqElementList_t_& changed, bool copy) {
    // A piece is placed under the same rules as one placed by hand: no body goes where another stands or a pipe
    // runs, no pipe through a body.
    if (container().link().meetsABody(*clone))
        return false;
    // The merge after the transform compares with a copy as the clone was before it was placed.
    if (ZqElementsABC_t_* kept = changed.getElem(clone->getId())) {
        changed.remove(kept, false);
        delete kept;
    }
    changed.add(clone->clone());
    const std::uint32_t mark = copy ? E::ZqWork_Copying : E::ZqWork_Moving;
    clone->setWorkFlag(mark);
    pData->setMode(0);
    bool keep = true;
    // The placing is noted apart, so that a piece that went in but joined nothing where others stand can be taken
    // out again without a trace in the step.
    Zq3dReverse_t_ own(getName());
    ZqNetEditing_t_& net = pData->netEditing();
    const bool ok = net.add(clone, nullptr, &own, keep, &ids, nullptr, true);
    if (ok && liesLooseOnAnother(*clone)) {
        // A point element whose place is a pipe end closed already, or the point of another point element, finds no
        // opening to join there: the net would take it as a loose piece on top of the other. It does not fit, as
        // it would not when placed by hand; the caller frees it.
        const std::uint32_t next = net.nextNewId();
        net.undrawAndRemove(clone, false);
        own.reverse(*pData, nullptr);
        net.keepIdsFrom(next);
        return false;
    }
    pSaveReverse->takeOver(own);
    if (ok)
        clone->resetWorkFlag(mark);
    return ok;
}

void ZqModeSelectCopy_t_::dropUnplaced(ZqElementsABC_t_* clone, ZqElementList_t_& changed) {
    if (!clone)
        return;
    // An element that sits on a pipe and found none to sit on goes with its copy for the merge: the merge would
    // otherwise take what stands where it was to go (a floor end at the end a valve was moved to, say) for it and
    // turn that into a valve. So does a point element left out: a pump that found a stopper closing the end it
    // came to would turn that stopper into a pump. A pipe keeps its copy, so that a pipe laid on a pipe of other
    // data still takes that pipe's place.
    if (clone->getWorkFlag(E::ZqWork_Extra | E::ZqWork_PointLike))
        if (ZqElementsABC_t_* kept = changed.getElem(clone->getId())) {
            changed.remove(kept, false);
            delete kept;
        }
    delete clone;
}

bool ZqModeSelectCopy_t_::placeOrFree(ZqElementsABC_t_*& clone, ZqIdList_t_& ids, ZqElementList_t_& changed,
                                      bool copy) {
    try {
        return place(clone, ids, changed, copy);
    } catch (...) {
        // A clone that failed before the net took it is freed. A neighbour it was already tied to lets go of it,
        // and the picture forgets it if it was drawn.
        dropRefused(clone);
        throw;
    }
}

void ZqModeSelectCopy_t_::announcePlaced(ZqElementsABC_t_* placed, bool copy) {
    if (copy)
        container().link().wasAdded(placed);
    else
        container().link().wasChanged(placed);
}

bool ZqModeSelectCopy_t_::putOnMain(ZqElementsABC_t_* clone, std::uint32_t source, ZqIdList_t_& ids, bool copy) {
    // Only an extra whose main element went along and was placed: it sits where it sat on that element, turned and
    // moved with it, and may lie on its end, where the search for a place takes the fitting or body there instead.
    const auto main = aMainOf.find(source);
    if (main == aMainOf.end() || !clone->getWorkFlag(E::ZqWork_Extra) || clone->getOpenCount() == 0)
        return false;
    const auto placed = aPlacedAs.find(main->second);
    ZqElementsABC_t_* host = placed == aPlacedAs.end() ? nullptr : pData->getElemList()->getElem(placed->second);
    if (!host || host->getWorkFlag(E::ZqWork_Extra) || !host->isNear(clone->open(0).aPos))
        return false;
    pSaveReverse->willChanged(host);
    pSaveReverse->willAdded(clone);
    host->setNeighbour(clone, nullptr, &ids);
    pData->netEditing().drawAndAdd(clone);
    clone->resetWorkFlag(copy ? E::ZqWork_Copying : E::ZqWork_Moving);
    clone->afterInsert();
    return true;
}

void ZqModeSelectCopy_t_::placeTransformed(ZqIdList_t_& ids, ZqElementList_t_& changed, ZqElementsABC_t_* source,
                                           ZqElementsABC_t_* clone, bool copy) {
    if (clone && (placeOrFree(clone, ids, changed, copy) || putOnMain(clone, source->getId(), ids, copy))) {
        aPlacedAs[source->getId()] = clone->getId();
        announcePlaced(clone, copy);
        return;
    }
    // A piece that does not fit at the target is left out; moved, it is gone.
    dropUnplaced(clone, changed);
    leaveOut(source->getId());
    if (!copy)
        container().link().willRemoved(source);
}

bool ZqModeSelectCopy_t_::testJoined(const ZqMatrix_t_& matrix, ZqElementsABC_t_* element, bool copy) {
    return testRing(&matrix, element, copy);
}

bool ZqModeSelectCopy_t_::testRing(const ZqMatrix_t_* matrix, ZqElementsABC_t_* element, bool copy) {
    Zq3dReverse_t_ scratch(getName());
    bool ok = true;
    // A trial may replace a copied source it meets, so the members are taken by id.
    std::vector<std::uint32_t> ring;
    for (const ZqElementsABC_t_* member : ringOf(element))
        ring.push_back(member->getId());
    const std::vector<ZqElementsABC_t_*> moved = copy ? std::vector<ZqElementsABC_t_*>() : ringOf(element);
    for (std::size_t i = 0; i < ring.size() && ok; ++i) {
        const ZqElementsABC_t_* member = copy ? pData->getElemList()->getElem(ring[i]) : moved[i];
        if (!member) {
            ok = false;
            break;
        }
        ZqElementsABC_t_* clone = matrix ? transformedClone(*member, *matrix, copy) : unlinkedClone(*member).release();
        if (!clone) {
            ok = false;
            break;
        }
        clone->setJoinedId(0);
        clone->setWorkFlag(copy ? E::ZqWork_Copying : E::ZqWork_Moving);
        if (!copy)
            clone->setId(pData->getNewId());
        if (container().link().meetsABody(*clone)) {
            delete clone;
            ok = false;
            break;
        }
        try {
            ok = pData->netEditing().addTest(clone, scratch, false);
        } catch (const std::exception&) {
            // A member whose trial leaves the net in pieces cannot be copied there; the trial is taken back all
            // the same, or its members would stay in the net. A clone the net did not take is freed here.
            dropRefused(clone);
            ok = false;
        }
        // A ring member that sat inline on pieces not transformed with it, such as a special radiator's valve on its
        // pipe, must come to lie on a pipe again, tied at every opening: a moved one left loose would leave those
        // pipes open, a copy would lie loose in free space.
        if (ok && matrix && aOnStaying.count(ring[i])) {
            const ZqElementsABC_t_* tried = pData->getElemList()->getElem(clone->getId());
            for (std::uint16_t k = 0; ok && tried && k < tried->getOpenCount(); ++k)
                ok = tried->open(k).lNeighbourID != 0;
        }
        if (!ok)
            break;
    }
    // Taking the trial back numbers new elements from the highest id left in the net. A move holds its members
    // out of the net meanwhile, and they come back under their ids: none of those may be handed out again.
    const std::uint32_t next = pData->netEditing().nextNewId();
    scratch.reverse(*pData, nullptr);
    pData->netEditing().keepIdsFrom(next);
    return ok;
}

void ZqModeSelectCopy_t_::workOnJoined(ZqIdList_t_& ids, ZqElementList_t_& changed, const ZqMatrix_t_& matrix,
                                       ZqElementsABC_t_* e, bool copy) {
    if (!leadsRing(e))
        return;
    // Taking the trial back may put the stored copy of a member in its place: a copied source is looked up again.
    const std::uint32_t id = e->getId();
    std::vector<std::uint32_t> ring;
    for (const ZqElementsABC_t_* member : ringOf(e))
        ring.push_back(member->getId());
    if (!testJoined(matrix, e, copy)) {
        // As a body that does not fit: the ring stays whole where it was, with the pipes that hang on it, and a
        // copy makes no part of it.
        refuseBody(id);
        for (std::uint32_t member : ring)
            leaveOut(member);
        if (copy)
            return;
        // Where the ring's place is no longer free for it either (a valve whose pipes stayed, now joined where it
        // sat), it leaves the net whole, as a piece that fits nowhere.
        if (testRing(nullptr, e, false))
            placeRing(ids, changed, ringOf(e), nullptr, false);
        else
            for (ZqElementsABC_t_* member : ringOf(e))
                container().link().willRemoved(member);
        return;
    }
    if (copy && !(e = pData->getElemList()->getElem(id)))
        return;
    placeRing(ids, changed, ringOf(e), &matrix, copy);
}

void ZqModeSelectCopy_t_::placeRing(ZqIdList_t_& ids, ZqElementList_t_& changed,
                                    const std::vector<ZqElementsABC_t_*>& sources, const ZqMatrix_t_* matrix,
                                    bool copy) {
    // The members not handed to the net, refused or never tried because placing failed on the way, are freed here;
    // a placed member that points at one keeps only its id.
    std::vector<std::unique_ptr<ZqElementsABC_t_>> clones;
    struct FreeUnplaced {
        std::vector<std::unique_ptr<ZqElementsABC_t_>>& members;
        ~FreeUnplaced() {
            for (const auto& m : members)
                if (m)
                    forgetPartner(m.get());
            members.clear();
        }
    } freeUnplaced{clones};
    for (ZqElementsABC_t_* member : sources) {
        if (matrix)
            clones.emplace_back(transformedClone(*member, *matrix, copy));
        else
            clones.push_back(unlinkedClone(*member));
    }
    // A ring with a member that cannot be made again goes nowhere.
    if (std::find(clones.begin(), clones.end(), nullptr) != clones.end()) {
        for (ZqElementsABC_t_* member : sources) {
            if (matrix)
                leaveOut(member->getId());
            if (!copy)
                container().link().willRemoved(member);
        }
        return;
    }
    for (std::size_t i = 0; i < clones.size(); ++i)
        clones[i]->setJoined(clones[(i + 1) % clones.size()].get());
    for (std::size_t i = 0; i < clones.size(); ++i) {
        std::unique_ptr<ZqElementsABC_t_>& clone = clones[i];
        const std::uint32_t source = sources[i]->getId();
        ZqElementsABC_t_* placed = clone.release();
        bool ok = false;
        try {
            ok = place(placed, ids, changed, copy);
        } catch (...) {
            // A member that failed before the net took it is freed with the others not placed; a neighbour it was
            // already tied to lets go of it first.
            if (placed && pData->getElemList()->getElem(placed->getId()) != placed) {
                letGoOfRefused(placed);
                pData->dropUnplaced(placed);
                clone.reset(placed);
            }
            throw;
        }
        // A refused member is not in the net: the placing tries it before it adds anything. Only what the net took
        // is told as added or changed; a moved member it refused has left the net, as one outside a ring does.
        if (!ok) {
            clone.reset(placed);
            if (matrix)
                leaveOut(source);
            if (!copy)
                container().link().willRemoved(sources[i]);
            continue;
        }
        if (placed) {
            aPlacedAs[source] = placed->getId();
            announcePlaced(placed, copy);
            if (!matrix)
                ++nStayed;
        }
    }
}

void ZqModeSelectCopy_t_::workOnNormal(ZqIdList_t_& ids, ZqElementList_t_& changed, const ZqMatrix_t_& matrix,
                                       ZqElementsABC_t_* e, bool copy) {
    if (isExtraOrLink(e) || e->getJoined() || isBody(e) != bBodyPass)
        return;
    const std::uint32_t id = e->getId();
    if (aRefused.count(id)) {
        if (!copy)
            putBack(ids, changed, e);
        return;
    }
    const auto hanging = aHanging.find(id);
    if (hanging == aHanging.end() || hanging->second.empty()) {
        placeTransformed(ids, changed, e, transformedClone(*e, matrix, copy), copy);
        return;
    }
    // A body goes first: where it does not fit, the pipes and valves hanging on it are not placed either, and a
    // moved radiator stays whole where it was.
    ZqElementsABC_t_* clone = transformedClone(*e, matrix, copy);
    if (clone && placeOrFree(clone, ids, changed, copy)) {
        aPlacedAs[id] = clone->getId();
        announcePlaced(clone, copy);
        return;
    }
    dropUnplaced(clone, changed);
    refuseBody(id);
    if (!copy)
        putBack(ids, changed, e);
}

void ZqModeSelectCopy_t_::workOnExtra(ZqIdList_t_& ids, ZqElementList_t_& changed, const ZqMatrix_t_& matrix,
                                      ZqElementsABC_t_* e, bool copy) {
    if (!isExtraOrLink(e))
        return;
    ZQ_CHECK(!e->getJoined());
    // Fittings are made again where the transformed pieces meet; only elements that sit on others go along. A
    // chosen fitting whose chosen piece was left out, or that joins no piece placed, is not made at the target: a
    // copy tells it among what it left out, so that a copy that placed nothing says so of the whole selection.
    if (!e->getWorkFlag(E::ZqWork_Extra)) {
        if (copy) {
            bool placed = false, lost = false;
            for (const ZqOpenPoint_t_& o : e->openings()) {
                placed = placed || aPlacedAs.count(o.lNeighbourID) != 0;
                lost = lost || (aMains.count(o.lNeighbourID) != 0 && aLeftOut.count(o.lNeighbourID) != 0);
            }
            if (lost || !placed)
                leaveOut(e->getId());
        }
        return;
    }
    if (aRefused.count(e->getId())) {
        if (!copy)
            putBack(ids, changed, e);
        return;
    }
    // An extra goes with the element it sits on: where that is left out, so is the extra. One whose element is not
    // selected is copied on its own only as part of a selection of extras; taken along with other elements, it
    // would land on whatever lies at the target.
    const auto main = aMainOf.find(e->getId());
    const std::uint32_t mainId = main == aMainOf.end() ? 0 : main->second;
    if (aLeftOut.count(mainId)) {
        leaveOut(e->getId());
        if (!copy)
            container().link().willRemoved(e);
        return;
    }
    if (copy && !aMains.count(mainId) && !aMains.empty()) {
        ++nOnItsPipe;
        return;
    }
    placeTransformed(ids, changed, e, transformedClone(*e, matrix, copy), copy);
}

void ZqModeSelectCopy_t_::noteSelection(const ZqIdList_t_& selected) {
    aMains.clear();
    aMainOf.clear();
    aLeftOut.clear();
    aPlacedAs.clear();
    aHanging.clear();
    aRefused.clear();
    nLeftOut = 0;
    nStayed = 0;
    nOnItsPipe = 0;
    aOnStaying.clear();
    bNoneSelected = true;
    ZqElementList_t_& list = container().elements();
    for (std::uint32_t id : selected) {
        const ZqElementsABC_t_* e = list.getElem(id);
        if (!e)
            continue;
        bNoneSelected = false;
        if (!isExtraOrLink(e))
            aMains.insert(id);
        else if (e->getWorkFlag(E::ZqWork_Extra) && e->getOpenCount() > 0)
            aMainOf[id] = e->open(0).lNeighbourID;
    }
}

void ZqModeSelectCopy_t_::noteBodies(const ZqIdList_t_& working) {
    aHanging.clear();
    aRefused.clear();
    ZqElementList_t_& list = container().elements();
    for (std::uint32_t id : working) {
        ZqElementsABC_t_* body = list.getElem(id);
        if (!body || !(isBody(body) || leadsRing(body)))
            continue;
        // A ring, a special radiator's body and its valve, hangs on its pipes as one body does.
        const std::vector<ZqElementsABC_t_*> members =
            isBody(body) ? std::vector<ZqElementsABC_t_*>{body} : ringOf(body);
        std::vector<std::uint32_t>& hanging = aHanging[id];
        std::unordered_set<std::uint32_t> seen;
        for (const ZqElementsABC_t_* member : members)
            seen.insert(member->getId());
        const auto takeExtrasOf = [&](std::uint32_t on) {
            for (ZqElementsABC_t_* extra : list.getZusElems(on))
                if (working.isInList(extra->getId()) && seen.insert(extra->getId()).second)
                    hanging.push_back(extra->getId());
        };
        for (const ZqElementsABC_t_* member : members)
            takeExtrasOf(member->getId());
        // A connection pipe goes on through joints and pipes in line; a tee, another body or a piece that is not
        // transformed ends it. Fittings are made anew where the pieces meet, so only the pipes count.
        std::vector<ZqElementsABC_t_*> open(members);
        while (!open.empty()) {
            ZqElementsABC_t_* at = open.back();
            open.pop_back();
            for (const ZqOpenPoint_t_& o : at->openings()) {
                ZqElementsABC_t_* next = list.getElem(o.lNeighbourID);
                if (!next || !working.isInList(next->getId()) || next->getWorkFlag(E::ZqWork_Extra) ||
                    !next->getWorkFlag(E::ZqWork_Pipe | E::ZqWork_Link) || next->getOpenCount() != 2 ||
                    !seen.insert(next->getId()).second)
                    continue;
                if (next->getWorkFlag(E::ZqWork_Pipe)) {
                    hanging.push_back(next->getId());
                    takeExtrasOf(next->getId());
                }
                open.push_back(next);
            }
        }
    }
}

void ZqModeSelectCopy_t_::refuseBody(std::uint32_t body) {
    leaveOut(body);
    for (std::uint32_t member : aHanging[body])
        if (aRefused.insert(member).second)
            leaveOut(member);
}

void ZqModeSelectCopy_t_::putBack(ZqIdList_t_& ids, ZqElementList_t_& changed, ZqElementsABC_t_* source) {
    ZqElementsABC_t_* clone = unlinkedClone(*source).release();
    if (!clone) {
        container().link().willRemoved(source);
        return;
    }
    if (placeOrFree(clone, ids, changed, false) || putOnMain(clone, source->getId(), ids, false)) {
        aPlacedAs[source->getId()] = clone->getId();
        announcePlaced(clone, false);
        ++nStayed;
        return;
    }
    dropUnplaced(clone, changed);
    container().link().willRemoved(source);
}

ZqIdList_t_ ZqModeSelectCopy_t_::withRings(const ZqIdList_t_& selected) {
    ZqElementList_t_& list = container().elements();
    ZqIdList_t_ going = selected;
    for (std::uint32_t id : selected)
        if (ZqElementsABC_t_* e = list.getElem(id); e && !isExtraOrLink(e))
            for (const ZqElementsABC_t_* member : ringOf(e))
                if (!going.isInList(member->getId()))
                    going.add(member->getId());
    return going;
}

void ZqModeSelectCopy_t_::noteTiedToStaying(const ZqIdList_t_& going) {
    ZqElementList_t_& list = container().elements();
    for (std::uint32_t id : going)
        if (const ZqElementsABC_t_* e = list.getElem(id); e && !isExtraOrLink(e) && e->getJoined())
            for (const ZqOpenPoint_t_& o : e->openings())
                if (o.lNeighbourID != 0 && !going.isInList(o.lNeighbourID))
                    aOnStaying.insert(id);
}

void ZqModeSelectCopy_t_::leaveOut(std::uint32_t source) {
    if (aLeftOut.insert(source).second)
        ++nLeftOut;
}

void ZqModeSelectCopy_t_::tellLeftOut() const {
    StatusBar* bar = container().link().statusBar();
    if (!bar)
        return;
    // A transform of nothing changed nothing; it says why, as the connect does, rather than taking back what the
    // last transform said.
    if (bNoneSelected) {
        bar->showEditOutcome(QStringLiteral("Es sind keine Elemente ausgewählt."));
        return;
    }
    QStringList told;
    // A move takes out of the net what it cannot put down again, but for what stays whole where it was.
    const std::int32_t removed = nLeftOut - nStayed;
    if (!bCopy && nStayed > 0) {
        told << (nStayed == 1
                     ? QStringLiteral("1 Element der Auswahl konnte hier nicht abgelegt werden und blieb, wo es war.")
                     : QStringLiteral("%1 Elemente der Auswahl konnten hier nicht abgelegt werden und blieben, wo "
                                      "sie waren.")
                           .arg(nStayed));
        if (removed == 1)
            told << QStringLiteral("1 weiteres wurde entfernt.");
        else if (removed > 1)
            told << QStringLiteral("%1 weitere wurden entfernt.").arg(removed);
    } else if (nLeftOut > 0 && bCopy) {
        told << (nLeftOut == 1
                     ? QStringLiteral("1 Element der Auswahl konnte hier nicht kopiert werden.")
                     : QStringLiteral("%1 Elemente der Auswahl konnten hier nicht kopiert werden.").arg(nLeftOut));
    } else if (nLeftOut > 0) {
        told << (nLeftOut == 1
                     ? QStringLiteral("1 Element der Auswahl konnte hier nicht abgelegt werden und wurde entfernt.")
                     : QStringLiteral("%1 Elemente der Auswahl konnten hier nicht abgelegt werden und wurden "
                                      "entfernt.")
                           .arg(nLeftOut));
    }
    // An extra chosen without the pipe it sits on goes only with that pipe: nothing stood in its way at the target,
    // and the line says so apart from what did not fit.
    if (nOnItsPipe > 0 && bCopy)
        told << (nOnItsPipe == 1
                     ? QStringLiteral("1 Element der Auswahl sitzt auf einem nicht gewählten Rohr und wurde nicht "
                                      "kopiert.")
                     : QStringLiteral("%1 Elemente der Auswahl sitzen auf nicht gewählten Rohren und wurden nicht "
                                      "kopiert.")
                           .arg(nOnItsPipe));
    else if (nOnItsPipe > 0)
        told << (nOnItsPipe == 1
                     ? QStringLiteral("1 Element der Auswahl sitzt auf einem nicht gewählten Rohr und blieb darauf.")
                     : QStringLiteral("%1 Elemente der Auswahl sitzen auf nicht gewählten Rohren und blieben darauf.")
                           .arg(nOnItsPipe));
    bar->showEditOutcome(told.join(QLatin1Char(' ')));
}

void ZqModeSelectCopy_t_::transformSelectedList() {
    if (!pData)
        return;
    ZqMatrix_t_ matrix;
    matrix.calcRotZ(fAngle);
    ZqIdList_t_ ids;
    // The copies that the merge at the end compares with are this function's until the merge takes them over; a
    // failure on the way frees them. The list itself owns nothing.
    ZqElementList_t_ changed;
    struct FreeUnmerged {
        ZqElementList_t_& list;
        bool bHandedOver = false;
        ~FreeUnmerged() {
            if (!bHandedOver)
                list.clearAndDestroy();
        }
    } freeUnmerged{changed};
    ZqElementList_t_& list = container().elements();
    // A helper of the view is no part of the net, whatever named it in the selection: it is neither copied nor
    // taken out of the net by a move.
    ZqIdList_t_ selected = container().selected();
    selected.keepIf([&](std::uint32_t id) {
        const ZqElementsABC_t_* e = list.getElem(id);
        return !e || !isViewHelper(e);
    });
    noteSelection(selected);
    // A selection that an edit since has made void is not drawn: the user sees nothing selected, and nothing is
    // transformed.
    if (!container().hasSelected())
        bNoneSelected = true;
    if (bNoneSelected) {
        pWork = nullptr;
        tellLeftOut();
        return;
    }
    const ZqBusy_t_ busy(container().link().dialogs());
    if (bCopy) {
        // A special radiator is copied whole, body and valve, though only one of them was chosen. Placing a copy may
        // replace the objects of the sources it meets: they are looked up by id each time.
        const ZqIdList_t_ copying = withRings(selected);
        noteTiedToStaying(copying);
        const std::vector<std::uint32_t> sources(copying.begin(), copying.end());
        const auto each = [&](auto work) {
            for (std::uint32_t id : sources)
                if (ZqElementsABC_t_* e = list.getElem(id))
                    (this->*work)(ids, changed, matrix, e, true);
        };
        noteBodies(copying);
        each(&ZqModeSelectCopy_t_::workOnJoined);
        bBodyPass = true;
        each(&ZqModeSelectCopy_t_::workOnNormal);
        bBodyPass = false;
        each(&ZqModeSelectCopy_t_::workOnNormal);
        each(&ZqModeSelectCopy_t_::workOnExtra);
    } else {
        pData->showSelection(false);
        // The members of a ring go together: a special radiator's valve moves with its body though only one of them
        // was selected, or the one left behind would name a partner taken out of the net.
        ZqIdList_t_ moving = withRings(selected);
        // So does a radiator's body with the pipes that carry its valves: left behind, they would end in free space
        // and the body would stand bare.
        takeValvePipes(moving, list);
        // A valve or another extra on a moved element goes with it, chosen or not: it sits on its element where it
        // sat before, turned and moved with it, and is no more lost than the element is.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> carried;
        for (std::uint32_t id : moving) {
            ZqElementsABC_t_* e = list.getElem(id);
            if (!e || !e->getDbFlag(E::ZqGetExtra))
                continue;
            for (ZqElementsABC_t_* extra : list.getZusElems(id))
                if (!moving.isInList(extra->getId()))
                    carried.emplace_back(extra->getId(), id);
        }
        for (const auto& [extra, main] : carried) {
            moving.add(extra);
            aMainOf[extra] = main;
        }
        // A chosen valve whose pipe stays stays on it where it sat; only a choice of nothing but extras moves them
        // on their own.
        if (!aMains.empty()) {
            ZqIdList_t_ going;
            for (std::uint32_t id : moving) {
                const ZqElementsABC_t_* e = list.getElem(id);
                const auto main = aMainOf.find(id);
                if (e && e->getWorkFlag(E::ZqWork_Extra) && main != aMainOf.end() && !moving.isInList(main->second)) {
                    ++nOnItsPipe;
                    continue;
                }
                going.add(id);
            }
            moving = going;
        }
        noteBodies(moving);
        noteTiedToStaying(moving);
        // What the move takes out of the net is freed once its transformed clones are placed, or when placing fails.
        ZqElementList_t_ removed;
        struct FreeRemoved {
            ZqElementList_t_& list;
            int nFailures = std::uncaught_exceptions();
            ~FreeRemoved() {
                // A move that failed on the way may leave a partner in the net pointing at a member it took out;
                // that partner keeps only the member's id.
                if (std::uncaught_exceptions() > nFailures)
                    for (ZqElementsABC_t_* gone : list)
                        forgetPartner(gone);
                list.clearAndDestroy();
            }
        } freeRemoved{removed};
        {
            // A fitting that gives way as the moved elements leave joins no staying pipe to a moved one.
            struct KeepApart {
                ZqNetEditing_t_& net;
                ~KeepApart() { net.keepApart(nullptr); }
            } keepApart{pData->netEditing()};
            pData->netEditing().keepApart(&moving);
            pData->netEditing().remove(moving, pSaveReverse.get(), &ids, true, &removed);
        }
        const std::vector<ZqElementsABC_t_*> gone(removed.begin(), removed.end());
        for (ZqElementsABC_t_* e : gone)
            workOnJoined(ids, changed, matrix, e, false);
        bBodyPass = true;
        for (ZqElementsABC_t_* e : gone)
            workOnNormal(ids, changed, matrix, e, false);
        bBodyPass = false;
        for (ZqElementsABC_t_* e : gone)
            workOnNormal(ids, changed, matrix, e, false);
        for (ZqElementsABC_t_* e : gone)
            workOnExtra(ids, changed, matrix, e, false);
    }
    pData->netEditing().uniteElements(pSaveReverse.get(), ids);
    // The merge frees every copy it is given, whether it uses it or not.
    freeUnmerged.bHandedOver = true;
    pData->netEditing().correctElements(pSaveReverse.get(), changed, bCopy);
    // The grabbed element was moved, and so deleted, or a copy may have replaced it: it is not worked on any more.
    pWork = nullptr;
    tellLeftOut();
}

}  // namespace bldmodel
