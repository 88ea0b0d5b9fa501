/// Metafiles, the vector pictures that makers hand out with their products and that users take as logos, in both
/// forms: the older 16-bit one and the enhanced one. They are drawn into pixels at the size they are to be shown.
/// Drawn are lines, polygons, rectangles, ellipses, arcs, text and bitmaps with their pens, brushes and fonts, and of
/// enhanced metafiles also curves, paths with their fills and outlines, and turned or scaled coordinates; raster
/// operations, palettes and pattern brushes are not (a pattern brush fills grey). An enhanced metafile that draws
/// with a record beyond these (regions, masks, gradients, flood fills) cannot be shown, as a damaged one cannot:
/// a picture with parts missing would print as if it were whole.
#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>
#include <vector>

namespace core {

/// Whether the bytes begin as a metafile does: an enhanced one, or an older one with or without the placeable header
/// in front.
bool isMetafile(QByteArrayView bytes);

struct MetafilePicture {
    QSize size;
    /// Row by row from the top, each pixel 0xAARRGGBB, not premultiplied.
    std::vector<quint32> argb;
};

/// The picture at its own size at 96 pixels to the inch or, if given, as large as fits into `fitInto` in its own
/// proportions; none when the bytes are no metafile that can be played to its end.
std::optional<MetafilePicture> drawMetafile(QByteArrayView bytes, QSize fitInto = {});

}  // namespace core
