#include "pipecalc/calc/analysis.h"

#include "pipecalc/calc/line_merge.h"
#include "pipecalc/elements/pipe.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace pipecalc {

using bldmodel::ZqElementsABC_t_;
using core::Variant;

namespace {

constexpr int unknownKindLimit = 100;

bool isRealRoot(const ZqElementsABC_t_& e) {
    return e.getKind() == RcElem_ROOT && e.getMutant() == RcROOT_t_::Mutant_real;
}

bool isVirtualRoot(const ZqElementsABC_t_& e) {
    return e.getKind() == RcElem_ROOT && e.getMutant() == RcROOT_t_::Mutant_virtual;
}

bool outside(const ZqElementsABC_t_& e) {
    return e.getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet) != 0;
}

std::int32_t& openState(RcElementsABC_t_& e, std::uint16_t ref) {
    return e.open(static_cast<std::uint16_t>(ref - 1)).lDefined;
}

std::uint16_t openTowards(const RcElementsABC_t_& e, const RcElementsABC_t_& other) {
    const std::int32_t ref = e.getLinkedOpeningRef(&other);
    return ref > 0 ? static_cast<std::uint16_t>(ref) : 0;
}

RcElementsABC_t_* realRoot(const RcNet_t_& net) {
    for (RcElementsABC_t_* e : net.ofKind({RcElem_ROOT}))
        if (isRealRoot(*e))
            return e;
    return nullptr;
}

/// Everything reachable from the supply start through any opening is in the net; the walk stops at net ends and
/// at the real root. Only what the walk reaches has its calculation values zeroed: an element outside the net keeps
/// what the last run that reached it gave it.
void markReachable(RcElementsABC_t_* start) {
    std::vector<RcElementsABC_t_*> stack{start};
    start->resetDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
    while (!stack.empty()) {
        RcElementsABC_t_* e = stack.back();
        stack.pop_back();
        if (!stack.empty())
            stack.back()->prefetchLinks();
        e->clearCalc(true);
        // The consumers joined into an element are calculated as part of it.
        for (RcElementsABC_t_* joined : e->aJoinedElems)
            joined->clearCalc(true);
        if (e->isNetEnd() || isRealRoot(*e))
            continue;
        // The neighbours are all asked for before the first is tested, so that their fetches overlap; the walk
        // reads their flags and openings only.
        for (std::uint16_t ref = 1; ref <= e->getOpenCount(); ++ref)
            if (RcElementsABC_t_* n = calcNeighbour(*e, ref))
                n->prefetchFlags();
        for (std::uint16_t ref = 1; ref <= e->getOpenCount(); ++ref) {
            RcElementsABC_t_* n = calcNeighbour(*e, ref);
            if (n && outside(*n)) {
                n->resetDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
                stack.push_back(n);
            }
        }
    }
}

/// The neighbours are connected already: the phase connects them just before the analysis.
void markSupplySide(RcNet_t_& net) {
    if (net.cancelled())
        return;
    // The root is looked for whatever it was left as: one that no run has reached yet, as a root the user copied
    // or placed anew, stands outside the calculated net until this run takes it in.
    RcElementsABC_t_* root = nullptr;
    for (RcElementsABC_t_* e : net.allOfKind(RcElem_ROOT))
        if (isRealRoot(*e) && !e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual)) {
            root = e;
            break;
        }
    net.pElemList->markNotInNet(net.pFrame);
    if (!root)
        return;
    root->resetDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
    root->clearCalc(true);
    net.pStartTo = calcNeighbour(*root, 1);
    if (net.pStartTo)
        markReachable(net.pStartTo);
}

void checkConsumers(RcNet_t_& net) {
    int unknown = 0;
    // Each element is tested as the loop reaches it; the records that a pipe's length reads are asked for ahead.
    const std::vector<RcElementsABC_t_*>& all = net.allElements();
    for (std::size_t i = 0; i < all.size(); ++i) {
        fetchAheadUp(all, i);
        RcElementsABC_t_* e = all[i];
        if (!RcNet_t_::inCalculation(*e))
            continue;
        const std::int32_t k = e->calcKind;
        if (k < RcCalcKind_Pipe || k > RcCalcKind_Boiler) {
            if (unknown < unknownKindLimit)
                net.error(RCALC_IE_UNKNOWN_ELEM_TYPE, {Variant(e->id())});
            if (++unknown >= unknownKindLimit)
                break;
            continue;
        }
        // The element's own length rule: a pipe counts its whole length at its second opening. The record is not
        // handed over: a given size is taken by the pipe sizing, with its neighbours' openings.
        if ((k == RcCalcKind_Pipe && !isRealRoot(*e)) || k == RcCalcKind_Valve)
            e->calcLength(nullptr);
        if (k == RcCalcKind_Consumer) {
            RcElementHk_t_* hk = e->getRadiatorData();
            if (hk && hk->CaMod != RcRadcorMode_power_Radcor && hk->CaMod != RcRadcorMode_power_Radcor_DIN) {
                hk->dim = RcSize_t_{};
                hk->Herst = {};
                hk->Prod = {};
                hk->typ = {};
                hk->nGl = 0;
            } else if (hk && net.radiatorDesign()) {
                // The consumer takes its design from the room heating module; warning 43 when it is not there.
                RcNetAccess* const before = hk->pNet;
                hk->pNet = &net;
                applyRadiatorDesign(*hk, net.radiatorDesign(), e->roomNumber, e->HkNr, e->id());
                hk->pNet = before;
            } else if (hk) {
                // Without the room heating module's records its design data are not there.
                net.pFrame->ZqErrorMsg(corelib::ZqModulRC, RCALC_RW_HKNR_NOT_DEFINED, corelib::ZqErrKindWarning,
                                       {Variant(e->id()), e->roomNumber.Buil.text(), e->roomNumber.Flor.text(),
                                        e->roomNumber.Unit.text(), e->roomNumber.Room.text(), e->HkNr.text()});
            }
        }
    }
    // A consumer that asks for nothing is calculated with no flow and no message: the list stays for the faults.
    if (unknown > 0)
        net.error(RCALC_IE_ELEM_TABLE_ERROR);
}

