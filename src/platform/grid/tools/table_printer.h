/// Puts cells of a grid on paper, at the size that they have on screen.
#pragma once

#include "platform/grid/model/position.h"

class QPagedPaintDevice;

namespace grid {

class GridView;

inline constexpr int defaultPrintMargin = 25;

struct PrintOptions {
    int topHeading = 0;  ///< not 0: on every page
    int sideHeading = 0;
    int leftMargin = defaultPrintMargin;  ///< mm, like the other three
    int topMargin = defaultPrintMargin;
    int rightMargin = defaultPrintMargin;
    int bottomMargin = defaultPrintMargin;
    int frames = 1;  ///< not 0: a line around every cell
};

/// Pages run down the rows, and then on to the columns that did not fit. What the sheet does not have of `range`
/// is left out. Throws if the margins leave no room or the device cannot be written.
void printTable(GridView& view, Range range, const PrintOptions& options, QPagedPaintDevice& device);

}  // namespace grid
