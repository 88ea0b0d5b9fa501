/// The view transformation of a viewport: the view matrix from the view direction, the target and
/// the twist, the projected view window, the pixel rectangle, the screen scale and offsets, and
/// the projection of points through it, which records the extents of what is drawn.
///
/// A projected point reaches the screen as x = scale · x + offset x, y = scale · y + offset y
/// (`VportDisplay`). The eye stands 1,000,000 units before the target, or 100 for a view less
/// than two units high or wide, and points are divided by their depth.
#pragma once

#include "bldmodel/cadkit/matrix.h"
#include "bldmodel/cadkit/tables.h"

namespace cadkit {

struct DisplayView;

/// Sets up the viewport of slot |code| (nothing for an empty slot); a negative code leaves out the
/// adjustment of views along an axis. The host clears the viewport's area where `clear` asks it.
void wq_compute_viewport(DisplayView& view, int code, int clear);
/// The box's two corners projected relative to the viewport's target into its projected window.
void wq_project_view_box(Vport& vport, const Box3& box);
/// Multiplies the matrix of an eye at the spherical point (distance, azimuth θ, polar angle φ;
/// radians) looking at the origin into `m`.
void wq_view_matrix(double distance, double theta, double phi, Matrix4& m);
/// 1 for a unit vector along a coordinate axis, either way.
int wq_is_axis_direction(const Vec3& direction);
/// Turns the view by the twist (degrees) about the view direction through the target.
void wq_apply_twist(const Vec3& target, const Vec3& direction, double twist, Matrix4& m);
/// Makes the slot current and hands its pixel window to the clip; nothing for an empty slot or
/// while the current slot is empty.
void wq_select_viewport(DisplayView& view, int slot);
/// A point of a block's content: through the view's block matrix and, where the viewport asks,
/// its coordinate system, then projected into `projected`. While extents are recorded, the
/// current insert's and the view's drawn extents take the point. Gives the point in the world.
Vec3 wq_world_to_screen(DisplayView& view, const Vport& vport, const Vec3& point, Vec3& projected);
/// The same for an entity at the top level, whose own extents take the point.
Vec3 wq_world_to_screen_direct(DisplayView& view, const Vport& vport, const Vec3& point, Vec3& projected);
/// Widens the view's drawn extents by the point.
void wq_extend_view_extents(DisplayView& view, const Vec3& point);
/// 1 when the viewport looks along the z axis of the coordinate system.
int wq_same_view_dir(const Vport& vport, const AxisFrame& frame);

}  // namespace cadkit
