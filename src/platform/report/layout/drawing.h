/// Turns controls into display items.
#pragma once

#include "platform/report/document.h"

#include <span>

namespace report {

/// The lines of a text box, as wide as it is now and as high as they need.
TextItem linesOf(const TextBox& box);
/// The height that `box` needs for `lines`.
int neededHeight(const TextBox& box, const TextItem& lines);

/// Appends what `control` shows between the heights `top` and `bottom` of its band. Sub-reports are not its business.
void drawControl(const Control& control, int top, int bottom, std::vector<Item>& items);

}  // namespace report
