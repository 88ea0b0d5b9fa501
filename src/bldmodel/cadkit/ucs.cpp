/*
 * Derives the origin and axes of user coordinate systems from directions, points, views, other
 * systems and entities. X and Y are the only axes stored; where Z is needed it is computed as X ×
 * Y. Some functions return a new record, while others change the caller's record, and of these the
 * ones that can fail test their input before touching it. For entities, coordinates held in the
 * object system are first turned into world coordinates, and then the helpers at the top derive
 * the axes, falling back on the object frame when the points span no plane.
 */
#include "bldmodel/cadkit/ucs.h"

#include "bldmodel/cadkit/entity.h"

#include "bldmodel/cadkit/matrix.h"
#include "bldmodel/cadkit/plane.h"

namespace cadkit {
namespace {

// Only a null pointer takes the fallback; an empty name passed in is kept as it is.
QString nameOr(const QString* name, const char* fallback) {
    return name ? *name : QString::fromLatin1(fallback);
}

/// The axes of the entity's object coordinate system and the point in world coordinates.
struct ObjectFrame {
    AxisFrame frame;
    explicit ObjectFrame(const Vec3& extrusion) : frame(wq_build_axis_frame({}, extrusion)) {}
    Vec3 world(const Vec3& p) const { return wq_local_to_world(frame, p); }
};

/// X along `along`, Y the part of `toward` perpendicular to it, both of unit length; the frame's
/// own axes where the two give no plane.
void axesOfPlane(const Vec3& along, const Vec3& toward, const ObjectFrame& fallback, Ucs& ucs) {
    Vec3 y;
    // The order matters: `along` must have a length before anything is projected on it. With
    // `along` (2,0,0) and `toward` (1,3,0), y becomes (0,3,0) and the axes (1,0,0) and (0,1,0);
    // with `toward` (4,0,0) nothing is left for y and the fallback is taken.
    if (length(along) > kTolerance && wq_reject_3d(toward, along, y) == 0 && length(y) > kTolerance) {
        ucs.x_axis = wq_unit_3d(along);
        ucs.y_axis = wq_unit_3d(y);
    } else {
        ucs.x_axis = fallback.frame.x_axis;
        ucs.y_axis = fallback.frame.y_axis;
    }
}

/// The corners in world coordinates; the origin at `origin`, the axes from the first three.
void fromCorners(const Vec3& c1, const Vec3& c2, const Vec3& c3, const Vec3& origin, const ObjectFrame& frame,
                 Ucs& ucs) {
    ucs.origin = origin;
    axesOfPlane(c2 - c1, c3 - c1, frame, ucs);
}

}  // namespace

void wq_ucs_set_axes(const Vec3& origin, const Vec3& zAxis, const Vec3& point, Ucs& ucs) {
    // X must be set first, since Y is built from it. Origin (0,0,0), point (-1,0,0) and Z (0,0,1)
    // give X (1,0,0) and Y (0,1,0). `zAxis` need not be of unit length, as the product is
    // normalised.
    ucs.x_axis = wq_unit_3d(origin - point);
    ucs.y_axis = wq_unit_3d(cross(zAxis, ucs.x_axis));
}

Ucs wq_ucs_from_z_axis(const QString* name, int flags, const Vec3& origin, const Vec3& direction) {
    const AxisFrame frame = wq_build_axis_frame({}, direction);
    return Ucs{.name = nameOr(name, "*UNNAMED"),
               .flags = flags,
               .origin = origin,
               .x_axis = frame.x_axis,
               .y_axis = frame.y_axis};
}

Ucs wq_ucs_from_view(const Ucs* current, const QString* name, int flags, const Vec3& offset) {
    Ucs ucs{.name = nameOr(name, "*UNNAMED"), .flags = flags};
    if (current) {
        // The offset is added in world directions, not along the current axes: origin (10,0,0)
        // with offset (5,0,0) gives (15,0,0) however the system is turned.
        ucs.origin = current->origin + offset;
        ucs.x_axis = current->x_axis;
        ucs.y_axis = current->y_axis;
    } else {
        ucs.origin = offset;
        ucs.x_axis = {1, 0, 0};
        ucs.y_axis = {0, 1, 0};
    }
    return ucs;
}

Ucs wq_ucs_from_view_direction(const Ucs& current, const QString* name, int flags, const Vport& vport) {
    // Only the origin of `current` is used; its axes have no influence on the result.
    return wq_ucs_from_z_axis(name, flags, current.origin, vport.view_direction);
}

bool wq_ucs_from_3_points(bool enable, const QString* name, int flags, const Vec3& origin, const Vec3& xPoint,
                          const Vec3& yPoint, Ucs& ucs) {
    if (!enable)
        return false;
    if (wq_points_equal_3d(xPoint, origin) || wq_points_equal_3d(xPoint, {}))
        return false;
    const Vec3 sx = wq_recttospher(xPoint - origin);
    const Vec3 sy = wq_recttospher(yPoint - origin);
    // Only the directions are compared, not the distances: points 2 and 5 units away on the same
    // ray from the origin span no plane.
    if (std::fabs(sx.y - sy.y) <= kTolerance && std::fabs(sx.z - sy.z) <= kTolerance)
        return false;
    const Vec3 x = wq_unit_3d(xPoint);
    Vec3 y;
    wq_reject_3d(yPoint, x, y);
    // The fields are set one by one, so the handle that `ucs` already has stays.
    ucs.name = nameOr(name, "NONAME");
    ucs.flags = flags;
    ucs.origin = origin;
    ucs.x_axis = x;
    ucs.y_axis = y;
    return true;
}

Ucs wq_ucs_rotate(const Ucs& current, const QString* name, int flags, int axis, double degrees) {
    const Vec3& o = current.origin;
    // Positive turns are counter-clockwise seen from the positive side of every axis, Z = X × Y.
    const Vec3 direction = axis == 0   ? current.x_axis
                           : axis == 1 ? current.y_axis
                                       : cross(current.x_axis, current.y_axis);
    // The rotation works on points, so each axis is turned as an end point set off from the
    // origin, which is subtracted again below. With origin (1,0,0), world axes and 90 degrees
    // about Z, `px` is (1,1,0), which gives X (0,1,0), and `py` is (0,0,0), which gives Y
    // (-1,0,0).
    const Vec3 px = wq_rotate_point_axis(3, degrees, o, o + direction, o + current.x_axis);
    const Vec3 py = wq_rotate_point_axis(3, degrees, o, o + direction, o + current.y_axis);
    // The turned axes point from the origin to the turned end points.
    return Ucs{.name = nameOr(name, "NONAME"),
               .flags = flags,
               .origin = o,
               .x_axis = wq_unit_3d(px - o),
               .y_axis = wq_unit_3d(py - o)};
}

bool wq_ucs_from_entity(bool enable, const Entity& entity, const Vec3& pick, Ucs& ucs) {
    if (!enable || std::holds_alternative<std::monostate>(entity.data))
        return false;
    // Filled apart from `ucs`; a kind that no branch below handles leaves it with its name and
    // flags alone.
    Ucs out{.name = kNoName, .flags = 0};
    // Circles, arcs, traces and solids pass through this frame, while points, lines and 3D faces
    // are taken as world coordinates already.
    const ObjectFrame frame(entity.extrusion);
    if (const PointEnt* point = entity.as<PointEnt>()) {
        out.origin = point->position;
        out.x_axis = {1, 0, 0};
        out.y_axis = {0, 1, 0};
    } else if (const Line* line = entity.as<Line>()) {
        // At equal distances the start point wins.
        const bool startNearer = length(pick - line->start) <= length(pick - line->end);
        out.origin = startNearer ? line->start : line->end;
        const Vec3 other = startNearer ? line->end : line->start;
        // Y lies in the plane across the extrusion; a line along the extrusion takes its own frame.
        const Vec3 along = other - out.origin;
        // Extrusion × line direction keeps the system's Z on the extrusion side whichever end is
        // picked. For a line from (0,0,0) to (4,0,0) with extrusion (0,0,1), a pick near the start
        // gives X (1,0,0) and Y (0,1,0); near the end both are reversed and Z is still (0,0,1).
        Vec3 across = cross(wq_unit_3d(entity.extrusion), along);
        if (length(across) <= kTolerance)
            across = wq_build_axis_frame({}, along).x_axis;
        // A line without length has no direction for X and ends up with the axes of its
        // extrusion's frame.
        axesOfPlane(along, across, frame, out);
    } else if (entity.as<Circle>() || entity.as<Arc>()) {
        const Circle* circle = entity.as<Circle>();
        out.origin = frame.world(circle ? circle->center : entity.as<Arc>()->center);
        out.x_axis = frame.frame.x_axis;
        out.y_axis = frame.frame.y_axis;
    } else if (const Trace* trace = entity.as<Trace>()) {
        const Vec3 c1 = frame.world(trace->corner1);
        const Vec3 c4 = frame.world(trace->corner4);
        // Just the origin moves to the midpoint, such as (0,1,0) for corners at (0,0,0) and
        // (0,2,0); the axes still start from the first corner.
        fromCorners(c1, frame.world(trace->corner2), frame.world(trace->corner3), (c1 + c4) * 0.5, frame, out);
    } else if (const Solid* solid = entity.as<Solid>()) {
        const Vec3 c1 = frame.world(solid->corner1);
        fromCorners(c1, frame.world(solid->corner2), frame.world(solid->corner3), c1, frame, out);
    } else if (const Face3d* face = entity.as<Face3d>()) {
        // The fallback frame is built on world Z rather than the entity's extrusion, to match
        // corners that are in world coordinates.
        fromCorners(face->corner1, face->corner2, face->corner3, face->corner1, ObjectFrame({0, 0, 1}), out);
    }
    // The whole record is replaced, so a handle that `ucs` held goes back to 0.
    ucs = out;
    return true;
}

}  // namespace cadkit
