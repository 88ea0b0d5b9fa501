/// Reading the pictures that users and makers give: bitmaps and JPEGs as their content says, SVG drawings, and
/// metafiles. A picture that is there but cannot be shown is told apart from one that is missing.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace forms {

struct PictureFile {
    enum class State { Shown, Missing, CannotShow };
    State state = State::Missing;
    QImage image;
    /// For drawings, the same picture as SVG, to be drawn at any size.
    QByteArray svg;
    /// Whether the picture is a drawing (SVG or metafile), which reads again at any size and stays sharp there, where
    /// a bitmap would only be enlarged.
    bool drawing = false;
};

/// A drawing is rendered at its own size or, if given, as large as fits into `fitInto` in its own proportions; a
/// bitmap keeps its size.
[[nodiscard]] PictureFile readPicture(const QString& path, QSize fitInto = {});

/// The same for a picture held in memory.
[[nodiscard]] PictureFile readPicture(const QByteArray& bytes, QSize fitInto = {});

}  // namespace forms
