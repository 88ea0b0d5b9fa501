/*
 * Computes with points, lines, planes, rectangles and polygons in two and three dimensions,
 * without state of its own. Lines come in two forms, as an equation a*x + b*y + c = 0 and as a
 * point with a direction, and one group of functions builds them, another scales them to unit
 * length and a third intersects or measures them. Comparisons allow a tolerance, either the fixed
 * `kTolerance` or `tol` of the value compared. Degenerate input is tested before a division and
 * answered with a status code, false or a fallback value. The polygon test at the end rests on the
 * segment functions before it.
 */
#include "bldmodel/cadkit/plane.h"

#include "bldmodel/cadkit/angles.h"
#include "bldmodel/cadkit/matrix.h"
#include "bldmodel/cadkit/messages.h"

#include <cmath>

namespace cadkit {
namespace {

// The limits must be in ascending order; each is widened by its own tolerance.
bool within(double v, double lo, double hi) {
    return lo - tol(lo) <= v && v <= hi + tol(hi);
}
bool equalTo(double u, double v) {
    return std::fabs(u - v) <= tol(v);
}

}  // namespace

bool wq_points_equal_2d(Pnt2 a, Pnt2 b) {
    return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance;
}

bool wq_points_equal_3d(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance &&
           std::fabs(a.z - b.z) <= kTolerance;
}

bool wq_is_zero_2d(Pnt2 v) {
    return isZero(v.x) && isZero(v.y);
}

double wq_dist_2d(Pnt2 a, Pnt2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

double wq_dist_3d(const Vec3& a, const Vec3& b) {
    return wq_points_equal_3d(a, b) ? 0 : length(b - a);
}

Vec3 wq_midpoint_3d(const Vec3& a, const Vec3& b) {
    return wq_points_equal_3d(a, b) ? a : (a + b) * 0.5;
}

// A vector too short to scale comes back unchanged, whereas `wq_normalize_3d` gives the zero
// vector for it and compares the squared length with the tolerance.
Vec3 wq_unit_3d(const Vec3& a) {
    const double l = length(a);
    return l > kTolerance ? a * (1 / l) : a;
}

Vec3 wq_triangle_normal_3d(const Vec3& s, const Vec3& a, const Vec3& b) {
    return cross(a - s, b - s);
}

Vec3 wq_sub_3d(const Vec3& a, const Vec3& b) {
    return a - b;
}

Vec3 wq_add_3d(const Vec3& a, const Vec3& b) {
    return a + b;
}

double wq_dot_3d(const Vec3& a, const Vec3& b) {
    return dot(a, b);
}

Vec3 wq_cross_3d(const Vec3& a, const Vec3& b) {
    return cross(a, b);
}

Vec3 wq_negate_3d(const Vec3& a) {
    return a * -1;
}

double wq_length_sq_3d(const Vec3& a) {
    return dot(a, a);
}

double wq_length_3d(const Vec3& a) {
    return length(a);
}

Vec3 wq_lerp_3d(const Vec3& a, const Vec3& b, double t) {
    return a + (b - a) * t;
}

Vec3 wq_point_at_param_3d(const Ple3& line, double t) {
    return line.point + line.direction * t;
}

Vec3 wq_normalize_3d(const Vec3& a) {
    const double s = dot(a, a);
    return s > kTolerance ? a * (1 / std::sqrt(s)) : Vec3{};
}

// The equation is not scaled: (0,2) and (4,2) give {0, 4, -8}, that is 4y - 8 = 0. For equal
// points `eq` keeps its old value.
int wq_line_eq_2d(Pnt2 p0, Pnt2 p1, LineEq2& eq) {
    const double dx = p1.x - p0.x;
    const double dy = p1.y - p0.y;
    if (isZero(dx) && isZero(dy))
        return status::kSamePoints;
    eq = {-dy, dx, p1.y * p0.x - p0.y * p1.x};
    return status::kOk;
}

// Besides the length, the sign is settled: c ends up negative, and for a line through the origin b
// ends up positive, unless the line is vertical. {0, 4, -8} becomes {0, 1, -2}, and so does {0,
// -4, 8}, so the direction in which the line was drawn no longer matters.
int wq_normlineeq_2d(LineEq2& eq) {
    const double s = eq.a * eq.a + eq.b * eq.b;
    if (s <= kTolerance)
        return status::kFlatLineEquation;
    double k = 1 / std::sqrt(s);
    if (eq.c > kTolerance || (isZero(eq.c) && eq.b < -kTolerance))
        k = -k;
    eq = {eq.a * k, eq.b * k, eq.c * k};
    return status::kOk;
}

// The distance is signed and belongs to the endless line, not the segment. It is positive on the
// side away from the origin: for the line y = 2 the point (1,5) gives 3 and the origin gives -2.
// Only when both ends coincide is it a plain distance between points.
double wq_dist_point_line_2d(Pnt2 p, const Seg2& s) {
    if (wq_points_equal_2d(s.start, s.end))
        return wq_dist_2d(p, s.start);
    LineEq2 eq;
    if (wq_line_eq_2d(s.start, s.end, eq) != status::kOk)
        return 0;
    wq_normlineeq_2d(eq);
    return eq.a * p.x + eq.b * p.y + eq.c;
}

// Solves the two equations by determinants: x = 2 as {1, 0, -2} and y = 3 as {0, 1, -3} have the
// determinant 1 and meet at (2,3). Equal and parallel lines give false and leave `out` alone.
bool wq_cross_xy_over_z(const LineEq2& l1, const LineEq2& l2, Pnt2& out) {
    if (std::fabs(l1.a - l2.a) <= kTolerance && std::fabs(l1.b - l2.b) <= kTolerance &&
        std::fabs(l1.c - l2.c) <= kTolerance)
        return false;
    const double det = l1.a * l2.b - l1.b * l2.a;
    if (isZero(det))
        return false;
    const double inv = 1 / det;
    out = {(l1.b * l2.c - l2.b * l1.c) * inv, (l2.a * l1.c - l1.a * l2.c) * inv};
    return true;
}

int wq_line_from_points_3d(const Vec3& p0, const Vec3& p1, Ple3& line) {
    if (wq_points_equal_3d(p0, p1))
        return status::kSamePoints;
    line = {p0, p1 - p0};
    return status::kOk;
}

// A direction that is already of unit length within the tolerance is not scaled, so repeated calls
// do not alter its last digits.
int wq_normlineeqspace(Ple3& line) {
    const double s = dot(line.direction, line.direction);
    if (s <= kTolerance) {
        wq_error_message(QStringLiteral("BADPECOEFF"), status::kZeroDirection, QStringLiteral("wq_normlineeqspace"));
        return status::kZeroDirection;
    }
    if (std::fabs(s - 1) > tol(1))
        line.direction = line.direction * (1 / std::sqrt(s));
    return status::kOk;
}

// Both cross products use the unit direction. The first has the wanted distance as its length, and
// the second merely turns it, as its factors are perpendicular. Without normalizing, the result
// would grow with the length of the line.
double wq_dist_point_line_3d(const Vec3& p, const Vec3& start, const Vec3& end) {
    Ple3 line;
    if (wq_line_from_points_3d(start, end, line) != status::kOk)
        return wq_dist_3d(p, start);
    wq_normlineeqspace(line);
    const Vec3 c = cross(line.direction, p - line.point);
    return length(cross(line.direction, c));
}

int wq_plane_from_points(const Vec3& p0, const Vec3& p1, const Vec3& p2, Plane& plane) {
    if (wq_points_equal_3d(p0, p1) || wq_points_equal_3d(p0, p2) || wq_points_equal_3d(p1, p2))
        return status::kPlanePointsCoincide;
    return wq_plane_from_vectors(p0, p1 - p0, p2 - p0, plane);
}

// The normal is left unscaled: (0,0,5) with the x and y directions gives {0, 0, 1, -5}. `plane` is
// written even when the vectors are parallel, so the status decides whether it may be used.
int wq_plane_from_vectors(const Vec3& p0, const Vec3& d1, const Vec3& d2, Plane& plane) {
    const Vec3 n = cross(d1, d2);
    plane = {n.x, n.y, n.z, -dot(n, p0)};
    return isZero(n.x) && isZero(n.y) && isZero(n.z) ? status::kPlanePointsCollinear : status::kOk;
}

// The line is endless, so the crossing may lie behind its point. A line parallel to the plane
// gives false, also when it lies in the plane.
bool wq_intersect_line_plane(const Ple3& line, const Plane& plane, Vec3& out) {
    const Vec3& d = line.direction;
    const Vec3& q = line.point;
    const double den = plane.a * d.x + plane.b * d.y + plane.c * d.z;
    if (isZero(den))
        return false;
    const double t = -(plane.a * q.x + plane.b * q.y + plane.c * q.z + plane.d) / den;
    out = q + d * t;
    return true;
}

// `foot` is the point of the plane nearest to the origin, found by sending a line from the origin
// along the normal. For (1,2,5) with the x and y directions the normal is (0,0,100) and the foot
// (0,0,5).
int wq_intersect_plane_3d(const Vec3& p, const Vec3& u, const Vec3& v, Vec3& foot, Vec3& normal) {
    const Vec3 pu = p + u * 10;
    const Vec3 pv = p + v * 10;
    Plane plane;
    if (wq_plane_from_points(p, pu, pv, plane) != status::kOk)
        return status::kNoPlane;
    normal = cross(pu - p, pv - p);
    wq_intersect_line_plane({{}, normal}, plane, foot);
    return status::kOk;
}

namespace {

bool sameDirection(const Ple3& line, const Vec3& x, bool bounded) {
    // Adding the point and taking it away again gives `d` the same rounding as `x - line.point`
    // has when `x` was computed as the line's end, so that end compares as equal.
    const Vec3 d = (line.point + line.direction) - line.point;
    const Vec3 sd = wq_recttospher(d);
    const Vec3 sv = wq_recttospher(x - line.point);
    const bool along = std::fabs(sd.z - sv.z) <= tol(sv.z) && std::fabs(sd.y - sv.y) <= tol(sv.y);
    return along && (!bounded || sd.x + tol(sd.x) >= sv.x);
}

}  // namespace

bool wq_point_on_ray_3d(const Ple3& line, const Vec3& x) {
    return sameDirection(line, x, false);
}

bool wq_point_on_segment_3d(const Ple3& line, const Vec3& x) {
    return sameDirection(line, x, true);
}

// A `dz` of about zero gives an empty vector, not a copy of the points.
std::vector<PolyPoint3> wq_offset_points_z(std::span<const PolyPoint3> points, double dz) {
    std::vector<PolyPoint3> out;
    if (isZero(dz))
        return out;
    for (PolyPoint3 p : points) {
        p.z += dz;
        out.push_back(p);
    }
    return out;
}

// The equation holds where both points are equally far away: (0,0) and (4,0) give {-4, 0, 8}, thus
// x = 2. It is positive on the side of `p1` and not scaled.
int wq_bisector_2d(Pnt2 p1, Pnt2 p2, LineEq2& eq) {
    const double a = p1.x - p2.x;
    const double b = p1.y - p2.y;
    if (isZero(a) && isZero(b))
        return status::kSamePoints;
    eq = {a, b, -(p1.x * p1.x + p1.y * p1.y - p2.x * p2.x - p2.y * p2.y) / 2};
    return status::kOk;
}

int wq_direction_2d(Pnt2 p1, Pnt2 p2, Ple2& line) {
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    if (isZero(dx) && isZero(dy))
        return status::kSamePoints;
    line = {p1.x, p1.y, dx, dy};
    return status::kOk;
}

int wq_normalize_ple_2d(Ple2& line) {
    const double s = line.dx * line.dx + line.dy * line.dy;
    if (isZero(s))
        return status::kZeroDirection;
    const double l = std::sqrt(s);
    line.dx /= l;
    line.dy /= l;
    return status::kOk;
}

// Working on a copy lets `source` and `target` be the same object. Only the direction of `target`
// is written, as zero when the source has none.
void wq_normalize_2d(const Ple2& source, Ple2& target) {
    Ple2 unit = source;
    if (wq_normalize_ple_2d(unit) != status::kOk)
        unit.dx = unit.dy = 0;
    target.dx = unit.dx;
    target.dy = unit.dy;
}

namespace {

/// (dx, dy) turned by +90° with its y part ±1.
Pnt2 turned(double dx, double dy) {
    if (isZero(dx) && isZero(dy))
        return {0, 0};
    if (isZero(dx))
        return {dy > kTolerance ? -1.0 : 1.0, 0};
    if (isZero(dy))
        return {0, dx > kTolerance ? 1.0 : -1.0};
    // Dividing by |dx| makes the y part 1 or -1, so the result is in general not of unit length:
    // (3,4) becomes (-4/3, 1). Directions along an axis are dealt with before, since a dx of zero
    // could not be divided by.
    return {-dy / std::fabs(dx), dx / std::fabs(dx)};
}

}  // namespace

void wq_turn_direction_2d(const Ple2& source, Ple2& target) {
    const Pnt2 d = turned(source.dx, source.dy);
    target.dx = d.x;
    target.dy = d.y;
}

void wq_turn_direction_3d(const Vector3& source, Vector3& target) {
    const Pnt2 d = turned(source.direction.x, source.direction.y);
    target.direction = {d.x, d.y, source.direction.z};
}

// The code tells in which coordinates `p` reaches `q`: 2 for both, 1 for x alone, 3 for y alone, 0
// for neither. (5,1) against (3,4) gives 1.
int wq_compare_points_2d(Pnt2 p, Pnt2 q) {
    const bool inX = p.x + tol(p.x) >= q.x;
    const bool inY = p.y + tol(p.y) >= q.y;
    if (inX && inY)
        return 2;
    if (inX)
        return 1;
    return inY ? 3 : 0;
}

// Solves start + t * d1 = start + u * d2 and asks that both parameters lie between 0 and 1. For
// (0,0)-(4,0) and (1,-1)-(1,1), t is 0.25 and u is 0.5, which gives (1,0). Status 1 means
// parallel, including segments that lie on each other, and 2 means that the crossing lies outside
// one of them. `out` is written only with status 0.
bool wq_intersect_segments_status_2d(const Seg2& s1, const Seg2& s2, Pnt2& out, int& status) {
    const Pnt2 p = s1.start;
    const Pnt2 d1{s1.end.x - p.x, s1.end.y - p.y};
    const Pnt2 q = s2.start;
    const Pnt2 d2{s2.end.x - q.x, s2.end.y - q.y};
    const Pnt2 w{q.x - p.x, q.y - p.y};
    const double f = d1.y * d2.x - d1.x * d2.y;
    if (isZero(f)) {
        status = 1;
        return false;
    }
    // Divided, not multiplied by the reciprocal: a crossing at a whole coordinate stays whole.
    const double t = (d2.x * w.y - d2.y * w.x) / f;
    const double u = (d1.x * w.y - d1.y * w.x) / f;
    const double hi = 1 + tol(1);
    if (t < -kTolerance || t > hi || u < -kTolerance || u > hi) {
        status = 2;
        return false;
    }
    out = {snapZero(p.x + t * d1.x), snapZero(p.y + t * d1.y)};
    status = 0;
    return true;
}

bool wq_intersect_segments_2d(const Seg2& s1, const Seg2& s2, Pnt2& out) {
    int ignored = 0;
    return wq_intersect_segments_status_2d(s1, s2, out, ignored);
}

bool wq_intersect_lines_2d(const Ple2& l1, const Ple2& l2, Pnt2& out) {
    const double f = l1.dy * l2.dx - l2.dy * l1.dx;
    if (isZero(f))
        return false;
    const double t = (l2.dx * (l2.y - l1.y) - l2.dy * (l2.x - l1.x)) / f;
    out = {snapZero(l1.x + t * l1.dx), snapZero(l1.y + t * l1.dy)};
    return true;
}

// Takes from the vector to the point its part perpendicular to the line. Unlike
// `wq_dist_point_line_2d` the result has no sign, and a line without direction gives 0.
double wq_dist_point_line_dir(Pnt2 p, const Ple2& line) {
    const double s = line.dx * line.dx + line.dy * line.dy;
    if (isZero(s))
        return 0;
    const double wx = p.x - line.x;
    const double wy = p.y - line.y;
    const double px = (wx * line.dy * line.dy - wy * line.dx * line.dy) / s;
    const double py = (wy * line.dx * line.dx - wx * line.dx * line.dy) / s;
    return std::hypot(px, py);
}

// Expects (x1, y1) to be the lesser corner; `wq_segment_bounds` delivers a segment's box in that
// order.
bool wq_point_in_bounds(const Rect2& r, Pnt2 p) {
    if (wq_points_equal_2d({r.x1, r.y1}, {r.x2, r.y2}))
        return wq_points_equal_2d(p, {r.x1, r.y1});
    return within(p.x, r.x1, r.x2) && within(p.y, r.y1, r.y2);
}

bool wq_point_in_segment_box(const Seg2& s, Pnt2 p) {
    const Rect2 b = wq_segment_bounds(s);
    return within(p.x, b.x1, b.x2) && within(p.y, b.y1, b.y2);
}

bool wq_point_on_segment(const Seg2& s, Pnt2 p) {
    if (wq_points_equal_2d(s.start, s.end))
        return wq_points_equal_2d(p, s.start);
    return wq_point_in_segment_box(s, p);
}

bool wq_segment_contains_point(const Seg2& s, Pnt2 p) {
    const double dx = s.end.x - s.start.x;
    const double dy = s.end.y - s.start.y;
    if (isZero(dx) && isZero(dy))
        return equalTo(s.start.x, p.x) && equalTo(s.start.y, p.y);
    const auto between = [](double v, double a, double b) { return within(v, std::min(a, b), std::max(a, b)); };
    if (isZero(dx))
        return between(p.y, s.start.y, s.end.y) && equalTo(p.x, s.start.x);
    if (isZero(dy))
        return between(p.x, s.start.x, s.end.x) && equalTo(p.y, s.start.y);
    // Being in the box is necessary but not enough for a slanting segment, so slopes are compared
    // afterwards: on (0,0)-(4,2) the point (2,1) has the slope 0.5 and lies on it, (2,1.5) has
    // 0.75 and does not.
    if (!wq_point_in_segment_box(s, p))
        return false;
    if (wq_points_equal_2d(p, s.start) || wq_points_equal_2d(p, s.end))
        return true;
    // Off the start but at its x, a point cannot lie on a slanting segment, and the division below
    // would fail.
    if (std::fabs(p.x - s.start.x) <= kTolerance)
        return false;
    const double m = dy / dx;
    const double k = (p.y - s.start.y) / (p.x - s.start.x);
    return std::fabs(m - k) <= tol(k);
}

Rect2 wq_segment_bounds(const Seg2& s) {
    return {lesserOf(s.start.x, s.end.x), lesserOf(s.start.y, s.end.y), greaterOf(s.start.x, s.end.x),
            greaterOf(s.start.y, s.end.y)};
}

namespace {

// Says how `f` lies in `s`. 30 and 31 stand for a cross, where neither has a corner in the other:
// with 30 `f` is the narrower in x, with 31 in y. Otherwise each corner of `f` inside `s` adds a
// bit, 8, 4, 2 and 1, going round from (x1, y1) by way of (x2, y1).
int overlapCode(const Rect2& f, const Rect2& s) {
    if (within(f.x1, s.x1, s.x2) && within(f.x2, s.x1, s.x2) && within(s.y1, f.y1, f.y2) && within(s.y2, f.y1, f.y2))
        return 30;
    if (within(f.y1, s.y1, s.y2) && within(f.y2, s.y1, s.y2) && within(s.x1, f.x1, f.x2) && within(s.x2, f.x1, f.x2))
        return 31;
    int code = 0;
    if (wq_point_in_bounds(s, {f.x1, f.y1}))
        code += 8;
    if (wq_point_in_bounds(s, {f.x2, f.y1}))
        code += 4;
    if (wq_point_in_bounds(s, {f.x2, f.y2}))
        code += 2;
    if (wq_point_in_bounds(s, {f.x1, f.y2}))
        code += 1;
    return code;
}

}  // namespace

bool wq_overlap_rects(const Rect2& r1, const Rect2& r2, Rect2& out) {
    const Rect2* f = &r1;
    const Rect2* s = &r2;
    int code = overlapCode(*f, *s);
    // No corner of the first may lie in the second although they overlap, so the roles are
    // exchanged. For {0,0,4,4} and {2,1,6,3} the first try gives 0; exchanged, the corners (2,1)
    // and (2,3) give 8 + 1 = 9 and the overlap {2,1,4,3}.
    if (code == 0) {
        std::swap(f, s);
        code = overlapCode(*f, *s);
    }
    if (code == 0) {
        out = {};
        return false;
    }
    const Rect2& F = *f;
    const Rect2& S = *s;
    switch (code) {
    case 1: out = {F.x1, S.y1, S.x2, F.y2}; break;
    case 2: out = {S.x1, S.y1, F.x2, F.y2}; break;
    case 3: out = {F.x1, S.y1, F.x2, F.y2}; break;
    case 4: out = {S.x1, F.y1, F.x2, S.y2}; break;
    case 6: out = {S.x1, F.y1, F.x2, F.y2}; break;
    case 8: out = {F.x1, F.y1, S.x2, S.y2}; break;
    case 9: out = {F.x1, F.y1, S.x2, F.y2}; break;
    case 12: out = {F.x1, F.y1, F.x2, S.y2}; break;
    case 15: out = F; break;
    case 30: out = {F.x1, S.y1, F.x2, S.y2}; break;
    case 31: out = {S.x1, F.y1, S.x2, F.y2}; break;
    default: break;
    }
    return true;
}

// Goes from `p1` half the way towards `p2` in each coordinate, so the corners may come in any
// order.
Pnt2 wq_rect_center(Pnt2 p1, Pnt2 p2) {
    double hx = std::fabs(p2.x - p1.x) / 2;
    double hy = std::fabs(p2.y - p1.y) / 2;
    hx = snapZero(hx);
    hy = snapZero(hy);
    return {p2.x >= p1.x ? p1.x + hx : p1.x - hx, p2.y >= p1.y ? p1.y + hy : p1.y - hy};
}

Pnt2 wq_rect_center_radius(Pnt2 p1, Pnt2 p2, double& radius) {
    radius = wq_dist_2d(p1, p2) / 2;
    return wq_rect_center(p1, p2);
}

// The angle is measured from the start of its quadrant, and the signs are set by hand. With a
// radius of 2 and 120 degrees, b is 30 degrees, which gives x = -1 and y = 1.73. The z of the
// centre is kept.
Vec3 wq_polar_point(const Vec3& centre, double radius, double radians) {
    const double a = reduceAngle(radians, kTwoPi);
    double x = 0;
    double y = 0;
    if (a > kThreeHalfPi + tol(kThreeHalfPi)) {
        const double b = a - kThreeHalfPi;
        x = radius * std::sin(b);
        y = -radius * std::cos(b);
    } else if (a > kPi + tol(kPi)) {
        const double b = a - kPi;
        x = -radius * std::cos(b);
        y = -radius * std::sin(b);
    } else if (a <= kHalfPi + tol(kHalfPi)) {
        x = radius * std::cos(a);
        y = radius * std::sin(a);
    } else {
        const double b = a - kHalfPi;
        x = -radius * std::sin(b);
        y = radius * std::cos(b);
    }
    return {centre.x + x, centre.y + y, centre.z};
}

bool wq_point_on_polygon(Pnt2 p, std::span<const PolyPoint2> polygon) {
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PolyPoint2& a = polygon[i];
        const PolyPoint2& b = polygon[(i + 1) % n];
        if (wq_segment_contains_point({{a.x, a.y}, {b.x, b.y}}, p))
            return true;
    }
    return false;
}

// Counts how often the polygon's outline crosses the ray; an odd count means inside. The ray must
// run from `p` towards greater x at the height of `p`, since the shortcuts for edges left of,
// above or below the point rely on that. The vertices' numbers, not their indices, end the walk,
// so the first and last numbers must not occur elsewhere.
bool wq_polygon_crossings(std::span<const PolyPoint2> polygon, Pnt2 p, const Seg2& ray) {
    const int n = int(polygon.size());
    if (n < 3)
        return false;
    const auto next = [n](int i) { return i + 1 < n ? i + 1 : 0; };
    const auto previous = [n](int i) { return i > 0 ? i - 1 : n - 1; };
    const auto at = [&](int i) -> const PolyPoint2& { return polygon[std::size_t(i)]; };
    const int firstNumber = at(0).number, lastNumber = at(n - 1).number;
    const auto isFirst = [&](int i) { return at(i).number == firstNumber; };
    const auto isLast = [&](int i) { return at(i).number == lastNumber; };
    // Moves `v` to the last vertex of the run that shares the reference's y, then its x. A polygon
    // of one height (or one x) has no end to its run: the walk stops after a full turn.
    const auto skipRuns = [&](int& v, int reference) {
        const auto run = [&](auto coordinate) {
            const double ref = coordinate(at(reference));
            if (std::fabs(coordinate(at(v)) - ref) > tol(coordinate(at(v))))
                return;
            for (int steps = 0; steps < n && std::fabs(coordinate(at(v)) - ref) <= tol(coordinate(at(v))); ++steps)
                v = next(v);
            // The loop stops one vertex past the run, so this steps back to its last one.
            v = previous(v);
        };
        run([](const PolyPoint2& q) { return q.y; });
        run([](const PolyPoint2& q) { return q.x; });
    };
    const auto below = [&](int v) { return at(v).y < p.y - tol(p.y); };
    const auto above = [&](int v) { return at(v).y > p.y + tol(p.y); };
    const auto left = [&](int v) { return at(v).x < p.x - tol(p.x); };
    const auto onLine = [&](int v) { return std::fabs(at(v).y - p.y) <= tol(at(v).y); };
    const auto oppositeSides = [&](int u, int v) { return (below(u) && above(v)) || (above(u) && below(v)); };

    int prev = n - 1, a = 0, b = 1;
    skipRuns(b, a);
    int crossings = 0;
    // Every step moves on by one vertex at least; the bound only guards against numbers that repeat.
    for (int guard = 0; guard <= 2 * n; ++guard) {
        int after = next(b);
        skipRuns(after, b);
        // 0 and 3 count nothing, and 1 leaves the decision to the intersection. 2 is an edge that
        // starts on the ray's height, counted if the outline passes through that height there; the
        // edge that arrived is not counted, so the vertex counts once. 4 is an edge lying on that
        // height whose neighbours are on opposite sides.
        int code = 1;
        if ((below(a) && !above(b)) || (above(a) && !below(b)) || (left(a) && left(b)))
            code = 0;
        else if (onLine(b))
            code = onLine(a) ? (oppositeSides(prev, after) ? 4 : 3) : 3;
        else if (onLine(a))
            code = !left(a) && oppositeSides(prev, b) ? 2 : 3;
        Pnt2 unused;
        if ((code == 1 && wq_intersect_segments_2d(ray, {{at(a).x, at(a).y}, {at(b).x, at(b).y}}, unused)) ||
            code == 2 || code == 4)
            ++crossings;
        // The flat edge and the one leaving it are settled together, so the walk moves on by two
        // edges instead of one.
        if (code == 4) {
            prev = b;
            if (isLast(b) || isLast(a) || isFirst(b))
                break;
            a = after;
            b = next(after);
        } else {
            prev = a;
            if (isLast(a) || isFirst(b))
                break;
            a = b;
            b = after;
        }
    }
    return crossings % 2 == 1;
}

bool wq_point_in_polygon(Pnt2 p, std::span<const PolyPoint2> polygon) {
    if (polygon.size() < 3)
        return false;
    double greatest = -1.7e200;
    for (const PolyPoint2& q : polygon)
        greatest = greaterOf(q.x, greatest);
    // The ray ends to the right of every vertex, hence outside. Points on the outline count as
    // inside: the crossings do not settle them reliably, so `wq_point_on_polygon` is asked
    // whenever the count says outside.
    if (wq_polygon_crossings(polygon, p, {p, {greatest + 1000, p.y}}))
        return true;
    return wq_point_on_polygon(p, polygon);
}

// Gives the part of `a` along `b`, whatever the length of `b`: (3,4,0) on (2,0,0) has the factor 6
// / 4 and gives (3,0,0). A zero `b` leaves `out` unchanged.
int wq_project_3d(const Vec3& a, const Vec3& b, Vec3& out) {
    if (isZero(b.x) && isZero(b.y) && isZero(b.z))
        return status::kZeroVector;
    out = b * (dot(a, b) / dot(b, b));
    return status::kOk;
}

// What the projection leaves over, perpendicular to `b`; (3,4,0) and (2,0,0) give (0,4,0). The
// projection goes into a local, so `out` may be the same object as `a` or `b`.
int wq_reject_3d(const Vec3& a, const Vec3& b, Vec3& out) {
    Vec3 along;
    if (const int s = wq_project_3d(a, b, along); s != status::kOk)
        return s;
    out = a - along;
    return status::kOk;
}

void wq_normalize_direction(const Vector3& source, Vector3& target) {
    target.direction = wq_normalize_3d(source.direction);
}

void wq_cross_vector_3d(const Vector3& a, const Vector3& b, Vector3& out) {
    out.direction = cross(a.direction, b.direction);
}

double wq_dot_vector_3d(const Vector3& a, const Vector3& b) {
    return dot(a.direction, b.direction);
}

void wq_add_vector_3d(const Vector3& a, const Vector3& b, Vector3& out) {
    out.direction = a.direction + b.direction;
}

int wq_project_vector_3d(const Vector3& a, const Vector3& b, Vector3& out) {
    return wq_project_3d(a.direction, b.direction, out.direction);
}

int wq_reject_vector_3d(const Vector3& a, const Vector3& b, Vector3& out) {
    return wq_reject_3d(a.direction, b.direction, out.direction);
}

}  // namespace cadkit
