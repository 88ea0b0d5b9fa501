/// Windows metafiles, the vector pictures that makers hand out with their products and that older projects hold as
/// logos, drawn into pixels at the size they are to be shown. Drawn are lines, polygons, rectangles, ellipses,
/// arcs, text and bitmaps with their pens, brushes and fonts; raster operations, palettes, regions and pattern
/// brushes are not (a pattern brush fills grey). Enhanced metafiles are another format and are not read.
#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>
#include <vector>

namespace core {

/// Whether the bytes begin as a metafile does, with or without the placeable header in front.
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
