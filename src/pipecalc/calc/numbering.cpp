#include "pipecalc/calc/numbering.h"

#include "pipecalc/calc/analysis.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

namespace pipecalc {

using bldmodel::ZqElementsABC_t_;

namespace {

/// A consumer set as one word: the sum of a well-mixed word per consumer, so that a set's word is the sum of its
/// parts' words, whatever the order they were met in.
using ConsumerSet = std::uint64_t;

ConsumerSet consumerWord(std::uint32_t id) {
    return mixedWord(id);
}

/// The consumer set of every element of one side, by element id: ids are dense in a net, so a flat table is
/// smaller and quicker to reach than a hash map of a large net's elements. Elements not met have the empty set.
class ConsumerSets {
public:
    explicit ConsumerSets(std::size_t ids) : aById(ids, 0) {}
    ConsumerSet& operator[](const RcElementsABC_t_* e) { return (*this)[e->getId()]; }
    ConsumerSet& operator[](std::uint32_t id) {
        if (id >= aById.size())
            aById.resize(static_cast<std::size_t>(id) + 1, 0);
        return aById[id];
    }

private:
    std::vector<ConsumerSet> aById;
};

/// For every element of one side the set of consumers whose path passes through it.
void collectConsumerSets(RcNet_t_& net, RcElementsABC_t_* start, ConsumerSets& sets) {
    if (!start)
        return;
    // The side knows the ids and kinds of its elements: the sets are gathered without reading the elements.
    const RcNet_t_::SideTree& side = net.sideTree(start);
    std::vector<ConsumerSet> own(side.size(), 0);
    for (std::size_t i = side.size(); i-- > 0;) {
        const bool ends = side.consumers[i] || side.kinds[i] == RcElem_RBL;
        ConsumerSet s = ends ? consumerWord(side.ids[i]) : 0;
        for (const std::uint32_t k : side.children(i))
            s += own[k];
        own[i] = s;
        sets[side.ids[i]] = s;
    }
}

struct Entry {
    RcElementsABC_t_* element = nullptr;  ///< null for a gap that keeps the two sides level
    ConsumerSet consumers = 0;
};

/// The linked opening of `e` that is not its input.
RcElementsABC_t_* otherNeighbour(const RcElementsABC_t_& e) {
    for (std::uint16_t ref = 1; ref <= e.getOpenCount(); ++ref)
        if (ref != e.getInputRef())
            if (RcElementsABC_t_* n = calcNeighbour(e, ref))
                return n;
    return nullptr;
}

bool onSupply(const RcElementsABC_t_* e) {
    return e && e->getCalcFlag(RcTree_Supply);
}

bool onReturn(const RcElementsABC_t_* e) {
    return e && e->getCalcFlag(RcTree_Return);
}

bool isCandidate(const RcElementsABC_t_& e) {
    // Only stoppers and the valves between the two sides look at their neighbours; asking every element's
    // neighbours would read two more elements for each pipe and joint of a large net.
    const bool stopper = e.getKind() == RcElem_RBL;
    if (!stopper && !e.hasHkData())
        return false;
    if (!stopper && e.getKind() != RcElem_RVEE)
        return true;
    const RcElementsABC_t_* a = calcNeighbour(e, 1);
    const RcElementsABC_t_* b = calcNeighbour(e, 2);
    if (stopper)
        return (onSupply(a) && onSupply(b)) || (onReturn(a) && onReturn(b));
    return (onSupply(a) && onReturn(b)) || (onReturn(a) && onSupply(b));
}

bool isConsumerKind(std::uint32_t kind) {
    return kind == RcElem_RVB || kind == RcElem_RHK || kind == RcElem_RHKE;
}

class Numbering {
public:
    explicit Numbering(RcNet_t_& net) : net_(net), supplySets_(idCount(net)), returnSets_(idCount(net)) {}

    void run() {
        RcElementsABC_t_* root = net_.pRoot;
        if (!root)
            corelib::failCheck("ZQ_CHECK: pCurrElem");
        const std::vector<RcElementsABC_t_*>& elements = net_.calcElements();
        // One walk clears the numbers and the locks and finds the candidates: which element is one depends on
        // neither. The excess of a candidate does not change while the net is numbered, so one stable sort orders
        // them.
        struct Candidate {
            RcElementsABC_t_* element;
            float throttle;
        };
        std::vector<Candidate> candidates;
        // A consumer that this run left outside the net ends no strand: a number kept from an earlier run would
        // list one for it.
        for (RcElementsABC_t_* e : net_.allElements())
            if (isConsumerKind(e->getKind()) && !RcNet_t_::inCalculation(*e) && e->getStoredSerialNum() != 0)
                e->setSerialNum(0);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            fetchAheadUp<RcFetch::Flags>(elements, i);
            RcElementsABC_t_* e = elements[i];
            // What is clear already is not written again, so that an untouched line is not written back.
            if (e->getStoredSerialNum() != 0)
                e->setSerialNum(0);
            if (e->isLocked())
                e->unlock();
            if (e != root && isCandidate(*e)) {
                const RcElementsABC_t_* other = otherNeighbour(*e);
                candidates.push_back({e, other ? other->Throttle : 0.0F});
            }
        }
        root->lock();
        give(*root);

