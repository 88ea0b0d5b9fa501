/// The dashed frames round the flags the sort modes collect: clear of the flag's text at every zoom, and gone again
/// when the same frame is drawn a second time.
#include "bldmodel/modes/inscription_modes.h"
#include "net_fixture.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace bldmodel;

/// The corners of the outlines drawn, as (left, top, right, bottom), from the trace's "poly" entries.
std::vector<ZqRect_t_> outlines(const std::vector<std::string>& log) {
    std::vector<ZqRect_t_> out;
    for (const std::string& entry : log) {
        if (entry.rfind("poly ", 0) != 0)
            continue;
        std::istringstream in(entry.substr(5));
        ZqRect_t_ bounds(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
        char open, comma, close;
        std::int32_t x, y;
        while (in >> open >> x >> comma >> y >> close) {
            bounds.x1 = std::min(bounds.x1, x);
            bounds.y1 = std::min(bounds.y1, y);
            bounds.x2 = std::max(bounds.x2, x);
            bounds.y2 = std::max(bounds.y2, y);
        }
        out.push_back(bounds);
    }
    return out;
}

TEST(SortDashes, GoRoundTheFlagClearOfItsTextAndTheSecondDrawingTakesThemAway) {
    testing_support::Sandbox sandbox;
    bldmodel::testing::NetWindow window(sandbox.folder.path());
    ZqElementsABC_t_* pipe = window.pipe({0, 0, 0}, {4000, 0, 0});
    ASSERT_TRUE(pipe);
    const std::int16_t index = window.document.getInfoRectIndex();
    const ZqRect_t_ flag(1000, -3000, 3400, -2300);  // the text fills the box to its edges
    *pipe->getInscriptionRect(0, index) = flag;
    const ZqRect_t_ around(-10000, -10000, 10000, 10000);

    for (const float zoom : {0.02f, 0.5f}) {
        ASSERT_TRUE(window.document.setZoom(zoom, false));
        window.screen.log.clear();
        window.screen.inverted.clear();
        ZqSortInscriptionList_t_ list;
        list.toggle(window.document, pipe, around, true);
        const std::vector<ZqRect_t_> drawn = outlines(window.screen.log);
        ASSERT_EQ(drawn.size(), 1u) << "zoom " << zoom;
        // At least a pixel between the dashes and the text, on every side.
        const double pixel = 1 / double(zoom);
        EXPECT_LE(drawn[0].x1, flag.x1 - pixel) << "zoom " << zoom;
        EXPECT_LE(drawn[0].y1, flag.y1 - pixel) << "zoom " << zoom;
        EXPECT_GE(drawn[0].x2, flag.x2 + pixel) << "zoom " << zoom;
        EXPECT_GE(drawn[0].y2, flag.y2 + pixel) << "zoom " << zoom;
        // Neither is the frame far off: it belongs to this flag and no other.
        EXPECT_GE(drawn[0].x1, flag.x1 - 4 * pixel) << "zoom " << zoom;
        EXPECT_LE(drawn[0].x2, flag.x2 + 4 * pixel) << "zoom " << zoom;
        EXPECT_FALSE(window.screen.inverted.empty());
        // The same box taken again leaves the list, and its frame the picture.
        list.toggle(window.document, pipe, around, true);
        EXPECT_TRUE(list.isEmpty());
        EXPECT_TRUE(window.screen.inverted.empty()) << "zoom " << zoom;
    }
}

}  // namespace
