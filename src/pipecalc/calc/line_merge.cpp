#include "pipecalc/calc/line_merge.h"

#include "pipecalc/calc/analysis.h"

#include <algorithm>
#include <cmath>

namespace pipecalc {

using bldmodel::ZqElementsABC_t_;
using core::Variant;

namespace {

/// A pipe record that keeps its line apart.
constexpr std::uint16_t notMerged = RcElementRohr_t_::Spare10;

bool isRealRoot(const RcElementsABC_t_& e) {
    return e.getKind() == RcElem_ROOT && e.getMutant() == RcROOT_t_::Mutant_real;
}

bool isVirtualRoot(const RcElementsABC_t_& e) {
    return e.getKind() == RcElem_ROOT && e.getMutant() == RcROOT_t_::Mutant_virtual;
}

bool inLine(const RcElementsABC_t_& e) {
    return (e.getKind() == RcElem_RR || e.getKind() == RcElem_RGLA) && !e.getCalcFlag(RcTree_End) && !e.isNetEnd();
}

double drawnLength(const RcElementsABC_t_& e) {
    const ZqVectorLong_t_& a = e.open(0).aPos;
    const ZqVectorLong_t_& b = e.open(1).aPos;
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) / corelib::internalUnitsPerMetre;
}

std::uint16_t openingTo(const RcElementsABC_t_& e, const RcElementsABC_t_* other) {
    for (std::uint16_t ref = 1; ref <= e.getOpenCount(); ++ref)
        if (other && e.open(static_cast<std::uint16_t>(ref - 1)).pLinkedElem == other)
            return ref;
    return 0;
}

void relink(RcElementsABC_t_& e, std::uint16_t ref, RcElementsABC_t_* to) {
    bldmodel::ZqOpenPoint_t_& o = e.open(static_cast<std::uint16_t>(ref - 1));
    o.pLinkedElem = to;
    o.lLinkedElemNum = to ? to->getId() : 0;
}

/// The opening of the line's first element that leads down the line, 0 where none does. Unlike the passes'
/// output it passes over unused openings and never falls back on the input: a line that leads nowhere keeps its
/// lower end unlinked.
std::uint16_t downLineOpening(const RcElementsABC_t_& e) {
    for (std::uint16_t ref = 1; ref <= e.getOpenCount(); ++ref)
        if (ref != e.getInputRef() && e.open(static_cast<std::uint16_t>(ref - 1)).lDefined != RcOpen_Unused &&
            calcNeighbour(e, ref))
            return ref;
    return 0;
}

/// The record of a drawn pipe, whose catalogue keys are the user's choice; null for any other element.
const RcElementRohr_t_* chosenKeys(RcElementsABC_t_& e) {
    return e.getKind() == RcElem_RR ? e.getPipeData() : nullptr;
}

/// Whether `own` chooses a series, strategy or insulation other than `line` holds. A blank key chooses nothing and
/// takes the line's.
bool choosesOther(const RcElementRohr_t_& own, const RcElementRohr_t_& line) {
    if (!own.RohrKey.isEmpty() && !line.RohrKey.isEmpty() && own.RohrKey != line.RohrKey)
        return true;
    if (!own.Strategie.isEmpty() && !line.Strategie.isEmpty() && own.Strategie != line.Strategie)
        return true;
    return !own.IsoKey.Main.isEmpty() && !line.IsoKey.Main.isEmpty() &&
           (own.IsoKey != line.IsoKey || own.IsoType != line.IsoType);
}

/// Fills the keys that `into` leaves blank from `from`.
void takeBlankKeys(RcElementRohr_t_& into, const RcElementRohr_t_& from) {
    if (into.RohrKey.isEmpty() && !from.RohrKey.isEmpty())
        into.RohrKey = from.RohrKey;
    if (into.Strategie.isEmpty())
        into.Strategie = from.Strategie;
    if (into.IsoKey.Main.isEmpty() && !from.IsoKey.Main.isEmpty()) {
        into.IsoKey = from.IsoKey;
        into.IsoType = from.IsoType;
    }
}

/// Only the catalogue keys of the model go where nothing is merged.
void takeKeys(RcElementsABC_t_& e, const RcElementRohr_t_* model) {
    if (RcElementRohr_t_* own = e.getPipeData(); own && model && e.getKind() == RcElem_RR)
        own->copyCatalogKeys(*model, false);
}

/// Lets b take V's place below a: each links to the other where it linked to V.
void linkVirtualRoot(RcElementsABC_t_* a, RcElementsABC_t_* b, RcElementsABC_t_* v) {
    if (!a || !b)
        return;
    if (treeParent(*a) == v)
        std::swap(a, b);
    const std::uint16_t fromA = openingTo(*a, v);
    const std::uint16_t fromB = openingTo(*b, v);
    if (fromA == 0 || fromB == 0)
        return;
    relink(*a, fromA, b);
    relink(*b, fromB, a);
    b->setInputRef(fromB);
}

}  // namespace

