/// Widths for some neighbouring columns. Hidden ones stay hidden, and base widths stay as they are.
#pragma once

namespace grid {

class GridView;

/// Scales the columns in proportion until they fill the cell area. False if they do not exist.
bool fitToCellArea(GridView& view, int firstCol, int lastCol);

/// Makes each column as wide as its widest text among the first `rows` rows; 0 looks at all rows.
bool fitToTexts(GridView& view, int firstCol, int lastCol, int rows, bool withHeadings);

}  // namespace grid