void findStartElements(RcNet_t_& net) {
    RcElementsABC_t_* root = realRoot(net);
    net.pStartTo = root ? calcNeighbour(*root, 1) : nullptr;
    net.pStartBack = root ? calcNeighbour(*root, 2) : nullptr;
    if (!net.pStartTo || !net.pStartBack) {
        net.error(RCALC_RE_NO_START_ELEM);
        return;
    }
    net.nOpenTo = openTowards(*net.pStartTo, *root);
    net.nOpenBack = openTowards(*net.pStartBack, *root);
    net.pStartTo->setCalcFlag(RcTree_StretchStart);
    net.pStartBack->setCalcFlag(RcTree_StretchStart);
}

bool checkMixerBypass(RcNet_t_& net) {
    for (RcElementsABC_t_* e : net.ofKind({RcElem_RMIV, RcElem_RMIT})) {
        if (e->getKind() != RcElem_RMIV && e->getKind() != RcElem_RMIT)
            continue;
        RcElementsABC_t_* n = calcNeighbour(*e, 3);
        if (n)
            n->setCalcFlag(RcTree_BypassJoint);
        if (!n || calcLinkCount(*n) > 2) {
            net.error(RCALC_IE_ILLEGAL_NET_CONN, {Variant(e->id())});
            return false;
        }
    }
    return true;
}

bool checkLinks(RcNet_t_& net) {
    bool ok = true;
    for (RcElementsABC_t_* e : net.inNet()) {
        if (calcLinkCount(*e) == 0) {
            e->setDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
            net.error(RCALC_IE_ELEM_NOT_CONNECTED, {Variant(e->id())});
            continue;
        }
        for (std::uint16_t ref = 1; ref <= e->getOpenCount(); ++ref) {
            const RcElementsABC_t_* n = calcNeighbour(*e, ref);
            if (n && openTowards(*n, *e) == 0) {
                net.error(RCALC_IE_ILLEGAL_NET_CONN, {Variant(e->id())});
                ok = false;
            }
        }
    }
    return ok;
}

