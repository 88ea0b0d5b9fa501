/*
 * Builds and applies plane and space transforms, and converts vectors to and from spherical form.
 * A constructor fills a local matrix that starts as the identity with a single step, then hands it
 * to the multiply function, which appends it to the caller's matrix; the order of calls is
 * therefore the order in which the steps act on a point. The polygon, view and axis-frame
 * functions are built on those steps and on the pair `wq_recttospher` and `wq_sphertorect`. Public
 * rotation functions take degrees, while the spherical form holds radians, so values passing
 * between the two are converted. No state is kept between calls.
 */
#include "bldmodel/cadkit/matrix.h"

#include "bldmodel/cadkit/angles.h"
#include "bldmodel/cadkit/messages.h"

#include <cmath>

namespace cadkit {
namespace {

/// A space scale factor within the tolerance of 0 means no scaling along its axis.
double scaleFactor(double f) {
    // The test has no lower bound, so a negative factor gives 1 as well: 2 stays 2, while 0 and -2
    // both become 1.
    return f <= kTolerance ? 1.0 : f;
}

}  // namespace

void wq_multiply_matrix_2d(const Matrix2& x, Matrix2& m) {
    // The product is gathered in a separate matrix because `m` is still being read while the sums
    // are formed; writing into it directly would mix new elements into later sums.
    Matrix2 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k)
                s += m(i, k) * x(k, j);
            r(i, j) = s;
        }
    m = r;
}

void wq_translation_matrix_2d(double dx, double dy, Matrix2& m) {
    Matrix2 x;
    x(2, 0) = dx;
    x(2, 1) = dy;
    wq_multiply_matrix_2d(x, m);
}

void wq_rotation_matrix_2d(double degrees, Pnt2 centre, Matrix2& m) {
    const double a = degrees * kDegToRad;
    const double c = std::cos(a);
    const double s = std::sin(a);
    Matrix2 x;
    x(0, 0) = c;
    x(0, 1) = s;
    x(1, 0) = -s;
    x(1, 1) = c;
    // The last row folds "move the centre to the origin, turn, move back" into one matrix. For 90°
    // about (1, 0) it is (1, -1), so the point (2, 0) goes to (0 + 1, 2 - 1) = (1, 1), and the
    // centre stays where it is.
    x(2, 0) = centre.x - centre.x * c + centre.y * s;
    x(2, 1) = centre.y - centre.x * s - centre.y * c;
    wq_multiply_matrix_2d(x, m);
}

void wq_shear_matrix_2d(int code, double factor, Matrix2& m) {
    Matrix2 x;
    if (code == 1)
        x(0, 1) = factor;
    else
        x(1, 0) = factor;
    wq_multiply_matrix_2d(x, m);
}

void wq_mirror_matrix_2d(int code, Matrix2& m) {
    Matrix2 x;
    switch (code) {
    case 1: x(0, 0) = -1; break;
    case 2:
        x(0, 0) = -1;
        x(1, 1) = -1;
        break;
    case 3:
        // The matrix starts as the identity, so the diagonal has to be cleared before the
        // off-diagonal pair can swap the coordinates: (2, 5) becomes (5, 2), and with code 4 (-5,
        // -2).
        x(0, 0) = x(1, 1) = 0;
        x(0, 1) = x(1, 0) = 1;
        break;
    case 4:
        x(0, 0) = x(1, 1) = 0;
        x(0, 1) = x(1, 0) = -1;
        break;
    default: x(1, 1) = -1; break;
    }
    wq_multiply_matrix_2d(x, m);
}

void wq_scale_matrix_2d(double sx, double sy, Pnt2 centre, Matrix2& m) {
    // One factor near 0 beside a usable one is kept, which flattens the figure along that axis;
    // the reset needs both to fail the test.
    if (sx <= kTolerance && sy <= kTolerance)
        sx = sy = 1;
    Matrix2 x;
    x(0, 0) = sx;
    x(1, 1) = sy;
    // This offset keeps the centre fixed: with factor 2 and centre x = 3, x = 4 goes to 2·4 - 3 =
    // 5, and 3 stays 3.
    x(2, 0) = (1 - sx) * centre.x;
    x(2, 1) = (1 - sy) * centre.y;
    wq_multiply_matrix_2d(x, m);
}

