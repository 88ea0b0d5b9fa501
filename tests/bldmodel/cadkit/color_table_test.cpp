// The view's colour table: palette slots of the colour codes, the table built for a display mode,
// the background and the override colour.
#include "bldmodel/cadkit/color.h"
#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/drawing.h"

#include <gtest/gtest.h>

using namespace cadkit;

TEST(ColorSlots, EachCodeHasItsSlotInBothTableModes) {
    struct Case {
        int code, background, computed, palette;
    };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 1, 249}, Case{3, 0, 3, 250}, Case{5, 0, 5, 252},
                          Case{7, 0, 7, 7}, Case{8, 0, 8, 8}, Case{200, 7, 200, 200}, Case{9000, 0, 252, 248},
                          Case{9003, 0, 54, 3}, Case{9007, 0, 253, 255}, Case{300, 0, 255, 7}, Case{300, 7, 7, 0},
                          Case{-3, 0, 255, 7}, Case{9008, 0, 255, 7}}) {
        EXPECT_EQ(wq_color_slot(kComputedTable, c.background, c.code), c.computed) << c.code;
        EXPECT_EQ(wq_color_slot(0, c.background, c.code), c.palette) << c.code;
    }
}

TEST(ColorTable, DisplayModeBuildsTheTableOnce) {
    Drawing d;
    DisplayView view(d);
    view.colors.mode = kComputedTable;
    view.background_color = 5;
    wq_set_display_mode(view, 9);
    EXPECT_EQ(view.colors.pens_enabled, 1);
    EXPECT_DOUBLE_EQ(view.colors.vertical_factor, 0.75);
    // Index colours from their hues; on a coloured background 0 and 7 change places.
    EXPECT_EQ(wq_color_table_get(view, 1), 0x0000FFu);
    EXPECT_EQ(wq_color_table_get(view, 0), 0xFFFFFFu);
    EXPECT_EQ(wq_color_table_get(view, 7), 0u);
    EXPECT_EQ(wq_color_table_get(view, 11), colorIndexDevice(11));
    EXPECT_EQ(wq_color_table_find(view, 0xFFFFFFu), 0);
    EXPECT_EQ(wq_color_table_find(view, 0x123456u), -1);
    EXPECT_EQ(wq_color_table_get(view, 256), 0u);
    EXPECT_EQ(wq_color_table_set(view, 300, 1), 300);
    EXPECT_EQ(wq_color_table_set(view, 12, 0x123456u), 12);
    EXPECT_EQ(wq_color_table_find(view, 0x123456u), 12);

    // A second call changes nothing.
    wq_set_display_mode(view, 1);
    EXPECT_DOUBLE_EQ(view.colors.vertical_factor, 0.75);
    EXPECT_EQ(wq_color_table_get(view, 12), 0x123456u);

    struct Case {
        int mode;
        double factor;
    };
    for (const Case& c : {Case{0, 1.0}, Case{2, 0.4167}, Case{3, 1.0}, Case{6, 0.45}, Case{11, 0.775}}) {
        DisplayView fresh(d);
        wq_set_display_mode(fresh, c.mode);
        EXPECT_DOUBLE_EQ(fresh.colors.vertical_factor, c.factor) << c.mode;
    }
}

TEST(ColorTable, BackgroundTakesTheTableUpToSlotNineAndTheCodesOwnColourAbove) {
    Drawing d;
    DisplayView view(d);
    wq_color_table_set(view, 249, 0xABCDEFu);
    wq_color_table_set(view, 7, 0x010203u);
    // System palette: code 12 has slot 12, so its own colour is used, not the table's entry.
    EXPECT_EQ(wq_set_background_color(view, 12), 0);
    EXPECT_EQ(view.colors.device_background, colorIndexDevice(12));
    // Code 7 has slot 7: the table's entry.
    EXPECT_EQ(wq_set_background_color(view, 7), 12);
    EXPECT_EQ(view.colors.device_background, 0x010203u);
    EXPECT_EQ(view.background_color, 7);
    // Red takes the palette's slot 249, above nine: the colour of the code.
    wq_set_device_background(view, 1);
    EXPECT_EQ(view.colors.device_background, 0x0000FFu);
}

TEST(ColorTable, TheOverrideColourWinsOverEveryEntityColour) {
    Drawing d;
    DisplayView view(d);
    wq_set_override_color(view, kLockedColor);
    for (int color : {1, 0, kByLayer, 200}) {
        wq_select_pen(view, color);
        EXPECT_EQ(view.current_color, kLockedColor);
    }
    EXPECT_EQ(wq_select_override_pen(view), kLockedColor);
    EXPECT_EQ(wq_set_override_color(view, kNoOverride), kLockedColor);
    wq_select_pen(view, 3);
    EXPECT_EQ(view.current_color, 3);
    wq_set_fill_colors(view, 1, 4);
    EXPECT_EQ(view.colors.fill_mode, 1);
    EXPECT_EQ(view.colors.fill_color, 4);
    wq_mark_display_mode(view, 42);
    EXPECT_EQ(view.colors.pens_enabled, 1);
    EXPECT_EQ(wq_palette_slot_of(view, 9000), 248);
}
