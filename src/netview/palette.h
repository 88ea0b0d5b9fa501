/// The colour numbers the net's elements draw with, as screen colours.
#pragma once

#include <QColor>

#include <cstdint>

namespace netview {

enum PaletteIndex : std::int32_t {
    Palette_Standard = 2,
    Palette_Red = 4,
    Palette_Green = 6,
    Palette_Cyan = 7,
    Palette_Blue = 8,
    Palette_Background = 18,
    Palette_Highlight = 26,
    Palette_FirstBank = 11,   ///< 11 … 26
    Palette_SecondBank = 27,  ///< 27 … 42, the same colours
    Palette_DxfBase = 43,     ///< 43 + the drawing-exchange colour index
};

/// The screen colour of a rainbow position: red 0, yellow 255, green 383, cyan 510, blue 765; 766 black, 1021
/// white, greys between.
QColor rainbowColor(std::int32_t position);
/// The colour of a palette number; numbers without a colour of their own draw in the standard colour.
QColor paletteColor(std::int32_t index);
/// The colour of an exchange colour index 0 … 255 (1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta,
/// 7 foreground, 8 and 9 greys, then ten shades for every 15° of hue and six greys at the end).
QColor dxfColor(std::int32_t index);

}  // namespace netview