Pnt2 wq_transform_point_2d(const Matrix2& m, Pnt2 p) {
    // The third column is not read and no division by w takes place, which suits matrices made by
    // the plane constructors: they leave that column at 0, 0, 1.
    return {p.x * m(0, 0) + p.y * m(1, 0) + m(2, 0), p.x * m(0, 1) + p.y * m(1, 1) + m(2, 1)};
}

Pnt2 wq_rotate_point_2d(double degrees, Pnt2 centre, Pnt2 p) {
    // A negligible angle returns the point bit for bit, free of the rounding that a trip through
    // sine and cosine would add.
    if (std::fabs(degrees) <= kTolerance)
        return p;
    const double a = degrees * kDegToRad;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {centre.x + (p.x - centre.x) * c - (p.y - centre.y) * s,
            centre.y + (p.y - centre.y) * c + (p.x - centre.x) * s};
}

Pnt2 wq_scale_point_2d(double sx, double sy, Pnt2 centre, Pnt2 p) {
    if (sx <= kTolerance && sy <= kTolerance)
        sx = sy = 1;
    return {(1 - sx) * centre.x + sx * p.x, (1 - sy) * centre.y + sy * p.y};
}

std::vector<PolyPoint2> wq_transfpolygon(const Matrix2& m, std::span<const PolyPoint2> points) {
    std::vector<PolyPoint2> out;
    out.reserve(points.size());
    for (const PolyPoint2& p : points) {
        const Pnt2 t = wq_transform_point_2d(m, {p.x, p.y});
        out.push_back({0, t.x, t.y});
    }
    return out;
}

Matrix4 wq_matrix_product_3d(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += a(i, k) * b(k, j);
            r(i, j) = s;
        }
    return r;
}

void wq_multiply_matrix_3d(const Matrix4& x, Matrix4& m) {
    // The existing matrix is the left factor, so `x` acts after it. The product comes back by
    // value, which makes it fine to assign to one of its own operands.
    m = wq_matrix_product_3d(m, x);
}

void wq_translation_matrix_3d(double dx, double dy, double dz, Matrix4& m) {
    Matrix4 x;
    x(3, 0) = dx;
    x(3, 1) = dy;
    x(3, 2) = dz;
    wq_multiply_matrix_3d(x, m);
}

namespace {

// Takes radians, unlike the public functions. A positive quarter turn carries z to x for code 1, x
// to y for code 2 and y to z for the rest; this is why the signs of the sines for the y axis look
// reversed.
void rotateAbout(int code, double radians, Matrix4& m) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    Matrix4 x;
    if (code == 1) {
        x(0, 0) = c;
        x(0, 2) = -s;
        x(2, 0) = s;
        x(2, 2) = c;
    } else if (code == 2) {
        x(0, 0) = c;
        x(0, 1) = s;
        x(1, 0) = -s;
        x(1, 1) = c;
    } else {
        x(1, 1) = c;
        x(1, 2) = s;
        x(2, 1) = -s;
        x(2, 2) = c;
    }
    wq_multiply_matrix_3d(x, m);
}

}  // namespace

