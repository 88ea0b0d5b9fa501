#include "bldmodel/net/net_editing.h"

#include "bldmodel/net/element_base.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/search_list.h"
#include "bldmodel/net/undo.h"
#include "corelib/errors/exception.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace bldmodel {

ZqNetEditing_t_::Error_t_::Error_t_(ErrorType type, Position where)
    : ClassError(type, "3dDataError: element need a orientation", where) {}

ZqNetEditing_t_::ZqNetEditing_t_(ZqCalcElementList_t_& elements, ZqElementList_t_& found,
                                 const std::int32_t& doubleDistance, std::uint32_t& nextId)
    : rElements(elements), rFound(found), rDoubleDistance(doubleDistance), rNextId(nextId) {
    aTargets.setNet(&rElements);
}

std::vector<ZqElementsABC_t_*> ZqNetEditing_t_::elementsNear(const ZqVectorLong_t_& at) {
    std::vector<ZqElementsABC_t_*> near;
    if (!pSearchList)
        return near;
    ZqElementList_t_ saved = rFound;
    rFound.clear();
    pSearchList->findAt(at);
    for (ZqElementsABC_t_* e : rFound)
        if (e->isNear(at))
            near.push_back(e);
    rFound = saved;
    return near;
}

// Editing

void ZqNetEditing_t_::drawAndAdd(ZqElementsABC_t_* element, bool toList) {
    ZQ_CHECK(pView);
    pView->show(*element);
    if (toList)
        rElements.add(element);
}

namespace {

/// The member of the element's ring that points at it is pointed at `replacement` (null: only its id stays), so
/// that no pointer outlives the object it names. The ring is walked by pointer where there is one and by id
/// otherwise. An element that names no partner itself can still be pointed at, by a member whose ring was cut on
/// the way (a partner put back by undo before its ring was tied again): then the list is searched, but only while
/// some joined pointer still holds the element, so that dropping an unjoined element costs nothing.
void repointJoined(ZqElementList_t_& list, ZqElementsABC_t_* element, ZqElementsABC_t_* replacement) {
    const auto repoint = [replacement](ZqElementsABC_t_* z) {
        if (replacement)
            z->setJoined(replacement);
        else
            z->setJoinedId(z->getJoinedId());
    };
    constexpr int longestRing = 64;
    const auto next = [&list](ZqElementsABC_t_* e) -> ZqElementsABC_t_* {
        if (ZqElementsABC_t_* z = e->getJoined())
            return z;
        return e->getJoinedId() ? list.getElem(e->getJoinedId()) : nullptr;
    };
    ZqElementsABC_t_* z = next(element);
    for (int step = 0; z && z != element && step < longestRing; ++step) {
        if (z->getJoined() == element) {
            repoint(z);
            return;
        }
        z = next(z);
    }
    if (!element->isJoinedTarget())
        return;
    for (ZqElementsABC_t_* e : list)
        if (e != element && e->getJoined() == element)
            repoint(e);
}

}  // namespace

void ZqNetEditing_t_::undrawAndRemove(ZqElementsABC_t_* element, bool destroy) {
    if (destroy)
        repointJoined(rElements, element, nullptr);
    ZQ_CHECK(pView);
    pView->hide(*element);
    pView->forget(element, nullptr, destroy);
    rElements.remove(element, destroy);
}

void ZqNetEditing_t_::undrawAndExchange(ZqElementsABC_t_* element, ZqElementsABC_t_* back) {
    ZQ_CHECK(pView);
    pView->hide(*element);
    pView->forget(element, back, true);
    ZQ_CHECK(rElements.exchange(back) == element);
    repointJoined(rElements, element, back);
    delete element;
}

void ZqNetEditing_t_::rejoin(ZqElementsABC_t_* element) {
    // The walk goes by ids: the member that named the element's predecessor under this id holds no pointer.
    constexpr int longestRing = 64;
    ZqElementsABC_t_* z = element->getJoinedId() ? rElements.getElem(element->getJoinedId()) : nullptr;
    if (z)
        element->setJoined(z);
    for (int step = 0; z && z != element && step < longestRing; ++step) {
        if (z->getJoinedId() == element->getId()) {
            z->setJoined(element);
            return;
        }
        z = z->getJoinedId() ? rElements.getElem(z->getJoinedId()) : nullptr;
    }
}

void ZqNetEditing_t_::willChange(ZqElementsABC_t_* element, Zq3dReverse_t_* undo) {
    if (undo)
        undo->willChanged(element);
}

void ZqNetEditing_t_::hasChanged(ZqElementsABC_t_* element) {
    if (!rElements.getElem(element))
        return;
    ZQ_CHECK(pView);
    pView->showChanged(*element);
}

void ZqNetEditing_t_::dropUnadded(ZqElementsABC_t_* help, ZqElementsABC_t_* element, bool drawn) {
    if (rElements.getElem(help->getId()) == help)
        return;
    if (drawn && pView) {
        // Shown but refused by the list: the picture's hit lists must not keep it.
        pView->hide(*help);
        pView->forget(help, nullptr, true);
    }
    // Whatever the tying had already joined to the fitting lets go of it: the element being added, the target
    // and anything else of the net.
    const auto letGo = [help](ZqElementsABC_t_* e) {
        for (ZqOpenPoint_t_& o : e->openings())
            if (o.pNeighbour == help)
                o.resetNeighbour();
        if (e->getJoined() == help)
            e->setJoinedId(e->getJoinedId());
    };
    letGo(element);
    for (ZqElementsABC_t_* e : rElements)
        letGo(e);
    delete help;
}

