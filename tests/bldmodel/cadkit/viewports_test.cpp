// The view's viewport slots, view layers, view window and its set-up from a drawing.
#include "fixture.h"

#include "bldmodel/cadkit/color.h"
#include "bldmodel/cadkit/device.h"
#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/reader.h"
#include "bldmodel/cadkit/view_tables.h"
#include "bldmodel/cadkit/viewports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cadkit;
using ::testing::ElementsAre;

namespace {

Vport named(const QString& name) {
    Vport v;
    v.name = name;
    return v;
}

// Walks the slots below viewports.count, so filled slots past the count would not show up. An
// emptied slot inside that range gives "-", which keeps the position of each name equal to its
// slot number.
QStringList slotNames(const DisplayView& view) {
    QStringList names;
    for (int i = 0; i < view.viewports.count; ++i)
        names << (view.viewports.slots[std::size_t(i)] ? view.viewports.slots[std::size_t(i)]->name
                                                       : QStringLiteral("-"));
    return names;
}

// A removed layer leaves a null pointer in the view's list; "-" stands for it, so the expected
// lists show gaps as well as order.
QStringList layerNames(const DisplayView& view) {
    QStringList names;
    for (const Layer* l : view.layers)
        names << (l ? l->name : QStringLiteral("-"));
    return names;
}

}  // namespace

TEST(ViewInit, LayerZeroComesFirstAndViewportsFillTheSlotsWithTheirStatus) {
    Drawing d;
    // Puts "A" ahead of the drawing's own layer "0", so that slot 0 holding "0" below cannot come
    // from table order alone.
    d.layers.prepend(Layer{.name = QStringLiteral("A")});
    d.addLayer(Layer{.name = QStringLiteral("B")});
    d.addVport(named(QStringLiteral("*ACTIVE")));
    d.header.clayer = QStringLiteral("B");
    d.header.cecolor = 3;
    d.header.extmin = {-5, -6, -7};
    d.header.extmax = {50, 0.5, 2};
    DisplayView view(d);
    EXPECT_EQ(wq_init_view(view, d), 0);

    EXPECT_THAT(layerNames(view), ElementsAre("0", "A", "WQUCSICON", "B"));
    // The same number is expected as current_layer below, because that field holds a slot of the
    // view and not a position in the drawing's table.
    EXPECT_EQ(wq_find_view_layer_slot(view, QStringLiteral("B")), 3);
    // The drawing's viewports in table order; only "*ACTIVE" is shown.
    EXPECT_THAT(slotNames(view), ElementsAre("0", "wqBasePaperVP", "*ACTIVE"));
    EXPECT_EQ(wq_viewport_is_active(view, 0), 0);
    EXPECT_EQ(wq_viewport_is_active(view, 2), 1);
    // Current layer and colour from the header; drawn extents widened from (0, 0, 0)-(1, 1, 1).
    EXPECT_EQ(view.current_layer, 3);
    EXPECT_EQ(view.current_color, 3);
    // Each coordinate is widened by itself: the minimum of 0 and -5 gives -5, while extmax.y = 0.5
    // lies inside the old maximum 1 and leaves it at 1.
    EXPECT_EQ(view.viewports.drawn.min, (Vec3{-5, -6, -7}));
    EXPECT_EQ(view.viewports.drawn.max, (Vec3{50, 1, 2}));

    // A header without extents (the empty box) leaves the drawn extents.
    Drawing plain;
    DisplayView fresh(plain);
    wq_init_view(fresh, plain);
    EXPECT_EQ(fresh.viewports.drawn.min, (Vec3{0, 0, 0}));
    EXPECT_EQ(fresh.viewports.drawn.max, (Vec3{1, 1, 1}));

    // Initialising again with nothing new keeps the statuses the slots had.
    wq_viewport_set_active(view, 1, 0);
    // Slot 0 holds "0", which the first set-up left off, and was switched on by hand just before.
    // It must still be on after this call, so the status is not worked out anew from the name
    // "*ACTIVE" for viewports that already have a slot.
    wq_init_view(view, d);
    EXPECT_EQ(view.viewports.count, 3);
    EXPECT_EQ(wq_viewport_is_active(view, 0), 1);
}