int wq_rotation_matrix_3d(int code, double degrees, const Vec3& axisStart, const Vec3& axisEnd, Matrix4& m) {
    const double a = degrees * kDegToRad;
    // The two axis points are read for code 3 alone, so callers turning about a coordinate axis
    // can pass empty vectors.
    if (code != 3) {
        rotateAbout(code == 1 || code == 2 ? code : 0, a, m);
        return status::kOk;
    }
    Vec3 u = axisEnd - axisStart;
    const double len = length(u);
    if (len <= kTolerance)
        return status::kDegenerateAxis;
    u = u * (1 / len);
    // `d` is the length of the unit axis seen in the yz plane. It divides the terms of the first
    // tilt, so an axis along x, where it vanishes, needs the separate branch.
    const double d = std::sqrt(u.y * u.y + u.z * u.z);
    Matrix4 r = m;
    wq_translation_matrix_3d(-axisStart.x, -axisStart.y, -axisStart.z, r);
    if (d <= kTolerance) {
        // Along the x axis: the sense of the axis decides the sense of the turn.
        rotateAbout(0, u.x < 0 ? -a : a, r);
    } else {
        // The first tilt turns the axis about x into the xz plane, the second turns it about y
        // onto +z, and the wanted turn is then a plain one about z. For the axis (0, 3, 4), u is
        // (0, 0.6, 0.8) and d is 1; the first tilt gives z = 0.6·0.6 + 0.8·0.8 = 1, and the second
        // changes nothing.
        Matrix4 tiltX;
        tiltX(1, 1) = u.z / d;
        tiltX(1, 2) = u.y / d;
        tiltX(2, 1) = -u.y / d;
        tiltX(2, 2) = u.z / d;
        Matrix4 tiltY;
        tiltY(0, 0) = d;
        tiltY(0, 2) = u.x;
        tiltY(2, 0) = -u.x;
        tiltY(2, 2) = d;
        wq_multiply_matrix_3d(tiltX, r);
        wq_multiply_matrix_3d(tiltY, r);
        rotateAbout(2, a, r);
        // The inverse of a tilt is its transpose, so flipping the two sine terms is enough. The
        // tilts must be undone in reverse order, y before x, or the axis would not return to its
        // place.
        Matrix4 backY = tiltY;
        backY(0, 2) = -u.x;
        backY(2, 0) = u.x;
        Matrix4 backX = tiltX;
        backX(1, 2) = -u.y / d;
        backX(2, 1) = u.y / d;
        wq_multiply_matrix_3d(backY, r);
        wq_multiply_matrix_3d(backX, r);
    }
    wq_translation_matrix_3d(axisStart.x, axisStart.y, axisStart.z, r);
    m = r;
    return status::kOk;
}

void wq_mirror_matrix_3d(int code, Matrix4& m) {
    Matrix4 x;
    if (code == 1)
        x(1, 1) = -1;
    else if (code == 2)
        x(2, 2) = -1;
    else
        x(0, 0) = -1;
    wq_multiply_matrix_3d(x, m);
}

void wq_shear_matrix_3d(int code, double f1, double f2, Matrix4& m) {
    Matrix4 x;
    if (code == 1) {
        // The row is the coordinate that drives the shear and the column the one that moves: with
        // f1 = 0.5 and f2 = 0, the point (1, 4, 2) goes to (1 + 0.5·4, 4, 2) = (3, 4, 2).
        x(1, 0) = f1;
        x(1, 2) = f2;
    } else if (code == 2) {
        x(2, 0) = f1;
        x(2, 1) = f2;
    } else {
        x(0, 1) = f1;
        x(0, 2) = f2;
    }
    wq_multiply_matrix_3d(x, m);
}

void wq_scale_matrix_3d(double sx, double sy, double sz, const Vec3& centre, Matrix4& m) {
    sx = scaleFactor(sx);
    sy = scaleFactor(sy);
    sz = scaleFactor(sz);
    Matrix4 x;
    x(0, 0) = sx;
    x(1, 1) = sy;
    x(2, 2) = sz;
    x(3, 0) = (1 - sx) * centre.x;
    x(3, 1) = (1 - sy) * centre.y;
    x(3, 2) = (1 - sz) * centre.z;
    wq_multiply_matrix_3d(x, m);
}

Vec3 wq_transform_point_3d(const Matrix4& m, const Vec3& p) {
    return {p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0),
            p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1),
            p.x * m(0, 2) + p.y * m(1, 2) + p.z * m(2, 2) + m(3, 2)};
}

std::array<double, 4> wq_transform_vector_4d(const Matrix4& m, const std::array<double, 4>& v) {
    std::array<double, 4> r{};
    // With a last component of 1 the translation row counts in full, as for a point; with 0 it
    // drops out, as for a direction.
    for (int j = 0; j < 4; ++j)
        r[static_cast<std::size_t>(j)] = v[0] * m(0, j) + v[1] * m(1, j) + v[2] * m(2, j) + v[3] * m(3, j);
    return r;
}

Vec3 wq_rotate_point_axis(int code, double degrees, const Vec3& axisStart, const Vec3& axisEnd, const Vec3& p) {
    if (std::fabs(degrees) <= kTolerance)
        return p;
    Matrix4 m;
    // The status is not passed on: for an axis that is too short the matrix is still the identity,
    // and the point comes back unchanged.
    wq_rotation_matrix_3d(code, degrees, axisStart, axisEnd, m);
    return wq_transform_point_3d(m, p);
}