bool ZqNetEditing_t_::place(ZqElementsABC_t_* element, const ZqVectorFloat_t_* dir) {
    aTargets.free();
    for (std::uint16_t j = 0; j < element->getOpenCount(); ++j) {
        std::vector<ZqElementsABC_t_*> near = elementsNear(element->open(j).aPos);
        std::erase(near, element);
        aTargets.addTargets(near, element->open(j).aPos);
    }
    return element->setBase(&aTargets, dir);
}

bool ZqNetEditing_t_::add(ZqElementsABC_t_*& element, Zq3dReverse_t_* step, Zq3dReverse_t_* save, bool& bSave,
                          ZqIdList_t_* ids, const ZqVectorFloat_t_* dir, bool trial) {
    ZqElementsABC_t_*& rpElem = element;
    ZQ_CHECK(rpElem);
    bool ok = place(element, dir);

    Zq3dReverse_t_* record = step;
    if (bSave && element->getWorkFlag(ZqElementsABC_t_::ZqWork_OrientationOpen)) {
        if (!step)
            corelib::throwError(Error_t_(ErrorType::NeedsOrientation));
        bSave = false;
        element->resetWorkFlag(ZqElementsABC_t_::ZqWork_OrientationOpen);
    } else if (bSave) {
        record = save;
    }

    ZqIdList_t_ touched;
    touched.add(element->getId());
    if (ok) {
        for (std::uint16_t j = 0; j < aTargets.count() && j < element->getOpenCount(); ++j) {
            ZqTargetResult_t_& r = aTargets.getTarget(j).aResult;
            if (!r.pTarget || r.pTarget->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual))
                continue;
            const auto carries = [](const ZqOpenPoint_t_& o, const ZqElementsABC_t_* e) {
                return o.nNetKind == e->getNetKind(o);
            };
            bool match = true;
            if (r.pHelpTarget) {
                ZqElementsABC_t_* help = r.pHelpTarget;
                switch (r.eOpeningKind) {
                case ZqFoundOpen_t_::ZqOpening_Free:
                    ZQ_CHECK(r.pHelpTarget->getOpenCount() == 2);
                    if (r.pTarget->getOpenNumber(help->open(0), false, false) == ZqNoOpen)
                        match = carries(help->open(0), element) && carries(help->open(1), r.pTarget);
                    else
                        match = carries(help->open(0), r.pTarget) && carries(help->open(1), element);
                    break;
                case ZqFoundOpen_t_::ZqOpening_Division2:
                    ZQ_CHECK(r.pTarget->getOpenCount() == 2);
                    ZQ_CHECK(r.pTarget->open(0).nNetKind == r.pTarget->open(1).nNetKind);
                    [[fallthrough]];
                case ZqFoundOpen_t_::ZqOpening_Division:
                    for (const auto& o : help->openings()) {
                        const bool mates = element->getOpenNumber(o, false, false) != ZqNoOpen;
                        match = match && carries(o, mates ? element : r.pTarget);
                    }
                    break;
                case ZqFoundOpen_t_::ZqOpening_Replace:
                    for (const auto& o : help->openings()) {
                        const ZqOpenPoint_t_* same = r.pTarget->getSameOpen(o, true);
                        match = match && (same ? o.nNetKind == same->nNetKind : carries(o, element));
                    }
                    break;
                default: ZQ_UNREACH("unknown eOpeningKind");
                }
            } else {
                switch (r.eOpeningKind) {
                case ZqFoundOpen_t_::ZqOpening_Free:
                case ZqFoundOpen_t_::ZqOpening_Division:
                case ZqFoundOpen_t_::ZqOpening_Division2:
                    match = element->open(j).nNetKind == r.pTarget->getNetKind(element->open(j));
                    break;
                case ZqFoundOpen_t_::ZqOpening_Replace:
                    for (const auto& o : element->openings())
                        match = match && o.nNetKind == r.pTarget->getNetKind(o);
                    break;
                default: ZQ_UNREACH("unknown eOpeningKind");
                }
            }
            if (!match) {
                aTargets.setErrOpening(j, 15);
                ok = false;
            }
        }
        if (ok)
            ok = cutsApart();
    }
    // What the placing does to the net is noted apart first: a placing that fails half-way puts it all back, so
    // that neither the net nor the caller's record keeps a fitting or a divided pipe of an element that never went
    // in. The caller's record takes the notes over once the placing is through.
    Zq3dReverse_t_ own;
    try {
        ok = link(element, own, record != nullptr, ids, touched, trial, ok);
    } catch (...) {
        putBack(element, own);
        throw;
    }
    if (record)
        record->takeOver(own);
    return ok;
}

bool ZqNetEditing_t_::cutsApart() {
    // Openings that divide one element cut it one after the other: each later cut lands on a part of what the
    // earlier ones left, whose ends lie at rounded places. An element that sits in the cut itself takes both parts
    // with its openings at one place; but a fitting put in for a later opening, at the very place of an earlier cut
    // or beside both parts, would hang free. Its place counts as taken.
    const auto divides = [](const ZqTargetResult_t_& r) {
        return r.pTarget && !r.pTarget->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual) &&
               r.pTarget->getOpenCount() == 2 &&
               (r.eOpeningKind == ZqFoundOpen_t_::ZqOpening_Division ||
                r.eOpeningKind == ZqFoundOpen_t_::ZqOpening_Division2);
    };
    // Two openings on both free ends of one two-ended element would close a ring of two with it: a second
    // radiator laid onto one, a pipe drawn along another from end to end. Openings at one place, as of a valve at
    // a pipe's end, meet one end only.
    const auto joinsFree = [](const ZqTargetResult_t_& r) {
        return r.pTarget && !r.pHelpTarget && !r.pTarget->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual) &&
               r.pTarget->getOpenCount() == 2 && r.eOpeningKind == ZqFoundOpen_t_::ZqOpening_Free;
    };
    for (std::uint16_t j = 1; j < aTargets.count(); ++j) {
        const ZqTargetResult_t_& later = aTargets.getTarget(j).aResult;
        if (joinsFree(later))
            for (std::uint16_t k = 0; k < j; ++k) {
                const ZqTargetResult_t_& earlier = aTargets.getTarget(k).aResult;
                if (joinsFree(earlier) && earlier.pTarget == later.pTarget && earlier.aPos != later.aPos) {
                    aTargets.setErrOpening(j, ZqFoundOpen_t_::ZqOpening_ErrorTaken);
                    return false;
                }
            }
        if (!later.pHelpTarget || !divides(later))
            continue;
        const ZqElementsABC_t_& cut = *later.pTarget;
        for (std::uint16_t k = 0; k < j; ++k) {
            const ZqTargetResult_t_& earlier = aTargets.getTarget(k).aResult;
            if (!divides(earlier) || earlier.pTarget != later.pTarget)
                continue;
            const ZqVectorLong_t_& at = earlier.aPos;
            const bool onAPart = cut.distanceLine(cut.open(0).aPos, at, later.aPos) < ZqElementsABC_t_::nearDistance ||
                                 cut.distanceLine(at, cut.open(1).aPos, later.aPos) < ZqElementsABC_t_::nearDistance;
            if (later.aPos == at || !onAPart) {
                aTargets.setErrOpening(j, ZqFoundOpen_t_::ZqOpening_ErrorTaken);
                return false;
            }
        }
    }
    return true;
}

