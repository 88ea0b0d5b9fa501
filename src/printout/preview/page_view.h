/// Shows the pages of a document on a desk that scrolls.
#pragma once

#include "platform/report/document.h"

#include <QAbstractScrollArea>

namespace printout {

/// A height on a page, in twips.
struct Place {
    int page = 0;
    int top = 0;

    bool operator==(const Place&) const = default;
};

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Zoom values beside the percentages.
    static constexpr int pageWidth = -1;
    static constexpr int wholePage = -2;

    /// `document` must outlive the view.
    explicit PageView(const report::Document& document, QWidget* parent = nullptr);

    /// Call when pages have been added or replaced.
    void documentChanged();

    int zoom() const { return zoom_; }
    void setZoom(int zoom);
    /// What the zoom comes to.
    int percent() const;
    /// To the next larger or smaller of the usual percentages.
    void zoomIn();
    void zoomOut();
    void setPagesSideBySide(int count);

    /// From 0.
    int currentPage() const { return currentPage_; }
    /// What is at the top of the view.
    Place place() const;
    void goTo(const Place& place);
    /// Marks a box of a page and brings it into view.
    void highlight(int page, const report::Box& box);

    QSize sizeHint() const override { return {420, 300}; }

Q_SIGNALS:
    /// The current page or the zoom may have changed.
    void viewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int pageCount() const { return static_cast<int>(document_.pages.size()); }
    QSize paperSize() const;
    /// The distance from one row or column of pages to the next.
    QSize pitch() const;
    /// In the viewport.
    QRect rectOf(int page) const;
    void fitScrollBars();
    /// Changes the layout and keeps the place.
    void rearrange(const std::function<void()>& change);

    const report::Document& document_;
    int zoom_ = wholePage;
    int columns_ = 1;
    double scale_ = 0.05;  ///< pixels per twip
    int currentPage_ = 0;
    std::optional<std::pair<int, report::Box>> highlight_;
};

}  // namespace printout