Vec3 wq_scale_point_3d(double sx, double sy, double sz, const Vec3& centre, const Vec3& p) {
    sx = scaleFactor(sx);
    sy = scaleFactor(sy);
    sz = scaleFactor(sz);
    return {(1 - sx) * centre.x + sx * p.x, (1 - sy) * centre.y + sy * p.y, (1 - sz) * centre.z + sz * p.z};
}

Vec3 wq_offset_point_3d(const Vec3& direction, double distance, const Vec3& base) {
    // Going through the spherical form lets the radius be replaced by the distance, so `direction`
    // need not have unit length: (0, 0, 2) with distance 5 moves the base by (0, 0, 5). A zero
    // direction has both angles 0 and therefore moves along +z.
    Vec3 s = wq_recttospher(direction);
    s.x = std::fabs(distance);
    Vec3 v;
    wq_sphertorect(s, v);
    // The radius cannot carry a sign, so a backward move is made by reversing the finished vector.
    // Distances within the tolerance already gave a zero vector.
    if (distance < -kTolerance)
        v = v * -1;
    return base + v;
}

Vec3 wq_project_point(const Vec3& p, const Vec3& eye, const Matrix4& m) {
    // The eye is subtracted before the matrix is applied, so a translation held in `m` comes on
    // top of that. A result t of (2, 4, 2) projects to (1, 2, 2), the depth staying undivided.
    const Vec3 t = wq_transform_point_3d(m, p - eye);
    if (isZero(t.z))
        return t;
    return {t.x / t.z, t.y / t.z, t.z};
}

bool wq_polygon_plane_matrix(std::span<const Vec3> points, Matrix4& toPlane, Matrix4& fromPlane) {
    const std::size_t n = points.size();
    if (n < 3)
        return false;
    Vec3 normal;
    if (n == 3) {
        normal = cross(points[1] - points[0], points[2] - points[0]);
    } else {
        // Sums the normals of the triangles formed by three successive corners, wrapping past the
        // end, so one collinear corner of a larger polygon does not decide the result. The order
        // of the points sets the side the normal points to.
        for (std::size_t i = 0; i < n; ++i) {
            const Vec3& a = points[i];
            const Vec3& b = points[(i + 1) % n];
            const Vec3& c = points[(i + 2) % n];
            normal = normal + cross(b - a, c - a);
        }
        normal = normal * (1.0 / static_cast<double>(n));
    }
    // Only the two angles of the normal are used; its length matters just for the test against
    // zero. Collinear points give a zero normal with angles 0, so the matrices then only translate
    // and the result is still true.
    const Vec3 s = wq_recttospher(normal);
    const double theta = s.y * kRadToDeg;
    const double phi = s.z * kRadToDeg;
    const Vec3& p0 = points[0];
    // Both outputs are overwritten here rather than appended to. Turning by -θ about z brings the
    // normal into the xz plane, and -φ about y then lifts it onto +z; `fromPlane` takes the
    // opposite steps in reverse order.
    toPlane = Matrix4::identity();
    wq_translation_matrix_3d(-p0.x, -p0.y, -p0.z, toPlane);
    wq_rotation_matrix_3d(2, -theta, {}, {}, toPlane);
    wq_rotation_matrix_3d(1, -phi, {}, {}, toPlane);
    fromPlane = Matrix4::identity();
    wq_rotation_matrix_3d(1, phi, {}, {}, fromPlane);
    wq_rotation_matrix_3d(2, theta, {}, {}, fromPlane);
    wq_translation_matrix_3d(p0.x, p0.y, p0.z, fromPlane);
    return true;
}

void wq_transfpolygon_3d(const Matrix4& m, std::span<const PolyPoint3> points, std::vector<PolyPoint3>& target) {
    // `points` must not view the storage of `target`: growing the vector can move its elements and
    // leave the span dangling.
    target.reserve(target.size() + points.size());
    for (const PolyPoint3& p : points) {
        const Vec3 t = wq_transform_point_3d(m, {p.x, p.y, p.z});
        target.push_back({p.number, t.x, t.y, t.z});
    }
}

