/// Dimensions that hold no block of their own are built from their definition points and the
/// dimension style.
#pragma once

#include "bldmodel/cadkit/display.h"

namespace cadkit {

enum class DimensionKind { Linear, Ordinate, Angular, Diameter, Radius };

/// The kind of a dimension type (group 70), from its low bits: the flags above them (32, 64, 128)
/// mark how the dimension was made and leave its kind as it is.
DimensionKind dimensionKind(int type);

/// Draws a dimension: extension lines, the dimension line or arc cut where the text lies across it,
/// centre mark and leader, arrowheads, and the dimension's own text. Out of the drawing's plane
/// (an extrusion not exactly along z) it is built in space. False, with nothing drawn, for an
/// entity that holds no dimension.
bool wq_draw_dimension_lines(DisplayView& view, const Entity& entity);

}  // namespace cadkit
