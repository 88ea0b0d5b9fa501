/// Pictures as the bytes that HTML and RTF embed.
#pragma once

#include <QBuffer>
#include <QImage>

namespace report {

inline QByteArray pngOf(const QImage& image) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

}  // namespace report
