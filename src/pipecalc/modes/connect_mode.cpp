#include "pipecalc/modes/connect_mode.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/select_modes.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/errors/exception.h"
#include "corelib/messages/frame.h"
#include "corelib/messages/message_list.h"

#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/elements/shapes.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/modes/pipe_sides.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/vdi/calc_errors.h"
#include <optional>
#include <set>
#include <utility>

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_set>

namespace pipecalc {

RcModeConnect_t_::RcModeConnect_t_(ZqDataContainer_t_& container) : ZqModeABC_t_(RcMode_Connect, container) {}

bool RcModeConnect_t_::followStrand(ZqElementsABC_t_*& element, std::uint16_t& open, bool* looped) {
    // A strand may run back into the consumer it started from; every element on it has two openings then, and
    // only the repetition tells that it never ends open.
    std::unordered_set<const ZqElementsABC_t_*> passed;
    while (element) {
        if (element->getOpenCount() != 2)
            return false;
        if (!passed.insert(element).second) {
            if (looped)
                *looped = true;
            return false;
        }
        open = element->otherEnd(open);
        const bldmodel::ZqOpenPoint_t_& at = element->open(open);
        if (!at.hasNeighbour())
            return true;
        ZqElementsABC_t_* next = at.pNeighbour;
        if (!next)
            return false;
        const std::uint16_t back = next->getOpenNumberOf(element->getId());
        if (back == bldmodel::ZqNoOpen)
            return false;
        element = next;
        open = back;
    }
    return false;
}

bool RcModeConnect_t_::findUnlinkedConsumer(std::uint32_t& consumerId, ZqElementsABC_t_*& endElement,
                                            std::uint16_t& endOpen, std::uint32_t& lastId) {
    // The selection is sorted: the search goes on behind the last consumer instead of from the start.
    const bldmodel::ZqIdList_t_& selected = container().selected();
    for (auto it = std::upper_bound(selected.begin(), selected.end(), lastId); it != selected.end(); ++it) {
        const std::uint32_t id = *it;
        ZqElementsABC_t_* e = container().elements().getElem(id);
        if (!e || (e->getKind() != RcElem_RVB && e->getKind() != RcElem_RHK))
            continue;
        lastId = id;
        if (e->getOpenCount() < 2)
            continue;
        // Each strand starts where the consumer's opening leads: at the neighbour there, or at the consumer
        // itself when the opening is still free.
        const auto strandEnd = [&](std::uint16_t n, ZqElementsABC_t_*& last, std::uint16_t& lastOpen) {
            const bldmodel::ZqOpenPoint_t_& o = e->open(n);
            if (!o.hasNeighbour() || !o.pNeighbour) {
                last = e;
                lastOpen = n;
                return true;
            }
            last = o.pNeighbour;
            lastOpen = last->getOpenNumberOf(e->getId());
            bool looped = false;
            const bool open = lastOpen != bldmodel::ZqNoOpen && followStrand(last, lastOpen, &looped);
            if (looped && std::find(aLooped.begin(), aLooped.end(), id) == aLooped.end())
                aLooped.push_back(id);
            return open;
        };
        ZqElementsABC_t_* end0 = nullptr;
        ZqElementsABC_t_* end1 = nullptr;
        std::uint16_t open0 = bldmodel::ZqNoOpen;
        std::uint16_t open1 = bldmodel::ZqNoOpen;
        const bool first = strandEnd(0, end0, open0);
        if (first && strandEnd(1, end1, open1)) {
            consumerId = id;
            vReturnEnd = end1->open(open1).aPos;
            endElement = end0;
            endOpen = open0;
            return true;
        }
    }
    return false;
}

bool RcModeConnect_t_::hasOpenStrand(std::uint32_t consumerId) {
    ZqElementsABC_t_* consumer = container().elements().getElem(consumerId);
    if (!consumer)
        return false;
    for (std::uint16_t n = 0; n < 2 && n < consumer->getOpenCount(); ++n) {
        const bldmodel::ZqOpenPoint_t_& o = consumer->open(n);
        if (!o.hasNeighbour() || !o.pNeighbour)
            return true;
        ZqElementsABC_t_* e = o.pNeighbour;
        std::uint16_t open = e->getOpenNumberOf(consumerId);
        if (open != bldmodel::ZqNoOpen && followStrand(e, open))
            return true;
    }
    return false;
}

bool RcModeConnect_t_::layPair(const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
    RcLinkContainer_t_* link = dynamic_cast<RcLinkContainer_t_*>(&container().link());
    if (!link)
        return false;
    // The supply pipe goes as given; the fitting lays its return beside it from the return strand's end and joins
    // it to the return pipe of the pair the supply reaches, drawn back or out to meet it.
    const auto lay = [&](bool bDown) {
        ZqElementsABC_t_* supply = link->createSupplyPipe();
        ZqElementsABC_t_* back = link->createReturnPipe();
        supply->open(0).aPos = from;
        supply->open(1).aPos = to;
        setGreenMouse();
        switch (setDoubleNeighbour(bDown, supply, back)) {
        case 0:
        case 1: return false;
        // A return laid on past the return main to the supply, as where the mains lie wide apart and the
        // consumer beyond the return, would join the two sides: such a pair is not laid.
        case 2:
            if (bDown)
                return true;
            if (joinsOtherSide(supply, true) || joinsOtherSide(back, false))
                return false;
            // Nor is one that runs through a pipe or a body on its way.
            return !noteCrossing();
        default: ZQ_UNREACH("unkown setDoubleNeighbour() result");
        }
    };
    // Tried first and taken back, then laid for good: a committing fitting may not find the net refusing it.
    const bool trial = lay(false);
    undraw();
    setGreenMouse();
    return trial && lay(true);
}

bool RcModeConnect_t_::drawStrandBack(std::uint32_t endId, std::uint16_t endOpen, const ZqVectorLong_t_& to) {
    // The pipe is taken out and put in again under its id with its end at `to`; the fitting of the pair across
    // draws the return strand back the same way where it runs on past the main's height too.
    const auto draw = [&](bool bDown) {
        bldmodel::ZqIdList_t_ ids;
        ZqVectorLong_t_ reached;
        setGreenMouse();
        const bool drawn = reachPartner(bDown, 0, endId, endOpen, to, reached, ids) && !isRedMouse();
        uniteElements(bDown, &ids);
        return drawn;
    };
    const bool trial = draw(false);
    undraw();
    setGreenMouse();
    return trial && draw(true);
}

namespace {

/// Whether `p` lies on the stretch from `a` to `b`, its ends included.
bool onStretch(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b, const ZqVectorLong_t_& p) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dz = double(b.z) - a.z;
    const double length2 = dx * dx + dy * dy + dz * dz;
    if (length2 == 0)
        return p == a;
    const double t = ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy + (double(p.z) - a.z) * dz) / length2;
    return t >= 0 && t <= 1;
}

