#include "fixture.h"

#include "bldmodel/cadkit/picking.h"
#include "bldmodel/cadkit/reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cadkit;
using cadkit_test::eof;
using cadkit_test::groups;
using cadkit_test::section;

namespace {

/// Two horizontal lines 1000 long at y 0 and y 500, and a block of one vertical line inserted at
/// (1500, 0); the view has drawn it all and fitted its viewport.
struct Picked {
    Picked() {
        const std::string text =
            section("BLOCKS", groups({{0, "BLOCK"}, {8, "0"}, {2, "B"}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}}) +
                                  cadkit_test::line("0", 0, 0, 0, 500) + groups({{0, "ENDBLK"}, {8, "0"}})) +
            section("ENTITIES", cadkit_test::line("0", 0, 0, 1000, 0) + cadkit_test::line("0", 0, 500, 1000, 500) +
                                    groups({{0, "INSERT"}, {8, "0"}, {2, "B"}, {10, "1500"}, {20, "0"}, {30, "0"}})) +
            eof();
        wq_dxf_read(QByteArrayView(text.data(), qsizetype(text.size())), drawing);
        view = std::make_unique<DisplayView>(drawing);
        view->sink = [this](double, double, double, double, int, int) { ++drawn; };
        wq_display_all(*view);
        EXPECT_TRUE(wq_pick_fit_viewport(*view));
    }
    const Entity& entity(std::size_t i) const { return drawing.entities()[i]; }

    Drawing drawing;
    std::unique_ptr<DisplayView> view;
    int drawn = 0;
};

}  // namespace

TEST(Picking, CellsAreQuartersOfTheViewportAndOutsideCountsAsTheLast) {
    PickState viewport;
    viewport.width = 400;
    viewport.height = 300;
    const struct {
        double x, y;
        int cell;
    } cases[] = {{0, 0, 0}, {399, 299, 15}, {100, 75, 0}, {101, 76, 5}, {-5, 10, 3}, {10, -5, 12}, {900, 900, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(wq_cell_of_pixel(viewport, c.x, c.y), c.cell);
    }
    std::uint16_t mask = 0;
    wq_set_cell_bit(5, mask);
    wq_set_cell_bit(16, mask);  // no such cell
    EXPECT_EQ(mask, 1u << 5);
    EXPECT_EQ(wq_test_cell_bit(5, mask), 1);
    EXPECT_EQ(wq_test_cell_bit(-1, 0xFFFF), 0);
}

TEST(Picking, ThePointPickFindsTheNearestWithinTheApertureAndAnInsertForItsChild) {
    Picked p;
    const int drawnBefore = p.drawn;
    EXPECT_EQ(wq_pick_at_point(*p.view, 500, 10), &p.entity(0));
    EXPECT_EQ(wq_pick_at_point(*p.view, 500, 480), &p.entity(1));
    // The block's line picks the insert that drew it.
    EXPECT_EQ(wq_pick_at_point(*p.view, 1490, 250), &p.entity(2));
    // The child the insert took the place of is the previous pick; a pick of no insert has none.
    EXPECT_EQ(wq_previous_pick(*p.view), &p.drawing.blocks.find("B")->entities.front());
    EXPECT_EQ(wq_pick_at_point(*p.view, 500, 480), &p.entity(1));
    EXPECT_EQ(wq_previous_pick(*p.view), nullptr);
    // 20 units (the aperture) away is still picked, 21 is not; beyond the end the end point counts.
    EXPECT_EQ(wq_pick_at_point(*p.view, 500, 20), &p.entity(0));
    EXPECT_EQ(wq_pick_at_point(*p.view, 500, 21), nullptr);
    EXPECT_EQ(wq_pick_at_point(*p.view, 1012, 16), &p.entity(0));
    EXPECT_EQ(wq_pick_at_point(*p.view, 1012, 17), nullptr);
    // Only the entities that marked the cell under the point are looked at: with a wide aperture the
    // first line is found from its own cell, not from the cell above it (cells are 375 × 125).
    wq_set_pick_aperture(*p.view, 300);
    EXPECT_EQ(wq_pick_at_point(*p.view, 500, 120), &p.entity(0));
    EXPECT_EQ(wq_pick_at_point(*p.view, 500, 130), nullptr);
    // Outside the viewport nothing is looked at; picking draws nothing.
    EXPECT_EQ(wq_pick_at_point(*p.view, -100, 250), nullptr);
    EXPECT_EQ(p.drawn, drawnBefore);
    EXPECT_TRUE(p.view->warnings.isEmpty());
}

TEST(Picking, TheRectanglePickCollectsWhatMeetsItOnce) {
    Picked p;
    // Crosses the first line between its ends and reaches the insert's line.
    const auto& list = wq_pick_in_rect(*p.view, 400, -50, 1600, 100);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], &p.entity(0));
    EXPECT_EQ(list[1], &p.entity(2));
    EXPECT_EQ(wq_pick_in_rect(*p.view, 0, 0, 1500, 500).size(), 3u);  // the two new ones added once
    EXPECT_EQ(wq_clear_pick_list(*p.view), 3);
    EXPECT_TRUE(wq_pick_in_rect(*p.view, 1100, 100, 1400, 400).empty());
    EXPECT_FALSE(p.view->pick.rect_mode);
    EXPECT_FALSE(p.view->pick.pick_mode);
}

