/// The curved kinds ARC, CIRCLE and ELLIPSE.
#pragma once

#include "bldmodel/cadkit/geometry.h"

namespace cadkit {

/// ARC. The angles are held as the file gives them.
struct Arc {
    Vec3 center;             ///< groups 10, 20, 30
    double radius = 0;       ///< group 40
    double start_angle = 0;  ///< group 50, degrees
    double end_angle = 0;    ///< group 51, degrees
};

/// CIRCLE.
struct Circle {
    Vec3 center;        ///< groups 10, 20, 30
    double radius = 0;  ///< group 40
};

/// ELLIPSE. The file holds the parameters in radians, the record in degrees.
struct Ellipse {
    Vec3 center;             ///< groups 10, 20, 30
    Vec3 major_axis;         ///< groups 11, 21, 31: end of the major axis relative to the centre
    double ratio = 0;        ///< group 40: minor axis length / major axis length
    double start_param = 0;  ///< group 41, degrees
    double end_param = 0;    ///< group 42, degrees
};

}  // namespace cadkit