/// A point in internal units, in doubles for the geometry of crossings.
struct P3 {
    double x = 0, y = 0, z = 0;
    P3() = default;
    P3(const ZqVectorLong_t_& v) : x(v.x), y(v.y), z(v.z) {}
    P3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    P3 operator+(const P3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    P3 operator-(const P3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    P3 operator*(double f) const { return {x * f, y * f, z * f}; }
    double operator*(const P3& o) const { return x * o.x + y * o.y + z * o.z; }
    double len() const { return std::sqrt(*this * *this); }
};

/// How near a leg may pass a pipe or a body without running through it, internal units (2 cm, more than a
/// connection pipe is thick): pipes of a pair lie 0.2 m apart, and a leg that only ends on a main meets it at its
/// end.
constexpr double clearance = 40;

/// Whether the leg `a`-`b` runs through the pipe `c`-`d` somewhere between its own ends: a leg that ends on a pipe
/// meets it there and is not taken for one that passes.
bool legPassesPipe(const P3& a, const P3& b, const P3& c, const P3& d) {
    const P3 u = b - a, v = d - c, w = a - c;
    const double L = u.len();
    if (L <= 2 * clearance)
        return false;
    const double uu = u * u, uv = u * v, vv = v * v, uw = u * w, vw = v * w;
    const double denominator = uu * vv - uv * uv;
    if (vv == 0 || denominator <= 1e-9 * uu * vv) {
        // Parallel: the leg runs along the pipe where the pipe's stretch, seen along the leg, lies within its ends
        // and the two lie closer than the clearance.
        const double off = (w * -1 - u * (((c - a) * u) / uu)).len();
        if (off > clearance)
            return false;
        double t0 = ((c - a) * u) / uu * L, t1 = ((d - a) * u) / uu * L;
        if (t0 > t1)
            std::swap(t0, t1);
        return std::max(t0, clearance) < std::min(t1, L - clearance);
    }
    // The nearest points of the two stretches.
    double s = std::clamp((uv * vw - vv * uw) / denominator, 0.0, 1.0);
    double t = (uv * s + vw) / vv;
    if (t < 0 || t > 1) {
        t = std::clamp(t, 0.0, 1.0);
        s = std::clamp((uv * t - uw) / uu, 0.0, 1.0);
    }
    const P3 onLeg = a + u * s;
    const P3 onPipe = c + v * t;
    return (onLeg - onPipe).len() <= clearance && s * L > clearance && (1 - s) * L > clearance;
}

/// The reason a consumer is not joined when its connection would run through `e`, a pipe or a body.
QString throughWhat(const ZqElementsABC_t_& e) {
    // Each kind by the name the net gives it elsewhere, in the accusative.
    QString what;
    switch (e.getKind()) {
    case RcElem_RR: what = QStringLiteral("das Rohr"); break;
    case RcElem_RHK: what = QStringLiteral("den Heizkörper"); break;
    case RcElem_RHKE: what = QStringLiteral("den Sonderheizkörper"); break;
    case RcElem_RVB: what = QStringLiteral("den Verbraucher"); break;
    case RcElem_RKES: what = QStringLiteral("den Kessel"); break;
    default: what = QStringLiteral("das Element"); break;
    }
    return QStringLiteral("seine Anschlussleitung liefe durch %1 %2").arg(what).arg(e.getId());
}

}  // namespace

ZqElementsABC_t_* RcModeConnect_t_::findReturnMain(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b,
                                                   const ZqVectorLong_t_& returnEnd) {
    const ZqVectorFloat_t_ along = ZqVectorFloat_t_(b - a).norm();
    struct Candidate {
        ZqElementsABC_t_* element;
        float distance;
    };
    std::vector<Candidate> parallel;
    float nearest = 0;
    for (ZqElementsABC_t_* e : container().elements()) {
        auto* rr = dynamic_cast<RcRR_t_*>(e);
        if (!rr || (rr->nSide & 0x1) || e->getWorkFlag(ZqElementsABC_t_::ZqWork_Adding))
            continue;
        // Beside it: a main drawn sloping by a few millimetres, as off the raster, still runs beside its level
        // partner.
        constexpr float besideSine = 1e-2F;
        const ZqVectorFloat_t_ d = ZqVectorFloat_t_(e->open(1).aPos - e->open(0).aPos).norm();
        if ((d % along).len() > besideSine)
            continue;
        // The return main runs beside the supply main; a consumer's own return pipe lies far from it. The distance
        // is taken across from the return strand's end: pieces of one main that leans a little lie equally far
        // there, though their ends do not.
        const ZqVectorLong_t_ acrossEnd =
            bldmodel::ZqWqInterface_t_::projectPoint(e->open(0).aPos, e->open(1).aPos, returnEnd);
        const float distance =
            ZqVectorFloat_t_(acrossEnd - bldmodel::ZqWqInterface_t_::projectPoint(a, b, acrossEnd)).len();
        if (parallel.empty() || distance < nearest)
            nearest = distance;
        parallel.push_back({e, distance});
    }
    // Tees laid on the return main divide it into pieces on one line, all equally far from the supply. The
    // consumer's return strand goes to the piece it lies across from; the first of them stands for the line when
    // it lies across from none, beyond the main's end.
    constexpr float sameLine = 2.0F;  // rounding of the projected points, in drawing units
    ZqElementsABC_t_* first = nullptr;
    for (const Candidate& c : parallel) {
        if (c.distance > nearest + sameLine)
            continue;
        const ZqVectorLong_t_& p0 = c.element->open(0).aPos;
        const ZqVectorLong_t_& p1 = c.element->open(1).aPos;
        if (onStretch(p0, p1, bldmodel::ZqWqInterface_t_::projectPoint(p0, p1, returnEnd)))
            return c.element;
        if (!first)
            first = c.element;
    }
    return first;
}

ZqElementsABC_t_* RcModeConnect_t_::pieceAcross(const ZqVectorLong_t_& p0, const ZqVectorLong_t_& p1,
                                                const ZqVectorLong_t_& point, bool supply) {
    if (!pData || p0 == p1)
        return nullptr;
    constexpr float sameLine = 2.0F;  // as in findReturnMain
    const ZqVectorLong_t_ across = bldmodel::ZqWqInterface_t_::projectPoint(p0, p1, point);
    const ZqVectorFloat_t_ along = ZqVectorFloat_t_(p1 - p0).norm();
    for (ZqElementsABC_t_* e : pData->elementsNear(across, false)) {
        auto* rr = dynamic_cast<RcRR_t_*>(e);
        if (!rr || ((rr->nSide & 0x1) != 0) != supply || e->getWorkFlag(ZqElementsABC_t_::ZqWork_Adding))
            continue;
        const ZqVectorLong_t_& a0 = e->open(0).aPos;
        const ZqVectorLong_t_& a1 = e->open(1).aPos;
        if ((ZqVectorFloat_t_(a1 - a0).norm() % along).len() > 1e-3F ||
            ZqVectorFloat_t_(a0 - bldmodel::ZqWqInterface_t_::projectPoint(p0, p1, a0)).len() > sameLine)
            continue;
        if (onStretch(a0, a1, bldmodel::ZqWqInterface_t_::projectPoint(a0, a1, point)))
            return e;
    }
    return nullptr;
}

namespace {

/// The box a pipe or a body takes up, in internal units; none for what no way can run through.
std::optional<std::pair<P3, P3>> boxOf(const ZqElementsABC_t_& e) {
    std::optional<std::pair<P3, P3>> box;
    const auto take = [&box](const P3& p) {
        if (!box) {
            box = std::pair(p, p);
            return;
        }
        box->first = P3(std::min(box->first.x, p.x), std::min(box->first.y, p.y), std::min(box->first.z, p.z));
        box->second = P3(std::max(box->second.x, p.x), std::max(box->second.y, p.y), std::max(box->second.z, p.z));
    };
    if (const auto* body = dynamic_cast<const ZqCubeLikeABC_t_*>(&e)) {
        const ZqVectorFloat_t_ size(body->CubeSize);
        const double along[3] = {size.x, size.y, size.z};
        P3 axes[3];
        for (int i = 0; i < 3; ++i) {
            const ZqVectorFloat_t_ base = body->getBase(i);
            if (base.len() < 1e-6F)
                return std::nullopt;
            const ZqVectorFloat_t_ n = base.norm();
            axes[i] = P3(n.x, n.y, n.z);
        }
        // The inside of a body is bounded along each of its axes; the corners give its box where the axes stand
        // square to one another, as a body's frame does. Skewed axes bound another shape: the whole space stands
        // for it then.
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                if (std::abs(axes[i] * axes[j]) > 1e-3) {
                    constexpr double everywhere = 1e12;
                    return std::pair(P3(-everywhere, -everywhere, -everywhere), P3(everywhere, everywhere, everywhere));
                }
        const P3 origin(body->CubePos);
        for (int corner = 0; corner < 8; ++corner) {
            P3 p = origin;
            for (int i = 0; i < 3; ++i)
                if (corner & (1 << i))
                    p = p + axes[i] * along[i];
            take(p);
        }
        return box;
    }
    if (!dynamic_cast<const RcRR_t_*>(&e))
        return std::nullopt;
    take(P3(e.open(0).aPos));
    take(P3(e.open(1).aPos));
    return box;
}

}  // namespace

namespace {

/// The side of a square of the plan the connect sorts the net by, internal units (1 m).
constexpr std::int32_t cellSide = 2000;

std::int64_t cellKey(std::int64_t x, std::int64_t y) {
    return (x << 32) ^ (y & 0xffffffff);
}

std::int64_t cellOf(double at) {
    return static_cast<std::int64_t>(std::floor(at / cellSide));
}

/// Whether the element is one a way can run through: a pipe, or a kind that carries a body (a boiler, a consumer,
/// the radiators).
bool canBeRunThrough(const ZqElementsABC_t_& e) {
    switch (e.getKind()) {
    case RcElem_RR:
    case RcElem_RKES:
    case RcElem_RVB:
    case RcElem_RHK:
    case RcElem_RHKE: return true;
    default: return false;
    }
}

}  // namespace

void RcModeConnect_t_::index(const ZqElementsABC_t_& e) {
    if (!canBeRunThrough(e))
        return;
    const auto box = boxOf(e);
    if (!box)
        return;
    const std::int64_t x0 = cellOf(box->first.x - clearance), x1 = cellOf(box->second.x + clearance);
    const std::int64_t y0 = cellOf(box->first.y - clearance), y1 = cellOf(box->second.y + clearance);
    // A body of skewed axes, or one of a size no net has, is looked at for every way.
    constexpr std::int64_t widest = 4096;
    if (x1 - x0 > widest || y1 - y0 > widest) {
        oGrid->everywhere.push_back(e.getId());
        return;
    }
    for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y)
            oGrid->cells[cellKey(x, y)].push_back(e.getId());
}

