#include "pipecalc/calc/analysis.h"
#include "pipecalc/calc/line_merge.h"

namespace pipecalc {

namespace {

bool isRealRoot(const RcElementsABC_t_& e) {
    return e.getKind() == RcElem_ROOT && e.getMutant() == RcROOT_t_::Mutant_real;
}

bool sided(const RcElementsABC_t_* e) {
    return e && e->getCalcFlag(RcTree_Supply | RcTree_Return);
}

/// Fills one side bottom up: an element's numbers are those of its children and of the path ends among them.
/// Along a stretch the numbers are shared; only branch points and the parents of path ends make sets of their own.
void fillSide(RcNet_t_& net, RcElementsABC_t_* start, ZqPathList_t_& list) {
    const RcNet_t_::SideTree& side = net.sideTree(start);
    // Children stand behind their parent, so walking bottom up each element is known as a path end before its
    // parent asks.
    std::vector<char>& isEnd = side.pathEnd;
    isEnd.assign(side.size(), 0);
    std::vector<ZqConsumerList_t_*> made;
    std::vector<ZqConsumerList_t_*> byPosition(side.size(), nullptr);
    std::vector<const ZqConsumerList_t_*> below;
    std::vector<std::uint32_t> own;
    for (std::size_t i = side.size(); i-- > 0;) {
        // The side knows each id and kind and which elements carry consumer data; only stoppers and the valves
        // between the sides look at their neighbours, and no other element is read.
        const std::uint32_t kind = side.kinds[i];
        if (kind == RcElem_RBL || (side.consumers[i] && kind == RcElem_RVEE))
            isEnd[i] = isPathEnd(net, *side.order[i]);
        else
            isEnd[i] = side.consumers[i] != 0;
        below.clear();
        own.clear();
        for (const std::uint32_t k : side.children(i)) {
            if (byPosition[k])
                below.push_back(byPosition[k]);
            if (isEnd[k])
                own.push_back(side.ids[k]);
        }
        if (below.empty() && own.empty())
            continue;
        ZqConsumerList_t_* entry = list.make(side.order[i], side.ids[i]);
        made.push_back(entry);
        byPosition[i] = entry;
        if (below.size() == 1 && own.empty())
            entry->share(*below.front());
        else
            entry->assignUnion(below, own);
    }
    list.adopt(std::move(made));
}

/// Adds `number` to every element from `from` up to the root.
void addPath(ZqPathList_t_& list, RcElementsABC_t_* from, std::uint32_t number) {
    for (RcElementsABC_t_* e = from; e && !isRealRoot(*e); e = treeParent(*e))
        list.add(e, number);
}

/// The first element from `start` on, through unlocked neighbours depth first, that has an entry in `list`.
RcElementsABC_t_* findPathMember(const ZqPathList_t_& list, RcElementsABC_t_* start) {
    std::vector<RcElementsABC_t_*> stack{start};
    while (!stack.empty()) {
        RcElementsABC_t_* e = stack.back();
        stack.pop_back();
        if (!e || isRealRoot(*e))
            continue;
        if (list.find(e))
            return e;
        if (e->isLocked())
            continue;
        e->lock();
        for (std::uint16_t ref = e->getOpenCount(); ref >= 1; --ref)
            if (RcElementsABC_t_* n = calcNeighbour(*e, ref); n && !n->isLocked())
                stack.push_back(n);
    }
    return nullptr;
}

}  // namespace

bool isPathEnd(RcNet_t_& net, const RcElementsABC_t_& e) {
    (void)net;
    if (e.getKind() == RcElem_RBL)
        return sided(calcNeighbour(e, 1)) && sided(calcNeighbour(e, 2));
    if (!e.hasHkData())
        return false;
    if (e.getKind() != RcElem_RVEE)
        return true;
    const RcElementsABC_t_* a = calcNeighbour(e, 1);
    const RcElementsABC_t_* b = calcNeighbour(e, 2);
    const auto supply = [](const RcElementsABC_t_* x) { return x && x->getCalcFlag(RcTree_Supply); };
    const auto ret = [](const RcElementsABC_t_* x) { return x && x->getCalcFlag(RcTree_Return); };
    return (supply(a) && ret(b)) || (ret(a) && supply(b));
}

void buildPathLists(RcNet_t_& net) {
    net.aPathsTo.clear();
    net.aPathsBack.clear();
    if (net.cancelled() || !net.pStartTo || !net.pStartBack)
        return;
    fillSide(net, net.pStartTo, net.aPathsTo);
    fillSide(net, net.pStartBack, net.aPathsBack);
    // A mixer is a path end of its own side, and of the other side where its bypass joins it.
    net.unlockAll(0);
    // Only the mixers' walks lock elements; without a mixer the net stays unlocked.
    bool locked = false;
    for (RcElementsABC_t_* m : net.ofKind({RcElem_RMIV, RcElem_RMIT})) {
        if (m->getKind() != RcElem_RMIV && m->getKind() != RcElem_RMIT)
            continue;
        locked = true;
        m->lock();
        const bool supply = m->getCalcFlag(RcTree_Supply) != 0;
        ZqPathList_t_& own = supply ? net.aPathsTo : net.aPathsBack;
        ZqPathList_t_& other = supply ? net.aPathsBack : net.aPathsTo;
        addPath(own, treeParent(*m), m->getId());
        if (RcElementsABC_t_* member = findPathMember(other, calcNeighbour(*m, 3)))
            addPath(other, treeParent(*member), m->getId());
    }
    if (locked)
        net.unlockAll(0);
}

}  // namespace pipecalc
