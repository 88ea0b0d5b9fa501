/// Splines (SPLINE), kept and written, not evaluated.
#pragma once

#include "bldmodel/cadkit/geometry.h"

#include <vector>

namespace cadkit {

/// SPLINE. The counts are kept as read; the writer writes the lengths of the lists.
struct Spline {
    int flags = 0;                     ///< group 70
    int degree = 0;                    ///< group 71
    int knot_count = 0;                ///< group 72
    int control_count = 0;             ///< group 73
    int fit_count = 0;                 ///< group 74
    double knot_tolerance = 0;         ///< group 42
    double control_tolerance = 0;      ///< group 43
    double fit_tolerance = 0;          ///< group 44
    Vec3 start_tangent;                ///< groups 12, 22, 32
    Vec3 end_tangent;                  ///< groups 13, 23, 33
    std::vector<double> knots;         ///< group 40
    std::vector<double> weights;       ///< group 41
    std::vector<Vec3> control_points;  ///< groups 10, 20, 30
    std::vector<Vec3> fit_points;      ///< groups 11, 21, 31
};

}  // namespace cadkit
