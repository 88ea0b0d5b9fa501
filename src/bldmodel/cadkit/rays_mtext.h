/// The construction lines RAY and XLINE, the paragraph text MTEXT and the feature control frame
/// TOLERANCE.
#pragma once

#include "bldmodel/cadkit/geometry.h"

#include <QString>
#include <QStringList>

namespace cadkit {

/// RAY: unbounded on the side of its direction.
struct Ray {
    Vec3 base;       ///< groups 10, 20, 30
    Vec3 direction;  ///< groups 11, 21, 31; a unit vector when the program made it
};

/// XLINE: unbounded on both sides.
struct Xline {
    Vec3 base;
    Vec3 direction;
};

/// MTEXT. The text comes in pieces (groups 3 and 1) that are kept in file order.
struct Mtext {
    QString style_name;         ///< group 7
    Vec3 insertion_point;       ///< groups 10, 20, 30
    Vec3 direction;             ///< groups 11, 21, 31: the text's x axis
    double height = 0;          ///< group 40
    double width = 0;           ///< group 41: width of the reference box
    int attachment = 0;         ///< group 71: 1 top left … 9 bottom right
    int drawing_direction = 0;  ///< group 72
    QStringList text_pieces;    ///< groups 3 and 1
};

/// TOLERANCE.
struct Tolerance {
    QString style_name;    ///< group 3: dimension style
    Vec3 insertion_point;  ///< groups 10, 20, 30
    QString text;          ///< group 1
    Vec3 direction;        ///< groups 11, 21, 31
};

/// The direction of a RAY or XLINE made through two points: the unit vector from `from` to `to`,
/// or zero for points that (nearly) coincide.
Vec3 unitDirection(const Vec3& from, const Vec3& to);

}  // namespace cadkit
