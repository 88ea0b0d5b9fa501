/// Conversions between metres and internal units, and the distance, clipping, intersection, projection
/// and mirror helpers that hit tests, snapping and the modes use on the model's point types.
#pragma once

#include <algorithm>

#include "bldmodel/records/values.h"
#include "corelib/math/vectors.h"

#include <cstdint>

namespace bldmodel {

using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;

/// Rounds half away from zero; a value that is not finite or leaves 32 bits throws.
std::int32_t roundAway(double value);

/// An origin and three axes. Positions are in internal units of 1/2000 m.
struct ZqVectorFrame_t_ {
    static constexpr double fMeterToInternal = corelib::internalUnitsPerMetre;
    static const double fInternalToMeter;

    ZqVectorLong_t_ aOrigin;    ///< 1/2000 m
    ZqVectorFloat_t_ aAxes[3];  ///< unit vectors

    /// Half away from zero.
    static std::int32_t calcMeterToInternal(double m);
    static ZqVectorLong_t_ calcMeterToInternal(const ZqVectorFloat_t_& v);
    static double calcInternalToMeter(std::int32_t n);
    static ZqVectorFloat_t_ calcInternalToMeter(const ZqVectorLong_t_& v);
};

namespace ZqWqInterface_t_ {

/// Liang-Barsky: narrows t0..t1 to the stretch of s1-s2 that lies in the rectangle from (x1, y1) to (x2, y2), with
/// x1 <= x2 and y1 <= y2, its edges included; false when none does. Inline, as the flag search asks it very often.
inline bool clipStretch(double x1, double y1, double x2, double y2, const ZqPoint_t_& s1, const ZqPoint_t_& s2,
                        double& t0, double& t1) {
    const double dx = double(s2.x) - s1.x, dy = double(s2.y) - s1.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s1.x - x1, x2 - s1.x, s1.y - y1, y2 - s1.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}
/// Clips s1-s2 to the rectangle w1-w2. False when nothing of it lies inside.
bool clipWindow(const ZqPoint_t_& w1, const ZqPoint_t_& w2, const ZqPoint_t_& s1, const ZqPoint_t_& s2, ZqPoint_t_& c1,
                ZqPoint_t_& c2);
/// Whether any of s1-s2 lies in the rectangle w1-w2, its edges included: a mere touch counts.
bool meetsWindow(const ZqPoint_t_& w1, const ZqPoint_t_& w2, const ZqPoint_t_& s1, const ZqPoint_t_& s2);
/// Distance of p from the segment a-b.
float distpntline(const ZqPoint_t_& p, const ZqPoint_t_& a, const ZqPoint_t_& b);
float distpntline(const ZqVectorFloat_t_& p, const ZqVectorFloat_t_& a, const ZqVectorFloat_t_& b);
float distpntline(const ZqVectorLong_t_& p, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b);
/// Distance of p from the straight line through a and b.
float distpntstraight(const ZqVectorFloat_t_& p, const ZqVectorFloat_t_& a, const ZqVectorFloat_t_& b);
float distpntstraight(const ZqVectorLong_t_& p, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b);
/// Whether the segments cross or touch; collinear segments always do.
bool intersect(const ZqPoint_t_& a1, const ZqPoint_t_& a2, const ZqPoint_t_& b1, const ZqPoint_t_& b2);
/// The lines (not segments) through a1-a2 and b1-b2: -1 a line without direction, 0 none, 1 one point
/// in `at`, 2 undetermined. Lines that pass within half an internal unit of each other meet.
short intersect(const ZqVectorLong_t_& a1, const ZqVectorLong_t_& a2, const ZqVectorLong_t_& b1,
                const ZqVectorLong_t_& b2, ZqVectorLong_t_& at);
/// Foot of the perpendicular from p on the line p1-p2.
ZqVectorLong_t_ projectPoint(const ZqVectorLong_t_& p1, const ZqVectorLong_t_& p2, const ZqVectorLong_t_& p);
/// Reflection of v in the plane with unit normal n.
ZqVectorFloat_t_ mirror(const ZqVectorFloat_t_& v, const ZqVectorFloat_t_& n);

}  // namespace ZqWqInterface_t_

}  // namespace bldmodel