void RcModeConnect_t_::gatherNear(const Way& corners, double reach) {
    const auto& items = container().elements().items();
    if (!oGrid || bCheckedOutside) {
        oGrid = Grid{};
        for (const ZqElementsABC_t_* e : items)
            index(*e);
    } else {
        // What the consumer before changed lay in its box: it was gathered for it. What was laid since has the
        // higher ids.
        if (oNear)
            for (const std::uint32_t id : oNear->ids)
                if (const ZqElementsABC_t_* e = container().elements().getElem(id))
                    index(*e);
        for (auto laid = std::upper_bound(items.begin(), items.end(), oGrid->lastId,
                                          [](std::uint32_t id, const ZqElementsABC_t_*e) { return id < e->getId(); });
             laid != items.end(); ++laid)
            index(**laid);
    }
    oGrid->lastId = items.empty() ? 0 : items.back()->getId();
    bCheckedOutside = false;

    Near near;
    near.lo.fill(std::numeric_limits<double>::max());
    near.hi.fill(std::numeric_limits<double>::lowest());
    for (const ZqVectorLong_t_& c : corners) {
        const double at[3] = {double(c.x), double(c.y), double(c.z)};
        for (int i = 0; i < 3; ++i) {
            near.lo[i] = std::min(near.lo[i], at[i] - reach);
            near.hi[i] = std::max(near.hi[i], at[i] + reach);
        }
    }
    std::vector<std::uint32_t> candidates = oGrid->everywhere;
    for (std::int64_t x = cellOf(near.lo[0]); x <= cellOf(near.hi[0]); ++x)
        for (std::int64_t y = cellOf(near.lo[1]); y <= cellOf(near.hi[1]); ++y)
            if (const auto cell = oGrid->cells.find(cellKey(x, y)); cell != oGrid->cells.end())
                candidates.insert(candidates.end(), cell->second.begin(), cell->second.end());
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    // The squares hold where an element reached when it was sorted in; whether it reaches into the box is asked
    // of it as it is now.
    for (const std::uint32_t id : candidates) {
        const ZqElementsABC_t_* e = container().elements().getElem(id);
        const auto box = e ? boxOf(*e) : std::nullopt;
        if (!box)
            continue;
        const double lo[3] = {box->first.x, box->first.y, box->first.z};
        const double hi[3] = {box->second.x, box->second.y, box->second.z};
        bool meets = true;
        for (int i = 0; i < 3; ++i)
            meets = meets && lo[i] <= near.hi[i] + clearance && hi[i] >= near.lo[i] - clearance;
        if (meets)
            near.ids.push_back(id);
    }
    near.lastId = oGrid->lastId;
    oNear = std::move(near);
}

