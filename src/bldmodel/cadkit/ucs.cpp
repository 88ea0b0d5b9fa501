#include "bldmodel/cadkit/ucs.h"

#include "bldmodel/cadkit/matrix.h"
#include "bldmodel/cadkit/plane.h"

namespace cadkit {
namespace {

QString nameOr(const QString* name, const char* fallback) {
    return name ? *name : QString::fromLatin1(fallback);
}

}  // namespace

void wq_ucs_set_axes(const Vec3& origin, const Vec3& zAxis, const Vec3& point, Ucs& ucs) {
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
    if (std::fabs(sx.y - sy.y) <= kTolerance && std::fabs(sx.z - sy.z) <= kTolerance)
        return false;
    const Vec3 x = wq_unit_3d(xPoint);
    Vec3 y;
    wq_reject_3d(yPoint, x, y);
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
    const Vec3 px = wq_rotate_point_axis(3, degrees, o, o + direction, o + current.x_axis);
    const Vec3 py = wq_rotate_point_axis(3, degrees, o, o + direction, o + current.y_axis);
    // The turned axes point from the origin to the turned end points.
    return Ucs{.name = nameOr(name, "NONAME"),
               .flags = flags,
               .origin = o,
               .x_axis = wq_unit_3d(px - o),
               .y_axis = wq_unit_3d(py - o)};
}

}  // namespace cadkit