bool ZqNetEditing_t_::link(ZqElementsABC_t_*& element, Zq3dReverse_t_& own, bool recorded, ZqIdList_t_* ids,
                           ZqIdList_t_& touched, bool trial, bool ok) {
    Zq3dReverse_t_* record = &own;
    // A refused element stays in the net as drawn; the id of an element it would have replaced is not its own then.
    if (ZqElementsABC_t_* holder = rElements.getElem(element->getId()); !ok && holder && holder != element)
        element->setId(getNewId());
    if (recorded && (!trial || ok)) {
        // An element that takes over the id of the one it replaces: that one's state is the step's before-state,
        // or taking the step back would leave the id empty.
        if (ZqElementsABC_t_* replaced = rElements.getElem(element->getId()); replaced && replaced != element)
            record->willChanged(replaced);
        record->willAdded(element);
    }

    if (ok) {
        for (std::uint16_t j = 0; j < aTargets.count() && j < element->getOpenCount(); ++j) {
            ZqTargetResult_t_& r = aTargets.getTarget(j).aResult;
            if (!r.pTarget)
                continue;
            ZqElementsABC_t_* target = r.pTarget;
            touched.add(target->getId());
            if (r.pHelpTarget) {
                ZqElementsABC_t_* help = r.takeHelpTarget();
                // Also a target that the help element replaces under its own id is noted as it was: the step
                // taken back brings it back instead of leaving its id empty.
                record->willChanged(target);
                help->setId(r.eOpeningKind == ZqFoundOpen_t_::ZqOpening_Replace ? target->getId() : getNewId());
                record->willAdded(help);
                touched.add(help->getId());
                bool drawn = false;
                try {
                    help->tie(aTargets, record, *this, ZqFoundOpen_t_::ZqOpening_Free, r.aPos, element, ids);
                    target->tie(aTargets, record, *this, r.eOpeningKind, r.aPos, help, ids);
                    drawn = true;
                    drawAndAdd(help);
                } catch (...) {
                    dropUnadded(help, element, drawn);
                    throw;
                }
                help->afterInsert();
                if (r.eOpeningKind != ZqFoundOpen_t_::ZqOpening_Replace)
                    r.eOpeningKind = ZqFoundOpen_t_::ZqOpening_HelpTied;
            } else {
                record->willChanged(target);
                target->tie(aTargets, record, *this, r.eOpeningKind, r.aPos, element, ids);
                if (r.eOpeningKind == ZqFoundOpen_t_::ZqOpening_Replace)
                    break;
            }
        }
    }
    if (trial && !ok)
        return false;

    drawAndAdd(element);
    element->afterInsert();
    if (element->getDbFlag(ZqElementsABC_t_::ZqGetExtra))
        for (ZqElementsABC_t_* extra : rElements.getZusElems(element->getId())) {
            record->willChanged(extra);
            extra->open(0).pNeighbour = element;
        }
    if (ok) {
        const std::uint32_t id = element->getId();
        ZqElementsABC_t_* self = element;
        element->change(*this, record, self, ZqNoOpen, nullptr, ZqNoOpen);
        element = rElements.getElem(id);
        // The step's elements and their neighbours; the test widens the list by one more ring itself.
        rElements.test(touched, nullptr, 0);
    }
    return ok;
}

void ZqNetEditing_t_::putBack(ZqElementsABC_t_* element, Zq3dReverse_t_& own) {
    // The element stays the caller's, who frees it: it leaves the net undestroyed, and putting the notes back finds
    // nothing under its id to destroy, or the element it replaced to bring back.
    if (element && rElements.getElem(element->getId()) == element)
        undrawAndRemove(element, false);
    // The ids the placing took stay taken: the caller may hold elements numbered after them.
    const std::uint32_t next = rNextId;
    if (pView)
        own.reverse(*pView, nullptr);
    rNextId = std::max(rNextId, next);
}

bool ZqNetEditing_t_::addTest(ZqElementsABC_t_*& element, Zq3dReverse_t_& record, bool newId) {
    if (newId)
        element->setId(getNewId());
    element->setWorkFlag(ZqElementsABC_t_::ZqWork_Adding);
    bool bSave = false;
    return add(element, &record, nullptr, bSave, nullptr, nullptr, false);
}

void ZqNetEditing_t_::remove(ZqElementsABC_t_* element, Zq3dReverse_t_* undo, ZqIdList_t_* ids, bool extras,
                             ZqElementList_t_* removed) {
    ZqIdList_t_ one;
    one.add(element->getId());
    remove(one, undo, ids, extras, removed);
}

