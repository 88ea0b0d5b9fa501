#include "bldmodel/net/inscriptions.h"

#include "bldmodel/net/calc_data.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/net_view.h"
#include "bldmodel/net/search_list.h"
#include "bldmodel/records/settings.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/errors/switches.h"
#include "datalink/units/units.h"
#include "platform/core/locale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace bldmodel {

void Zq3dInscriptionContainer_t_::initDebugFlags() {
    static constexpr std::pair<const char*, std::uint32_t> switches[] = {
        {"3D debug flags", DebugFlag_Flags},
        {"3D debug flags-base", DebugFlag_Base},
        {"3D debug flags-vecs", DebugFlag_Vecs},
    };
    nShowFlags = 0;
    for (const auto& [name, bit] : switches)
        if (!corelib::zq_ini::readDebugIni(QString::fromLatin1(name), QStringLiteral("off"), QStringLiteral("off")))
            nShowFlags |= bit;
}

Zq3dInscription_t_::Zq3dInscription_t_(std::int32_t info, const QString& caption, const QString& value,
                                       const core::Variant& v)
    : lInfo(info), vValue(v) {
    aCell[0].sText = caption.trimmed();
    aCell[1].sText = value.trimmed();
}

Zq3dInscription_t_::Zq3dInscription_t_(std::int32_t info, const QString& caption, const QString& value,
                                       const core::Variant& v, const QString& unit)
    : Zq3dInscription_t_(info, caption, value, v) {
    aCell[1].sText += " " + unit;
}

void Zq3dInscriptionContainer_t_::reset() {
    aLines.clear();
    nCursor = 0;
    bTestReady = false;
}

const Zq3dInscription_t_* Zq3dInscriptionContainer_t_::first() {
    nCursor = 0;
    return next();
}

const Zq3dInscription_t_* Zq3dInscriptionContainer_t_::next() {
    return nCursor < aLines.size() ? &aLines[nCursor++] : nullptr;
}

bool Zq3dInscriptionContainer_t_::offer() {
    if (bTestMode) {
        bTestReady = true;
        return false;
    }
    return true;
}

namespace {

/// A flag's distance from its element is a length on the screen in hundredths of a millimetre, so that it
/// stays the same at every zoom; a pixel is taken as a 96-dpi one.
constexpr double screenUnitsPerPixel = 2540.0 / 96.0;

/// The distance in the units of the standard projection at the view's zoom (pixels per unit).
double projectionUnits(const ZqNetViewABC_t_& data, float distance) {
    return distance / screenUnitsPerPixel / double(data.getZoom());
}

}  // namespace

void Zq3dInscriptionContainer_t_::setDirSame(ZqNetViewABC_t_& data, const ZqVectorFloat_t_& dir, float distance) {
    const ZqVectorLong_t_ tip(ZqVectorFloat_t_(dir.norm() * 1000.0f));
    const ZqPoint_t_ p = data.projectionStandard(tip);
    const double len = std::sqrt(double(p.x) * p.x + double(p.y) * p.y);
    const double units = projectionUnits(data, distance);
    aOffset =
        len > 0 ? ZqPoint_t_(std::int32_t(std::lround(p.x / len * units)), std::int32_t(std::lround(p.y / len * units)))
                : ZqPoint_t_(0, -std::int32_t(std::lround(units)));
}

void Zq3dInscriptionContainer_t_::setDirPerpendicular(ZqNetViewABC_t_& data, const ZqVectorFloat_t_& dir,
                                                      float distance) {
    const ZqVectorLong_t_ tip(ZqVectorFloat_t_(dir.norm() * 1000.0f));
    const ZqPoint_t_ p = data.projectionStandard(tip);
    const double len = std::sqrt(double(p.x) * p.x + double(p.y) * p.y);
    const double units = projectionUnits(data, distance);
    // To the side of the line on the screen; a line seen end on takes the text above.
    aOffset = len > 0 ? ZqPoint_t_(std::int32_t(std::lround(-p.y / len * units)),
                                   std::int32_t(std::lround(p.x / len * units)))
                      : ZqPoint_t_(0, -std::int32_t(std::lround(units)));
}

