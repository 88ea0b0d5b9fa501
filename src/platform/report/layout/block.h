/// A band that has been formatted: the unit in which pages are filled.
#pragma once

#include "platform/report/document.h"

namespace report {

struct Block {
    int height = 0;
    std::vector<Item> items;  ///< measured from the block's top left corner
    bool newPageBefore = false;
    bool keepWithNext = false;
    std::vector<QStringList> contents;
    /// The column heads and the like that go above it if it opens a page.
    std::vector<std::shared_ptr<const Block>> repeatedHeads;

    /// Adds the items of `other`, moved by `left` and `top`.
    void paste(std::vector<Item> other, int left, int top);
    /// Takes as much off the top as fits into `room` without cutting through a line of text or a picture.
    Block takeTop(int room);
};

}  // namespace report
