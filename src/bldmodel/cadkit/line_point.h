/// The line and point entity kinds.
#pragma once

#include "bldmodel/cadkit/geometry.h"

namespace cadkit {

/// LINE, and the program's own 3D line.
struct Line {
    Vec3 start;  ///< groups 10, 20, 30
    Vec3 end;    ///< groups 11, 21, 31
};

/// POINT.
struct PointEnt {
    Vec3 position;            ///< groups 10, 20, 30
    double x_axis_angle = 0;  ///< group 50, degrees
    /// Marker style for the display, 0 a dot, 1 nothing; not in files.
    int display_style = 0;
};

}  // namespace cadkit

#include <QString>

namespace cadkit {

class GroupWriter;

}  // namespace cadkit