TEST(ViewInit, APlanWithMoreThan256LayersKeepsThemAll) {
    Drawing d;
    for (int i = 0; i < 300; ++i)
        d.addLayer(Layer{.name = QStringLiteral("L%1").arg(i)});
    DisplayView view(d);
    wq_init_view(view, d);
    // 300 added layers and the drawing's own "0" and "WQUCSICON" make 302. The own two take slots
    // 0 and 1, so L299 lands in slot 2 + 299 = 301.
    EXPECT_EQ(view.layers.size(), 302u);
    EXPECT_EQ(wq_find_view_layer_slot(view, QStringLiteral("L299")), 301);
}

TEST(ViewportSlots, AddingFindingAndRemovingByName) {
    Drawing d;
    for (int i = 0; i < 58; ++i)
        d.addVport(named(QStringLiteral("V%1").arg(i)));
    DisplayView view(d);
    // 60 records, 50 slots.
    EXPECT_EQ(wq_view_add_vports(view, kAllViewportsName), 50);
    // With the name for all viewports the result equals the number of slots filled; with a single
    // name, as below, it is the slot's index, or -1.
    EXPECT_EQ(view.viewports.count, 50);
    EXPECT_EQ(wq_view_add_vports(view, QStringLiteral("V57")), -1);  // no room

    // Emptying everything sets the count back to 0, so the single additions that follow start
    // again at slot 0.
    wq_view_remove_vports(view, kAllViewportsName);
    EXPECT_EQ(view.viewports.count, 0);
    EXPECT_EQ(wq_view_add_vports(view, QStringLiteral("V3")), 0);
    EXPECT_EQ(wq_view_add_vports(view, QStringLiteral("V4")), 1);
    EXPECT_EQ(wq_view_add_vports(view, QStringLiteral("V3")), 0);  // the same name keeps its slot
    EXPECT_EQ(view.viewports.count, 2);
    EXPECT_EQ(wq_view_add_vports(view, QStringLiteral("nowhere")), -1);
    EXPECT_EQ(wq_find_view_index(view, QStringLiteral("V4")), 1);
    EXPECT_EQ(wq_find_vport(view, false, QStringLiteral("V4")), view.viewports.slots[1]);
    // "V9" is in the drawing but in no slot: with false the search stays within the slots, with
    // true it goes on to the drawing.
    EXPECT_EQ(wq_find_vport(view, false, QStringLiteral("V9")), nullptr);
    EXPECT_NE(wq_find_vport(view, true, QStringLiteral("V9")), nullptr);

    // Removing the last slot in use shortens the list; an emptied slot before it is taken again.
    wq_view_remove_vports(view, QStringLiteral("V4"));
    EXPECT_EQ(view.viewports.count, 1);
    wq_view_add_vports(view, QStringLiteral("V4"));
    wq_view_remove_vports(view, QStringLiteral("V3"));
    // The count is the end of the range in use, not the number of viewports held: slot 0 is empty
    // now, but "V4" in slot 1 keeps the count at 2. Loops up to the count must therefore expect
    // null slots.
    EXPECT_EQ(view.viewports.count, 2);
    EXPECT_EQ(wq_view_add_vports(view, QStringLiteral("V5")), 0);
    EXPECT_EQ(wq_find_view_index(view, QStringLiteral("V3")), -1);
}

TEST(ViewportSlots, AViewOfADrawingItMayNotChangeTakesNoViewport) {
    // The const drawing does hold a viewport "0", so the -1 below comes from the drawing being
    // read-only and not from an unknown name. The slots hand out viewports that can be changed,
    // which a const drawing must not give away.
    const Drawing d;
    DisplayView view(d);
    EXPECT_EQ(wq_view_add_vports(view, QStringLiteral("0")), -1);
    EXPECT_EQ(wq_view_add_vports(view, kAllViewportsName), -1);
    EXPECT_EQ(view.viewports.count, 0);
}

