// The view transformation of a viewport and the step from screen coordinates to device pixels.
#include "bldmodel/cadkit/device.h"
#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/picking.h"
#include "bldmodel/cadkit/view_transform.h"
#include "bldmodel/cadkit/viewports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace cadkit;
using ::testing::ElementsAre;

namespace {

/// A view whose slot 0 holds the drawing's viewport "0", on a client area of the given size.
struct OneViewport {
    explicit OneViewport(int width = 640, int height = 480) : view(drawing) {
        wq_view_add_vports(view, QStringLiteral("0"));
        wq_update_client_size(view, width, height);
    }
    Vport& vp() { return *view.viewports.slots[0]; }
    /// The viewport set up to show the rectangle around the target, looking along `direction`.
    void show(const Vec3& target, const Vec3& direction, double width, double height, double twist = 0) {
        vp().view_target = target;
        vp().view_direction = direction;
        vp().view_center = target;
        vp().view_height = height;
        vp().aspect_ratio = width / height;
        vp().view_twist = twist;
        wq_compute_viewport(view, 0, 0);
    }
    /// The point on the screen: projected, scaled and moved as the entity routines do.
    Pnt2 screen(const Vec3& p) {
        Vec3 projected;
        wq_world_to_screen_direct(view, vp(), p, projected);
        const VportDisplay& s = vp().shown;
        return {s.screen_scale * projected.x + s.screen_offset_x, s.screen_scale * projected.y + s.screen_offset_y};
    }
    Drawing drawing;
    DisplayView view;
};

}  // namespace

TEST(ViewTransform, TheEyeStandsFarUnlessTheViewIsSmall) {
    OneViewport v;
    v.vp().view_height = 9;
    v.vp().aspect_ratio = 1.333333;
    wq_compute_viewport(v.view, 0, 0);
    // Looking down z: a translation by the eye, then z mirrored, so the target lies at the eye's depth.
    EXPECT_DOUBLE_EQ(v.vp().shown.view_matrix(3, 2), 1'000'000);
    const Vec3 t = wq_transform_point_3d(v.vp().shown.view_matrix, {1, 2, 3});
    EXPECT_EQ(t, (Vec3{1, 2, 1'000'000 - 3}));
    EXPECT_EQ(v.vp().flags & 64, 64);

    v.vp().view_height = 1.5;
    wq_compute_viewport(v.view, 0, 0);
    EXPECT_DOUBLE_EQ(v.vp().shown.view_matrix(3, 2), 100);
}

TEST(ViewTransform, PixelRectangleOfTheCornersAndTheWindowFillsIt) {
    OneViewport v;
    v.show({20, 15, 0}, {0, 0, 1}, 40, 30);
    EXPECT_THAT(wq_vport_get_screen_rect(v.vp()), ElementsAre(0, 0, 640, 480, 640, 480));
    // 40 × 30 on 640 × 480: the window's corners meet the rectangle's.
    const Pnt2 ll = v.screen({0, 0, 0}), ur = v.screen({40, 30, 0}), mid = v.screen({20, 15, 0});
    EXPECT_NEAR(ll.x, 0, 1e-3);
    EXPECT_NEAR(ll.y, 0, 1e-3);
    EXPECT_NEAR(ur.x, 640, 1e-3);
    EXPECT_NEAR(ur.y, 480, 1e-3);
    EXPECT_NEAR(mid.x, 320, 1e-3);
    EXPECT_DOUBLE_EQ(v.vp().shown.scale_x, v.vp().shown.scale_y);

    // On 640 × 240 the height decides: the window is 320 pixels wide, and a view along an axis puts its
    // left edge where the pixel rectangle begins.
    OneViewport flat(640, 240);
    flat.show({20, 15, 0}, {0, 0, 1}, 40, 30);
    EXPECT_NEAR(flat.screen({0, 15, 0}).x, 0, 1e-3);
    EXPECT_NEAR(flat.screen({40, 15, 0}).x, 320, 1e-3);
    EXPECT_NEAR(flat.screen({20, 30, 0}).y, 240, 1e-3);
    EXPECT_DOUBLE_EQ(flat.vp().shown.screen_scale, flat.vp().shown.scale_y);
    // Without the adjustment (a negative slot code) the window stays centred.
    flat.view.viewports.slots[1] = &flat.vp();
    wq_compute_viewport(flat.view, -1, 0);
    EXPECT_NEAR(flat.screen({20, 15, 0}).x, 320, 1e-3);

    // A corner pair in the window's upper right quarter.
    v.vp().lower_left = {0.5, 0.5, 0};
    wq_compute_viewport(v.view, 0, 0);
    EXPECT_THAT(wq_vport_get_screen_rect(v.vp()), ElementsAre(320, 0, 640, 240, 320, 240));
}