void wq_frame_matrices(const Vec3& spherical, Matrix4& toWorld, Matrix4& toView) {
    Vec3 p;
    wq_sphertorect(spherical, p);
    double theta = spherical.y;
    const double phi = spherical.z;
    while (theta > kTwoPi + tol(kTwoPi))
        theta -= kTwoPi;
    while (theta < -tol(0))
        theta += kTwoPi;
    if (isZero(theta) && isZero(phi)) {
        // Looking along +z: the same move and mirror for both.
        for (Matrix4* m : {&toView, &toWorld}) {
            wq_translation_matrix_3d(-p.x, -p.y, -p.z, *m);
            wq_mirror_matrix_3d(2, *m);
        }
        return;
    }
    // A direction along -z has no azimuth of its own, so a fixed one is chosen to settle the roll
    // of the view: the turns below become 90 - 270 = -180° about z and 0° about x.
    if (isZero(theta) && std::fabs(phi - kPi) <= tol(kPi))
        theta = kThreeHalfPi;
    const Vec3 none;
    wq_translation_matrix_3d(-p.x, -p.y, -p.z, toView);
    // Brings the direction to azimuth 90°, into the yz plane, so that one turn about x is enough
    // to align it with the z axis.
    wq_rotation_matrix_3d(2, 90 - theta * kRadToDeg, none, none, toView);
    wq_rotation_matrix_3d(0, phi * kRadToDeg - 180, none, none, toView);
    wq_mirror_matrix_3d(2, toView);
    wq_mirror_matrix_3d(0, toView);
    // These steps undo the ones above, last first; a mirror is its own inverse and the turns
    // change sign. The two results are inverses of each other only if the matrices passed in were,
    // as two identities are.
    wq_mirror_matrix_3d(0, toWorld);
    wq_mirror_matrix_3d(2, toWorld);
    wq_rotation_matrix_3d(0, 180 - phi * kRadToDeg, none, none, toWorld);
    wq_rotation_matrix_3d(2, theta * kRadToDeg - 90, none, none, toWorld);
    wq_translation_matrix_3d(p.x, p.y, p.z, toWorld);
}

AxisFrame wq_build_axis_frame(const Vec3& origin, const Vec3& target) {
    AxisFrame f;
    f.origin = origin;
    f.target = target;
    Vec3 n = target;
    // The squared length is compared with the tolerance. A `target` that fails the test leaves all
    // three axes zero, and `to_world` then sends every point to `origin`.
    const double len2 = dot(n, n);
    n = len2 <= kTolerance ? Vec3{} : n * (1 / std::sqrt(len2));
    const double limit = 1.0 / 64 - tol(1.0 / 64);
    // Crossing with z would degenerate for a direction near the z axis, so y is used there. The
    // direction (0, 0, 1) gives X = (1, 0, 0) and Y = (0, 1, 0); the direction (1, 0, 0) gives X =
    // (0, 1, 0) and Y = (0, 0, 1).
    Vec3 x = std::fabs(n.x) < limit && std::fabs(n.y) < limit ? cross({0, 1, 0}, n) : cross({0, 0, 1}, n);
    if (const double l = length(x); l > kTolerance)
        x = x * (1 / l);
    Vec3 y = cross(n, x);
    if (const double l = length(y); l > kTolerance)
        y = y * (1 / l);
    f.x_axis = x;
    f.y_axis = y;
    f.z_axis = n;
    // The rows are the axes, so a point (x, y, z) of the frame goes to x·X + y·Y + z·Z + origin.
    const Vec3 axes[3] = {x, y, n};
    for (int r = 0; r < 3; ++r) {
        f.to_world(r, 0) = axes[r].x;
        f.to_world(r, 1) = axes[r].y;
        f.to_world(r, 2) = axes[r].z;
    }
    f.to_world(3, 0) = origin.x;
    f.to_world(3, 1) = origin.y;
    f.to_world(3, 2) = origin.z;
    // The axes are orthonormal: the inverse rotation is the transpose.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            f.to_view(r, c) = f.to_world(c, r);
    // At this point `to_view` holds just the rotation, its last row still zero, so this is the
    // turned origin. Its negative is the translation that sends `origin` to zero; filling the row
    // earlier would spoil the value.
    const Vec3 back = wq_transform_point_3d(f.to_view, origin);
    f.to_view(3, 0) = -back.x;
    f.to_view(3, 1) = -back.y;
    f.to_view(3, 2) = -back.z;
    return f;
}

