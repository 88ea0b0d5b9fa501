#include "bldmodel/net/search_list.h"

#include "bldmodel/net/element_base.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/net_view.h"
#include "corelib/errors/exception.h"

#include <algorithm>

namespace bldmodel {

namespace {

/// How many entries ahead a search asks for the elements it will test.
constexpr std::size_t prefetchAhead = 16;

using Kind = Zq2dSearchListABC_t_::SearchBoxKind_t_;

/// The kinds of the four children of a node, by the node's kind: the outer children stay open towards the
/// outside, the inner ones are closed.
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

Kind checkedKind(Kind kind) {
    if (kind < Kind::Open || kind > Kind::Closed)
        ZQ_UNREACH("unknown SearchBoxKind_t_");
    return kind;
}

/// Grows a region by an entered rectangle on the sides its kind leaves open.
void grow(ZqRect_t_& r, Kind kind, const ZqRect_t_& e) {
    if (!e.isJustified())
        return;
    if (!r.isJustified()) {
        r = e;
        return;
    }
    switch (checkedKind(kind)) {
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

bool Zq2dSearchListABC_t_::Node::isSearchBoxBigEnough() const {
    // Wide or high: a long, narrow net (a main along a corridor with its radiators) would otherwise keep all its
    // elements in one leaf, and every search would test them all.
    return aSearchBox.width() > smallestSplit || aSearchBox.height() > smallestSplit;
}

ZqRect_t_ Zq2dSearchListABC_t_::Node::getChildRect(std::int16_t i) const {
    const ZqRect_t_& r = aSearchBox;
    const ZqPoint_t_& c = aCentre;
    switch (i) {
    case 0: return {r.x1, r.y1, c.x, c.y};
    case 1: return {c.x, r.y1, r.x2, c.y};
    case 2: return {r.x1, c.y, c.x, r.y2};
    case 3: return {c.x, c.y, r.x2, r.y2};
    default: ZQ_UNREACH("unknown child");
    }
}

Zq2dSearchListABC_t_::Zq2dSearchListABC_t_(ZqNetViewABC_t_& data, ZqElementList_t_* results)
    : rData(data), pResults(results), pRoot(std::make_unique<Node>()) {}

Zq2dSearchListABC_t_::~Zq2dSearchListABC_t_() = default;

void Zq2dSearchListABC_t_::add(ZqElementsABC_t_* element) {
    if (element->getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList))
        return;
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
        insert(*pRoot, element, r);
}

void Zq2dSearchListABC_t_::addAll(const std::vector<std::pair<ZqElementsABC_t_*, ZqRect_t_>>& entries) {
    for (const auto& [element, rect] : entries) {
        if (!rect.isJustified() || element->getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList))
            continue;
        auto [it, fresh] = aEntered.try_emplace(element);
        if (!fresh) {
            for (const ZqRect_t_& r : it->second)
                erase(*pRoot, element, r);
            it->second.clear();
        }
        it->second.append(rect);
        insert(*pRoot, element, rect);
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
    auto fresh = std::make_unique<Node>();
    fresh->aSearchBox = region.isJustified() ? region : pRoot->aSearchBox;
    fresh->eKind = pRoot->eKind;
    pRoot = std::move(fresh);
    aEntered.clear();
    aEntered.reserve(expected);
}

void Zq2dSearchListABC_t_::insert(Node& node, ZqElementsABC_t_* element, const ZqRect_t_& rect) {
    grow(node.aSearchBox, node.eKind, rect);
    if (node.hasChilds()) {
        addBelow(node, element, rect);
    } else if (node.aElements.size() >= maximum && node.isSearchBoxBigEnough()) {
        split(node);
        addBelow(node, element, rect);
    } else {
        node.aElements.push_back({element, rect});
    }
    node.aBox.add(rect);
}

void Zq2dSearchListABC_t_::addBelow(Node& node, ZqElementsABC_t_* element, const ZqRect_t_& rect) {
    // The quarters make up the region: a rectangle that holds it meets each quarter whole, and every search that
    // reaches one of them passes the node first.
    if (rect.isIn(node.aSearchBox))
        node.aCovering.push_back({element, rect});
    else
        addToChilds(node, element, rect);
}

void Zq2dSearchListABC_t_::addToChilds(Node& node, ZqElementsABC_t_* element, const ZqRect_t_& rect) {
    // A rectangle on a border goes into each child it touches.
    for (std::int16_t i = 0; i < 4; ++i) {
        const ZqRect_t_ quarter = node.getChildRect(i);
        if (quarter.isJustified() && quarter.intersect(rect))
            insert(*node.aChildren[std::size_t(i)], element, rect);
    }
}

void Zq2dSearchListABC_t_::split(Node& node) {
    node.aCentre = node.aSearchBox.center();
    for (std::int16_t i = 0; i < 4; ++i) {
        auto& child = node.aChildren[std::size_t(i)];
        child = std::make_unique<Node>();
        child->eKind = childKinds[checkedKind(node.eKind)][i];
        child->aSearchBox = node.getChildRect(i);
    }
    std::vector<Node::Entry> entries;
    entries.swap(node.aElements);
    for (const Node::Entry& entry : entries)
        addBelow(node, entry.pElem, entry.aRect);
}

void Zq2dSearchListABC_t_::erase(Node& node, ZqElementsABC_t_* element, const ZqRect_t_& rect) {
    const auto same = [&](const Node::Entry& e) { return e.pElem == element && e.aRect == rect; };
    if (!node.hasChilds()) {
        std::erase_if(node.aElements, same);
        return;
    }
    // A rectangle that covers the region now covered it whenever it came, as the region only grows: it stayed here.
    // One that no longer does may have stayed here as well as gone on, since a copy came before the region grew.
    std::erase_if(node.aCovering, same);
    if (rect.isIn(node.aSearchBox))
        return;
    for (std::int16_t i = 0; i < 4; ++i)
        if (node.getChildRect(i).intersect(rect))
            erase(*node.aChildren[std::size_t(i)], element, rect);
}

template <class Reach, class Entry, class Test>
void Zq2dSearchListABC_t_::collect(const Node& node, const Reach& reach, const Entry& entry, const Test& test,
                                   Hits& out) const {
    if (!node.aSearchBox.isJustified() || !reach(node.aSearchBox))
        return;
    if (node.hasChilds()) {
        collectEntries(node.aCovering, entry, test, out);
        for (const auto& child : node.aChildren)
            collect(*child, reach, entry, test, out);
        return;
    }
    collectEntries(node.aElements, entry, test, out);
}

template <class Entry, class Test>
void Zq2dSearchListABC_t_::collectEntries(const std::vector<Node::Entry>& entries, const Entry& entry, const Test& test,
                                          Hits& out) {
    // The id is read while the test has the element at hand: the list of results is ordered by it.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i + prefetchAhead < entries.size())
            entries[i + prefetchAhead].pElem->prefetch(128);
        if (i + prefetchAhead / 2 < entries.size())
            entries[i + prefetchAhead / 2].pElem->prefetchOpenings();
        const Node::Entry& e = entries[i];
        if (entry(e.aRect) && test(e.pElem))
            out.emplace_back(e.pElem->getId(), e.pElem);
    }
}

void Zq2dSearchListABC_t_::report(Hits& hits) {
    // An element entered with several rectangles, or in leaves that share a border, is found once; of two
    // with one id, the lower address counts.
    std::sort(hits.begin(), hits.end());
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    if (pResults)
        pResults->addMissingWithIds(std::move(hits));
}

template <class Reach, class Test>
void Zq2dSearchListABC_t_::reportLeaves(const Reach& reach, const Test& test) {
    Hits hits;
    collect(
        *pRoot, reach, [](const ZqRect_t_&) { return true; }, test, hits);
    report(hits);
}

void Zq2dSearchListABC_t_::find(const ZqRect_t_& rect, bool inside) {
    reportLeaves([&](const ZqRect_t_& region) { return region.intersect(rect); },
                 [&](ZqElementsABC_t_* e) { return isFound(e, rect, inside); });
}

void Zq2dSearchListABC_t_::find(const ZqPoint_t_& at) {
    const ZqRect_t_ reach = catchSquare(at);
    reportLeaves([&](const ZqRect_t_& region) { return region.intersect(reach); },
                 [&](ZqElementsABC_t_* e) { return isFound(e, at); });
}

ZqRect_t_ Zq2dSearchListABC_t_::catchSquare(const ZqPoint_t_& at) const {
    // An element answers a point within the catching distance of its drawing, and that may lie across the border
    // of the leaf that holds the point: each leaf the square round the point reaches is asked.
    const std::int32_t c = rData.getCatchLong();
    return ZqRect_t_(at.x - c, at.y - c, at.x + c, at.y + c);
}

void Zq2dSearchListABC_t_::findAt(const ZqVectorLong_t_& at) {
    find(rData.projectionStandard(at));
}

void Zq2dSearchListABC_t_::findAround(const ZqVectorLong_t_& at, std::int32_t reach) {
    const ZqPoint_t_ c = rData.projectionStandard(at);
    find(ZqRect_t_(c.x - reach, c.y - reach, c.x + reach, c.y + reach), false);
}

void Zq2dSearchListABC_t_::findElem(const ZqRect_t_& rect, bool inside) {
    reportLeaves([&](const ZqRect_t_& region) { return region.intersect(rect); },
                 [&](ZqElementsABC_t_* e) { return isElemFound(e, rect, inside); });
}

void Zq2dSearchListABC_t_::findElem(const ZqPoint_t_& at) {
    const ZqRect_t_ reach = catchSquare(at);
    reportLeaves([&](const ZqRect_t_& region) { return region.intersect(reach); },
                 [&](ZqElementsABC_t_* e) { return isElemFound(e, at); });
}

void Zq2dSearchListABC_t_::findInBox(const ZqPoint_t_& at) {
    const auto holds = [&](const ZqRect_t_& box) { return box.isIn(at); };
    Hits hits;
    collect(
        *pRoot, holds, holds, [](ZqElementsABC_t_*) { return true; }, hits);
    report(hits);
}

void Zq2dSearchListABC_t_::draw() {
    drawNode(*pRoot);
}

void Zq2dSearchListABC_t_::drawNode(const Node& node) {
    const ZqRect_t_& r = node.aSearchBox;
    if (r.isJustified()) {
        const ZqPoint_t_ a(r.x1, r.y1), b(r.x2, r.y2);
        rData.drawRect(a, b);
        if (!node.hasChilds())
            rData.drawLine(a, b);
    }
    if (node.hasChilds())
        for (const auto& child : node.aChildren)
            drawNode(*child);
}

void Zq2dSearchListABC_t_::test(ZqElementList_t_* all) const {
    ZQ_CHECK(all);
    testNode(*pRoot, all);
}

void Zq2dSearchListABC_t_::testNode(const Node& node, ZqElementList_t_* all) const {
    const ZqRect_t_& aSearchBox = node.aSearchBox;
    for (const Node::Entry& entry : node.hasChilds() ? node.aCovering : node.aElements) {
        if (all->getElem(entry.pElem->getId()) != entry.pElem)
            ZQ_UNREACH("unknown element");
        const ZqRect_t_* pRect = &entry.aRect;
        ZQ_CHECK(pRect->intersect(aSearchBox));
    }
    if (node.hasChilds())
        for (const auto& child : node.aChildren)
            testNode(*child, all);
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
