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
/// The same packed as a device colour: red in the low byte, then green, then blue.
std::uint32_t colorIndexDevice(int index);

/// Where a view takes its device colours from: 1 its own table computed from the colour indexes,
/// any other value the device's system palette.
inline constexpr int kComputedTable = 1;

/// The slot of the 256-entry colour table that holds the device colour of a colour code, for the
/// table mode and the view's background colour index. The system palette keeps the first seven
/// index colours at its end; the display colours 9000-9007 have slots of their own in each mode,
/// and any other code falls to the foreground slot.
int wq_color_slot(int tableMode, int background, int code);

struct DisplayView;

/// The view's colour table and the device state that goes with it. The view has no window: the
/// table and colours are what a window would be given, and the host paints with them.
struct ColorState {
    /// Device colours, red in the low byte.
    std::array<std::uint32_t, 256> table{};
    int mode = 0;
    /// Multiplies pixel rows of devices whose pixels are not square.
    double vertical_factor = 1.0;
    int pens_enabled = 0;
    int fill_mode = 0;
    int fill_color = 0;
    /// Set once the first display is done: nothing more is filled.
    int no_fills = 0;
    /// The device colour the window's background was given last.
    std::uint32_t device_background = 0;
};

/// The palette slot of the code in the view's table mode.
int wq_color_slot(const DisplayView& view, int code);
/// `wq_color_slot` under the name the attribute routines use.
int wq_palette_slot_of(const DisplayView& view, int code);
void wq_set_fill_colors(DisplayView& view, int fillMode, int fillColor);
/// Enables pens whatever the mode.
void wq_mark_display_mode(DisplayView& view, int mode);
/// The device background of the code: the table's entry for slots 0-9, above them the colour
/// computed from the code itself.
void wq_set_device_background(DisplayView& view, int code);
/// Makes the index the view's background colour and sets the device background; gives the
/// previous index.
int wq_set_background_color(DisplayView& view, int code);
/// The first index 0-255 holding the device colour, -1 when none does.
int wq_color_table_find(const DisplayView& view, std::uint32_t deviceColor);
/// The entry; 0 for an index outside 0-255.
std::uint32_t wq_color_table_get(const DisplayView& view, int index);
/// Stores the entry and gives the index; nothing is stored outside 0-255.
int wq_color_table_set(DisplayView& view, int index, std::uint32_t deviceColor);
/// Once per view: the vertical pixel factor of the display mode, pens enabled and the colour
/// table built. A second call changes nothing.
void wq_set_display_mode(DisplayView& view, int mode);
/// Makes the override colour current; gives the colour current before.
int wq_select_override_pen(DisplayView& view);
/// Draws no outline and changes nothing: the rectangle (left, top, right, bottom) is ignored.
void wq_rectangle_outline_stub(DisplayView& view, int left, int top, int right, int bottom);
/// Gives the pointer it is given.
template <class T>
T* wq_identity_pointer(T* pointer) {
    return pointer;
}

}  // namespace cadkit