void Zq3dInscriptionContainer_t_::setDirBetween(ZqNetViewABC_t_& data, const ZqVectorFloat_t_& a,
                                                const ZqVectorFloat_t_& b, float distance) {
    ZqVectorFloat_t_ between = a.norm() + b.norm();
    if (between.isZero())
        between = ZqVectorFloat_t_(0, 0, 1) % a;
    setDirSame(data, between, distance);
}

namespace {

/// A number in the unit its item names (a nominal size in millimetres, a mass flow in kg/h …); the elements
/// hand over what they store. An item without a unit, or with one the units do not list, shows the number as
/// stored, and so does a number the unit would carry beyond single precision.
core::Variant shownValue(const ZqInfo_t_& info, const core::Variant& value) {
    const auto kind = static_cast<datalink::Unit>(info.eUnitType);
    if (info.eUnitType < 0 || info.eUnitType >= static_cast<std::int32_t>(datalink::Unit::Relation) + 1 ||
        kind == datalink::Unit::Free || info.lUnitKind < 0 || info.lUnitKind >= datalink::CZqCMUnits::unitCount(kind))
        return value;
    try {
        return datalink::CZqCMUnits::GetValue(value.toFloat(), kind, info.lUnitKind);
    } catch (const std::exception&) {
        return value;
    }
}

}  // namespace

void Zq3dInscriptionContainer_t_::add(const QString& line, const core::Variant& value) {
    if (offer())
        aLines.emplace_back(-1, line, QString(), value);
}

void Zq3dInscriptionContainer_t_::add(const ZqInfo_t_& info, const core::Variant& value) {
    if (!offer())
        return;
    QString text;
    if (value.type() == core::Variant::Type::Float || value.type() == core::Variant::Type::Double) {
        // Rounded to the line's decimals, as the data form and the strand list round the same value.
        const core::Variant shown = shownValue(info, value);
        const int decimals = std::max(info.lPrec, std::int32_t(0));
        text = shown.type() == core::Variant::Type::Double ? core::fixedText(shown.toDouble(), decimals)
                                                           : core::fixedText(shown.toFloat(), decimals);
    } else {
        text = value.toString();
    }
    // A line without a value (a result the element does not hold) shows its caption alone, not a unit of nothing.
    if (info.bUnitOn && !info.sUnitText.isEmpty() && !text.trimmed().isEmpty())
        aLines.emplace_back(info.eName, info.sUserName, text, value, info.sUnitText);
    else
        aLines.emplace_back(info.eName, info.sUserName, text, value);
}

void Zq3dInscriptionContainer_t_::add(const ZqInfo_t_& info, const core::Variant& value, const QString& name) {
    if (offer())
        aLines.emplace_back(info.eName, info.sUserName, name, value);
}

void Zq3dInscriptionContainer_t_::add(const ZqInfo_t_& info, const corelib::ZqRaumNrTeile_t_& room) {
    const QString text = corelib::ZqRaumNr_t_(room).text();
    if (offer())
        aLines.emplace_back(info.eName, info.sUserName, text, core::Variant(text));
}

void Zq3dInscriptionContainer_t_::add(const ZqInfo_t_& info, const corelib::ZqRaumNrTeile_t_& room,
                                      const ZqCalcData_t_* calcData) {
    const QString name = calcData && calcData->roomName ? calcData->roomName(room).trimmed() : QString();
    if (offer())
        aLines.emplace_back(info.eName, info.sUserName, name, core::Variant(name));
}

void ZqNetViewABC_t_::flagDrawn(ZqElementsABC_t_& e) {
    if (Zq2dSearchListABC_t_* info = getInfoSearchList())
        info->add(&e);
}

bool ZqNetViewABC_t_::previewFlagPlace(ZqElementsABC_t_&, ZqRect_t_&) {
    return true;
}

