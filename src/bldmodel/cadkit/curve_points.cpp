#include "bldmodel/cadkit/curve_points.h"

#include "bldmodel/cadkit/angles.h"
#include "bldmodel/cadkit/matrix.h"
#include "bldmodel/cadkit/messages.h"
#include "bldmodel/cadkit/plane.h"

#include <cmath>

namespace cadkit {
namespace {

/// Reduction from above only: negative angles stay.
double reduceFromAbove(double a) {
    return a > kTwoPi + tol(kTwoPi) ? reduceAngle(a, kTwoPi) : a;
}

double toRadians(int unit, double a) {
    if (unit == 1)
        return a * kDegToRad;
    if (unit == 2)
        return wq_param_to_angle(1, a);
    return a;
}

/// The exact axis points, or the point at the angle.
Pnt2 axisPoint(double r, double theta) {
    if (isZero(theta) || std::fabs(theta - kTwoPi) <= tol(kTwoPi))
        return {r, 0};
    if (std::fabs(theta - kHalfPi) <= tol(kHalfPi))
        return {0, r};
    if (std::fabs(theta - kPi) <= tol(kPi))
        return {-r, 0};
    if (std::fabs(theta - kThreeHalfPi) <= tol(kThreeHalfPi))
        return {0, -r};
    return wq_point_on_arc(1, {0, 0}, r, theta);
}

double stepOf(double start, double end, int n, bool fullCircle) {
    if (start <= end + tol(end)) {
        if (fullCircle && std::fabs(start - end) <= tol(end))
            return kTwoPi / n;
        return (end - start) / n;
    }
    return (end + (kTwoPi - start)) / n;
}

}  // namespace

void wq_arc_to_points(const Arc2& arc, int n, std::vector<PolyPoint2>& points) {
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
}

void wq_arc_to_points_3d(double cx, double cy, double z, double radius, double start, double end, int n,
                         std::vector<PolyPoint3>& points) {
    if (n <= 0)
        n = 1;
    const int first = points.empty() ? 0 : points.back().number + 1;
    start = reduceFromAbove(start);
    end = reduceFromAbove(end);
    const double step = stepOf(start, end, n, false);
    for (int i = 0; i <= n; ++i) {
        double theta = start + i * step;
        if (theta > kTwoPi + tol(kTwoPi))
            theta -= kTwoPi;
        const Pnt2 off = axisPoint(radius, theta);
        points.push_back({first + i, snapZero(cx + off.x), snapZero(cy + off.y), z});
    }
}

Arc2 wq_bulge_to_arc(Pnt2 p1, Pnt2 p2, double bulge) {
    const double c = wq_dist_2d(p1, p2);
    const double alpha = wq_angle_of_line(1, p1, p2);
    const double theta = 4 * std::atan(std::fabs(bulge)) * kRadToDeg;
    const double beta = theta <= 180 + tol(180) ? 90 - theta / 2 : (theta - 180) / 2;
    double h = std::tan(beta * kDegToRad) * c / 2;
    const bool wide = theta >= 180 - tol(180);
    if ((wide && bulge >= -kTolerance) || (!wide && bulge <= kTolerance))
        h = -h;
    Matrix2 m;
    wq_rotation_matrix_2d(alpha, {0, 0}, m);
    wq_translation_matrix_2d(p1.x, p1.y, m);
    const Pnt2 centre = wq_transform_point_2d(m, {c / 2, h});
    Arc2 arc;
    arc.x = centre.x;
    arc.y = centre.y;
    arc.angle_unit = 1;
    arc.radius = wq_dist_2d(centre, p1);
    if (bulge <= kTolerance) {
        arc.start_angle = wq_angle_of_line(1, centre, p2);
        arc.end_angle = wq_angle_of_line(1, centre, p1);
    } else {
        arc.start_angle = wq_angle_of_line(1, centre, p1);
        arc.end_angle = wq_angle_of_line(1, centre, p2);
    }
    return arc;
}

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
    if (aA < aB - tol(aB) && (aM > aB + tol(aB) || aM < aA - tol(aA)))
        std::swap(start, end);
    else if (aA > aB + tol(aB) && !(aM > aA + tol(aA)) && !(aM < aB - tol(aB)))
        std::swap(start, end);
    arc = {centre.x, centre.y, std::hypot(ox, oy), 0, start, end};
    return status::kOk;
}