struct PathEntry {
    RcElementsABC_t_* parent;
    RcElementsABC_t_* element;
    std::uint16_t open;
    bool expanded = false;
    /// The children, once expanded: `count` entries of the walk's shared list from `first` on.
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

/// Where a tree build met an element a second time: that element and the one the walk came to it from.
struct LoopAt {
    RcElementsABC_t_* element = nullptr;
    RcElementsABC_t_* from = nullptr;
};

/// One tree, depth first on an explicit stack. The supply build enters each element at the opening towards its
/// parent with state 1 and leaves it to its children with state 2; the return build gives the opening towards the
/// parent state 2 and those towards the children state 1, so that a consumer ends with one of each. The supply
/// build runs after the return build; `returnWhole` tells whether that one reached its end.
bool buildTree(RcNet_t_& net, RcElementsABC_t_* start, std::uint16_t entry, std::uint32_t side, bool returnWhole = true,
               LoopAt* loop = nullptr) {
    const bool supply = side == RcTree_Supply;
    const std::int32_t enterState = supply ? RcOpen_FromParent : RcOpen_ToChild;
    const std::int32_t childState = supply ? RcOpen_ToChild : RcOpen_FromParent;
    bool result = true;
    std::vector<PathEntry> stack;
    // The children of every expanded entry, one after the other: the walk allocates nothing per element.
    std::vector<RcElementsABC_t_*> children;
    std::vector<std::pair<RcElementsABC_t_*, std::uint16_t>> next;
    const auto push = [&](RcElementsABC_t_* parent, RcElementsABC_t_* e, std::uint16_t open) {
        if (open > 0)
            openState(*e, open) = RcOpen_ToChild;
        stack.push_back({parent, e, open});
    };
    push(realRoot(net), start, entry);
    while (!stack.empty()) {
        PathEntry& top = stack.back();
        RcElementsABC_t_* e = top.element;
        if (stack.size() >= 2)
            stack[stack.size() - 2].element->prefetchLinks();
        if (top.expanded) {
            const std::span<RcElementsABC_t_* const> below(children.data() + top.first, top.count);
            if (calcLinkCount(*e) > 2) {
                e->setCalcFlag(RcTree_Branch);
                bool onlyStoppers = !below.empty();
                for (RcElementsABC_t_* child : below) {
                    child->setCalcFlag(RcTree_StretchStart);
                    onlyStoppers = onlyStoppers && child->getCalcFlag(RcTree_OnlyStoppers);
                }
                if (onlyStoppers)
                    e->setCalcFlag(RcTree_OnlyStoppers);
            } else if (below.size() == 1 && below.front()->getCalcFlag(RcTree_OnlyStoppers)) {
                e->setCalcFlag(RcTree_OnlyStoppers);
            }
            stack.pop_back();
            continue;
        }
        if (outside(*e)) {
            // The return's first element hangs from the root, so it is joined; the supply side just never came
            // back to it. Its walk's fault is named there, or after it when it found none.
            if (supply || e != start)
                net.error(RCALC_IE_ELEM_NOT_CONNECTED, {Variant(e->id())});
            result = false;
            stack.pop_back();
            continue;
        }
        // A consumer the return build made a leaf ends the supply side here. So does the valve of a special
        // radiator alone in its ring: the ring it starts ends at once, at the valve itself.
        const bool metByReturnOnly =
            supply && e->hasHkData() && e->getCalcFlag(RcTree_Return) && !e->getCalcFlag(RcTree_Supply);
        if (e->isLocked() && !e->isNetEnd() && !isVirtualRoot(*e) && !metByReturnOnly) {
            if (!net.pFrame->hasMessage(corelib::ZqModulRC, RCALC_IE_LOOP_ERROR)) {
                net.error(RCALC_IE_LOOP_ERROR, {Variant(e->id()), Variant(top.parent ? top.parent->id() : 0)});
                if (loop)
                    *loop = {e, top.parent};
            }
            return false;
        }
        e->lock();
        if (top.open > 0)
            openState(*e, top.open) = enterState;
        if (e->getInputRef() == 0 || !e->getCalcFlag(RcTree_BypassJoint) || metByReturnOnly) {
            e->setCalcFlag(side);
            // 0 where the walk begins without an opening it comes in by.
            e->storeInputRef(top.open);
        }
        if (e->isNetEnd()) {
            e->setCalcFlag(RcTree_End);
            if (e->getKind() == RcElem_RBO || e->getKind() == RcElem_RBL)
                e->setCalcFlag(RcTree_OnlyStoppers);
            stack.pop_back();
            continue;
        }
        if (e->hasHkData() && (!supply || e->calcKind != RcCalcKind_Valve)) {
            if (supply && e->getNumUndefOpenings() > 0) {
                // A joined opening the return build left undefined is one it never led to. After a return build
                // that failed (its fault is named already) part of the return side was never walked: that says
                // nothing of the consumer.
                if (returnWhole)
                    net.error(RCALC_RW_VB_NOT_CONNECTED, {Variant(e->id())});
            } else {
                e->setCalcFlag(RcTree_End);
            }
            stack.pop_back();
            continue;
        }
        if (e->hasHkData()) {
            // The valve of a special radiator starts a one-pipe ring: follow it while it has one way on.
            const auto ringEndsOpen = [](std::int32_t valve) {
                return Variant(QStringLiteral("Der Einrohrring hinter dem Ventil %1 eines Sonderheizkörpers endet "
                                              "hier offen, an einem Blindstopfen oder an einem Bodenende.")
                                   .arg(valve));
            };
            e->setCalcFlag(RcTree_RingStart);
            RcElementsABC_t_* current = e;
            bool broken = false;
            while (current->getNumUndefOpenings() == 1) {
                const std::uint16_t ref = current->getFirstUndefOpeningRef();
                openState(*current, ref) = RcOpen_ToChild;
                RcElementsABC_t_* n = calcNeighbour(*current, ref);
                // A floor end takes no water out of the net: a ring ending there would never reach the return,
                // and the run would find the supply carrying the ring's water that the return lacks.
                if (!n || outside(*n) || n->getKind() == RcElem_RBL || n->getKind() == RcElem_RBO) {
                    net.error(RCALC_IE_ELEM_NOT_CONNECTED,
                              {Variant(n ? n->id() : current->id()), ringEndsOpen(e->id())});
                    result = false;
                    broken = true;
                    break;
                }
                n->lock();
                n->setCalcFlag(RcTree_Supply);
                const std::uint16_t back = openTowards(*n, *current);
                openState(*n, back) = RcOpen_FromParent;
                n->setInputRef(back);
                current = n;
            }
            if (current->getNumUndefOpenings() > 1) {
                // The ring leads from the valve into the return without a branch: the line says so, and names
                // the valve, since the element it names is only the first branch behind it. After a return build
                // that broke off (its fault is named already) the return tee the ring comes to may be one it
                // never reached, whose openings are all still open: that says nothing of the ring.
                if (returnWhole)
                    net.error(
                        RCALC_IE_ILLEGAL_NET_CONN,
                        {Variant(current->id()),
                         Variant(QStringLiteral("Der Einrohrring hinter dem Ventil %1 eines Sonderheizkörpers "
                                                "verzweigt sich hier; er muss ohne Abzweig in den Rücklauf führen.")
                                     .arg(e->id()))});
                result = false;
            } else if (!broken && !current->isNetEnd() && calcLinkCount(*current) < 2) {
                // The ring ends where nothing joins on: it never reaches the return. A valve or radiator with
                // nothing behind it is joined on one side only; a pipe that ends open in the ring leads nowhere.
                if (current->hasHkData())
                    net.error(RCALC_RW_VB_NOT_CONNECTED, {Variant(current->id())});
                else
                    net.error(RCALC_IE_ELEM_NOT_CONNECTED, {Variant(current->id()), ringEndsOpen(e->id())});
                result = false;
            } else if (current->getNumUndefOpenings() == 0) {
                current->setCalcFlag(RcTree_End);
            }
            stack.pop_back();
            continue;
        }
        next.clear();
        if (isVirtualRoot(*e)) {
            const std::uint16_t other = e->virtualRootOtherEnd(top.open);
            RcElementsABC_t_* n = calcNeighbour(*e, other);
            if (!n) {
                net.error(RCALC_RW_VIRT_ROOT_NOT_CONN, {Variant(e->id())});
                return false;
            }
            openState(*e, other) = childState;
            next.emplace_back(n, openTowards(*n, *e));
        } else {
            // The heads of the neighbours the element leads on to are asked for together, then their openings,
            // which tell the way back: the walk then waits on memory about once for all of them, not once each.
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                if (o.pLinkedElem && o.lDefined == RcOpen_Unused)
                    o.pLinkedElem->prefetch(128);
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                if (o.pLinkedElem && o.lDefined == RcOpen_Unused)
                    o.pLinkedElem->prefetchOpenings();
            for (std::uint16_t ref = 1; ref <= e->getOpenCount(); ++ref) {
                RcElementsABC_t_* n = calcNeighbour(*e, ref);
                if (!n || openState(*e, ref) != RcOpen_Unused)
                    continue;
                openState(*e, ref) = childState;
                next.emplace_back(n, openTowards(*n, *e));
            }
        }
        if (next.empty())
            continue;  // taken again as a first visit: locked, so reported as a loop
        top.expanded = true;
        top.first = static_cast<std::uint32_t>(children.size());
        top.count = static_cast<std::uint32_t>(next.size());
        for (const auto& [n, open] : next) {
            n->prefetchCalc();
            children.push_back(n);
        }
        for (const auto& [n, open] : next)
            push(e, n, open);
    }
    return result;
}

/// Whether the way out of X at `open` leads to the root or to the part already met, on every branch.
bool checkReach(RcNet_t_& net, RcElementsABC_t_* x, std::uint16_t open) {
    struct Step {
        RcElementsABC_t_* from;
        RcElementsABC_t_* to;
    };
    x->lock();
    RcElementsABC_t_* first = calcNeighbour(*x, open);
    if (!first || outside(*first)) {
        net.error(RCALC_IE_ELEM_NOT_CONNECTED, {Variant(first ? first->id() : x->id())});
        return false;
    }
    std::vector<Step> stack{{x, first}};
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        RcElementsABC_t_* n = step.to;
        if (isRealRoot(*n) || n->isLocked())
            continue;
        n->lock();
        bool any = false;
        for (std::uint16_t ref = 1; ref <= n->getOpenCount(); ++ref) {
            RcElementsABC_t_* m = calcNeighbour(*n, ref);
            if (!n->open(static_cast<std::uint16_t>(ref - 1)).lLinkedElemNum || m == step.from)
                continue;
            if (!m || outside(*m)) {
                net.error(RCALC_IE_ELEM_NOT_CONNECTED, {Variant(m ? m->id() : n->id())});
                return false;
            }
            any = true;
            stack.push_back({n, m});
        }
        if (!any)
            return false;
    }
    return true;
}

