/// Fills pages with blocks.
#pragma once

#include "platform/report/layout/block.h"

#include <functional>

namespace report {

class Paginator {
public:
    /// What surrounds the blocks of a page.
    struct Frame {
        std::function<Block()> header;
        std::function<Block()> footer;
        std::function<int()> footerHeight;
        std::function<void()> pageEnded;
        std::function<bool()> isCancelled;
    };

    Paginator(Document& document, Frame frame);

    void add(Block block);
    /// Ends the last page. A document without any block still gets one.
    void finish();

private:
    void placeWaiting();
    void place(Block block);
    void put(Block block);
    void openPage();
    void closePage();
    int room() const { return bottom_ - y_; }

    Document& document_;
    Frame frame_;
    std::vector<Block> waiting_;  ///< for the block that they are kept with
    Block page_;
    std::vector<ContentsEntry> pageContents_;
    bool open_ = false;
    bool fresh_ = true;  ///< nothing but heads is on the page
    int y_ = 0;
    int top_ = 0;
    int bottom_ = 0;
};

}  // namespace report
