/// Finding table records through a view, and freezing, thawing and locking the layers it shows.
///
/// A view's slots refer to the records of its drawing. A lookup searches the slots first; asked
/// to, it goes on to the drawing's own list, so that a record the view has no slot for is found
/// as well. The layer switches change the drawing's records, so the caller hands over the drawing
/// the view shows.
#pragma once

#include "bldmodel/cadkit/display.h"

#include <QString>

namespace cadkit {

class Drawing;

/// The name under which the layer switches take every layer of the view.
inline const QString kAllLayers = QStringLiteral("WQ_ALL");

/// The layer of that name in the view's slots, then, when `searchDrawing`, in its drawing's
/// list; null when neither has one.
const Layer* wq_find_layer(const DisplayView& view, bool searchDrawing, const QString& name);
/// The same for linetypes.
const Ltype* wq_find_ltype(const DisplayView& view, bool searchDrawing, const QString& name);
/// The same for viewports, over the view's active viewport slots.
const Vport* wq_find_vport(const DisplayView& view, bool searchDrawing, const QString& name);
/// The first of the view's material slots holding a material of that name, -1 when none does.
int wq_find_material_index(const DisplayView& view, const QString& name);

// The layer of that name among the view's slots, or every layer there for `kAllLayers`: thawing
// keeps only the flags 2, 4, 8, 16, 32 and 64, freezing sets 1 and 128, locking sets 4. Each
// gives 1 when a layer of the name was in the view or the name is `kAllLayers`, else 0; also 0
// when `drawing` is not the one the view shows.
int wq_view_thaw_layer(DisplayView& view, Drawing& drawing, const QString& name);
int wq_view_freeze_layer(DisplayView& view, Drawing& drawing, const QString& name);
int wq_view_lock_layer(DisplayView& view, Drawing& drawing, const QString& name);

}  // namespace cadkit
