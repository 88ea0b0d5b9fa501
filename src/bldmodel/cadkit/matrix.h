/// Plane and space transformation matrices. Points are row vectors multiplied from the left, the
/// translation sits in the last row, and every constructor appends its step: M becomes M × X, so
/// X acts after what M already does. Angles are degrees, turned counter-clockwise seen from the
/// positive side of the remaining axis.
#pragma once

#include "bldmodel/cadkit/geometry.h"

#include <array>
#include <span>
#include <vector>

namespace cadkit {

/// 3×3, element (r, c) at 3·r + c.
struct Matrix2 {
    std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
    double& operator()(int r, int c) { return m[static_cast<std::size_t>(3 * r + c)]; }
    double operator()(int r, int c) const { return m[static_cast<std::size_t>(3 * r + c)]; }
    static Matrix2 identity() { return {}; }
};

/// 4×4, element (r, c) at 4·r + c.
struct Matrix4 {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double& operator()(int r, int c) { return m[static_cast<std::size_t>(4 * r + c)]; }
    double operator()(int r, int c) const { return m[static_cast<std::size_t>(4 * r + c)]; }
    static Matrix4 identity() { return {}; }
};

// Plane.
/// M becomes M × X.
void wq_multiply_matrix_2d(const Matrix2& x, Matrix2& m);
void wq_translation_matrix_2d(double dx, double dy, Matrix2& m);
void wq_rotation_matrix_2d(double degrees, Pnt2 centre, Matrix2& m);
/// Code 1: y' = y + f·x; any other: x' = x + f·y. The factor is a ratio, not an angle.
void wq_shear_matrix_2d(int code, double factor, Matrix2& m);
/// 0 about the x axis, 1 about the y axis, 2 through the origin, 3 about y = x, 4 about y = −x;
/// other codes as 0.
void wq_mirror_matrix_2d(int code, Matrix2& m);
/// Only when both factors are within the tolerance of 0 are both taken as 1.
void wq_scale_matrix_2d(double sx, double sy, Pnt2 centre, Matrix2& m);
Pnt2 wq_transform_point_2d(const Matrix2& m, Pnt2 p);
Pnt2 wq_rotate_point_2d(double degrees, Pnt2 centre, Pnt2 p);
/// The point scaled about the centre; both factors are taken as 1 only when both are within the
/// tolerance of 0, as for the matrix.
Pnt2 wq_scale_point_2d(double sx, double sy, Pnt2 centre, Pnt2 p);
/// The points transformed, in their order, each numbered 0.
std::vector<PolyPoint2> wq_transfpolygon(const Matrix2& m, std::span<const PolyPoint2> points);

// Space.
void wq_multiply_matrix_3d(const Matrix4& x, Matrix4& m);
/// A × B
Matrix4 wq_matrix_product_3d(const Matrix4& a, const Matrix4& b);
void wq_translation_matrix_3d(double dx, double dy, double dz, Matrix4& m);
/// Code 0 about x, 1 about y, 2 about z, 3 about the axis from `axis.start` to `axis.end`;
/// other codes as 0. Gives 57 and leaves M for an axis shorter than the tolerance.
int wq_rotation_matrix_3d(int code, double degrees, const Vec3& axisStart, const Vec3& axisEnd, Matrix4& m);
/// Code 1 negates y, 2 z, any other x.
void wq_mirror_matrix_3d(int code, Matrix4& m);
/// Code 1: x and z move with y; 2: x and y move with z; any other: y and z move with x.
void wq_shear_matrix_3d(int code, double f1, double f2, Matrix4& m);
/// Each factor within the tolerance of 0 is taken as 1 on its own.
void wq_scale_matrix_3d(double sx, double sy, double sz, const Vec3& centre, Matrix4& m);
Vec3 wq_transform_point_3d(const Matrix4& m, const Vec3& p);
/// The row vector (a, b, c, d) times M, all four columns: the one product that keeps w.
std::array<double, 4> wq_transform_vector_4d(const Matrix4& m, const std::array<double, 4>& v);
Vec3 wq_rotate_point_axis(int code, double degrees, const Vec3& axisStart, const Vec3& axisEnd, const Vec3& p);
/// Each factor within the tolerance of 0 is taken as 1 on its own, as for the matrix.
Vec3 wq_scale_point_3d(double sx, double sy, double sz, const Vec3& centre, const Vec3& p);
/// The base moved by |distance| along the unit direction, backwards for a negative distance.
Vec3 wq_offset_point_3d(const Vec3& direction, double distance, const Vec3& base);
/// (x, y, z) of the point projected with the eye at `eye`: (t.x/t.z, t.y/t.z, t.z), t = M(point − eye).
/// A point at the eye's depth keeps (t.x, t.y) rather than dividing by zero.
Vec3 wq_project_point(const Vec3& p, const Vec3& eye, const Matrix4& m);
/// Matrices that lay the polygon's plane into the XY plane (P0 at the origin, normal along +z) and
/// back. False for fewer than 3 points.
bool wq_polygon_plane_matrix(std::span<const Vec3> points, Matrix4& toPlane, Matrix4& fromPlane);
/// Appends the points transformed to `target`, in their order, each keeping its number.
void wq_transfpolygon_3d(const Matrix4& m, std::span<const PolyPoint3> points, std::vector<PolyPoint3>& target);

/// The coordinate frame of an entity's extrusion: Z along the direction, X and Y by the
/// arbitrary-axis rule (threshold 1/64).
struct AxisFrame {
    Vec3 origin;
    Vec3 target;
    Vec3 x_axis;
    Vec3 y_axis;
    Vec3 z_axis;
    /// Frame coordinates to world: p' = origin + x·X + y·Y + z·Z.
    Matrix4 to_world;
    /// World to frame coordinates, the inverse of `to_world`.
    Matrix4 to_view;
};

/// Multiplies the two matrices by the view frame of the direction given in spherical form (r, θ, φ): `to_view`
/// takes the point P of that form to the origin and turns the direction onto the viewer's axis, with z and x
/// mirrored; `to_world` is its inverse. Along +z only the move and the mirror of z apply; along −z the azimuth is
/// taken as 270°.
void wq_frame_matrices(const Vec3& spherical, Matrix4& toWorld, Matrix4& toView);
/// Z is `target` taken as a vector; the frame is placed at `origin`.
AxisFrame wq_build_axis_frame(const Vec3& origin, const Vec3& target);
/// x·X̂ + y·Ŷ + z·Ẑ: frame coordinates to world, without the origin.
Vec3 wq_local_to_world(const AxisFrame& frame, const Vec3& p);

/// Spherical form (r, θ, φ) of a vector: θ the azimuth from +x in [0, 2π), φ the polar angle from +z.
Vec3 wq_recttospher(const Vec3& v);
/// Back to rectangular; 59 for a negative angle, 60 for φ above π (reported), 0 otherwise.
int wq_sphertorect(const Vec3& spherical, Vec3& result);

}  // namespace cadkit
