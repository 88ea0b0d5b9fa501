/// Directions in degrees, radians and the quadrant parameter: whole quarter turns counted from +x,
/// plus tan(φ/2) of the angle φ within the quarter. u = 1, 2, 3 are exactly 90°, 180°, 270°.
#pragma once

#include "bldmodel/cadkit/geometry.h"

namespace cadkit {

/// Brings an angle into [0, full turn) with `fmod`, so that no value from a file, 1e300 included,
/// makes it loop. Values within the tolerance of 0 or of the full turn become 0.
double reduceAngle(double angle, double fullTurn);

/// The point at `angle` on the circle about `centre`. Unit 0 degrees, 2 quadrant parameter, any
/// other radians. A negative radius mirrors through the centre, except for the quadrant parameter.
Pnt2 wq_point_on_arc(int unit, Pnt2 centre, double radius, double angle);
/// The arc's start and end points by its angle unit.
void wq_arc_start_end_points(const Arc2& arc, Pnt2& start, Pnt2& end);
/// Direction from `a` to `b`: unit 0 quadrant parameter, 1 degrees, 2 radians, other units 0.
/// Coinciding points give 0.
double wq_angle_of_line(int unit, Pnt2 a, Pnt2 b);
/// The angle of a quadrant parameter: unit 1 radians, any other degrees.
double wq_param_to_angle(int unit, double u);
/// tan(atan(k)/2)
double wq_half_angle_tangent(double k);
/// Quadrant 1-4; a component of at least −1e-7 counts as positive.
int wq_quadrant_of_vector(double x, double y);
int wq_quadrant_of_degrees(double degrees);
int wq_quadrant_of_radians(double radians);
/// Kind 0 reads the vector, 1 a quadrant parameter, 2 degrees, any other radians.
int wq_quadrant_of_angle(int kind, double angle, Pnt2 vector);
/// Counter-clockwise sweep from start to end, degrees.
double wq_ccw_sweep_degrees(double start, double end);

}  // namespace cadkit
