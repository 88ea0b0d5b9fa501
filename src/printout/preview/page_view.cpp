/*
 * Lays equally large pages out in rows of columns_ and paints those that the scroll bars bring
 * into the viewport. fitScrollBars derives scale_ from the zoom and the viewport, and the bars'
 * ranges from scale_; pitch and rectOf turn page numbers into pixels with the same figures.
 * Changes of zoom, columns or size go through rearrange, which notes the place, applies the change
 * and returns there. The current page follows scrolling in scrollContentsBy, but goTo has the last
 * word on it.
 */
#include "printout/preview/page_view.h"

#include "platform/core/twips.h"
#include "platform/report/page_painter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace printout {
namespace {

constexpr int gap = 14;  ///< pixels around the pages
constexpr int scrollStep = 40;
// Must stay in ascending order: zoomIn and zoomOut search it by halves, and setZoom takes its ends
// as limits.
constexpr std::array zoomSteps{10, 25, 50, 75, 100, 125, 150, 200, 300, 400};
constexpr QColor desk{0x8e, 0x96, 0xa1};
constexpr QColor shadow{0, 0, 0, 50};
constexpr QColor marker{255, 200, 0, 100};

}  // namespace

PageView::PageView(const report::Document& document, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document) {
    // A bar that came and went would change the width that the zoom is fitted to.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(scrollStep);
    horizontalScrollBar()->setSingleStep(scrollStep);
}

// The scale and the place need no rearranging here, as only the number of rows has to be measured
// again.
void PageView::documentChanged() {
    fitScrollBars();
}

// Negative values are the fitted modes and pass unchanged. Percentages are limited to 10 to 400
// but not rounded to a step, so 15 stays 15.
void PageView::setZoom(int zoom) {
    rearrange([&] { zoom_ = zoom < 0 ? zoom : std::clamp(zoom, zoomSteps.front(), zoomSteps.back()); });
}

int PageView::percent() const {
    return qRound(100 * scale_ * core::twipsPerPixel);
}

void PageView::zoomIn() {
    // The last step is left out of the search, so that a failed search ends on it: 110 goes to
    // 125, and 400 stays 400.
    setZoom(*std::upper_bound(zoomSteps.begin(), zoomSteps.end() - 1, percent()));
}

void PageView::zoomOut() {
    // Starting at the second step leaves one to go back to: 110 finds 125 and returns 100, and 10
    // finds 25 and returns 10.
    setZoom(*(std::lower_bound(zoomSteps.begin() + 1, zoomSteps.end(), percent()) - 1));
}

void PageView::setPagesSideBySide(int count) {
    rearrange([&] {
        columns_ = std::max(count, 1);
        zoom_ = wholePage;
    });
}

Place PageView::place() const {
    const int row = verticalScrollBar()->value() / pitch().height();
    // In a row of several pages the current one is kept if it is in the top row; otherwise the
    // row's first page stands for it.
    const int page = currentPage_ / columns_ == row ? currentPage_ : row * columns_;
    return {page, qRound(verticalScrollBar()->value() % pitch().height() / scale_)};
}

void PageView::goTo(const Place& place) {
    const int page = std::clamp(place.page, 0, std::max(pageCount() - 1, 0));
    // Where a whole row fits into the view, the height on the page is dropped and the row starts
    // at the top.
    const bool seenWhole = pitch().height() <= viewport()->height();
    verticalScrollBar()->setValue(page / columns_ * pitch().height() + (seenWhole ? 0 : qRound(place.top * scale_)));
    // Set after the bar has moved, because moving it calls scrollContentsBy, which would leave the
    // first page of a row as the current one. The signal is sent even if the bar stood still.
    currentPage_ = page;
    Q_EMIT viewChanged();
}

void PageView::highlight(int page, const report::Box& box) {
    highlight_ = {page, box};
    // Leaves a third of the viewport above the box, so that the text before it can be read too.
    goTo({page, std::max(0, box.top - qRound(viewport()->height() / scale_ / 3))});
    horizontalScrollBar()->setValue(page % columns_ * pitch().width() + qRound(box.left * scale_) -
                                    viewport()->width() / 3);
    viewport()->update();
}

QSize PageView::paperSize() const {
    return (QSizeF(document_.page.width, document_.page.height) * scale_).toSize();
}

QSize PageView::pitch() const {
    return paperSize() + QSize(gap, gap);
}