void ZqNetEditing_t_::remove(const ZqIdList_t_& ids, Zq3dReverse_t_* undo, ZqIdList_t_* reconnect, bool extras,
                             ZqElementList_t_* removed) {
    using E = ZqElementsABC_t_;
    ZqIdList_t_ local;
    const auto take = [&](E* e) {
        if (undo)
            undo->willRemoved(e);
        if (removed) {
            undrawAndRemove(e, false);
            removed->add(e);
        } else {
            undrawAndRemove(e, true);
        }
    };
    if (extras) {
        for (std::uint32_t id : ids)
            if (E* e = rElements.getElem(id); e && e->getWorkFlag(E::ZqWork_Extra)) {
                local.add(e->open(0).lNeighbourID);
                take(e);
            }
        for (std::uint32_t id : local)
            if (rElements.getZusElems(id).empty()) {
                E* pWork = rElements.getElem(id);
                ZQ_CHECK(pWork);
                if (undo)
                    undo->willChanged(pWork);
                pWork->resetDbFlag(E::ZqGetExtra);
            }
        local.clear();
        for (std::uint32_t id : ids)
            if (E* e = rElements.getElem(id); e && e->getDbFlag(E::ZqGetExtra))
                for (E* extra : rElements.getZusElems(id))
                    take(extra);
    }
    // Only a removal that stands for itself settles the flows: one within a move puts the elements back.
    const std::vector<char> onAWay = reconnect ? std::vector<char>() : elementsOnAWay();
    ZqIdList_t_& neighbours = reconnect ? *reconnect : local;
    {
        // The listed elements go one after the other. A fitting left between one that goes and one that stays would
        // make the two one element on the way: the staying one's span, and what sits on it, would go with the
        // other, or the other would stay as a part of it. A move keeps its own list apart already.
        struct KeepApart {
            const ZqIdList_t_*& moving;
            const ZqIdList_t_* before;
            ~KeepApart() { moving = before; }
        } keepApart{pMoving, pMoving};
        if (!pMoving)
            pMoving = &ids;
        for (std::uint32_t id : ids) {
            E* e = rElements.getElem(id);
            if (!e || e->getWorkFlag(E::ZqWork_Extra | E::ZqWork_Link))
                continue;
            if (undo)
                undo->willRemoved(e);
            if (e->resetNeighbours(undo, *this, &neighbours, removed)) {
                neighbours.remove(id);
                if (rElements.getElem(id))
                    take(e);
            }
        }
    }
    if (!reconnect) {
        dropEndedFlows(local, undo);
        dropCutOffFlows(onAWay, undo);
        uniteElements(undo, local);
    }
}

std::vector<char> ZqNetEditing_t_::elementsOnAWay() const {
    using E = ZqElementsABC_t_;
    using Part = E::ZqFlowPart_t_;
    // A net that shows no flow has none to lose: it is not walked.
    std::vector<E*> members;
    std::vector<E*> sources;
    bool flows = false;
    for (long i = 0; i < rElements.getCount(); ++i) {
        E* e = rElements[i];
        if (e->getWorkFlag(E::ZqWork_Virtual | E::ZqWork_Extra) || e->flowPart() == Part::Barrier)
            continue;
        flows = flows || e->showsFlow();
        members.push_back(e);
        if (e->flowPart() == Part::Source)
            sources.push_back(e);
    }
    std::vector<char> on;
    if (!flows || sources.empty())
        return on;

    // The net as a graph: a node per element and one for the world beyond the outlets, an edge per link, per
    // joined pair and per outlet. A source is linked by its openings 0 and 1 only.
    const std::size_t ids = std::size_t(rElements.getMaxId()) + 1;
    constexpr int none = -1;
    std::vector<int> node(ids, none);
    for (std::size_t i = 0; i < members.size(); ++i)
        node[members[i]->getId()] = int(i);
    const int beyond = int(members.size());
    std::vector<std::vector<std::pair<int, int>>> edges(members.size() + 1);  // (other node, edge number)
    int count = 0;
    const auto link = [&](int a, int b) {
        edges[std::size_t(a)].emplace_back(b, count);
        edges[std::size_t(b)].emplace_back(a, count);
        ++count;
    };
    const auto nodeOf = [&](std::uint32_t id) { return id < ids ? node[id] : none; };
    for (std::size_t i = 0; i < members.size(); ++i) {
        const E& e = *members[i];
        const Part part = e.flowPart();
        const std::uint16_t openings =
            part == Part::Source ? std::min<std::uint16_t>(2, e.getOpenCount()) : e.getOpenCount();
        for (std::uint16_t k = 0; k < openings; ++k) {
            const ZqOpenPoint_t_& o = e.open(k);
            const int n = o.hasNeighbour() ? nodeOf(o.lNeighbourID) : none;
            if (n == none || n == int(i))
                continue;
            // Each link once: from the source's side where there is one, else from the lower id.
            const bool otherIsSource = members[std::size_t(n)]->flowPart() == Part::Source;
            if (part == Part::Source || (!otherIsSource && e.getId() < o.lNeighbourID))
                link(int(i), n);
        }
        if (const int j = e.getJoinedId() ? nodeOf(e.getJoinedId()) : none; j != none && j != int(i))
            link(int(i), j);
        if (part == Part::Outlet)
            link(int(i), beyond);
    }

    // An element lies on a way from a source back to it when it lies on a ring through the source: in the piece of
    // the graph that no single element cuts apart and that holds the source's two links (a depth-first search
    // with low points). The source has only those two: when the first reaches the second, the piece below the
    // first is that ring's.
    on.assign(ids, 0);
    std::vector<int> order(edges.size()), low(edges.size());
    struct Step {
        int node;
        int via;  ///< the edge the search came by
        std::size_t next = 0;
    };
    std::vector<Step> path;
    std::vector<int> stacked;
    for (E* source : sources) {
        const int root = node[source->getId()];
        const auto& out = edges[std::size_t(root)];
        if (out.size() != 2)
            continue;
        std::fill(order.begin(), order.end(), 0);
        stacked.clear();
        int time = 0;
        order[std::size_t(root)] = low[std::size_t(root)] = ++time;
        const auto enter = [&](int n, int via) {
            order[std::size_t(n)] = low[std::size_t(n)] = ++time;
            stacked.push_back(via);
            path.push_back({n, via});
        };
        enter(out[0].first, out[0].second);
        while (!path.empty()) {
            Step& step = path.back();
            const auto& from = edges[std::size_t(step.node)];
            if (step.next < from.size()) {
                const auto [n, edge] = from[step.next++];
                if (edge == step.via)
                    continue;
                if (order[std::size_t(n)] == 0) {
                    enter(n, edge);
                } else if (order[std::size_t(n)] < order[std::size_t(step.node)]) {
                    stacked.push_back(edge);
                    low[std::size_t(step.node)] = std::min(low[std::size_t(step.node)], order[std::size_t(n)]);
                }
                continue;
            }
            const Step done = step;
            path.pop_back();
            const int up = path.empty() ? root : path.back().node;
            low[std::size_t(up)] = std::min(low[std::size_t(up)], low[std::size_t(done.node)]);
            if (low[std::size_t(done.node)] < order[std::size_t(up)])
                continue;
            // A piece ends here: the edges stacked since the one that led into it.
            std::vector<int> piece;
            while (!stacked.empty()) {
                const int edge = stacked.back();
                stacked.pop_back();
                piece.push_back(edge);
                if (edge == done.via)
                    break;
            }
            if (up != root)
                continue;
            // The source's second link reached from its first: a ring through the source.
            if (order[std::size_t(out[1].first)] == 0)
                break;
            std::vector<char> inPiece(std::size_t(count), 0);
            for (int edge : piece)
                inPiece[std::size_t(edge)] = 1;
            for (std::size_t i = 0; i < members.size(); ++i)
                for (const auto& [n, edge] : edges[i])
                    if (inPiece[std::size_t(edge)]) {
                        on[members[i]->getId()] = 1;
                        break;
                    }
        }
        path.clear();
    }
    return on;
}

