#include "bldmodel/net/search_list.h"

#include "bldmodel/net/element_base.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/net_view.h"

#include <algorithm>

namespace bldmodel {

namespace {

/// Rectangles this much apart still count as touching, so that a point on an edge finds the element.
constexpr int maxDepth = 24;
/// How many entries ahead a search asks for the elements it will test.
constexpr std::size_t prefetchAhead = 16;

using Kind = Zq2dSearchListABC_t_::SearchBoxKind_t_;

constexpr Kind childKinds[10][4] = {
    {Kind::LeftUp, Kind::RightUp, Kind::LeftDown, Kind::RightDown},
    {Kind::LeftUp, Kind::Up, Kind::Left, Kind::Closed},
    {Kind::Up, Kind::Up, Kind::Closed, Kind::Closed},
    {Kind::Up, Kind::RightUp, Kind::Closed, Kind::Right},
    {Kind::Closed, Kind::Right, Kind::Closed, Kind::Right},
    {Kind::Closed, Kind::Right, Kind::Down, Kind::RightDown},
    {Kind::Closed, Kind::Closed, Kind::Down, Kind::Down},
    {Kind::Left, Kind::Closed, Kind::LeftDown, Kind::Down},
    {Kind::Left, Kind::Closed, Kind::Left, Kind::Closed},
    {Kind::Closed, Kind::Closed, Kind::Closed, Kind::Closed},
};

void grow(ZqRect_t_& r, Kind kind, const ZqRect_t_& e) {
    if (!e.isJustified())
        return;
    if (!r.isJustified()) {
        r = e;
        return;
    }
    switch (kind) {
    case Kind::Open: r.add(e); break;
    case Kind::LeftUp: r.add(ZqPoint_t_(e.x1, e.y1)); break;
    case Kind::Up: r.add(ZqPoint_t_(r.x1, e.y1)); break;
    case Kind::RightUp: r.add(ZqPoint_t_(e.x2, e.y1)); break;
    case Kind::Right: r.add(ZqPoint_t_(e.x2, r.y1)); break;
    case Kind::RightDown: r.add(ZqPoint_t_(e.x2, e.y2)); break;
    case Kind::Down: r.add(ZqPoint_t_(r.x1, e.y2)); break;
    case Kind::LeftDown: r.add(ZqPoint_t_(e.x1, e.y2)); break;
    case Kind::Left: r.add(ZqPoint_t_(e.x1, r.y1)); break;
    case Kind::Closed: break;
    }
}

}  // namespace

ZqRect_t_ Zq2dSearchListABC_t_::Node::childRect(int i) const {
    const ZqRect_t_& r = aSearchBox;
    const ZqPoint_t_& c = aCentre;
    switch (i) {
    case 0: return {r.x1, r.y1, c.x, c.y};
    case 1: return {c.x, r.y1, r.x2, c.y};
    case 2: return {r.x1, c.y, c.x, r.y2};
    default: return {c.x, c.y, r.x2, r.y2};
    }
}

Zq2dSearchListABC_t_::Zq2dSearchListABC_t_(ZqNetViewABC_t_& data, ZqElementList_t_* results)
    : rData(data), pResults(results), pRoot(std::make_unique<Node>()) {}

Zq2dSearchListABC_t_::~Zq2dSearchListABC_t_() = default;

void Zq2dSearchListABC_t_::add(ZqElementsABC_t_* element) {
    auto [it, fresh] = aEntered.try_emplace(element);
    auto& rects = it->second;
    if (!fresh) {
        for (const ZqRect_t_& r : rects)
            erase(*pRoot, element, r);
        rects.clear();
    }
    for (std::int16_t n = 0;; ++n) {
        const ZqRect_t_* r = getRect(n, element);
        if (!r)
            break;
        if (r->isJustified())
            rects.append(*r);
    }
    if (rects.isEmpty()) {
        aEntered.erase(it);
        return;
    }
    for (const ZqRect_t_& r : rects)
        insert(*pRoot, element, r, 0);
}

void Zq2dSearchListABC_t_::addAll(const std::vector<std::pair<ZqElementsABC_t_*, ZqRect_t_>>& entries) {
    for (const auto& [element, rect] : entries) {
        if (!rect.isJustified())
            continue;
        auto [it, fresh] = aEntered.try_emplace(element);
        if (!fresh) {
            for (const ZqRect_t_& r : it->second)
                erase(*pRoot, element, r);
            it->second.clear();
        }
        it->second.append(rect);
        insert(*pRoot, element, rect, 0);
    }
}

void Zq2dSearchListABC_t_::remove(ZqElementsABC_t_* element) {
    const auto it = aEntered.find(element);
    if (it == aEntered.end())
        return;
    for (const ZqRect_t_& r : it->second)
        erase(*pRoot, element, r);
    aEntered.erase(it);
}

void Zq2dSearchListABC_t_::removeAllElements(const ZqRect_t_& region, std::size_t expected) {
    pRoot = std::make_unique<Node>();
    pRoot->aSearchBox = region;
    aEntered.clear();
    aEntered.reserve(expected);
}

namespace {

/// The children a rectangle goes down into: those whose regions it meets, when it is no larger than a
/// child. A larger one stays with the node (0). Entered into each child it meets, a rectangle across the
/// centre lines costs a search only in the cells it covers, and as it never goes into a cell smaller than
/// itself, it lies in few of them.
template <class Node>
unsigned childrenOf(const Node& node, const ZqRect_t_& rect) {
    const std::int64_t halfWidth = (std::int64_t(node.aSearchBox.x2) - node.aSearchBox.x1) / 2;
    const std::int64_t halfHeight = (std::int64_t(node.aSearchBox.y2) - node.aSearchBox.y1) / 2;
    if (std::int64_t(rect.x2) - rect.x1 > halfWidth || std::int64_t(rect.y2) - rect.y1 > halfHeight)
        return 0;
    unsigned mask = 0;
    for (int i = 0; i < 4; ++i)
        if (node.childRect(i).intersect(rect))
            mask |= 1u << i;
    return mask ? mask : 1u;
}

}  // namespace

void Zq2dSearchListABC_t_::insert(Node& node, ZqElementsABC_t_* element, const ZqRect_t_& rect, int depth) {
    grow(node.aSearchBox, node.eKind, rect);
    node.aBox.add(rect);
    if (!node.isLeaf()) {
        if (const unsigned children = childrenOf(node, rect)) {
            for (int i = 0; i < 4; ++i)
                if (children & (1u << i))
                    insert(*node.aChildren[i], element, rect, depth + 1);
            return;
        }
    }
    node.aElements.push_back({element, rect});
    if (node.isLeaf() && node.aElements.size() > maximum && depth < maxDepth && node.aSearchBox.width() > 1 &&
        node.aSearchBox.height() > 1)
        split(node, depth);
}

void Zq2dSearchListABC_t_::split(Node& node, int depth) {
    node.aCentre = node.aSearchBox.center();
    for (int i = 0; i < 4; ++i) {
        node.aChildren[i] = std::make_unique<Node>();
        node.aChildren[i]->eKind = childKinds[node.eKind][i];
        node.aChildren[i]->aSearchBox = node.childRect(i);
    }
    std::vector<Node::Entry> entries;
    entries.swap(node.aElements);
    for (const Node::Entry& entry : entries) {
        const unsigned children = childrenOf(node, entry.aRect);
        if (!children)
            node.aElements.push_back(entry);
        for (int i = 0; i < 4; ++i)
            if (children & (1u << i))
                insert(*node.aChildren[i], entry.pElem, entry.aRect, depth + 1);
    }
}

void Zq2dSearchListABC_t_::erase(Node& node, ZqElementsABC_t_* element, const ZqRect_t_& rect) {
    // A rectangle lies either in the node itself or in each child it went down into.
    const auto before = node.aElements.size();
    std::erase_if(node.aElements, [&](const Node::Entry& e) { return e.pElem == element && e.aRect == rect; });
    if (node.isLeaf() || node.aElements.size() != before)
        return;
    const unsigned children = childrenOf(node, rect);
    for (int i = 0; i < 4; ++i)
        if (children & (1u << i))
            erase(*node.aChildren[i], element, rect);
}

template <class Hit, class Test>
void Zq2dSearchListABC_t_::collect(const Node& node, const Hit& hit, const Test& test, Hits& out) const {
    if (!node.aBox.isJustified() || !hit(node.aBox))
        return;
    // The id is read while the test has the element at hand: the list of results is ordered by it.
    const std::vector<Node::Entry>& entries = node.aElements;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i + prefetchAhead < entries.size())
            entries[i + prefetchAhead].pElem->prefetch(128);
        if (i + prefetchAhead / 2 < entries.size())
            entries[i + prefetchAhead / 2].pElem->prefetchOpenings();
        const Node::Entry& entry = entries[i];
        if (hit(entry.aRect) && test(entry.pElem))
            out.emplace_back(entry.pElem->getId(), entry.pElem);
    }
    if (!node.isLeaf())
        for (const auto& child : node.aChildren)
            collect(*child, hit, test, out);
}

