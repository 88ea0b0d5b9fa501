/// The dimension entity (DIMENSION) and the text of a length in the drawing's unit format.
#pragma once

#include "bldmodel/cadkit/geometry.h"

#include <QString>

namespace cadkit {

/// Dimension types of `Dimension::dim_type`; flag 64 marks an ordinate dimension of X type.
namespace dim_types {
inline constexpr int kRotated = 0;
inline constexpr int kAligned = 1;
inline constexpr int kAngular = 2;
inline constexpr int kDiameter = 3;
inline constexpr int kRadius = 4;
inline constexpr int kAngular3Point = 5;
inline constexpr int kOrdinate = 6;
inline constexpr int kOrdinateX = 64;
/// The kind is held in the low three bits; the bits above (32 for a block of this dimension alone,
/// 64 for an ordinate of X, 128 for a text moved by the user) are flags.
inline constexpr int kKindBits = 7;
inline constexpr int kindOf(int dimType) {
    return dimType & kKindBits;
}
}  // namespace dim_types

/// DIMENSION.
struct Dimension {
    QString text;                ///< group 1; empty for none, so that the measured value is shown
    QString block_name;          ///< group 2: the block holding the dimension's picture
    QString style_name;          ///< group 3
    Vec3 def_point;              ///< groups 10, 20, 30
    Vec3 text_point;             ///< groups 11, 21, 31: middle of the text
    Vec3 clone_point;            ///< groups 12, 22, 32
    Vec3 def_point2;             ///< groups 13, 23, 33
    Vec3 def_point3;             ///< groups 14, 24, 34
    Vec3 def_point4;             ///< groups 15, 25, 35
    Vec3 arc_point;              ///< groups 16, 26, 36
    double leader_length = 0;    ///< group 40
    double rotation = 0;         ///< group 50, degrees
    double horiz_direction = 0;  ///< group 51
    double oblique_angle = 0;    ///< group 52
    double text_rotation = 0;    ///< group 53
    int dim_type = 0;            ///< group 70, type and flags
};

/// The text of a length by a unit format (`$LUNITS`: 1 scientific, 2 decimal, 3 engineering, 4
/// architectural, 5 fractional) and a precision (`$LUPREC`: decimals, or the largest denominator).
/// Engineering and architectural values are in feet.
QString formatUnits(int units, int precision, double value);

}  // namespace cadkit
