/*
 * Turns colour numbers into what a file stores, into RGB and device values, and into slots of the
 * view's 256-entry colour table. Drawing code numbers go through wq_color_slot, whose answer
 * depends on the table mode and on the background colour. The view's ColorState holds the table,
 * and wq_set_display_mode prepares it at most once, as long as pens_enabled is unset. Slot lookup
 * and table swaps belong together: changing one alone changes which colour a number shows.
 */
#include "bldmodel/cadkit/color.h"

#include "bldmodel/cadkit/display.h"

#include <algorithm>
#include <array>
#include <utility>

namespace cadkit {

bool isStorableColor(int number) {
    return (number >= 0 && number <= kByLayer) || (number >= kFirstDisplayColor && number <= kLastDisplayColor);
}

int dxfColorNumber(Color color) {
    // The display colours 9000-9008 in order.
    static constexpr std::array<int, 9> written{252, 14, 94, 54, 174, 214, 134, 253, 0};
    // Comes before the test for 0, so that 9008 is written as 0, "by block", and does not turn
    // white. 9001 becomes 14; numbers outside both cases pass unchanged.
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
    // From 10 to 249 the tens run round the colour circle in 24 steps, four to a sector, and the
    // last digit sets brightness and saturation. Index 95 gives h = 8.5 / 4 = 2.125, so sector 2
    // and f = 0.125; digit 5 gives v = 0.5 and sigma = 0.5, and the result is about (0.25, 0.5,
    // 0.28).
    float h = static_cast<float>(index - 10) / 10.0f;
    if (h >= 24)
        h -= 24;
    h /= 4;
    const int sector = static_cast<int>(h);
    const float f = h - static_cast<float>(sector);
    // The remainder of a negative number is negative or 0 in C++; the added 10 keeps the digit in
    // 0-9 and the lookup in `values` within its five entries.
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
    // The cast drops the fraction: 0.5 becomes 127, not 128.
    for (std::size_t i = 0; i < 3; ++i)
        bytes[i] = static_cast<std::uint8_t>(rgb[i] * 255.0f);
    return bytes;
}

std::uint32_t colorIndexDevice(int index) {
    const auto b = colorIndexBytes(index);
    // Red sits in the lowest byte: index 1 gives 0x0000FF and index 5 gives 0xFF0000.
    return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16);
}

int wq_color_slot(int tableMode, int background, int code) {
    // Slots of the codes 0-7 and of the display colours 9000-9007, computed table first.
    static constexpr std::array<int, 8> computedLow{0, 1, 2, 3, 4, 5, 6, 7};
    static constexpr std::array<int, 8> paletteLow{0, 249, 251, 250, 254, 252, 253, 7};
    static constexpr std::array<int, 8> computedDisplay{252, 14, 94, 54, 174, 214, 134, 253};
    static constexpr std::array<int, 8> paletteDisplay{248, 1, 2, 3, 4, 5, 6, 255};
    // The mode decides where a number lands: 9001 is slot 14 in the computed table but slot 1 in
    // the palette, and code 1 is slot 1 or 249.
    const bool computed = tableMode == kComputedTable;
    if (code >= 0 && code <= 7)
        return (computed ? computedLow : paletteLow)[std::size_t(code)];
    if (code >= 8 && code <= 255)
        return code;
    if (code >= kFirstDisplayColor && code < kLastDisplayColor)
        return (computed ? computedDisplay : paletteDisplay)[std::size_t(code - kFirstDisplayColor)];
    // What is left, 9008 and numbers outside the ranges above, takes a slot chosen by the
    // background. In a computed table prepared with a white background, slot 7 holds black,
    // because wq_set_display_mode swapped it with slot 0.
    if (computed)
        return background == kWhite ? kWhite : 255;
    return background == kWhite ? 0 : kWhite;
}

int wq_color_slot(const DisplayView& view, int code) {
    return wq_color_slot(view.colors.mode, view.background_color, code);
}

int wq_palette_slot_of(const DisplayView& view, int code) {
    return wq_color_slot(view, code);
}

void wq_set_fill_colors(DisplayView& view, int fillMode, int fillColor) {
    view.colors.fill_mode = fillMode;
    view.colors.fill_color = fillColor;
}

void wq_mark_display_mode(DisplayView& view, int /*mode*/) {
    // The mode is ignored. Setting the flag makes a later wq_set_display_mode return at once,
    // leaving table and vertical factor as they are.
    view.colors.pens_enabled = 1;
}

void wq_set_device_background(DisplayView& view, int code) {
    // Up to slot 9 the table's entry; above, the colour of the code itself, even where the slot
    // was taken from the system palette.
    constexpr int lastTableSlot = 9;
    const int slot = wq_color_slot(view, code);
    view.colors.device_background =
        slot <= lastTableSlot ? view.colors.table[std::size_t(slot)] : colorIndexDevice(code);
}

int wq_set_background_color(DisplayView& view, int code) {
    const int previous = view.background_color;
    // Must be stored before the next call, which finds the slot through view.background_color; for
    // 9008 the old background could give another slot.
    view.background_color = code;
    wq_set_device_background(view, code);
    return previous;
}

int wq_color_table_find(const DisplayView& view, std::uint32_t deviceColor) {
    const auto& t = view.colors.table;
    // The lowest index wins among equal entries. A freshly computed table has the same colour in
    // 8, 9 and 250-255, so that colour is found at 8.
    const auto at = std::find(t.begin(), t.end(), deviceColor);
    return at == t.end() ? -1 : int(at - t.begin());
}

std::uint32_t wq_color_table_get(const DisplayView& view, int index) {
    // An index outside the table gives 0, which is also the value of black.
    return index >= 0 && index <= 255 ? view.colors.table[std::size_t(index)] : 0;
}

int wq_color_table_set(DisplayView& view, int index, std::uint32_t deviceColor) {
    if (index >= 0 && index <= 255)
        view.colors.table[std::size_t(index)] = deviceColor;
    // The index comes back even when it was out of range and nothing was stored.
    return index;
}

namespace {
/// The vertical pixel factor of the old display modes; squares for every other mode.
double verticalFactorOf(int mode) {
    switch (mode) {
    case 1:
    case 2: return 0.4167;
    case 4:
    case 6:
    case 10: return 0.45;
    case 5:
    case 7:
    case 8:
    case 11: return 0.775;
    case 9: return 0.75;
    default: return 1.0;
    }
}
}  // namespace

void wq_set_display_mode(DisplayView& view, int mode) {
    ColorState& c = view.colors;
    // A second run would swap the palette's entries 7 and 255 back again.
    if (c.pens_enabled)
        return;
    c.vertical_factor = verticalFactorOf(mode);
    c.pens_enabled = 1;
    // The system palette would be read from the window's device; a view without one keeps the
    // entries it has.
    if (c.mode == kComputedTable)
        for (int i = 0; i < 256; ++i)
            c.table[std::size_t(i)] = colorIndexDevice(i);
    // The swaps follow the fill, which would otherwise overwrite them. For the computed table the
    // background counts as it is now; a later change of background does not swap again.
    if (c.mode != kComputedTable)
        std::swap(c.table[7], c.table[255]);
    else if (view.background_color != 0)
        std::swap(c.table[0], c.table[7]);
}

void wq_rectangle_outline_stub(DisplayView& /*view*/, int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {}

int wq_select_override_pen(DisplayView& view) {
    const int previous = view.current_color;
    view.current_color = view.override_color;
    // The replaced colour is kept nowhere else, so the caller needs this value to restore it.
    return previous;
}

}  // namespace cadkit
