/*
 * Converts between angles, directions and points on arcs in degrees, radians and a parameter that
 * runs from 0 to 4 over a full turn. The parameter's whole part counts quarter turns, and its
 * fraction is the tangent of half the angle left over. Most paths first bring the angle into one
 * turn with reduceAngle() and then choose a quarter within tolerances. The unit numbers differ
 * from function to function.
 */
#include "bldmodel/cadkit/angles.h"

#include <cmath>

namespace cadkit {
namespace {

bool near(double a, double k) {
    return std::fabs(a - k) <= tol(k);
}

}  // namespace

// Brings an angle into one turn: of 360, -90 becomes 270 and 450 becomes 90. One already inside is
// returned untouched, even a hair below zero, and one that is not finite gives 0.
double reduceAngle(double angle, double fullTurn) {
    if (!std::isfinite(angle))
        return 0;
    if (angle < -kTolerance || angle >= fullTurn - tol(fullTurn)) {
        angle = std::fmod(angle, fullTurn);
        if (angle < -kTolerance)
            angle += fullTurn;
        // A value just short of the full turn counts as its start, so the result may be slightly
        // negative.
        if (angle >= fullTurn - tol(fullTurn))
            angle -= fullTurn;
    }
    return angle;
}

// Unit 0 is degrees, 2 the parameter, any other value radians. For u = 1.5 the fraction 0.5 gives
// c = 0.6 and s = 0.8 of the radius, and the second quarter puts the point at (-0.8, 0.6) from the
// centre.
Pnt2 wq_point_on_arc(int unit, Pnt2 centre, double radius, double angle) {
    Pnt2 p;
    if (unit == 2) {
        const double u = reduceAngle(angle, 4);
        const double t = u - std::trunc(u);
        const double rho = std::fabs(radius);
        const double c = rho * (1 - t * t) / (1 + t * t);
        const double s = rho * 2 * t / (1 + t * t);
        // Quarter points come before the ranges: a u just above 1 has t near 0, and the first
        // range would put it at the start of the circle.
        if (near(u, 1))
            p = {centre.x, centre.y + rho};
        else if (near(u, 2))
            p = {centre.x - rho, centre.y};
        else if (near(u, 3))
            p = {centre.x, centre.y - rho};
        else if (u <= 1 + tol(1))
            p = {centre.x + c, centre.y + s};
        else if (u <= 2 + tol(2))
            p = {centre.x - s, centre.y + c};
        else if (u <= 3 + tol(3))
            p = {centre.x - c, centre.y - s};
        else
            p = {centre.x + s, centre.y - c};
    } else {
        double theta = unit == 0 ? angle * kDegToRad : angle;
        theta = reduceAngle(theta, kTwoPi);
        const double r = radius;
        double x = 0;
        double y = 0;
        if (theta <= kHalfPi + tol(kHalfPi)) {
            x = r * std::cos(theta);
            y = r * std::sin(theta);
        } else if (theta <= kPi + tol(kPi)) {
            // Measured from the quarter's start, cos(theta) is -sin(phi) and sin(theta) is
            // cos(phi).
            const double phi = theta - kHalfPi;
            x = -r * std::sin(phi);
            y = r * std::cos(phi);
        } else if (theta <= kThreeHalfPi + tol(kThreeHalfPi)) {
            const double phi = theta - kPi;
            x = -r * std::cos(phi);
            y = -r * std::sin(phi);
        } else {
            const double phi = theta - kThreeHalfPi;
            x = r * std::sin(phi);
            y = -r * std::cos(phi);
        }
        p = {centre.x + x, centre.y + y};
    }
    return {snapZero(p.x), snapZero(p.y)};
}

void wq_arc_start_end_points(const Arc2& arc, Pnt2& start, Pnt2& end) {
    // The arc numbers its units differently: 1 is degrees, 2 the parameter, the rest radians.
    const int unit = arc.angle_unit == 1 ? 0 : arc.angle_unit == 2 ? 2 : 1;
    start = wq_point_on_arc(unit, {arc.x, arc.y}, arc.radius, arc.start_angle);
    end = wq_point_on_arc(unit, {arc.x, arc.y}, arc.radius, arc.end_angle);
}

// Gets the tangent of half an angle from the angle's own tangent k: 4/3 gives (5/3 - 1) / (4/3) =
// 0.5. Zero is caught because k is the divisor.
double wq_half_angle_tangent(double k) {
    if (isZero(k))
        return 0;
    return (std::sqrt(k * k + 1) - 1) / k;
}

// Here unit 0 is the parameter, 1 degrees and 2 radians; coinciding points give 0. From (0, 0) to
// (-4, 3) lies in quadrant 2, so u = 1 + 0.5, about 143.13 degrees.
double wq_angle_of_line(int unit, Pnt2 a, Pnt2 b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (isZero(dx) && isZero(dy))
        return 0;
    double u = 0;
    switch (wq_quadrant_of_vector(dx, dy)) {
    case 1: u = dx > kTolerance ? wq_half_angle_tangent(dy / dx) : 1; break;
    case 2: u = dy > kTolerance ? 1 + wq_half_angle_tangent(-dx / dy) : 2; break;
    case 3: u = dx < -kTolerance ? 2 + wq_half_angle_tangent(dy / dx) : 3; break;
    default: u = dy < -kTolerance ? 3 + wq_half_angle_tangent(-dx / dy) : 0; break;
    }
    switch (unit) {
    case 0: return u;
    case 1: return wq_param_to_angle(0, u);
    case 2: return wq_param_to_angle(1, u);
    default: return 0;
    }
}

// Undoes the half-angle tangent with the arc tangent and adds the whole quarters. Unit 1 is
// radians, any other degrees. A negative parameter gives 0 and is not wrapped.
double wq_param_to_angle(int unit, double u) {
    const bool radians = unit == 1;
    const double quarter = radians ? kHalfPi : 90.0;
    if (u <= kTolerance || !std::isfinite(u))
        return 0;
    for (int n = 1; n <= 3; ++n)
        if (near(u, n))
            return n * quarter;
    u = reduceAngle(u, 4);
    const double whole = std::trunc(u);
    const double f = u - whole;
    const int n = static_cast<int>(whole);
    if (isZero(f))
        return n >= 1 && n <= 3 ? n * quarter : 0;
    const double within = 2 * std::atan(f);
    return radians ? within + n * kHalfPi : within * kRadToDeg + n * 90.0;
}

// A component within the tolerance of zero counts as positive, so straight down is quadrant 4, for
// which wq_angle_of_line() gets the parameter 3.
int wq_quadrant_of_vector(double x, double y) {
    const bool right = x >= -kTolerance;
    const bool up = y >= -kTolerance;
    if (right && up)
        return 1;
    if (!right && up)
        return 2;
    if (!right)
        return 3;
    return 4;
}

namespace {

// A boundary belongs to the quarter that ends there: 90 degrees gives 1 and 270 gives 3. A full
// turn is reduced to 0 and gives 1.
int quadrantOf(double angle, double full) {
    angle = reduceAngle(angle, full);
    const double quarter = full / 4;
    if (angle <= quarter + tol(quarter))
        return 1;
    if (angle <= 2 * quarter + tol(2 * quarter))
        return 2;
    if (angle <= 3 * quarter + tol(3 * quarter))
        return 3;
    return 4;
}

}  // namespace

int wq_quadrant_of_degrees(double degrees) {
    return quadrantOf(degrees, 360.0);
}

int wq_quadrant_of_radians(double radians) {
    return quadrantOf(radians, kTwoPi);
}

// Only kind 0 reads the vector; the others read the angle.
int wq_quadrant_of_angle(int kind, double angle, Pnt2 vector) {
    switch (kind) {
    case 0: return wq_quadrant_of_vector(vector.x, vector.y);
    case 1:
        // The whole part of the parameter counts quarter turns.
        return quadrantOf(wq_param_to_angle(0, angle), 360.0);
    case 2: return wq_quadrant_of_degrees(angle);
    default: return wq_quadrant_of_radians(angle);
    }
}

double wq_ccw_sweep_degrees(double start, double end) {
    // From 350 to 10 is 10 + (360 - 350) = 20. The tolerance keeps a start barely past the end
    // from giving nearly a full turn.
    return start <= end + tol(end) ? end - start : end + (360 - start);
}

}  // namespace cadkit
