/*
 * Tells the kind of picture from its bytes, trying metafile, then SVG, then bitmap, and turns each
 * into a QImage. The overload for a path only loads the file and passes the bytes on; Missing
 * arises there alone.
 */
#include "platform/forms/picture_file.h"

#include "platform/core/metafile.h"
#include "platform/core/paths.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace forms {
namespace {

/// Bitmaps larger than this are not read: a damaged header must not ask for gigabytes.
constexpr int largestBitmapMegabytes = 256;
constexpr QSize largestDrawing(8000, 8000);

QImage rendered(const QByteArray& svg, QSize fitInto) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QSize size = renderer.defaultSize();
    if (size.isEmpty())
        size = {400, 400};
    if (!fitInto.isEmpty())
        size = size.scaled(fitInto, Qt::KeepAspectRatio);
    // Very flat drawings can scale to a height of 0, as 1000 × 1 into 100 × 100 does, and an image
    // without height would be null.
    size = size.boundedTo(largestDrawing).expandedTo({1, 1});
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

}  // namespace

PictureFile readPicture(const QByteArray& bytes, QSize fitInto) {
    PictureFile picture;
    if (core::isMetafile(bytes)) {
        picture.drawing = true;
        if (const std::optional<core::MetafilePicture> drawn = core::drawMetafile(bytes, fitInto))
            picture.image = QImage(reinterpret_cast<const uchar*>(drawn->argb.data()), drawn->size.width(),
                                   drawn->size.height(), QImage::Format_ARGB32)
                                .copy();
    } else if (QSvgRenderer(bytes).isValid()) {
        picture.svg = bytes;
        picture.drawing = true;
        picture.image = rendered(picture.svg, fitInto);
    } else {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        reader.setDecideFormatFromContent(true);
        // The limit is static in QImageReader and so holds for the whole process.
        reader.setAllocationLimit(largestBitmapMegabytes);
        picture.image = reader.read();
    }
    picture.state = picture.image.isNull() ? PictureFile::State::CannotShow : PictureFile::State::Shown;
    return picture;
}

PictureFile readPicture(const QString& path, QSize fitInto) {
    QFile file(core::resolvePath(path));
    // An empty path counts as missing, whatever it resolves to.
    if (path.isEmpty() || !file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {.state = PictureFile::State::CannotShow};
    return readPicture(file.readAll(), fitInto);
}

}  // namespace forms
