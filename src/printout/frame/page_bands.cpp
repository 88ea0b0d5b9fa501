#include "printout/frame/page_bands.h"

#include "platform/core/paths.h"
#include "platform/forms/picture_file.h"

namespace printout {
namespace {

using report::contentWidth;

constexpr report::Stroke ruleStroke{report::colors::ink, 10};
/// Enough for the whole width at 300 dots per inch. A photograph would otherwise swell every export.
constexpr QSize largestLogo(2100, 1000);
/// The header's text and module line as the layout is drawn, before a layout moves them (twips).
constexpr report::Box designText{1474, 113, 8504, 1191};
constexpr report::Box designModuleLine{1474, 1304, 6917, 227};
/// The logo's frame, and the text's left edge beside it.
constexpr report::Box logoFrame{0, 113, 1420, 1420};
constexpr int besideLogo = logoFrame.left + logoFrame.width + 50;
constexpr int movedTextHeight = 1190;
/// Where the logo stands in its frame, and where the picture that forms the whole header stands.
constexpr report::Box logoBox{100, 213, 1217, 1247};
constexpr report::Box wideLogoBox{0, 113, contentWidth, 1000};
const QString cannotShowLogo = QStringLiteral("Die Bilddatei kann nicht angezeigt werden.");

/// The logo in its place or, where its file cannot be shown, the words that say so.
void placeLogo(report::Section& detail, const report::Box& box, const HeaderLogo& logo) {
    if (logo.cannotShow)
        detail.label(box, cannotShowLogo).size(8).centered().middle().fixed();
    else
        detail.picture(box, logo.image);
}

}  // namespace

zqrptHeader_t_::zqrptHeader_t_(int layout, const QString& text, const QString& moduleLine, const HeaderLogo& logo) {
    // Another layout number than the three moves nothing: the text and the empty frame stand where they were drawn.
    const bool known = layout >= heOhneLogo && layout <= heKompKopfGrafik;
    report::Box textBox = designText;
    report::Box moduleBox = designModuleLine;
    if (layout == heOhneLogo)
        textBox = {logoFrame.left, designText.top, contentWidth, movedTextHeight};
    else if (layout == heMitLogo)
        textBox = {besideLogo, designText.top, contentWidth - besideLogo, movedTextHeight};
    if (layout == heOhneLogo || layout == heKompKopfGrafik)
        moduleBox.left = logoFrame.left;

    detail.height = headerHeight;
    detail.rule(5, ruleStroke);
    if (layout == heMitLogo || !known)
        detail.frame(logoFrame).stroke.color = report::colors::hairline;
    if (layout == heMitLogo)
        placeLogo(detail, logoBox, logo);
    if (layout == heKompKopfGrafik)
        placeLogo(detail, wideLogoBox, logo);
    else
        detail.field(textBox, text).size(9).fixed();
    detail.field(moduleBox, moduleLine).bold().fixed();
    detail.rule(headerHeight - 180 - ruleStroke.width, ruleStroke);
}

zqrptFooter_t_::zqrptFooter_t_(const QString& left, const QString& page) {
    constexpr int pageWidth = 2457;
    detail.height = footerHeight;
    detail.rule(5, ruleStroke);
    detail.field({0, 70, 6633, 283}, left).size(8).middle().fixed();
    // Flush with the right edge.
    detail.field({contentWidth - pageWidth, 94, pageWidth, 237}, page).size(8).right().middle().fixed();
    detail.rule(footerHeight - ruleStroke.width - 1, ruleStroke);
}

HeaderLogo loadLogo(const QString& path, const QString& fallbackName) {
    const bool given = !path.isEmpty() && core::fileExists(path);
    const QString file = core::resolvePath(given ? path : core::joinPath(core::programFolder(), fallbackName));
    // Drawings are rendered as large as a logo may be, so that they print sharp.
    const forms::PictureFile picture = forms::readPicture(file, largestLogo);
    HeaderLogo logo{picture.image, picture.state == forms::PictureFile::State::CannotShow};
    if (logo.image.width() > largestLogo.width() || logo.image.height() > largestLogo.height())
        logo.image = logo.image.scaled(largestLogo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return logo;
}

}  // namespace printout