void ZqNetEditing_t_::dropCutOffFlows(const std::vector<char>& before, Zq3dReverse_t_* undo) {
    if (before.empty())
        return;
    const std::vector<char> after = elementsOnAWay();
    for (long i = 0; i < rElements.getCount(); ++i) {
        ZqElementsABC_t_* e = rElements[i];
        const std::uint32_t id = e->getId();
        if (id >= before.size() || !before[id] || (id < after.size() && after[id]) || !e->showsFlow())
            continue;
        willChange(e, undo);
        e->dropFlow();
        if (pView)
            pView->showChanged(*e);
    }
}

void ZqNetEditing_t_::dropEndedFlows(const ZqIdList_t_& neighbours, Zq3dReverse_t_* undo) {
    using E = ZqElementsABC_t_;
    // A flow passes an element in at one way and out at another: one that keeps a single way on (the pipes of a
    // radiator taken away, up to the tee where they leave the main) or none is a dead end, and so may be the element
    // before it. The net beyond the first element with two ways left keeps its flows. Neighbours are looked up by
    // their ids: the removal has just destroyed elements.
    std::unordered_set<std::uint32_t> ended;
    const auto neighbour = [&](const ZqOpenPoint_t_& o) -> E* {
        E* n = o.hasNeighbour() ? rElements.getElem(o.lNeighbourID) : nullptr;
        return n && !n->getWorkFlag(E::ZqWork_Extra) ? n : nullptr;
    };
    const auto waysOn = [&](const E& e) {
        int ways = 0;
        for (const ZqOpenPoint_t_& o : e.openings())
            if (const E* n = neighbour(o); n && !ended.contains(n->getId()))
                ++ways;
        return ways;
    };
    std::vector<std::uint32_t> next(neighbours.begin(), neighbours.end());
    while (!next.empty()) {
        E* e = rElements.getElem(next.back());
        next.pop_back();
        if (!e || ended.contains(e->getId()) || e->getWorkFlag(E::ZqWork_Extra) || waysOn(*e) > 1)
            continue;
        ended.insert(e->getId());
        if (e->showsFlow()) {
            willChange(e, undo);
            e->dropFlow();
            if (pView)
                pView->showChanged(*e);
        }
        for (const ZqOpenPoint_t_& o : e->openings())
            if (const E* n = neighbour(o); n && !ended.contains(n->getId()))
                next.push_back(n->getId());
    }
}

bool ZqNetEditing_t_::mayUnite(const ZqElementsABC_t_& a, const ZqElementsABC_t_& b) const {
    return !pMoving || pMoving->isInList(a.getId()) == pMoving->isInList(b.getId());
}

void ZqNetEditing_t_::uniteElements(Zq3dReverse_t_* undo, ZqIdList_t_& ids) {
    const std::vector<std::uint32_t> list(ids.begin(), ids.end());
    for (std::uint32_t id : list)
        if (ZqElementsABC_t_* e = rElements.getElem(id))
            e->uniteWithNeighbours(undo, *this);
}

