/*
 * Turns arcs, circles and ellipses into numbered point lists, builds arc records from bulges or
 * three points, and classifies how segments, lines and arcs meet. The point makers append to the
 * caller's list, mostly after raising or rejecting counts that are too small, and report failure
 * through status codes. Arc records run counter-clockwise from start to end angle, with a unit
 * field that is converted before use. The intersection routines build on one another: the arc test
 * rejects by bounding box, then intersects the full circle with the segment and keeps the hits
 * within the sweep. The touch code moves both segments into a frame along the reference before
 * comparing positions.
 */
#include "bldmodel/cadkit/curve_points.h"

#include "bldmodel/cadkit/angles.h"
#include "bldmodel/cadkit/matrix.h"
#include "bldmodel/cadkit/messages.h"
#include "bldmodel/cadkit/plane.h"

#include <array>
#include <cmath>
#include <new>

namespace cadkit {
namespace {

/// Reduction from above only: negative angles stay.
double reduceFromAbove(double a) {
    // An angle of exactly one turn is kept rather than becoming 0, so an arc from 0 to 2π still
    // has its whole span when the step is computed.
    return a > kTwoPi + tol(kTwoPi) ? reduceAngle(a, kTwoPi) : a;
}

// Unit 1 is degrees and unit 2 goes through wq_param_to_angle; any other value is taken as radians
// already.
double toRadians(int unit, double a) {
    if (unit == 1)
        return a * kDegToRad;
    if (unit == 2)
        return wq_param_to_angle(1, a);
    return a;
}

/// The offset from the centre at one of the four axis angles, exact; false at any other angle.
bool exactAxisPoint(double r, double theta, Pnt2& out) {
    // Both 0 and 2π count as the positive x axis because callers leave a full turn unreduced.
    // Negative angles match only near 0, so -π/2 is left to the general formula. `out` is not
    // written when the result is false.
    if (isZero(theta) || std::fabs(theta - kTwoPi) <= tol(kTwoPi))
        out = {r, 0};
    else if (std::fabs(theta - kHalfPi) <= tol(kHalfPi))
        out = {0, r};
    else if (std::fabs(theta - kPi) <= tol(kPi))
        out = {-r, 0};
    else if (std::fabs(theta - kThreeHalfPi) <= tol(kThreeHalfPi))
        out = {0, -r};
    else
        return false;
    return true;
}

/// The exact axis points, or the point at the angle.
Pnt2 axisPoint(double r, double theta) {
    Pnt2 p;
    return exactAxisPoint(r, theta, p) ? p : wq_point_on_arc(1, {0, 0}, r, theta);
}

// Angle between neighbouring points for n steps, going counter-clockwise. When the start lies past
// the end the arc passes through 0: from 270° to 90° with n = 2 the step is (90 + (360 - 270)) / 2
// = 90°.
double stepOf(double start, double end, int n, bool fullCircle) {
    if (start <= end + tol(end)) {
        // Equal angles are ambiguous: with `fullCircle` they mean a whole turn, without it the
        // step is 0 and all points coincide.
        if (fullCircle && std::fabs(start - end) <= tol(end))
            return kTwoPi / n;
        return (end - start) / n;
    }
    return (end + (kTwoPi - start)) / n;
}

/// n + 1 points of the counter-clockwise arc from `start` to `end` (radians) about the centre at its
/// height, numbered on from `first`, without the full-circle rule. The four axis angles give the
/// exact axis points; any other angle the point r·(cos θ, sin θ) from the centre, or the polar
/// point about the centre where `polar` is set.
void appendArc3d(const Vec3& centre, double radius, double start, double end, int n, int first, bool polar,
                 std::vector<PolyPoint3>& points) {
    // At least one step, since n is the divisor of the step and both ends must be produced.
    if (n <= 0)
        n = 1;
    start = reduceFromAbove(start);
    end = reduceFromAbove(end);
    const double step = stepOf(start, end, n, false);
    for (int i = 0; i <= n; ++i) {
        double theta = start + i * step;
        // Arcs that pass through 0 run beyond one turn; from 270° in steps of 90° the third angle
        // is 450° and becomes 90°. Exactly 360° stays, which exactAxisPoint accepts.
        if (theta > kTwoPi + tol(kTwoPi))
            theta -= kTwoPi;
        Pnt2 off;
        Vec3 p = centre;
        if (exactAxisPoint(radius, theta, off)) {
            p.x += off.x;
            p.y += off.y;
        } else if (polar) {
            p = wq_polar_point(centre, radius, theta);
        } else {
            p.x = radius * std::cos(theta) + centre.x;
            p.y = centre.y + radius * std::sin(theta);
        }
        points.push_back({first + i, snapZero(p.x), snapZero(p.y), centre.z});
    }
}

}  // namespace

// Equal start and end angles give a full circle here, unlike in the 3D forms. Numbers start at 0
// even if the list already holds points, while the result is the size of the whole list, earlier
// points included.
int wq_arc_to_points(const Arc2& arc, int n, std::vector<PolyPoint2>& points) {
    if (n <= 0)
        n = 1;
    const double start = reduceFromAbove(toRadians(arc.angle_unit, arc.start_angle));
    const double end = reduceFromAbove(toRadians(arc.angle_unit, arc.end_angle));
    const double step = stepOf(start, end, n, true);
    for (int i = 0; i <= n; ++i) {
        double theta = start + i * step;
        if (theta > kTwoPi + tol(kTwoPi))
            theta -= kTwoPi;
        const Pnt2 off = axisPoint(arc.radius, theta);
        points.push_back({i, arc.x + off.x, arc.y + off.y});
    }
    return int(points.size());
}

// Takes radians and continues the numbering of the list: if its last point is number 7, the new
// ones start at 8. This lets several arcs be chained into one list.
int wq_arc_to_points_3d(double cx, double cy, double z, double radius, double start, double end, int n,
                        std::vector<PolyPoint3>& points) {
    const int first = points.empty() ? 0 : points.back().number + 1;
    appendArc3d({cx, cy, z}, radius, start, end, n, first, false, points);
    return int(points.size());
}

// Without a list the points go into a local one, so the caller can ask for the count alone.
// Numbering starts at 0 even when the given list is not empty.
int wq_arc_record_to_points_3d(const Arc2& arc, int n, double z, std::vector<PolyPoint3>* points) {
    std::vector<PolyPoint3> own;
    std::vector<PolyPoint3>& list = points ? *points : own;
    appendArc3d({arc.x, arc.y, z}, arc.radius, toRadians(arc.angle_unit, arc.start_angle),
                toRadians(arc.angle_unit, arc.end_angle), n, 0, true, list);
    return int(list.size());
}

// The bulge is the tangent of a quarter of the included angle, and its sign gives the direction
// from p1 to p2: positive is counter-clockwise. For p1 (0,0), p2 (2,0) and bulge 0.4142 the angle
// is 90°, beta 45° and h 1, so the centre is (1,1), the radius √2 and the arc runs from 225° to
// 315°. Angles are stored in degrees.
Arc2 wq_bulge_to_arc(Pnt2 p1, Pnt2 p2, double bulge) {
    const double c = wq_dist_2d(p1, p2);
    const double alpha = wq_angle_of_line(1, p1, p2);
    const double theta = 4 * std::atan(std::fabs(bulge)) * kRadToDeg;
    // Beta is the angle at p1 between the chord and the line to the centre. Its tangent times half
    // the chord is the centre's distance from the chord, without a side.
    const double beta = theta <= 180 + tol(180) ? 90 - theta / 2 : (theta - 180) / 2;
    double h = std::tan(beta * kDegToRad) * c / 2;
    const bool wide = theta >= 180 - tol(180);
    // Chooses the side of the chord for the centre: to the left of p1-p2 for a counter-clockwise
    // arc under a half circle, to the right for a larger one, and the reverse for clockwise arcs.
    if ((wide && bulge >= -kTolerance) || (!wide && bulge <= kTolerance))
        h = -h;
    Matrix2 m;
    // The centre is first found with p1 at the origin and the chord along x. The turn has to come
    // before the shift, as it is made about the origin.
    wq_rotation_matrix_2d(alpha, {0, 0}, m);
    wq_translation_matrix_2d(p1.x, p1.y, m);
    const Pnt2 centre = wq_transform_point_2d(m, {c / 2, h});
    Arc2 arc;
    arc.x = centre.x;
    arc.y = centre.y;
    arc.angle_unit = 1;
    arc.radius = wq_dist_2d(centre, p1);
    // A clockwise arc is stored as the counter-clockwise one from p2 to p1, because the record has
    // no direction of its own.
    if (bulge <= kTolerance) {
        arc.start_angle = wq_angle_of_line(1, centre, p2);
        arc.end_angle = wq_angle_of_line(1, centre, p1);
    } else {
        arc.start_angle = wq_angle_of_line(1, centre, p1);
        arc.end_angle = wq_angle_of_line(1, centre, p2);
    }
    return arc;
}

// Solves for the centre relative to `a` from the two perpendicular bisectors, which needs only u,
// v and their cross product. Points on one line make that product zero, and `arc` is then left as
// it was. The angles are stored in radians, unit 0.
int wq_arc_from_3_points(Pnt2 a, Pnt2 m, Pnt2 b, Arc2& arc) {
    const Pnt2 u{m.x - a.x, m.y - a.y};
    const Pnt2 v{b.x - a.x, b.y - a.y};
    const double det = v.y * u.x - v.x * u.y;
    if (isZero(det))
        return status::kCollinearArc;
    const double k = reciprocal(2 * det);
    const double su = u.x * u.x + u.y * u.y;
    const double sv = v.x * v.x + v.y * v.y;
    const double ox = (su * v.y - u.y * sv) * k;
    const double oy = (u.x * sv - v.x * su) * k;
    const Pnt2 centre{a.x + ox, a.y + oy};
    const double aA = wq_angle_of_line(2, centre, a);
    const double aB = wq_angle_of_line(2, centre, b);
    const double aM = wq_angle_of_line(2, centre, m);
    double start = aA;
    double end = aB;
    // The arc must pass through `m`. If `m` is not on the counter-clockwise way from `a` to `b`,
    // the ends change places: with `a` at 0°, `b` at 180° and `m` at 270° the arc becomes 180° to
    // 0°. The second branch does the same when the way from `a` to `b` passes through 0.
    if (aA < aB - tol(aB) && (aM > aB + tol(aB) || aM < aA - tol(aA)))
        std::swap(start, end);
    else if (aA > aB + tol(aB) && !(aM > aA + tol(aA)) && !(aM < aB - tol(aB)))
        std::swap(start, end);
    arc = {centre.x, centre.y, std::hypot(ox, oy), 0, start, end};
    return status::kOk;
}

// `number` is the last number used, on entry and on return, so successive calls number on. The
// circle is left open: `count` points without a repeat of the first. A count below 3 is raised to
// 3, and the raised value is what is returned.
int wq_circle_points_3d(const Vec3& centre, double radius, int count, int& number, double startDegrees,
                        std::vector<PolyPoint3>& points) {
    if (count < 3)
        count = 3;
    // A circle without size gives its centre as a single numbered point, yet the result is 0,
    // which tells it apart from a real polygon.
    if (isZero(radius)) {
        points.push_back({++number, centre.x, centre.y, centre.z});
        return 0;
    }
    const double step = (360.0 / count) * kDegToRad;
    const double start = startDegrees * kDegToRad;
    for (int i = 0; i < count; ++i) {
        const double a = i * step + start;
        points.push_back({number + i + 1, snapZero(radius * std::cos(a) + centre.x),
                          snapZero(radius * std::sin(a) + centre.y), centre.z});
    }
    number += count;
    return count;
}

// In contrast to the 3D form this closes the circle, numbers from 1 and rejects a small count or
// zero radius without adding anything.
int wq_circle_points_2d(Pnt2 centre, double radius, int count, std::vector<PolyPoint2>& points) {
    if (count < 3)
        return status::kTooFewCirclePoints;
    if (isZero(radius))
        return status::kZeroRadius;
    const double step = (360.0 / count) * kDegToRad;
    // The list may already hold points, so the place of this circle's first point is remembered
    // for closing it.
    const std::size_t first = points.size();
    for (int i = 0; i < count; ++i)
        points.push_back({i + 1, snapZero(radius * std::cos(i * step) + centre.x),
                          snapZero(radius * std::sin(i * step) + centre.y)});
    // The closing point is copied rather than computed at 360°, so it equals the first exactly and
    // no rounding gap remains. With count 4 the list gains five points, numbered 1 to 5.
    PolyPoint2 closing = points[first];
    closing.number = count + 1;
    points.push_back(closing);
    return status::kOk;
}

int wq_circle_to_points(double cx, double cy, double z, double radius, int count, int& produced,
                        std::vector<PolyPoint3>& points) {
    // Numbers restart at 1 for each circle, whatever the list already holds.
    int number = 0;
    wq_circle_points_3d({cx, cy, z}, radius, count, number, 0, points);
    produced = count;
    return status::kOk;
}

// The radius is passed as `circle.z`. `produced` includes the closing point and is set only on
// success.
int wq_circle_to_points_2d(const Vec3& circle, int count, int& produced, std::vector<PolyPoint2>& points) {
    const int s = wq_circle_points_2d({circle.x, circle.y}, circle.z, count, points);
    if (s == status::kOk)
        produced = count + 1;
    return s;
}

// sx and sy are half axes, and the angle is the ellipse's parameter, which equals the direction
// from the centre only at the axes or when both half axes are the same. `out` is not touched when
// an axis is flat.
int wq_ellipse_pnt_2d(double cx, double cy, double sx, double sy, double radians, Pnt2& out) {
    if (sx <= kTolerance || sy <= kTolerance)
        return status::kFlatEllipse;
    if (radians >= kTwoPi - tol(kTwoPi))
        radians = reduceAngle(radians, kTwoPi);
    out = {cx + sx * std::cos(radians), cy + sy * std::sin(radians)};
    return status::kOk;
}

// Points are spaced evenly in x, not in angle, and run counter-clockwise from the rightmost point
// back to it. All carry the number 1. c1 is the corner with the lesser x and y, since the centre
// is reached by adding the half sides to it.
int wq_ellipsepnts(const Vec3& c1, Pnt2 c2, int& count, int& produced, std::vector<PolyPoint3>& points) {
    produced = 0;
    const double a = std::fabs(c2.x - c1.x) / 2;
    const double b = std::fabs(c2.y - c1.y) / 2;
    if (a <= kTolerance || b <= kTolerance) {
        wq_error_message(QStringLiteral("BADRECT"), status::kFlatEllipse, QStringLiteral("wq_ellipsepnts"));
        return status::kFlatEllipse;
    }
    // Rounds the caller's count up to a multiple of four, at least 4, so that each quarter gets
    // the same number of steps: 10 becomes 12, with q = 3.
    count = count <= 3 ? 4 : (count + 3) / 4 * 4;
    const int q = count / 4;
    const double cx = c1.x + a;
    const double cy = c1.y + b;
    // Rounding can make the difference slightly negative near the ends of the axis; the limit at 0
    // keeps the root from giving NaN.
    const auto y = [&](double x) { return cy + (b / a) * std::sqrt(std::max(0.0, a * a - (x - cx) * (x - cx))); };
    std::vector<PolyPoint3> upper;
    for (int i = 0; i <= q; ++i) {
        if (i == 0)
            upper.push_back({1, cx + a, cy, c1.z});
        else if (i == q)
            upper.push_back({1, cx, cy + b, c1.z});
        else {
            const double x = cx + a - i * a / q;
            upper.push_back({1, x, y(x), c1.z});
        }
    }
    // Starts at 1 because the top point was already added by the loop before. The half then has 2q
    // + 1 points.
    for (int i = 1; i <= q; ++i) {
        if (i == q)
            upper.push_back({1, cx - a, cy, c1.z});
        else {
            const double x = cx - i * a / q;
            upper.push_back({1, x, y(x), c1.z});
        }
    }
    const std::size_t n = upper.size();
    // Mirrors the upper half in reverse order to continue the path. The leftmost point is skipped
    // so that it does not appear twice, while the rightmost is included and closes the curve: for
    // q = 3, 7 + 6 = 13 points, which is count + 1.
    for (std::size_t i = n - 1; i-- > 0;) {
        PolyPoint3 p = upper[i];
        p.y = cy - (p.y - cy);
        upper.push_back(p);
    }
    points.insert(points.end(), upper.begin(), upper.end());
    produced = count + 1;
    return status::kOk;
}

int wq_ellipsepnts_2d(const Rect2& rect, int& count, int& produced, std::vector<PolyPoint2>& points) {
    produced = 0;
    // The half sides are taken as they stand: a rectangle with its corners the other way round is flat.
    const double a = (rect.x2 - rect.x1) / 2;
    const double b = (rect.y2 - rect.y1) / 2;
    // Tested here first, so a flat rectangle returns its status without the message that the 3D
    // routine would issue. After this test the call below cannot fail for flatness.
    if (a <= kTolerance || b <= kTolerance)
        return status::kFlatEllipse;
    std::vector<PolyPoint3> spatial;
    wq_ellipsepnts({rect.x1, rect.y1, 0}, {rect.x2, rect.y2}, count, produced, spatial);
    for (const PolyPoint3& p : spatial)
        points.push_back({p.number, p.x, p.y});
    return status::kOk;
}

// Gives count + 1 points, all numbered 1, on the ellipse inscribed in the rectangle. Angles are
// radians in the ellipse's parameter. An end below the start passes through 0; equal angles give a
// span of 0 and repeat one point, as there is no full-circle rule.
int wq_elliptic_arc_3d(const Vec3& first, Pnt2 opposite, int& count, double start, double end,
                       std::vector<PolyPoint3>& points) {
    const double a = std::fabs(opposite.x - first.x) / 2;
    const double b = std::fabs(opposite.y - first.y) / 2;
    if (a <= kTolerance || b <= kTolerance) {
        wq_error_message(QStringLiteral("BADRECT"), status::kFlatEllipse, QStringLiteral("wq_elliptic_arc_3d"));
        return status::kFlatEllipse;
    }
    const double cx = first.x + a;
    const double cy = first.y + b;
    if (count < 1)
        count = 1;
    const double span = end >= start ? end - start : end + (kTwoPi - start);
    const double step = span / count;
    for (int i = 0; i <= count; ++i) {
        double angle = start + i * step;
        if (angle >= kTwoPi - tol(kTwoPi))
            angle -= kTwoPi;
        // The last point uses the given end angle itself, so accumulated rounding in the steps
        // cannot move it.
        if (i == count)
            angle = end;
        points.push_back({1, cx + a * std::cos(angle), cy + b * std::sin(angle), first.z});
    }
    return status::kOk;
}

// Works as the 3D form does, but a flat rectangle is reported by status alone, without a message.
// A missing list is checked before anything else.
int wq_elliptic_arc_2d(const Rect2& rect, int& count, double start, double end, std::vector<PolyPoint2>* points) {
    if (!points)
        return status::kNoList;
    // Without the magnitude: a rectangle given the wrong way round is as flat as one without height.
    const double a = (rect.x2 - rect.x1) / 2;
    const double b = (rect.y2 - rect.y1) / 2;
    if (a <= kTolerance || b <= kTolerance)
        return status::kFlatEllipse;
    const double cx = rect.x1 + a;
    const double cy = rect.y1 + b;
    if (count < 1)
        count = 1;
    const double span = end >= start ? end - start : end + (kTwoPi - start);
    const double step = span / count;
    try {
        for (int i = 0; i <= count; ++i) {
            double angle = start + i * step;
            if (angle >= kTwoPi - tol(kTwoPi))
                angle -= kTwoPi;
            if (i == count)
                angle = end;
            points->push_back({1, cx + a * std::cos(angle), cy + b * std::sin(angle)});
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory empties the whole list, including points that were there before
        // the call.
        points->clear();
        return status::kOutOfMemory;
    }
    return status::kOk;
}

// Gives 0, 1 or 2 hits in order along the segment, with the radius in `circle.z`. For radius 5
// about (0,0) and the segment (-10,3)-(0,3), q is 25 - 9 = 16 and t0 is 10, so the candidates are
// x = -4 and x = 4; only the first lies on the segment and 1 is returned. `second` is written only
// for two hits.
int wq_circle_line_points(const Vec3& circle, const Seg2& segment, Pnt2& first, Pnt2& second) {
    Ple2 d;
    if (wq_direction_2d(segment.start, segment.end, d) != status::kOk)
        return 0;
    // The direction must have length 1, because h and t0 below are used as distances along and
    // across the line.
    wq_normalize_ple_2d(d);
    const double wx = circle.x - segment.start.x;
    const double wy = circle.y - segment.start.y;
    const double h = wy * d.dx - d.dy * wx;
    // Square of half the chord cut from the line. Clearly negative means the line misses the
    // circle, and within the tolerance of 0 it is a tangent with one point.
    const double q = circle.z * circle.z - h * h;
    if (q < -kTolerance)
        return 0;
    const double t0 = d.dy * wy + d.dx * wx;
    Pnt2 candidates[2];
    int n = 0;
    if (std::fabs(q) > kTolerance) {
        const double s = std::sqrt(q);
        candidates[n++] = {segment.start.x + (t0 - s) * d.dx, segment.start.y + (t0 - s) * d.dy};
        candidates[n++] = {segment.start.x + (t0 + s) * d.dx, segment.start.y + (t0 + s) * d.dy};
    } else {
        candidates[n++] = {segment.start.x + t0 * d.dx, segment.start.y + t0 * d.dy};
    }
    int count = 0;
    // The candidates lie on the segment's line already, so a box test is enough to tell whether
    // they lie within its ends.
    for (int i = 0; i < n; ++i)
        if (wq_point_in_segment_box(segment, candidates[i]))
            (count == 0 ? first : second) = candidates[i], ++count;
    return count;
}

// Box of the counter-clockwise arc from s to e, with the radius in `circle.z`. A side reaches the
// circle's extreme only where the arc passes that axis; elsewhere the end points set it.
Rect2 wq_arc_bounds(const Vec3& circle, Pnt2 s, Pnt2 e) {
    const double cx = circle.x;
    const double cy = circle.y;
    const double r = circle.z;
    const int qs = wq_quadrant_of_vector(s.x - cx, s.y - cy);
    const int qe = wq_quadrant_of_vector(e.x - cx, e.y - cy);
    const double lx = lesserOf(s.x, e.x);
    const double ly = lesserOf(s.y, e.y);
    const double gx = greaterOf(s.x, e.x);
    const double gy = greaterOf(s.y, e.y);
    const Rect2 full{cx - r, cy - r, cx + r, cy + r};
    if (qs == qe) {
        // Counter-clockwise, x falls in quadrants 1 and 2 and rises in 3 and 4. Ends in one
        // quadrant that stand the other way round mean the arc went all the way about; coinciding
        // ends also count as a full circle.
        const bool wraps = qs <= 2 ? e.x + tol(e.x) >= s.x : s.x + tol(s.x) >= e.x;
        return wraps ? full : Rect2{lx, ly, gx, gy};
    }
    // The tens digit is the start quadrant and the units digit the end. For example 13 passes the
    // top and the left of the circle, so those two sides come from the radius and the others from
    // the end points.
    switch (qs * 10 + qe) {
    case 12: return {lx, ly, gx, cy + r};
    case 13: return {cx - r, ly, gx, cy + r};
    case 14: return {cx - r, cy - r, gx, cy + r};
    case 21: return {cx - r, cy - r, cx + r, gy};
    case 23: return {cx - r, ly, gx, gy};
    case 24: return {cx - r, cy - r, gx, gy};
    case 31: return {lx, cy - r, cx + r, gy};
    case 32: return {lx, cy - r, cx + r, cy + r};
    case 34: return {lx, cy - r, gx, gy};
    case 41: return {lx, ly, cx + r, gy};
    case 42: return {lx, ly, cx + r, cy + r};
    case 43: return {cx - r, ly, cx + r, cy + r};
    default: return full;
    }
}

// The equation stands for an endless line, the segment is bounded. `out` is written only when the
// result is true.
bool wq_intersect_lineeq_segment(const LineEq2& eq, const Seg2& segment, Pnt2& out) {
    LineEq2 own;
    // A segment of a single point has no equation of its own. It counts as a hit only if it
    // satisfies the equation exactly, with no tolerance.
    if (wq_line_eq_2d(segment.start, segment.end, own) == status::kSamePoints) {
        if (eq.a * segment.start.x + eq.b * segment.start.y == -eq.c) {
            out = segment.start;
            return true;
        }
        return false;
    }
    Pnt2 p;
    if (!wq_cross_xy_over_z(eq, own, p) || !wq_point_in_segment_box(segment, p))
        return false;
    out = p;
    return true;
}

// Codes are told from s1's position against s2. 2 means both ends of s1 are on one side of s2's
// line, 1 that they are on opposite sides. 1 does not prove a crossing: s2 (0,0)-(10,0) and s1
// (20,-1)-(20,1) give it although they do not meet.
int wq_segment_relation(const Seg2& s1, const Seg2& s2) {
    const double dx = s2.end.x - s2.start.x;
    const double dy = s2.end.y - s2.start.y;
    const double sideEnd = (s1.end.y - s2.end.y) * dx - (s1.end.x - s2.end.x) * dy;
    const double sideStart = (s1.start.y - s2.start.y) * dx - (s1.start.x - s2.start.x) * dy;
    const double v = sideEnd * sideStart;
    if (v > kTolerance)
        return 2;
    if (v < -kTolerance)
        return 1;
    // From here an end of s1 is on s2's line or very near it. 3 to 5 say which ends of s1 lie on
    // s2; 6, 8 and 9 say the same of s2's ends on s1. The order matters, as the first match
    // decides.
    if (wq_segment_contains_point(s2, s1.start))
        return wq_segment_contains_point(s2, s1.end) ? 3 : 4;
    if (wq_segment_contains_point(s2, s1.end))
        return 5;
    if (wq_segment_contains_point(s1, s2.start))
        return wq_segment_contains_point(s1, s2.end) ? 6 : 8;
    if (wq_segment_contains_point(s1, s2.end))
        return 9;
    LineEq2 eq;
    Pnt2 p;
    // Reached when neither segment holds an end of the other: 7 and 10 are s1's start or end
    // touching s2's line outside s2 itself.
    if (wq_line_eq_2d(s2.start, s2.end, eq) == status::kOk && wq_intersect_lineeq_segment(eq, s1, p)) {
        if (wq_points_equal_2d(p, s1.start))
            return 7;
        if (wq_points_equal_2d(p, s1.end))
            return 10;
    }
    return 0;
}

// Returns the number of hits, in order along the segment. `second` is set only when there are two.
int wq_intersect_arc_segment(const Arc2& arc, const Seg2& segment, Pnt2& first, Pnt2& second) {
    Pnt2 s;
    Pnt2 e;
    wq_arc_start_end_points(arc, s, e);
    const Vec3 circle{arc.x, arc.y, arc.radius};
    const Rect2 arcBox = wq_arc_bounds(circle, s, e);
    const Rect2 segBox = wq_segment_bounds(segment);
    // The four corners of the segment's box, tested against the arc's box; the arc box's corners
    // are tested the other way below.
    const Pnt2 probes[] = {
        segment.start, segment.end, {segment.start.x, segment.end.y}, {segment.end.x, segment.start.y}};
    bool near = false;
    for (const Pnt2& p : probes)
        near = near || wq_point_in_bounds(arcBox, p);
    const Pnt2 corners[] = {
        {arcBox.x1, arcBox.y1}, {arcBox.x2, arcBox.y1}, {arcBox.x2, arcBox.y2}, {arcBox.x1, arcBox.y2}};
    for (const Pnt2& p : corners)
        near = near || wq_point_in_bounds(segBox, p);
    // Two boxes can cross like a plus sign with no corner of either inside the other. The ends of
    // the arc box's diagonal then lie on opposite sides of the segment's line, so that case must
    // not be rejected.
    if (!near && wq_segment_relation({{arcBox.x1, arcBox.y1}, {arcBox.x2, arcBox.y2}}, segment) != 1)
        return 0;
    Pnt2 c[2];
    const int n = wq_circle_line_points(circle, segment, c[0], c[1]);
    if (n == 0)
        return 0;
    double start = arc.start_angle;
    double end = arc.end_angle;
    // The hit angles below are in degrees, so the arc's limits are brought to the same unit.
    if (arc.angle_unit == 0) {
        start *= kRadToDeg;
        end *= kRadToDeg;
    } else if (arc.angle_unit == 2) {
        start = wq_param_to_angle(0, start);
        end = wq_param_to_angle(0, end);
    }
    const bool fullCircle = std::fabs(end - start) <= tol(start);
    int count = 0;
    for (int i = 0; i < n; ++i) {
        bool on = fullCircle;
        if (!on) {
            const double a = wq_angle_of_line(1, {arc.x, arc.y}, c[i]);
            // With the start past the end the sweep passes through 0, and either condition is
            // enough: from 300° to 60°, a hit at 10° counts and one at 100° does not.
            if (start - tol(start) > end)
                on = a <= end + tol(end) || a >= start - tol(start);
            else
                on = a >= start - tol(start) && a <= end + tol(end);
        }
        if (on)
            (count == 0 ? first : second) = c[i], ++count;
    }
    return count;
}

}  // namespace cadkit

namespace cadkit {

// Arc from p to q that leaves in the direction of the segment s0-s1. The circle is built through
// s1 and q but its radius is measured at p, so p has to coincide with s1. The plain bulge arc is
// the answer wherever the tangent arc cannot be built or disagrees with the bulge.
Arc2 wq_tangent_bulge_to_arc(Pnt2 s0, Pnt2 s1, Pnt2 p, Pnt2 q, double bulge) {
    if (wq_points_equal_2d(s0, s1))
        return wq_bulge_to_arc(p, q, bulge);
    const double alpha = wq_angle_of_line(1, s0, s1);
    Matrix2 toFrame;
    // Shift first, then turn: s1 becomes the origin and s0-s1 points along x. A circle tangent
    // there has its centre on the y axis, and it must also lie on the bisector of s1 and q.
    wq_translation_matrix_2d(-s1.x, -s1.y, toFrame);
    wq_rotation_matrix_2d(-alpha, {0, 0}, toFrame);
    const Pnt2 qf = wq_transform_point_2d(toFrame, q);
    LineEq2 bisector;
    LineEq2 normal;
    Pnt2 centre;
    // If q lies straight ahead or behind, the bisector is parallel to the y axis and there is no
    // centre.
    if (wq_bisector_2d({0, 0}, qf, bisector) != status::kOk || wq_line_eq_2d({0, 0}, {0, 1}, normal) != status::kOk ||
        !wq_cross_xy_over_z(bisector, normal, centre))
        return wq_bulge_to_arc(p, q, bulge);
    Matrix2 back;
    // Undoes the frame in the opposite order, turn before shift.
    wq_rotation_matrix_2d(alpha, {0, 0}, back);
    wq_translation_matrix_2d(s1.x, s1.y, back);
    centre = wq_transform_point_2d(back, centre);
    Arc2 arc{centre.x, centre.y, wq_dist_2d(centre, p), 1, 0, 0};
    if (bulge <= kTolerance) {
        arc.start_angle = wq_angle_of_line(1, centre, q);
        arc.end_angle = wq_angle_of_line(1, centre, p);
    } else {
        arc.start_angle = wq_angle_of_line(1, centre, p);
        arc.end_angle = wq_angle_of_line(1, centre, q);
    }
    const double sweep = wq_ccw_sweep_degrees(arc.start_angle, arc.end_angle);
    // The tangent arc is accepted only if its sweep is within nearly one degree of the bulge's
    // angle. Bulge 0.4142 stands for 90°, so 90.5° passes and 92° falls back to the bulge.
    if (std::fabs(sweep - 4 * std::atan(std::fabs(bulge)) * kRadToDeg) < 1 - tol(1))
        return arc;
    return wq_bulge_to_arc(p, q, bulge);
}

namespace {

// Keeps the fractional part above one turn, so 2.25 becomes 0.25. Exactly 1 and negative values
// stay as they are.
double wholeTurnsOff(double t) {
    if (t > 1 + tol(1))
        t = std::fmod(t, 1.0);
    return t;
}

}  // namespace

// Fraction 0 is the rightmost point and 0.25 the top. A radius that is zero, tiny or negative
// gives the centre, without a message.
Pnt2 wq_circle_point_at_fraction_2d(double cx, double cy, double radius, double fraction) {
    if (radius <= kTolerance)
        return {cx, cy};
    if (isZero(fraction))
        return {cx + radius, cy};
    Pnt2 p{cx, cy};
    wq_ellipse_pnt_2d(cx, cy, radius, radius, wholeTurnsOff(fraction) * kTwoPi, p);
    return p;
}

Vec3 wq_circle_point_at_fraction_3d(double cx, double cy, double z, double radius, double fraction) {
    // Answered before the radius is looked at, so here even a radius of 0 or less is simply added
    // and nothing is reported.
    if (isZero(fraction))
        return {cx + radius, cy, z};
    // A radius within the tolerance of 0 is reported by the ellipse point and leaves the centre.
    Vec3 p{cx, cy, z};
    wq_ellipse_pnt_3d(cx, cy, z, radius, radius, wholeTurnsOff(fraction) * kTwoPi, p);
    return p;
}

// Adds the height and a message to the 2D point; on failure `out` keeps its value, which callers
// can use as a default.
int wq_ellipse_pnt_3d(double cx, double cy, double z, double sx, double sy, double radians, Vec3& out) {
    Pnt2 p;
    if (wq_ellipse_pnt_2d(cx, cy, sx, sy, radians, p) != status::kOk) {
        wq_error_message(QStringLiteral("BADRECT"), status::kFlatEllipse, QStringLiteral("wq_ellipse_pnt_3d"));
        return status::kFlatEllipse;
    }
    out = {p.x, p.y, z};
    return status::kOk;
}

namespace {

/// Positions along the reference segment's x axis, from its start s to its end e.
struct Span {
    // s must not exceed e. Each comparison allows the tolerance of the limit it is made against,
    // so `atS`, `beforeS` and `afterS` exclude one another, and `inside` leaves out both ends.
    double s, e;
    bool atS(double v) const { return std::fabs(v - s) <= tol(s); }
    bool atE(double v) const { return std::fabs(v - e) <= tol(e); }
    bool beforeS(double v) const { return v < s - tol(s); }
    bool afterS(double v) const { return v > s + tol(s); }
    bool beforeE(double v) const { return v < e - tol(e); }
    bool afterE(double v) const { return v > e + tol(e); }
    bool inside(double v) const { return afterS(v) && beforeE(v); }
};

// Codes for a collinear segment running against the reference, from a down to b. With the
// reference from 0 to 10, a = 12 and b = 4 give 11: it comes from beyond the end and stops inside.
// Later tests rely on the earlier ones having returned, so their order is part of the result.
int backwards(const Span& r, double a, double b) {
    if (r.afterE(b))
        return 122;
    if (r.beforeS(a) && r.beforeS(b))
        return 123;
    if (r.atE(b))
        return 10;
    if (r.inside(b) && r.afterE(a))
        return 11;
    if (r.atS(b) && r.beforeE(b) && r.afterE(a))
        return 12;
    if (r.atS(b) && r.atE(a))
        return 13;
    if (r.beforeS(b) && r.inside(a))
        return 14;
    if (r.beforeS(b) && r.atS(a))
        return 15;
    if (r.beforeS(b) && r.afterE(a))
        return 16;
    if (r.afterS(b) && r.beforeE(a))
        return 17;
    if (r.atS(b) && r.inside(a))
        return 18;
    if (r.atE(a) && r.afterS(b))
        return 19;
    if (std::fabs(a - r.e) <= tol(a) && r.beforeS(b))
        return 9;
    return 0;
}

// Counterpart for a segment running with the reference, a up to b. With the reference from 0 to
// 10, a = -3 and b = 4 give 21. Here too the earlier tests narrow the later ones: `beforeE(b)`
// beside `atS(a)` means b is inside, since b at the start has already returned 20.
int forwards(const Span& r, double a, double b) {
    if (r.beforeS(b))
        return 124;
    if (r.afterE(a))
        return 125;
    if (r.atS(b))
        return 20;
    if (r.beforeS(a) && r.inside(b))
        return 21;
    if (r.beforeS(a) && r.atE(b))
        return 22;
    if (r.beforeS(a) && r.afterE(b))
        return 23;
    if (r.atS(a) && r.atE(b))
        return 24;
    if (r.inside(a) && r.afterE(b))
        return 25;
    if (r.atE(a))
        return 26;
    if (r.afterS(a) && r.beforeE(b))
        return 27;
    if (r.afterS(a) && r.atE(b))
        return 28;
    if (r.atS(a) && r.beforeE(b))
        return 29;
    if (std::fabs(a - r.s) <= tol(a) && r.afterE(b))
        return 8;
    return 0;
}

/// up 0 / down 1, and the run: 0, 1 (square), 2 → the family's six codes in order.
int familyCode(int family, int run, bool up) {
    // Below the reference the runs count backwards: family 30 gives 30, 31, 32 above it and 35,
    // 34, 33 below for runs 0, 1, 2.
    static constexpr int kDown[3] = {5, 4, 3};
    return family + (up ? run : kDown[run]);
}

// For a segment that passes through the reference's line. Starting below, 90 is forwards, 91
// square and 92 backwards; starting above, the same runs give 95, 94 and 93.
int crossingCode(int family, double ya, double a, double b) {
    const bool startBelow = ya < -kTolerance;
    const int run = a < b - tol(b) ? 0 : a > b + tol(b) ? 2 : 1;
    if (startBelow)
        return family + run;
    // Above: backwards, square, forwards.
    return family + 3 + (2 - run);
}

}  // namespace

// Describes by one code how `other` lies to `reference`, 0 meaning no contact or no matching case.
// It tests parallel, then collinear, then a real intersection. `point` is not written for the
// parallel and collinear codes.
int wq_segment_touch_code(const Seg2& reference, const Seg2& other, Pnt2& point) {
    const double angle = wq_angle_of_line(1, reference.start, reference.end);
    Matrix2 frame;
    // Moves the reference's start to the origin and turns it onto the x axis, so x is the position
    // along the reference and the sign of y is the side.
    wq_translation_matrix_2d(-reference.start.x, -reference.start.y, frame);
    wq_rotation_matrix_2d(-angle, {0, 0}, frame);
    const Pnt2 rs = wq_transform_point_2d(frame, reference.start);
    const Pnt2 re = wq_transform_point_2d(frame, reference.end);
    const Pnt2 oa = wq_transform_point_2d(frame, other.start);
    const Pnt2 ob = wq_transform_point_2d(frame, other.end);
    const Span r{rs.x, re.x};
    const double a = oa.x;
    const double b = ob.x;
    const double ya = snapZero(oa.y);
    const double yb = snapZero(ob.y);

    const double d1 = rs.y - ya;
    const double d2 = re.y - yb;
    // Equal non-zero heights at both ends mean parallel and apart: 120 when both run the same way,
    // 121 when opposed.
    if (std::fabs(d1) > kTolerance && std::fabs(d1 - d2) <= tol(d2))
        return b + tol(b) >= a ? 120 : 121;
    if (isZero(ya) && isZero(yb)) {
        // A segment whose ends coincide passes both conditions, so it is tried as backwards first
        // and then as forwards.
        if (!(b > a + tol(a)))
            if (const int code = backwards(r, a, b))
                return code;
        if (!(b < a - tol(a)))
            return forwards(r, a, b);
        return 0;
    }
    // The point is found in the turned frame, so its x is the distance from the reference's start
    // and can be compared with `r` below.
    if (!wq_intersect_segments_2d({rs, re}, {oa, ob}, point))
        return 0;
    const bool startsOn = isZero(ya) && !isZero(yb);
    const bool endsOn = isZero(yb) && !isZero(ya);
    // Runs of families 30, 50, 70: backwards 0 / square 1 / forwards 2 read from a to b;
    // families 40, 60, 80 measure from b: behind 0 / square 1 / ahead 2.
    const auto runFromA = [&](bool forwardsFirst) {
        const int fw = b > a + tol(a) ? 0 : std::fabs(a - b) <= tol(b) ? 1 : 2;
        const int bw = b < a - tol(a) ? 0 : std::fabs(a - b) <= tol(b) ? 1 : 2;
        return forwardsFirst ? fw : bw;
    };
    const auto runFromB = [&](bool aheadFirst) {
        const int ahead = a > b + tol(b) ? 0 : std::fabs(a - b) <= tol(b) ? 1 : 2;
        const int behind = a < b - tol(b) ? 0 : std::fabs(a - b) <= tol(b) ? 1 : 2;
        return aheadFirst ? ahead : behind;
    };
    // Families 30, 50 and 70 have `other` starting on the reference, 40, 60 and 80 have it ending
    // there, and 90, 100 and 110 have it passing through. For a reference from 0 to 10, `other`
    // from (10,0) to (14,5) has run 2 on the upper side and gives 32.
    const auto family = [&](int base) -> int {
        switch (base) {
        case 30: return startsOn && r.atE(a) ? familyCode(30, runFromA(false), yb > kTolerance) : 0;
        case 40: return endsOn && r.atE(b) ? familyCode(40, runFromB(false), ya > kTolerance) : 0;
        case 50: return startsOn && r.atS(a) ? familyCode(50, runFromA(true), yb > kTolerance) : 0;
        case 60: return endsOn && r.atS(b) ? familyCode(60, runFromB(true), ya > kTolerance) : 0;
        case 70: return startsOn && r.inside(a) ? familyCode(70, runFromA(true), yb > kTolerance) : 0;
        case 80: return endsOn && r.inside(b) ? familyCode(80, runFromB(true), ya > kTolerance) : 0;
        case 90: return !startsOn && !endsOn && (ya < 0) != (yb < 0) ? crossingCode(90, ya, a, b) : 0;
        case 100:
        case 110: return !startsOn && !endsOn ? crossingCode(base, ya, a, b) : 0;
        default: return 0;
        }
    };
    // The place of contact selects three families: inside the reference by default, otherwise its
    // start or its end. Each family checks its own condition and gives 0 if it does not hold, so
    // the first non-zero code is the answer.
    std::array<int, 3> families{70, 80, 90};
    if (std::fabs(point.x - r.s) <= tol(point.x))
        families = {50, 60, 110};
    else if (std::fabs(point.x - r.e) <= tol(point.x))
        families = {30, 40, 100};
    for (const int f : families)
        if (const int code = family(f))
            return code;
    return 0;
}

}  // namespace cadkit