void Zq2dSearchListABC_t_::report(Hits& hits) {
    // An element entered with several rectangles is found once; of two with one id, the lower address counts.
    std::sort(hits.begin(), hits.end());
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    if (pResults)
        pResults->addMissingWithIds(std::move(hits));
}

template <class Test>
void Zq2dSearchListABC_t_::reportWithin(const ZqRect_t_& region, const Test& test) {
    Hits hits;
    collect(
        *pRoot, [&](const ZqRect_t_& box) { return box.intersect(region); }, test, hits);
    report(hits);
}

ZqRect_t_ Zq2dSearchListABC_t_::catchSquare(const ZqPoint_t_& at) const {
    const std::int32_t c = rData.getCatchLong();
    return ZqRect_t_(at.x - c, at.y - c, at.x + c, at.y + c);
}

void Zq2dSearchListABC_t_::find(const ZqRect_t_& rect, bool inside) {
    reportWithin(rect, [&](ZqElementsABC_t_* e) { return isFound(e, rect, inside); });
}

void Zq2dSearchListABC_t_::find(const ZqPoint_t_& at) {
    reportWithin(catchSquare(at), [&](ZqElementsABC_t_* e) { return isFound(e, at); });
}

void Zq2dSearchListABC_t_::findAt(const ZqVectorLong_t_& at) {
    find(rData.projectionStandard(at));
}