TEST(ViewportSlots, ActivationTracksAtMost16AndSelectingNeedsAFilledSlot) {
    Drawing d;
    for (int i = 0; i < 20; ++i)
        d.addVport(named(QStringLiteral("V%1").arg(i)));
    DisplayView view(d);
    wq_view_add_vports(view, kAllViewportsName);
    // The drawing's two viewports and the 20 added ones fill slots 0 to 21; switching on slots 0
    // to 15 uses up the 16 tracking entries.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(wq_viewport_set_active(view, 1, i), 0);
    EXPECT_EQ(wq_viewport_set_active(view, 1, 16), -1);
    EXPECT_EQ(wq_viewport_is_active(view, 16), 0);
    EXPECT_EQ(wq_viewport_set_active(view, 1, 3), 1);  // already tracked: switched on again
    // The result tells the status before the call: 1 for a viewport that was on, 0 for one that
    // was off, and -1 when the call is refused.
    EXPECT_EQ(wq_viewport_set_active(view, 0, 3), 1);
    EXPECT_EQ(wq_viewport_set_active(view, 1, 16), 0);  // its tracking slot is free again
    // Slot 16 is filled and tracked at this point, so it is the switch value 2 that is refused.
    EXPECT_EQ(wq_viewport_set_active(view, 2, 16), -1);
    EXPECT_EQ(wq_viewport_set_active(view, 1, 40), -1);  // empty slot
    // Index 60 lies beyond the 50 slots; asking for it gives 0 like an inactive viewport.
    EXPECT_EQ(wq_viewport_is_active(view, 60), 0);
    // Slot -1 with the switch at 0 turns off all viewports at once. Each tracking entry is then
    // -1, the mark of a free one.
    wq_viewport_set_active(view, 0, -1);
    EXPECT_EQ(wq_viewport_is_active(view, 16), 0);
    EXPECT_EQ(std::count(view.pick.tracked.begin(), view.pick.tracked.end(), -1), PickState::kSlots);

    EXPECT_EQ(wq_view_select_viewport(view, 30), -1);
    EXPECT_EQ(view.viewports.current, 0);
    // A successful selection returns the slot that was current before, hence 0 here and 5 on the
    // next call. The refused one above left the current slot alone.
    EXPECT_EQ(wq_view_select_viewport(view, 5), 0);
    EXPECT_EQ(wq_view_select_viewport(view, 2), 5);
}

