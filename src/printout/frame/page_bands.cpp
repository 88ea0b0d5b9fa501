#include "printout/frame/page_bands.h"

#include "platform/core/paths.h"

#include <QImageReader>

namespace printout {
namespace {

using report::contentWidth;

constexpr report::Stroke ruleStroke{report::colors::ink, 10};
/// Enough for the whole width at 300 dots per inch. A photograph would otherwise swell every export.
constexpr QSize largestLogo(2100, 1000);

}  // namespace

zqrptHeader_t_::zqrptHeader_t_(Header_t_ layout, const QString& text, const QString& moduleLine, const QImage& logo) {
    const int left = layout == heMitLogo ? 1470 : 0;
    detail.height = headerHeight;
    detail.rule(5, ruleStroke);
    if (layout == heMitLogo) {
        detail.frame({0, 113, 1420, 1420}).stroke.color = report::colors::hairline;
        detail.picture({100, 200, 1220, 1246}, logo);
    }
    if (layout == heKompKopfGrafik)
        detail.picture({0, 113, contentWidth, 1000}, logo);
    else
        detail.field({left, 113, contentWidth - left, 1190}, text).size(9).fixed();
    detail.field({left, 1304, contentWidth - left, 227}, moduleLine).bold().fixed();
    detail.rule(headerHeight - 180 - ruleStroke.width, ruleStroke);
}

zqrptFooter_t_::zqrptFooter_t_(const QString& left, const QString& page) {
    constexpr int pageWidth = 2457;
    detail.height = footerHeight;
    detail.rule(5, ruleStroke);
    detail.field({0, 88, 6633, 283}, left).size(8).middle().fixed();
    detail.field({contentWidth - pageWidth, 88, pageWidth, 283}, page).size(8).right().middle().fixed();
    detail.rule(footerHeight - ruleStroke.width - 1, ruleStroke);
}

QImage loadLogo(const QString& path, const QString& fallbackName) {
    const bool given = !path.isEmpty() && core::fileExists(path);
    QImageReader reader(core::resolvePath(given ? path : core::joinPath(core::programFolder(), fallbackName)));
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (reader.format() == "svg" || size.width() > largestLogo.width() || size.height() > largestLogo.height())
        reader.setScaledSize(size.scaled(largestLogo, Qt::KeepAspectRatio));
    return reader.read();
}

}  // namespace printout
