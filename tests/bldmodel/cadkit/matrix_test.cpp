/*
 * Checks plane and space transforms, axis frames, spherical coordinates and angle conversions
 * against fixed expected values. A matrix starts as the identity, takes up steps one call after
 * another and is then applied to a point, so the order of the calls is part of what is tested.
 * Points act as row vectors: a step appended later also acts on the moves before it. Most
 * coordinates are compared through the two expectNear overloads, where a tolerance of 0 asks for
 * equality.
 */
#include "bldmodel/cadkit/angles.h"
#include "bldmodel/cadkit/matrix.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cadkit;

namespace {

// The default of 1e-6 fits expected values written with six decimals. A coordinate that is off
// does not stop the others from being reported.
void expectNear(const Vec3& actual, const Vec3& expected, double within = 1e-6) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
    EXPECT_NEAR(actual.z, expected.z, within);
}

void expectNear(Pnt2 actual, Pnt2 expected, double within = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
}

}  // namespace

TEST(Matrices, PlaneStepsActInTheOrderAppended) {
    Matrix2 m;
    wq_translation_matrix_2d(5, 7, m);
    // (1, 0) moves to (6, 7) and then turns to (-7, 6); turning first would give (5, 8).
    wq_rotation_matrix_2d(90, {0, 0}, m);
    expectNear(wq_transform_point_2d(m, {1, 0}), {-7, 6});

    Matrix2 about;
    wq_rotation_matrix_2d(90, {1, 1}, about);
    // Seen from the centre (1, 1) the point is (1, 0); a quarter turn makes that (0, 1), hence (1,
    // 2).
    expectNear(wq_transform_point_2d(about, {2, 1}), {1, 2});

    struct Mirror {
        int code;
        Pnt2 expected;
    };
    // Code 3 swaps the coordinates, 4 swaps and negates both, 7 negates y alone.
    for (const Mirror& c : {Mirror{3, {5, 2}}, Mirror{4, {-5, -2}}, Mirror{7, {2, -5}}}) {
        Matrix2 mirror;
        wq_mirror_matrix_2d(c.code, mirror);
        expectNear(wq_transform_point_2d(mirror, {2, 5}), c.expected);
    }

    Matrix2 flat;
    // A single zero factor is applied and flattens x, while two zeros below leave the matrix
    // without scaling.
    wq_scale_matrix_2d(0, 2, {0, 0}, flat);
    expectNear(wq_transform_point_2d(flat, {3, 4}), {0, 8});
    Matrix2 none;
    wq_scale_matrix_2d(0, 0, {0, 0}, none);
    expectNear(wq_transform_point_2d(none, {3, 4}), {3, 4});
    // An angle this small counts as no turn: the tolerance of 0 demands the very same point back.
    expectNear(wq_rotate_point_2d(5e-8, {0, 0}, {3, 4}), {3, 4}, 0);
}

TEST(Matrices, RotationAboutAnAxisLine) {
    // Worked out independently with Rodrigues' formula.
    expectNear(wq_rotate_point_axis(3, 40, {1, 2, 3}, {3, 3, 5}, {4, 0, 1}), {3.726658, 2.610536, -0.031927});
    // An axis along −x turns the other way round than one along +x.
    expectNear(wq_rotate_point_axis(3, 90, {0, 0, 0}, {-1, 0, 0}, {0, 1, 0}), {0, 0, -1}, 1e-9);
    expectNear(wq_rotate_point_axis(3, 90, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), {0, 0, 1}, 1e-9);
    expectNear(wq_rotate_point_axis(3, 90, {0, 0, 0}, {0, 0, 5}, {1, 0, 0}), {0, 1, 0}, 1e-9);
    // Codes 0 and 1 turn about the x and y directions, so the two axis points may coincide; code 3
    // takes its axis from them.
    expectNear(wq_rotate_point_axis(0, 90, {}, {}, {0, 1, 0}), {0, 0, 1}, 1e-9);
    expectNear(wq_rotate_point_axis(1, 90, {}, {}, {0, 0, 1}), {1, 0, 0}, 1e-9);

    Matrix4 m;
    wq_translation_matrix_3d(1, 2, 3, m);
    const Matrix4 before = m;
    // Equal points give no axis direction. The call reports that and must leave the translation
    // already in the matrix as it was.
    EXPECT_EQ(wq_rotation_matrix_3d(3, 30, {1, 1, 1}, {1, 1, 1}, m), status::kDegenerateAxis);
    EXPECT_EQ(m.m, before.m);
}