TEST(ViewportValues, WindowCornersViewAndClip) {
    Drawing d;
    DisplayView view(d);
    wq_view_add_vports(view, QStringLiteral("0"));
    // The window is given as left, bottom, right, top. It is stored as centre (20, 15), height 30
    // and width over height 40 / 30.
    EXPECT_EQ(wq_set_view_window(view, 0, {0, 0, 40, 30}), 0);
    const Vport& vp = *view.viewports.slots[0];
    EXPECT_EQ(vp.view_center, (Vec3{20, 15, 0}));
    EXPECT_DOUBLE_EQ(vp.view_height, 30);
    EXPECT_DOUBLE_EQ(vp.aspect_ratio, 4.0 / 3.0);
    // The stored values carry the window without loss: half the width is 30 · 4/3 / 2 = 20 and
    // half the height 15, which around (20, 15) gives 0, 0, 40, 30 again.
    std::array<double, 4> back{};
    EXPECT_EQ(wq_get_view_window(view, 0, back), 0);
    EXPECT_THAT(back, ElementsAre(0, 0, 40, 30));
    // Slot 7 is empty, yet both calls return 0, so their result does not tell whether the slot
    // holds a viewport.
    EXPECT_EQ(wq_set_view_window(view, 7, {0, 0, 1, 1}), 0);
    EXPECT_EQ(wq_get_view_window(view, 7, back), 0);

    Vport& own = *view.viewports.slots[0];
    // Corners are fractions of the client area, counted from its lower left; the two-dimensional
    // points are stored with z = 0.
    wq_viewport_set_corners_at(view, 0, {0.25, 0.5}, {1, 0.75});
    EXPECT_EQ(own.lower_left, (Vec3{0.25, 0.5, 0}));
    EXPECT_EQ(own.upper_right, (Vec3{1, 0.75, 0}));
    wq_vport_set_view({0, 1, 0}, {1, 2, 3}, 500, own);
    EXPECT_EQ(own.view_direction, (Vec3{0, 1, 0}));
    EXPECT_EQ(own.view_target, (Vec3{1, 2, 3}));
    EXPECT_DOUBLE_EQ(own.lens_length, 500);
    // The clip setters return the distance that was set before: 0 at first, then 4 once 5 replaces
    // it. The back distance is kept apart from the front one, so its first call still gives 0.
    EXPECT_DOUBLE_EQ(wq_vport_set_front_clip(4, own), 0);
    EXPECT_DOUBLE_EQ(wq_vport_set_front_clip(5, own), 4);
    EXPECT_DOUBLE_EQ(wq_vport_set_back_clip(-2, own), 0);
    Vec3 centre;
    double w = 0, h = 0;
    wq_vport_set_paper_frame(own, {10, 20, 0}, 30, 40);
    wq_vport_get_paper_frame(own, centre, w, h);
    EXPECT_EQ(centre, (Vec3{10, 20, 0}));
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 40);
}

TEST(ViewReset, OnceFromTheHeaderWithTheLimitsAsWindow) {
    Drawing d;
    d.header.extmin = {1, 2, 0};
    d.header.extmax = {11, 12, 0};
    d.header.limmin = {0, 0, 0};
    d.header.limmax = {400, 300, 0};
    DisplayView view(d);
    wq_view_add_vports(view, QStringLiteral("0"));
    wq_update_client_size(view, 800, 300);
    EXPECT_EQ(wq_reset_view(view), 1);
    EXPECT_THAT(view.viewports.view_rect, ElementsAre(0, 0, 800, 300));
    EXPECT_EQ(view.viewports.drawing_extents.min, (Vec3{1, 2, 0}));
    // 800 pixels over limits 400 wide give 2, and 300 over 300 give 1. The view scale is the
    // smaller of the two, so that the whole window fits.
    EXPECT_DOUBLE_EQ(view.viewports.x_scale, 2);
    EXPECT_DOUBLE_EQ(view.viewports.y_scale, 1);
    EXPECT_DOUBLE_EQ(view.viewports.view_scale, 1);
    EXPECT_EQ(wq_view_window_centre(view), (Vec3{200, 150, 0}));
    const Vport& vp = *view.viewports.slots[0];
    EXPECT_DOUBLE_EQ(vp.view_height, 300);
    // The ratio is that of the limits, 400 / 300, and not that of the 800 × 300 client area.
    EXPECT_DOUBLE_EQ(vp.aspect_ratio, 4.0 / 3.0);

    // The view refers to this drawing, so a second reset could see the new header value. It still
    // returns 1 but keeps the extents of the first one.
    d.header.extmin = {-100, -100, 0};
    EXPECT_EQ(wq_reset_view(view), 1);
    EXPECT_EQ(view.viewports.drawing_extents.min, (Vec3{1, 2, 0}));
}