        collectConsumerSets(net_, net_.pStartTo, supplySets_);
        collectConsumerSets(net_, net_.pStartBack, returnSets_);
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.throttle < b.throttle; });
        for (const Candidate& c : candidates)
            if (!c.element->isLocked())
                numberPath(*c.element);

        numberRemainingPipes(*root);
    }

private:
    static std::size_t idCount(const RcNet_t_& net) {
        return net.pElemList->getCount() > 0 ? static_cast<std::size_t>(net.pElemList->getMaxId()) + 1 : 0;
    }

    void numberPath(RcElementsABC_t_& candidate) {
        // The buffers are the numbering's own and serve one path after the other: a large net has thousands.
        std::deque<Entry>& supply = supply_;
        std::deque<Entry>& back = back_;
        supply.clear();
        back.clear();
        climb(net_.pStartTo, &candidate, [&](RcElementsABC_t_* e) { supply.push_back({e, supplySets_[e]}); });
        climb(net_.pStartBack, otherNeighbour(candidate), [&](RcElementsABC_t_* e) {
            back.push_back({e, returnSets_[e]});
        });
        align(supply, back, scratch_);
        while (!supply.empty()) {
            const RcElementsABC_t_* front = supply.front().element;
            if (front && (front->getCalcFlag(RcTree_End) || front->getCalcFlag(RcTree_Branch))) {
                while (!back.empty()) {
                    const Entry entry = back.front();
                    back.pop_front();
                    take(entry);
                    if (entry.element && entry.element->getCalcFlag(RcTree_Branch))
                        break;
                }
            }
            take(supply.front());
            supply.pop_front();
        }
        for (const Entry& entry : back)
            take(entry);
    }

    /// Locks and takes `from` and the elements above it, parent by parent, up to the first that is locked. The
    /// first path climbs a large net's whole trunk.
    template <class Take>
    void climb(RcElementsABC_t_* start, RcElementsABC_t_* from, Take take) {
        RcNet_t_::SideTree::Climb ahead(start ? &net_.sideTree(start) : nullptr);
        for (RcElementsABC_t_* e = from; e && !e->isLocked(); e = treeParent(*e)) {
            e->lock();
            take(e);
            ahead.took(e);
        }
    }

    /// Gaps go into the side that is behind, so that elements serving the same consumers stand level: for every
    /// supply entry from the second on, the first return entry with the same consumers is moved to its position,
    /// or the supply entry to that one's. Positions are kept as counts of the gaps before each return entry, so
    /// long paths align in n log n.
    struct AlignBuffers {
        std::vector<std::size_t> gapsAt;
        std::vector<std::size_t> tree;
        std::deque<Entry> aligned;
        std::deque<Entry> spaced;
    };
    static void align(std::deque<Entry>& supply, std::deque<Entry>& back, AlignBuffers& buffers) {
        if (supply.size() < 2 || back.empty())
            return;
        // A map of its own per path: clearing a map that once held the trunk would cost its whole bucket table.
        std::unordered_map<ConsumerSet, std::size_t> firstOf;
        for (std::size_t k = back.size(); k-- > 0;)
            firstOf[back[k].consumers] = k;
        // Gaps before each return entry, summed by a binary indexed tree over the entries.
        std::vector<std::size_t>& gapsAt = buffers.gapsAt;
        std::vector<std::size_t>& tree = buffers.tree;
        gapsAt.assign(back.size(), 0);
        tree.assign(back.size() + 1, 0);
        const auto addGaps = [&](std::size_t k, std::size_t count) {
            gapsAt[k] += count;
            for (std::size_t x = k + 1; x <= back.size(); x += x & (~x + 1))
                tree[x] += count;
        };
        const auto position = [&](std::size_t k) {
            std::size_t sum = k;
            for (std::size_t x = k + 1; x > 0; x -= x & (~x + 1))
                sum += tree[x];
            return sum;
        };
        std::deque<Entry>& aligned = buffers.aligned;
        aligned.clear();
        aligned.push_back(supply.front());
        for (std::size_t i = 1; i < supply.size(); ++i) {
            const Entry& entry = supply[i];
            const auto found = firstOf.find(entry.consumers);
            if (found != firstOf.end()) {
                const std::size_t here = aligned.size();
                const std::size_t there = position(found->second);
                if (there < here)
                    addGaps(found->second, here - there);
                else
                    aligned.insert(aligned.end(), there - here, Entry{});
            }
            aligned.push_back(entry);
        }
        std::deque<Entry>& spaced = buffers.spaced;
        spaced.clear();
        for (std::size_t k = 0; k < back.size(); ++k) {
            spaced.insert(spaced.end(), gapsAt[k], Entry{});
            spaced.push_back(back[k]);
        }
        std::swap(supply, aligned);
        std::swap(back, spaced);
    }

    void take(const Entry& entry) {
        RcElementsABC_t_* e = entry.element;
        if (!e || !e->getMaskElem(nullptr))
            return;
        give(*e);
        // A special radiator's body and its valve are partners: the body follows its valve.
        if (bldmodel::ZqElementsABC_t_* partner = e->getJoined()) {
            if (RcElementsABC_t_* rc = asRc(partner))
                give(*rc);
            else
                partner->setSerialNum(++counter_);
        }
    }

    void give(RcElementsABC_t_& e) {
        e.setSerialNum(++counter_);
        if (!e.getCalcFlag(RcCalcFlag_Joined) || e.aJoinedElems.empty())
            return;
        // Joined elements follow their pipe, the one nearest to its input first. On a merged line they follow its
        // pipes one by one from the stretch start, each pipe's nearest to where the water enters it first.
        std::vector<RcElementsABC_t_*> rest(e.aJoinedElems.begin(), e.aJoinedElems.end());
        std::vector<RcElementsABC_t_*> joined;
        const auto byDistanceFrom = [](const RcElementsABC_t_& pipe, std::vector<RcElementsABC_t_*>& elements) {
            const std::uint16_t input = pipe.inputOpening();
            const auto from = pipe.open(static_cast<std::uint16_t>(input > 0 ? input - 1 : 0)).aPos;
            const auto distance = [&](const RcElementsABC_t_* j) {
                const auto d = j->open(0).aPos - from;
                return static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y + static_cast<double>(d.z) * d.z;
            };
            std::stable_sort(
                elements.begin(), elements.end(),
                [&](const RcElementsABC_t_* a, const RcElementsABC_t_* b) { return distance(a) < distance(b); });
        };
        if (const std::vector<RcElementsABC_t_*>* chain = net_.mergedLine(&e); chain && rest.size() > 1) {
            for (const RcElementsABC_t_* pipe : *chain) {
                if (pipe->getKind() != RcElem_RR)
                    continue;
                std::vector<RcElementsABC_t_*> on;
                std::erase_if(rest, [&](RcElementsABC_t_* j) {
                    if (!j || j->open(0).lNeighbourID != pipe->getId())
                        return false;
                    on.push_back(j);
                    return true;
                });
                byDistanceFrom(*pipe, on);
                joined.insert(joined.end(), on.begin(), on.end());
            }
        }
        byDistanceFrom(e, rest);
        joined.insert(joined.end(), rest.begin(), rest.end());
        for (RcElementsABC_t_* j : joined) {
            if (!j)
                corelib::failCheck("ZQ_CHECK: pElem");
            if (j->getStoredSerialNum() == 0)
                j->setSerialNum(++counter_);
        }
    }

    /// Pipes that no consumer's path reached, depth first from both start elements.
    void numberRemainingPipes(RcElementsABC_t_& root) {
        net_.unlockAll(0);
        root.lock();
        for (RcElementsABC_t_* start : {net_.pStartTo, net_.pStartBack}) {
            if (!start)
                corelib::failCheck("ZQ_CHECK: pElem");
            std::vector<RcElementsABC_t_*> stack{start};
            start->lock();
            while (!stack.empty()) {
                RcElementsABC_t_* e = stack.back();
                stack.pop_back();
                if (!stack.empty())
                    stack.back()->prefetchLinks();
                if (e->getKind() == RcElem_RR && e->getStoredSerialNum() == 0)
                    e->setSerialNum(++counter_);
                // The neighbours are all asked for before the first is tested, so that their fetches overlap.
                for (std::uint16_t ref = 1; ref <= e->getOpenCount(); ++ref)
                    if (RcElementsABC_t_* n = calcNeighbour(*e, ref))
                        n->prefetchFlags();
                for (std::uint16_t ref = 1; ref <= e->getOpenCount(); ++ref) {
                    RcElementsABC_t_* n = calcNeighbour(*e, ref);
                    if (!n || n->isLocked() || n->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet))
                        continue;
                    n->lock();
                    stack.push_back(n);
                }
            }
        }
    }

    RcNet_t_& net_;
    std::uint32_t counter_ = 0;
    ConsumerSets supplySets_;
    ConsumerSets returnSets_;
    std::deque<Entry> supply_;
    std::deque<Entry> back_;
    AlignBuffers scratch_;
};

}  // namespace

void numberElements(RcNet_t_& net) {
    Numbering(net).run();
}

}  // namespace pipecalc
