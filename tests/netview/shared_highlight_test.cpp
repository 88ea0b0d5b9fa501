// Elements that draw the very same strokes, as a radiator's two valves do in plan, one above the other: the selection's
// highlight shows every stroke that a chosen element draws, whichever of them are chosen and however they were
// chosen, and the highlight under the pointer shows the strokes of what it finds.
#include "bldmodel/document/data_container.h"
#include "netview/primitive_store.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;
using Ids = std::set<std::uint32_t>;
using Strokes = std::set<netview::Primitive>;

class SharedHighlight : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A radiator whose two valves stand at `valve`, 0.2 m apart in height; their ids.
    Ids placeValves() {
        dialogs.answer = true;
        placeRadiator({0, 0, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        view->zoomAll();
        Ids valves;
        for (ZqElementsABC_t_* e : view->container().elements())
            if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra) && e->getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike)) {
                EXPECT_EQ(e->open(0).aPos.x, valve.x);
                EXPECT_EQ(e->open(0).aPos.y, valve.y);
                valves.insert(e->getId());
            }
        return valves;
    }
    /// The strokes drawn in the highlight colour over the final picture, with the pointer where it highlights
    /// nothing.
    Strokes highlighted() {
        netview_tests::moveTo(*view, aside);
        Strokes out;
        for (const auto& [primitive, count] : view->store().instances())
            if (primitive.color == 26 && count.temporary > 0)
                out.insert(primitive);
        return out;
    }
    Ids chosen() {
        Ids ids;
        if (view->container().hasSelected())
            for (std::uint32_t id : view->container().selected())
                ids.insert(id);
        return ids;
    }
    /// The strokes that highlight each element of the net on its own.
    std::map<std::uint32_t, Strokes> aloneOf() {
        std::map<std::uint32_t, Strokes> alone;
        view->startMode(bldmodel::ZqMode_Select);
        for (ZqElementsABC_t_* e : view->container().elements()) {
            view->selectOnly(e->getId());
            alone[e->getId()] = highlighted();
        }
        view->document().drawSelection(false);
        view->container().selected().clear();
        EXPECT_TRUE(highlighted().empty());
        return alone;
    }
    /// What is wrong with the selection's highlight after `step`: it shows the strokes of all chosen elements, and
    /// the same when the picture is drawn afresh.
    std::string disagreement(const std::string& step, const std::map<std::uint32_t, Strokes>& alone) {
        Strokes wanted;
        for (std::uint32_t id : chosen())
            wanted.insert(alone.at(id).begin(), alone.at(id).end());
        std::string out;
        if (const Strokes shown = highlighted(); shown != wanted)
            out += step + ": " + std::to_string(shown.size()) + " strokes highlighted, " +
                   std::to_string(wanted.size()) + " drawn by the chosen; ";
        view->refresh();
        if (const Strokes fresh = highlighted(); fresh != wanted)
            out += step + ", drawn afresh: " + std::to_string(fresh.size()) + " strokes highlighted, " +
                   std::to_string(wanted.size()) + " drawn by the chosen; ";
        return out;
    }
    /// A click in "Auswahl" or "Auswahl hinzu" on the valves' place: it takes the first valve found there.
    void clickValves(std::int32_t mode) {
        view->startMode(mode);
        netview_tests::level(*view, valve);
        netview_tests::moveTo(*view, valve);
        netview_tests::click(*view, valve);
    }
    /// A rectangle round the valves alone, dragged to the right so that it takes what it holds whole.
    void rectangleRoundValves(std::int32_t mode) {
        const ZqVectorLong_t_ from = valve + ZqVectorLong_t_(-250, 150, 0), to = valve + ZqVectorLong_t_(250, -150, 0);
        view->startMode(mode);
        netview_tests::level(*view, from);
        netview_tests::moveTo(*view, from);
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, netview_tests::pixelOf(*view, from));
        netview_tests::moveTo(*view, (from + to) / 2);
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, netview_tests::pixelOf(*view, to));
    }

    const ZqVectorLong_t_ valve{-100, 0, 0};
    const ZqVectorLong_t_ aside{-3000, -3000, 0};
};