TEST(ViewLayers, AddingAndRemovingKeepTheLookupRight) {
    Drawing d;
    d.addLayer(Layer{.name = QStringLiteral("A")});
    d.addLayer(Layer{.name = QStringLiteral("B")});
    DisplayView view(d);
    // An unknown name gives -3, whereas a drawing with no layers at all gives -2, as at the end of
    // this test, even when "0" is asked for.
    EXPECT_EQ(wq_view_add_layers(view, QStringLiteral("nowhere")), -3);
    wq_view_remove_layers(view, QStringLiteral("A"));
    // Removing a layer from the middle leaves its slot empty instead of closing the gap, so the
    // slot numbers of the layers behind it stay valid.
    EXPECT_THAT(layerNames(view), ElementsAre("0", "WQUCSICON", "-", "B"));
    EXPECT_EQ(wq_find_view_layer_slot(view, QStringLiteral("A")), -1);
    EXPECT_EQ(wq_view_add_layers(view, QStringLiteral("A")), 2);  // the empty slot is taken again
    EXPECT_EQ(wq_find_view_layer_slot(view, QStringLiteral("A")), 2);
    wq_view_remove_layers(view, QStringLiteral("B"));
    EXPECT_EQ(view.layers.size(), 3u);
    // Layers already shown keep their slots and are not entered twice; only "B" is added, behind
    // "A".
    EXPECT_EQ(wq_view_add_layers(view, kAllLayers), 4);
    EXPECT_THAT(layerNames(view), ElementsAre("0", "WQUCSICON", "A", "B"));
    wq_view_remove_layers(view, kAllLayers);
    EXPECT_TRUE(view.layers.empty());
    // After a complete removal the list starts afresh, and slot 0 goes to whichever layer comes
    // first, here "B" and not "0".
    EXPECT_EQ(wq_view_add_layers(view, QStringLiteral("B")), 0);

    Drawing empty;
    empty.layers.items().clear();
    DisplayView none(empty);
    EXPECT_EQ(wq_view_add_layers(none, QStringLiteral("0")), -2);
}

TEST(ViewLayers, TheSlotSearchGivesTheLastSlotOfANameWhileTheDisplayTakesTheFirst) {
    Drawing d;
    d.addLayer(Layer{.name = QStringLiteral("A"), .color = Color{3}});
    d.addLayer(Layer{.name = QStringLiteral("B")});
    DisplayView view(d);
    // The slot numbers below rest on this order, so the test stops here if it differs.
    ASSERT_THAT(layerNames(view), ElementsAre("0", "WQUCSICON", "A", "B"));
    // A second slot of "A" behind the first.
    view.layers.push_back(view.layers[2]);
    EXPECT_EQ(wq_find_view_layer_slot(view, QStringLiteral("A")), 4);
    EXPECT_EQ(wq_find_view_layer_slot(view, QStringLiteral("B")), 3);
    EXPECT_EQ(wq_find_view_layer_slot(view, QStringLiteral("a")), 4);  // one name in any case
    EXPECT_EQ(wq_find_view_layer_slot(view, QStringLiteral("C")), -1);
    wq_set_layer_by_name(view, QStringLiteral("A"));
    EXPECT_EQ(view.current_layer, 2);

    // Removing a name that no slot holds leaves the count, even with the last slot empty.
    view.layers.back() = nullptr;
    wq_view_remove_layers(view, QStringLiteral("nowhere"));
    EXPECT_EQ(view.layers.size(), 5u);
    // "B" is in slot 3, in front of the already empty slot 4. Since the removed slot is not the
    // last one, the list is not shortened, and two empty slots remain at its end.
    wq_view_remove_layers(view, QStringLiteral("B"));
    EXPECT_EQ(view.layers.size(), 5u);
}

