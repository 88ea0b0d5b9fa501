/*
 * Turns a viewport's settings into the matrix, pixel rectangle, scale and offsets that carry world
 * points to the screen. wq_compute_viewport does this in a fixed order, as each step uses the
 * results before it: view matrix and twist, projected window, pixel rectangle, then scale and
 * offsets. The point functions afterwards read the stored origin and matrix, and widen the drawn
 * extents while recording is on. Those extents in turn give the depth range of the window at the
 * next computation.
 */
#include "bldmodel/cadkit/view_transform.h"

#include "bldmodel/cadkit/device.h"
#include "bldmodel/cadkit/display.h"

#include <algorithm>
#include <cmath>

namespace cadkit {
namespace {

/// Eye distances: close for small views, so that their depth still shows, else far.
constexpr double kNearEye = 100;
constexpr double kFarEye = 1'000'000;
/// The flag of a viewport that was set up.
constexpr int kComputedFlag = 64;
const QString kPaperBase = QStringLiteral("wqBasePaperVP");

// The tolerance is taken from k, so the second argument is the reference value.
bool near(double a, double k) {
    return std::fabs(a - k) <= tol(k);
}

}  // namespace

void wq_view_matrix(double distance, double theta, double phi, Matrix4& m) {
    // Brings the azimuth into one turn, give or take the tolerance, because the cases below
    // compare it with fixed angles.
    while (theta > kTwoPi + kTolerance)
        theta -= kTwoPi;
    while (theta < -kTolerance)
        theta += kTwoPi;
    Vec3 eye;
    wq_sphertorect({distance, theta, phi}, eye);
    if (isZero(theta) && isZero(phi)) {
        // Looking down the z axis.
        wq_translation_matrix_3d(-eye.x, -eye.y, -eye.z, m);
        wq_mirror_matrix_3d(2, m);
        return;
    }
    // At azimuth 0 the general matrix would lay the world's y axis along the view's x axis. With
    // three quarters of a turn the sine is -1 and the cosine 0, so world x stays view x.
    if (isZero(theta) && std::fabs(phi - kPi) <= kPi * kTolerance + kTolerance)
        theta = kThreeHalfPi;  // looking up
    // Azimuths strictly between 90 and 270 degrees are built from steps: the eye is moved to the
    // origin, then come the turns about z and x and a mirroring. The rotations take degrees:
    // azimuth 180 and polar angle 90 give -90 for both.
    if (theta > kHalfPi + tol(kHalfPi) && theta < kThreeHalfPi - tol(kThreeHalfPi)) {
        wq_translation_matrix_3d(-eye.x, -eye.y, -eye.z, m);
        wq_rotation_matrix_3d(2, -(theta - kHalfPi) * kRadToDeg, {}, {}, m);
        wq_rotation_matrix_3d(0, -(kPi - phi) * kRadToDeg, {}, {}, m);
        wq_mirror_matrix_3d(0, m);
        return;
    }
    const double st = std::sin(theta), ct = std::cos(theta), sp = std::sin(phi), cp = std::cos(phi);
    // The last four values move the origin to a depth equal to the distance. For azimuth 270 and
    // polar angle 90 degrees, world x stays x, world z becomes the view's y and world y becomes
    // depth.
    Matrix4 x{{-st, -cp * ct, -sp * ct, 0, ct, -cp * st, -sp * st, 0, 0, sp, -cp, 0, 0, 0, distance, 1}};
    wq_multiply_matrix_3d(x, m);
}

int wq_is_axis_direction(const Vec3& d) {
    // Only unit length counts: (0, 0, -1) passes, (0, 0, 2) does not.
    const auto unit = [](double c) { return std::fabs(std::fabs(c) - 1) <= kTolerance; };
    return (unit(d.x) && isZero(d.y) && isZero(d.z)) || (unit(d.y) && isZero(d.x) && isZero(d.z)) ||
                   (unit(d.z) && isZero(d.x) && isZero(d.y))
               ? 1
               : 0;
}

void wq_apply_twist(const Vec3& target, const Vec3& direction, double twist, Matrix4& m) {
    if (isZero(twist))
        return;
    // Codes 0, 1 and 2 name the x, y and z axes; 3 stands for a free axis, given by the direction.
    // A zero direction passes the first test and is treated as z.
    int code = 3;
    if (isZero(direction.x) && isZero(direction.y))
        code = 2;
    else if (isZero(direction.y) && isZero(direction.z))
        code = 0;
    else if (isZero(direction.x) && isZero(direction.z))
        code = 1;
    wq_rotation_matrix_3d(code, twist, target, direction, m);
}

// Needs the view origin and matrix to be set already. Only two opposite corners are projected, so
// after a turn the projected minimum may exceed the maximum; users of the size take absolute
// differences.
void wq_project_view_box(Vport& vport, const Box3& box) {
    VportDisplay& s = vport.shown;
    s.window_min_in_view = wq_project_point(box.min, s.view_origin, s.view_matrix);
    s.window_max_in_view = wq_project_point(box.max, s.view_origin, s.view_matrix);
}

void wq_compute_viewport(DisplayView& view, int code, int /*clear*/) {
    const int slot = std::abs(code);
    Vport* vp = wq_slot_record(view.viewports, slot);
    if (!vp)
        return;
    VportDisplay& s = vp->shown;
    const ViewportState& vs = view.viewports;

    s.view_origin = vp->view_target;
    const double hh = vp->view_height / 2;
    const double hw = vp->aspect_ratio * vp->view_height / 2;
    // Half sizes are compared with 1, less a small tolerance: a view 1.5 high has a half height of
    // 0.75 and gets the near eye, one 2 high and wide the far one.
    const double small = 1 - 2 * kTolerance;
    const double rho = hh < small || hw < small ? kNearEye : kFarEye;
    Vec3 angles = wq_recttospher(vp->view_direction);
    while (angles.y >= kTwoPi + kTolerance)
        angles.y -= kTwoPi;
    s.view_matrix = Matrix4::identity();
    wq_view_matrix(rho, angles.y, angles.z, s.view_matrix);
    wq_apply_twist(vp->view_target, vp->view_direction, vp->view_twist, s.view_matrix);
    s.view_origin_in_view = wq_project_point(vp->view_target, s.view_origin, s.view_matrix);

    s.window_left = vp->view_center.x - hw;
    s.window_bottom = vp->view_center.y - hh;
    s.window_right = vp->view_center.x + hw;
    s.window_top = vp->view_center.y + hh;
    wq_project_view_box(
        *vp, {{s.window_left, s.window_bottom, vs.drawn.min.z}, {s.window_right, s.window_top, vs.drawn.max.z}});
    // For the other fast_zoom values an offset set earlier stays and shifts the pixel rectangle
    // below.
    if (vp->fast_zoom == 0 || vp->fast_zoom == 3)
        s.pixel_offset_x = s.pixel_offset_y = 0;

    const double cw = vs.client_width, ch = vs.client_height;
    // A paper-space viewport sits where its frame lies on the paper, seen through the paper's base
    // viewport. Without a client area there is no paper to place it on.
    if (vp->view_mode == 1 && vp->name != kPaperBase && cw > 0 && ch > 0) {
        // wq_world_to_device takes no slot, so the paper's base viewport is made current for the
        // two corners and the former slot is put back afterwards.
        const int saved = view.viewports.current;
        view.viewports.current = vs.paper_base;
        const Vec3 ll = vp->paper_center - Vec3{vp->paper_width / 2, vp->paper_height / 2, 0};
        const Vec3 ur = vp->paper_center + Vec3{vp->paper_width / 2, vp->paper_height / 2, 0};
        int llx = 0, lly = 0, urx = 0, ury = 0;
        wq_world_to_device(view, ll, llx, lly);
        wq_world_to_device(view, ur, urx, ury);
        view.viewports.current = saved;
        // Device y counts down from the top while the stored fractions count up from the bottom:
        // with a height of 600, device y 450 becomes 0.25.
        vp->lower_left = {llx / cw, (ch - lly) / ch, 0};
        vp->upper_right = {urx / cw, (ch - ury) / ch, 0};
    }

    s.pixel_left = int(cw * vp->lower_left.x);
    s.pixel_top = int((1 - vp->upper_right.y) * ch);
    s.pixel_right = int(cw * vp->upper_right.x);
    s.pixel_bottom = int((1 - vp->lower_left.y) * ch);
    if (s.pixel_offset_x != 0 || s.pixel_offset_y != 0) {
        s.pixel_left += s.pixel_offset_x;
        s.pixel_right += s.pixel_offset_x;
        s.pixel_top += s.pixel_offset_y;
        s.pixel_bottom += s.pixel_offset_y;
    }
    s.pixel_width = std::abs(s.pixel_right - s.pixel_left);
    s.pixel_height = std::abs(s.pixel_bottom - s.pixel_top);

    double dx = std::fabs(s.window_max_in_view.x - s.window_min_in_view.x);
    double dy = std::fabs(s.window_max_in_view.y - s.window_min_in_view.y);
    // A window that projects to no width or height would otherwise divide by zero.
    if (dx <= kTolerance)
        dx = 1;
    if (dy <= kTolerance)
        dy = 1;
    s.scale_x = s.pixel_width / dx;
    s.scale_y = s.pixel_height / dy;
    // The smaller scale fits the whole window without distortion: 800 by 600 pixels for a 10 by 10
    // window give 80 and 60, so 60 is used.
    s.screen_scale = std::min(s.scale_x, s.scale_y);
    const double cx = (s.window_min_in_view.x + s.window_max_in_view.x) / 2;
    const double cy = (s.window_min_in_view.y + s.window_max_in_view.y) / 2;
    // Puts the window's centre in the middle of the pixel rectangle. In that example a centre x of
    // 5 gives 400 - 60 · 5 = 100, and x = 5 lands at 400.
    s.screen_offset_x = s.pixel_width / 2.0 - s.screen_scale * cx;
    s.screen_offset_y = s.pixel_height / 2.0 - s.screen_scale * cy;

    if (code >= 0 && wq_is_axis_direction(vp->view_direction)) {
        // Along an axis the window's left edge is put where the pixel rectangle begins.
        const int saved = view.viewports.current;
        // The corner is measured with the scale and offsets just stored, so this step has to
        // follow them, with this slot current for the call.
        view.viewports.current = slot;
        int px = 0, py = 0;
        wq_world_to_device(view, {s.window_left, s.window_bottom, 0}, px, py);
        view.viewports.current = saved;
        s.screen_offset_x = s.pixel_width / 2.0 - std::abs(px - s.pixel_left) - s.screen_scale * cx;
    }
    vp->flags |= kComputedFlag;
}

void wq_select_viewport(DisplayView& view, int slot) {
    ViewportState& vs = view.viewports;
    const Vport* selected = wq_slot_record(vs, slot);
    if (!selected || !wq_slot_record(vs, vs.current))
        return;
    vs.current = slot;
    const Vport& vp = *selected;
    const double cw = vs.client_width, ch = vs.client_height;
    // The clip is worked out from the viewport's fractions of the client area, so the pixel
    // offsets are not part of it. The vertical fractions are turned over because device y runs
    // downwards.
    wq_set_clip_rect(view, cw * vp.lower_left.x, (1 - vp.upper_right.y) * ch, cw * vp.upper_right.x,
                     (1 - vp.lower_left.y) * ch);
}

namespace {
Vec3 project(DisplayView& view, const Vport& vport, Vec3 w, Vec3& projected, const Entity* owner) {
    const VportDisplay& s = vport.shown;
    // The extents take the point after the coordinate system is applied but before projection, so
    // they stay in world units. The view's extents grow whenever recording is on; the owner's also
    // need keep_extents and an owner.
    if (s.use_ucs_matrix == 1)
        w = wq_transform_point_3d(s.ucs_matrix, w);
    projected = wq_project_point(w, s.view_origin, s.view_matrix);
    if (view.extents_recording) {
        if (owner && view.keep_extents)
            wq_extents_of(view.viewports, owner).grow(w);
        view.viewports.drawn.grow(w);
    }
    return w;
}
}  // namespace

Vec3 wq_world_to_screen(DisplayView& view, const Vport& vport, const Vec3& point, Vec3& projected) {
    const Vec3 w = wq_transform_point_3d(view.placement.insert_matrix, point);
    return project(view, vport, w, projected, view.viewports.current_insert);
}

Vec3 wq_world_to_screen_direct(DisplayView& view, const Vport& vport, const Vec3& point, Vec3& projected) {
    return project(view, vport, point, projected, view.current_entity);
}

void wq_extend_view_extents(DisplayView& view, const Vec3& point) {
    view.viewports.drawn.grow(point);
}

// The components are compared as they stand, without normalizing: a direction of (0, 0, 2) does
// not match a z axis of (0, 0, 1), nor does the opposite direction.
int wq_same_view_dir(const Vport& vport, const AxisFrame& frame) {
    const Vec3& d = vport.view_direction;
    const Vec3& z = frame.z_axis;
    return near(d.x, z.x) && near(d.y, z.y) && near(d.z, z.z) ? 1 : 0;
}

}  // namespace cadkit
