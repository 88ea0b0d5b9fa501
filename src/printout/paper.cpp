/*
 * Turns a printer's page layout into the page of a report, measured in twips. defaultPrinter
 * supplies a printer whose layout can be handed to pageSettingsFor. There the wanted margins come
 * in millimetres and the layout's in points, so both are converted before they are compared.
 */
#include "printout/paper.h"

#include "platform/core/locale.h"
#include "platform/core/twips.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace printout {
namespace {

constexpr double twipsPerOptionMillimetre = 56.7;
/// What is left free on paper that no printer has described, in millimetres.
constexpr QMarginsF plainPaperMargins(5, 10, 5, 10);

int twipsOf(double points) {
    return core::roundToInt(points * core::twipsPerPoint);
}

}  // namespace

std::unique_ptr<QPrinter> defaultPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (QPrinterInfo(*printer).isNull())
        printer->setPageLayout(
            {QPageSize(QPageSize::A4), QPageLayout::Portrait, plainPaperMargins, QPageLayout::Millimeter});
    return printer;
}

report::PageSettings pageSettingsFor(const QPageLayout& layout, double leftMargin, double topMargin) {
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    const QMarginsF unprintable = layout.margins(QPageLayout::Point);
    // The larger of the wanted and the unprintable margin wins, plus one twip: 20 mm against 12
    // points gives max(1134, 240) + 1 = 1135.
    const auto margin = [](double millimetres, double leastPoints) {
        return std::max(core::roundToInt(millimetres * twipsPerOptionMillimetre), twipsOf(leastPoints)) + 1;
    };
    report::PageSettings page{.width = twipsOf(paper.width()),
                              .height = twipsOf(paper.height()),
                              .leftMargin = margin(leftMargin, unprintable.left()),
                              .topMargin = margin(topMargin, unprintable.top()),
                              .rightMargin = margin(0, unprintable.right()),
                              .bottomMargin = margin(0, unprintable.bottom())};

    // One factor for all six lengths keeps the page's proportions while making room for the band
    // indent and the content. Paper that is wide enough keeps its true size.
    const double enlargement = static_cast<double>(bandIndent + report::contentWidth) / page.printableWidth();
    if (enlargement > 1)
        for (int* length :
             {&page.width, &page.height, &page.leftMargin, &page.topMargin, &page.rightMargin, &page.bottomMargin})
            *length = core::roundToInt(*length * enlargement);
    return page;
}

}  // namespace printout