TEST(ViewInit, TheFirst48LinetypesTakeSlotsAndALaterOneDrawsAsSlotZero) {
    Drawing d;
    for (int i = 0; i < 60; ++i) {
        Ltype t;
        t.name = QStringLiteral("T%1").arg(i);
        d.addLtype(t);
    }
    ASSERT_GT(d.ltypes.size(), 48u);
    // Taken from the table and not written as a "T" name, because the drawing's own linetypes come
    // on top of the 60 and shift the numbers.
    const QString last48 = d.ltypes.items()[47].name;
    DisplayView view(d);
    EXPECT_EQ(view.ltypes.size(), 48u);
    // The slots were filled when the view was made; setting it up again must not add to them.
    wq_init_view(view, d);
    ASSERT_EQ(view.ltypes.size(), 48u);
    EXPECT_EQ(view.ltypes[47]->name, last48);
    wq_resolve_linetype(view, last48);
    // Resolving a linetype in slot 47 first makes the 0 below meaningful: it shows that the
    // fallback resets the current slot and does not merely leave a starting value.
    EXPECT_EQ(view.current_linetype, 47);
    wq_resolve_linetype(view, QStringLiteral("T59"));
    EXPECT_EQ(view.current_linetype, 0);
}

TEST(ViewStubs, TheyGiveTheirFixedValueOrTheirArgumentAndChangeNothing) {
    Drawing d;
    DisplayView view(d);
    EXPECT_EQ(wq_stub_minus_one(0, 7, 9), -1);
    EXPECT_EQ(wq_device_stub(view, 1, 2, 3, 4), 0);
    wq_set_fill_colors(view, 1, 4);
    // Called after the fill colours are set, so the checks below show that it leaves them alone
    // and counts no segment.
    wq_rectangle_outline_stub(view, 0, 10, 100, 50);
    EXPECT_EQ(view.colors.fill_mode, 1);
    EXPECT_EQ(view.colors.fill_color, 4);
    EXPECT_EQ(view.segments, 0);
    EXPECT_EQ(wq_identity_pointer(&view), &view);
    // The type is spelled out because a bare nullptr gives the template nothing to deduce it from.
    EXPECT_EQ(wq_identity_pointer<const Drawing>(nullptr), nullptr);
}

TEST(ViewTables, MaterialSlotsAreSearchedByName) {
    Drawing d;
    DisplayView view(d);
    EXPECT_EQ(wq_find_material_index(view, QStringLiteral("Beton")), -1);
    Material concrete;
    concrete.name = QStringLiteral("Beton");
    // Entered straight into the view's slots and not into the drawing, so the search must look at
    // the slots. Of two slots with the same name the lower one wins, and unlike layer names the
    // case counts.
    view.materials[7] = &concrete;
    view.materials[9] = &concrete;
    EXPECT_EQ(wq_find_material_index(view, QStringLiteral("Beton")), 7);
    EXPECT_EQ(wq_find_material_index(view, QStringLiteral("beton")), -1);
}

TEST(FieldLengths, AUcsNameMadeCurrentKeeps31Characters) {
    Drawing d;
    Ucs ucs;
    ucs.name = QString(40, QLatin1Char('U'));
    d.addUcs(ucs);
    // The full name of 40 characters is accepted for the search; the shortening shows in the name
    // the header keeps.
    ASSERT_TRUE(d.setCurrentUcs(ucs.name));
    EXPECT_EQ(d.header.ucsname, QString(31, QLatin1Char('U')));
}

TEST(FieldLengths, AToleranceTextKeeps49Characters) {
    using cadkit_test::groups;
    const std::string text = cadkit_test::section("ENTITIES", groups({{0, "TOLERANCE"},
                                                                      {8, "0"},
                                                                      {3, "STANDARD"},
                                                                      {10, "1"},
                                                                      {20, "2"},
                                                                      {1, std::string(60, 'T')},
                                                                      {11, "1"},
                                                                      {21, "0"}})) +
                             cadkit_test::eof();
    Drawing d;
    // The view over the bytes does not own them, so the text has to outlive the call.
    wq_dxf_read(QByteArrayView(text.data(), qsizetype(text.size())), d);
    // Stops the test before front() is used on an empty list; the null check below does the same
    // for an entity of another type.
    ASSERT_EQ(d.entities().size(), 1u);
    const Tolerance* t = d.entities().front().as<Tolerance>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, QString(49, QLatin1Char('T')));
}