std::vector<RcElementsABC_t_*> pipeLine(RcElementsABC_t_* e) {
    std::vector<RcElementsABC_t_*> line;
    RcElementRohr_t_ chosen;
    for (RcElementsABC_t_* current = e; current && inLine(*current);) {
        // A pipe that asks for another series, strategy or insulation than the pipes before it is another pipe for
        // the calculation: the line ends before it, and it keeps what the user chose.
        if (const RcElementRohr_t_* own = chosenKeys(*current)) {
            if (!line.empty() && choosesOther(*own, chosen))
                break;
            takeBlankKeys(chosen, *own);
        }
        line.push_back(current);
        const RcChildren children = treeChildren(*current);
        if (children.size() != 1)
            break;
        current = children.front();
    }
    return line;
}

RcElementsABC_t_* mergeLine(RcNet_t_& net, RcElementsABC_t_* e, const RcElementRohr_t_* model) {
    const std::vector<RcElementsABC_t_*> line = pipeLine(e);
    RcElementsABC_t_* p = nullptr;
    for (RcElementsABC_t_* member : line)
        if (member->getKind() == RcElem_RR && (!p || member->id() < p->id()))
            p = member;
    if (!p) {
        if (e->calcKind == RcCalcKind_Pipe)
            takeKeys(*e, model);
        return e;
    }
    RcElementRohr_t_* rp = p->getPipeData();
    ZQ_CHECK(rp);
    // What another pipe of the line chose stands for the line before anything from above does.
    for (RcElementsABC_t_* member : line)
        if (const RcElementRohr_t_* own = chosenKeys(*member); own && member != p)
            takeBlankKeys(*rp, *own);
    if (model)
        rp->copyCatalogKeys(*model, false);
    const bool drawn = rp->getFlag(RcElementRohr_t_::GraphLength) != 0;
    double length = p->getRcOpening(1).OpenLength + p->getRcOpening(2).OpenLength;
    int joints = 0;
    for (RcElementsABC_t_* member : line) {
        if (member == p)
            continue;
        if (RcElementRohr_t_* own = member->getPipeData(); own && member->calcKind == RcCalcKind_Pipe)
            own->copyCatalogKeys(*rp, true);
        if (member->getKind() == RcElem_RR && drawn)
            length += drawnLength(*member);
        if (member->getKind() == RcElem_RGLA)
            ++joints;
    }
    if (drawn) {
        p->getRcOpening(2).OpenLength = static_cast<float>(length - p->getRcOpening(1).OpenLength);
        rp->LengthIn = static_cast<float>(length);
        rp->RGLASum = static_cast<std::int16_t>(joints);
    } else {
        rp->RGLASum = rp->RGLAin;
    }
    // What sits on the line's pipes (valves, components) now sits on the pipe that stands for the line.
    for (RcElementsABC_t_* member : line)
        if (member != p)
            p->mergeJoinedList(*member);
    for (RcElementsABC_t_* joined : p->aJoinedElems) {
        joined->clearCalc(true);
        joined->resetDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
    }
    if (line.size() == 1)
        return p;
    // The numbering follows the line's pipes in their order, with what sits on each of them.
    net.noteMergedLine(p, line);

    RcElementsABC_t_* front = line.front();
    RcElementsABC_t_* back = line.back();
    RcElementsABC_t_* above = treeParent(*front);
    ZQ_CHECK(above);
    const RcChildren below = treeChildren(*back);
    RcElementsABC_t_* next = below.empty() ? nullptr : below.front();
    const std::uint16_t aboveRef = openingTo(*above, front);
    const std::uint16_t nextRef = next ? openingTo(*next, back) : 0;
    const std::uint16_t pOut = downLineOpening(*p);
    for (RcElementsABC_t_* member : line)
        if (member != p) {
            member->setDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
            member->pLineHead = p;
        }
    // The pipe takes the line's place: linked above where the line began, below where it ended.
    relink(*above, aboveRef, p);
    relink(*p, p->getInputRef(), above);
    if (pOut)
        relink(*p, pOut, next);
    if (next && nextRef)
        relink(*next, nextRef, p);
    if (above->getCalcFlag(RcTree_Branch) || isRealRoot(*above))
        p->setCalcFlag(RcTree_StretchStart);
    if (front->getCalcFlag(MASS_MAXIMUM))
        p->setCalcFlag(MASS_MAXIMUM);
    else
        p->clearCalcFlag(MASS_MAXIMUM);
    return p;
}