const ZqElementsABC_t_* RcModeConnect_t_::passedThrough(const Way& way, const ZqElementsABC_t_* own,
                                                        const std::unordered_set<const ZqElementsABC_t_*>& passedOver) {
    std::size_t leg = 0;
    const auto through = [&](const P3& a, const P3& b, ZqElementsABC_t_* e) {
        if (e == own || passedOver.count(e))
            return false;
        // Along a face a leg may run, and from a connection on a face away from the body.
        if (const auto* body = dynamic_cast<const ZqCubeLikeABC_t_*>(e))
            return body->runsThrough(way[leg], way[leg + 1]);
        return dynamic_cast<const RcRR_t_*>(e) && legPassesPipe(a, b, e->open(0).aPos, e->open(1).aPos);
    };
    const auto inNear = [this](const P3& p) {
        const double at[3] = {p.x, p.y, p.z};
        for (int i = 0; i < 3; ++i)
            if (at[i] < oNear->lo[i] || at[i] > oNear->hi[i])
                return false;
        return true;
    };
    for (std::size_t k = 0; k + 1 < way.size(); ++k) {
        leg = k;
        const P3 a(way[k]), b(way[k + 1]);
        if (oNear && inNear(a) && inNear(b)) {
            // A leg inside the box comes within reach only of what was gathered for it and of what was laid
            // since, both in the order of their ids, as the whole net would be walked. A pipe united with one laid
            // since meets it at a point in the box, so it was gathered.
            for (const std::uint32_t id : oNear->ids)
                if (ZqElementsABC_t_* e = container().elements().getElem(id); e && through(a, b, e))
                    return e;
            const auto& items = container().elements().items();
            auto laid = std::upper_bound(items.begin(), items.end(), oNear->lastId,
                                         [](std::uint32_t id, const ZqElementsABC_t_* e) { return id < e->getId(); });
            for (; laid != items.end(); ++laid)
                if (through(a, b, *laid))
                    return *laid;
            continue;
        }
        // Outside the box what this consumer lays may change what was not gathered for it.
        bCheckedOutside = true;
        for (ZqElementsABC_t_* e : container().elements())
            if (through(a, b, e))
                return e;
    }
    return nullptr;
}