bool checkTree(RcNet_t_& net) {
    bool result = true;
    const RcNet_t_::InNet all = net.inNet();
    // What the walk below finds unlocked and the consumers it finds locked hold for the count after it, unless a
    // reach check has locked more elements on the way; only then the net is walked once more.
    bool reached = false;
    std::vector<RcElementsABC_t_*> unlocked;
    int consumers = 0;
    for (RcElementsABC_t_* e : all) {
        if (!e->isNetEnd() && !e->getCalcFlag(RcTree_End) && !isRealRoot(*e) && e->getNumUndefOpenings() > 0) {
            reached = true;
            if (!checkReach(net, e, e->getFirstUndefOpeningRef())) {
                net.error(RCALC_RW_VB_NOT_CONNECTED, {Variant(e->id())});
                result = false;
            }
        }
        if (!e->isLocked() && !isRealRoot(*e))
            unlocked.push_back(e);
        else if (e->isLocked() && e->hasHkData())
            ++consumers;
        if (e->hasHkData()) {
            bool from = false;
            bool to = false;
            for (std::uint16_t ref = 1; ref <= e->getOpenCount(); ++ref) {
                from = from || openState(*e, ref) == RcOpen_FromParent;
                to = to || openState(*e, ref) == RcOpen_ToChild;
            }
            if ((e->calcKind == RcCalcKind_Valve && e->getNumUndefOpenings() == 1) || !from || !to) {
                net.error(RCALC_RW_VB_NOT_CONNECTED, {Variant(e->id())});
                result = false;
            }
        }
        if (e->getCalcFlag(RcTree_BypassJoint)) {
            for (std::uint16_t ref = 1; ref <= e->getOpenCount(); ++ref) {
                const RcElementsABC_t_* n = calcNeighbour(*e, ref);
                if (n && !n->isLocked()) {
                    net.error(RCALC_RE_WRONG_BYPASS, {Variant(e->id())});
                    result = false;
                    break;
                }
            }
        }
    }
    if (!result)
        return false;
    if (reached) {
        unlocked.clear();
        consumers = 0;
        for (RcElementsABC_t_* e : all) {
            if (!e->isLocked() && !isRealRoot(*e))
                unlocked.push_back(e);
            else if (e->isLocked() && e->hasHkData())
                ++consumers;
        }
    }
    for (RcElementsABC_t_* e : unlocked)
        e->setDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
    if (consumers == 0) {
        net.error(RCALC_IE_NO_LEAF);
        return false;
    }
    for (RcElementsABC_t_* e : net.ofKind({RcElem_RBL})) {
        if (e->getKind() != RcElem_RBL)
            continue;
        const bool fed =
            e->getOpenCount() >= 2 && ((openState(*e, 1) == RcOpen_FromParent && openState(*e, 2) == RcOpen_ToChild) ||
                                       (openState(*e, 1) == RcOpen_ToChild && openState(*e, 2) == RcOpen_FromParent));
        if (!fed) {
            e->setCalcFlag(RcCalcFlag_FloorEnd);
            continue;
        }
        for (RcElementsABC_t_* up = e; up && !isRealRoot(*up) && up->getCalcFlag(RcTree_OnlyStoppers);
             up = treeParent(*up))
            up->clearCalcFlag(RcTree_OnlyStoppers);
    }
    return true;
}

