/*
 * Checks the geometry helpers for block inserts, extents and faces against results worked out by
 * hand. The insert tests build a matrix from a placement and an insert entity, then send a point
 * through it; nested inserts share one placement, filled from the outside in. The extents and face
 * tests call their functions directly and also pin down what happens just within a tolerance and
 * on input without a solution.
 */
#include "bldmodel/cadkit/insert_transform.h"

#include <gtest/gtest.h>

using namespace cadkit;

namespace {

Entity insertEntity(double sx, double sy, double rotation) {
    Entity e;
    e.type = EntityType::Insert;
    Insert insert;
    insert.x_scale = sx;
    insert.y_scale = sy;
    insert.rotation = rotation;
    e.data = insert;
    return e;
}

// The entity supplies scales and rotation, the placement both points. Both points must be set
// before the matrix is built from them.
Vec3 placed(const Vec3& insertPoint, const Vec3& base, double sx, double sy, double rotation, const Vec3& p) {
    InsertPlacement placement;
    placement.insert_point = insertPoint;
    placement.block_base_point = base;
    wq_insert_matrix(placement, insertEntity(sx, sy, rotation));
    return wq_transform_point_3d(placement.insert_matrix, p);
}

void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-6);
    EXPECT_NEAR(a.y, b.y, 1e-6);
    EXPECT_NEAR(a.z, b.z, 1e-6);
}

}  // namespace

TEST(InsertTransform, MovesScalesMirrorsAndTurnsABlockPoint) {
    struct Case {
        Vec3 insertPoint, base;
        double sx, sy, rotation;
        Vec3 point, expected;
    };
    // In the last row the point less the base is (2, 1), scaled (-4, 3), turned (-4.964102,
    // 0.598076), and then moved by (100, 50).
    const Case cases[] = {
        {{5, 0, 0}, {0, 0, 0}, 2, 2, 0, {1, 1, 0}, {7, 2, 0}},
        {{5, 0, 0}, {0, 0, 0}, -2, 2, 0, {1, 1, 0}, {3, 2, 0}},
        // Mirrored in x, then turned by 30° about the insertion point.
        {{100, 50, 0}, {10, 5, 0}, -2, 3, 30, {12, 6, 0}, {95.035898, 50.598076, 0}},
    };
    for (const Case& c : cases)
        expectNear(placed(c.insertPoint, c.base, c.sx, c.sy, c.rotation, c.point), c.expected);
}

TEST(InsertTransform, ANestedInsertActsBeforeItsEnclosingOne) {
    InsertPlacement placement;
    placement.insert_point = {10, 0, 0};
    wq_insert_matrix(placement, insertEntity(1, 1, 90));  // the outer insert, turned by 90°
    // With this set, the next call combines with the matrix already there. The point (1, 0, 0)
    // becomes (3, 0, 0) in the inner insert and (10, 3, 0) in the outer.
    placement.insert_nested = 1;
    placement.insert_point = {1, 0, 0};
    wq_insert_matrix(placement, insertEntity(2, 2, 0));  // the inner one, doubled at (1, 0, 0)
    expectNear(wq_transform_point_3d(placement.insert_matrix, {1, 0, 0}), {10, 3, 0});
}

TEST(Extents, GrowOnlyBeyondTheTolerance) {
    Box3 box;
    wq_init_extents(box);
    EXPECT_TRUE(box.empty());
    wq_extend_extents(box, {1, 2, 3});
    EXPECT_EQ(box.min, (Vec3{1, 2, 3}));
    EXPECT_EQ(box.max, (Vec3{1, 2, 3}));
    wq_extend_extents(box, {10, 2, 3});
    // This lies 0.0000005 outside and leaves the box as it is; 0.01 is enough to grow it.
    wq_extend_extents(box, {10.0000005, 2, 3});
    EXPECT_EQ(box.max.x, 10);
    wq_extend_extents(box, {10.01, 2, 3});
    EXPECT_EQ(box.max.x, 10.01);
}

TEST(FaceTest, ALinePiercesTheFaceInsideOrOnItsBoundary) {
    const Face3d square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 0};
    // A triangle repeats its third corner as the fourth.
    const Face3d triangle{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}, 0};
    struct Case {
        Face3d face;
        Ple3 line;
        bool pierces;
        Vec3 point;
    };
    // The line has no ends: the first one starts at z = 5 and points upwards, yet hits. A miss
    // within the plane still reports the point.
    const Case cases[] = {
        {square, {{0.5, 0.5, 5}, {0, 0, 1}}, true, {0.5, 0.5, 0}},
        {square, {{2, 2, 5}, {0, 0, -1}}, false, {2, 2, 0}},
        {square, {{1, 1, 3}, {0, 0, 1}}, true, {1, 1, 0}},             // through a corner
        {triangle, {{0.8, 0.8, 1}, {0, 0, 1}}, false, {0.8, 0.8, 0}},  // inside the square, not the triangle
        {triangle, {{0.2, 0.2, 1}, {0, 0, 1}}, true, {0.2, 0.2, 0}},
    };
    for (const Case& c : cases) {
        Vec3 point{-9, -9, -9};
        EXPECT_EQ(wq_line_pierces_face(c.line, c.face, point), c.pierces);
        EXPECT_EQ(point, c.point);
    }
    Vec3 untouched{-9, -9, -9};
    EXPECT_FALSE(wq_line_pierces_face({{0, 0, 1}, {1, 0, 0}}, square, untouched));  // parallel
    // The first two corners coincide. As with the parallel line, the point must stay unwritten.
    const Face3d degenerate{{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}, 0};
    EXPECT_FALSE(wq_line_pierces_face({{0.5, 0.5, 5}, {0, 0, 1}}, degenerate, untouched));
    EXPECT_EQ(untouched, (Vec3{-9, -9, -9}));
}