TEST(ViewTransform, AWindowWithoutWidthScalesByOne) {
    OneViewport v;
    v.show({0, 0, 0}, {0, 0, 1}, 0, 1e-9);
    EXPECT_DOUBLE_EQ(v.vp().shown.scale_x, 640);
    EXPECT_DOUBLE_EQ(v.vp().shown.scale_y, 480);
    EXPECT_DOUBLE_EQ(v.vp().shown.screen_scale, 480);
}

TEST(ViewTransform, EveryDirectionLooksAlongItself) {
    // Points on one line of sight land on one screen point: down, up, from the back half (azimuth between
    // 90° and 270°), from the front half and from the side.
    const Vec3 target{100, 50, 10};
    for (const Vec3& d : {Vec3{0, 0, 1}, Vec3{0, 0, -1}, Vec3{-1, 0.2, 0.5}, Vec3{1, 1, 1}, Vec3{1, 0, 0}}) {
        OneViewport v;
        v.show(target, d, 40, 30);
        const Pnt2 t = v.screen(target);
        const Pnt2 along = v.screen(target + d * 3);
        EXPECT_NEAR(along.x, t.x, 1e-3) << d.x << " " << d.y << " " << d.z;
        EXPECT_NEAR(along.y, t.y, 1e-3);
        // Off the line of sight a point moves.
        const Pnt2 off = v.screen(target + cross(d, {0.3, 0.7, 0.1}) * 5);
        EXPECT_GT(std::hypot(off.x - t.x, off.y - t.y), 1);
    }
    // Looking down, the target is the middle of the viewport.
    OneViewport down;
    down.show(target, {0, 0, 1}, 40, 30);
    EXPECT_NEAR(down.screen(target).x, 320, 1e-3);
    EXPECT_NEAR(down.screen(target).y, 240, 1e-3);
}