/// The set of path ends below an element, as a sum of one mixed 64-bit word per end: equal sets give equal
/// sums, and a sum costs the same for a trunk with thousands of ends as for a single branch.
using EndSet = std::uint64_t;

EndSet endWord(std::int32_t id) {
    return mixedWord(static_cast<std::uint64_t>(id));
}

/// The end set of every element of a side, by its position in the side's tree order, and which elements are path
/// ends. A stopper that closes only its own side ends no path: like a floor end it feeds nothing, so that the
/// supply and return pipes before a pair of such stoppers feed the same set and pair.
std::vector<EndSet> pathEnds(RcNet_t_& net, const RcNet_t_::SideTree& side, std::vector<char>& isEnd) {
    std::vector<EndSet> ends(side.size(), 0);
    // The path lists have just found the ends of the side; a side they did not see is read here.
    const bool known = side.pathEnd.size() == side.size();
    if (known)
        isEnd = side.pathEnd;
    else
        isEnd.assign(side.size(), 0);
    for (std::size_t i = side.size(); i-- > 0;) {
        if (!known) {
            fetchAheadDown<RcFetch::Flags>(side.order, i);
            isEnd[i] = isPathEnd(net, *side.order[i]) ? 1 : 0;
        }
        if (isEnd[i])
            ends[i] += endWord(static_cast<std::int32_t>(side.ids[i]));
        if (side.parent[i] != RcNet_t_::SideTree::npos)
            ends[side.parent[i]] += ends[i];
    }
    return ends;
}

void setCorr(RcElementsABC_t_* d, RcElementsABC_t_* s) {
    if (d && s) {
        d->pCorrElem = s;
        d->CorrElemNum = s->id();
    }
}

/// The elements of a side other than the path ends with their end sets, grouped by set and in tree order within a
/// group: each group is one stretch, from the root outwards.
std::vector<std::pair<EndSet, RcElementsABC_t_*>> stretchGroups(RcNet_t_& net, const RcNet_t_::SideTree& side) {
    std::vector<char> isEnd;
    const std::vector<EndSet> ends = pathEnds(net, side, isEnd);
    std::vector<std::pair<EndSet, std::uint32_t>> keyed;
    keyed.reserve(side.size());
    for (std::uint32_t i = 0; i < side.size(); ++i)
        if (!isEnd[i])
            keyed.emplace_back(ends[i], i);
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::pair<EndSet, RcElementsABC_t_*>> groups;
    groups.reserve(keyed.size());
    for (const auto& [set, at] : keyed)
        groups.emplace_back(set, side.order[at]);
    return groups;
}

/// The pairing takes the elements in the order of their end sets, which is no order in memory: it asks for them
/// some places ahead.
void fetchGroupsAhead(const std::vector<std::pair<EndSet, RcElementsABC_t_*>>& groups, std::size_t i) {
    constexpr std::size_t ahead = 12;
    if (i + ahead < groups.size())
        groups[i + ahead].second->prefetchCalc();
}

/// The next chunk of a stretch from `pos` on: its pipes and its other elements. A chunk ends after the first
/// element that is neither a pipe nor a pump once it holds a pipe.
void nextChunk(std::span<RcElementsABC_t_* const> stretch, std::size_t& pos, std::vector<RcElementsABC_t_*>& pipes,
               std::vector<RcElementsABC_t_*>& others) {
    pipes.clear();
    others.clear();
    while (pos < stretch.size()) {
        RcElementsABC_t_* e = stretch[pos++];
        if (e->getKind() == RcElem_RR) {
            pipes.push_back(e);
            continue;
        }
        others.push_back(e);
        if (!pipes.empty() && e->getKind() != RcElem_RP)
            break;
    }
}

/// Pairs two chunk queues in order; each element gets the element last taken from the other side, so the last of
/// the shorter queue, or of an earlier chunk, serves the rest of the longer one.
void pairQueues(const std::vector<RcElementsABC_t_*>& a, const std::vector<RcElementsABC_t_*>& b,
                RcElementsABC_t_*& lastA, RcElementsABC_t_*& lastB) {
    for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
        if (k < a.size())
            lastA = a[k];
        if (k < b.size())
            lastB = b[k];
        if (k < a.size())
            setCorr(a[k], lastB);
        if (k < b.size())
            setCorr(b[k], lastA);
    }
}