Vec3 wq_local_to_world(const AxisFrame& frame, const Vec3& p) {
    // Each coordinate is laid off along its axis from the result of the step before, starting at
    // zero; one within the tolerance adds nothing.
    Vec3 r = wq_offset_point_3d(frame.x_axis, p.x, {});
    r = wq_offset_point_3d(frame.y_axis, p.y, r);
    return wq_offset_point_3d(frame.z_axis, p.z, r);
}

Vec3 wq_recttospher(const Vec3& v) {
    const bool zx = isZero(v.x);
    const bool zy = isZero(v.y);
    const bool zz = isZero(v.z);
    // A zero vector has no direction; radius and both angles are reported as 0.
    if (zx && zy && zz)
        return {};
    double r = 0;
    double theta = 0;
    double phi = 0;
    if (zz) {
        phi = kHalfPi;
        if (!zx && !zy) {
            r = length(v);
            theta = std::atan2(v.y, v.x);
            // An azimuth negative by no more than the tolerance is left as it is; `wq_sphertorect`
            // accepts the same margin, so the value still converts back.
            if (theta < -kTolerance)
                theta += kTwoPi;
        } else if (zy) {
            theta = v.x >= -kTolerance ? 0 : kPi;
            r = std::fabs(v.x);
        } else {
            theta = v.y >= -kTolerance ? kHalfPi : kThreeHalfPi;
            r = std::fabs(v.y);
        }
    } else if (zx && zy) {
        if (v.z >= -kTolerance) {
            r = v.z;
            phi = 0;
        } else {
            r = -v.z;
            phi = kPi;
        }
    } else {
        r = length(v);
        // Rounding can push the quotient just past 1, where `acos` gives NaN; the clamp prevents
        // that.
        phi = std::acos(std::clamp(v.z / r, -1.0, 1.0));
        if (!zx && !zy) {
            // The divisor is the distance from the z axis, not zero here since x and y are not
            // both zero. `acos` covers only 0 to π, so the sign of y picks the half: (1, -1, 1)
            // gives 45° first and then 360 - 45 = 315°.
            theta = std::acos(std::clamp(v.x / (r * std::sin(phi)), -1.0, 1.0));
            if (v.y < -kTolerance)
                theta = kTwoPi - theta;
        } else if (zy) {
            theta = v.x >= -kTolerance ? 0 : kPi;
        } else {
            theta = v.y >= -kTolerance ? kHalfPi : kThreeHalfPi;
        }
    }
    return {r, theta, phi};
}

int wq_sphertorect(const Vec3& spherical, Vec3& result) {
    const double r = spherical.x;
    double theta = spherical.y;
    const double phi = spherical.z;
    // The radius is tested first, so a zero or negative one yields the zero vector whatever the
    // angles are, without a message.
    if (r <= kTolerance) {
        result = {};
        return status::kOk;
    }
    // On either error `result` keeps what the caller put there, so a caller that ignores the
    // status should initialise it.
    if (phi < -kTolerance || theta < -kTolerance) {
        wq_error_message(QStringLiteral("SPHRTHETA"), status::kNegativeAngle, QStringLiteral("wq_sphertorect"));
        return status::kNegativeAngle;
    }
    // An azimuth beyond a full turn is wrapped, since it names the same direction; a polar angle
    // above π is refused instead.
    if (theta > kTwoPi + tol(kTwoPi))
        theta = std::fmod(theta, kTwoPi);
    if (phi > kPi + tol(kPi)) {
        wq_error_message(QStringLiteral("SPHRPHI"), status::kPolarAngleTooLarge, QStringLiteral("wq_sphertorect"));
        return status::kPolarAngleTooLarge;
    }
    result = {r * std::cos(theta) * std::sin(phi), r * std::sin(theta) * std::sin(phi), r * std::cos(phi)};
    return status::kOk;
}

}  // namespace cadkit
