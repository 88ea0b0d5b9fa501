/// Building user coordinate systems from other data. None of them adds the record to a drawing.
/// Where a view's current coordinate system is wanted, it is passed as `current`.
#pragma once

#include "bldmodel/cadkit/tables.h"

namespace cadkit {

struct Entity;

/// Sets x to the unit vector of (origin − point) and y to the unit vector of (z × x); the name,
/// flags and origin stay.
void wq_ucs_set_axes(const Vec3& origin, const Vec3& zAxis, const Vec3& point, Ucs& ucs);
/// The axes that the arbitrary-axis rule gives for `direction` as Z. A null name gives "*UNNAMED".
Ucs wq_ucs_from_z_axis(const QString* name, int flags, const Vec3& origin, const Vec3& direction);
/// The current system moved by `offset`; without one the world axes at `offset`.
Ucs wq_ucs_from_view(const Ucs* current, const QString* name, int flags, const Vec3& offset);
/// The current origin with the viewport's view direction as Z.
Ucs wq_ucs_from_view_direction(const Ucs& current, const QString* name, int flags, const Vport& vport);
/// False and `ucs` unchanged when disabled or when the points give no plane; x is the unit X
/// point, y the part of the Y point perpendicular to it. A null name gives "NONAME".
bool wq_ucs_from_3_points(bool enable, const QString* name, int flags, const Vec3& origin, const Vec3& xPoint,
                          const Vec3& yPoint, Ucs& ucs);
/// The current system turned by `degrees` about its X axis (code 0), Y axis (1) or Z axis.
Ucs wq_ucs_rotate(const Ucs& current, const QString* name, int flags, int axis, double degrees);
/// The system an entity lies in, named "NONAME" with flags 0, in world coordinates:
/// - POINT: at the point, with the world axes;
/// - LINE: at the end nearer to `pick`, X along the line, Y perpendicular to it in the plane of
///   the line's extrusion;
/// - CIRCLE and ARC: at the centre, with the axes of their object coordinate system;
/// - TRACE: midway between the first and the fourth corner, SOLID and 3DFACE at the first corner;
///   X along the edge from the first to the second corner, Y towards the third within their plane.
/// Any other kind gives a record with only that name and those flags. False, with `ucs`
/// unchanged, when disabled or when the entity has no data.
bool wq_ucs_from_entity(bool enable, const Entity& entity, const Vec3& pick, Ucs& ucs);

}  // namespace cadkit
