/*
 * Finds what each picked position can be joined to and in which directions. ZqTargetContainer_t_
 * holds one target per addTargets call, with the hit elements sorted by priority.
 * calcHighestPriority must run before removeWrongPosition: it sets the position by which the
 * latter drops candidates and gathers the openings of the rest. addUsed then narrows those
 * openings, and isDirectPossible, bestFit or isExtraTarget of the result record the chosen element
 * and opening kind.
 */
#include "bldmodel/net/targets.h"

#include "bldmodel/net/element_base.h"

#include <cmath>

namespace bldmodel {

namespace {

// A product of two directions within this of zero counts as perpendicular, which Across and
// Against refuse.
constexpr float tolerance = 1e-6f;

}  // namespace

ZqOpenCondition_t_::ZqOpenCondition_t_(std::int32_t kind, const ZqVectorFloat_t_& openX, const ZqVectorFloat_t_& openY)
    : eOpenKind(kind), aOpenX(openX), aOpenY(openY) {
    const ZqVectorFloat_t_& rOpenX = openX;
    const ZqVectorFloat_t_& rOpenY = openY;
    ZQ_CHECK(!rOpenX.isZero());
    ZQ_CHECK(!rOpenY.isZero());
    ZQ_CHECK(rOpenX.isPerpendicular(rOpenY));
}

// Same and NotSame split all directions between them. Across takes a direction on either side of
// the perpendicular plane, Against only one on the side of aOpenX.
bool ZqOpenCondition_t_::isDirectPossible(const ZqVectorFloat_t_& d) const {
    switch (eOpenKind) {
    case ZqOpenCondition_Any:
    case ZqOpenCondition_Prefered: return true;
    case ZqOpenCondition_Same: return aOpenX.sameDirection(d) > 0;
    case ZqOpenCondition_NotSame: return aOpenX.sameDirection(d) <= 0;
    case ZqOpenCondition_Across: return std::abs(aOpenX * d) > tolerance;
    case ZqOpenCondition_Against: return aOpenX * d > tolerance;
    }
    ZQ_UNREACH("unknown ZqOpenKind_t_");
}

// Lower is better, because bestFit keeps the smallest value. With Against and aOpenX (1,0,0), a d
// of (1,0,0) gives -1 and a d of (0.6,0.8,0) gives -0.6, so the first wins. The values are true
// cosines only for vectors of length one.
float ZqOpenCondition_t_::getCosAngle(const ZqVectorFloat_t_& d) const {
    switch (eOpenKind) {
    case ZqOpenCondition_Any:
    case ZqOpenCondition_Prefered: return 1.0f;
    case ZqOpenCondition_Same: return aOpenX * d;
    case ZqOpenCondition_NotSame:
    case ZqOpenCondition_Against: return isDirectPossible(d) ? (-aOpenX) * d : impossible;
    case ZqOpenCondition_Across: return isDirectPossible(d) ? std::abs(aOpenX * d) : impossible;
    }
    ZQ_UNREACH("unknown ZqOpenKind_t_");
}

ZqVectorFloat_t_ ZqOpenCondition_t_::getFirstOpenX(const ZqVectorFloat_t_& deflt) const {
    switch (eOpenKind) {
    case ZqOpenCondition_Any: return deflt;
    case ZqOpenCondition_Prefered:
    case ZqOpenCondition_Same:
    case ZqOpenCondition_Across: return aOpenX;
    case ZqOpenCondition_NotSame:
    case ZqOpenCondition_Against: return -aOpenX;
    }
    ZQ_UNREACH("unknown ZqOpenKind_t_");
}

// Marks d as used. A Same condition along d has to go first: together with the NotSame added below
// it would refuse every direction, whereas without it only d is refused.
void ZqOpenConditionList_t_::remove(const ZqVectorFloat_t_& d) {
    std::erase_if(*this, [&](const ZqOpenCondition_t_& c) {
        return c.eOpenKind == ZqOpenCondition_t_::ZqOpenCondition_Same && c.aOpenX.sameDirection(d) > 0;
    });
    // A used direction keeps a second axis like every condition; only its first is tested.
    const ZqVectorFloat_t_ across =
        d.perpendicular(std::abs(d.z) < std::abs(d.x) ? ZqVectorFloat_t_(0, 0, 1) : ZqVectorFloat_t_(1, 0, 0));
    // The axis handed to perpendicular can't be parallel to d unless d is zero: for d (1,0,0) it
    // is z, for d (0,0,1) it is x. The constructor's check for perpendicular axes depends on that.
    push_back(ZqOpenCondition_t_(ZqOpenCondition_t_::ZqOpenCondition_NotSame, d, across));
}

// All conditions must agree; an empty list allows every direction.
bool ZqOpenConditionList_t_::isDirectPossible(const ZqVectorFloat_t_& d) const {
    for (const auto& c : *this)
        if (!c.isDirectPossible(d))
            return false;
    return true;
}

float ZqOpenConditionList_t_::getCosAngle(const ZqVectorFloat_t_& d) const {
    // This lies below the range of a cosine, so bestFit passes over an opening without conditions,
    // although isDirectPossible accepts it.
    if (empty())
        return -3.0f;
    float best = -3.0f;
    for (const auto& c : *this) {
        best = std::max(best, c.getCosAngle(d));
        if (best < -1.0f)
            break;
    }
    return best;
}

ZqVectorFloat_t_ ZqOpenConditionList_t_::getFirstOpenX(const ZqVectorFloat_t_& deflt) const {
    return empty() ? deflt : front().getFirstOpenX(deflt);
}

// Unlike the X axis, the Y axis is returned unreversed for NotSame and Against.
ZqVectorFloat_t_ ZqOpenConditionList_t_::getFirstOpenY(const ZqVectorFloat_t_& deflt) const {
    if (empty() || front().eOpenKind == ZqOpenCondition_t_::ZqOpenCondition_Any)
        return deflt;
    return front().aOpenY;
}

ZqFoundOpen_t_::ZqFoundOpen_t_(ZqElementsABC_t_* element, std::int32_t priority, std::int32_t openingKind,
                               std::int32_t conditionKind, const ZqVectorFloat_t_& openX, const ZqVectorFloat_t_& openY)
    : ZqFoundOpen_t_(element, priority, openingKind) {
    aConditions.add(ZqOpenCondition_t_(conditionKind, openX, openY));
}

// Only the first condition is looked at. If it is of another kind the default vector comes back,
// which ZqTargetResult_t_::getOpenX tests with isZero before it turns to the help target.
ZqVectorFloat_t_ ZqFoundOpen_t_::getOpenX(std::int32_t conditionKind) const {
    if (!aConditions.empty() && aConditions.front().eOpenKind == conditionKind)
        return aConditions.front().aOpenX;
    return {};
}

// There is at most one answer, for n 0, and it comes from the last condition. Once remove has
// appended a used direction, that last one is a NotSame and the default vector is returned.
ZqVectorFloat_t_ ZqFoundOpen_t_::getPreferedOpenX(std::int16_t n) const {
    if (n == 0 && !aConditions.empty() && aConditions.back().eOpenKind == ZqOpenCondition_t_::ZqOpenCondition_Prefered)
        return aConditions.back().aOpenX;
    return {};
}

// The first condition must already be a prefered one; its X axis is overwritten in place.
ZqVectorFloat_t_ ZqFoundOpen_t_::setPreferedOpen(const ZqVectorFloat_t_& x) {
    if (aConditions.empty() || aConditions.front().eOpenKind != ZqOpenCondition_t_::ZqOpenCondition_Prefered)
        ZQ_UNREACH("no prefered open");
    return aConditions.front().aOpenX = x;
}

// An opening equal to one already held is refused, so the list keeps the order of first arrival,
// on which the first-match searches below depend.
bool ZqOpeningList_t_::add(const ZqFoundOpen_t_& found) {
    for (const auto& f : *this)
        if (f == found)
            return false;
    push_back(found);
    return true;
}

void ZqOpeningList_t_::remove(const ZqVectorFloat_t_& d) {
    for (auto& f : *this)
        f.aConditions.remove(d);
}

ZqVectorFloat_t_ ZqOpeningList_t_::getFirstOpenX(const ZqVectorFloat_t_& deflt) const {
    return empty() ? deflt : front().aConditions.getFirstOpenX(deflt);
}

ZqVectorFloat_t_ ZqOpeningList_t_::getFirstOpenY(const ZqVectorFloat_t_& deflt) const {
    return empty() ? deflt : front().aConditions.getFirstOpenY(deflt);
}

// An empty list allows any direction but leaves chosen null, so callers must test both.
bool ZqOpeningList_t_::isDirectPossible(const ZqVectorFloat_t_& d, const ZqFoundOpen_t_*& chosen) const {
    chosen = nullptr;
    if (empty())
        return true;
    using K = ZqFoundOpen_t_;
    const auto pass = [&](auto test) {
        for (const auto& f : *this)
            if (test(f)) {
                chosen = &f;
                return true;
            }
        return false;
    };
    const auto division = [](const ZqFoundOpen_t_& f) {
        return f.eOpeningKind == K::ZqOpening_Division || f.eOpeningKind == K::ZqOpening_Division2;
    };
    // The passes rank the kinds ahead of the list order: a Free opening that allows d wins even
    // behind a Replace. Replace openings and divisions with a priority above 2 are taken without
    // asking their conditions; a division with priority 2 or less must allow d.
    return pass([&](const ZqFoundOpen_t_& f) {
               return f.eOpeningKind == K::ZqOpening_Free && f.aConditions.isDirectPossible(d);
           }) ||
           pass([](const ZqFoundOpen_t_& f) { return f.eOpeningKind == K::ZqOpening_Replace; }) ||
           pass([&](const ZqFoundOpen_t_& f) { return division(f) && f.ePriority > 2; }) ||
           pass([&](const ZqFoundOpen_t_& f) { return division(f) && f.aConditions.isDirectPossible(d); });
}

const ZqFoundOpen_t_* ZqOpeningList_t_::bestFit(const ZqVectorFloat_t_& d) const {
    const ZqFoundOpen_t_* kept = nullptr;
    float keptCos = 0;
    for (const auto& f : *this) {
        const float c = f.aConditions.getCosAngle(d);
        if (c < -1.0f)
            continue;
        // The strict comparison keeps the earlier opening on a tie. The starting keptCos is never
        // compared, since kept is still null then.
        if (!kept || c < keptCos) {
            kept = &f;
            keptCos = c;
        }
    }
    return kept;
}

ZqVectorFloat_t_ ZqOpeningList_t_::getLastPreferedOpenX() const {
    ZQ_CHECK(size());
    return back().getOpenX(ZqOpenCondition_t_::ZqOpenCondition_Prefered);
}

void ZqFoundTargetList_t_::add(const ZqFoundTarget_t_& target) {
    // Highest priority comes first, and equal ones stay in order of arrival. With 5 and 3 in the
    // list, a 4 goes between them and another 3 goes to the end.
    for (auto it = begin(); it != end(); ++it)
        if (it->ePriority < target.ePriority) {
            insert(it, target);
            return;
        }
    push_back(target);
}

ZqTargetResult_t_::Error_t_::Error_t_(ErrorType type, const QString& detail, Position where)
    : ClassError(type, "ZqTargetResultError: " + QString("open number not found, no./count: ") + detail, where) {}

// The result owns pHelpTarget and deletes it, so a shared pointer would be deleted twice. Copying
// therefore requires a source without one, and the copy starts with null.
ZqTargetResult_t_::ZqTargetResult_t_(const ZqTargetResult_t_& other)
    : pTarget(other.pTarget), pHelpTarget(nullptr), eOpeningKind(other.eOpeningKind), aPos(other.aPos),
      aHelpOpenings(other.aHelpOpenings), aTargetOpenings(other.aTargetOpenings) {
    ZQ_CHECK(other.pHelpTarget == nullptr);
}

ZqTargetResult_t_& ZqTargetResult_t_::operator=(const ZqTargetResult_t_& other) {
    if (this == &other)
        return *this;
    ZQ_CHECK(other.pHelpTarget == nullptr);
    delete pHelpTarget;
    pHelpTarget = nullptr;
    pTarget = other.pTarget;
    eOpeningKind = other.eOpeningKind;
    aPos = other.aPos;
    aHelpOpenings = other.aHelpOpenings;
    aTargetOpenings = other.aTargetOpenings;
    return *this;
}

ZqTargetResult_t_::~ZqTargetResult_t_() {
    delete pHelpTarget;
}

void ZqTargetResult_t_::clear() {
    delete pHelpTarget;
    pHelpTarget = nullptr;
    pTarget = nullptr;
    eOpeningKind = 0;
    aPos = ZqVectorLong_t_();
    aTargetOpenings.clear();
}

// A fixed direction, held as a Same condition, takes precedence. Only without one is the help
// target asked, and only then does attempt matter.
ZqVectorFloat_t_ ZqTargetResult_t_::getOpenX(std::uint16_t n, std::int16_t attempt) {
    if (n >= getOpenCount())
        corelib::throwError(Error_t_(ErrorType::OpenNotFound, QString("%1/%2").arg(n).arg(getOpenCount())));
    const ZqVectorFloat_t_ x = aHelpOpenings[n].getOpenX(ZqOpenCondition_t_::ZqOpenCondition_Same);
    if (pHelpTarget && x.isZero())
        return pHelpTarget->getPreferedOpen(aHelpOpenings[n], attempt);
    return x;
}

bool ZqTargetResult_t_::isDirectPossible(const ZqVectorFloat_t_& d) {
    const ZqFoundOpen_t_* chosen = nullptr;
    const bool possible = aTargetOpenings.isDirectPossible(d, chosen);
    // With no openings to choose from the answer is true, and pTarget and eOpeningKind keep their
    // earlier values.
    if (possible && chosen) {
        pTarget = chosen->pElem;
        eOpeningKind = chosen->eOpeningKind;
    }
    return possible;
}

bool ZqTargetResult_t_::bestFit(const ZqVectorFloat_t_& d) {
    const ZqFoundOpen_t_* chosen = aTargetOpenings.bestFit(d);
    if (!chosen)
        return false;
    pTarget = chosen->pElem;
    eOpeningKind = chosen->eOpeningKind;
    return true;
}

// Takes the first opening without testing a direction. It is written to the result even when the
// answer turns out false; only an empty list leaves the result untouched.
bool ZqTargetResult_t_::isExtraTarget() {
    if (aTargetOpenings.empty())
        return false;
    pTarget = aTargetOpenings.front().pElem;
    eOpeningKind = aTargetOpenings.front().eOpeningKind;
    // A pipe that refuses the point (a joined end or a stray extra element in the way) offers no joint there, and
    // an element hung on it would reach the placing with a kind no joint is made of.
    const bool joins =
        eOpeningKind >= ZqFoundOpen_t_::ZqOpening_Free && eOpeningKind <= ZqFoundOpen_t_::ZqOpening_Replace;
    return joins && pTarget && pTarget->getWorkFlag(ZqElementsABC_t_::ZqWork_Pipe) && !pTarget->isNearEndpoint(aPos);
}

bool ZqTarget_t_::calcFirstHighestPriority() {
    if (aFoundList.empty()) {
        aResult.eOpeningKind = 0;
        return false;
    }
    // ZqFoundTargetList_t_::add keeps the highest priority in front, so its position becomes that
    // of the whole target.
    aResult.aPos = aFoundList.front().aPos;
    return true;
}

void ZqTarget_t_::removeWrongPosition(const ZqElementList_t_* net) {
    // Positions must match exactly: a candidate one unit away from the chosen position is dropped,
    // and its openings are never gathered.
    std::erase_if(aFoundList, [&](const ZqFoundTarget_t_& t) { return t.aPos != aResult.aPos; });
    for (const auto& t : aFoundList)
        t.pElem->getTargetOpenCondition(net, aResult.aPos, aResult.aTargetOpenings);
}

namespace {

QString textOf(ZqTargetContainer_t_::ErrorType type) {
    switch (type) {
    case ZqTargetContainer_t_::ErrorType::TargetNotFound: return "target number not found, no./count: ";
    case ZqTargetContainer_t_::ErrorType::NoErrorOpening: return "no error opening, because there is no error";
    }
    return "ZQ_UNREACH: Unknown Error_t_::ErrorType";
}

}  // namespace

ZqTargetContainer_t_::Error_t_::Error_t_(ErrorType type, const QString& detail, Position where)
    : ClassError(type, "ZqTargetContainerError: " + textOf(type) + detail, where) {}

ZqTargetContainer_t_::ZqTargetContainer_t_(const ZqTargetContainer_t_& other)
    : pNet(other.pNet), nErrOpening(other.nErrOpening) {
    aTargets.reserve(other.aTargets.size());
    for (const auto& t : other.aTargets)
        aTargets.push_back(std::make_unique<ZqTarget_t_>(*t));
}

ZqTargetContainer_t_& ZqTargetContainer_t_::operator=(const ZqTargetContainer_t_& other) {
    if (this != &other) {
        // The copy is complete before anything here is replaced, so an exception while copying
        // leaves this container as it was.
        ZqTargetContainer_t_ copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// pNet is kept, so the container can be filled again for the same net.
void ZqTargetContainer_t_::free() {
    aTargets.clear();
    nErrOpening = noError;
}

// A target is added even when there are no hits, so target numbers follow the order of the calls.
void ZqTargetContainer_t_::addTargets(const std::vector<ZqElementsABC_t_*>& hits, const ZqVectorLong_t_& pos) {
    auto target = std::make_unique<ZqTarget_t_>(pos);
    for (ZqElementsABC_t_* e : hits)
        target->aFoundList.add({e, e->getPriority(pos), e->getTargetPos(pNet, pos)});
    aTargets.push_back(std::move(target));
}

ZqTarget_t_& ZqTargetContainer_t_::getTarget(std::uint16_t n) {
    if (n >= aTargets.size())
        corelib::throwError(Error_t_(ErrorType::TargetNotFound, QString("%1/%2").arg(n).arg(aTargets.size())));
    return *aTargets[n];
}

void ZqTargetContainer_t_::calcHighestPriority() {
    for (auto& t : aTargets)
        t->calcFirstHighestPriority();
}

void ZqTargetContainer_t_::removeWrongPosition() {
    for (auto& t : aTargets)
        t->removeWrongPosition(pNet);
}

void ZqTargetContainer_t_::addUsed(const ZqOpenPoint_t_& open) {
    addUsed(open.aPos, open.aOpenX);
}

// Every target whose result lies at exactly this position loses the direction, so two targets on
// one point are both narrowed.
void ZqTargetContainer_t_::addUsed(const ZqVectorLong_t_& pos, const ZqVectorFloat_t_& d) {
    for (auto& t : aTargets)
        if (t->aResult.aPos == pos)
            t->aResult.aTargetOpenings.remove(d);
}

// Only targets whose position lies near the new part move over to it; the others stay with the old
// element.
void ZqTargetContainer_t_::wasDividedTo(ZqElementsABC_t_* old, ZqElementsABC_t_* part) {
    for (auto& t : aTargets)
        if (t->aResult.pTarget == old && part->isNear(t->aResult.aPos))
            t->aResult.pTarget = part;
}

// With an element, all targets give way to one at its opening 0, and free also forgets an earlier
// error so that the new one is recorded. Without an element the targets stay, and an error already
// noted stands.
void ZqTargetContainer_t_::setZeroElement(ZqElementsABC_t_* element) {
    if (element) {
        free();
        aTargets.push_back(std::make_unique<ZqTarget_t_>(element->open(0).aPos));
    }
    setErrOpening(0, ZqFoundOpen_t_::ZqOpening_ErrorFirst);
}

void ZqTargetContainer_t_::setErrOpening(std::uint16_t n, std::int32_t kind) {
    // The first error wins; later ones are ignored until free is called.
    if (nErrOpening != noError)
        return;
    // Looked up before nErrOpening is set, so a number out of range throws without leaving an
    // error noted.
    ZqTarget_t_& target = getTarget(n);
    nErrOpening = n;
    target.aResult.eOpeningKind = kind;
}

std::uint16_t ZqTargetContainer_t_::getErrOpening() const {
    if (nErrOpening == noError)
        corelib::throwError(Error_t_(ErrorType::NoErrorOpening));
    return nErrOpening;
}

// Throws NoErrorOpening when no error has been noted.
ZqVectorLong_t_ ZqTargetContainer_t_::getErrPos() {
    return getTarget(getErrOpening()).aResult.aPos;
}

}  // namespace bldmodel