TEST(ViewTransform, TwistTurnsAboutTheViewDirectionThroughTheTarget) {
    struct Case {
        Vec3 direction, point, turned;
    };
    // A quarter turn about z, about x, and about the slanted axis through the target, on which a point stays.
    const Vec3 target{1, 1, 0};
    for (const Case& c : {Case{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, Case{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                          Case{{2, 2, 0}, {1.5, 1.5, 0}, {1.5, 1.5, 0}}}) {
        Matrix4 m;
        wq_apply_twist(c.direction.x == 2 ? target : Vec3{}, c.direction, 90, m);
        const Vec3 t = wq_transform_point_3d(m, c.point);
        EXPECT_NEAR(t.x, c.turned.x, 1e-9);
        EXPECT_NEAR(t.y, c.turned.y, 1e-9);
        EXPECT_NEAR(t.z, c.turned.z, 1e-9);
    }
    Matrix4 none;
    wq_apply_twist({}, {0, 0, 1}, 1e-8, none);
    EXPECT_EQ(none.m, Matrix4::identity().m);
}

TEST(ViewTransform, ProjectionRecordsExtentsOnlyWhileAsked) {
    OneViewport v;
    v.show({0, 0, 0}, {0, 0, 1}, 40, 30);
    Entity e;
    v.view.current_entity = &e;
    Vec3 projected;
    wq_world_to_screen_direct(v.view, v.vp(), {-50, 7, 3}, projected);
    EXPECT_TRUE(wq_get_extents(v.view, &e).empty());
    EXPECT_EQ(v.view.viewports.drawn.min, (Vec3{0, 0, 0}));

    v.view.extents_recording = 1;
    wq_world_to_screen_direct(v.view, v.vp(), {-50, 7, 3}, projected);
    EXPECT_EQ(wq_get_extents(v.view, &e).min, (Vec3{-50, 7, 3}));
    EXPECT_EQ(v.view.viewports.drawn.min, (Vec3{-50, 0, 0}));
    EXPECT_EQ(v.view.viewports.drawn.max, (Vec3{1, 7, 3}));

    // Inside a block the block matrix moves the point first, and the insert's extents take it.
    Entity insert;
    v.view.viewports.current_insert = &insert;
    v.view.placement.insert_matrix = Matrix4::identity();
    wq_translation_matrix_3d(100, 0, 0, v.view.placement.insert_matrix);
    const Vec3 w = wq_world_to_screen(v.view, v.vp(), {1, 1, 0}, projected);
    EXPECT_EQ(w, (Vec3{101, 1, 0}));
    EXPECT_EQ(wq_get_extents(v.view, &insert).max, (Vec3{101, 1, 0}));
    EXPECT_TRUE(wq_get_extents(v.view, nullptr).empty());
}

TEST(ViewTransform, AxisDirectionsAndTheSameViewDirection) {
    EXPECT_EQ(wq_is_axis_direction({0, 0, 1}), 1);
    EXPECT_EQ(wq_is_axis_direction({-1, 0, 0}), 1);
    EXPECT_EQ(wq_is_axis_direction({0, 1.00000005, 0}), 1);
    EXPECT_EQ(wq_is_axis_direction({0, 0, 2}), 0);
    EXPECT_EQ(wq_is_axis_direction({1, 1, 0}), 0);
    Vport vp;
    EXPECT_EQ(wq_same_view_dir(vp, wq_build_axis_frame({}, {0, 0, 1})), 1);
    EXPECT_EQ(wq_same_view_dir(vp, wq_build_axis_frame({}, {0, 1, 1})), 0);
}

TEST(ViewTransform, SelectingAViewportClipsToItsPixels) {
    OneViewport v;
    v.vp().lower_left = {0.25, 0.5, 0};
    wq_select_viewport(v.view, 0);
    EXPECT_THAT(v.view.viewports.clip_rect, ElementsAre(160, 0, 640, 240));
    wq_select_viewport(v.view, 3);  // empty: nothing changes
    EXPECT_EQ(v.view.viewports.current, 0);
}

TEST(DeviceMapping, RoundingTowardsZeroAndUpOnlyBeyondAHalf) {
    OneViewport v;
    v.show({0, 0, 0}, {0, 0, 1}, 40, 30);
    v.vp().shown.pixel_left = 10;
    v.vp().shown.pixel_bottom = 100;
    struct Case {
        double x;
        int column;
    };
    for (const Case& c : {Case{2.5, 12}, Case{2.5000002, 13}, Case{-2.7, 8}, Case{2.4, 12}, Case{0, 10}})
        EXPECT_EQ(wq_round_x_to_device(v.view, c.x), c.column) << c.x;
    EXPECT_EQ(wq_round_y_to_device(v.view, 2.7), 97);
    EXPECT_EQ(wq_x_to_device(v.view, 2.7), 12);
    EXPECT_EQ(wq_y_to_device(v.view, 2.7), 98);
    int column = 0, row = 0;
    EXPECT_EQ(wq_point_to_device(v.view, 2.6, 2.6, column, row), 1);
    EXPECT_EQ(column, 13);
    EXPECT_EQ(row, 97);
    // Rows of a display whose pixels are not square.
    v.view.colors.vertical_factor = 0.5;
    EXPECT_EQ(wq_round_y_to_device(v.view, 2.7), 48);
    EXPECT_EQ(wq_y_to_device(v.view, 2.7), 49);
}

TEST(DeviceMapping, SegmentsAreClippedToTheViewportsPixels) {
    OneViewport v(100, 50);
    v.show({0, 0, 0}, {0, 0, 1}, 40, 20);
    std::array<int, 4> px{};
    // Inside: rows counted from the top.
    EXPECT_EQ(wq_segment_to_device(v.view, 10, 10, 20, 40, px), 1);
    EXPECT_THAT(px, ElementsAre(10, 40, 20, 10));
    // Across the right edge: cut there.
    EXPECT_EQ(wq_segment_to_device(v.view, 50, 10, 150, 10, px), 1);
    EXPECT_THAT(px, ElementsAre(50, 40, 100, 40));
    // Wholly outside.
    EXPECT_EQ(wq_segment_to_device(v.view, 200, 10, 300, 20, px), 0);

    // A segment in space through the viewport: its ends land where the points do.
    std::array<int, 4> line{};
    EXPECT_EQ(wq_line_to_device(v.view, v.vp(), {{-20, -10, 0}, {20, 10, 0}}, line), 0);
    EXPECT_NEAR(line[0], 0, 1);
    EXPECT_NEAR(line[1], 50, 1);
    EXPECT_NEAR(line[2], 100, 1);
    EXPECT_NEAR(line[3], 0, 1);
    int column = 0, row = 0;
    v.view.extents_recording = 1;
    EXPECT_EQ(wq_world_to_device(v.view, {0, 0, 0}, column, row), 0);
    EXPECT_EQ(column, 50);
    EXPECT_EQ(row, 25);
    EXPECT_EQ(v.view.extents_recording, 1);
    EXPECT_EQ(v.view.viewports.drawn.min, (Vec3{0, 0, 0}));
}

TEST(DeviceMapping, APixelMarksItsCellAndIsPickedWithinTheAperture) {
    OneViewport v(400, 300);
    v.show({200, 150, 0}, {0, 0, 1}, 400, 300);
    wq_pick_track_viewport(v.view, 0, 0, 0, 400, 300);
    Entity e;
    PickState& p = v.view.pick;
    p.marking = &e;
    // (10.2, 20.7) is column 10 and row 300 - 21: cell 0 + 4 · 3.
    wq_draw_pixel(v.view, 10.2, 20.7, 3);
    EXPECT_EQ(p.masks[&e][0], 1u << 12);
    EXPECT_EQ(p.picked, nullptr);

    p.pick_mode = true;
    p.point = {40, 279};
    wq_draw_pixel(v.view, 10.2, 20.7, 3);
    EXPECT_EQ(p.picked, nullptr);  // 30 pixels off
    p.point = {30, 279};
    wq_draw_pixel(v.view, 10.2, 20.7, 3);
    EXPECT_EQ(p.picked, &e);
    EXPECT_DOUBLE_EQ(p.best, 20);
}

TEST(DeviceMapping, FillStateAndCirclePoints) {
    OneViewport v;
    EXPECT_EQ(wq_set_arc_points(v.view, 32), 64);
    EXPECT_EQ(wq_set_arc_points(v.view, 64), 32);
    EXPECT_EQ(wq_set_fill_state(v.view, 1, 5), 0);
    EXPECT_EQ(wq_set_fill_state(v.view, 0, 0), 1);
    Entity e;
    wq_extend_extents(v.view, &e, {1, 2, 3});
    EXPECT_EQ(wq_get_extents(v.view, &e).min, (Vec3{1, 2, 3}));
    EXPECT_EQ(wq_get_extents(v.view, &e).max, (Vec3{1, 2, 3}));
    Box3 copied;
    wq_copy_extents(v.view, nullptr, copied);
    EXPECT_TRUE(copied.empty());
    wq_copy_extents(v.view, &e, copied);
    EXPECT_EQ(copied.min, (Vec3{1, 2, 3}));
    EXPECT_TRUE(wq_point_in_span({0, 0}, {10, 5}, {10.0000005, 5}));
    EXPECT_FALSE(wq_point_in_span({0, 0}, {10, 5}, {10.1, 5}));
    EXPECT_TRUE(wq_point_in_span({3, 3}, {3, 3}, {3, 3}));
    EXPECT_FALSE(wq_point_in_span({3, 3}, {3, 3}, {3, 3.00000001}));
}
