/// Colour numbers as the toolkit holds them, and the numbers that a DXF file gets for them.
#pragma once

namespace cadkit {

/// A colour number. 1-255 are the colour index, 256 is "by layer". 0 is "by block" in an entity as
/// read; after-read processing turns a read 7 into 0 and a read 0 into the internal 9008, so that the
/// display can tell white from black. 9000-9008 are the display's own colours.
struct Color {
    int number = 256;

    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr int kByBlock = 0;
inline constexpr int kByLayer = 256;
inline constexpr int kFirstDisplayColor = 9000;
inline constexpr int kLastDisplayColor = 9008;
/// The display's "by block", which a file holds as 0.
inline constexpr int kDisplayByBlock = 9008;

/// Whether an entity may hold the number: 0-256 and the display colours.
bool isStorableColor(int number);

/// The number written to a file for an entity, layer or dimension style colour: the display colours
/// become index colours, every other number stays.
int dxfColorNumber(Color color);

}  // namespace cadkit
