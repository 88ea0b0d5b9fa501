/// Clipping segments against a rectangle and polygons against a convex polygon, and the test
/// whether two segments cross.
#pragma once

#include "bldmodel/cadkit/geometry.h"

#include <span>
#include <vector>

namespace cadkit {

/// Region of a point around the rectangle (x1, y1)-(x2, y2), minimum corner first:
/// 1 2 3 above, 4 0 5 level, 6 7 8 below. Points within the tolerance of a side count as inside.
int wq_clip_region(const Rect2& r, Pnt2 p);

/// Mode 0 writes the piece inside the rectangle to `first`; mode 1 writes the piece before the
/// rectangle to `first` (the whole segment when it misses) and the piece after it to `second`.
/// A piece that does not exist is all zero.
void wq_clip_line_rect(const Rect2& r, const Seg2& s, int mode, Seg2& first, Seg2& second);

/// True when the segments cross or touch; collinear segments always count as crossing.
bool wq_segments_cross_2d(const Seg2& s, const Seg2& u);

/// +1 above the tolerance, −1 below its negative, else 0.
int wq_sign_tol(double v);

/// The part of `subject` inside the convex, counter-clockwise `clip` polygon; empty when fewer
/// than 3 vertices remain.
std::vector<Pnt2> wq_clip_polygon(std::span<const Pnt2> subject, std::span<const Pnt2> clip);

}  // namespace cadkit
