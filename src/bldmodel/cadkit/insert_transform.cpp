/*
 * Composes the matrix that carries block coordinates into the drawing, grows bounding boxes, and
 * tests a line against a 3D face. An insert's steps gather in a local matrix and join the
 * placement's at the end. The face test finds the meeting point with the plane first, then settles
 * inside or outside in flat plane coordinates.
 */
#include "bldmodel/cadkit/insert_transform.h"

#include "bldmodel/cadkit/plane.h"

#include <cmath>
#include <vector>

namespace cadkit {

void wq_insert_matrix(InsertPlacement& placement, const Entity& entity) {
    const Insert* insert = entity.as<Insert>();
    if (!insert || entity.type != EntityType::Insert)
        return;
    // An insert at the top starts afresh; a nested one keeps the enclosing matrix for the product
    // below.
    if (placement.insert_nested == 0)
        placement.insert_matrix = Matrix4::identity();
    const Vec3& p = placement.insert_point;
    const Vec3 move = p - placement.block_base_point;

    Matrix4 m = Matrix4::identity();
    wq_translation_matrix_3d(move.x, move.y, move.z, m);
    // With base (1,0,0), p (5,0,0) and x factor -2, block point (2,0,0) moves to (6,0,0), scales
    // to (7,0,0) and mirrors to (3,0,0).
    wq_scale_matrix_3d(std::fabs(insert->x_scale), std::fabs(insert->y_scale), std::fabs(insert->z_scale), p, m);
    // A negative z factor acts through its magnitude alone.
    const auto mirror = [&](int code) {
        wq_translation_matrix_3d(-p.x, -p.y, -p.z, m);
        wq_mirror_matrix_3d(code, m);
        wq_translation_matrix_3d(p.x, p.y, p.z, m);
    };
    if (insert->x_scale < -kTolerance)
        mirror(0);
    if (insert->y_scale < -kTolerance)
        mirror(1);
    if (std::fabs(insert->rotation) > kTolerance)
        wq_rotation_matrix_3d(3, insert->rotation, p, p + entity.extrusion, m);
    wq_multiply_matrix_3d(placement.insert_matrix, m);
    placement.insert_matrix = m;
}

void wq_init_extents(Box3& box) {
    box = Box3{};
}

void wq_extend_extents(Box3& box, const Vec3& point) {
    box.grow(point);
}

bool wq_line_pierces_face(const Ple3& line, const Face3d& face, Vec3& piercing) {
    // A triangle repeats its third corner as the fourth; it is tested as three corners.
    const bool triangle = wq_points_equal_3d(face.corner3, face.corner4);
    const Vec3 corners[] = {face.corner1, face.corner2, face.corner3, face.corner4};
    const std::size_t n = triangle ? 3 : 4;

    // The fourth corner has no part in the plane; it counts only through its x and y there.
    Plane plane;
    if (wq_plane_from_points(face.corner1, face.corner2, face.corner3, plane) != status::kOk)
        return false;
    Matrix4 toPlane;
    Matrix4 fromPlane;
    if (!wq_polygon_plane_matrix(std::span<const Vec3>(corners, 3), toPlane, fromPlane))
        return false;
    if (!wq_intersect_line_plane(line, plane, piercing))
        return false;

    std::vector<PolyPoint2> polygon;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 q = wq_transform_point_3d(toPlane, corners[i]);
        polygon.push_back({static_cast<int>(i), q.x, q.y});
    }
    const Vec3 hit = wq_transform_point_3d(toPlane, piercing);
    return wq_point_in_polygon({hit.x, hit.y}, polygon);
}

}  // namespace cadkit
