/// Points, boxes and the tolerance rule that the whole toolkit compares with.
#pragma once

#include <cmath>

namespace cadkit {

/// Absolute tolerance of equal coordinates.
inline constexpr double kTolerance = 1e-7;

/// Tolerance that grows with the magnitude compared against: |k|·1e-7 + 1e-7.
inline double tol(double k) {
    return std::fabs(k) * kTolerance + kTolerance;
}

/// A point or a direction in space; drawing units.
struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;

    friend bool operator==(const Vec3&, const Vec3&) = default;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double f) const { return {x * f, y * f, z * f}; }
};

inline double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vec3& v) {
    return std::sqrt(dot(v, v));
}

/// The smaller of two values, where `a` replaces `b` only when it lies beyond it by more than tol(b).
inline double lesserOf(double a, double b) {
    return a < b - tol(b) ? a : b;
}
inline double greaterOf(double a, double b) {
    return a > b + tol(b) ? a : b;
}

/// Axis-parallel box in world coordinates. A new box is empty: its minimum lies above its maximum.
struct Box3 {
    static constexpr double kEmpty = 1.7e200;
    Vec3 min{kEmpty, kEmpty, kEmpty};
    Vec3 max{-kEmpty, -kEmpty, -kEmpty};

    bool empty() const { return min.x > max.x; }
    /// Each bound moves only when the point lies beyond it by more than the tolerance.
    void grow(const Vec3& p) {
        min = {lesserOf(p.x, min.x), lesserOf(p.y, min.y), lesserOf(p.z, min.z)};
        max = {greaterOf(p.x, max.x), greaterOf(p.y, max.y), greaterOf(p.z, max.z)};
    }
};

}  // namespace cadkit