namespace {

/// Both have as many openings, and they pair off one to one by place and way: a joint with both openings on a pipe's
/// end is no pipe, and a corner whose legs go other ways is no stand-in for this one.
bool sameOpenPlaces(const ZqElementsABC_t_& a, const ZqElementsABC_t_& b) {
    if (a.getOpenCount() != b.getOpenCount())
        return false;
    std::vector<bool> taken(b.getOpenCount(), false);
    for (const ZqOpenPoint_t_& o : a.openings()) {
        std::uint16_t k = 0;
        while (k < b.getOpenCount() &&
               (taken[k] || b.open(k).aPos != o.aPos || b.open(k).aOpenX.sameDirection(o.aOpenX) <= 0))
            ++k;
        if (k == b.getOpenCount())
            return false;
        taken[k] = true;
    }
    return true;
}

/// Whether `copy` may stand in for `element` as a member of a ring of joined elements: only as the same member.
/// Any other element in a member's place would leave the ring open (a body whose valve became a stopper), and a
/// member put in the place of an element outside its ring would leave its own ring naming an id that is gone.
bool takesRingPlace(const ZqElementsABC_t_& element, const ZqElementsABC_t_& copy) {
    if (!element.getJoinedId() && !copy.getJoinedId())
        return true;
    return element.getId() == copy.getId() && element.getJoinedId() == copy.getJoinedId();
}

}  // namespace

void ZqNetEditing_t_::correctElements(Zq3dReverse_t_* undo, ZqElementList_t_& list, bool mark) {
    using E = ZqElementsABC_t_;
    const std::uint32_t correction = mark ? E::ZqWork_Copying : E::ZqWork_Moving;
    std::vector<E*> entries(list.begin(), list.end());
    std::unordered_set<std::uint32_t> placed;
    for (const E* copy : entries)
        placed.insert(copy->getId());
    const auto merge = [&](bool links) {
        for (E*& copy : entries) {
            if (!copy || (copy->getWorkFlag(E::ZqWork_Link) != 0) != links)
                continue;
            // A copy that stands in the net as it is needs no correction; the pieces its placing cut from a pipe
            // it lies on are not it.
            if (const E* self = rElements.getElem(copy->getId());
                self && sameOpenPlaces(*self, *copy) && self->hasSameData(copy) == 2)
                continue;
            for (E* f : elementsNear(copy->open(0).aPos)) {
                // Only an element with the copy's openings in the same places is corrected; its neighbours at
                // opening 0 are other elements and stay. Two pieces of the same step that lie on each other (a
                // universal pipe along a pipe) each keep their own kind.
                if (f == copy || !sameOpenPlaces(*f, *copy) || f->hasSameData(copy) != 1 ||
                    (f->getId() != copy->getId() && placed.count(f->getId())) || !takesRingPlace(*f, *copy))
                    continue;
                copy->setWorkFlag(correction);
                const std::uint32_t id = f->getId();
                copy->setId(id);
                f->change(*this, undo, copy);
                // Taking f's place the copy may be united with a neighbour at once and be gone: what stands under
                // its id now is what leaves the correction behind.
                if (E* standing = rElements.getElem(id))
                    standing->resetWorkFlag(E::ZqWork_Copying | E::ZqWork_Moving);
                copy = nullptr;
                break;
            }
        }
    };
    merge(true);
    merge(false);
    for (E* copy : entries)
        delete copy;
}

void ZqNetEditing_t_::replace(Zq3dReverse_t_* undo, std::uint32_t kind, std::uint32_t mutant, std::uint32_t newMutant) {
    // Collected first: taking an element out and putting it back must not move the walk.
    std::vector<ZqElementsABC_t_*> found;
    for (ZqElementsABC_t_* e = rElements.getFirst(kind, mutant); e; e = rElements.getNext(kind, mutant))
        found.push_back(e);
    for (ZqElementsABC_t_* e : found) {
        if (undo)
            undo->willChanged(e);
        undrawAndRemove(e, false);
        e->setMutant(newMutant);
        drawAndAdd(e);
    }
}

void ZqNetEditing_t_::replace(ZqElementsABC_t_* old, ZqElementsABC_t_* replacement, Zq3dReverse_t_* undo) {
    const ZqElementsABC_t_* rpLive = replacement;
    const ZqElementsABC_t_* pDie = old;
    if (undo)
        undo->willRemoved(old);
    ZQ_CHECK(rpLive->getId() == pDie->getId());
    undrawAndRemove(old, true);
    if (undo)
        undo->willAdded(replacement);
    rElements.add(replacement);
    ZqIdList_t_ local;
    replacement->reConnect(&rElements, &local);
    rejoin(replacement);
    // A neighbour may be tied to it at more than one opening (both ends of a joint at one place).
    for (auto& o : replacement->openings())
        if (o.pNeighbour)
            for (auto& theirs : o.pNeighbour->openings())
                if (theirs.hasNeighbour() && theirs.lNeighbourID == replacement->getId())
                    theirs.pNeighbour = replacement;
    if (replacement->getDbFlag(ZqElementsABC_t_::ZqGetExtra))
        for (ZqElementsABC_t_* extra : rElements.getZusElems(replacement->getId()))
            extra->open(0).pNeighbour = replacement;
    pView->show(*replacement);
    replacement->afterInsert();
    local.add(replacement->getId());
    uniteElements(undo, local);
}

bool ZqNetEditing_t_::findElements(const ZqVectorLong_t_& at) {
    std::vector<ZqElementsABC_t_*> near;
    if (pSearchList) {
        rFound.clear();
        pSearchList->findAt(at);
        for (ZqElementsABC_t_* e : rFound)
            if (e->isNear(at))
                near.push_back(e);
    }
    rFound.clear();
    for (ZqElementsABC_t_* e : near)
        rFound.add(e);
    return !near.empty();
}

bool ZqNetEditing_t_::isWayElement(const ZqElementsABC_t_* element) {
    return element->getOpenCount() == 2 && !element->getWorkFlag(ZqElementsABC_t_::ZqWork_Consumer);
}

