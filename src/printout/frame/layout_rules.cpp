/*
 * Adapts layouts and windows to their surroundings: it stretches the controls of a row,
 * substitutes a missing narrow font and enlarges a window to its screen's work area. The functions
 * do not call on each other's results, and only the stretching heeds the export flag.
 */
#include "printout/frame/layout_rules.h"

#include "platform/report/report.h"

#include <QFontDatabase>
#include <QScreen>
#include <QWidget>

namespace printout::modARCommon {
namespace {

/// Taller than any row; the band cuts off the rest.
constexpr int fullHeight = 2000;
constexpr double replacementSize = 0.8;

}  // namespace

bool bExportActive = false;

void SetControlHeights(report::Section& section) {
    using Kind = report::Control::Kind;
    if (bExportActive)
        return;
    for (const auto& control : section.controls()) {
        // Fields and labels become at least 2000 high, whereas a line is made to end at 2000: with
        // its top at 60 it gets 1940.
        if (control->kind == Kind::Field || control->kind == Kind::Label)
            control->box.height = std::max(control->box.height, fullHeight);
        else if (control->kind == Kind::Line)
            control->box.height = fullHeight - control->box.top;
    }
}

void MoveToWorkArea(QWidget& window) {
    window.setGeometry(window.screen()->availableGeometry());
    window.setWindowState(Qt::WindowMaximized);
}

bool hasArialNarrow() {
    // The static keeps the first answer, so a font installed later is noticed only after a
    // restart.
    static const bool found =
        QFontDatabase::hasFamily("Arial Narrow") || QFontDatabase::hasFamily("Liberation Sans Narrow");
    return found;
}

void ReplaceArialNarrow(report::Report& report, bool isInstalled) {
    if (isInstalled)
        return;
    for (const report::Section* section : report.sections()) {
        for (const auto& control : section->controls()) {
            auto* text = dynamic_cast<report::TextBox*>(control.get());
            // Size 10 becomes 8. The changed family no longer matches, so a second call does not
            // shrink the text again.
            if (text && text->style.font.family.compare(u"Arial Narrow", Qt::CaseInsensitive) == 0)
                text->family("Arial").size(replacementSize * text->style.font.size);
        }
    }
}

}  // namespace printout::modARCommon
