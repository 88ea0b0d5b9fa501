/// Twips (1/1440 inch) are the unit of resizer rules, splitter limits and report layouts.
#pragma once

namespace core {

/// Qt's logical pixels are 1/96 inch at every scale factor.
inline constexpr int twipsPerPixel = 15;
inline constexpr double twipsPerPoint = 20;
inline constexpr double twipsPerMillimetre = 1440 / 25.4;

constexpr int toTwips(int pixels) {
    return pixels * twipsPerPixel;
}

constexpr int toPixels(int twips) {
    return (twips + (twips < 0 ? -twipsPerPixel : twipsPerPixel) / 2) / twipsPerPixel;
}

}  // namespace core
