#include "platform/report/layout/block.h"

#include "platform/report/layout/text_layout.h"

namespace report {
namespace {

bool canBeCut(const Item& item) {
    return std::holds_alternative<FillItem>(item) || std::holds_alternative<LineItem>(item) ||
           std::holds_alternative<TextItem>(item);
}

/// The lowest height up to `cut` at which nothing is in the way; 0 or less if there is none.
int clearCut(const std::vector<Item>& items, int cut) {
    for (int before = cut + 1; cut != before && cut > 0;) {
        before = cut;
        const auto avoid = [&](int top, int height) { cut = top < cut && cut < top + height ? top : cut; };
        for (const Item& item : items) {
            if (const auto* text = std::get_if<TextItem>(&item))
                for (const TextLine& line : text->lines)
                    avoid(text->box.top + line.top, lineHeightOf(text->font));
            if (!canBeCut(item))
                avoid(boxOf(item).top, boxOf(item).height);
        }
    }
    return cut;
}

/// Shortens `item` to what lies above `cut`, and gives the rest.
Item cutOff(Item& item, int cut) {
    Item rest = item;
    const int kept = cut - boxOf(item).top;
    boxOf(item).height = kept;
    boxOf(rest).top = cut;
    boxOf(rest).height -= kept;
    if (auto* text = std::get_if<TextItem>(&item)) {
        std::erase_if(text->lines, [&](const TextLine& line) { return line.top >= kept; });
        std::vector<TextLine>& below = std::get<TextItem>(rest).lines;
        std::erase_if(below, [&](const TextLine& line) { return line.top < kept; });
        for (TextLine& line : below)
            line.top -= kept;
        std::get<TextItem>(rest).number.reset();
    }
    return rest;
}

}  // namespace

void Block::paste(std::vector<Item> other, int left, int top) {
    for (Item& item : other) {
        boxOf(item).left += left;
        boxOf(item).top += top;
    }
    // An empty block takes the items as they are; a full one makes room for all of them at once.
    if (items.empty())
        items = std::move(other);
    else
        items.insert(items.end(), std::make_move_iterator(other.begin()), std::make_move_iterator(other.end()));
}

Block Block::takeTop(int room) {
    const int clear = clearCut(items, room);
    Block top{.height = clear > 0 ? clear : room, .contents = std::exchange(contents, {})};
    std::vector<Item> below;
    for (Item& item : std::exchange(items, {})) {
        if (boxOf(item).top >= top.height) {
            below.push_back(std::move(item));
            continue;
        }
        if (boxOf(item).bottom() > top.height && canBeCut(item))
            below.push_back(cutOff(item, top.height));
        top.items.push_back(std::move(item));
    }
    paste(std::move(below), 0, -top.height);
    height -= top.height;
    return top;
}

}  // namespace report
