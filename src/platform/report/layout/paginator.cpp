/*
 * Collects blocks that must stay together, then sets them on pages one below the other. add()
 * holds back headings until the block they belong to arrives, placeWaiting() decides whether the
 * group moves to a new page, and place() opens, fills and closes pages as needed. y_ runs from
 * top_ to bottom_, the limits of the body that openPage() sets anew for each page.
 */
#include "platform/report/layout/paginator.h"

#include "platform/core/error.h"

namespace report {
namespace {

/// A page must have room for this much between its header and its footer.
constexpr int leastBodyHeight = 2 * rowHeight;

bool isSpace(const Block& block) {
    return block.items.empty() && block.contents.empty();
}

}  // namespace

Paginator::Paginator(Document& document, Frame frame) : document_(document), frame_(std::move(frame)) {}

void Paginator::add(Block block) {
    if (block.newPageBefore)
        placeWaiting();
    // Space after a heading does not count as what the heading is kept with.
    const bool waits = block.keepWithNext || (isSpace(block) && !waiting_.empty());
    waiting_.push_back(std::move(block));
    if (!waits)
        placeWaiting();
}

void Paginator::finish() {
    placeWaiting();
    if (!open_ && document_.pages.empty())
        openPage();
    closePage();
}

void Paginator::placeWaiting() {
    std::vector<Block> blocks = std::exchange(waiting_, {});
    const bool onlySpace = std::ranges::all_of(blocks, isSpace);
    int together = 0;
    // `together` is the height still to be placed. With 500 left, a heading of 300 and a row of
    // 400 need 700, so the page is closed before the heading.
    for (const Block& block : blocks)
        together += block.height;
    for (Block& block : blocks) {
        // Blocks that no page holds together are placed until the rest of them fits on one.
        const bool moveOn = together > room() && together <= bottom_ - top_ && !onlySpace;
        together -= block.height;
        // A page that shows nothing but heads is not closed, so a wanted page break leaves no
        // empty page behind.
        if (!fresh_ && (block.newPageBefore || moveOn))
            closePage();
        place(std::move(block));
    }
}

void Paginator::place(Block block) {
    if (isSpace(block) && (!open_ || block.height > room())) {
        // Space at a page break is dropped.
        y_ = std::min(y_ + block.height, bottom_);
        return;
    }
    // closePage() does nothing once the run is cancelled, so without this check the loop might
    // never end.
    while (!frame_.isCancelled()) {
        if (!open_) {
            openPage();
            for (const auto& head : block.repeatedHeads)
                if (head->height + leastBodyHeight <= room())
                    put(*head);
        }
        if (block.height <= room()) {
            fresh_ = fresh_ && isSpace(block);
            put(std::move(block));
            return;
        }
        const bool fitsOnNoPage = block.height > bottom_ - top_;
        // On a fresh page the block is cut in any case, as another page would offer no more room.
        // With a body of 10000 and 3000 left, a block of 4000 moves on whole, while one of 12000
        // starts here.
        if (fresh_ || (fitsOnNoPage && room() >= leastBodyHeight))
            put(block.takeTop(room()));
        closePage();
    }
}

void Paginator::put(Block block) {
    // The page is appended only when it closes, so the number of finished pages is its index,
    // counted from 0.
    for (QStringList& path : block.contents)
        pageContents_.push_back({std::move(path), static_cast<int>(document_.pages.size()), y_});
    page_.paste(std::move(block.items), document_.page.leftMargin, y_);
    y_ += block.height;
}

void Paginator::openPage() {
    open_ = true;
    y_ = document_.page.topMargin;
    put(frame_.header());
    top_ = y_;
    bottom_ = document_.page.height - document_.page.bottomMargin - frame_.footerHeight();
    if (room() < leastBodyHeight)
        throw core::Error("Ränder, Kopf- und Fußbereich lassen auf der Seite keinen Platz.");
}

void Paginator::closePage() {
    if (!open_ || frame_.isCancelled())
        return;
    y_ = bottom_;
    put(frame_.footer());
    document_.pages.push_back({std::exchange(page_.items, {})});
    std::ranges::move(std::exchange(pageContents_, {}), std::back_inserter(document_.contents));
    open_ = false;
    fresh_ = true;
    frame_.pageEnded();
}

}  // namespace report