TEST(Matrices, ScalingProjectionAndPlaneOfAPolygon) {
    Matrix4 s;
    // A factor of -1 counts as 1 in space, so x stays while y and z double.
    wq_scale_matrix_3d(-1, 2, 2, {0, 0, 0}, s);
    expectNear(wq_transform_point_3d(s, {1, 1, 1}), {1, 2, 2}, 0);
    expectNear(wq_project_point({2, 4, 2}, {0, 0, 0}, Matrix4::identity()), {1, 2, 2}, 0);
    // The direction has length 2, but its length does not count: z goes from 1 to 1 - 3 = -2, not
    // to -5.
    expectNear(wq_offset_point_3d({0, 0, 2}, -3, {1, 1, 1}), {1, 1, -2}, 1e-9);

    const Vec3 triangle[] = {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}};
    Matrix4 to;
    Matrix4 from;
    // The triangle lies at z = 5, so the first matrix brings its plane to z = 0 and the second
    // undoes that. Two points span no plane and are refused.
    ASSERT_TRUE(wq_polygon_plane_matrix(triangle, to, from));
    expectNear(wq_transform_point_3d(to, {1, 1, 5}), {1, 1, 0}, 1e-9);
    expectNear(wq_transform_point_3d(from, {1, 1, 0}), {1, 1, 5}, 1e-9);
    EXPECT_FALSE(wq_polygon_plane_matrix(std::span(triangle).first(2), to, from));
}

TEST(Matrices, ShearsMoveOneCoordinateWithAnother) {
    struct Plane {
        int code;
        Pnt2 expected;
    };
    // Code 1 moves y with x, every other code x with y; the shear acts after the translation.
    for (const Plane& c : {Plane{1, {2, 7}}, Plane{0, {8, 3}}, Plane{5, {8, 3}}}) {
        Matrix2 m;
        wq_translation_matrix_2d(1, 0, m);
        // The translation has made (2, 3) of (1, 3). Code 1 then gives y = 3 + 2 * 2 = 7, the
        // other two codes x = 2 + 2 * 3 = 8.
        wq_shear_matrix_2d(c.code, 2, m);
        expectNear(wq_transform_point_2d(m, {1, 3}), c.expected);
    }

    struct Space {
        int code;
        Vec3 expected;
    };
    // From (1, 2, 3) with the factors 10 and 100.
    for (const Space& c :
         {Space{1, {21, 2, 203}}, Space{2, {31, 302, 3}}, Space{0, {1, 12, 103}}, Space{7, {1, 12, 103}}}) {
        Matrix4 m;
        // The code picks the coordinate that drives the other two: y for 1, z for 2, x for 0 and
        // 7. With code 1, x = 1 + 10 * 2 = 21 and z = 3 + 100 * 2 = 203.
        wq_shear_matrix_3d(c.code, 10, 100, m);
        expectNear(wq_transform_point_3d(m, {1, 2, 3}), c.expected, 0);
    }
}