std::unordered_set<const ZqElementsABC_t_*> RcModeConnect_t_::strandElements(std::uint32_t consumerId) {
    std::unordered_set<const ZqElementsABC_t_*> on;
    ZqElementsABC_t_* consumer = container().elements().getElem(consumerId);
    if (!consumer)
        return on;
    on.insert(consumer);
    for (std::uint16_t n = 0; n < 2 && n < consumer->getOpenCount(); ++n) {
        ZqElementsABC_t_* from = consumer;
        ZqElementsABC_t_* e = consumer->open(n).pNeighbour;
        while (e && e->getOpenCount() == 2 && on.insert(e).second) {
            const std::uint16_t back = e->getOpenNumberOf(from->getId());
            if (back == bldmodel::ZqNoOpen)
                break;
            from = e;
            e = e->open(e->otherEnd(back)).pNeighbour;
        }
    }
    return on;
}

bool RcModeConnect_t_::noteCrossing() {
    for (ZqElementsABC_t_* tried : container().elements()) {
        if (!tried->getWorkFlag(ZqElementsABC_t_::ZqWork_Adding) || !dynamic_cast<const RcRR_t_*>(tried))
            continue;
        if (const ZqElementsABC_t_* e = passedThrough({tried->open(0).aPos, tried->open(1).aPos}, tried)) {
            sCrossed = throughWhat(*e);
            const bool supply = isPipeOfSide(tried, true);
            nCrossedSide = isPipeOfSide(e, !supply) ? (supply ? 1 : -1) : 0;
            return true;
        }
    }
    return false;
}

bool RcModeConnect_t_::bridge(std::uint32_t consumerId, const ZqVectorLong_t_& A, const ZqVectorLong_t_& B,
                              const ZqVectorLong_t_& backA, const ZqVectorLong_t_& backB, std::int32_t crossingSide) {
    // From where the strands end now, above a riser pair when one was laid.
    ZqElementsABC_t_* consumer = container().elements().getElem(consumerId);
    if (!consumer || consumer->getOpenCount() < 2)
        return false;
    ZqVectorLong_t_ ends[2];
    ZqElementsABC_t_* lastOf[2] = {nullptr, nullptr};
    std::uint16_t lastOpen[2] = {0, 0};
    for (std::uint16_t n = 0; n < 2; ++n) {
        ZqElementsABC_t_* e = consumer;
        std::uint16_t open = n;
        const bldmodel::ZqOpenPoint_t_& o = consumer->open(n);
        if (o.hasNeighbour() && o.pNeighbour) {
            e = o.pNeighbour;
            open = e->getOpenNumberOf(consumerId);
            if (open == bldmodel::ZqNoOpen || !followStrand(e, open))
                return false;
        }
        ends[n] = e->open(open).aPos;
        lastOf[n] = e;
        lastOpen[n] = open;
    }
    Way supplyWay{ends[0], bldmodel::ZqWqInterface_t_::projectPoint(A, B, ends[0])};
    Way returnWay{ends[1], bldmodel::ZqWqInterface_t_::projectPoint(backA, backB, ends[1])};
    // Unless a trial told it, the side that crosses is the one whose straight way runs through a main of the other.
    if (crossingSide == 0) {
        const ZqElementsABC_t_* bySupply = passedThrough(supplyWay);
        const ZqElementsABC_t_* byReturn = passedThrough(returnWay);
        if (bySupply && isPipeOfSide(bySupply, false) && !byReturn)
            crossingSide = 1;
        else if (byReturn && isPipeOfSide(byReturn, true) && !bySupply)
            crossingSide = -1;
        else
            return false;
    }
    const bool supplyCrosses = crossingSide > 0;
    // The crossing side bridges the other main at the pair spacing above it and comes down onto its own; under it
    // where the way over is not clear. A strand that comes down plumb past the bridge's height (the riser laid to
    // the mains' height) leaves its riser there: its last pipe is drawn back to the bridge, rather than the bridge
    // climbing back up beside it or diving under the mains, below the floor they lie on.
    Way& crossing = supplyCrosses ? supplyWay : returnWay;
    const ZqVectorLong_t_ from = crossing.front();
    const ZqVectorLong_t_ foot = crossing.back();
    const int k = supplyCrosses ? 0 : 1;
    ZqElementsABC_t_* const last =
        lastOf[k] != consumer && lastOf[k]->getWorkFlag(ZqElementsABC_t_::ZqWork_Pipe) && lastOf[k]->getOpenCount() == 2
            ? lastOf[k]
            : nullptr;
    const ZqVectorLong_t_ lastFrom = last ? last->open(last->otherEnd(lastOpen[k])).aPos : from;
    for (const std::int32_t side : {1, -1}) {
        std::int32_t level = foot.z + side * container().lDoubleDistance;
        if (std::abs(std::int64_t(level) - from.z) < shortestRiser)
            level = from.z;
        const bool leavesRiser = last && lastFrom.x == from.x && lastFrom.y == from.y && level != from.z &&
                                 (std::int64_t(level) - from.z) * (std::int64_t(lastFrom.z) - from.z) > 0 &&
                                 std::abs(std::int64_t(lastFrom.z) - from.z) > std::abs(std::int64_t(level) - from.z);
        const ZqVectorLong_t_ start = leavesRiser ? ZqVectorLong_t_(from.x, from.y, level) : from;
        crossing = {start};
        if (level != start.z)
            crossing.push_back({start.x, start.y, level});
        crossing.push_back({foot.x, foot.y, level});
        crossing.push_back(foot);
        const ZqElementsABC_t_* e = passedThrough(supplyWay);
        if (!e)
            e = passedThrough(returnWay);
        if (!e) {
            sCrossed.clear();
            nCrossedSide = 0;
            if (leavesRiser && !drawStrandBack(last->getId(), lastOpen[k], start))
                return false;
            return layWays(supplyWay, returnWay);
        }
        sCrossed = throughWhat(*e);
    }
    return false;
}

