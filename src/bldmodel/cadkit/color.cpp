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
    return color.number;
}

}  // namespace cadkit
