/// Elementary geometry in the plane and in space: points, line equations, lines and planes, their
/// intersections, segments, rectangles and polygons. Results follow the toolkit's conventions:
/// status (0 done, else a failure number), predicate (1 yes, 0 no) or measure.
#pragma once

#include "bldmodel/cadkit/geometry.h"

#include <span>
#include <vector>

namespace cadkit {

// Points and lines in the plane.
bool wq_points_equal_2d(Pnt2 a, Pnt2 b);
bool wq_points_equal_3d(const Vec3& a, const Vec3& b);
/// Both components within the tolerance of 0.
bool wq_is_zero_2d(Pnt2 v);
double wq_dist_2d(Pnt2 a, Pnt2 b);
/// 0 when the points coincide.
double wq_dist_3d(const Vec3& a, const Vec3& b);
/// The first point when both coincide.
Vec3 wq_midpoint_3d(const Vec3& a, const Vec3& b);
/// Copies `a`, divided by its length where that exceeds the tolerance.
Vec3 wq_unit_3d(const Vec3& a);
/// (A − S) × (B − S), the normal of the triangle S, A, B; not normalised.
Vec3 wq_triangle_normal_3d(const Vec3& s, const Vec3& a, const Vec3& b);

// Vector algebra in space, by name for callers that take the toolkit's operations one by one.
Vec3 wq_sub_3d(const Vec3& a, const Vec3& b);
Vec3 wq_add_3d(const Vec3& a, const Vec3& b);
double wq_dot_3d(const Vec3& a, const Vec3& b);
Vec3 wq_cross_3d(const Vec3& a, const Vec3& b);
Vec3 wq_negate_3d(const Vec3& a);
double wq_length_sq_3d(const Vec3& a);
double wq_length_3d(const Vec3& a);
/// a + (b − a)·t.
Vec3 wq_lerp_3d(const Vec3& a, const Vec3& b, double t);
/// The point of the line at the parameter t: its point plus t times its direction.
Vec3 wq_point_at_param_3d(const Ple3& line, double t);
/// The unit vector, or the zero vector when x² + y² + z² is within the tolerance of 0 (unlike
/// `wq_unit_3d`, which keeps a short vector as it is).
Vec3 wq_normalize_3d(const Vec3& a);

/// 2 when the points coincide; else a = −dy, b = dx, c = p1.y·p0.x − p0.y·p1.x.
int wq_line_eq_2d(Pnt2 p0, Pnt2 p1, LineEq2& eq);
/// To unit normal with c ≤ 0; 3 when a² + b² is within the tolerance of 0.
int wq_normlineeq_2d(LineEq2& eq);
/// Signed distance from the segment's line, negative on the origin's side.
double wq_dist_point_line_2d(Pnt2 p, const Seg2& s);
/// The meeting point of two lines; false for equal or parallel lines.
bool wq_cross_xy_over_z(const LineEq2& l1, const LineEq2& l2, Pnt2& out);

// Lines and planes in space.
int wq_line_from_points_3d(const Vec3& p0, const Vec3& p1, Ple3& line);
/// Unit direction; 4 (reported) for a zero direction.
int wq_normlineeqspace(Ple3& line);
double wq_dist_point_line_3d(const Vec3& p, const Vec3& start, const Vec3& end);
/// 24 when two points coincide, 25 when they lie on one line (the plane is written then).
int wq_plane_from_points(const Vec3& p0, const Vec3& p1, const Vec3& p2, Plane& plane);
int wq_plane_from_vectors(const Vec3& p0, const Vec3& d1, const Vec3& d2, Plane& plane);
bool wq_intersect_line_plane(const Ple3& line, const Plane& plane, Vec3& out);
/// The plane through `p` spanned by u and v: its point nearest the origin and its normal
/// (p + 10u − p) × (p + 10v − p). 1 when the points give no plane.
int wq_intersect_plane_3d(const Vec3& p, const Vec3& u, const Vec3& v, Vec3& foot, Vec3& normal);
bool wq_point_on_ray_3d(const Ple3& line, const Vec3& x);
bool wq_point_on_segment_3d(const Ple3& line, const Vec3& x);
/// The points moved by dz; empty for a dz within the tolerance of 0.
std::vector<PolyPoint3> wq_offset_points_z(std::span<const PolyPoint3> points, double dz);

// Segments, directions and rectangles.
/// The perpendicular bisector; 2 for coinciding points.
int wq_bisector_2d(Pnt2 p1, Pnt2 p2, LineEq2& eq);
int wq_direction_2d(Pnt2 p1, Pnt2 p2, Ple2& line);
int wq_normalize_ple_2d(Ple2& line);
/// The target's direction becomes the source's unit direction, or (0, 0) for a zero one; the
/// target's base point stays.
void wq_normalize_2d(const Ple2& source, Ple2& target);
/// Turned by +90° and scaled so that its y part is ±1: (−dy, dx)/|dx|.
void wq_turn_direction_2d(const Ple2& source, Ple2& target);
/// How p lies against q: 2 when p is at least q in x and in y, 1 in x only, 3 in y only, 0 in
/// neither; each comparison lets p fall short by the tolerance of its own coordinate.
int wq_compare_points_2d(Pnt2 p, Pnt2 q);
/// Status 1 parallel, 2 outside a segment, 0 found. True when found.
bool wq_intersect_segments_status_2d(const Seg2& s1, const Seg2& s2, Pnt2& out, int& status);
bool wq_intersect_segments_2d(const Seg2& s1, const Seg2& s2, Pnt2& out);
bool wq_intersect_lines_2d(const Ple2& l1, const Ple2& l2, Pnt2& out);
double wq_dist_point_line_dir(Pnt2 p, const Ple2& line);
bool wq_point_in_bounds(const Rect2& r, Pnt2 p);
bool wq_point_in_segment_box(const Seg2& s, Pnt2 p);
/// The segment's box only, not its line.
bool wq_point_on_segment(const Seg2& s, Pnt2 p);
bool wq_segment_contains_point(const Seg2& s, Pnt2 p);
Rect2 wq_segment_bounds(const Seg2& s);
/// The overlap of two rectangles; false (and a zero rectangle) when they do not overlap.
bool wq_overlap_rects(const Rect2& r1, const Rect2& r2, Rect2& out);
Pnt2 wq_rect_center(Pnt2 p1, Pnt2 p2);
/// The centre as `wq_rect_center`, and half the distance of the corners as the radius.
Pnt2 wq_rect_center_radius(Pnt2 p1, Pnt2 p2, double& radius);
Vec3 wq_polar_point(const Vec3& centre, double radius, double radians);

// Polygons; points in order, each number unique.
bool wq_point_in_polygon(Pnt2 p, std::span<const PolyPoint2> polygon);
bool wq_point_on_polygon(Pnt2 p, std::span<const PolyPoint2> polygon);
/// Whether the ray from `p` (the segment `ray`, starting at p) crosses the polygon's boundary an
/// odd number of times. A vertex at the ray's height counts once where the boundary passes
/// through it and not where it only touches; a level edge on the ray counts by the sides of the
/// edges around it. False for fewer than 3 points.
bool wq_polygon_crossings(std::span<const PolyPoint2> polygon, Pnt2 p, const Seg2& ray);

// Vectors in space.
/// 43 when b is zero; else the part of a along b.
int wq_project_3d(const Vec3& a, const Vec3& b, Vec3& out);
/// 43 when b is zero; else the part of a perpendicular to b.
int wq_reject_3d(const Vec3& a, const Vec3& b, Vec3& out);

/// The same on the direction of a vector record; its base point is neither read nor written.
void wq_normalize_direction(const Vector3& source, Vector3& target);
void wq_cross_vector_3d(const Vector3& a, const Vector3& b, Vector3& out);
double wq_dot_vector_3d(const Vector3& a, const Vector3& b);
void wq_add_vector_3d(const Vector3& a, const Vector3& b, Vector3& out);
int wq_project_vector_3d(const Vector3& a, const Vector3& b, Vector3& out);
int wq_reject_vector_3d(const Vector3& a, const Vector3& b, Vector3& out);
/// The direction turned in the plane as `wq_turn_direction_2d` turns it; dz is kept.
void wq_turn_direction_3d(const Vector3& source, Vector3& target);

}  // namespace cadkit