TEST(Picking, MasksStayDuringAPickAndAnUntrackedViewportMarksNothing) {
    Picked p;
    p.view->pick.pick_mode = true;
    EXPECT_EQ(wq_clear_cell_masks(*p.view, kAllSlots, nullptr), 0);
    p.view->pick.pick_mode = false;
    EXPECT_EQ(wq_pick_at_point(*p.view, 500, 10), &p.entity(0));

    EXPECT_EQ(wq_clear_cell_masks(*p.view, kAllSlots, nullptr), 3);
    EXPECT_EQ(wq_pick_at_point(*p.view, 500, 10), nullptr);

    p.view->pick.current_viewport = 4;  // not tracked
    p.view->pick.marking = &p.entity(0);
    EXPECT_EQ(wq_mark_segment_cells(*p.view, 0, 0, 10, 10), -1);
}

TEST(Picking, APixelMarksTheCellOfItsViewportForTheEntityBeingDrawn) {
    Drawing drawing;
    DisplayView view(drawing);
    const Entity entity;
    ASSERT_EQ(wq_pick_track_viewport(view, 0, 100, 100, 400, 300), 0);
    // Nothing is being drawn: nothing marks.
    EXPECT_EQ(wq_mark_point_cell(view, 150, 150), -1);
    view.pick.marking = &entity;
    // Pixels of the view; the cell is found relative to the viewport's corner.
    EXPECT_EQ(wq_mark_point_cell(view, 100, 100), 0);
    EXPECT_EQ(wq_mark_point_cell(view, 499, 399), 0);
    EXPECT_EQ(view.pick.masks.value(&entity)[0], std::uint16_t(1u << 0 | 1u << 15));
    // A viewport that is not tracked marks nothing.
    view.pick.current_viewport = 4;
    EXPECT_EQ(wq_mark_point_cell(view, 250, 250), -1);
    EXPECT_EQ(view.pick.masks.value(&entity)[0], std::uint16_t(1u << 0 | 1u << 15));
}

TEST(Picking, AViewThatKeepsNoMarksDrawsTheSameSegmentsAndMarksNoCell) {
    Picked marked;
    Drawing& drawing = marked.drawing;
    DisplayView view(drawing);
    int drawn = 0;
    view.sink = [&drawn](double, double, double, double, int, int) { ++drawn; };
    view.pick.marks_cells = false;
    ASSERT_EQ(wq_pick_track_viewport(view, 0, 0, 0, 1500, 500), 0);
    wq_display_all(view);
    EXPECT_EQ(drawn, marked.drawn);
    EXPECT_EQ(view.segments, marked.view->segments);
    EXPECT_TRUE(view.pick.masks.isEmpty());
    view.pick.marking = &marked.entity(0);
    EXPECT_EQ(wq_mark_segment_cells(view, 0, 0, 10, 10), -1);
    EXPECT_EQ(wq_mark_point_cell(view, 10, 10), -1);
    EXPECT_TRUE(view.pick.masks.isEmpty());
    // The marking view has a mask for each of its three entities.
    EXPECT_EQ(marked.view->pick.masks.size(), 3);
}

TEST(Picking, TheApertureTheRectangleModeAndThePickListCanBeSetFromOutside) {
    Picked p;
    EXPECT_EQ(wq_get_pick_aperture(*p.view), 20);
    EXPECT_EQ(wq_set_pick_aperture(*p.view, 35), 20);
    EXPECT_EQ(wq_get_pick_aperture(*p.view), 35);

    // Any non-zero value turns rectangle picking on; it is kept as 1.
    EXPECT_EQ(wq_set_rect_pick_mode(*p.view, 5), 0);
    EXPECT_EQ(wq_set_rect_pick_mode(*p.view, 1), 1);
    wq_set_pick_rect(*p.view, 400, -50, 600, 50);
    EXPECT_EQ(p.view->pick.rect, (std::array<double, 4>{400, -50, 600, 50}));
    // The primitives collect what meets the rectangle set so: a segment across it and a point in it, once.
    p.view->pick.pick_mode = true;
    p.view->pick.marking = &p.entity(0);
    wq_pick_test(*p.view, 1, 0, 0, 1000, 0);
    wq_pick_test(*p.view, 0, 500, 0, 0, 0);
    p.view->pick.marking = &p.entity(1);
    wq_pick_test(*p.view, 1, 0, 500, 1000, 500);
    p.view->pick.pick_mode = false;
    EXPECT_EQ(wq_set_rect_pick_mode(*p.view, 0), 1);
    ASSERT_EQ(p.view->pick.list.size(), 1u);
    EXPECT_EQ(p.view->pick.list[0], &p.entity(0));
    wq_reset_pick_list(*p.view);
    EXPECT_TRUE(p.view->pick.list.empty());
    EXPECT_EQ(wq_clear_pick_list(*p.view), 0);
}

TEST(Picking, TheBitTestLooksAtSeventeenBitsFromBit16MinusN) {
    const struct {
        std::uint32_t value;
        int n;
        int set;
    } cases[] = {
        {0x10000, 0, 1},       // shifted by 16: bit 0
        {0x8000, 0, 0},        // shifted out
        {1, 16, 1},            // not shifted
        {0x20000, 16, 0},      // bit 17 lies beyond the 17 bits
        {0x20000, 15, 1},      // shifted by 1: bit 16
        {0xFFFFFFFF, 17, 0},   // no shift to the left
        {0xFFFFFFFF, -16, 0},  // a shift by the whole width
        {0x80000000, -15, 1},  // shifted by 31
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value << std::dec << " " << c.n);
        EXPECT_EQ(wq_test_bit(c.value, c.n), c.set);
    }
}
