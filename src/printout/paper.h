/// From a printer's paper to the page of a report.
#pragma once

#include "platform/report/style.h"

#include <memory>

class QPageLayout;
class QPrinter;

namespace printout {

/// The page header and footer stand this far from the left margin.
inline constexpr int bandIndent = 15;

/// The system's printer. If there is none, one that prints to a PDF file on A4 paper.
std::unique_ptr<QPrinter> defaultPrinter();

/// The margins that the user wants, in millimetres, but no less than the layout's own. On paper that is
/// too narrow for the reports the page is enlarged, and shrinks again when it is printed.
report::PageSettings pageSettingsFor(const QPageLayout& layout, double leftMargin, double topMargin);

}  // namespace printout
