/*
 * Turns viewport screen coordinates into window pixels and looks after the extents kept for each
 * entity. Columns count from the left edge of the current viewport's pixel rectangle; rows are
 * measured back from its bottom edge and then scaled by the vertical factor. World points are
 * first projected, then scaled and offset by the viewport's shown state, before they join the same
 * path. The setters near the end hand back the old value, so that a caller can restore it.
 */
#include "bldmodel/cadkit/device.h"

#include "bldmodel/cadkit/clip.h"
#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/picking.h"
#include "bldmodel/cadkit/view_transform.h"

#include <cmath>

namespace cadkit {
namespace {

/// A fraction beyond a half by more than this rounds up: 0.5 · 1e-7 + 1e-7.
constexpr double kRoundingSlack = 1.5e-7;

// The pointer refers into the viewport record itself and is null when the current slot has no
// record.
const VportDisplay* currentShown(const DisplayView& view) {
    const Vport* vp = wq_slot_record(view.viewports, view.viewports.current);
    return vp ? &vp->shown : nullptr;
}

/// The current viewport's pixel rectangle: left, top, right, bottom.
std::array<int, 4> deviceRect(const DisplayView& view) {
    const VportDisplay* s = currentShown(view);
    if (!s)
        return {};
    return {s->pixel_left, s->pixel_top, s->pixel_right, s->pixel_bottom};
}

/// Rows scaled by the vertical factor where it differs from 1 by more than the tolerance.
int scaledRow(const DisplayView& view, int row) {
    const double f = view.colors.vertical_factor;
    // A factor within the tolerance of 1 leaves the row as it is; otherwise the product is cut to
    // an integer, so row 469 at a factor of 1.2 gives 562.
    return std::fabs(f - 1) > tol(1) ? int(row * f) : row;
}

}  // namespace

int wq_round_to_device(double x) {
    const double whole = std::trunc(x);
    // The slack keeps an exact half down: 2.5 gives 2 and 2.6 gives 3. The fraction of a negative
    // x is never above zero, so -2.7 gives -2.
    return int(whole) + (x - whole > 0.5 + kRoundingSlack ? 1 : 0);
}

int wq_round_x_to_device(const DisplayView& view, double x) {
    return deviceRect(view)[0] + wq_round_to_device(x);
}

// Subtracting from the bottom edge turns the axis over: with the bottom at 500, y = 30.6 rounds to
// 31 and lands on row 469 before scaling.
int wq_round_y_to_device(const DisplayView& view, double y) {
    return scaledRow(view, deviceRect(view)[3] - wq_round_to_device(y));
}

int wq_x_to_device(const DisplayView& view, double x) {
    return deviceRect(view)[0] + int(x);
}

int wq_y_to_device(const DisplayView& view, double y) {
    const int row = deviceRect(view)[3] - int(y);
    const double f = view.colors.vertical_factor;
    // The factor is compared with 1 exactly here, without the tolerance that `scaledRow` allows.
    return f != 1.0 ? int(row * f) : row;
}

int wq_point_to_device(const DisplayView& view, double x, double y, int& column, int& row) {
    column = wq_round_x_to_device(view, x);
    row = wq_round_y_to_device(view, y);
    return 1;
}

void wq_draw_pixel(DisplayView& view, double x, double y, int /*color*/) {
    int column = 0, row = 0;
    if (!wq_point_to_device(view, x, y, column, row))
        return;
    wq_mark_point_cell(view, column, row);
    if (view.pick.pick_mode)
        wq_pick_test(view, 1, column, row, column, row);
}

bool wq_point_in_span(Pnt2 a, Pnt2 b, Pnt2 p) {
    if (a == b)
        return p == a;
    // The bounds are sorted first, so the two corners may come in either order.
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return p.x >= x0 - tol(x0) && p.x <= x1 + tol(x1) && p.y >= y0 - tol(y0) && p.y <= y1 + tol(y1);
}

int wq_segment_to_device(const DisplayView& view, double x1, double y1, double x2, double y2,
                         std::array<int, 4>& pixels) {
    const auto r = deviceRect(view);
    // Both ends keep y upwards for now, counted from the rectangle's top value, so that they can
    // be tested and clipped against the rectangle as it stands; the flip to rows comes last.
    Pnt2 a{double(r[0] + wq_round_to_device(x1)), double(r[1] + wq_round_to_device(y1))};
    Pnt2 b{double(r[0] + wq_round_to_device(x2)), double(r[1] + wq_round_to_device(y2))};
    const Pnt2 c0{double(r[0]), double(r[1])}, c1{double(r[2]), double(r[3])};
    if (!wq_point_in_span(c0, c1, a) || !wq_point_in_span(c0, c1, b)) {
        Seg2 inside, after;
        wq_clip_line_rect({c0.x, c0.y, c1.x, c1.y}, {a, b}, 0, inside, after);
        // Four zero points from the clip count as nothing left to draw, and `pixels` then keeps
        // what the caller had in it.
        if (wq_is_zero_2d(inside.start) && wq_is_zero_2d(inside.end) && wq_is_zero_2d(after.start) &&
            wq_is_zero_2d(after.end))
            return 0;
        a = inside.start;
        b = inside.end;
    }
    // Removes the top offset and flips in one step: with top 100 and bottom 500, y = 30 was held
    // as 130 and becomes 500 - 130 + 100 = 470, the same row as 500 - 30.
    const auto row = [&](double v) { return scaledRow(view, r[3] - int(v) + r[1]); };
    pixels = {int(a.x), row(a.y), int(b.x), row(b.y)};
    return 1;
}

// The projection comes from `vport` but the pixel rectangle from the view's current viewport, so
// the result fits `vport` only while that is the current one. Nothing is clipped, and coordinates
// are truncated, not rounded.
int wq_line_to_device(const DisplayView& view, const Vport& vport, const Seg3& segment, std::array<int, 4>& pixels) {
    const VportDisplay& s = vport.shown;
    const auto map = [&](const Vec3& p, int& column, int& row) {
        const Vec3 q = wq_project_point(p, s.view_origin, s.view_matrix);
        column = wq_x_to_device(view, q.x * s.screen_scale + s.screen_offset_x);
        row = wq_y_to_device(view, q.y * s.screen_scale + s.screen_offset_y);
    };
    map(segment.start, pixels[0], pixels[1]);
    map(segment.end, pixels[2], pixels[3]);
    return 0;
}

int wq_world_to_device(DisplayView& view, const Vec3& point, int& column, int& row) {
    const Vport* vp = wq_slot_record(view.viewports, view.viewports.current);
    if (!vp) {
        column = row = 0;
        return 0;
    }
    const VportDisplay* s = &vp->shown;
    const int recording = view.extents_recording;
    view.extents_recording = 0;
    Vec3 projected;
    wq_world_to_screen_direct(view, *vp, point, projected);
    // The saved value goes back rather than a fixed 1, so a caller that had recording switched off
    // keeps it off.
    view.extents_recording = recording;
    wq_point_to_device(view, projected.x * s->screen_scale + s->screen_offset_x,
                       projected.y * s->screen_scale + s->screen_offset_y, column, row);
    return 0;
}

void wq_extend_extents(DisplayView& view, const Entity* entity, const Vec3& point) {
    if (entity)
        wq_extents_of(view.viewports, entity).grow(point);
}

Box3 wq_get_extents(const DisplayView& view, const Entity* entity) {
    if (!entity)
        return {};
    // Only a negative slot sends the lookup on to the map. The map is searched with `find`, so
    // asking about an unknown entity adds no entry.
    if (const std::ptrdiff_t slot = wq_walked_slot(view.viewports, entity); slot >= 0)
        return view.viewports.walked_extents[std::size_t(slot)];
    const auto found = view.viewports.entity_extents.find(entity);
    return found == view.viewports.entity_extents.end() ? Box3{} : found->second;
}

void wq_copy_extents(const DisplayView& view, const Entity* entity, Box3& corners) {
    if (entity)
        corners = wq_get_extents(view, entity);
}

int wq_set_fill_state(DisplayView& view, int fillMode, int fillColor) {
    const int previous = view.colors.fill_mode;
    wq_set_fill_colors(view, fillMode, fillColor);
    return previous;
}

int wq_set_arc_points(DisplayView& view, int count) {
    const int previous = view.circle_points;
    view.circle_points = count;
    return previous;
}

int wq_device_stub(DisplayView& /*view*/, double /*a*/, double /*b*/, double /*c*/, double /*d*/) {
    return 0;
}

}  // namespace cadkit