TEST(Matrices, PointsScaleAsTheirMatricesDo) {
    struct Plane {
        double sx, sy;
        Pnt2 expected;
    };
    // Only both factors small at once count as no scaling.
    for (const Plane& c : {Plane{0, 2, {1, 7}}, Plane{0, 0, {3, 4}}, Plane{1e-8, 3, {1.00000002, 10}}}) {
        // From the centre (1, 1) the point lies at (2, 3), so factors 0 and 2 give (1 + 0, 1 + 6)
        // = (1, 7). The matrix below must agree with this direct call.
        expectNear(wq_scale_point_2d(c.sx, c.sy, {1, 1}, {3, 4}), c.expected);
        Matrix2 m;
        wq_scale_matrix_2d(c.sx, c.sy, {1, 1}, m);
        expectNear(wq_transform_point_2d(m, {3, 4}), c.expected);
    }
    // In space each small factor is replaced on its own.
    expectNear(wq_scale_point_3d(-1, 2, 0, {1, 1, 1}, {3, 3, 3}), {3, 5, 3}, 0);
    expectNear(wq_scale_point_3d(0.5, 0.5, 0.5, {2, 2, 2}, {4, 0, 2}), {3, 1, 2}, 0);
}

TEST(Matrices, FourVectorsKeepTheirWAndPointListsKeepTheirOrder) {
    Matrix4 m;
    wq_translation_matrix_3d(5, 7, 9, m);
    m(0, 3) = 2;  // a last column that points never read
    // The new w is 1 * 2 + 1 * 1 = 3, from the entry just set and the old w. With w = 0 the
    // translation drops out, but x still feeds w.
    const std::array<double, 4> v = wq_transform_vector_4d(m, {1, 2, 3, 1});
    EXPECT_EQ(v, (std::array<double, 4>{6, 9, 12, 3}));
    EXPECT_EQ(wq_transform_vector_4d(m, {1, 2, 3, 0}), (std::array<double, 4>{1, 2, 3, 2}));

    Matrix2 turn;
    wq_rotation_matrix_2d(90, {0, 0}, turn);
    const PolyPoint2 square[] = {{5, 1, 0}, {7, 0, 1}, {9, -1, 0}};
    const std::vector<PolyPoint2> turned = wq_transfpolygon(turn, square);
    ASSERT_EQ(turned.size(), 3u);
    const Pnt2 expected[] = {{0, 1}, {-1, 0}, {0, -1}};
    for (std::size_t i = 0; i < 3; ++i) {
        // The plane version returns 0 for the point numbers 5, 7 and 9; the space version below
        // keeps them and appends to the caller's list.
        EXPECT_EQ(turned[i].number, 0);
        expectNear({turned[i].x, turned[i].y}, expected[i]);
    }
    EXPECT_TRUE(wq_transfpolygon(turn, {}).empty());

    Matrix4 lift;
    wq_translation_matrix_3d(0, 0, 2, lift);
    std::vector<PolyPoint3> target{{1, 0, 0, 0}};
    const PolyPoint3 corners[] = {{4, 1, 1, 1}, {2, 3, 3, 3}};
    wq_transfpolygon_3d(lift, corners, target);
    ASSERT_EQ(target.size(), 3u);
    EXPECT_EQ(target[0].z, 0);  // what the list held stays
    EXPECT_EQ(target[1].number, 4);
    EXPECT_EQ(target[1].z, 3);
    EXPECT_EQ(target[2].number, 2);
    EXPECT_EQ(target[2].z, 5);
    wq_transfpolygon_3d(lift, {}, target);
    EXPECT_EQ(target.size(), 3u);
}

TEST(AxisFrame, MapsWithTheThreeAxesAndBack) {
    const AxisFrame up = wq_build_axis_frame({}, {0, 0, 1});
    expectNear(up.x_axis, {1, 0, 0}, 1e-12);
    expectNear(up.y_axis, {0, 1, 0}, 1e-12);
    const AxisFrame side = wq_build_axis_frame({}, {1, 0, 0});
    expectNear(side.x_axis, {0, 1, 0}, 1e-12);
    expectNear(side.y_axis, {0, 0, 1}, 1e-12);

    const AxisFrame f = wq_build_axis_frame({}, {1, 2, 2});
    // 3, 4 and 5 steps along the x axis (-2, 1, 0)/√5, the y axis (-2, -4, 5)/√45 and the normal
    // (1, 2, 2)/3 add up to this point.
    const Vec3 expected{-2.209184, 2.289835, 6.314757};
    expectNear(wq_transform_point_3d(f.to_world, {3, 4, 5}), expected);
    expectNear(wq_local_to_world(f, {3, 4, 5}), expected);
    expectNear(wq_transform_point_3d(f.to_view, expected), {3, 4, 5});

    // Looking from below: no half turn, no shift by the normal.
    const AxisFrame down = wq_build_axis_frame({}, {0, 0, -1});
    expectNear(wq_transform_point_3d(down.to_world, {1, 0, 0}), {-1, 0, 0}, 1e-12);
    expectNear(wq_transform_point_3d(down.to_world, {0, 0, 0}), {0, 0, 0}, 0);
}