TEST_F(SharedHighlight, ValvesOneAboveTheOtherChosenTogetherAndOneByOneShowEachChosenOne) {
    const Ids valves = placeValves();
    ASSERT_EQ(valves.size(), 2u);
    const std::map<std::uint32_t, Strokes> alone = aloneOf();
    const std::uint32_t first = *valves.begin(), second = *valves.rbegin();
    ASSERT_FALSE(alone.at(first).empty());
    ASSERT_EQ(alone.at(first), alone.at(second)) << "the valves draw the same strokes";
    const auto holds = [&](std::uint32_t id) { return chosen().count(id) != 0; };

    // The rectangle takes both valves (and the short pipe under them); in "Auswahl" it turns what it takes on or
    // off, and so does the click, which takes the same valve each time.
    rectangleRoundValves(bldmodel::ZqMode_Select);
    const Ids taken = chosen();
    ASSERT_TRUE(holds(first) && holds(second));
    EXPECT_EQ(disagreement("both by a rectangle", alone), "");
    clickValves(bldmodel::ZqMode_Select);
    const std::uint32_t clicked = holds(first) ? second : first, other = clicked == first ? second : first;
    ASSERT_FALSE(holds(clicked));
    ASSERT_TRUE(holds(other));
    EXPECT_EQ(disagreement("one valve taken off", alone), "");
    clickValves(bldmodel::ZqMode_Select);
    ASSERT_EQ(chosen(), taken);
    EXPECT_EQ(disagreement("the valve chosen again", alone), "");
    clickValves(bldmodel::ZqMode_Select);
    rectangleRoundValves(bldmodel::ZqMode_Select);
    ASSERT_EQ(chosen(), Ids{clicked});
    EXPECT_EQ(disagreement("the other valve taken off and the clicked one chosen", alone), "");
    clickValves(bldmodel::ZqMode_Select);
    ASSERT_EQ(chosen(), Ids{});
    EXPECT_EQ(disagreement("the last one taken off", alone), "");
    clickValves(bldmodel::ZqMode_SelectAdd);
    ASSERT_EQ(chosen(), Ids{clicked});
    EXPECT_EQ(disagreement("one valve added", alone), "");
    rectangleRoundValves(bldmodel::ZqMode_SelectAdd);
    ASSERT_EQ(chosen(), taken);
    EXPECT_EQ(disagreement("the other added", alone), "");
}

// A group shown for the moment and taken back by the same drawing, as the elements under the pointer or a marked
// strand with its consumer's valves are: what the valves share shows while the group is shown.
TEST_F(SharedHighlight, AGroupShownAndTakenBackAsOneShowsTheStrokesItsElementsShare) {
    const Ids valves = placeValves();
    ASSERT_EQ(valves.size(), 2u);
    const std::map<std::uint32_t, Strokes> alone = aloneOf();
    bldmodel::ZqElementList_t_ group;
    for (std::uint32_t id : valves)
        group.add(view->container().elements().getElem(id));
    netview_tests::moveTo(*view, aside);
    const auto picture = [&] {
        std::vector<std::tuple<netview::Primitive, int, int>> out;
        for (const auto& [primitive, count] : view->store().instances())
            out.emplace_back(primitive, count.final, count.temporary);
        return out;
    };
    const auto before = picture();
    const auto shown = [&] {
        Strokes out;
        for (const auto& [primitive, count] : view->store().instances())
            if (primitive.color == 26 && count.temporary > 0)
                out.insert(primitive);
        return out;
    };
    view->document().drawSelectedElements(group, 0, 26);
    const Strokes each = alone.at(*valves.begin());
    EXPECT_TRUE(shown() == each) << shown().size() << " strokes shown, " << each.size() << " drawn by each valve";
    view->document().drawSelectedElements(group, 0, 26);
    EXPECT_TRUE(picture() == before) << "the second drawing gives the picture back";
}

}  // namespace