/// Pairs the two sides stretch by stretch: elements that feed the same set of consumers belong together. The two
/// stretches are taken chunk by chunk; within a chunk pipes pair with pipes and other elements with others.
void pairSides(RcNet_t_& net) {
    const auto to = stretchGroups(net, net.sideTree(net.pStartTo));
    const auto back = stretchGroups(net, net.sideTree(net.pStartBack));
    std::vector<RcElementsABC_t_*> a;
    std::vector<RcElementsABC_t_*> b;
    std::vector<RcElementsABC_t_*> aPipes, aOthers, bPipes, bOthers;
    std::size_t j = 0;
    for (std::size_t i = 0; i < to.size();) {
        const EndSet set = to[i].first;
        a.clear();
        b.clear();
        for (; i < to.size() && to[i].first == set; ++i) {
            fetchGroupsAhead(to, i);
            a.push_back(to[i].second);
        }
        while (j < back.size() && back[j].first < set)
            ++j;
        for (; j < back.size() && back[j].first == set; ++j) {
            fetchGroupsAhead(back, j);
            b.push_back(back[j].second);
        }
        if (b.empty())
            continue;
        RcElementsABC_t_* lastPipeA = nullptr;
        RcElementsABC_t_* lastPipeB = nullptr;
        RcElementsABC_t_* lastOtherA = nullptr;
        RcElementsABC_t_* lastOtherB = nullptr;
        std::size_t posA = 0;
        std::size_t posB = 0;
        while (posA < a.size() || posB < b.size()) {
            nextChunk(a, posA, aPipes, aOthers);
            nextChunk(b, posB, bPipes, bOthers);
            pairQueues(aPipes, bPipes, lastPipeA, lastPipeB);
            pairQueues(aOthers, bOthers, lastOtherA, lastOtherB);
        }
    }
}

}  // namespace

RcElementsABC_t_* calcNeighbour(const RcElementsABC_t_& e, std::uint16_t ref) {
    if (ref == 0 || ref > e.getOpenCount())
        return nullptr;
    return asRc(e.open(static_cast<std::uint16_t>(ref - 1)).pLinkedElem);
}

RcElementsABC_t_* treeParent(const RcElementsABC_t_& e) {
    return calcNeighbour(e, e.getInputRef());
}

void RcChildren::push_back(RcElementsABC_t_* e) {
    ZQ_CHECK(nCount < capacity);
    aItems[nCount++] = e;
}

RcChildren treeChildren(const RcElementsABC_t_& e) {
    RcChildren children;
    if (e.getCalcFlag(RcTree_End))
        return children;
    for (std::uint16_t ref = 1; ref <= e.getOpenCount(); ++ref) {
        if (ref == e.getInputRef() || e.open(static_cast<std::uint16_t>(ref - 1)).lDefined == RcOpen_Unused)
            continue;
        if (RcElementsABC_t_* n = calcNeighbour(e, ref); n && !isRealRoot(*n))
            children.push_back(n);
    }
    return children;
}

std::uint16_t calcLinkCount(const RcElementsABC_t_& e) {
    std::uint16_t n = 0;
    for (const bldmodel::ZqOpenPoint_t_& o : e.openings())
        n += o.pLinkedElem ? 1 : 0;
    return n;
}

void readNet(RcNet_t_& net) {
    bool any = false;
    const std::vector<RcElementsABC_t_*>& all = net.allElements();
    for (std::size_t i = 0; i < all.size(); ++i) {
        fetchAheadUp<RcFetch::Whole>(all, i);
        RcElementsABC_t_* e = all[i];
        if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual)) {
            e->clearResults(true);
            continue;
        }
        const std::uint32_t kept = e->getCalcFlag(RcCalcFlag_Kept | RcCalcFlag_Joined | MASS_MAXIMUM);
        // The calculation values are zeroed once the analysis knows which elements the net reaches.
        e->clearCalc(false);
        e->calcFlags = kept;
        e->setNet(&net);
        e->storeInputRef(0);
        // An extra element is sized with its main element and keeps the references it has.
        if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra))
            e->setDefaultVarRefs(static_cast<std::int32_t>(e->getKind()));
        if (e->getDbFlag(ZqElementsABC_t_::ZqGetExtra)) {
            e->setCalcFlag(RcCalcFlag_Joined);
            for (ZqElementsABC_t_* extra : net.extrasOf(e->getId())) {
                if (RcElementsABC_t_* joined = asRc(extra)) {
                    joined->clearCalc(false);
                    joined->setNet(&net);
                    e->aJoinedElems.push_back(joined);
                }
            }
        } else {
            e->clearCalcFlag(RcCalcFlag_Joined);
        }
        if (e->calcKind == RcCalcKind_Valve)
            e->getValveData(0);
        any = true;
    }
    if (!any)
        net.error(RCALC_IE_NETWORK_ERROR);
}

void connectNeighbours(RcNet_t_& net) {
    if (net.cancelled())
        return;
    // Only roots can be real roots: the net knows them without a pass over every element.
    bool realSeen = false;
    for (RcElementsABC_t_* e : net.allOfKind(RcElem_ROOT)) {
        if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual) || !isRealRoot(*e))
            continue;
        if (realSeen)
            e->setMutant(RcROOT_t_::Mutant_virtual);
        realSeen = true;
    }
    const std::vector<RcElementsABC_t_*>& all = net.allElements();
    bool illegal = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        fetchAheadUp(all, i);
        RcElementsABC_t_* e = all[i];
        if (e->getNumLinkedOpenings() == 0)
            e->setDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
        if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual))
            continue;
        for (bldmodel::ZqOpenPoint_t_& o : e->openings()) {
            if (!o.hasNeighbour())
                continue;
            ZqElementsABC_t_* from = e;
            ZqElementsABC_t_* n = net.listElement(o.lNeighbourID);
            if (!n) {
                net.error(RCALC_IE_ILLEGAL_NET_CONN, {Variant(e->id())});
                illegal = true;
                continue;
            }
            // Virtual elements pass the flow through along the model's own links.
            while (n && n->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual)) {
                ZqElementsABC_t_* next = n->getOpenCount() > 0 ? n->open(0).pNeighbour : nullptr;
                if (next == from)
                    next = n->getOpenCount() > 1 ? n->open(1).pNeighbour : nullptr;
                if (!next) {
                    net.error(RCALC_IE_ILLEGAL_NET_CONN, {Variant(static_cast<std::int32_t>(n->getId()))});
                    illegal = true;
                }
                from = n;
                n = next;
            }
            o.pLinkedElem = n;
            o.lLinkedElemNum = n ? n->getId() : 0;
        }
    }
    if (illegal)
        net.error(RCALC_IE_NETWORK_ERROR);
}

