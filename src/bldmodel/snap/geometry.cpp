/*
 * Computes distances, clippings, intersections and projections on screen points and model vectors,
 * and converts metres to internal units and back. The distance functions widen their arguments to
 * double vectors and share the same helpers, screen points taking z = 0. Both window tests use one
 * parametric clipping step and differ in what they do with its stretch. Results that go back to
 * whole units through roundAway throw when they do not fit.
 */
#include "bldmodel/snap/geometry.h"

#include "corelib/math/linear_system.h"

#include <array>
#include <cmath>
#include <limits>

namespace bldmodel {

namespace {

/// Points closer than this count as one, as the geometry kernel does.
constexpr double pointEpsilon = 1e-7;
/// Components below this count as zero.
constexpr float floatEpsilon = 1e-6f;
/// Two lines meet when they pass closer than half an internal unit.
constexpr double meetResidue = 0.5;

struct D3 {
    double x, y, z;
    D3 operator-(const D3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    double dot(const D3& o) const { return x * o.x + y * o.y + z * o.z; }
    D3 cross(const D3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double len() const { return std::sqrt(dot(*this)); }
};

D3 wide(const ZqVectorLong_t_& v) {
    return {double(v.x), double(v.y), double(v.z)};
}
D3 wide(const ZqVectorFloat_t_& v) {
    return {double(v.x), double(v.y), double(v.z)};
}

bool samePoint(const D3& a, const D3& b) {
    return std::abs(a.x - b.x) <= pointEpsilon && std::abs(a.y - b.y) <= pointEpsilon &&
           std::abs(a.z - b.z) <= pointEpsilon;
}

// The cross product's length is the area of the parallelogram over a-b, and dividing by the base
// leaves the height. a and b must differ, or this divides by zero; callers test samePoint first.
double distLine3(const D3& p, const D3& a, const D3& b) {
    const D3 ab = b - a;
    return (p - a).cross(ab).len() / ab.len();
}

float distSegment3(const D3& p, const D3& a, const D3& b) {
    if (samePoint(a, b))
        return float((p - a).len());
    const double l = (b - a).len();
    const double da = (p - a).len();
    const double db = (p - b).len();
    // By Pythagoras the angle at a is obtuse when db² exceeds da² + l², so a itself is nearest.
    // For a = (0,0), b = (10,0), p = (-3,4): 185 - 25 = 160 > 100, and the distance is 5. The next
    // test does the same for b.
    if (db * db - da * da > l * l)
        return float(da);
    if (da * da - db * db > l * l)
        return float(db);
    return float(distLine3(p, a, b));
}

}  // namespace

std::int32_t roundAway(double value) {
    ZQ_CHECK(std::isfinite(value));
    const double r = value >= 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
    // The range is tested before the cast, because casting a double that does not fit the integer
    // is undefined.
    ZQ_CHECK(r >= double(std::numeric_limits<std::int32_t>::min()) &&
             r <= double(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(r);
}

const double ZqVectorFrame_t_::fInternalToMeter = 1.0 / ZqVectorFrame_t_::fMeterToInternal;

std::int32_t ZqVectorFrame_t_::calcMeterToInternal(double m) {
    return roundAway(m * fMeterToInternal);
}

ZqVectorLong_t_ ZqVectorFrame_t_::calcMeterToInternal(const ZqVectorFloat_t_& v) {
    // The vector conversions work in float, which holds each whole number only up to 16,777,216
    // units, about 8.4 km; beyond that single units get lost. The scalar versions work in double.
    const float f = float(fMeterToInternal);
    return ZqVectorLong_t_(ZqVectorFloat_t_(v.x * f, v.y * f, v.z * f));
}

double ZqVectorFrame_t_::calcInternalToMeter(std::int32_t n) {
    return n * fInternalToMeter;
}

ZqVectorFloat_t_ ZqVectorFrame_t_::calcInternalToMeter(const ZqVectorLong_t_& v) {
    const float f = float(fInternalToMeter);
    return {float(v.x) * f, float(v.y) * f, float(v.z) * f};
}

namespace ZqWqInterface_t_ {

namespace {

/// The stretch t0..t1 of s1-s2 that lies in the rectangle w1-w2, its edges included; false when none does.
bool clipParameters(const ZqPoint_t_& w1, const ZqPoint_t_& w2, const ZqPoint_t_& s1, const ZqPoint_t_& s2, double& t0,
                    double& t1) {
    // clipStretch only narrows the stretch, so it must start as the whole segment. The corners may
    // come in any order and are sorted for it.
    t0 = 0;
    t1 = 1;
    return clipStretch(std::min(w1.x, w2.x), std::min(w1.y, w2.y), std::max(w1.x, w2.x), std::max(w1.y, w2.y), s1, s2,
                       t0, t1);
}

}  // namespace

bool clipWindow(const ZqPoint_t_& w1, const ZqPoint_t_& w2, const ZqPoint_t_& s1, const ZqPoint_t_& s2, ZqPoint_t_& c1,
                ZqPoint_t_& c2) {
    double t0 = 0, t1 = 1;
    if (!clipParameters(w1, w2, s1, s2, t0, t1))
        return false;
    // Widened before subtracting, so that far apart coordinates cannot overflow. For the window
    // (0,0)-(10,10) and the segment (-5,5)-(15,5), t0 = 0.25 and t1 = 0.75 give (0,5) and (10,5).
    const double dx = double(s2.x) - s1.x, dy = double(s2.y) - s1.y;
    c1 = {roundAway(s1.x + t0 * dx), roundAway(s1.y + t0 * dy)};
    c2 = {roundAway(s1.x + t1 * dx), roundAway(s1.y + t1 * dy)};
    // A stretch that rounds to a single point counts as nothing, unless the segment was that point
    // from the start. c1 and c2 are written even then.
    return c1 != c2 || (s1 == s2 && s1 == c1);
}

// Without the rounding of clipWindow, so a segment that only touches a corner still answers true.
bool meetsWindow(const ZqPoint_t_& w1, const ZqPoint_t_& w2, const ZqPoint_t_& s1, const ZqPoint_t_& s2) {
    double t0 = 0, t1 = 1;
    return clipParameters(w1, w2, s1, s2, t0, t1);
}

float distpntline(const ZqPoint_t_& p, const ZqPoint_t_& a, const ZqPoint_t_& b) {
    return distSegment3({double(p.x), double(p.y), 0}, {double(a.x), double(a.y), 0}, {double(b.x), double(b.y), 0});
}

float distpntline(const ZqVectorFloat_t_& p, const ZqVectorFloat_t_& a, const ZqVectorFloat_t_& b) {
    return distSegment3(wide(p), wide(a), wide(b));
}

float distpntline(const ZqVectorLong_t_& p, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
    return distSegment3(wide(p), wide(a), wide(b));
}

float distpntstraight(const ZqVectorFloat_t_& p, const ZqVectorFloat_t_& a, const ZqVectorFloat_t_& b) {
    const D3 pa = wide(a), pb = wide(b);
    // Two equal points give no direction, so the distance to that point stands in.
    return samePoint(pa, pb) ? float((wide(p) - pa).len()) : float(distLine3(wide(p), pa, pb));
}

float distpntstraight(const ZqVectorLong_t_& p, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
    const D3 pa = wide(a), pb = wide(b);
    return samePoint(pa, pb) ? float((wide(p) - pa).len()) : float(distLine3(wide(p), pa, pb));
}

bool intersect(const ZqPoint_t_& a1, const ZqPoint_t_& a2, const ZqPoint_t_& b1, const ZqPoint_t_& b2) {
    const auto side = [](const ZqPoint_t_& o, const ZqPoint_t_& e, const ZqPoint_t_& p) {
        return (double(e.x) - o.x) * (double(p.y) - o.y) - (double(e.y) - o.y) * (double(p.x) - o.x);
    };
    // side is positive, negative or zero by where p lies from the line o-e, so a product not above
    // zero means the ends lie on different sides or touch the line. Collinear segments give zeros
    // throughout and pass even with a gap between them.
    return side(a1, a2, b1) * side(a1, a2, b2) <= pointEpsilon && side(b1, b2, a1) * side(b1, b2, a2) <= pointEpsilon;
}

short intersect(const ZqVectorLong_t_& a1, const ZqVectorLong_t_& a2, const ZqVectorLong_t_& b1,
                const ZqVectorLong_t_& b2, ZqVectorLong_t_& at) {
    const D3 d1 = wide(a2) - wide(a1);
    const D3 d2 = wide(b2) - wide(b1);
    const auto zero = [](const D3& v) {
        return std::abs(v.x) < floatEpsilon && std::abs(v.y) < floatEpsilon && std::abs(v.z) < floatEpsilon;
    };
    if (zero(d1) || zero(d2))
        return -1;
    const D3 w = wide(a1) - wide(b1);
    // Asked before the parallel test, so equal lines given with the same first point answer 1, not
    // 2.
    if (zero(w)) {
        at = a1;
        return 1;
    }
    // The closest points of the two lines, in double; they meet when these are within half a unit.
    const double a = d1.dot(d1), b = d1.dot(d2), c = d2.dot(d2), d = d1.dot(w), e = d2.dot(w);
    const double denom = a * c - b * b;
    // denom is a * c times the squared sine of the angle between the lines. Measuring it against a
    // * c makes the limit an angle, about a millionth of a radian, whatever the lengths of d1 and
    // d2.
    if (std::abs(denom) <= 1e-12 * a * c) {
        // Parallel: distinct lines never meet, equal ones leave the point undetermined.
        return distLine3(wide(b1), wide(a1), wide(a2)) < meetResidue ? 2 : 0;
    }
    // s and t are not held to 0..1, so the point may lie beyond the given ends. For
    // (0,0,0)-(10,0,0) and (4,-5,0)-(4,5,0), s = 4000 / 10000 = 0.4 and t = 5000 / 10000 = 0.5,
    // and both lead to (4,0,0).
    const double s = (b * e - c * d) / denom;
    const double t = (a * e - b * d) / denom;
    // w + b1 is a1 again, so pa lies on the first line and pb on the second.
    const D3 pa{w.x + b1.x + s * d1.x, w.y + b1.y + s * d1.y, w.z + b1.z + s * d1.z};
    const D3 pb{b1.x + t * d2.x, b1.y + t * d2.y, b1.z + t * d2.z};
    if ((pa - pb).len() >= meetResidue)
        return 0;
    at = ZqVectorLong_t_(roundAway(pb.x), roundAway(pb.y), roundAway(pb.z));
    return 1;
}

ZqVectorLong_t_ projectPoint(const ZqVectorLong_t_& p1, const ZqVectorLong_t_& p2, const ZqVectorLong_t_& p) {
    // A line of no length has no way to project along: its one point is the nearest.
    if (p1 == p2)
        return p1;
    const ZqVectorFloat_t_ d(p2 - p1);
    const ZqVectorFloat_t_ v(p - p1);
    // The share of p1-p2 at which the foot lies, not held to 0..1: for (0,0,0)-(10,0,0) and p =
    // (15,4,0) it is 150 / 100 = 1.5, and the foot is (15,0,0), past p2.
    const float f = (v * d) / (d * d);
    return p1 + ZqVectorLong_t_(d * f);
}

ZqVectorFloat_t_ mirror(const ZqVectorFloat_t_& v, const ZqVectorFloat_t_& n) {
    // Takes away the part along n twice: (3,-2,0) with n = (0,1,0) becomes (3,2,0). This holds
    // only for an n of length 1.
    return v - n * (2 * (v * n));
}

}  // namespace ZqWqInterface_t_

}  // namespace bldmodel
