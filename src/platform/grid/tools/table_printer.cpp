/*
 * Splits the columns and the rows of a range into pages separately, then paints each pairing of a
 * column page with a row page. The painter is scaled so that one unit is 1/96 inch, which lets
 * layout, cell sizes and fonts stay in screen pixels. Cells come through the view's fetch, so they
 * print with the same content that they are drawn with.
 */
#include "platform/grid/tools/table_printer.h"

#include "platform/core/error.h"
#include "platform/core/locale.h"
#include "platform/grid/view/grid_view.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace grid {
namespace {

constexpr double millimetresPerInch = 25.4;
constexpr double pixelsPerInch = 96;

using Page = std::vector<Band>;

double pixels(double millimetres) {
    // The default margin of 25 mm comes to about 94.5 pixels.
    return millimetres / millimetresPerInch * pixelsPerInch;
}

/// Every page has the headings and at least one index, and there is always a page.
std::vector<Page> paginate(const Axis& axis, int first, int last, bool withHeadings, double room) {
    // Indexes of size 0 get no band; the others start where the page's last band ends.
    const auto append = [&axis](Page& page, int index) {
        if (axis.size(index) > 0)
            page.push_back({index, page.empty() ? 0 : page.back().end(), axis.size(index)});
    };
    Page headings;
    for (int index = withHeadings ? -axis.headingCount() : 0; index < 0; ++index)
        append(headings, index);

    std::vector<Page> pages{headings};
    for (int index = std::max(first, 0); index <= std::min(last, axis.count() - 1); ++index) {
        const Page& page = pages.back();
        // A page is broken only if it already holds more than its headings, so an index larger
        // than the room still gets a page instead of empty ones before it. With room for 100, a
        // heading of 20 and rows of 30, two rows end at 80; the third would end at 110 and opens
        // the next page.
        if (page.size() > headings.size() && axis.size(index) > 0 && page.back().end() + axis.size(index) > room)
            pages.push_back(headings);
        // Asks for pages.back() again, as push_back may have moved the pages and left `page`
        // dangling.
        append(pages.back(), index);
    }
    return pages;
}

/// A size in points would be scaled twice: by the painter and by the device's resolution.
QFont sizedInPixels(QFont font) {
    font.setPixelSize(QFontInfo(font).pixelSize());
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void paintPage(QPainter& painter, GridView& view, const Page& cols, const Page& rows, bool frames) {
    Scene scene = composeScene(view.sheet(), cols, rows, [&view](Position at) {
        Cell cell = view.fetch(at);
        if (cell.font())
            cell.setFont(std::make_shared<QFont>(sizedInPixels(*cell.font())));
        return cell;
    });
    scene.gridLines = false;
    // Paper is white with black text whatever the screen's colours, and the active group keeps the
    // result independent of the window's focus.
    QPalette paper = view.palette();
    paper.setCurrentColorGroup(QPalette::Active);
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    painter.setFont(sizedInPixels(view.font()));
    paintScene(painter, scene, paper, view.cellTypes());
    if (!frames)
        return;
    painter.setPen(QPen(Qt::black, 0.5));
    painter.setBrush(Qt::NoBrush);
    for (const Tile& tile : scene.tiles)
        painter.drawRect(QRectF(tile.rect));
}

}  // namespace

void printTable(GridView& view, Range range, const PrintOptions& options, QPagedPaintDevice& device) {
    const QPageLayout layout = device.pageLayout();
    const QRectF area =
        layout.fullRect(QPageLayout::Millimeter)
            .marginsRemoved(QMargins(options.leftMargin, options.topMargin, options.rightMargin, options.bottomMargin));
    // Empty also means negative: on paper 210 mm wide, side margins of 105 mm each are already too
    // much.
    if (area.isEmpty())
        throw core::Error(core::localized("Die Seitenränder lassen keinen Platz zum Drucken.",
                                          "The margins leave no room for printing."));
    // The device counts from the corner of what it can print.
    const QPointF corner = area.topLeft() - layout.paintRect(QPageLayout::Millimeter).topLeft();

    QPainter painter;
    if (!painter.begin(&device))
        throw core::Error(
            core::localized("Der Druck konnte nicht gestartet werden.", "Printing could not be started."));
    // At 300 dpi the factor is 3.125, so 96 units cover one inch. The translation comes after it
    // and is therefore given in the scaled units.
    painter.scale(device.logicalDpiX() / pixelsPerInch, device.logicalDpiY() / pixelsPerInch);
    painter.translate(pixels(corner.x()), pixels(corner.y()));

    const Sheet& sheet = view.sheet();
    const std::vector<Page> down =
        paginate(sheet.rows(), range.start.row, range.end.row, options.topHeading != 0, pixels(area.height()));
    bool firstPage = true;
    for (const Page& cols :
         paginate(sheet.cols(), range.start.col, range.end.col, options.sideHeading != 0, pixels(area.width()))) {
        for (const Page& rows : down) {
            // The painter starts on the first page, so a new one is asked for only from the second
            // on.
            if (!std::exchange(firstPage, false))
                device.newPage();
            paintPage(painter, view, cols, rows, options.frames != 0);
        }
    }
}

}  // namespace grid