TEST(Spherical, BothWays) {
    struct Case {
        Vec3 v;
        Vec3 spherical;
    };
    // The triples are radius, angle in the plane and angle from +z. (0, -1, 0) has three quarters
    // of a turn, not a negative angle, and on the z axis the plane angle is 0.
    const Case cases[] = {{{1, 1, 0}, {std::sqrt(2.0), kPi / 4, kHalfPi}},
                          {{0, 0, -3}, {3, 0, kPi}},
                          {{-2, -1, 1}, {std::sqrt(6.0), 3.1415926536 + std::atan(0.5), std::acos(1 / std::sqrt(6.0))}},
                          {{0, -1, 0}, {1, kThreeHalfPi, kHalfPi}}};
    for (const Case& c : cases) {
        expectNear(wq_recttospher(c.v), c.spherical, 1e-9);
        Vec3 back;
        EXPECT_EQ(wq_sphertorect(c.spherical, back), status::kOk);
        expectNear(back, c.v, 1e-9);
    }
    Vec3 r;
    EXPECT_EQ(wq_sphertorect({1, -0.1, 1}, r), status::kNegativeAngle);
    EXPECT_EQ(wq_sphertorect({1, 0, 3.2}, r), status::kPolarAngleTooLarge);
    // So small a radius gives the origin whatever the angles: a polar angle of 5 would otherwise
    // be refused as 3.2 is.
    EXPECT_EQ(wq_sphertorect({1e-8, 5, 5}, r), status::kOk);
    expectNear(r, {}, 0);
}

TEST(Angles, DirectionsAndQuadrantParameters) {
    EXPECT_NEAR(wq_angle_of_line(1, {0, 0}, {1, 1}), 45, 1e-9);
    // Mode 0 gives a quadrant parameter: whole quadrants plus the tangent of half the angle within
    // the quadrant, here tan(22.5°) = 0.4142.
    EXPECT_NEAR(wq_angle_of_line(0, {0, 0}, {1, 1}), std::sqrt(2.0) - 1, 1e-12);
    EXPECT_EQ(wq_angle_of_line(1, {0, 0}, {0, 1}), 90);
    EXPECT_EQ(wq_angle_of_line(1, {0, 0}, {-1, 0}), 180);
    EXPECT_EQ(wq_angle_of_line(1, {0, 0}, {0, -1}), 270);
    EXPECT_NEAR(wq_angle_of_line(1, {0, 0}, {1, -1}), 315, 1e-9);
    EXPECT_EQ(wq_angle_of_line(2, {1, 1}, {1 + 5e-8, 1}), 0);

    EXPECT_EQ(wq_param_to_angle(0, -0.5), 0);
    EXPECT_EQ(wq_param_to_angle(0, 4.0), 0);
    // The parameter repeats after 4, so 5 means 1, a right angle. Below, 1.5 is 90 + 2 * atan(0.5)
    // = 143.13 degrees.
    EXPECT_EQ(wq_param_to_angle(0, 5.0), 90);
    EXPECT_NEAR(wq_param_to_angle(0, 1.5), 143.1301023541, 1e-9);

    expectNear(wq_point_on_arc(2, {0, 0}, 1, 3), {0, -1}, 0);
    // In this function mode 2 is the quadrant parameter, 0 degrees and 1 radians. A parameter this
    // close to 1 must land exactly on the axis.
    expectNear(wq_point_on_arc(2, {0, 0}, 1, 0.999999999), {0, 1}, 0);
    expectNear(wq_point_on_arc(0, {0, 0}, 1, -90), {0, -1}, 1e-12);
    expectNear(wq_point_on_arc(0, {0, 0}, 1, 360), {1, 0}, 1e-12);
    expectNear(wq_point_on_arc(1, {0, 0}, 1, kHalfPi), {0, 1}, 0);
    expectNear(wq_point_on_arc(0, {0, 0}, -1, 0), {-1, 0}, 0);

    // The same direction, straight down, is quadrant 4 as a vector but 3 as 270 degrees, so the
    // two functions are not interchangeable on the axes.
    EXPECT_EQ(wq_quadrant_of_vector(0, -1), 4);
    EXPECT_EQ(wq_quadrant_of_degrees(270), 3);
    EXPECT_EQ(wq_quadrant_of_degrees(90), 1);
    // The sweep passes through 0, 10 degrees on either side; equal ends give 0, not a full turn.
    EXPECT_EQ(wq_ccw_sweep_degrees(350, 10), 20);
    EXPECT_EQ(wq_ccw_sweep_degrees(10, 350), 340);
    EXPECT_EQ(wq_ccw_sweep_degrees(30, 30), 0);
}

