#include "printout/frame/page_bands.h"

#include "platform/core/paths.h"
#include "platform/forms/picture_file.h"

namespace printout {
namespace {

using report::contentWidth;

constexpr report::Stroke ruleStroke{report::colors::ink, 10};
/// Enough for the whole width at 300 dots per inch. A photograph would otherwise swell every export.
constexpr QSize largestLogo(2100, 1000);
/// Where the header's text begins as the layout is drawn, before a layout moves it.
constexpr int designLeft = 1474;

}  // namespace

zqrptHeader_t_::zqrptHeader_t_(int layout, const QString& text, const QString& moduleLine, const QImage& logo) {
    // Another layout number than the three moves nothing: the text and the empty frame stand where they were drawn.
    const bool known = layout >= heOhneLogo && layout <= heKompKopfGrafik;
    const int left = !known ? designLeft : layout == heMitLogo ? 1470 : 0;
    detail.height = headerHeight;
    detail.rule(5, ruleStroke);
    if (layout == heMitLogo || !known)
        detail.frame({0, 113, 1420, 1420}).stroke.color = report::colors::hairline;
    if (layout == heMitLogo)
        detail.picture({100, 200, 1220, 1246}, logo);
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
    const QString file = core::resolvePath(given ? path : core::joinPath(core::programFolder(), fallbackName));
    // Drawings are rendered as large as a logo may be, so that they print sharp.
    const forms::PictureFile picture = forms::readPicture(file, largestLogo);
    QImage logo = picture.image;
    if (logo.width() > largestLogo.width() || logo.height() > largestLogo.height())
        logo = logo.scaled(largestLogo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return logo;
}

}  // namespace printout
