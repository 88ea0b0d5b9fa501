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
Entity arcEntity(const Drawing& drawing, const Vec3& centre, double radius, double startAngle, double endAngle);
Entity circleEntity(const Drawing& drawing, const Vec3& centre, double radius);
/// The ratio is the minor semi-axis over the length of the major axis; 0 for a major axis of no
/// length.
Entity ellipseEntity(const Drawing& drawing, const Vec3& centre, const Vec3& majorAxis, double minorSemiAxis,
                     double startParam, double endParam);
/// Edge i (1 to 4) is invisible where `invisibleEdges[i - 1]` holds i.
Entity faceEntity(const Drawing& drawing, const Vec3& c1, const Vec3& c2, const Vec3& c3, const Vec3& c4,
                  const std::array<int, 4>& invisibleEdges);
Entity solidEntity(const Drawing& drawing, const Vec3& c1, const Vec3& c2, const Vec3& c3, const Vec3& c4);
/// A straight trace of the drawing's trace width.
Entity traceEntity(const Drawing& drawing, const Vec3& start, const Vec3& end);
Entity shapeEntity(const Drawing& drawing, const Vec3& point, const QString& name, double size, double rotation,
                   double xScale, double oblique);
/// Through the first point towards the second, with the direction of unit length.
Entity rayEntity(const Drawing& drawing, const Vec3& first, const Vec3& second);
Entity xlineEntity(const Drawing& drawing, const Vec3& first, const Vec3& second);
Entity vertexEntity(const Drawing& drawing, const Vertex& vertex);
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