void markLoop(RcNet_t_& net, RcElementsABC_t_* e, RcElementsABC_t_* from) {
    // A marked ring leads back to where the walk began: it ends after as many steps as the net has elements.
    for (std::size_t steps = net.calcElements().size(); e && steps > 0; --steps) {
        RcElementsABC_t_* next = nullptr;
        int marked = 0;
        for (std::uint16_t ref = 1; ref <= e->getOpenCount(); ++ref) {
            RcElementsABC_t_* n = calcNeighbour(*e, ref);
            if (n && n != from && n->getCalcFlag(RcTree_LoopMark)) {
                ++marked;
                next = n;
            }
        }
        if (marked >= 2) {
            for (RcElementsABC_t_* p = from; p && !isRealRoot(*p); p = treeParent(*p))
                p->clearCalcFlag(RcTree_LoopMark);
            return;
        }
        from = e;
        e = next;
    }
}

namespace {

/// The elements of the ring that a build closed at `loop`. When the way up from the element the walk came from
/// leads to the element met again (the root, entered by a walk that came round to it, has a parent then), the ring
/// is that way; otherwise it is the two ways up as far as the element where they meet.
std::vector<RcElementsABC_t_*> loopRing(RcNet_t_& net, const LoopAt& loop) {
    const std::size_t limit = net.calcElements().size() + 1;
    const auto wayUp = [&](RcElementsABC_t_* from, bool pastRoot) {
        std::vector<RcElementsABC_t_*> way;
        std::unordered_set<const RcElementsABC_t_*> met;
        for (RcElementsABC_t_* p = from; p && way.size() < limit && met.insert(p).second; p = treeParent(*p)) {
            way.push_back(p);
            if (!pastRoot && isRealRoot(*p))
                break;
        }
        return way;
    };
    std::vector<RcElementsABC_t_*> ring = wayUp(loop.from, true);
    if (const auto at = std::find(ring.begin(), ring.end(), loop.element); at != ring.end()) {
        ring.erase(at + 1, ring.end());
        return ring;
    }
    std::vector<RcElementsABC_t_*> up = wayUp(loop.element, false);
    const std::unordered_set<const RcElementsABC_t_*> onUp(up.begin(), up.end());
    const auto meet = std::find_if(ring.begin(), ring.end(), [&](const RcElementsABC_t_* p) { return onUp.count(p); });
    if (meet != ring.end()) {
        up.erase(std::find(up.begin(), up.end(), *meet) + 1, up.end());
        ring.erase(meet, ring.end());
    }
    ring.insert(ring.end(), up.begin(), up.end());
    return ring;
}

std::uint16_t pipeSide(const RcElementsABC_t_& e) {
    if (e.getKind() != RcElem_RR)
        return 0;
    return static_cast<const RcRR_t_&>(e).nSide & (RcRR_t_::Side_Flow | RcRR_t_::Side_Return);
}

/// The loop mark, which the check for locked elements reports, goes on the pipes of the ring at `loop` where it
/// passes from the supply pipes to the return pipes other than through a consumer: a pipe drawn from one main onto
/// the other's. A ring that keeps to one side's pipes, or one whose pipes carry no side, marks nothing.
void markSideCrossings(RcNet_t_& net, const LoopAt& loop) {
    if (!loop.element || !loop.from)
        return;
    const std::vector<RcElementsABC_t_*> ring = loopRing(net, loop);
    const std::unordered_set<const RcElementsABC_t_*> onRing(ring.begin(), ring.end());
    for (RcElementsABC_t_* x : ring) {
        // A consumer, the valve of a special radiator, a mixer and the root join the two sides as they should.
        const std::uint32_t kind = x->getKind();
        if (x->hasHkData() || kind == RcElem_RMIV || kind == RcElem_RMIT || kind == RcElem_ROOT)
            continue;
        std::vector<RcElementsABC_t_*> pipes;
        if (pipeSide(*x))
            pipes.push_back(x);
        for (std::uint16_t ref = 1; ref <= x->getOpenCount(); ++ref)
            if (RcElementsABC_t_* n = calcNeighbour(*x, ref); n && pipeSide(*n))
                pipes.push_back(n);
        const auto flows = std::count_if(pipes.begin(), pipes.end(),
                                         [](const RcElementsABC_t_* p) { return pipeSide(*p) == RcRR_t_::Side_Flow; });
        const auto returns = std::ssize(pipes) - flows;
        if (flows == 0 || returns == 0)
            continue;
        // Where the ring goes from the pipes of one side to those of the other, the fewer are the ones drawn onto
        // the wrong main; with as many of each, the ones of the side other than the walk's that came there.
        const std::uint16_t odd = flows < returns                 ? RcRR_t_::Side_Flow
                                  : returns < flows               ? RcRR_t_::Side_Return
                                  : x->getCalcFlag(RcTree_Return) ? RcRR_t_::Side_Flow
                                                                  : RcRR_t_::Side_Return;
        for (RcElementsABC_t_* p : pipes)
            if (pipeSide(*p) == odd && onRing.count(p))
                p->setCalcFlag(RcTree_LoopMark);
    }
}

}  // namespace