bool RcModeConnect_t_::layWays(const Way& supplyWay, const Way& returnWay) {
    // Pipe by pipe, each joined to the one before it and the last to its main; tried first and taken back, then
    // laid for good, as a pair is.
    const auto lay = [&](bool bDown) {
        for (const bool supply : {true, false}) {
            const Way& way = supply ? supplyWay : returnWay;
            for (std::size_t k = 0; k + 1 < way.size(); ++k) {
                ZqElementsABC_t_* pipe = newPipe(container(), supply);
                pipe->open(0).aPos = way[k];
                pipe->open(1).aPos = way[k + 1];
                setGreenMouse();
                if (!add(pipe, bDown, true) || !pipe || joinsOtherSide(pipe, supply))
                    return false;
            }
        }
        return bDown || !noteCrossing();
    };
    const bool trial = lay(false);
    undraw();
    setGreenMouse();
    return trial && lay(true);
}

bool RcModeConnect_t_::nameSpecialRadiators(corelib::ZqFrame_t_& frame) {
    // A special radiator is joined by its own pair from the valve, never by the connect: it is named, not passed
    // over.
    bool named = false;
    std::set<std::uint32_t> bodies;
    for (std::uint32_t id : container().selected()) {
        ZqElementsABC_t_* e = container().elements().getElem(id);
        // Its valve chosen alone stands for it as well; chosen with it, it is named once.
        if (auto* valve = dynamic_cast<const RcRVEE_t_*>(e))
            e = valve->getJoined();
        const auto* radiator = dynamic_cast<const RcRHKE_t_*>(e);
        if (!radiator || !bodies.insert(radiator->getId()).second)
            continue;
        id = radiator->getId();
        // The body's own openings stay free: its valve carries it in the net, and the valve's strands tell whether
        // it still waits for its connection. One joined already is passed over as a joined radiator is.
        const RcRVEE_t_* valve = radiator->valve();
        if (hasOpenStrand(valve ? valve->getId() : id)) {
            frame.ZqErrorMsg(
                corelib::ZqModulRC, RCALC_RE_NOT_AUTO_CONNECTED, corelib::ZqErrKindError,
                {core::Variant(static_cast<std::int32_t>(id)),
                 core::Variant(QStringLiteral("ein Sonderheizkörper wird nicht automatisch angeschlossen"))});
            named = true;
        }
    }
    return named;
}

void RcModeConnect_t_::joinEach(const ZqVectorLong_t_& A, const ZqVectorLong_t_& B, corelib::ZqFrame_t_& frame) {
    aLooped.clear();
    oNear.reset();
    oGrid.reset();
    std::uint32_t last = 0;
    std::uint32_t consumerId = 0;
    ZqElementsABC_t_* end = nullptr;
    std::uint16_t endOpen = 0;
    std::optional<std::pair<ZqVectorLong_t_, ZqVectorLong_t_>> returnLine;
    while (findUnlinkedConsumer(consumerId, end, endOpen, last)) {
        const ZqVectorLong_t_ E = end->open(endOpen).aPos;
        const ZqVectorLong_t_ R = vReturnEnd;
        // The return main is looked up for each consumer: the tees laid for the ones before divide it anew. Once
        // its line is known, the piece across from the consumer is found where the consumer meets that line; the
        // whole net is walked only for the first consumer and when nothing lies there.
        ZqVectorLong_t_ backA, backB;
        const ZqElementsABC_t_* back =
            returnLine ? returnPieceAcross(returnLine->first, returnLine->second, R) : nullptr;
        if (!back)
            back = findReturnMain(A, B, R);
        if (back)
            returnLine = std::pair(back->open(0).aPos, back->open(1).aPos);
        const bool hasReturn = back != nullptr;
        if (back) {
            backA = back->open(0).aPos;
            backB = back->open(1).aPos;
        }
        const ZqVectorLong_t_ F = bldmodel::ZqWqInterface_t_::projectPoint(A, B, E);
        // The return strand goes to the return main beside the clicked supply, or keeps its distance.
        const ZqVectorLong_t_ G = hasReturn ? bldmodel::ZqWqInterface_t_::projectPoint(backA, backB, R) : R + (F - E);
        const ZqVectorLong_t_ up(E.x, E.y, F.z);
        // Every way of this consumer runs between its strands' ends and the mains across from them, at most a
        // pair spacing above, below or beside them on its bridges.
        gatherNear({E, R, F, G}, 2.0 * container().lDoubleDistance + 2 * clearance);
        // The nearest point of the main's line may lie beyond its ends: a pair laid there would end in free
        // space and join the consumer no more than before, so nothing is laid.
        QString refused;
        // The clicked pipe may be one piece of a main that tees divide: the consumer lies beyond the main's end
        // only when no piece of the main lies across from it.
        const bool onSupply = onStretch(A, B, F) || pieceAcross(A, B, E, true);
        if (!onSupply) {
            refused = QStringLiteral("er liegt hinter dem Ende der Vorlaufleitung");
        } else if (hasReturn && !onStretch(backA, backB, G)) {
            refused = QStringLiteral("er liegt hinter dem Ende der Rücklaufleitung");
        } else {
            // Up or down to the main's height first; what is laid for good stays when the next pair fails. The
            // height is that of the point of the main across from the strand's end, whichever way the main was
            // drawn. However little the strand's end lies off it, the riser is laid: a pair straight across would
            // climb to the main.
            bool laid = true;
            ZqVectorLong_t_ across = E;
            sCrossed.clear();
            nCrossedSide = 0;
            const bool riser = F.z != E.z;
            // The supply of each pair goes as given: where it runs through a pipe or a body, other than the return
            // main it may bridge and the consumer's own strands, that pair is not tried. What was laid for good
            // before it stays.
            const auto supplyBlocked = [&](const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
                const ZqElementsABC_t_* e = passedThrough({from, to}, nullptr, strandElements(consumerId));
                if (!e || (hasReturn && isPipeOfSide(e, false)))
                    return false;
                sCrossed = throughWhat(*e);
                return true;
            };
            // A strand whose last pipe runs straight up or down on past the main's height would have its riser
            // run back along that pipe: the pipe is drawn back to the main's height instead.
            bool runsOn = false;
            if (riser && end->getWorkFlag(ZqElementsABC_t_::ZqWork_Pipe)) {
                const ZqVectorLong_t_ S = end->open(end->otherEnd(endOpen)).aPos;
                runsOn = S.x == E.x && S.y == E.y && (S.z > E.z) == (F.z > E.z) &&
                         std::abs(std::int64_t(S.z) - E.z) > std::abs(std::int64_t(F.z) - E.z);
            }
            if (runsOn)
                laid = drawStrandBack(end->getId(), endOpen, up);
            else if (riser)
                laid = !supplyBlocked(E, up) && layPair(E, up);
            across = up;
            if (laid && across != F) {
                laid = !supplyBlocked(across, F) && layPair(across, F);
                // Mains side by side at one height: the pair from the supply's side would run its return through
                // the supply main, the one from the return's side its supply through the return main; where the
                // mains lie wide apart the fitting refuses such a pair for joining the two sides. The pipe to the
                // far main bridges the near one instead.
                if (!laid && hasReturn && (nCrossedSide != 0 || sCrossed.isEmpty()))
                    laid = bridge(consumerId, A, B, backA, backB, nCrossedSide);
            }
            if (!sCrossed.isEmpty())
                refused = sCrossed;
            else if (!laid)
                refused = QStringLiteral("seine Anschlussleitung kann dort nicht gelegt werden");
            else if (hasOpenStrand(consumerId))
                refused = QStringLiteral("einer seiner Stränge bliebe offen");
        }
        if (!refused.isEmpty()) {
            frame.ZqErrorMsg(corelib::ZqModulRC, RCALC_RE_NOT_AUTO_CONNECTED, corelib::ZqErrKindError,
                             {core::Variant(static_cast<std::int32_t>(consumerId)), core::Variant(refused)});
            setGreenMouse();
        }
    }
    oNear.reset();
    oGrid.reset();
    nameSpecialRadiators(frame);
    // A strand that runs back into its consumer can be joined nowhere; the user must open it first.
    for (std::uint32_t id : aLooped)
        frame.ZqErrorMsg(corelib::ZqModulRC, RCALC_RE_NOT_AUTO_CONNECTED, corelib::ZqErrKindError,
                         {core::Variant(static_cast<std::int32_t>(id)),
                          core::Variant(QStringLiteral("sein Strang läuft in ihn zurück"))});
}