bool ZqNetEditing_t_::findWayElements(ZqElementsABC_t_* start) {
    ZqElementList_t_& found = rFound;
    found.clear();
    found.add(start);
    if (!isWayElement(start))
        return true;
    for (std::uint16_t j = 0; j < 2; ++j) {
        const ZqOpenPoint_t_& o = start->open(j);
        if (!o.hasNeighbour())
            continue;
        ZqElementsABC_t_* pNeighbour = o.pNeighbour;
        ZQ_CHECK(pNeighbour);
        ZqElementsABC_t_* e = pNeighbour;
        while (e && isWayElement(e) && !found.getElem(e)) {
            found.add(e);
            ZqElementsABC_t_* next = nullptr;
            for (std::uint16_t i = 0; i < 2 && !next; ++i) {
                const ZqOpenPoint_t_& eo = e->open(i);
                if (!eo.hasNeighbour())
                    continue;
                ZqElementsABC_t_* pGrand = eo.pNeighbour;
                ZQ_CHECK(pGrand);
                if (!found.getElem(pGrand))
                    next = pGrand;
            }
            e = next;
        }
    }
    return !found.isEmpty();
}

void ZqNetEditing_t_::findWayEndElements(ZqElementsABC_t_* start) {
    findWayElements(start);
    ZqElementList_t_& found = rFound;
    ZqElementsABC_t_* first = nullptr;
    ZqElementsABC_t_* second = nullptr;
    // An element of one opening, where the run starts, ends it at that opening.
    for (ZqElementsABC_t_* x : found)
        for (std::uint16_t i = 0; i < 2 && i < x->getOpenCount(); ++i) {
            const ZqElementsABC_t_* n = x->open(i).pNeighbour;
            if (n && isWayElement(n))
                continue;
            if (!first)
                first = x;
            else if (x != first) {
                // A run has two ends at most; an end beyond the second one, even of the same element, means
                // broken links.
                if (second)
                    ZQ_UNREACH("extreme unknown error");
                second = x;
            }
        }
    found.clear();
    if (first)
        found.add(first);
    if (second)
        found.add(second);
}