void Zq2dSearchListABC_t_::findAround(const ZqVectorLong_t_& at, std::int32_t reach) {
    const ZqPoint_t_ c = rData.projectionStandard(at);
    find(ZqRect_t_(c.x - reach, c.y - reach, c.x + reach, c.y + reach), false);
}

void Zq2dSearchListABC_t_::findElem(const ZqRect_t_& rect, bool inside) {
    reportWithin(rect, [&](ZqElementsABC_t_* e) { return isElemFound(e, rect, inside); });
}

void Zq2dSearchListABC_t_::findElem(const ZqPoint_t_& at) {
    reportWithin(catchSquare(at), [&](ZqElementsABC_t_* e) { return isElemFound(e, at); });
}

void Zq2dSearchListABC_t_::findInBox(const ZqPoint_t_& at) {
    const auto holds = [&](const ZqRect_t_& box) { return box.isIn(at); };
    Hits hits;
    collect(
        *pRoot, holds, [](ZqElementsABC_t_*) { return true; }, hits);
    report(hits);
}

bool Zq2dSearchList_t_::isFound(ZqElementsABC_t_* element, const ZqRect_t_& rect, bool inside) {
    return element->isNear(rData, rect, inside);
}

bool Zq2dSearchList_t_::isFound(ZqElementsABC_t_* element, const ZqPoint_t_& at) {
    return element->isNear(rData, at);
}

bool Zq2dSearchList_t_::isElemFound(ZqElementsABC_t_* element, const ZqRect_t_& rect, bool inside) {
    return element->isFound(rData, rect, inside);
}

bool Zq2dSearchList_t_::isElemFound(ZqElementsABC_t_* element, const ZqPoint_t_& at) {
    return element->isFound(rData, at);
}

const ZqRect_t_* Zq2dSearchList_t_::getRect(std::int16_t n, ZqElementsABC_t_* element) {
    return n == 0 ? &element->winData(rData).aBox : nullptr;
}

bool Zq2dInfoSearchList_t_::isFound(ZqElementsABC_t_* element, const ZqRect_t_& rect, bool inside) {
    return element->isNearInscription(rData, rect, inside);
}

bool Zq2dInfoSearchList_t_::isFound(ZqElementsABC_t_* element, const ZqPoint_t_& at) {
    return element->isNearInscription(rData, at);
}

const ZqRect_t_* Zq2dInfoSearchList_t_::getRect(std::int16_t n, ZqElementsABC_t_* element) {
    return element->getInscriptionRect(n, rData.getInfoRectIndex());
}

}  // namespace bldmodel