void RcModeConnect_t_::connectAll() {
    corelib::ZqFrame_t_ frame;
    try {
        ZqElementsABC_t_* pipe = pWork;
        ZQ_CHECK(pipe);
        // The mode shows the selection itself; its highlight goes before the net changes, since committing the step
        // voids the selection and nothing would take the highlight back afterwards.
        pData->drawSelection(false);
        // The ends are taken as they are at the click: the tees laid on the way divide the clicked pipe.
        const ZqVectorLong_t_ A = pipe->open(0).aPos;
        const ZqVectorLong_t_ B = pipe->open(1).aPos;
        joinEach(A, B, frame);
    } catch (...) {
        // An error half-way keeps what was laid for good before it as the connect's own step, as a refused
        // consumer does: left unended, the next pointer event would run the connect again from the start, and an
        // Escape would take the pipes out of the net while the next undo took back the step before them. The
        // error goes on to be shown; no word of a connect that went through follows it.
        undraw();
        endMode(new bldmodel::ZqModeFree_t_(container()), true);
        throw;
    }
    endMode(new bldmodel::ZqModeFree_t_(container()), true);
    // A connect that joined nothing leaves the selection usable, for instance to join the same radiators again once
    // they have been moved: it stays drawn, in the free mode too, until a mode that does not show it takes over.
    // One that changed the net has voided it, and its highlight went with the change.
    if (ZqModeABC_t_* free = container().currentMode(); free && pData && container().hasSelected()) {
        free->setFlag(ZqModeFlag_ShowsSelection);
        pData->drawSelection(true);
    }
    // The window hears of every connect, also of one that joined all, so that it tells what the last one did.
    corelib::CZqErrList list;
    frame.copyList(list, true);
    if (auto* link = dynamic_cast<RcLinkContainer_t_*>(&container().link()); link && link->pEvents)
        link->pEvents->raiseConnectedErrors(list);
}

namespace {

/// A height as the status line shows it, in metres to the centimetre; what rounds to nought is nought.
QString metres(std::int32_t z) {
    const double shown = std::round(double(z) / corelib::internalUnitsPerMetre * 100.0) / 100.0;
    return QLocale().toString(shown == 0 ? 0.0 : shown, 'f', 2);
}

}  // namespace

ZqElementsABC_t_* RcModeConnect_t_::supplyBeside(ZqElementsABC_t_& back) {
    const ZqVectorLong_t_ at = back.get3dPos(*pData, aMouse.aMousePos);
    const ZqVectorFloat_t_ along = ZqVectorFloat_t_(back.open(1).aPos - back.open(0).aPos).norm();
    // The supply of a pair runs at the window's pair spacing beside its return; one drawn by hand a little wider
    // is still the one meant. Further off, or on another floor, it is another main.
    float nearest = 2.0F * static_cast<float>(container().lDoubleDistance);
    ZqElementsABC_t_* beside = nullptr;
    for (ZqElementsABC_t_* e : container().elements()) {
        if (e->getKind() != RcElem_RR || !isPipeOfSide(e, true) || e->getWorkFlag(ZqElementsABC_t_::ZqWork_Adding) ||
            !e->isVisible(*pData, -1))
            continue;
        const ZqVectorLong_t_& p0 = e->open(0).aPos;
        const ZqVectorLong_t_& p1 = e->open(1).aPos;
        if (p0 == p1 || (ZqVectorFloat_t_(p1 - p0).norm() % along).len() > 1e-3F)
            continue;
        const ZqVectorLong_t_ foot = bldmodel::ZqWqInterface_t_::projectPoint(p0, p1, at);
        const float distance = ZqVectorFloat_t_(foot - at).len();
        if (onStretch(p0, p1, foot) && distance <= nearest) {
            nearest = distance;
            beside = e;
        }
    }
    return beside;
}

