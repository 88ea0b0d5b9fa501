/*
 * Turns palette numbers into colours. paletteColor finds the range an index lies in, subtracts
 * that range's base and passes the rest to rainbowColor, dxfColor or the bank table; what no range
 * takes is looked up in a short list of fixed colours. Only the rainbow range is closed at the
 * top, so the order of the tests decides which range gets an index.
 */
#include "netview/palette.h"

#include "bldmodel/document/document.h"
#include "bldmodel/records/settings.h"

#include <algorithm>
#include <array>

namespace netview {

namespace {

/// The 16 colours of both banks: black, red (supply), green, orange, cyan, blue (return), magenta, the
/// greys, their darker kinds and the highlight last.
constexpr std::array<QRgb, 16> bank = {
    0x000000, 0xE00000, 0x00A000, 0xFF8C00, 0x00B0C0, 0x0040E0, 0xC000C0, 0xC0C0C0,
    0x808080, 0x800000, 0x006000, 0x808000, 0x000080, 0x600060, 0x006060, 0xFFC000,
};

}  // namespace

QColor rainbowColor(std::int32_t p) {
    // One rule for the screen and the drawing export.
    const std::int32_t rgb = bldmodel::Zq3dData_t_::getColorZqRainbow(p);
    // Red sits in the lowest byte here, while QRgb keeps it in bits 16 to 23; passing the number
    // on whole would swap red and blue.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QColor dxfColor(std::int32_t index) {
    switch (index) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(255, 255, 0);
    case 3: return QColor(0, 255, 0);
    case 4: return QColor(0, 255, 255);
    case 5: return QColor(0, 0, 255);
    case 6: return QColor(255, 0, 255);
    case 8: return QColor(128, 128, 128);
    case 9: return QColor(192, 192, 192);
    default: break;
    }
    if (index >= 10 && index <= 249) {
        // Ten indices share a hue: 35 gives hue 30, shade 5, so value 175 and, being odd, the
        // paler saturation 128.
        const int hue = ((index - 10) / 10) * 15;
        const int shade = (index - 10) % 10;
        const int value = 255 - (shade / 2) * 40;
        const int saturation = shade % 2 == 0 ? 255 : 128;
        return QColor::fromHsv(hue % 360, saturation, value);
    }
    if (index >= 250 && index <= 255) {
        const int grey = 51 + (index - 250) * 40;
        return QColor(grey, grey, grey);
    }
    // Index 7 ends here as black, as do 0 and whatever lies outside 1 to 255.
    return QColor(0, 0, 0);
}

QColor paletteColor(std::int32_t index) {
    if (index >= bldmodel::ZqRainBowPaletteBase &&
        index <= bldmodel::ZqRainBowPaletteBase + bldmodel::ZqRainBowColor_white)
        return rainbowColor(index - bldmodel::ZqRainBowPaletteBase);
    if (index >= Palette_DxfBase)
        return dxfColor(index - Palette_DxfBase);
    if (index >= Palette_SecondBank)
        return QColor(bank[std::size_t(index - Palette_SecondBank)]);
    if (index == Palette_Background)
        return QColor(0xB4, 0xB4, 0xB4);
    if (index >= Palette_FirstBank)
        return QColor(bank[std::size_t(index - Palette_FirstBank)]);
    switch (index) {
    case 0: return QColor(0, 0, 0);
    case 1: return QColor(255, 255, 255);
    case Palette_Red: return QColor(230, 0, 0);
    case Palette_Green: return QColor(0, 170, 0);
    case Palette_Cyan: return QColor(0, 180, 200);
    case Palette_Blue: return QColor(0, 0, 230);
    default: return QColor(0, 0, 0);
    }
}

}  // namespace netview
