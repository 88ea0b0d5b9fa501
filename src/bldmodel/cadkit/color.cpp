#include "bldmodel/cadkit/color.h"

#include <array>

namespace cadkit {

bool isStorableColor(int number) {
    return (number >= 0 && number <= kByLayer) || (number >= kFirstDisplayColor && number <= kLastDisplayColor);
}

int dxfColorNumber(Color color) {
    // The display colours 9000-9008 in order.
    static constexpr std::array<int, 9> written{252, 14, 94, 54, 174, 214, 134, 253, 0};
    if (color.number >= kFirstDisplayColor && color.number <= kLastDisplayColor)
        return written[color.number - kFirstDisplayColor];
    // Reading holds white as 0 (and "by block" as 9008); written back it is white again.
    if (color.number == 0)
        return kWhite;
    return color.number;
}

std::array<float, 3> wq_color_index_to_rgb(int index) {
    static constexpr std::array<std::array<float, 3>, 10> first{{{0, 0, 0},
                                                                 {1, 0, 0},
                                                                 {1, 1, 0},
                                                                 {0, 1, 0},
                                                                 {0, 1, 1},
                                                                 {0, 0, 1},
                                                                 {1, 0, 1},
                                                                 {1, 1, 1},
                                                                 {1, 0.5f, 0.35f},
                                                                 {1, 0.5f, 0.35f}}};
    if (index >= 250)
        return {1, 0.5f, 0.35f};
    if (index >= 0 && index <= 9)
        return first[static_cast<std::size_t>(index)];
    static constexpr std::array<float, 5> values{1.0f, 0.65f, 0.5f, 0.3f, 0.15f};
    float h = static_cast<float>(index - 10) / 10.0f;
    if (h >= 24)
        h -= 24;
    h /= 4;
    const int sector = static_cast<int>(h);
    const float f = h - static_cast<float>(sector);
    const int digit = ((index % 10) + 10) % 10;
    const float v = values[static_cast<std::size_t>(digit / 2)];
    const float sigma = index % 2 != 0 ? 0.5f : 1.0f;
    const float p = v * (1 - sigma);
    const float q = v * (1 - f * sigma);
    const float t = v * (1 - (1 - f) * sigma);
    switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    case 5: return {v, p, q};
    default: return {0, 0, 0};
    }
}

std::array<std::uint8_t, 3> colorIndexBytes(int index) {
    const auto rgb = wq_color_index_to_rgb(index);
    std::array<std::uint8_t, 3> bytes{};
    for (std::size_t i = 0; i < 3; ++i)
        bytes[i] = static_cast<std::uint8_t>(rgb[i] * 255.0f);
    return bytes;
}

}  // namespace cadkit