RcModeConnect_t_::Pick RcModeConnect_t_::pickSupply(const ZqVectorLong_t_* strandEnd) {
    Pick pick;
    if (!pData)
        return pick;
    ZqElementsABC_t_* under = pData->findElem(aMouse.aMousePos, true, false);
    const auto height = [&](ZqElementsABC_t_* e) { return e->get3dPos(*pData, aMouse.aMousePos).z; };
    // In plan the mains of several floors lie over one another: of the supply pipes under the pointer the one
    // nearest in height to the consumers is meant, the one the pick chose when they lie equally near.
    std::vector<ZqElementsABC_t_*> supplies;
    ZqElementsABC_t_* back = nullptr;
    for (ZqElementsABC_t_* e : container().found()) {
        if (e->getKind() != RcElem_RR || !e->isVisible(*pData, -1))
            continue;
        if (isPipeOfSide(e, true))
            supplies.push_back(e);
        else if (!back && isPipeOfSide(e, false))
            back = e;
    }
    if (!supplies.empty()) {
        pick.pipe = std::find(supplies.begin(), supplies.end(), under) != supplies.end() ? under : supplies.front();
        if (strandEnd) {
            const auto off = [&](ZqElementsABC_t_* e) { return std::abs(std::int64_t(height(e)) - strandEnd->z); };
            for (ZqElementsABC_t_* e : supplies)
                if (off(e) < off(pick.pipe))
                    pick.pipe = e;
        }
        pick.detail =
            QStringLiteral("An Vorlaufleitung %1 in %2 m Höhe.").arg(pick.pipe->getId()).arg(metres(height(pick.pipe)));
        if (supplies.size() > 1)
            pick.detail += QStringLiteral(" Von %1 übereinander die den Verbrauchern nächste.").arg(supplies.size());
        return pick;
    }
    // A return main under the pointer stands for the supply main beside it: at usual zooms the two lie too few
    // pixels apart for the pointer to catch the supply by itself. A pipe of no side is taken as it is.
    if (back) {
        pick.pipe = supplyBeside(*back);
        pick.detail =
            pick.pipe ? QStringLiteral("An Vorlaufleitung %1 neben Rücklaufleitung %2, in %3 m Höhe.")
                            .arg(pick.pipe->getId())
                            .arg(back->getId())
                            .arg(metres(height(pick.pipe)))
                      : QStringLiteral("Rücklaufleitung %1, neben ihr liegt keine Vorlaufleitung.").arg(back->getId());
        return pick;
    }
    if (under && under->getKind() == RcElem_RR)
        pick.pipe = under;
    return pick;
}

void RcModeConnect_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0: initMinMode(ZqModeFlag_AlwaysTie | ZqModeFlag_ShowsSelection); break;
        case 1: {
            std::uint32_t last = 0;
            std::uint32_t id = 0;
            ZqElementsABC_t_* end = nullptr;
            std::uint16_t endOpen = 0;
            aLooped.clear();
            if (!findUnlinkedConsumer(id, end, endOpen, last) && aLooped.empty()) {
                // Told by the next step: the window runs it at once, once the switch to this mode has ended.
                nCounter += 2;
                bRepeat = false;
                break;
            }
            const Pick pick = pickSupply(end ? &end->open(endOpen).aPos : nullptr);
            pWork = pick.pipe;
            if (bDown && pWork && pWork->getKind() == RcElem_RR) {
                nCounter = 2;
                break;
            }
            if (bDown) {
                // A click beside every supply pipe joins nothing.
                setRedMouse();
                errorBeep();
            }
            if (pWork && pWork->getKind() == RcElem_RR) {
                setGreenMouse();
                // The cursor goes where the marker shows the pipe, so that the status line tells that point.
                aMouse.vCur = pWork->get3dPos(*pData, aMouse.aMousePos);
                setMouse(aMouse.vCur);
                showMouse(true);
            } else {
                showMouse(false);
                setRedMouse();
            }
            showUserInfo(RcUserInfo_K_V_pipe_to_connect, RcUserInfo_go_V_pipe_for_connect, pick.detail);
            bRepeat = false;
            break;
        }
        case 2:
            bRepeat = false;
            connectAll();
            return;
        case 3: {
            bRepeat = false;
            auto* link = dynamic_cast<RcLinkContainer_t_*>(&container().link());
            // A selection of special radiators alone has consumers with open connections, which the connect does
            // not join: the user hears why, as in a mixed selection.
            corelib::ZqFrame_t_ frame;
            if (nameSpecialRadiators(frame)) {
                corelib::CZqErrList list;
                frame.copyList(list, true);
                if (link && link->pEvents)
                    link->pEvents->raiseConnectedErrors(list);
            } else if (link && link->pEvents) {
                link->pEvents->raiseShowNoUnlinkedHkSelected();
            }
            endMode(new bldmodel::ZqModeSelect_t_(container()), false);
            return;
        }
        default: unreachable("RcModeConnect_t_");
        }
    }
}

}  // namespace pipecalc