namespace {

/// The opening nearest to a position; the lower number on a tie.
std::uint16_t nearestOpen(const ZqElementsABC_t_* e, const ZqVectorLong_t_& at) {
    std::uint16_t best = 0;
    double bestDistance = -1;
    for (std::uint16_t i = 0; i < e->getOpenCount(); ++i) {
        const ZqVectorLong_t_& p = e->open(i).aPos;
        const double dx = double(p.x) - at.x, dy = double(p.y) - at.y, dz = double(p.z) - at.z;
        const double d = dx * dx + dy * dy + dz * dz;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

bool hasFreeOpenAt(const ZqElementsABC_t_* e, const ZqVectorLong_t_* at) {
    for (const auto& o : e->openings())
        if (!o.hasNeighbour() && (!at || o.aPos == *at))
            return true;
    return false;
}

ZqVectorFloat_t_ unitTowards(const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
    return ZqVectorFloat_t_(to - from).norm();
}

}  // namespace

std::uint16_t ZqNetEditing_t_::getOtherOpenNumberWithSameDirection(const ZqElementsABC_t_* e, std::uint16_t open,
                                                                   const ZqVectorLong_t_& at,
                                                                   const ZqVectorFloat_t_& dir) {
    for (std::uint16_t i = 0; i < e->getOpenCount(); ++i)
        if (e->open(i).aPos != at && e->open(i).aOpenX.sameDirection(dir) == 1)
            return i;
    for (std::uint16_t i = 0; i < e->getOpenCount(); ++i)
        if (e->open(i).aPos != at)
            return i;
    return e->otherEnd(open);
}

ZqElementsABC_t_* ZqNetEditing_t_::findCorresponding(std::uint16_t& nCorrOpen, const ZqElementsABC_t_* element,
                                                     std::uint16_t nOpen, ZqElementsABC_t_*& start,
                                                     std::uint16_t& nStartOpen) {
    using E = ZqElementsABC_t_;
    ZqElementList_t_& found = rFound;
    const ZqOpenPoint_t_& P = element->open(nOpen);
    if (!findElements(P.aPos))
        return nullptr;
    const std::vector<E*> atP(found.begin(), found.end());
    const auto pick = [&](auto rule) -> E* {
        for (E* e : atP)
            if (rule(e))
                return e;
        return nullptr;
    };
    start = pick([](E* e) { return e->getWorkFlag(E::ZqWork_PointLike) && hasFreeOpenAt(e, nullptr); });
    if (!start)
        start = pick([&](E* e) { return !e->getWorkFlag(E::ZqWork_PointLike) && hasFreeOpenAt(e, &P.aPos); });
    if (!start)
        start = pick([](E* e) { return e->getWorkFlag(E::ZqWork_PointLike) != 0; });
    if (!start)
        start = atP.front();

    std::vector<E*> excluded;
    const auto exclude = [](std::vector<E*>& list, E* e) {
        if (e && std::find(list.begin(), list.end(), e) == list.end())
            list.push_back(e);
    };
    if (!start->getWorkFlag(E::ZqWork_Link) && start->getOpenCount() <= 2)
        exclude(excluded, start);
    else
        for (const auto& o : start->openings())
            exclude(excluded, o.pNeighbour);
    nStartOpen = nearestOpen(start, P.aPos);

    if (start->getWorkFlag(E::ZqWork_Consumer)) {
        nCorrOpen = getOtherOpenNumberWithSameDirection(start, nStartOpen, P.aPos, start->open(nStartOpen).aOpenX);
        return start;
    }
    if (hasFreeOpenAt(start, &P.aPos))
        findWayEndElements(start);
    else
        found.clear();

    E* device = nullptr;
    E* way = nullptr;
    for (E* w : found) {
        for (std::uint16_t i = 0; i < 2 && i < w->getOpenCount() && !device; ++i) {
            E* d = w->open(i).pNeighbour;
            if (d && d->getWorkFlag(E::ZqWork_Consumer))
                device = d;
        }
        if (device) {
            way = w;
            break;
        }
    }
    // A device tied to the run by an opening of its own: its other connection answers.
    const std::uint16_t m = device ? device->getOpenNumberOf(way->getId()) : ZqNoOpen;
    if (device && m < device->getOpenCount()) {
        excluded.clear();
        if (start->getWorkFlag(E::ZqWork_Link) && start->open(0).pNeighbour) {
            E* neighbour = start->open(0).pNeighbour;
            nStartOpen = neighbour->getOpenNumber(start->open(0), true, false);
            start = neighbour;
        }
        nCorrOpen = getOtherOpenNumberWithSameDirection(device, m, device->open(m).aPos, device->open(m).aOpenX);
        if (!device->open(nCorrOpen).hasNeighbour())
            return device;
        findWayEndElements(device->open(nCorrOpen).pNeighbour);
        E* end = nullptr;
        std::uint16_t nOpenEnd = 2;
        for (E* candidate : found) {
            if (candidate->getOpenCount() < 2 || candidate->open(0).pNeighbour == device ||
                candidate->open(1).pNeighbour == device)
                continue;
            for (std::uint16_t i = 0; i < 2 && nOpenEnd == 2; ++i) {
                const E* n = candidate->open(i).pNeighbour;
                if (!n || !isWayElement(n))
                    nOpenEnd = i;
            }
            end = candidate;
            break;
        }
        if (!end && !found.isEmpty() && found[0]->getOpenCount() >= 2) {
            end = found[0];
            for (std::uint16_t i = 0; i < 2 && nOpenEnd == 2; ++i)
                if (end->open(i).pNeighbour != device)
                    nOpenEnd = i;
        }
        if (end) {
            const std::uint16_t nOpen2 = nOpenEnd;
            ZQ_CHECK(nOpen2 < 2);
            nCorrOpen = nOpenEnd;
            if (!end->open(nCorrOpen).hasNeighbour())
                return end;
        }
    }

    // Across to the parallel run at the double-pipe distance.
    std::vector<E*> second;
    const std::uint16_t other = P.nOtherEnd;
    findElements(element->open(other).aPos);
    for (E* hit : std::vector<E*>(found.begin(), found.end())) {
        if (!hit->getWorkFlag(E::ZqWork_PointLike | E::ZqWork_Link))
            exclude(second, hit);
        else
            for (const auto& o : hit->openings())
                exclude(second, o.pNeighbour);
    }
    const double distanceWanted = double(rDoubleDistance);
    for (int pass = 0; pass < 2; ++pass) {
        start = nullptr;
        for (E* x : excluded) {
            const std::uint16_t s0 = nearestOpen(x, P.aPos);
            const bool parallel = x->open(s0).aOpenX.sameDirection(P.aOpenX) != 0;
            if (parallel == (pass == 0)) {
                start = x;
                nStartOpen = s0;
                break;
            }
        }
        if (!start)
            continue;
        const ZqOpenPoint_t_& so = start->open(nStartOpen);
        found.clear();
        pSearchList->findAround(P.aPos, 1000);
        E* best = nullptr;
        double bestError = std::abs(1000.0 - distanceWanted);
        bool bestFree = false;
        std::int64_t bestLen = 0;
        float bestCos = 0;
        for (E* z : std::vector<E*>(found.begin(), found.end())) {
            if (z->getWorkFlag(E::ZqWork_Extra | E::ZqWork_Link | E::ZqWork_PointLike) || z == element ||
                std::find(excluded.begin(), excluded.end(), z) != excluded.end() ||
                std::find(second.begin(), second.end(), z) != second.end() || z->getOpenCount() < 2 ||
                !z->joinsAtOpenings())
                continue;
            const ZqOpenPoint_t_& zo = z->open(nearestOpen(z, P.aPos));
            if (zo.aOpenX.sameDirection(so.aOpenX) == 0 || zo.nNetKind != so.nNetKind)
                continue;
            const double d = std::abs(double(z->distance(P.aPos)) - distanceWanted);
            if (d - bestError >= 1e-6)
                continue;
            const float cosine = unitTowards(P.aPos, z->open(0).aPos) * unitTowards(P.aPos, z->open(1).aPos);
            const bool free0 = !z->open(0).hasNeighbour(), free1 = !z->open(1).hasNeighbour();
            const bool isFree = free0 || free1;
            std::int64_t len = 0;
            if (isFree) {
                const auto lengthTo = [&](const ZqVectorLong_t_& q) {
                    return std::int64_t(ZqVectorFloat_t_(q - P.aPos).len());
                };
                len = free0 && free1 ? std::min(lengthTo(z->open(0).aPos), lengthTo(z->open(1).aPos))
                                     : lengthTo(free0 ? z->open(0).aPos : z->open(1).aPos);
            }
            const bool replaces = !best || (isFree && !bestFree) ||
                                  (isFree && bestFree && (len < bestLen || (len == bestLen && cosine < bestCos))) ||
                                  (!isFree && !bestFree && cosine < bestCos);
            if (replaces) {
                best = z;
                bestError = d;
                bestFree = isFree;
                bestLen = len;
                bestCos = cosine;
            }
        }
        if (best) {
            nCorrOpen = ZqNoOpen;
            for (std::uint16_t i = 0; i < best->getOpenCount() && nCorrOpen == ZqNoOpen; ++i)
                if (best->open(i).aOpenX.sameDirection(so.aOpenX) > 0)
                    nCorrOpen = i;
            if (nCorrOpen == ZqNoOpen)
                nCorrOpen = nearestOpen(best, P.aPos);
            return best;
        }
    }
    return nullptr;
}

}  // namespace bldmodel