double flagBesideReach(const ZqNetViewABC_t_& data) {
    return data.getZoom() > 0 ? projectionUnits(data, flagBesideDistance) : 0;
}

double strokeTouchReach(const ZqNetViewABC_t_& data) {
    return data.getZoom() > 0 ? strokeTouchPixels / double(data.getZoom()) : 0;
}

ZqFlagLeader_t_ flagLeader(const ZqPoint_t_& point, const ZqRect_t_* body, const ZqRect_t_& flag, double beside) {
    const auto nearestOf = [](const ZqRect_t_& r, const ZqPoint_t_& p) {
        return ZqPoint_t_(std::clamp(p.x, std::min(r.x1, r.x2), std::max(r.x1, r.x2)),
                          std::clamp(p.y, std::min(r.y1, r.y2), std::max(r.y1, r.y2)));
    };
    ZqFlagLeader_t_ leader{point, nearestOf(flag, point)};
    if (!leader.isEmpty() && body && body->isJustified() && body->isIn(point)) {
        // From the body's edge towards the flag; a flag over the body keeps the leader from the point.
        const ZqPoint_t_ edge = nearestOf(*body, leader.to);
        if (edge != leader.to) {
            leader.from = edge;
            leader.to = nearestOf(flag, edge);
        }
    }
    // No room beside asks only whether the leader has a length; that is asked for every place a flag tries.
    const double dx = double(leader.to.x - leader.from.x), dy = double(leader.to.y - leader.from.y);
    if (beside == 0 ? dx == 0 && dy == 0 : std::hypot(dx, dy) <= beside)
        return {point, point};
    return leader;
}

bool flagStandsBeside(const ZqPoint_t_& point, const ZqRect_t_* body, const ZqRect_t_& flag, double reach) {
    return flagLeader(point, body, flag, reach).isEmpty();
}

const ZqRect_t_* inscriptionBody(ZqElementsABC_t_& e, ZqNetViewABC_t_& data) {
    using E = ZqElementsABC_t_;
    return e.getWorkFlag(E::ZqWork_PointLike | E::ZqWork_Extra | E::ZqWork_Cube) ? &e.winData(data).aBox : nullptr;
}

