/// Colour numbers as the toolkit holds them, and the numbers that a DXF file gets for them.
#pragma once

#include <array>
#include <cstdint>

namespace cadkit {

/// A colour number. 1-255 are the colour index, 256 is "by layer". 0 is "by block" in an entity as
/// read; after-read processing turns a read 7 into 0 and a read 0 into the internal 9008, so that the
/// display can tell white from black. 9000-9008 are the display's own colours.
struct Color {
    int number = 256;

    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr int kByBlock = 0;
/// The index colour white (or black on a light background), held as 0 once read.
inline constexpr int kWhite = 7;
inline constexpr int kByLayer = 256;
inline constexpr int kFirstDisplayColor = 9000;
inline constexpr int kLastDisplayColor = 9008;
/// The display's "by block", which a file holds as 0.
inline constexpr int kDisplayByBlock = 9008;

/// Whether an entity may hold the number: 0-256 and the display colours.
bool isStorableColor(int number);

/// The number written to a file for an entity, layer or dimension style colour: the display colours
/// become index colours, 0 (white as read) becomes 7, every other number stays.
int dxfColorNumber(Color color);

/// Red, green and blue of a colour index, each 0 to 1. Indexes 10-249 run through the hues in
/// steps of ten; the last digit chooses brightness and, odd or even, half or full saturation.
std::array<float, 3> wq_color_index_to_rgb(int index);
/// The same as bytes 0-255, cut toward zero.
std::array<std::uint8_t, 3> colorIndexBytes(int index);

}  // namespace cadkit
