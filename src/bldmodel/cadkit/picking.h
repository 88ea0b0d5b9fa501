/// Finding the entity under a point or in a rectangle of a view without a spatial index: while
/// the view draws, every top-level entity notes in which of the 16 cells of its viewport it left
/// marks; a pick draws again only the entities of the cells concerned, with the view measuring
/// distances instead of drawing.
#pragma once

#include "bldmodel/cadkit/display.h"

#include <cstdint>
#include <vector>

namespace cadkit {

/// The slot code that clears the masks of every slot.
inline constexpr int kAllSlots = 9000;

/// Makes the view's viewport `index` the rectangle (x0, y0, width, height) and tracks it in the
/// first free slot; gives the slot, -1 when all are taken.
int wq_pick_track_viewport(DisplayView& view, int index, double x0, double y0, double width, double height);
/// Fits viewport 0 to what the view drew and marks every entity's cells anew by drawing the
/// drawing again without output. False when nothing was drawn.
bool wq_pick_fit_viewport(DisplayView& view);

/// The masks of `entity` (all entities for null) in the slot of viewport `code`, or in every slot
/// for `kAllSlots`; gives the number of entities cleared, 0 in pick mode.
int wq_clear_cell_masks(DisplayView& view, int code, const Entity* entity);
/// Marks the cell of the point, or of the segment's ends and the points between, for the entity
/// being drawn; gives the tracking slot used, -1 when there is none.
int wq_mark_point_cell(DisplayView& view, double x, double y);
int wq_mark_segment_cells(DisplayView& view, double x1, double y1, double x2, double y2);
void wq_set_cell_bit(int cell, std::uint16_t& mask);
int wq_test_cell_bit(int cell, std::uint16_t mask);
/// 0 to 3: the quarter of `size` that the coordinate lies in; 3 outside.
int wq_cell_index(double coordinate, double quarter, double size);
/// The cell of a point given relative to the viewport's origin.
int wq_cell_of_pixel(const PickState& viewport, double x, double y);
/// The tracked viewport that contains the point, -1 for none.
int wq_viewport_at_pixel(const DisplayView& view, double x, double y);
int wq_tracked_slot(const DisplayView& view, int viewport);
/// Whether any of the cells is set in the entity's mask of the slot.
bool wq_mask_has_cells(const DisplayView& view, int slot, const std::vector<int>& cells, const Entity& entity);

/// The entity nearest to the point within the aperture, null when none is.
const Entity* wq_pick_at_point(DisplayView& view, double x, double y);
/// Every entity that meets the rectangle, added to the view's pick list; gives the list.
const std::vector<const Entity*>& wq_pick_in_rect(DisplayView& view, double x1, double y1, double x2, double y2);
/// Called for every figure in pick mode: kind 0 a point at (x1, y1), 1 a segment.
void wq_pick_test(DisplayView& view, int kind, double x1, double y1, double x2, double y2);
/// Whether the point projects onto the segment between its ends.
bool wq_point_within_span(const Pnt2& a, const Pnt2& b, const Pnt2& p);
/// Whether the segment meets the rectangle (left, top, right, bottom, any order of the corners).
bool wq_segment_meets_rect(const Pnt2& a, const Pnt2& b, const std::array<double, 4>& rect);
void wq_pick_list_add_current(DisplayView& view);
bool wq_pick_list_lacks(const Entity& entity, const std::vector<const Entity*>& list);

/// Set and get the aperture in pixels; setting gives the previous one.
int wq_set_pick_aperture(DisplayView& view, int pixels);
int wq_get_pick_aperture(const DisplayView& view);
/// Rectangle picking on for any non-zero `on`; gives the previous state, 0 or 1.
int wq_set_rect_pick_mode(DisplayView& view, int on);
/// The rectangle a rectangle pick tests against: left, top, right, bottom.
void wq_set_pick_rect(DisplayView& view, int left, int top, int right, int bottom);
/// Empties the pick list.
void wq_reset_pick_list(DisplayView& view);
/// Empties the pick list; gives how many entities it held.
int wq_clear_pick_list(DisplayView& view);
/// What the insert picked last took the place of: the child (or nested insert) that was nearest; null when the
/// last pick found no insert.
const Entity* wq_previous_pick(const DisplayView& view);
/// Whether `value` shifted right by 16 - n has any of its low 17 bits set; 0 for a shift outside
/// the value's 32 bits.
int wq_test_bit(std::uint32_t value, int n);

}  // namespace cadkit
