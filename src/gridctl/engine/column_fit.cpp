/*
 * Turns base widths and the room at hand into pixel widths for a list or a tree, without touching
 * the grid itself. Both fits first set aside the scroll bar's room and any fixed parts, then share
 * the rest by base width. Shares are rounded down, so one column is corrected at the end to make
 * the sum come out.
 */
#include "gridctl/engine/column_fit.h"

#include <algorithm>
#include <numeric>

namespace gridctl {
namespace {

constexpr int treeButtonWidth = 20;

// With a bar of 16, an area of 400 beside the bar and one of 416 without it both leave 400 to
// share.
int absentBar(FitRoom room) {
    return room.barShown ? 0 : room.barWidth;
}

// A base width of 100 out of 300 gets 116 of 350 pixels. The least is 1, because 0 would hide the
// column; `baseSum` must not be 0.
int share(int baseWidth, int free, int baseSum) {
    const float factor = static_cast<float>(free) / static_cast<float>(baseSum);
    return std::max(static_cast<int>(static_cast<float>(baseWidth) * factor), 1);
}

}  // namespace

std::vector<int> fitColumns(std::span<const FitColumn> columns, FitRoom room) {
    const int total = room.area - absentBar(room);
    std::vector<int> widths;
    int free = total;
    int baseSum = 0;
    int last = -1;
    for (const FitColumn& column : columns) {
        widths.push_back(column.width);
        if (column.width == 0)
            continue;
        last = static_cast<int>(widths.size()) - 1;
        if (column.fixed)
            free -= column.baseWidth;
        else
            baseSum += column.baseWidth;
    }
    if (last < 0)
        return widths;
    // If all shown columns are fixed, the last one gives way: two of 250 in a total of 400 become
    // 250 and 150.
    if (baseSum == 0) {
        baseSum = columns[last].baseWidth;
        free += baseSum;
    }
    if (baseSum <= 0 || free <= 0)
        return widths;

    for (int col = 0; col <= last; ++col)
        if (widths[col] > 0)
            widths[col] = columns[col].fixed ? columns[col].baseWidth : share(columns[col].baseWidth, free, baseSum);
    // Three equal columns in 400 get 133 each, and the last is raised to 134.
    if (const int before = std::accumulate(widths.begin(), widths.begin() + last, 0); before < total)
        widths[last] = total - before;
    widths[last] += absentBar(room);
    return widths;
}

std::vector<int> fitTreeColumns(int captionWidth, std::span<const int> valueBaseWidths, int unitWidth, FitRoom room) {
    const int shared = room.area - absentBar(room) - treeButtonWidth - unitWidth;
    // The caption gets its whole width while the values keep some room. Only where they would get none does it
    // give way, down to half the room, so that a few values stay readable beside a long caption.
    constexpr int leastValueWidth = 60;
    if (shared - captionWidth <= 0) {
        const int leastForValues = leastValueWidth * static_cast<int>(valueBaseWidths.size());
        // With 300 shared, a caption of 350 and two values, the caption gets 180. With five values
        // half the room is more, so it gets 150.
        captionWidth = std::min(captionWidth, std::max({shared - leastForValues, shared / 2, 1}));
    }

    const int free = shared - captionWidth;
    const int baseSum = std::max(std::accumulate(valueBaseWidths.begin(), valueBaseWidths.end(), 0), 1);
    std::vector<int> widths{treeButtonWidth, captionWidth};
    int rest = free;
    for (const int baseWidth : valueBaseWidths) {
        widths.push_back(baseWidth > 0 ? share(baseWidth, free, baseSum) : 0);
        rest -= widths.back();
    }
    // Shares raised to 1 can make `rest` negative, hence the lower limit. An absent bar's room
    // goes to the unit column, or to this one if there are no units.
    widths.back() = std::max(widths.back() + rest, 1) + (unitWidth > 0 ? 0 : absentBar(room));
    widths.push_back(unitWidth > 0 ? unitWidth + absentBar(room) : 0);
    return widths;
}

}  // namespace gridctl
