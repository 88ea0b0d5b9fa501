/// Circles, arcs, bulges and ellipses as point lists, and arcs built from the forms in which
/// drawings give them.
#pragma once

#include "bldmodel/cadkit/geometry.h"

#include <vector>

namespace cadkit {

/// n + 1 points of the arc numbered 0 … n, appended; n = 0 is taken as 1. Equal start and end
/// make a full circle. Gives the list's item count, the points that were in it before included.
int wq_arc_to_points(const Arc2& arc, int n, std::vector<PolyPoint2>& points);
/// n + 1 points at height z, numbered on from the list's last point; no full-circle rule. Gives
/// the list's item count.
int wq_arc_to_points_3d(double cx, double cy, double z, double radius, double start, double end, int n,
                        std::vector<PolyPoint3>& points);
/// n + 1 points of the arc record at height z, numbered from 0, appended to `points`; no full-circle
/// rule. Without a list the points go to one of its own. Gives the item count of the list.
int wq_arc_record_to_points_3d(const Arc2& arc, int n, double z, std::vector<PolyPoint3>* points);
/// The arc of a polyline segment from p1 to p2 with the bulge b (|b| > 1e-7), in degrees: a
/// positive bulge runs counter-clockwise from p1 to p2, a negative one clockwise.
Arc2 wq_bulge_to_arc(Pnt2 p1, Pnt2 p2, double bulge);
/// An arc from p to q tangent to the segment s0-s1 at its end (s1 = p), when the bulge's sweep
/// allows one; otherwise the arc of the bulge alone.
Arc2 wq_tangent_bulge_to_arc(Pnt2 s0, Pnt2 s1, Pnt2 p, Pnt2 q, double bulge);
/// The point at a fraction of a full turn; whole turns are taken off first.
Pnt2 wq_circle_point_at_fraction_2d(double cx, double cy, double radius, double fraction);
/// As the plane form, at height z; a radius within the tolerance of 0 reports BADRECT and gives the
/// centre, unless the fraction is 0.
Vec3 wq_circle_point_at_fraction_3d(double cx, double cy, double z, double radius, double fraction);
int wq_ellipse_pnt_3d(double cx, double cy, double z, double sx, double sy, double radians, Vec3& out);
/// How the other segment touches, overlaps or crosses the reference segment, measured in the
/// reference segment's frame: 0 for none, else a code of 8 … 125; the crossing point in that
/// frame goes to `point`.
int wq_segment_touch_code(const Seg2& reference, const Seg2& other, Pnt2& point);

/// The arc through three points, in radians; 5 when they lie on one line.
int wq_arc_from_3_points(Pnt2 a, Pnt2 m, Pnt2 b, Arc2& arc);
/// Corners of a regular polygon on the circle, numbered on from `number`; a count below 3 is
/// raised to 3; a zero radius gives the centre alone and 0.
int wq_circle_points_3d(const Vec3& centre, double radius, int count, int& number, double startDegrees,
                        std::vector<PolyPoint3>& points);
/// count points numbered from 1 and a closing copy of the first: 32 for fewer than 3 points,
/// 33 for a zero radius.
int wq_circle_points_2d(Pnt2 centre, double radius, int count, std::vector<PolyPoint2>& points);
/// The corners of a regular polygon on the circle, numbered from 1 and starting at 0°, at height z
/// (the centre alone for a zero radius); `produced` is the count asked for. Always 0.
int wq_circle_to_points(double cx, double cy, double z, double radius, int count, int& produced,
                        std::vector<PolyPoint3>& points);
/// The circle (cx, cy, r) as `wq_circle_points_2d` makes it, with its status; on success
/// `produced` is count + 1, the closing point included.
int wq_circle_to_points_2d(const Vec3& circle, int count, int& produced, std::vector<PolyPoint2>& points);
/// 75 (reported for the space form) when a semi-axis is within the tolerance of 0.
int wq_ellipse_pnt_2d(double cx, double cy, double sx, double sy, double radians, Pnt2& out);
/// Points of an ellipse in the box from the lower-left corner `c1` to `c2`, evenly spaced in x;
/// the count is raised to a multiple of 4 (at least 4) and written back, and `produced` is the
/// number of points appended, count + 1 (0 on failure). 75 (reported) for a flat box.
int wq_ellipsepnts(const Vec3& c1, Pnt2 c2, int& count, int& produced, std::vector<PolyPoint3>& points);
/// As `wq_ellipsepnts`, on a rectangle with its minimum corner first; 75 without a report.
int wq_ellipsepnts_2d(const Rect2& rect, int& count, int& produced, std::vector<PolyPoint2>& points);
/// count + 1 points of an elliptic arc in the box from `first` to `opposite`, at the first corner's
/// height; 75 (reported) for a flat box.
int wq_elliptic_arc_3d(const Vec3& first, Pnt2 opposite, int& count, double start, double end,
                       std::vector<PolyPoint3>& points);
/// The same in the plane, on the rectangle from its first corner (x1, y1) to (x2, y2), appended to `points`: 40
/// without a list; 75 without a report for a flat rectangle or one whose second corner is not above and right of its
/// first; 80 when memory runs out, the list then cleared; else 0 with count + 1 points, each numbered 1.
int wq_elliptic_arc_2d(const Rect2& rect, int& count, double start, double end, std::vector<PolyPoint2>* points);
/// Where the segment's line meets the circle (cx, cy, r), kept within the segment's box.
int wq_circle_line_points(const Vec3& circle, const Seg2& segment, Pnt2& first, Pnt2& second);
/// Points on both the arc and the segment, at most two.
int wq_intersect_arc_segment(const Arc2& arc, const Seg2& segment, Pnt2& first, Pnt2& second);
/// Bounding rectangle of the counter-clockwise arc of the circle (cx, cy, r) from start to end.
Rect2 wq_arc_bounds(const Vec3& circle, Pnt2 start, Pnt2 end);
/// How s1 lies against s2, 0 … 10: 1 across its line, 2 wholly on one side, 3-10 touching.
int wq_segment_relation(const Seg2& s1, const Seg2& s2);
bool wq_intersect_lineeq_segment(const LineEq2& eq, const Seg2& segment, Pnt2& out);

}  // namespace cadkit
