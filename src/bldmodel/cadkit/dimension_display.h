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
/// (an extrusion not exactly along z) every kind but the angular ones is built in space; for an
/// angular dimension there the result is false and nothing is drawn.
bool wq_draw_dimension_lines(DisplayView& view, const Entity& entity);

}  // namespace cadkit
