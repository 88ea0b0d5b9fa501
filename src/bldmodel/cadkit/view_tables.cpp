/*
 * Looks up table records through the slots of a view and switches the layers those slots refer to.
 * Each record lookup tries the slots first and falls back to the list of the view's drawing only
 * when asked. The switches share one routine that takes the change as a member function pointer
 * and reaches the records through the drawing handed over, since the slots give read-only access.
 */
#include "bldmodel/cadkit/view_tables.h"

#include "bldmodel/cadkit/drawing.h"

#include <algorithm>
#include <type_traits>

namespace cadkit {
namespace {

// Works for slots of any record type, the result being the slot's own pointer type. Empty slots
// are skipped, and of several records with the name the first slot wins.
template <class Slots>
auto findInSlots(const Slots& slots, const QString& name) -> std::remove_reference_t<decltype(*slots.begin())> {
    const auto at =
        std::find_if(slots.begin(), slots.end(), [&](const auto* r) { return r && sameName(r->name, name); });
    return at == slots.end() ? nullptr : *at;
}

// The list is passed as a pointer to member, so one body serves layers, linetypes and viewports. A
// view without a drawing finds nothing.
template <class R>
const R* findInDrawing(const DisplayView& view, bool searchDrawing, const NamedList<R> Drawing::*list,
                       const QString& name) {
    if (!searchDrawing || !view.drawing)
        return nullptr;
    return (view.drawing->*list).find(name);
}

/// The drawing's own record that a slot refers to; null when the slot holds none of its records.
Layer* ownRecord(Drawing& drawing, const Layer* slot) {
    // The slot's position in the drawing's array leads to the same record in writable form,
    // without casting const away. A pointer outside the array, or an empty array, gives null, so a
    // foreign record is never changed.
    std::vector<Layer>& records = drawing.layers.items();
    if (!slot || records.empty() || slot < records.data() || slot >= records.data() + records.size())
        return nullptr;
    return &records[static_cast<std::size_t>(slot - records.data())];
}

/// Applies the switch to the records of the drawing that the view's slots refer to.
int switchLayers(DisplayView& view, Drawing& drawing, const QString& name, void (Layer::*change)()) {
    // The slots are only meaningful against the drawing they were filled from; with another one
    // nothing is changed.
    if (view.drawing != &drawing)
        return 0;
    if (name != kAllLayers) {
        Layer* layer = ownRecord(drawing, findInSlots(view.layers, name));
        if (!layer)
            return 0;
        (layer->*change)();
        return 1;
    }
    // Slots without a record of this drawing are passed over, and the result is 1 even when no
    // layer was switched.
    for (const Layer* slot : view.layers)
        if (Layer* layer = ownRecord(drawing, slot))
            (layer->*change)();
    return 1;
}

}  // namespace

const Layer* wq_find_layer(const DisplayView& view, bool searchDrawing, const QString& name) {
    if (const Layer* slot = findInSlots(view.layers, name))
        return slot;
    return findInDrawing(view, searchDrawing, &Drawing::layers, name);
}

const Ltype* wq_find_ltype(const DisplayView& view, bool searchDrawing, const QString& name) {
    if (const Ltype* slot = findInSlots(view.ltypes, name))
        return slot;
    return findInDrawing(view, searchDrawing, &Drawing::ltypes, name);
}

const Vport* wq_find_vport(const DisplayView& view, bool searchDrawing, const QString& name) {
    if (const Vport* slot = findInSlots(view.viewports.slots, name))
        return slot;
    return findInDrawing(view, searchDrawing, &Drawing::vports, name);
}

int wq_find_material_index(const DisplayView& view, const QString& name) {
    const auto& slots = view.materials;
    // Names are compared exactly here, not through sameName as in the other lookups. The index
    // counts empty slots too, so it can be used directly on the view's materials.
    const auto at = std::find_if(slots.begin(), slots.end(), [&](const Material* m) { return m && m->name == name; });
    return at == slots.end() ? -1 : int(at - slots.begin());
}

int wq_view_thaw_layer(DisplayView& view, Drawing& drawing, const QString& name) {
    return switchLayers(view, drawing, name, &Layer::thaw);
}

int wq_view_freeze_layer(DisplayView& view, Drawing& drawing, const QString& name) {
    return switchLayers(view, drawing, name, &Layer::freeze);
}

int wq_view_lock_layer(DisplayView& view, Drawing& drawing, const QString& name) {
    return switchLayers(view, drawing, name, &Layer::lock);
}

}  // namespace cadkit
