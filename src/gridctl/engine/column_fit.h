/// Sharing the width of a grid among its columns, in pixels.
///
/// The shares are always worked out as if the vertical scroll bar were there, so that the columns do not jump
/// when it comes and goes; while it is away one column takes its room.
#pragma once

#include <span>
#include <vector>

namespace gridctl {

struct FitRoom {
    int area;  ///< for data cells, as it is now
    int barWidth;
    bool barShown;
};

struct FitColumn {
    int width;  ///< 0 for a hidden column
    int baseWidth;
    bool fixed = false;
};

/// Fixed columns get their base width, the others share the rest in proportion to theirs, and the last takes
/// what rounding leaves.
std::vector<int> fitColumns(std::span<const FitColumn> columns, FitRoom room);

/// The widths of button, caption, values and unit. The values share what the others leave.
std::vector<int> fitTreeColumns(int captionWidth, std::span<const int> valueBaseWidths, int unitWidth, FitRoom room);

}  // namespace gridctl