QRect PageView::rectOf(int page) const {
    // Centres rows that are narrower than the viewport; wider ones start at the left and are
    // scrolled.
    const int indent = std::max(0, (viewport()->width() - columns_ * pitch().width() - gap) / 2);
    return {QPoint(indent + gap + page % columns_ * pitch().width() - horizontalScrollBar()->value(),
                   gap + page / columns_ * pitch().height() - verticalScrollBar()->value()),
            paperSize()};
}

void PageView::fitScrollBars() {
    const QSize room = viewport()->size();
    // There is a gap before each column and one after the last. With 1014 pixels and three
    // columns, 1000 / 3 = 333, less 14, leaves 319 for a page.
    const double toWidth = ((room.width() - gap) / columns_ - gap) / static_cast<double>(document_.page.width);
    const double toHeight = (room.height() - 2 * gap) / static_cast<double>(document_.page.height);
    const double perPercent = 0.01 / core::twipsPerPixel;
    scale_ = zoom_ == pageWidth ? toWidth : zoom_ == wholePage ? std::min(toWidth, toHeight) : zoom_ * perPercent;
    // At least one percent, so that a tiny viewport cannot make the scale zero or negative; place
    // and highlight divide by it.
    scale_ = std::max(scale_, perPercent);

    // Rounds up: 7 pages in 3 columns need 3 rows.
    const int rows = (pageCount() + columns_ - 1) / columns_;
    verticalScrollBar()->setPageStep(zoom_ == wholePage ? pitch().height() : room.height() - scrollStep);
    verticalScrollBar()->setRange(0, std::max(0, rows * pitch().height() + gap - room.height()));
    horizontalScrollBar()->setPageStep(room.width());
    horizontalScrollBar()->setRange(0, std::max(0, columns_ * pitch().width() + gap - room.width()));
    viewport()->update();
    Q_EMIT viewChanged();
}

void PageView::rearrange(const std::function<void()>& change) {
    // Read before the change, since place depends on the old scale and columns. If the current
    // page is not the one at the top, its own beginning is kept instead.
    const Place top = place();
    const Place kept = top.page == currentPage_ ? top : Place{currentPage_};
    change();
    fitScrollBars();
    goTo(kept);
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), desk);
    // Begins with the first page of the topmost visible row, so that the rows above cost nothing.
    for (int page = verticalScrollBar()->value() / pitch().height() * columns_; page < pageCount(); ++page) {
        const QRect paper = rectOf(page);
        if (paper.top() > viewport()->height())
            break;
        painter.fillRect(paper.translated(2, 2), shadow);
        painter.fillRect(paper, Qt::white);
        painter.save();
        painter.setClipRect(paper);
        painter.translate(paper.topLeft());
        // From here on the painter counts in twips from the paper's corner, which is what the
        // highlighted box is measured in. restore undoes this and the clipping before the next
        // page.
        painter.scale(scale_, scale_);
        report::paintPage(painter, document_.pages[page]);
        if (highlight_ && highlight_->first == page) {
            const report::Box& box = highlight_->second;
            painter.fillRect(box.left, box.top, box.width, box.height, marker);
        }
        painter.restore();
    }
}

void PageView::resizeEvent(QResizeEvent*) {
    rearrange([] {});
}

void PageView::scrollContentsBy(int, int dy) {
    if (dy != 0) {
        // A row becomes current once it reaches half a page, or half the viewport if that is less:
        // with a viewport of 600 and a pitch of 1000, the second row does at 700.
        const int probe = verticalScrollBar()->value() + std::min(viewport()->height(), pitch().height()) / 2;
        currentPage_ = std::clamp(probe / pitch().height() * columns_, 0, std::max(pageCount() - 1, 0));
        Q_EMIT viewChanged();
    }
    viewport()->update();
}

void PageView::wheelEvent(QWheelEvent* event) {
    if (!event->modifiers().testFlag(Qt::ControlModifier))
        QAbstractScrollArea::wheelEvent(event);
    else if (event->angleDelta().y() > 0)
        zoomIn();
    else if (event->angleDelta().y() < 0)
        zoomOut();
}

void PageView::keyPressEvent(QKeyEvent* event) {
    // End in an empty document asks for page -1, which goTo raises to 0.
    if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)
        goTo({event->key() == Qt::Key_Home ? 0 : pageCount() - 1});
    else
        QAbstractScrollArea::keyPressEvent(event);
}

}  // namespace printout
