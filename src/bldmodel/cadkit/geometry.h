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

/// Angles with the toolkit's decimal constants, which callers and stored drawings rely on.
inline constexpr double kPi = 3.1415926536;
inline constexpr double kTwoPi = 6.2831853072;
inline constexpr double kHalfPi = 1.5707963268;
inline constexpr double kThreeHalfPi = 4.7123889804;
inline constexpr double kDegToRad = 0.01745329252;
inline constexpr double kRadToDeg = 57.2957795131;

/// Toolkit status numbers; 0 is done.
namespace status {
inline constexpr int kOk = 0;
inline constexpr int kNoPlane = 1;
inline constexpr int kSamePoints = 2;
inline constexpr int kFlatLineEquation = 3;
inline constexpr int kZeroDirection = 4;
inline constexpr int kCollinearArc = 5;
inline constexpr int kPlanePointsCoincide = 24;
inline constexpr int kPlanePointsCollinear = 25;
inline constexpr int kTooFewCirclePoints = 32;
inline constexpr int kZeroRadius = 33;
inline constexpr int kNoList = 40;
inline constexpr int kZeroVector = 43;
inline constexpr int kDegenerateAxis = 57;
inline constexpr int kNegativeAngle = 59;
inline constexpr int kPolarAngleTooLarge = 60;
inline constexpr int kFlatEllipse = 75;
inline constexpr int kOutOfMemory = 80;
}  // namespace status

/// Magnitude at most the tolerance.
inline bool isZero(double v) {
    return std::fabs(v) <= kTolerance;
}
/// Sets a value within the tolerance of 0 to exactly 0.
inline double snapZero(double v) {
    return isZero(v) ? 0.0 : v;
}
/// 1/x, or 0 for an x within the tolerance of 0.
inline double reciprocal(double x) {
    return isZero(x) ? 0.0 : 1.0 / x;
}

struct Pnt2 {
    double x = 0;
    double y = 0;
    friend bool operator==(const Pnt2&, const Pnt2&) = default;
};

/// A segment in the plane.
struct Seg2 {
    Pnt2 start;
    Pnt2 end;
};

/// A rectangle by two opposite corners, first corner first (the toolkit's callers put the minimum first).
struct Rect2 {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const Rect2&, const Rect2&) = default;
};

/// A circular arc, counter-clockwise from start to end.
struct Arc2 {
    double x = 0;
    double y = 0;
    double radius = 0;
    /// 0 radians, 1 degrees, 2 quadrant parameter.
    int angle_unit = 0;
    double start_angle = 0;
    double end_angle = 0;
};

/// a·x + b·y + c = 0
struct LineEq2 {
    double a = 0, b = 0, c = 0;
};

/// A line in the plane through a point along a direction.
struct Ple2 {
    double x = 0, y = 0, dx = 0, dy = 0;
};

/// A line in space through a point along a direction.
struct Ple3 {
    Vec3 point;
    Vec3 direction;
};

/// A direction in space with a base point in the plane.
struct Vector3 {
    double x = 0, y = 0;
    Vec3 direction;
};

/// a·x + b·y + c·z + d = 0
struct Plane {
    double a = 0, b = 0, c = 0, d = 0;
};

/// A numbered point of a polygon.
struct PolyPoint2 {
    int number = 0;
    double x = 0, y = 0;
};
struct PolyPoint3 {
    int number = 0;
    double x = 0, y = 0, z = 0;
};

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