namespace {

/// The square of the distance of `p` from the segment from `a` to `b`.
double squaredApart(const ZqPoint_t_& p, const ZqPoint_t_& a, const ZqPoint_t_& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    const double ex = double(p.x) - (a.x + t * dx), ey = double(p.y) - (a.y + t * dy);
    return ex * ex + ey * ey;
}

/// Whether the segments from `a` to `b` and from `c` to `d` have a point in common.
bool segmentsMeet(const ZqPoint_t_& a, const ZqPoint_t_& b, const ZqPoint_t_& c, const ZqPoint_t_& d) {
    const auto side = [](const ZqPoint_t_& p, const ZqPoint_t_& q, const ZqPoint_t_& r) {
        const double v = (double(q.x) - p.x) * (double(r.y) - p.y) - (double(q.y) - p.y) * (double(r.x) - p.x);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    };
    const auto within = [](const ZqPoint_t_& p, const ZqPoint_t_& q, const ZqPoint_t_& r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    const int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
    if (s1 * s2 < 0 && s3 * s4 < 0)
        return true;
    return (s1 == 0 && within(a, b, c)) || (s2 == 0 && within(a, b, d)) || (s3 == 0 && within(c, d, a)) ||
           (s4 == 0 && within(c, d, b));
}

/// Whether the segments from `a` to `b` and from `c` to `d` meet or come nearer than `reach` to each other, so that
/// drawn on the screen they touch.
bool segmentsTouch(const ZqPoint_t_& a, const ZqPoint_t_& b, const ZqPoint_t_& c, const ZqPoint_t_& d, double reach) {
    if (segmentsMeet(a, b, c, d))
        return true;
    const double r2 = reach * reach;
    return squaredApart(a, c, d) < r2 || squaredApart(b, c, d) < r2 || squaredApart(c, a, b) < r2 ||
           squaredApart(d, a, b) < r2;
}

}  // namespace

namespace {

/// The width of the strip a leader's start keeps clear of the arrows of flows, a millimetre on the screen.
constexpr float leaderClearance = 100;  // hundredths of a millimetre on the screen

/// The visible elements whose drawing meets `around`; with `flowing`, those that show a flow.
std::vector<ZqElementsABC_t_*> elementsNear(ZqNetViewABC_t_& data, const ZqRect_t_& around, bool flowing) {
    std::vector<ZqElementsABC_t_*> out;
    if (const ZqElementList_t_* elements = data.getElemList())
        for (ZqElementsABC_t_* other : *elements)
            if ((!flowing || other->showsFlow()) && other->winData(data).aBox.isJustified() &&
                other->winData(data).aBox.intersect(around) && other->isVisible(data, -1))
                out.push_back(other);
    return out;
}

bool meetsArea(const ZqRect_t_& around, const ZqPoint_t_& a, const ZqPoint_t_& b) {
    return ZqWqInterface_t_::meetsWindow({around.x1, around.y1}, {around.x2, around.y2}, a, b);
}

/// The strokes of the arrows the elements other than `e` among `near` draw for their flows that meet `around`: those
/// of their line commands that are not the line itself.
ZqLeaderStart_t_::Strokes arrowsOf(const ZqElementsABC_t_& e, ZqNetViewABC_t_& data,
                                   const std::vector<ZqElementsABC_t_*>& near, const ZqRect_t_& around) {
    ZqLeaderStart_t_::Strokes out;
    for (ZqElementsABC_t_* other : near) {
        if (other == &e || !other->showsFlow())
            continue;
        ZqVectorLong_t_ a3, b3;
        const bool line = other->nearLine(a3, b3);
        const ZqPoint_t_ a = line ? data.projectionStandard(a3) : ZqPoint_t_(),
                         b = line ? data.projectionStandard(b3) : ZqPoint_t_();
        for (const ZqDrawCommandContainer_t_::Command& c : other->winData(data).aCommands.commands())
            if (c.kind == ZqDrawCommandContainer_t_::Kind::Line && !(line && c.a == a && c.b == b) &&
                !(line && c.a == b && c.b == a) && meetsArea(around, c.a, c.b))
                out.emplace_back(c.a, c.b);
    }
    return out;
}

/// The lines of the pipes among `near` that meet `around`.
ZqLeaderStart_t_::Strokes linesOf(const ZqElementsABC_t_& e, ZqNetViewABC_t_& data,
                                  const std::vector<ZqElementsABC_t_*>& near, const ZqRect_t_& around) {
    ZqLeaderStart_t_::Strokes out;
    for (ZqElementsABC_t_* other : near) {
        if (other == &e || inscriptionBody(*other, data))
            continue;
        ZqVectorLong_t_ a3, b3;
        if (!other->nearLine(a3, b3))
            continue;
        const ZqPoint_t_ a = data.projectionStandard(a3), b = data.projectionStandard(b3);
        if (meetsArea(around, a, b))
            out.emplace_back(a, b);
    }
    return out;
}

ZqRect_t_ widenedBy(const ZqRect_t_& r, double reach) {
    const std::int32_t by = std::int32_t(std::ceil(reach));
    return ZqRect_t_(r.x1 - by, r.y1 - by, r.x2 + by, r.y2 + by);
}

}  // namespace

ZqLeaderStart_t_ leaderStart(ZqElementsABC_t_& e, ZqNetViewABC_t_& data, const ZqPoint_t_& point,
                             const ZqElementsAround_t_& elementsAround) {
    const auto near = [&](const ZqRect_t_& around, bool flowing) {
        return elementsAround ? elementsAround(around, flowing) : elementsNear(data, around, flowing);
    };
    ZqLeaderStart_t_ start;
    start.touch = strokeTouchReach(data);
    if (const ZqRect_t_* body = inscriptionBody(e, data)) {
        start.body = *body;
        if (body->isJustified() && data.getZoom() > 0) {
            start.clearance = projectionUnits(data, leaderClearance);
            const ZqRect_t_ around = widenedBy(*body, start.clearance);
            start.strokes = arrowsOf(e, data, near(around, true), around);
            // Only beside the arrows of a flow do the lines count: on a net not calculated, a leader from a fitting
            // stays where it always started.
            if (!start.strokes.empty())
                start.others = linesOf(e, data, near(around, false), around);
        }
        return start;
    }
    ZqVectorLong_t_ a3, b3;
    if (!e.nearLine(a3, b3) || data.getZoom() <= 0) {
        start.places.push_back(point);
        return start;
    }
    const ZqPoint_t_ a = data.projectionStandard(a3), b = data.projectionStandard(b3);
    for (const ZqDrawCommandContainer_t_::Command& c : e.winData(data).aCommands.commands())
        if (c.kind == ZqDrawCommandContainer_t_::Kind::Line && !(c.a == a && c.b == b) && !(c.a == b && c.b == a))
            start.strokes.emplace_back(c.a, c.b);
    const double keep = projectionUnits(data, leaderClearance);
    start.clearance = keep;
    ZqRect_t_ drawn = e.winData(data).aBox;
    if (!drawn.isJustified()) {
        drawn = ZqRect_t_(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }
    const ZqRect_t_ around = widenedBy(drawn, projectionUnits(data, leaderArrowReach));
    start.others = arrowsOf(e, data, near(around, true), around);
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, length = std::hypot(dx, dy);
    if (!(length > 0)) {
        start.places.push_back(point);
        return start;
    }
    // Places on the line by their way from the point towards `b`. Each stroke keeps the stretch of the line it
    // spans, and a millimetre on the screen on either side, free of the leader's start: a start between the wings of
    // an arrow, however far from each, would send its leader across one.
    const double ux = dx / length, uy = dy / length;
    const auto along = [&](const ZqPoint_t_& p) { return (double(p.x) - point.x) * ux + (double(p.y) - point.y) * uy; };
    const auto at = [&](double s) {
        return ZqPoint_t_(point.x + std::int32_t(std::lround(ux * s)), point.y + std::int32_t(std::lround(uy * s)));
    };
    std::vector<std::pair<double, double>> kept;
    for (const auto& [from, to] : start.strokes) {
        const double s1 = along(from), s2 = along(to);
        kept.emplace_back(std::min(s1, s2) - keep, std::max(s1, s2) + keep);
    }
    const double first = along(a), last = along(b);
    // A body drawn over the line (a radiator dragged along a main, seen from above) hides the stretch beneath it: a
    // leader that reached the pipe there would end inside the body and seem to name it. Each keeps that stretch, and
    // a millimetre on the screen on either side, free of the leader's start as the strokes keep theirs.
    std::vector<std::pair<double, double>> hidden;
    for (ZqElementsABC_t_* other : near(widenedBy(drawn, keep), false)) {
        // A fitting drawn as a point (a tee) hides nothing.
        const ZqRect_t_* body = other != &e ? inscriptionBody(*other, data) : nullptr;
        if (!body || !body->isJustified() || body->x1 == body->x2 || body->y1 == body->y2)
            continue;
        const ZqRect_t_ over = widenedBy(*body, keep);
        double t0 = 0, t1 = 1;
        if (!ZqWqInterface_t_::clipStretch(over.x1, over.y1, over.x2, over.y2, a, b, t0, t1))
            continue;
        start.bodies.push_back(*body);
        const double s0 = first + t0 * (last - first), s1 = first + t1 * (last - first);
        hidden.emplace_back(std::min(s0, s1), std::max(s0, s1));
    }
    std::vector<std::pair<double, double>> all = kept;
    all.insert(all.end(), hidden.begin(), hidden.end());
    // Where other pipes' arrows lie near, the rest of the line, clear of the element's own strokes and of the bodies
    // over it, in steps of a millimetre on the screen and no more than a few hundred on a line long on the screen.
    if (!start.others.empty()) {
        constexpr double mostPlaces = 256;
        const double step = std::max({1.0, keep, (last - first) / mostPlaces});
        std::vector<double> ways;
        for (double s = 0; s <= last; s += step)
            ways.push_back(s);
        for (double s = -step; s >= first; s -= step)
            ways.push_back(s);
        std::stable_sort(ways.begin(), ways.end(), [](double p, double q) { return std::abs(p) < std::abs(q); });
        for (const double s : ways)
            if (std::none_of(all.begin(), all.end(), [&](const auto& k) { return k.first < s && s < k.second; }))
                start.spare.push_back(at(s));
    }
    // The places nearest to the point past the stretch around it that `by` keeps, joined where they overlap: the
    // point itself where nothing keeps it, none where the line is too short on the screen for a place past it.
    const auto placesPast = [&](const std::vector<std::pair<double, double>>& by) {
        double low = 0, high = 0;
        bool held = false;
        for (bool grown = true; grown;) {
            grown = false;
            for (const auto& [from, to] : by)
                if (from < high && to > low && (from < low || to > high || !held)) {
                    low = std::min(low, from);
                    high = std::max(high, to);
                    held = grown = true;
                }
        }
        if (!held)
            return std::vector<double>{0};
        std::vector<double> ways;
        if (high <= last)
            ways.push_back(high);
        if (low >= first)
            ways.push_back(low);
        std::sort(ways.begin(), ways.end(), [](double p, double q) { return std::abs(p) < std::abs(q); });
        return ways;
    };
    // How far a place lies outside the stretches `by` keeps; less than nothing inside one.
    const auto roomAt = [](const std::vector<std::pair<double, double>>& by, double s) {
        double least = std::numeric_limits<double>::infinity();
        for (const auto& [from, to] : by)
            least = std::min(least, std::max(from - s, s - to));
        return least;
    };
    std::vector<double> ways = placesPast(all);
    start.pointHidden = roomAt(hidden, 0) < -keep;
    // Where the bodies leave no place a millimetre clear (a short pipe beside a fitting's symbol), the place of the
    // line that lies farthest from them, where one lies outside them at all; where they hide all of it (a
    // radiator's connection seen from above, under its valve), the leader starts as it would without them.
    if (ways.empty() && !hidden.empty()) {
        constexpr int samples = 64;
        double best = first, most = -std::numeric_limits<double>::infinity();
        for (int k = 0; k <= samples; ++k)
            if (const double s = first + (last - first) * k / samples, room = roomAt(all, s); room > most)
                best = s, most = room;
        if (most > -keep)
            ways.push_back(best);
        else
            ways = placesPast(kept);
    }
    // Where the line is too short on the screen for a clear place, the end the strokes leave most room at.
    if (ways.empty())
        ways.push_back(roomAt(kept, first) >= roomAt(kept, last) ? first : last);
    for (const double s : ways)
        start.places.push_back(at(s));
    return start;
}

bool flagStandsBeside(const ZqPoint_t_& point, const ZqLeaderStart_t_& start, const ZqRect_t_& flag, double reach) {
    if (!start.pointHidden)
        return flagStandsBeside(point, start.body.isJustified() ? &start.body : nullptr, flag, reach);
    return flagLeader(point, start, flag, reach).isEmpty();
}

ZqPoint_t_ besidePoint(const ZqPoint_t_& point, const ZqLeaderStart_t_& start) {
    return start.pointHidden && !start.places.empty() ? start.places.front() : point;
}

namespace {

/// The leader from the edge of a body whose side towards the flag other elements' arrows run along or across: from
/// the place of the edge whose leader keeps `start.clearance` from every arrow at its start, meets none, passes them
/// by at least half that and leaves the body outwards, the shortest; failing such a place, the shortest that only
/// starts clear and meets none; `plain` where no place of the edge is so clear. With it, how clear it is: 2 all
/// along, 1 at its start, 0 not at all.
std::pair<ZqFlagLeader_t_, int> leaderClearOfArrows(const ZqLeaderStart_t_& start,
                                                    const ZqLeaderStart_t_::Strokes& strokes, const ZqRect_t_& flag,
                                                    const ZqFlagLeader_t_& plain) {
    const ZqRect_t_& body = start.body;
    const auto nearestOf = [&](const ZqPoint_t_& p) {
        return ZqPoint_t_(std::clamp(p.x, std::min(flag.x1, flag.x2), std::max(flag.x1, flag.x2)),
                          std::clamp(p.y, std::min(flag.y1, flag.y2), std::max(flag.y1, flag.y2)));
    };
    const double keep = start.clearance * start.clearance, pass = keep / 4;
    // 2: clear all along, 1: clear at its start and meeting no arrow, 0: neither.
    const auto clearance = [&](const ZqPoint_t_& from, const ZqPoint_t_& to) {
        int level = 2;
        for (const auto& [a, b] : strokes) {
            if (squaredApart(from, a, b) < keep || segmentsTouch(from, to, a, b, start.touch))
                return 0;
            if (std::min({squaredApart(to, a, b), squaredApart(a, from, to), squaredApart(b, from, to)}) < pass)
                level = 1;
        }
        return level;
    };
    if (clearance(plain.from, plain.to) == 2)
        return {plain, 2};
    // A leader that left the body through its inside would run across the symbol it names.
    const auto outwards = [&](const ZqPoint_t_& from, const ZqPoint_t_& to) {
        return (from.x == body.x1 && to.x <= body.x1) || (from.x == body.x2 && to.x >= body.x2) ||
               (from.y == body.y1 && to.y <= body.y1) || (from.y == body.y2 && to.y >= body.y2);
    };
    // Places along the edge, a few per millimetre, and no more than a few hundred on a body large on the screen.
    constexpr double mostPlaces = 256;
    const double width = double(body.x2) - body.x1, height = double(body.y2) - body.y1;
    const double step = std::max({1.0, start.clearance / 4, 2 * (width + height) / mostPlaces});
    ZqFlagLeader_t_ best = plain;
    int bestLevel = 0;
    double bestLength = std::numeric_limits<double>::infinity();
    const auto offer = [&](const ZqPoint_t_& from) {
        const ZqPoint_t_ to = nearestOf(from);
        if (from == to || !outwards(from, to))
            return;
        const int level = clearance(from, to);
        const double length = squaredApart(from, to, to);
        if (level > 0 && (level > bestLevel || (level == bestLevel && length < bestLength))) {
            best = {from, to};
            bestLevel = level;
            bestLength = length;
        }
    };
    const auto along = [&](const ZqPoint_t_& a, const ZqPoint_t_& b) {
        const double length = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
        const int n = int(std::ceil(length / step));
        for (int k = 0; k <= n; ++k) {
            const double t = n > 0 ? double(k) / n : 0;
            offer(ZqPoint_t_(a.x + std::int32_t(std::lround((b.x - a.x) * t)),
                             a.y + std::int32_t(std::lround((b.y - a.y) * t))));
        }
    };
    const ZqPoint_t_ corners[] = {{body.x1, body.y1}, {body.x2, body.y1}, {body.x2, body.y2}, {body.x1, body.y2}};
    for (int k = 0; k < 4; ++k)
        along(corners[k], corners[(k + 1) % 4]);
    return {best, bestLevel};
}

}  // namespace

ZqFlagLeader_t_ flagLeader(const ZqPoint_t_& point, const ZqLeaderStart_t_& start, const ZqRect_t_& flag,
                           double beside) {
    if (start.places.empty()) {
        const ZqRect_t_* body = start.body.isJustified() ? &start.body : nullptr;
        const ZqFlagLeader_t_ plain = flagLeader(point, body, flag, 0);
        // Only a leader from the body's edge can be moved along it. It keeps clear of the other pipes' lines as of
        // the arrows where the edge leaves room, else of the arrows alone.
        ZqFlagLeader_t_ leader = plain;
        if (body && !start.strokes.empty() && !plain.isEmpty() && plain.from != point) {
            int level = 0;
            if (!start.others.empty()) {
                ZqLeaderStart_t_::Strokes all = start.strokes;
                all.insert(all.end(), start.others.begin(), start.others.end());
                std::tie(leader, level) = leaderClearOfArrows(start, all, flag, plain);
            }
            if (level == 0)
                leader = leaderClearOfArrows(start, start.strokes, flag, plain).first;
        }
        const double dx = double(leader.to.x - leader.from.x), dy = double(leader.to.y - leader.from.y);
        if (leader.isEmpty() || (beside == 0 ? dx == 0 && dy == 0 : std::hypot(dx, dy) <= beside))
            return {point, point};
        return leader;
    }
    const auto nearestOf = [&](const ZqPoint_t_& p) {
        return ZqPoint_t_(std::clamp(p.x, std::min(flag.x1, flag.x2), std::max(flag.x1, flag.x2)),
                          std::clamp(p.y, std::min(flag.y1, flag.y2), std::max(flag.y1, flag.y2)));
    };
    // A leader that crosses or touches the element's own arrow seems to name the arrow, one that runs through,
    // touches or starts on the arrow of another pipe seems to lead there, one through a body over the line hides where
    // it ends; of the rest, the shortest.
    const double keep = start.clearance * start.clearance;
    constexpr int clear = 3;
    const auto levelOf = [&](const ZqPoint_t_& from, const ZqPoint_t_& to) {
        for (const auto& [a, b] : start.strokes)
            if (segmentsTouch(from, to, a, b, start.touch))
                return 0;
        for (const auto& [a, b] : start.others)
            if (squaredApart(from, a, b) < keep || segmentsTouch(from, to, a, b, start.touch))
                return 1;
        for (const ZqRect_t_& r : start.bodies)
            if (meetsArea(r, from, to))
                return 2;
        return clear;
    };
    ZqFlagLeader_t_ leader{point, point};
    int chosenLevel = -1;
    double chosenLength = 0;
    const auto offer = [&](const ZqPoint_t_& from) {
        const ZqPoint_t_ to = nearestOf(from);
        const int level = levelOf(from, to);
        const double length = squaredApart(from, to, to);
        if (level > chosenLevel || (level == chosenLevel && length < chosenLength)) {
            leader = {from, to};
            chosenLevel = level;
            chosenLength = length;
        }
    };
    for (const ZqPoint_t_& from : start.places)
        offer(from);
    // Another place of the line serves only where it leaves every arrow alone, and where the place's own leader
    // does, only where it also leaves the bodies alone.
    if (chosenLevel < clear) {
        const ZqFlagLeader_t_ placed = leader;
        const int placedLevel = chosenLevel;
        const double placedLength = chosenLength;
        const int wanted = placedLevel < 2 ? 2 : clear;
        chosenLevel = wanted - 1;
        for (const ZqPoint_t_& from : start.spare)
            offer(from);
        if (chosenLevel < wanted) {
            leader = placed;
            chosenLevel = placedLevel;
            chosenLength = placedLength;
        }
    }
    const double dx = double(leader.to.x - leader.from.x), dy = double(leader.to.y - leader.from.y);
    if (beside == 0 ? dx == 0 && dy == 0 : std::hypot(dx, dy) <= beside)
        return {point, point};
    return leader;
}

void Zq3dInscriptionContainer_t_::addFlag(const ZqInfo_t_& info, bool value) {
    if (offer())
        aLines.emplace_back(info.eName, info.sUserName, value ? QString("ja") : QString("nein"), core::Variant(value));
}

}  // namespace bldmodel