namespace {

/// Merges the lines of one tree from `start` down, on an explicit stack.
void joinTree(RcNet_t_& net, RcElementsABC_t_* start, const RcElementRohr_t_* startModel) {
    struct Step {
        RcElementsABC_t_* e;
        const RcElementRohr_t_* model;
    };
    std::vector<Step> stack{{start, startModel}};
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        if (!stack.empty())
            stack.back().e->prefetchLinks();
        RcElementsABC_t_* e = step.e;
        if (e->getCalcFlag(RcTree_End) || e->isNetEnd() || isVirtualRoot(*e)) {
            takeKeys(*e, step.model);
            continue;
        }
        RcElementsABC_t_* r = mergeLine(net, e, step.model);
        const RcElementRohr_t_* model = step.model;
        if (RcElementRohr_t_* own = r->getPipeData(); own && !own->RohrKey.Main.isEmpty()) {
            if (model)
                own->copyCatalogKeys(*model, false);
            model = own;
        }
        for (RcElementsABC_t_* child : treeChildren(*r)) {
            child->prefetchCalc();
            stack.push_back({child, model});
        }
    }
}

}  // namespace

void joinPipeLines(RcNet_t_& net) {
    if (net.cancelled() || !net.pStartTo || !net.pStartBack)
        return;
    bool ok = true;
    RcElementRohr_t_* to = net.pStartTo->getPipeData();
    if (!to) {
        net.error(RCALC_IE_ROHR_NOT_FOUND, {Variant(net.pStartTo->id())});
        ok = false;
    } else if (to->getFlag(notMerged)) {
        net.error(RCALC_IE_ILLEGAL_NET_CONN, {Variant(net.pStartTo->id())});
        ok = false;
    }
    RcElementRohr_t_* back = net.pStartBack->getPipeData();
    if (!back) {
        ok = false;
    } else if (back->getFlag(notMerged)) {
        net.error(RCALC_IE_ILLEGAL_NET_CONN, {Variant(net.pStartBack->id())});
        ok = false;
    }
    if (!ok) {
        net.error(RCALC_IE_ELEM_TABLE_ERROR);
        return;
    }
    joinTree(net, net.pStartTo, to);
    joinTree(net, net.pStartBack, back);
    // Below a virtual root each side's line is merged on its own; then the root leaves both trees, the elements
    // above and below it linked to each other.
    std::vector<RcElementsABC_t_*> virtualRoots;
    for (RcElementsABC_t_* v : net.ofKind({RcElem_ROOT}))
        if (isVirtualRoot(*v))
            virtualRoots.push_back(v);
    for (RcElementsABC_t_* v : virtualRoots) {
        const std::uint16_t k = v->getOpenCount() >= 1 && v->open(0).lDefined == RcOpen_ToChild ? 1 : 3;
        for (const std::uint16_t ref : {k, static_cast<std::uint16_t>(k + 1)})
            if (RcElementsABC_t_* below = calcNeighbour(*v, ref); below && treeParent(*below) == v)
                joinTree(net, below, below->getPipeData());
    }
    for (RcElementsABC_t_* v : virtualRoots) {
        linkVirtualRoot(calcNeighbour(*v, 1), calcNeighbour(*v, 3), v);
        linkVirtualRoot(calcNeighbour(*v, 2), calcNeighbour(*v, 4), v);
        v->setDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
    }
    RcElementsABC_t_* root = nullptr;
    for (RcElementsABC_t_* e : net.ofKind({RcElem_ROOT}))
        if (isRealRoot(*e)) {
            root = e;
            break;
        }
    if (!root)
        return;
    net.pStartTo = calcNeighbour(*root, 1);
    net.pStartBack = calcNeighbour(*root, 2);
    if (net.pStartTo && net.pStartBack) {
        net.nOpenTo = openingTo(*net.pStartTo, root);
        net.nOpenBack = openingTo(*net.pStartBack, root);
        net.pStartTo->setCalcFlag(RcTree_StretchStart);
        net.pStartBack->setCalcFlag(RcTree_StretchStart);
    }
}

}  // namespace pipecalc
