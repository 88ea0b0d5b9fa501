#include "bldmodel/cadkit/clip.h"
#include "bldmodel/cadkit/curve_points.h"
#include "bldmodel/cadkit/plane.h"

#include <gtest/gtest.h>

using namespace cadkit;

namespace {

void expectNear(Pnt2 actual, Pnt2 expected, double within = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
}

void expectSeg(const Seg2& actual, const Seg2& expected) {
    expectNear(actual.start, expected.start);
    expectNear(actual.end, expected.end);
}

std::vector<PolyPoint2> polygon(std::initializer_list<Pnt2> points) {
    std::vector<PolyPoint2> out;
    int n = 1;
    for (const Pnt2& p : points)
        out.push_back({n++, p.x, p.y});
    return out;
}

}  // namespace

TEST(PlaneGeometry, LineEquationsPlanesAndLines) {
    LineEq2 eq;
    ASSERT_EQ(wq_line_eq_2d({0, 1}, {1, 1}, eq), status::kOk);
    EXPECT_EQ(eq.a, 0);
    EXPECT_EQ(eq.b, 1);
    EXPECT_EQ(eq.c, -1);
    EXPECT_DOUBLE_EQ(wq_dist_point_line_2d({0, 0}, {{0, 1}, {1, 1}}), -1);
    EXPECT_DOUBLE_EQ(wq_dist_point_line_2d({5, 3}, {{0, 1}, {1, 1}}), 2);
    EXPECT_DOUBLE_EQ(wq_dist_point_line_2d({3, 4}, {{0, 0}, {0, 0}}), 5);
    LineEq2 steep{3, 4, 10};
    wq_normlineeq_2d(steep);
    EXPECT_NEAR(steep.a, -0.6, 1e-12);
    EXPECT_NEAR(steep.c, -2, 1e-12);

    Pnt2 meet;
    EXPECT_TRUE(wq_cross_xy_over_z({1, 0, -1}, {0, 1, -2}, meet));
    expectNear(meet, {1, 2});
    EXPECT_FALSE(wq_cross_xy_over_z({1, 0, -1}, {1, 0, -3}, meet));

    Plane plane;
    EXPECT_EQ(wq_plane_from_points({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, plane), status::kOk);
    EXPECT_EQ(plane.c, 1);
    EXPECT_EQ(wq_plane_from_points({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, plane), status::kPlanePointsCollinear);
    EXPECT_EQ(wq_plane_from_points({0, 0, 0}, {0, 0, 0}, {2, 0, 0}, plane), status::kPlanePointsCoincide);
    Vec3 hit;
    ASSERT_TRUE(wq_intersect_line_plane({{0, 0, 5}, {0, 0, 2}}, {0, 0, 1, -1}, hit));
    EXPECT_EQ(hit, (Vec3{0, 0, 1}));

    Ple3 nearUnit{{}, {std::sqrt(1.0000001), 0, 0}};
    EXPECT_EQ(wq_normlineeqspace(nearUnit), status::kOk);
    EXPECT_EQ(nearUnit.direction.x, std::sqrt(1.0000001));
    Ple3 tiny{{}, {0.0001, 0, 0}};
    EXPECT_EQ(wq_normlineeqspace(tiny), status::kZeroDirection);

    const Ple3 diagonal{{0, 0, 0}, {1, 1, 1}};
    EXPECT_TRUE(wq_point_on_ray_3d(diagonal, {2, 2, 2}));
    EXPECT_FALSE(wq_point_on_ray_3d(diagonal, {-1, -1, -1}));
    EXPECT_FALSE(wq_point_on_segment_3d(diagonal, {2, 2, 2}));
    EXPECT_TRUE(wq_point_on_segment_3d(diagonal, {0.5, 0.5, 0.5}));
    Vec3 out;
    EXPECT_EQ(wq_project_3d({1, 1, 1}, {0, 0, 5e-8}, out), status::kZeroVector);
}

TEST(PlaneGeometry, SegmentsRectanglesAndDirections) {
    Pnt2 p;
    int state = -1;
    EXPECT_TRUE(wq_intersect_segments_status_2d({{0, 0}, {2, 0}}, {{1, -1}, {1, 1}}, p, state));
    EXPECT_EQ(state, 0);
    expectNear(p, {1, 0});
    EXPECT_FALSE(wq_intersect_segments_status_2d({{0, 0}, {1, 0}}, {{2, -1}, {2, 1}}, p, state));
    EXPECT_EQ(state, 2);
    EXPECT_FALSE(wq_intersect_segments_status_2d({{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, p, state));
    EXPECT_EQ(state, 1);
    EXPECT_TRUE(wq_intersect_segments_2d({{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, p));
    EXPECT_TRUE(wq_intersect_segments_2d({{3e-8, -1}, {3e-8, 1}}, {{-1, 0}, {1, 0}}, p));
    EXPECT_EQ(p.x, 0);

    EXPECT_FALSE(wq_point_on_segment({{0, 0}, {2, 0}}, {1, 1}));
    EXPECT_TRUE(wq_point_on_segment({{0, 0}, {4, 1}}, {2, 0.9}));
    EXPECT_FALSE(wq_segment_contains_point({{0, 0}, {4, 1}}, {2, 0.9}));
    EXPECT_TRUE(wq_segment_contains_point({{0, 0}, {4, 1}}, {2, 0.5}));

    struct Overlap {
        Rect2 a, b;
        bool overlaps;
        Rect2 result;
    };
    const Overlap overlaps[] = {{{0, 0, 4, 4}, {2, 2, 6, 6}, true, {2, 2, 4, 4}},
                                {{0, 1, 4, 2}, {1, 0, 2, 3}, true, {1, 1, 2, 2}},
                                {{0, 0, 1, 1}, {5, 5, 6, 6}, false, {}}};
    for (const Overlap& c : overlaps) {
        Rect2 r{9, 9, 9, 9};
        EXPECT_EQ(wq_overlap_rects(c.a, c.b, r), c.overlaps);
        EXPECT_EQ(r, c.result);
    }

    Ple2 turned;
    wq_turn_direction_2d({0, 0, 3, 4}, turned);
    EXPECT_NEAR(turned.dx, -4.0 / 3, 1e-12);
    EXPECT_EQ(turned.dy, 1);
    wq_turn_direction_2d({0, 0, 0, 5}, turned);
    EXPECT_EQ(turned.dx, -1);
    wq_turn_direction_2d({0, 0, -2, 0}, turned);
    EXPECT_EQ(turned.dy, -1);

    LineEq2 bisector;
    ASSERT_EQ(wq_bisector_2d({0, 0}, {2, 0}, bisector), status::kOk);
    EXPECT_EQ(bisector.a, -2);
    EXPECT_EQ(bisector.c, 2);
    const Vec3 a = wq_polar_point({0, 0, 3}, 2, -1.5707963268);
    const Vec3 b = wq_polar_point({0, 0, 3}, 2, 4.7123889804);
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_EQ(a.z, 3);
}

TEST(PlaneGeometry, TriangleNormalsAndUnitDirections) {
    // (A − S) × (B − S), as long as the cross product makes it; the other turn points the other way.
    const Vec3 s{1, 1, 1}, a{2, 1, 1}, b{1, 3, 1};
    EXPECT_EQ(wq_triangle_normal_3d(s, a, b), (Vec3{0, 0, 2}));
    EXPECT_EQ(wq_triangle_normal_3d(s, b, a), (Vec3{0, 0, -2}));
    EXPECT_EQ(wq_triangle_normal_3d(s, a, {3, 1, 1}), (Vec3{}));

    // The target takes the unit direction and keeps its own base point; a direction whose squared length is
    // within the tolerance of 0 becomes (0, 0), one just above it a unit direction.
    const struct {
        double dx, dy;
        double ux, uy;
    } cases[] = {{3, 4, 0.6, 0.8}, {0, -2, 0, -1}, {1e-4, 0, 0, 0}, {1e-3, 0, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Ple2 target{7, 8, 9, 9};
        wq_normalize_2d({5, 5, c.dx, c.dy}, target);
        EXPECT_NEAR(target.dx, c.ux, 1e-12);
        EXPECT_NEAR(target.dy, c.uy, 1e-12);
        EXPECT_EQ(target.x, 7);
        EXPECT_EQ(target.y, 8);
    }
}

TEST(PlaneGeometry, PointInPolygonCountsTheBoundaryAndVerticesAtTheRaysHeight) {
    const auto square = polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    struct Case {
        Pnt2 p;
        bool inside;
    };
    for (const Case& c :
         {Case{{2, 2}, true}, Case{{5, 2}, false}, Case{{4, 2}, true}, Case{{2, 0}, true}, Case{{-1, 4}, false}})
        EXPECT_EQ(wq_point_in_polygon(c.p, square), c.inside) << c.p.x << "," << c.p.y;
    const auto diamond = polygon({{2, 0}, {4, 2}, {2, 4}, {0, 2}});
    const auto reversed = polygon({{0, 2}, {2, 4}, {4, 2}, {2, 0}});
    for (const auto* shape : {&diamond, &reversed}) {
        EXPECT_TRUE(wq_point_in_polygon({1, 2}, *shape));
        EXPECT_TRUE(wq_point_in_polygon({3, 2}, *shape));
        EXPECT_FALSE(wq_point_in_polygon({5, 2}, *shape));
    }
}

TEST(PlaneGeometry, CrossingsCountALevelEdgeOnTheRayOnlyWhereTheBoundaryPassesThrough) {
    const struct {
        const char* what;
        std::vector<PolyPoint2> polygon;
        Pnt2 p;
        bool odd;
    } cases[] = {
        {"square", polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), {2, 2}, true},
        {"square, outside", polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), {5, 2}, false},
        // The boundary climbs to the ray, runs along it and climbs on: one crossing.
        {"step", polygon({{0, 0}, {4, 0}, {4, 2}, {6, 2}, {6, 4}, {0, 4}}), {2, 2}, true},
        // The bottom of a notch lies on the ray with both its sides above: no crossing there.
        {"notch", polygon({{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}), {1, 2}, true},
        {"notch, in the gap", polygon({{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}), {3, 3}, false},
        {"two points", polygon({{0, 0}, {4, 0}}), {1, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wq_polygon_crossings(c.polygon, c.p, {c.p, {1006, c.p.y}}), c.odd);
        EXPECT_EQ(wq_point_in_polygon(c.p, c.polygon), c.odd);
    }
    // A polygon of one height ends its walk; its points lie on it.
    const auto flat = polygon({{0, 0}, {1, 0}, {2, 0}});
    wq_polygon_crossings(flat, {1, 0}, {{1, 0}, {1002, 0}});
    EXPECT_TRUE(wq_point_in_polygon({1, 0}, flat));
    EXPECT_FALSE(wq_point_in_polygon({1, 1}, flat));
}

TEST(PlaneGeometry, VectorsInSpaceByNameAndOnTheDirectionOfAVectorRecord) {
    const Vec3 a{1, 2, 3}, b{4, 5, 6};
    EXPECT_EQ(wq_sub_3d(a, b), (Vec3{-3, -3, -3}));
    EXPECT_EQ(wq_add_3d(a, b), (Vec3{5, 7, 9}));
    EXPECT_EQ(wq_dot_3d(a, b), 32);
    EXPECT_EQ(wq_cross_3d(a, b), (Vec3{-3, 6, -3}));
    EXPECT_EQ(wq_negate_3d(a), (Vec3{-1, -2, -3}));
    EXPECT_EQ(wq_length_sq_3d(a), 14);
    EXPECT_EQ(wq_length_3d({2, 3, 6}), 7);
    EXPECT_EQ(wq_lerp_3d(a, b, 0.5), (Vec3{2.5, 3.5, 4.5}));
    EXPECT_EQ(wq_point_at_param_3d({a, {0, 0, 2}}, -1.5), (Vec3{1, 2, 0}));

    // Normalised: a unit vector, or the zero vector where the squared length is within the tolerance of 0.
    // The unit copy looks at the length itself and keeps a vector too short for it as it is.
    const Vec3 unit = wq_normalize_3d({0, 3, 4});
    EXPECT_EQ(unit.x, 0);
    EXPECT_DOUBLE_EQ(unit.y, 0.6);
    EXPECT_DOUBLE_EQ(unit.z, 0.8);
    EXPECT_EQ(wq_normalize_3d({1e-4, 0, 0}), (Vec3{}));
    EXPECT_EQ(wq_unit_3d({1e-4, 0, 0}), (Vec3{1, 0, 0}));
    EXPECT_EQ(wq_unit_3d({5e-8, 0, 0}), (Vec3{5e-8, 0, 0}));

    // The record forms work on the direction alone: the result's base point stays as it was.
    const Vector3 u{7, 8, {1, 2, 3}}, v{9, 9, {4, 5, 6}};
    Vector3 out{-1, -2, {}};
    wq_cross_vector_3d(u, v, out);
    EXPECT_EQ(out.direction, (Vec3{-3, 6, -3}));
    wq_add_vector_3d(u, v, out);
    EXPECT_EQ(out.direction, (Vec3{5, 7, 9}));
    EXPECT_EQ(wq_dot_vector_3d(u, v), 32);
    wq_normalize_direction({0, 0, {0, 0, -5}}, out);
    EXPECT_EQ(out.direction, (Vec3{0, 0, -1}));
    EXPECT_EQ(wq_project_vector_3d(u, {0, 0, {0, 0, 2}}, out), status::kOk);
    EXPECT_EQ(out.direction, (Vec3{0, 0, 3}));
    EXPECT_EQ(wq_reject_vector_3d(u, {0, 0, {0, 0, 2}}, out), status::kOk);
    EXPECT_EQ(out.direction, (Vec3{1, 2, 0}));
    // Onto a direction within the tolerance of 0: 43, the result untouched.
    EXPECT_EQ(wq_project_vector_3d(u, {0, 0, {0, 0, 5e-8}}, out), status::kZeroVector);
    EXPECT_EQ(wq_reject_vector_3d(u, {0, 0, {0, 0, 5e-8}}, out), status::kZeroVector);
    EXPECT_EQ(out.direction, (Vec3{1, 2, 0}));
    EXPECT_EQ(out.x, -1);
    EXPECT_EQ(out.y, -2);

    // Turned in the plane as the plane form turns, dz kept.
    const struct {
        Vec3 d, turned;
    } turns[] = {{{3, 4, 9}, {-4.0 / 3, 1, 9}},
                 {{0, 5, -1}, {-1, 0, -1}},
                 {{-2, 0, 2}, {0, -1, 2}},
                 {{-3, -4, 0}, {4.0 / 3, -1, 0}},
                 {{0, 0, 1}, {0, 0, 1}}};
    for (const auto& t : turns) {
        SCOPED_TRACE(testing::Message() << t.d.x << ", " << t.d.y);
        Vector3 target{5, 6, {}};
        wq_turn_direction_3d({0, 0, t.d}, target);
        EXPECT_DOUBLE_EQ(target.direction.x, t.turned.x);
        EXPECT_DOUBLE_EQ(target.direction.y, t.turned.y);
        EXPECT_EQ(target.direction.z, t.turned.z);
        EXPECT_EQ(target.x, 5);
    }
}

TEST(PlaneGeometry, CornersGiveCentreAndRadiusAndCompareCoordinateByCoordinate) {
    double radius = 0;
    const Pnt2 c = wq_rect_center_radius({4, 4}, {0, 1}, radius);
    EXPECT_EQ(c, (Pnt2{2, 2.5}));
    EXPECT_EQ(radius, 2.5);
    EXPECT_EQ(wq_rect_center_radius({1, 1}, {1, 1}, radius), (Pnt2{1, 1}));
    EXPECT_EQ(radius, 0);

    const struct {
        Pnt2 p, q;
        int relation;
    } cases[] = {
        {{2, 2}, {1, 1}, 2},
        {{2, 0}, {1, 1}, 1},
        {{0, 2}, {1, 1}, 3},
        {{0, 0}, {1, 1}, 0},
        // p may fall short by its own tolerance: 1e-7·|p| + 1e-7.
        {{1 - 1.5e-7, 1 - 1.5e-7}, {1, 1}, 2},
        {{1 - 3e-7, 1}, {1, 1}, 3},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << t.p.x << ", " << t.p.y);
        EXPECT_EQ(wq_compare_points_2d(t.p, t.q), t.relation);
    }

    // A vector is zero when both its parts are within 1e-7 of 0, absolutely.
    EXPECT_TRUE(wq_is_zero_2d({1e-7, -1e-7}));
    EXPECT_FALSE(wq_is_zero_2d({0, 1.5e-7}));
    EXPECT_FALSE(wq_is_zero_2d({-2e-7, 0}));
}

TEST(Curves, BulgesAndThreePointArcs) {
    // A clockwise bulge: the counter-clockwise arc runs from the second point to the first.
    const Arc2 cw = wq_bulge_to_arc({1, 2}, {5, 5}, -0.5);
    EXPECT_NEAR(cw.x, 4.125, 1e-6);
    EXPECT_NEAR(cw.y, 2, 1e-6);
    EXPECT_NEAR(cw.radius, 3.125, 1e-6);
    EXPECT_NEAR(cw.start_angle, 73.739795, 1e-6);
    EXPECT_NEAR(cw.end_angle, 180, 1e-6);
    EXPECT_EQ(cw.angle_unit, 1);

    const Arc2 half = wq_bulge_to_arc({0, 0}, {2, 0}, 1);
    EXPECT_NEAR(half.x, 1, 1e-9);
    EXPECT_NEAR(half.y, 0, 1e-9);
    EXPECT_NEAR(half.start_angle, 180, 1e-9);
    EXPECT_NEAR(half.end_angle, 0, 1e-9);
    const Arc2 quarter = wq_bulge_to_arc({0, 0}, {2, 0}, 0.41421356);
    EXPECT_NEAR(quarter.y, 1, 1e-6);
    EXPECT_NEAR(quarter.start_angle, 225, 1e-6);
    EXPECT_NEAR(quarter.end_angle, 315, 1e-6);

    Arc2 arc;
    ASSERT_EQ(wq_arc_from_3_points({1, 0}, {0, 1}, {-1, 0}, arc), status::kOk);
    EXPECT_NEAR(arc.radius, 1, 1e-12);
    EXPECT_NEAR(arc.start_angle, 0, 1e-9);
    EXPECT_NEAR(arc.end_angle, kPi, 1e-9);
    ASSERT_EQ(wq_arc_from_3_points({-1, 0}, {0, 1}, {1, 0}, arc), status::kOk);
    EXPECT_NEAR(arc.start_angle, 0, 1e-9);
    ASSERT_EQ(wq_arc_from_3_points({1, 0}, {0, -1}, {-1, 0}, arc), status::kOk);
    EXPECT_NEAR(arc.start_angle, kPi, 1e-9);
    EXPECT_NEAR(arc.end_angle, 0, 1e-9);
    EXPECT_EQ(wq_arc_from_3_points({0, 0}, {1, 1}, {2, 2}, arc), status::kCollinearArc);
}

TEST(Curves, PointLists) {
    std::vector<PolyPoint2> arc;
    // The count given is the list's: the three points on an empty list, and five more on top of them.
    EXPECT_EQ(wq_arc_to_points({1, 1, 2, 1, 0, 90}, 2, arc), 3);
    ASSERT_EQ(arc.size(), 3u);
    expectNear({arc[0].x, arc[0].y}, {3, 1});
    expectNear({arc[1].x, arc[1].y}, {1 + std::sqrt(2.0), 1 + std::sqrt(2.0)});
    expectNear({arc[2].x, arc[2].y}, {1, 3});
    EXPECT_EQ(arc[2].number, 2);
    EXPECT_EQ(wq_arc_to_points({0, 0, 1, 0, 0, 1}, 4, arc), 8);
    std::vector<PolyPoint2> full;
    wq_arc_to_points({0, 0, 1, 1, 30, 30}, 4, full);
    expectNear({full.front().x, full.front().y}, {full.back().x, full.back().y});
    std::vector<PolyPoint2> huge;
    wq_arc_to_points({0, 0, 1, 0, 1e300, 2}, 8, huge);
    EXPECT_EQ(huge.size(), 9u);

    std::vector<PolyPoint2> circle;
    ASSERT_EQ(wq_circle_points_2d({0, 0}, 1, 4, circle), status::kOk);
    ASSERT_EQ(circle.size(), 5u);
    EXPECT_EQ(circle[1].x, 0);
    EXPECT_EQ(circle[4].number, 5);
    EXPECT_EQ(wq_circle_points_2d({0, 0}, 1, 2, circle), status::kTooFewCirclePoints);
    std::vector<PolyPoint3> ring;
    int number = 0;
    EXPECT_EQ(wq_circle_points_3d({0, 0, 1}, 1, 1, number, 0, ring), 3);
    EXPECT_EQ(wq_circle_points_3d({0, 0, 1}, 0, 5, number, 0, ring), 0);
    EXPECT_EQ(ring.back().number, 4);

    std::vector<PolyPoint3> ellipse;
    int count = 2;
    int produced = -1;
    ASSERT_EQ(wq_ellipsepnts({0, 0, 1}, {4, 2}, count, produced, ellipse), status::kOk);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(produced, 5);
    ASSERT_EQ(ellipse.size(), 5u);
    expectNear({ellipse[1].x, ellipse[1].y}, {2, 2});
    expectNear({ellipse[3].x, ellipse[3].y}, {2, 0});
    count = 5;
    ellipse.clear();
    wq_ellipsepnts({0, 0, 1}, {4, 2}, count, produced, ellipse);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(produced, 9);
    EXPECT_EQ(ellipse.size(), 9u);
    // A flat box leaves the list and the count asked for, and produces nothing.
    EXPECT_EQ(wq_ellipsepnts({0, 0, 0}, {4, 0}, count, produced, ellipse), status::kFlatEllipse);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(produced, 0);
    EXPECT_EQ(ellipse.size(), 9u);

    std::vector<PolyPoint3> elliptic;
    count = 2;
    ASSERT_EQ(wq_elliptic_arc_3d({0, 0, 5}, {4, 2}, count, 0, 3.1415926536, elliptic), status::kOk);
    ASSERT_EQ(elliptic.size(), 3u);
    expectNear({elliptic[0].x, elliptic[0].y}, {4, 1});
    expectNear({elliptic[1].x, elliptic[1].y}, {2, 2});
    expectNear({elliptic[2].x, elliptic[2].y}, {0, 1});
    EXPECT_EQ(elliptic[1].z, 5);

    // In the plane: the same arc; a count of 0 gives start and end; an arc from 6 to 1 passes 0.
    std::vector<PolyPoint2> flat;
    count = 2;
    ASSERT_EQ(wq_elliptic_arc_2d({0, 0, 4, 2}, count, 0, 3.1415926536, &flat), status::kOk);
    ASSERT_EQ(flat.size(), 3u);
    expectNear({flat[1].x, flat[1].y}, {2, 2});
    EXPECT_EQ(flat[2].number, 1);
    count = 0;
    flat.clear();
    ASSERT_EQ(wq_elliptic_arc_2d({0, 0, 4, 2}, count, 0, 1, &flat), status::kOk);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(flat.size(), 2u);
    count = 2;
    flat.clear();
    ASSERT_EQ(wq_elliptic_arc_2d({0, 0, 4, 2}, count, 6, 1, &flat), status::kOk);
    const double middle = 6 + (1 + kTwoPi - 6) / 2 - kTwoPi;  // past 0, brought back below a turn
    expectNear({flat[1].x, flat[1].y}, {2 + 2 * std::cos(middle), 1 + std::sin(middle)});
    // No list, a flat rectangle and one the wrong way round.
    EXPECT_EQ(wq_elliptic_arc_2d({0, 0, 4, 2}, count, 0, 1, nullptr), status::kNoList);
    flat.clear();
    EXPECT_EQ(wq_elliptic_arc_2d({0, 0, 4, 0}, count, 0, 1, &flat), status::kFlatEllipse);
    EXPECT_EQ(wq_elliptic_arc_2d({4, 2, 0, 0}, count, 0, 1, &flat), status::kFlatEllipse);
    EXPECT_TRUE(flat.empty());
}

TEST(Curves, ArcsInSpaceNumberOnFromTheListAndGiveItsCount) {
    // A quarter arc of radius 2 about (1, 1) at height 5: three points numbered 0 to 2 on an empty list.
    std::vector<PolyPoint3> points;
    EXPECT_EQ(wq_arc_to_points_3d(1, 1, 5, 2, 0, kHalfPi, 2, points), 3);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].x, 3);
    EXPECT_EQ(points[0].y, 1);
    EXPECT_EQ(points[2].x, 1);
    EXPECT_EQ(points[2].y, 3);
    EXPECT_EQ(points[1].z, 5);
    // On a list that holds points already the numbers go on from its last one, and the count is the list's.
    EXPECT_EQ(wq_arc_to_points_3d(1, 1, 5, 2, 0, kHalfPi, 2, points), 6);
    EXPECT_EQ(points[3].number, 3);
    EXPECT_EQ(points[5].number, 5);

    // Off the axes a point is r·cos θ and r·sin θ from the centre, whatever its quarter.
    std::vector<PolyPoint3> far;
    ASSERT_EQ(wq_arc_to_points_3d(10, 20, 0, 1000, 0, 3.0, 2, far), 3);
    EXPECT_DOUBLE_EQ(far[1].x, 1000 * std::cos(1.5) + 10);
    EXPECT_DOUBLE_EQ(far[2].x, 1000 * std::cos(3.0) + 10);
    EXPECT_DOUBLE_EQ(far[2].y, 20 + 1000 * std::sin(3.0));

    // No full-circle rule: equal angles give equal points; an arc from 3π/2 to π/2 passes through 0.
    std::vector<PolyPoint3> same;
    EXPECT_EQ(wq_arc_to_points_3d(0, 0, 0, 1, 1, 1, 3, same), 4);
    EXPECT_EQ(same.front().x, same.back().x);
    EXPECT_EQ(same.front().y, same.back().y);
    std::vector<PolyPoint3> through;
    ASSERT_EQ(wq_arc_to_points_3d(0, 0, 0, 1, kThreeHalfPi, kHalfPi, 2, through), 3);
    EXPECT_EQ(through[1].x, 1);
    EXPECT_EQ(through[1].y, 0);
}

TEST(Curves, CirclesAsPointListsGiveTheirCounts) {
    // In space: the corners of the polygon from 0°, numbered from 1, and the count asked for, raised or not.
    std::vector<PolyPoint3> ring;
    int produced = -1;
    EXPECT_EQ(wq_circle_to_points(1, 1, 2, 1, 4, produced, ring), status::kOk);
    EXPECT_EQ(produced, 4);
    ASSERT_EQ(ring.size(), 4u);
    const Pnt2 corners[] = {{2, 1}, {1, 2}, {0, 1}, {1, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expectNear({ring[i].x, ring[i].y}, corners[i]);
        EXPECT_EQ(ring[i].number, int(i) + 1);
        EXPECT_EQ(ring[i].z, 2);
    }
    ring.clear();
    EXPECT_EQ(wq_circle_to_points(0, 0, 0, 1, 2, produced, ring), status::kOk);
    EXPECT_EQ(ring.size(), 3u);
    EXPECT_EQ(produced, 2);
    ring.clear();
    EXPECT_EQ(wq_circle_to_points(3, 4, 5, 0, 8, produced, ring), status::kOk);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring[0].number, 1);
    EXPECT_EQ(ring[0].x, 3);

    // In the plane: the closing point counts; a refused circle keeps the count and appends nothing.
    const struct {
        double radius;
        int count, status, produced;
        std::size_t points;
    } plane[] = {
        {1, 4, status::kOk, 5, 5},
        {1, 2, status::kTooFewCirclePoints, -1, 0},
        {5e-8, 6, status::kZeroRadius, -1, 0},
    };
    for (const auto& c : plane) {
        SCOPED_TRACE(testing::Message() << c.radius << " " << c.count);
        std::vector<PolyPoint2> circle;
        produced = -1;
        EXPECT_EQ(wq_circle_to_points_2d({0, 0, c.radius}, c.count, produced, circle), c.status);
        EXPECT_EQ(produced, c.produced);
        EXPECT_EQ(circle.size(), c.points);
    }
}

TEST(Curves, ArcRecordsInSpaceNumberFromZeroWithoutTheFullCircleRule) {
    // A quarter arc of radius 2 about (1, 1) in degrees, at height 5.
    std::vector<PolyPoint3> points;
    EXPECT_EQ(wq_arc_record_to_points_3d({1, 1, 2, 1, 0, 90}, 2, 5, &points), 3);
    ASSERT_EQ(points.size(), 3u);
    const Pnt2 expected[] = {{3, 1}, {1 + std::sqrt(2.0), 1 + std::sqrt(2.0)}, {1, 3}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        expectNear({points[std::size_t(i)].x, points[std::size_t(i)].y}, expected[i]);
        EXPECT_EQ(points[std::size_t(i)].number, i);
        EXPECT_EQ(points[std::size_t(i)].z, 5);
    }
    // Appended, the numbers start from 0 again and the count is the whole list's.
    EXPECT_EQ(wq_arc_record_to_points_3d({1, 1, 2, 1, 0, 90}, 2, 5, &points), 6);
    EXPECT_EQ(points[3].number, 0);
    // Without a list only the count comes back.
    EXPECT_EQ(wq_arc_record_to_points_3d({0, 0, 1, 0, 0, 1}, 4, 0, nullptr), 5);

    const struct {
        const char* what;
        Arc2 arc;
        std::vector<Pnt2> points;
    } cases[] = {
        // Quadrant parameters 0 to 2: the half turn, on the axes exactly.
        {"quadrant parameters", {0, 0, 1, 2, 0, 2}, {{1, 0}, {0, 1}, {-1, 0}}},
        {"through 0", {0, 0, 1, 1, 270, 90}, {{0, -1}, {1, 0}, {0, 1}}},
        // No full-circle rule: equal angles give equal points.
        {"equal angles", {0, 0, 1, 0, 1, 1}, {{std::cos(1.0), std::sin(1.0)}, {std::cos(1.0), std::sin(1.0)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PolyPoint3> out;
        const int n = int(c.points.size()) - 1;
        ASSERT_EQ(wq_arc_record_to_points_3d(c.arc, n, 0, &out), n + 1);
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(out[i].x, c.points[i].x, 1e-9);
            EXPECT_NEAR(out[i].y, c.points[i].y, 1e-9);
        }
        if (c.arc.angle_unit == 2) {
            EXPECT_EQ(out[1].x, 0);  // snapped, not 1e-11
        }
    }
}

TEST(Curves, CirclePointsInSpaceAndPlaneEllipses) {
    const struct {
        double radius, fraction;
        Vec3 point;
    } fractions[] = {
        {2, 0.25, {1, 3, 7}}, {2, 2.25, {1, 3, 7}},                       // whole turns off
        {2, 0, {3, 1, 7}},    {2, 0.5, {-1, 1, 7}}, {0, 0.5, {1, 1, 7}},  // no circle: the centre, reported
        {0, 0, {1, 1, 7}},
    };
    for (const auto& c : fractions) {
        SCOPED_TRACE(testing::Message() << c.radius << " " << c.fraction);
        const Vec3 p = wq_circle_point_at_fraction_3d(1, 1, 7, c.radius, c.fraction);
        EXPECT_NEAR(p.x, c.point.x, 1e-9);
        EXPECT_NEAR(p.y, c.point.y, 1e-9);
        EXPECT_EQ(p.z, 7);
    }

    // The plane ellipse in the rectangle (0, 0)-(4, 2): two points are raised to the four axis points and the
    // first again; five become eight and nine points.
    std::vector<PolyPoint2> ellipse;
    int count = 2;
    int produced = -1;
    ASSERT_EQ(wq_ellipsepnts_2d({0, 0, 4, 2}, count, produced, ellipse), status::kOk);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(produced, 5);
    const Pnt2 axes[] = {{4, 1}, {2, 2}, {0, 1}, {2, 0}, {4, 1}};
    ASSERT_EQ(ellipse.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        expectNear({ellipse[i].x, ellipse[i].y}, axes[i]);
        EXPECT_EQ(ellipse[i].number, 1);
    }
    count = 5;
    ellipse.clear();
    ASSERT_EQ(wq_ellipsepnts_2d({0, 0, 4, 2}, count, produced, ellipse), status::kOk);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(produced, 9);
    EXPECT_EQ(ellipse.size(), 9u);
    // A flat rectangle, or one with its corners the other way round, has no ellipse.
    ellipse.clear();
    EXPECT_EQ(wq_ellipsepnts_2d({0, 0, 4, 0}, count, produced, ellipse), status::kFlatEllipse);
    EXPECT_EQ(produced, 0);
    EXPECT_EQ(wq_ellipsepnts_2d({4, 2, 0, 0}, count, produced, ellipse), status::kFlatEllipse);
    EXPECT_TRUE(ellipse.empty());
}

TEST(Curves, ArcsAgainstSegments) {
    Pnt2 a;
    Pnt2 b;
    EXPECT_EQ(wq_intersect_arc_segment({0, 0, 1, 1, 0, 0}, {{-2, 0}, {2, 0}}, a, b), 2);
    expectNear(a, {-1, 0});
    expectNear(b, {1, 0});
    EXPECT_EQ(wq_intersect_arc_segment({0, 0, 1, 1, 0, 90}, {{-2, 0}, {2, 0}}, a, b), 1);
    expectNear(a, {1, 0});
    EXPECT_EQ(wq_intersect_arc_segment({0, 0, 1, 1, 270, 90}, {{0, -2}, {0, 2}}, a, b), 2);
    expectNear(a, {0, -1});
    expectNear(b, {0, 1});
    EXPECT_EQ(wq_intersect_arc_segment({0, 0, 1, 1, 0, 0}, {{-2, 1}, {2, 1}}, a, b), 1);

    EXPECT_EQ(wq_arc_bounds({0, 0, 1}, {0.8, 0.6}, {-0.6, -0.8}), (Rect2{-1, -0.8, 0.8, 1}));
}

TEST(Clipping, SegmentsAgainstARectangle) {
    const Rect2 r{0, 0, 10, 10};
    struct Case {
        Seg2 s;
        Seg2 inside;
        Seg2 before;
        Seg2 after;
    };
    const Case cases[] = {
        {{{-5, 5}, {15, 5}}, {{0, 5}, {10, 5}}, {{-5, 5}, {0, 5}}, {{10, 5}, {15, 5}}},
        {{{-5, 20}, {20, -5}}, {{5, 10}, {10, 5}}, {{-5, 20}, {5, 10}}, {{10, 5}, {20, -5}}},
        {{{-5, 11}, {1, 20}}, {}, {{-5, 11}, {1, 20}}, {}},
        {{{2, 2}, {8, 8}}, {{2, 2}, {8, 8}}, {}, {}},
        {{{5, 5}, {5, 20}}, {{5, 5}, {5, 10}}, {}, {{5, 10}, {5, 20}}},
        {{{-5e-8, 5}, {5, 5}}, {{-5e-8, 5}, {5, 5}}, {}, {}},
        // From above right to below left: the top is missed, so the right side is the entry and the bottom the exit.
        {{{12, 11}, {-1, -2}}, {{10, 9}, {1, 0}}, {{12, 11}, {10, 9}}, {{1, 0}, {-1, -2}}},
        // Along the left side within the tolerance band: drawn, with the side's own x.
        {{{-5e-8, -5}, {-5e-8, 15}}, {{0, 0}, {0, 10}}, {{-5e-8, -5}, {0, 0}}, {{0, 10}, {-5e-8, 15}}},
    };
    for (const Case& c : cases) {
        Seg2 first;
        Seg2 second;
        wq_clip_line_rect(r, c.s, 0, first, second);
        expectSeg(first, c.inside);
        expectSeg(second, {});
        wq_clip_line_rect(r, c.s, 1, first, second);
        expectSeg(first, c.before);
        expectSeg(second, c.after);
    }
    // The crossings of a level segment with the sides come out exact.
    Seg2 first;
    Seg2 second;
    wq_clip_line_rect(r, {{-5, 5}, {15, 5}}, 0, first, second);
    EXPECT_EQ(first.start.x, 0.0);
    EXPECT_EQ(first.end.x, 10.0);
}

TEST(Clipping, CrossingTestAndPolygons) {
    EXPECT_TRUE(wq_segments_cross_2d({{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}));
    EXPECT_TRUE(wq_segments_cross_2d({{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}));
    EXPECT_FALSE(wq_segments_cross_2d({{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}));
    EXPECT_TRUE(wq_segments_cross_2d({{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}));

    const Pnt2 square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const Pnt2 window[] = {{2, -1}, {6, -1}, {6, 5}, {2, 5}};
    const auto clipped = wq_clip_polygon(square, window);
    ASSERT_EQ(clipped.size(), 4u);
    expectNear(clipped[0], {4, 0});
    expectNear(clipped[1], {4, 4});
    expectNear(clipped[2], {2, 4});
    expectNear(clipped[3], {2, 0});
    const Pnt2 far[] = {{10, 10}, {12, 10}, {12, 12}, {10, 12}};
    EXPECT_TRUE(wq_clip_polygon(square, far).empty());
}

TEST(Curves, TouchCodesInTheReferenceSegmentsFrame) {
    const Seg2 r{{0, 0}, {10, 0}};
    struct Case {
        Seg2 other;
        int code;
    };
    const Case cases[] = {{{{10, 0}, {10, 5}}, 31},  {{{2, 0}, {5, 0}}, 27},  {{{5, 0}, {2, 0}}, 17},
                          {{{12, 0}, {15, 0}}, 125}, {{{5, -3}, {5, 3}}, 91}, {{{0, 2}, {10, 2}}, 120},
                          {{{5, 3}, {5, 0}}, 81},    {{{0, 0}, {3, 4}}, 50},  {{{-2, 0}, {12, 0}}, 23}};
    for (const Case& c : cases) {
        Pnt2 p;
        EXPECT_EQ(wq_segment_touch_code(r, c.other, p), c.code)
            << c.other.start.x << "," << c.other.start.y << " " << c.other.end.x << "," << c.other.end.y;
    }
    // Measured in the frame of a reference that does not lie along x.
    Pnt2 p;
    EXPECT_EQ(wq_segment_touch_code({{1, 1}, {1, 11}}, {{-2, 6}, {4, 6}}, p), 94);
}

TEST(Curves, TangentArcsAndFractions) {
    // Leaving the segment (−1, 0)-(0, 0) tangentially towards (1, 1): a quarter circle about (0, 1).
    const Arc2 arc = wq_tangent_bulge_to_arc({-1, 0}, {0, 0}, {0, 0}, {1, 1}, 0.41421356);
    EXPECT_NEAR(arc.x, 0, 1e-9);
    EXPECT_NEAR(arc.y, 1, 1e-9);
    EXPECT_NEAR(arc.start_angle, 270, 1e-6);
    EXPECT_NEAR(arc.end_angle, 0, 1e-6);
    expectNear(wq_circle_point_at_fraction_2d(1, 1, 2, 0.25), {1, 3});
    expectNear(wq_circle_point_at_fraction_2d(1, 1, 2, 2.25), {1, 3});
    expectNear(wq_circle_point_at_fraction_2d(1, 1, 2, 0), {3, 1});
    Vec3 out;
    EXPECT_EQ(wq_ellipse_pnt_3d(0, 0, 1, 0, 2, 1, out), status::kFlatEllipse);
}
