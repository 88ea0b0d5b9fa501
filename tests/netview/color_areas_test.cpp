/// The colour areas of a window that colours by condition: every element of the net, not only its pipes, is drawn
/// in the area's fixed colour, hidden, or coloured by the data item chosen for its kind.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/net/inscription_settings.h"
#include "netview/net_view.h"
#include "netview/primitive_store.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/link_container.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace {

using bldmodel::ZqElementsABC_t_;
constexpr std::int32_t rainbow = bldmodel::ZqRainBowPaletteBase;

class ColorAreas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        pipecalc::createExampleNet(folder.filePath("net_rcd.zq3"));
        view = std::make_unique<netview::NetView>();
        view->resize(800, 600);
        view->open(folder.filePath("net"), nullptr);
        auto& link = static_cast<pipecalc::RcLinkContainer_t_&>(view->link());
        link.setColorDesc(pipecalc::RcColorName_Geschw);
        if (!colours().bVisible)
            link.invertColors();
        ASSERT_TRUE(colours().bVisible);
    }
    bldmodel::ZqColorElements_t_& colours() { return view->container().colorElements(); }
    void setArea(std::int32_t type, std::int32_t colour) {
        colours().inNet = {type, colour};
        view->refresh();
    }
    /// The palette numbers of the lines and points drawn.
    std::multiset<std::int32_t> drawn() {
        std::multiset<std::int32_t> out;
        for (const netview::Primitive* p : view->store().sorted(false))
            if (!p->rgb && !p->background &&
                (p->kind == netview::Primitive::Line || p->kind == netview::Primitive::Point))
                out.insert(p->color);
        return out;
    }
    std::vector<ZqElementsABC_t_*> ofKind(std::uint32_t kind) {
        std::vector<ZqElementsABC_t_*> out;
        for (ZqElementsABC_t_* e : view->container().elements())
            if (e->getKind() == kind)
                out.push_back(e);
        return out;
    }

    QTemporaryDir folder;
    std::unique_ptr<netview::NetView> view;
};

TEST_F(ColorAreas, AFixedAreaDrawsEveryElementInItsColourAndAHiddenOneDrawsNone) {
    setArea(bldmodel::ZqColorType_visible, 0);
    const std::multiset<std::int32_t> normal = drawn();
    ASSERT_GE(std::set<std::int32_t>(normal.begin(), normal.end()).size(), 2u) << "the kinds in their own colours";
    ASSERT_EQ(normal.lower_bound(rainbow), normal.end());

    setArea(bldmodel::ZqColorType_fix, bldmodel::ZqRainBowColor_yellow);
    const std::multiset<std::int32_t> fixed = drawn();
    EXPECT_EQ(fixed.size(), normal.size()) << "the same lines and points";
    EXPECT_EQ(fixed.count(rainbow + bldmodel::ZqRainBowColor_yellow), fixed.size())
        << "radiators, valves and the root too";

    setArea(bldmodel::ZqColorType_hide, 0);
    EXPECT_TRUE(drawn().empty());
    for (ZqElementsABC_t_* e : view->container().elements())
        EXPECT_TRUE(e->areaLook(view->document()).hidden);

    // Outside the net the other area holds.
    ZqElementsABC_t_* outside = ofKind(pipecalc::RcElem_RHK).front();
    outside->setDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
    colours().outNet = {bldmodel::ZqColorType_fix, bldmodel::ZqRainBowColor_cyan};
    const ZqElementsABC_t_::AreaLook look = outside->areaLook(view->document());
    EXPECT_FALSE(look.hidden);
    EXPECT_EQ(look.color, rainbow + bldmodel::ZqRainBowColor_cyan);
}

TEST_F(ColorAreas, ByValueEachKindTakesItsChosenItemAndOneWithoutAValueTakesTheAreasColour) {
    setArea(bldmodel::ZqColorType_color, bldmodel::ZqRainBowColor_white);
    bldmodel::Zq3dData_t_& doc = view->document();
    // The pipes by their velocity, between the net's borders.
    std::set<std::int32_t> pipeColours;
    for (ZqElementsABC_t_* pipe : ofKind(pipecalc::RcElem_RR)) {
        const auto look = pipe->areaLook(doc);
        ASSERT_TRUE(look.color);
        pipeColours.insert(*look.color);
    }
    EXPECT_FALSE(pipeColours.count(rainbow + bldmodel::ZqRainBowColor_white));

    // The velocity colours no radiator: its line yields nothing, and it takes the area's colour.
    ZqElementsABC_t_* radiator = ofKind(pipecalc::RcElem_RHK).front();
    EXPECT_EQ(radiator->areaLook(doc).color, rainbow + bldmodel::ZqRainBowColor_white);

    // Chosen for radiators as well, their number colours them: small below 1, big above 1, blue to red.
    auto* rc = static_cast<pipecalc::RcElementsABC_t_*>(radiator);
    bldmodel::ZqColorElementInfo_t_* entry = nullptr;
    for (bldmodel::ZqColorElementInfo_t_& e : colours().aColorList)
        if (e.eName == rc->inscriptionList())
            entry = &e;
    ASSERT_TRUE(entry);
    bool chosen = false;
    for (bldmodel::ZqColorInfo_t_& item : entry->aList)
        if (item.eName == pipecalc::RcFlagName_Nr && item.aConditionList.size() == 3) {
            item.bVisible = chosen = true;
            item.aConditionList[0].fLevel = 0.5F;
            item.aConditionList[1].fLevel = 0;
            item.aConditionList[2].fLevel = 0.5F;
        }
    ASSERT_TRUE(chosen);
    entry->bElement = true;
    view->link().labels().reloadColorDataPointer(colours());
    EXPECT_EQ(radiator->areaLook(doc).color, rainbow + bldmodel::ZqRainBowColor_red) << "its number lies above 0.5";

    // The drawing shows it: no radiator line in its own colour is left.
    view->refresh();
    const std::multiset<std::int32_t> colours = drawn();
    EXPECT_GT(colours.count(rainbow + bldmodel::ZqRainBowColor_red), 0u);
}

}  // namespace
