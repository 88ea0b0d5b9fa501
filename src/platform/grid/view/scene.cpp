/*
 * Turns the cells where column and row bands cross into a list of tiles, then paints that list.
 * Composing folds joined cells and an empty corner into single tiles and lets text run over blank
 * neighbours. The caller then marks selection, current cell and focus, which composing leaves
 * false. Painting passes over the tiles twice, first for grounds and edges, then for contents and
 * the current mark, so that a neighbour's ground cannot cover text that overlaps it. Measuring for
 * shortened text uses the same tiles and overlaps.
 */
#include "platform/grid/view/scene.h"

#include "platform/grid/cells/cell_type.h"

#include <QPainter>
#include <QPalette>

namespace grid {
namespace {

/// The pixels from the first to the last band that lies in `from`..`to`, as one band.
Band spanOf(int from, int to, std::span<const Band> bands) {
    Band span{from, 0, 0};
    for (const Band& band : bands) {
        if (band.index < from || band.index > to)
            continue;
        // Size 0 means no band has matched yet. Bands 3 and 4 at 40 and 60, 20 and 25 px wide,
        // give start 40 and size 45. Without a match the size stays 0, which rectOf turns into an
        // empty rectangle.
        if (span.size == 0)
            span.start = band.start;
        span.size = band.end() - span.start;
    }
    return span;
}

bool isBlank(const Cell& cell) {
    return cell.text().isEmpty() && cell.type() == cell_type::normal && !cell.has(property::bitmap | property::icon);
}

// Relies on the tiles being in row order, left to right, so that the next tile is the right-hand
// neighbour. Only single-line text that is neither right-aligned nor centred spreads, and never
// from a heading.
void letTextsOverlap(std::vector<Tile>& tiles) {
    for (auto tile = tiles.begin(); tile != tiles.end(); ++tile) {
        const Cell& cell = tile->cell;
        if (!tile->range.start.isData() || isBlank(cell) || cell.type() != cell_type::normal || cell.isMultiLine() ||
            (cell.alignment() & (align::right | align::center)))
            continue;
        for (auto next = tile + 1; next != tiles.end() && isBlank(next->cell); ++next) {
            // QRect::topRight is the last pixel inside, hence the 1. A tile at x 10, 50 wide, ends
            // at 59, so its neighbour must start at 60; after taking in 30 px, the next must start
            // at 90. A gap or a new row ends the run.
            if (next->rect.topLeft() != tile->rect.topRight() + QPoint(tile->overlap + 1, 0))
                break;
            tile->overlap += next->rect.width();
        }
    }
}

class ScenePainter {
public:
    // Keeps references to the scene and palette, so both must outlive it. heading_ is mixed from
    // base_, which therefore has to be declared before it.
    ScenePainter(QPainter& painter, const Scene& scene, const QPalette& palette)
        : painter_(painter), scene_(scene), palette_(palette), font_(painter.font()),
          base_(palette.color(QPalette::Base)), text_(palette.color(QPalette::Text)),
          accent_(palette.color(QPalette::Active, QPalette::Highlight)),
          heading_(mixed(base_, palette.color(QPalette::Window), 0.8F)),
          hairline_(1 / painter.device()->devicePixelRatioF()) {}

    void paintGround(const Tile& tile) {
        const QColor back = backColorOf(tile);
        const bool heading = !tile.range.start.isData();
        // A ground in the base colour is not filled, so what the painter already holds there stays
        // visible.
        if (back != base_)
            painter_.fillRect(tile.rect, back);
        // Headings keep their lines even when grid lines are switched off.
        if (heading || scene_.gridLines)
            paintEdges(tile.rect, border::right | border::bottom, hairline_,
                       mixed(back, text_, heading ? 0.2F : 0.13F));

        const int bits = tile.cell.border();
        if (bits == 0)
            return;
        // The sides come in three groups of four bits: unshifted for a hairline, shifted by 4 for
        // 2 px and by 8 for 3 px. Wider edges are painted later and cover thinner ones.
        paintEdges(tile.rect, bits, hairline_, mixed(back, text_, scene_.gridLines ? 0.5F : 0.15F));
        paintEdges(tile.rect, bits >> 4, 2, text_);
        paintEdges(tile.rect, bits >> 8, 3, text_);
        if (bits & (border::raised | border::recessed)) {
            // Raised puts the light colour on the left and top; recessed swaps light and dark. If
            // both bits are set, raised wins.
            const bool raised = bits & border::raised;
            paintEdges(tile.rect, border::left | border::top, 1,
                       palette_.color(raised ? QPalette::Light : QPalette::Dark));
            paintEdges(tile.rect, border::right | border::bottom, 1,
                       palette_.color(raised ? QPalette::Dark : QPalette::Light));
        }
    }