TEST(Angles, HugeAnglesFromFilesEnd) {
    // At 1e17 neighbouring doubles are 16 apart, so taking off one turn of 6.28 changes nothing
    // and a loop doing so would not end.
    for (const double huge : {1e300, -1e300, 1e17}) {
        const double r = reduceAngle(huge, kTwoPi);
        EXPECT_GE(r, -kTolerance) << huge;
        EXPECT_LT(r, kTwoPi) << huge;
        const Pnt2 p = wq_point_on_arc(0, {0, 0}, 1, huge);
        EXPECT_NEAR(p.x * p.x + p.y * p.y, 1, 1e-9);
        EXPECT_GE(wq_quadrant_of_degrees(huge), 1);
        EXPECT_GE(wq_param_to_angle(0, huge), 0);
    }
    EXPECT_EQ(reduceAngle(std::nan(""), kTwoPi), 0);
}

TEST(Matrices, TheFrameOfADirectionTakesItsPointToTheOriginAndBack) {
    // Along +z only the move and the mirror of z.
    Matrix4 toWorld, toView;
    wq_frame_matrices(wq_recttospher({0, 0, 1}), toWorld, toView);
    expectNear(wq_transform_point_3d(toView, {1, 0, 1}), {1, 0, 0});
    // The origin now lies at (0, 0, 1); the point is 1 beyond it and comes out at -1 because z is
    // mirrored.
    expectNear(wq_transform_point_3d(toView, {0, 0, 2}), {0, 0, -1});
    // Any direction: its point goes to the origin, a point beyond it onto the viewer's axis, and back.
    for (const Vec3& direction : {Vec3{1, 0, 0}, Vec3{0, 1, 1}, Vec3{1, 2, 3}, Vec3{0, 0, -1}, Vec3{-2, -1, 0.5}}) {
        SCOPED_TRACE(testing::Message() << direction.x << " " << direction.y << " " << direction.z);
        Matrix4 w, v;
        wq_frame_matrices(wq_recttospher(direction), w, v);
        expectNear(wq_transform_point_3d(v, direction), {0, 0, 0});
        const Vec3 beyond = wq_transform_point_3d(v, direction * 2);
        EXPECT_NEAR(beyond.x, 0, 1e-6);
        EXPECT_NEAR(beyond.y, 0, 1e-6);
        // The distance past the point is kept, √2 for (0, 1, 1), whichever sign z takes.
        EXPECT_NEAR(std::fabs(beyond.z), length(direction), 1e-6);
        // A point off the axis, so that the way back is tested in all three coordinates.
        const Vec3 q{3, -4, 5};
        expectNear(wq_transform_point_3d(w, wq_transform_point_3d(v, q)), q);
    }
}