void checkLockedElems(RcNet_t_& net) {
    RcElementsABC_t_* root = realRoot(net);
    for (RcElementsABC_t_* start : {net.pStartBack, net.pStartTo})
        if (start)
            markLoop(net, start, root);
    for (RcElementsABC_t_* e : net.calcElements())
        if (e->getCalcFlag(RcTree_LoopMark))
            net.error(RCALC_RW_LOCKED_ELEM, {Variant(e->id())});
}

/// Whether the net holds no consumer at all and the return side, which the supply side never reached, is closed at
/// every end: then nothing joins the two sides, as a consumer would, and nothing ends open.
bool closedWithoutConsumer(RcNet_t_& net) {
    for (RcElementsABC_t_* e : net.inNet())
        if (e->hasHkData())
            return false;
    std::vector<RcElementsABC_t_*> stack{net.pStartBack};
    std::unordered_map<const RcElementsABC_t_*, bool> met{{net.pStartBack, true}};
    while (!stack.empty()) {
        RcElementsABC_t_* e = stack.back();
        stack.pop_back();
        if (e->hasHkData() || (!e->isNetEnd() && calcLinkCount(*e) < e->getOpenCount()))
            return false;
        if (e->isNetEnd())
            continue;
        for (std::uint16_t ref = 1; ref <= e->getOpenCount(); ++ref) {
            RcElementsABC_t_* n = calcNeighbour(*e, ref);
            if (n && !isRealRoot(*n) && met.emplace(n, true).second)
                stack.push_back(n);
        }
    }
    return true;
}

void analyze(RcNet_t_& net) {
    markSupplySide(net);
    if (net.cancelled())
        return;
    net.findFluidState();
    checkConsumers(net);
    findStartElements(net);
    if (net.cancelled())
        return;
    net.unlockAll(0);
    bool result = checkMixerBypass(net) && checkLinks(net);
    if (result) {
        LoopAt loop;
        const bool back = buildTree(net, net.pStartBack, net.nOpenBack, RcTree_Return, true, &loop);
        const bool to = buildTree(net, net.pStartTo, net.nOpenTo, RcTree_Supply, back, &loop);
        markSideCrossings(net, loop);
        // A return side that the supply side never reaches ends open somewhere: named once, as an open end, when
        // the supply side named nothing of its own. Closed at every end, with no consumer anywhere, the net lacks
        // what joins its two sides: its consumers.
        if (!back && to && net.pStartBack && outside(*net.pStartBack)) {
            if (closedWithoutConsumer(net))
                net.error(RCALC_IE_NO_LEAF);
            else
                net.error(RCALC_IE_LOOP_ERROR, {Variant(net.pStartBack->id()), Variant(realRoot(net)->id())});
        }
        result = back && to;
    }
    if (!result) {
        checkLockedElems(net);
        return;
    }
    if (checkTree(net)) {
        joinPipeLines(net);
        buildPathLists(net);
        if (!net.cancelled())
            pairSides(net);
    }
}

bool checkMixers(RcNet_t_& net) {
    for (RcElementsABC_t_* e : net.ofKind({RcElem_RMIV, RcElem_RMIT})) {
        const bool rmiv = e->getKind() == RcElem_RMIV;
        const bool rmit = e->getKind() == RcElem_RMIT;
        if (!rmiv && !rmit)
            continue;
        const bool supply = e->getCalcFlag(RcTree_Supply) != 0;
        const bool ret = e->getCalcFlag(RcTree_Return) != 0;
        if ((rmiv && supply) || (rmit && ret))
            e->setCalcFlag(MISCH_VORL);
        if ((rmit && supply) || (rmiv && ret))
            e->setCalcFlag(MISCH_RUECK);
    }
    for (RcElementsABC_t_* e : net.ofKind({RcElem_RMIV, RcElem_RMIT})) {
        if (e->getKind() != RcElem_RMIV && e->getKind() != RcElem_RMIT)
            continue;
        RcElementsABC_t_* n = calcNeighbour(*e, 3);
        if (!n) {
            net.error(RCALC_RE_WRONG_BYPASS, {Variant(e->id())});
            return false;
        }
        bool ok = !n->getCalcFlag(RcTree_Branch);
        RcElementsABC_t_* from = e;
        std::size_t steps = 0;
        const std::size_t limit = static_cast<std::size_t>(net.pElemList->getCount());
        while (ok && n && !n->getCalcFlag(RcTree_Branch) && steps++ <= limit) {
            n->setCalcFlag(RcCalcFlag_NoDrop);
            RcElementsABC_t_* next = calcNeighbour(*n, 1);
            if (next == from)
                next = calcNeighbour(*n, 2);
            from = n;
            n = next;
        }
        if (ok && (!n || !n->getCalcFlag(MISCH_VORL | MISCH_RUECK)))
            ok = false;
        if (!ok) {
            net.error(RCALC_IE_INCORRECT_MISCHER, {Variant(e->id())});
            return false;
        }
    }
    return true;
}

}  // namespace pipecalc
