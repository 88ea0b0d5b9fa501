/// Dimensions that hold no block of their own are built from their definition points and the
/// dimension style.
#pragma once

#include "bldmodel/cadkit/display.h"

namespace cadkit {

enum class DimensionKind { Linear, Ordinate, Angular, Diameter, Radius };

/// The kind of a dimension type (group 70); only the exact values of the other kinds select them,
/// so a type with further flags is linear.
DimensionKind dimensionKind(int type);

/// Draws a dimension: extension lines, the dimension line or arc cut where the text lies across it,
/// centre mark and leader, arrowheads, and the dimension's own text. Out of the drawing's plane
/// (an extrusion not exactly along z) it is built in space. False, with nothing drawn, for an
/// entity that holds no dimension.
bool wq_draw_dimension_lines(DisplayView& view, const Entity& entity);

}  // namespace cadkit
