#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/view_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cadkit;

namespace {

/// A drawing with the layers WALLS (flags 511) and HIDDEN, and a view that shows every layer
/// but HIDDEN.
struct ShownLayers {
    Drawing drawing;
    DisplayView view;

    ShownLayers() : drawing(withLayers()), view(drawing) {
        const Layer* hidden = drawing.layers.find("HIDDEN");
        view.layers.erase(std::remove(view.layers.begin(), view.layers.end(), hidden), view.layers.end());
    }

    static Drawing withLayers() {
        Drawing d;
        d.addLayer(Layer{.name = "WALLS", .flags = 511});
        d.addLayer(Layer{.name = "HIDDEN", .flags = 0});
        return d;
    }
    int flags(const char* name) const { return drawing.layers.find(name)->flags; }
};

}  // namespace

TEST(ViewTables, LookupsSearchTheSlotsAndOnRequestTheDrawing) {
    ShownLayers s;
    EXPECT_EQ(wq_find_layer(s.view, false, "WALLS"), s.drawing.layers.find("WALLS"));
    EXPECT_EQ(wq_find_layer(s.view, false, "walls"), s.drawing.layers.find("WALLS"));  // one name in any case
    EXPECT_EQ(wq_find_layer(s.view, false, "HIDDEN"), nullptr);
    EXPECT_EQ(wq_find_layer(s.view, true, "HIDDEN"), s.drawing.layers.find("HIDDEN"));
    EXPECT_EQ(wq_find_ltype(s.view, false, "CONTINUOUS"), s.drawing.ltypes.find("CONTINUOUS"));
    EXPECT_EQ(wq_find_ltype(s.view, true, "DASHED"), nullptr);

    // The view holds no viewports of its own; the drawing's are found only when asked for.
    EXPECT_EQ(wq_find_vport(s.view, false, "0"), nullptr);
    EXPECT_EQ(wq_find_vport(s.view, true, "0"), s.drawing.vports.find("0"));
    EXPECT_EQ(wq_find_vport(s.view, true, "WALLS"), nullptr);
}

TEST(ViewTables, LayerSwitchesChangeTheDrawingsRecordsTheViewShows) {
    struct Case {
        const char* what;
        int (*op)(DisplayView&, Drawing&, const QString&);
        const char* name;
        int result;
        int walls;   ///< flags of WALLS afterwards (511 before)
        int zero;    ///< flags of "0" afterwards (0 before)
        int hidden;  ///< flags of HIDDEN, not shown, afterwards (0 before)
    };
    const Case cases[] = {
        {"thaw one", wq_view_thaw_layer, "WALLS", 1, 126, 0, 0},
        {"freeze all", wq_view_freeze_layer, "WQ_ALL", 1, 511, 129, 0},
        {"lock all", wq_view_lock_layer, "WQ_ALL", 1, 511, 4, 0},
        {"lock one", wq_view_lock_layer, "0", 1, 511, 4, 0},
        {"a layer the view does not show", wq_view_freeze_layer, "HIDDEN", 0, 511, 0, 0},
        {"an unknown layer", wq_view_thaw_layer, "ROOF", 0, 511, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShownLayers s;
        EXPECT_EQ(c.op(s.view, s.drawing, c.name), c.result);
        EXPECT_EQ(s.flags("WALLS"), c.walls);
        EXPECT_EQ(s.flags("0"), c.zero);
        EXPECT_EQ(s.flags("HIDDEN"), c.hidden);
    }

    // Every layer of a view without layers is none at all, and that is done.
    ShownLayers empty;
    empty.view.layers.clear();
    EXPECT_EQ(wq_view_freeze_layer(empty.view, empty.drawing, "WQ_ALL"), 1);
    EXPECT_EQ(empty.flags("WALLS"), 511);

    // The switches change only the drawing the view shows.
    ShownLayers s;
    Drawing other;
    EXPECT_EQ(wq_view_thaw_layer(s.view, other, "WALLS"), 0);
    EXPECT_EQ(s.flags("WALLS"), 511);
}