    void paintContent(const Tile& tile, const CellType& type) {
        const Cell& cell = tile.cell;
        if (const QColor color = textColorOf(tile); color != painter_.pen().color())
            painter_.setPen(color);
        if (cell.font())
            painter_.setFont(*cell.font());
        // Only the content gets the widened rectangle; ground and edges keep to the tile's own.
        type.paint({painter_, palette_, tile.rect.adjusted(0, 0, tile.overlap, 0), tile.range.start,
                    tile.current && scene_.focused},
                   cell);
        // Without this the next tile that has no font of its own would inherit this one.
        if (cell.font())
            painter_.setFont(font_);
    }

    /// Strong where typing would go in, faint otherwise.
    void paintCurrentMark(const Tile& tile) {
        constexpr int allSides = border::left | border::top | border::right | border::bottom;
        // The heavy mark looks the same with or without focus and on read-only cells.
        if (scene_.heavyMark)
            return paintEdges(tile.rect, allSides, 2, text_);
        const bool ready = scene_.focused && !tile.cell.readOnly();
        paintEdges(tile.rect, allSides, ready ? 2 : 1, scene_.focused ? accent_ : mixed(base_, text_, 0.35F));
    }

private:
    // A selected cell's own highlight colour is used unmixed. Otherwise selection tints the cell's
    // colour, or the default ground, with the accent: 30 % with focus, 18 % without.
    QColor backColorOf(const Tile& tile) const {
        const Cell& cell = tile.cell;
        if (tile.selected && cell.has(property::highlightBackColor))
            return cell.highlightBackColor();
        const QColor own = cell.has(property::backColor) ? cell.backColor()
                           : tile.range.start.isData()   ? base_
                                                         : heading_;
        return tile.selected ? mixed(own, accent_, scene_.focused ? 0.3F : 0.18F) : own;
    }

    QColor textColorOf(const Tile& tile) const {
        const Cell& cell = tile.cell;
        // In a disabled view this overrides the cell's own and highlight text colours.
        if (palette_.currentColorGroup() == QPalette::Disabled)
            return text_;
        if (tile.selected && cell.has(property::highlightTextColor))
            return cell.highlightTextColor();
        return cell.has(property::textColor) ? cell.textColor() : text_;
    }

    void paintEdges(const QRectF& rect, int sides, qreal width, const QColor& color) {
        if (sides & border::left)
            painter_.fillRect(QRectF(rect.left(), rect.top(), width, rect.height()), color);
        if (sides & border::top)
            painter_.fillRect(QRectF(rect.left(), rect.top(), rect.width(), width), color);
        if (sides & border::right)
            painter_.fillRect(QRectF(rect.right() - width, rect.top(), width, rect.height()), color);
        if (sides & border::bottom)
            painter_.fillRect(QRectF(rect.left(), rect.bottom() - width, rect.width(), width), color);
    }

    QPainter& painter_;
    const Scene& scene_;
    const QPalette& palette_;
    const QFont font_;
    const QColor base_, text_, accent_, heading_;
    const qreal hairline_;  ///< one pixel of the device
};

}  // namespace

QColor mixed(const QColor& from, const QColor& to, float share) {
    // The cast drops the fraction: 100 to 201 at 0.5 gives 100 + 50 = 150. Alpha is not mixed, and
    // the result is opaque.
    const auto mix = [share](int a, int b) { return a + static_cast<int>(static_cast<float>(b - a) * share); };
    return {mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())};
}

const Band* bandAt(std::span<const Band> bands, int pixel) {
    // Only ends are compared, so the bands must be in ascending order and adjoin. With ends at 40
    // and 60, pixel 40 belongs to the second. A negative pixel would match the first band, hence
    // the separate test.
    const auto found = std::ranges::find_if(bands, [pixel](const Band& band) { return pixel < band.end(); });
    return pixel < 0 || found == bands.end() ? nullptr : &*found;
}