int wq_circle_points_3d(const Vec3& centre, double radius, int count, int& number, double startDegrees,
                        std::vector<PolyPoint3>& points) {
    if (count < 3)
        count = 3;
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

int wq_circle_points_2d(Pnt2 centre, double radius, int count, std::vector<PolyPoint2>& points) {
    if (count < 3)
        return status::kTooFewCirclePoints;
    if (isZero(radius))
        return status::kZeroRadius;
    const double step = (360.0 / count) * kDegToRad;
    const std::size_t first = points.size();
    for (int i = 0; i < count; ++i)
        points.push_back({i + 1, snapZero(radius * std::cos(i * step) + centre.x),
                          snapZero(radius * std::sin(i * step) + centre.y)});
    PolyPoint2 closing = points[first];
    closing.number = count + 1;
    points.push_back(closing);
    return status::kOk;
}

int wq_ellipse_pnt_2d(double cx, double cy, double sx, double sy, double radians, Pnt2& out) {
    if (sx <= kTolerance || sy <= kTolerance)
        return status::kFlatEllipse;
    if (radians >= kTwoPi - tol(kTwoPi))
        radians = reduceAngle(radians, kTwoPi);
    out = {cx + sx * std::cos(radians), cy + sy * std::sin(radians)};
    return status::kOk;
}

int wq_ellipsepnts(const Vec3& c1, Pnt2 c2, int& count, std::vector<PolyPoint3>& points) {
    const double a = std::fabs(c2.x - c1.x) / 2;
    const double b = std::fabs(c2.y - c1.y) / 2;
    if (a <= kTolerance || b <= kTolerance) {
        wq_error_message(QStringLiteral("BADRECT"), status::kFlatEllipse, QStringLiteral("wq_ellipsepnts"));
        return status::kFlatEllipse;
    }
    count = count <= 3 ? 4 : (count + 3) / 4 * 4;
    const int q = count / 4;
    const double cx = c1.x + a;
    const double cy = c1.y + b;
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
    for (int i = 1; i <= q; ++i) {
        if (i == q)
            upper.push_back({1, cx - a, cy, c1.z});
        else {
            const double x = cx - i * a / q;
            upper.push_back({1, x, y(x), c1.z});
        }
    }
    const std::size_t n = upper.size();
    for (std::size_t i = n - 1; i-- > 0;) {
        PolyPoint3 p = upper[i];
        p.y = cy - (p.y - cy);
        upper.push_back(p);
    }
    points.insert(points.end(), upper.begin(), upper.end());
    return status::kOk;
}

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
        if (i == count)
            angle = end;
        points.push_back({1, cx + a * std::cos(angle), cy + b * std::sin(angle), first.z});
    }
    return status::kOk;
}

int wq_circle_line_points(const Vec3& circle, const Seg2& segment, Pnt2& first, Pnt2& second) {
    Ple2 d;
    if (wq_direction_2d(segment.start, segment.end, d) != status::kOk)
        return 0;
    wq_normalize_ple_2d(d);
    const double wx = circle.x - segment.start.x;
    const double wy = circle.y - segment.start.y;
    const double h = wy * d.dx - d.dy * wx;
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
    for (int i = 0; i < n; ++i)
        if (wq_point_in_segment_box(segment, candidates[i]))
            (count == 0 ? first : second) = candidates[i], ++count;
    return count;
}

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
        const bool wraps = qs <= 2 ? e.x + tol(e.x) >= s.x : s.x + tol(s.x) >= e.x;
        return wraps ? full : Rect2{lx, ly, gx, gy};
    }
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

bool wq_intersect_lineeq_segment(const LineEq2& eq, const Seg2& segment, Pnt2& out) {
    LineEq2 own;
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
    if (wq_line_eq_2d(s2.start, s2.end, eq) == status::kOk && wq_intersect_lineeq_segment(eq, s1, p)) {
        if (wq_points_equal_2d(p, s1.start))
            return 7;
        if (wq_points_equal_2d(p, s1.end))
            return 10;
    }
    return 0;
}

int wq_intersect_arc_segment(const Arc2& arc, const Seg2& segment, Pnt2& first, Pnt2& second) {
    Pnt2 s;
    Pnt2 e;
    wq_arc_start_end_points(arc, s, e);
    const Vec3 circle{arc.x, arc.y, arc.radius};
    const Rect2 arcBox = wq_arc_bounds(circle, s, e);
    const Rect2 segBox = wq_segment_bounds(segment);
    const Pnt2 probes[] = {
        segment.start, segment.end, {segment.start.x, segment.end.y}, {segment.end.x, segment.start.y}};
    bool near = false;
    for (const Pnt2& p : probes)
        near = near || wq_point_in_bounds(arcBox, p);
    const Pnt2 corners[] = {
        {arcBox.x1, arcBox.y1}, {arcBox.x2, arcBox.y1}, {arcBox.x2, arcBox.y2}, {arcBox.x1, arcBox.y2}};
    for (const Pnt2& p : corners)
        near = near || wq_point_in_bounds(segBox, p);
    if (!near && wq_segment_relation({{arcBox.x1, arcBox.y1}, {arcBox.x2, arcBox.y2}}, segment) != 1)
        return 0;
    Pnt2 c[2];
    const int n = wq_circle_line_points(circle, segment, c[0], c[1]);
    if (n == 0)
        return 0;
    double start = arc.start_angle;
    double end = arc.end_angle;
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
