/// From a viewport's screen coordinates to whole device pixels, the extents an entity reaches while
/// it is drawn, the view's fill state and the number of segments of a full circle.
///
/// Screen coordinates have their origin at the viewport's bottom left with y upwards; device pixels
/// at the window's top left with rows downwards. Each mapping uses the pixel rectangle of the view's
/// current viewport (a view without one maps as if that rectangle were at 0) and multiplies rows by
/// the view's vertical pixel factor where that is not 1.
#pragma once

#include "bldmodel/cadkit/geometry.h"
#include "bldmodel/cadkit/plane.h"
#include "bldmodel/cadkit/viewports.h"

#include <array>

namespace cadkit {

struct DisplayView;
struct Entity;

/// The whole part of x, one more when its fraction exceeds a half by more than the tolerance;
/// negative values are taken towards zero.
int wq_round_to_device(double x);
int wq_round_x_to_device(const DisplayView& view, double x);
int wq_round_y_to_device(const DisplayView& view, double y);
/// The same with the coordinate truncated.
int wq_x_to_device(const DisplayView& view, double x);
int wq_y_to_device(const DisplayView& view, double y);
/// Column and row of the point, rounded; gives 1.
int wq_point_to_device(const DisplayView& view, double x, double y, int& column, int& row);
/// The segment in pixels (x1, y1, x2, y2), clipped to the current viewport's rectangle where an end
/// lies outside; 0 when nothing of it is visible, else 1.
int wq_segment_to_device(const DisplayView& view, double x1, double y1, double x2, double y2,
                         std::array<int, 4>& pixels);
/// The segment in space projected through `vport` and mapped to pixels; gives 0.
int wq_line_to_device(const DisplayView& view, const Vport& vport, const Seg3& segment, std::array<int, 4>& pixels);
/// A world point through the current viewport to its pixel, without recording extents; gives 0.
int wq_world_to_device(DisplayView& view, const Vec3& point, int& column, int& row);
/// One pixel at the viewport screen point (x, y), mapped like `wq_point_to_device`: its cell is marked for the
/// entity being drawn and, in pick mode, it is tested against the pick point as a segment of no length. Setting
/// it in the colour needs the host's device, which the view has not.
void wq_draw_pixel(DisplayView& view, double x, double y, int color);
/// Whether the point lies in the x and y span of the two corners, each bound widened by its
/// tolerance; corners that coincide take only themselves.
bool wq_point_in_span(Pnt2 a, Pnt2 b, Pnt2 p);

/// Widens the extents the entity reached by the point; nothing for a null entity.
void wq_extend_extents(DisplayView& view, const Entity* entity, const Vec3& point);
/// The extents the entity reached in this view; the empty box for a null entity or one not drawn.
Box3 wq_get_extents(const DisplayView& view, const Entity* entity);
/// The same into `corners`; nothing for a null entity.
void wq_copy_extents(const DisplayView& view, const Entity* entity, Box3& corners);

/// Stores the fill mode and colour; gives the previous mode.
int wq_set_fill_state(DisplayView& view, int fillMode, int fillColor);
/// Sets how many segments approximate a full circle; gives the previous count.
int wq_set_arc_points(DisplayView& view, int count);
/// Changes nothing and gives 0, whatever the view and the four values.
int wq_device_stub(DisplayView& view, double a, double b, double c, double d);

}  // namespace cadkit