QRect rectOf(Range range, std::span<const Band> cols, std::span<const Band> rows) {
    const Band across = spanOf(range.start.col, range.end.col, cols);
    const Band down = spanOf(range.start.row, range.end.row, rows);
    return across.size > 0 && down.size > 0 ? QRect(across.start, down.start, across.size, down.size) : QRect();
}

Scene composeScene(Sheet& sheet, std::span<const Band> cols, std::span<const Band> rows,
                   const std::function<Cell(Position)>& fetch) {
    Scene scene{.gridLines = sheet.options.gridLines, .heavyMark = sheet.options.heavyMark};
    scene.tiles.reserve(cols.size() * rows.size());
    std::vector<Range> joins;
    // Row by row, left to right, is the order letTextsOverlap depends on.
    for (const Band& row : rows) {
        for (const Band& col : cols) {
            const Position at{col.index, row.index};
            // The first visible cell of a join makes the tile for all of it; the others are
            // skipped before they are fetched.
            if (std::ranges::any_of(joins, [at](const Range& join) { return join.contains(at); }))
                continue;
            Tile tile{{at, at}, {col.start, row.start, col.size, row.size}, fetch(at)};
            if (at.col < 0 && at.row < 0 && !tile.cell.has(property::text)) {
                // An empty corner is one piece, however many headings meet in it.
                tile.range = {at, {-1, -1}};
                tile.rect = rectOf(tile.range, cols, rows);
                joins.push_back(tile.range);
            } else if (const std::optional<Join> join = tile.cell.join(); join && sheet.options.joins) {
                // A join may exist only in what `fetch` answers, so the sheet cannot be asked.
                const Position origin = join->origin ? at : Position{at.col + join->cols, at.row + join->rows};
                const bool exists = sheet.cols().contains(origin.col) && sheet.rows().contains(origin.row);
                Cell first = origin == at || !exists ? tile.cell : fetch(origin);
                const Join extent = first.join().value_or(Join{});
                const Range range{origin, {origin.col + extent.cols, origin.row + extent.rows}};
                // Both cells must agree: the one found has to be an origin and its range has to
                // reach this cell. Otherwise the cell stays a tile of its own.
                if (extent.origin && range.contains(at)) {
                    tile = {range, rectOf(range, cols, rows), std::move(first)};
                    joins.push_back(range);
                }
            }
            scene.tiles.push_back(std::move(tile));
        }
    }
    if (sheet.options.overlap)
        letTextsOverlap(scene.tiles);
    return scene;
}

// The pointers lead into scene.tiles, so they hold only while the scene lives and that vector is
// unchanged.
std::vector<const Tile*> shortenedTiles(const Scene& scene, const QFont& font) {
    std::vector<const Tile*> shortened;
    for (const Tile& tile : scene.tiles) {
        const Cell& cell = tile.cell;
        if (cell.type() != cell_type::normal || cell.isMultiLine() || cell.text().isEmpty() ||
            cell.has(property::bitmap | property::icon))
            continue;
        const QFontMetricsF metrics(cell.font() ? *cell.font() : font);
        // The overlap counts as room here, just as it does in paintContent.
        const QRect room = textRoom(tile.rect.adjusted(0, 0, tile.overlap, 0), cell, tile.range.start);
        if (metrics.horizontalAdvance(cell.text()) > room.width())
            shortened.push_back(&tile);
    }
    return shortened;
}

void paintScene(QPainter& painter, const Scene& scene, const QPalette& palette,
                std::span<const std::shared_ptr<CellType>> types) {
    static const CellType plainText;
    ScenePainter scenePainter(painter, scene, palette);
    for (const Tile& tile : scene.tiles)
        scenePainter.paintGround(tile);
    for (const Tile& tile : scene.tiles) {
        // As an unsigned index, a negative type becomes too large and falls back to plain text, as
        // does a null entry.
        const auto type = static_cast<std::size_t>(tile.cell.type());
        scenePainter.paintContent(tile, type < types.size() && types[type] ? *types[type] : plainText);
        if (tile.current)
            scenePainter.paintCurrentMark(tile);
    }
}

}  // namespace grid
