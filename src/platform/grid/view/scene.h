/// A finished picture of some cells. All reading happens while a scene is composed, none while it is painted.
#pragma once

#include "platform/grid/model/sheet.h"

#include <QRect>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QFont;
class QPainter;
class QPalette;

namespace grid {

class CellType;

/// One cell, or one range of joined cells.
struct Tile {
    Range range;
    QRect rect;
    Cell cell;
    int overlap = 0;  ///< px of empty neighbours that the text may run over
    bool selected = false;
    bool current = false;
};

struct Scene {
    std::vector<Tile> tiles;
    bool gridLines = true;
    bool heavyMark = false;
    bool focused = false;
};

/// The cells where `cols` and `rows` cross, each read through `fetch`. Selection and current cell are left unmarked.
Scene composeScene(Sheet& sheet, std::span<const Band> cols, std::span<const Band> rows,
                   const std::function<Cell(Position)>& fetch);

/// The painter's font is the default font. A cell whose type is not among `types` is painted as text.
void paintScene(QPainter& painter, const Scene& scene, const QPalette& palette,
                std::span<const std::shared_ptr<CellType>> types);

/// The tiles of plain text whose text `paintScene` cuts short with "…", for a painter that starts with `font`.
std::vector<const Tile*> shortenedTiles(const Scene& scene, const QFont& font);

/// `from` with `share` (0 to 1) of `to` mixed in.
QColor mixed(const QColor& from, const QColor& to, float share);

/// The band that holds the pixel, or null.
const Band* bandAt(std::span<const Band> bands, int pixel);

/// What the bands show of `range`; empty if nothing.
QRect rectOf(Range range, std::span<const Band> cols, std::span<const Band> rows);

}  // namespace grid
