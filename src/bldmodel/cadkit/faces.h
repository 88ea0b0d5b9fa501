/// The four-cornered kinds 3DFACE, SOLID and TRACE, and the shape-font symbol SHAPE.
#pragma once

#include "bldmodel/cadkit/geometry.h"

#include <QString>

#include <array>

namespace cadkit {

/// 3DFACE. A triangle repeats its third corner as the fourth.
struct Face3d {
    Vec3 corner1;        ///< groups 10, 20, 30
    Vec3 corner2;        ///< groups 11, 21, 31
    Vec3 corner3;        ///< groups 12, 22, 32
    Vec3 corner4;        ///< groups 13, 23, 33
    int edge_flags = 0;  ///< group 70: 1, 2, 4, 8 = first to fourth edge invisible
};

/// SOLID. Corners 1 and 2 form one side, 3 and 4 the opposite side in the same direction.
struct Solid {
    Vec3 corner1;
    Vec3 corner2;
    Vec3 corner3;
    Vec3 corner4;
};

/// TRACE, laid out as SOLID.
struct Trace {
    Vec3 corner1;
    Vec3 corner2;
    Vec3 corner3;
    Vec3 corner4;
};

/// SHAPE.
struct Shape {
    Vec3 insertion_point;  ///< groups 10, 20, 30
    double size = 0;       ///< group 40
    QString name;          ///< group 2
    double rotation = 0;   ///< group 50, degrees
    double x_scale = 1.0;  ///< group 41
    double oblique = 0;    ///< group 51, degrees
};

/// A face whose edge i (1 to 4) is invisible where `edges[i - 1]` holds i.
Face3d makeFace(const Vec3& c1, const Vec3& c2, const Vec3& c3, const Vec3& c4, const std::array<int, 4>& edges);

/// A straight trace of `width` from `start` to `end` in the xy plane, at the height of `start`.
Trace makeTrace(const Vec3& start, const Vec3& end, double width);

}  // namespace cadkit
