/// Entities of every kind made with the drawing's current settings (layer, linetype, colour,
/// elevation, thickness, linetype scale and the normal of the current coordinate system), as the
/// program draws them. None is added to the drawing: the caller does that.
#pragma once

#include "bldmodel/cadkit/entity.h"

#include <QString>

#include <array>
#include <span>

namespace cadkit {

class Drawing;

/// A TEXT in the current text style; the style remembers the height as the last one used.
Entity textEntity(Drawing& drawing, const Vec3& insertion, const QString& text, double height, double xScale,
                  double oblique, double rotation, int horizontalAlignment, int verticalAlignment, int generationFlags,
                  const Vec3& alignment);
/// The ratio is the minor semi-axis over the length of the major axis; 0 for a major axis of no
/// length.
Entity ellipseEntity(const Drawing& drawing, const Vec3& centre, const Vec3& majorAxis, double minorSemiAxis,
                     double startParam, double endParam);
/// One VERTEX per point, of the drawing's polyline width, at its elevation.
Entity polylineEntity(const Drawing& drawing, int flags, std::span<const Vec3> points);
/// The points packed in the polyline itself (flag 256), in space when `threeD`; closed when the
/// first and last point coincide.
Entity packedPolylineEntity(const Drawing& drawing, bool threeD, std::span<const Vec3> points);
/// A dimension of the measured value in the current dimension style, drawn from its points. Its
/// text has the style's decimals for linear and angular types and the drawing's unit format for
/// the others.
Entity dimensionEntity(const Drawing& drawing, Dimension dimension, double measured);

}  // namespace cadkit
