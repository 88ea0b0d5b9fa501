#include "bldmodel/net/net_editing.h"

#include "bldmodel/net/element_base.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/snap/search_list.h"
#include "corelib/errors/exception.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bldmodel {

ZqNetEditing_t_::ZqNetEditing_t_(ZqElementList_t_& found, const std::int32_t& doubleDistance)
    : rFound(found), rDoubleDistance(doubleDistance) {}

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
    for (ZqElementsABC_t_* x : found)
        for (std::uint16_t i = 0; i < 2; ++i) {
            const ZqElementsABC_t_* n = x->open(i).pNeighbour;
            if (n && isWayElement(n))
                continue;
            if (!first)
                first = x;
            else if (x != first) {
                if (second && second != x)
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
        for (std::uint16_t i = 0; i < 2 && !device; ++i) {
            E* d = w->open(i).pNeighbour;
            if (d && d->getWorkFlag(E::ZqWork_Consumer))
                device = d;
        }
        if (device) {
            way = w;
            break;
        }
    }
    if (device) {
        excluded.clear();
        if (start->getWorkFlag(E::ZqWork_Link) && start->open(0).pNeighbour) {
            E* neighbour = start->open(0).pNeighbour;
            nStartOpen = neighbour->getOpenNumber(start->open(0), true, false);
            start = neighbour;
        }
        const std::uint16_t m = device->getOpenNumberOf(way->getId());
        nCorrOpen = getOtherOpenNumberWithSameDirection(device, m, device->open(m).aPos, device->open(m).aOpenX);
        if (!device->open(nCorrOpen).hasNeighbour())
            return device;
        findWayEndElements(device->open(nCorrOpen).pNeighbour);
        E* end = nullptr;
        std::uint16_t nOpenEnd = 2;
        for (E* candidate : found) {
            if (candidate->open(0).pNeighbour == device || candidate->open(1).pNeighbour == device)
                continue;
            for (std::uint16_t i = 0; i < 2 && nOpenEnd == 2; ++i) {
                const E* n = candidate->open(i).pNeighbour;
                if (!n || !isWayElement(n))
                    nOpenEnd = i;
            }
            end = candidate;
            break;
        }
        if (!end && !found.isEmpty()) {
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
                std::find(second.begin(), second.end(), z) != second.end() || z->getOpenCount() < 2)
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
