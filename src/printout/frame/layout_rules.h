/// Adjustments that reports make to their own layouts while they run.
#pragma once

class QWidget;

namespace report {
class Report;
class Section;
}  // namespace report

namespace printout::modARCommon {

/// True while the export dialog is open.
extern bool bExportActive;

/// For a before-print event: draws the fields, labels and lines of a row out to the band's lower edge.
void SetControlHeights(report::Section& section);

/// Makes the window as large as the desktop's work area.
void MoveToWorkArea(QWidget& window);

/// Whether "Arial Narrow", or a font of the same widths, is installed. Asked once.
bool hasArialNarrow();
/// Without that font, its texts get a smaller "Arial", so that they still fit.
void ReplaceArialNarrow(report::Report& report, bool isInstalled = hasArialNarrow());

}  // namespace printout::modARCommon
