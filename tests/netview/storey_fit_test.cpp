/// "Alles zeigen" while only some heights are shown fits the picture those heights give, not the net they hide.
#include "bldmodel/document/document.h"
#include "netview/net_view.h"

#include "mouse_net.h"
#include "netview/view_settings.h"
#include "pipecalc/elements/flag_names.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

using bldmodel::ZqRect_t_;
using corelib::ZqVectorLong_t_;

class StoreyFit : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// The heights from `low` to `high` (internal units), or every height without them, as the storey box shows
    /// them; then "Alles zeigen".
    void showHeights(std::optional<std::pair<std::int32_t, std::int32_t>> range) {
        bldmodel::Zq3dData_t_& document = view->document();
        if (range) {
            document.resetFlag(bldmodel::Zq3dData_t_::AllVisible);
            document.setVisibleRange(range->first, range->second);
        } else {
            document.setFlag(bldmodel::Zq3dData_t_::AllVisible);
        }
        view->refresh();
        view->zoomAll();
    }
    bool inView(const ZqVectorLong_t_& p) { return view->visibleArea().isIn(view->document().projectionStandard(p)); }
    /// Eight mains 3 m up, 0.6 m apart; their ids.
    std::vector<std::uint32_t> drawUpperMains() {
        std::vector<std::uint32_t> ids;
        for (std::int32_t k = 0; k < 8; ++k) {
            ids.push_back(drawPipe({0, 600 * k + 300, 0}, {3000, 600 * k + 300, 0}));
            netview_tests::raiseJoined(view->container().elements().getElem(ids.back()), 6000);
        }
        return ids;
    }
    /// The flags of the elements, in their order; a flag left out is an empty box.
    std::vector<ZqRect_t_> flagsOf(const std::vector<std::uint32_t>& ids) {
        const std::map<std::uint32_t, ZqRect_t_> shown = flagsById();
        std::vector<ZqRect_t_> out;
        for (std::uint32_t id : ids) {
            const auto at = shown.find(id);
            const bool left =
                view->container().elements().getElem(id)->winData(view->document()).aInscriptions[0].bHidden;
            out.push_back(at == shown.end() || left ? ZqRect_t_() : at->second);
        }
        return out;
    }
};

TEST_F(StoreyFit, AllesZeigenFitsTheHeightsShownAndTheWholeNetWhereTheyHoldNothing) {
    // A short main on the ground floor, and one 3 m up, 60 m away in the plan.
    drawPipe({0, 0, 0}, {4000, 0, 0});
    const std::uint32_t upper = drawPipe({120000, 40000, 0}, {124000, 40000, 0});
    netview_tests::raiseJoined(view->container().elements().getElem(upper), 6000);
    view->refresh();
    const ZqVectorLong_t_ lowerEnds[] = {{0, 0, 0}, {4000, 0, 0}};
    const ZqVectorLong_t_ upperEnds[] = {{120000, 40000, 6000}, {124000, 40000, 6000}};

    const struct {
        const char* what;
        std::optional<std::pair<std::int32_t, std::int32_t>> range;
        bool lower, upper;
    } cases[] = {
        {"the upper storey", std::pair(5000, 10000), false, true},
        {"the ground floor", std::pair(-1000, 5000), true, false},
        {"a storey with nothing in it", std::pair(20000, 26000), true, true},
        {"every height", std::nullopt, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showHeights(c.range);
        for (const ZqVectorLong_t_& p : lowerEnds)
            EXPECT_EQ(inView(p), c.lower) << "the ground floor's main at x " << p.x;
        for (const ZqVectorLong_t_& p : upperEnds)
            EXPECT_EQ(inView(p), c.upper) << "the upper main at x " << p.x;
        EXPECT_TRUE(view->showsWhole());
    }
    // Fitted to one storey, the view shows the whole of what is shown, not of the net: all heights again need a
    // new fit.
    showHeights(std::pair(5000, 10000));
    view->document().setFlag(bldmodel::Zq3dData_t_::AllVisible);
    view->refresh();
    EXPECT_FALSE(view->showsWhole());
}

// The flags of the storey shown stand as they would in a net of that storey alone: those of the heights hidden,
// which the picture does not show, take no room from them.
TEST_F(StoreyFit, TheFlagsOfAStoreyShownAloneStandAsInANetOfThatStoreyAlone) {
    const std::vector<std::uint32_t> alone = drawUpperMains();
    showSupplyFlags();
    showHeights(std::pair(5000, 10000));
    const std::vector<ZqRect_t_> expected = flagsOf(alone);
    ASSERT_EQ(view->document().flagsLeftOut(), 0u);

    openView("two storeys");
    // The ground floor's mains lie between the upper ones in the plan, where their flags would stand.
    for (std::int32_t k = 0; k < 8; ++k)
        drawPipe({0, 600 * k, 0}, {3000, 600 * k, 0});
    const std::vector<std::uint32_t> upper = drawUpperMains();
    showSupplyFlags();
    showHeights(std::nullopt);
    ASSERT_GT(view->document().flagsLeftOut(), 0u) << "both storeys' flags need more room than there is";
    showHeights(std::pair(5000, 10000));
    EXPECT_EQ(view->document().flagsLeftOut(), 0u);
    const std::vector<ZqRect_t_> got = flagsOf(upper);
    // The numbers differ in their width: a flag stands where its corner stood.
    for (std::size_t k = 0; k < upper.size(); ++k)
        EXPECT_TRUE(got[k].x1 == expected[k].x1 && got[k].y1 == expected[k].y1 && got[k].isJustified())
            << "the flag of the upper main " << k << " at " << got[k].x1 << ", " << got[k].y1 << " in place of "
            << expected[k].x1 << ", " << expected[k].y1;
}

}  // namespace
