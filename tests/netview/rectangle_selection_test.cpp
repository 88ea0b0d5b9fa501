// "Auswahl" by a rectangle, on a net of every kind the tool bar places, with the raster on: dragged to the right it
// takes what lies wholly inside, dragged to the left also what it crosses, in the plan and in the 3D view; with them
// come the valves and components sitting on what it took and the partners joined to it. Nothing else comes in. What
// was chosen before and is still valid stays chosen beside it: a rectangle of "Auswahl" turns what it takes on or off
// in that choice, one of "Auswahl hinzu" adds it; after a change of the net the rectangle starts a new choice.
#include "random_edits.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::pixelOf;

class RectangleSelection : public netview_tests::RandomEdits {
protected:
    std::set<std::uint32_t> selected() {
        std::set<std::uint32_t> ids;
        for (std::uint32_t id : container().selected())
            ids.insert(id);
        return ids;
    }
    /// The rectangle on the screen that the drag from `a` to `b` spans, as the mode reads the pointer.
    ZqRect_t_ spanned(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        const ZqPoint_t_ p = view().toStandard(pixelOf(view(), a)), q = view().toStandard(pixelOf(view(), b));
        return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
    }
    /// What is wrong with the choice that a drag from `a` to `b` made from nothing. Dragged to the right, the
    /// rectangle takes an element whose picture it holds, and nothing that reaches out of it at an opening; dragged
    /// to the left, it takes an element that has an opening in it, and nothing whose picture it does not meet. An
    /// extra comes with the element it sits on, a partner with a member of its ring. Free texts and universal pipes
    /// are left to their own tests.
    std::string wrongChoice(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        const ZqRect_t_ r = spanned(a, b);
        // To the right on the screen, whichever way the model's axes run in the projection.
        const bool whole = view().toStandard(pixelOf(view(), a)).x < view().toStandard(pixelOf(view(), b)).x;
        const std::set<std::uint32_t> chosen = selected();
        const auto openingsIn = [&](const ZqElementsABC_t_& e, bool all) {
            bool any = false, every = true;
            for (const bldmodel::ZqOpenPoint_t_& o : e.openings()) {
                const bool in = r.isIn(view().document().projectionStandard(o.aPos));
                any = any || in;
                every = every && in;
            }
            return all ? every : any;
        };
        const auto taken = [&](const ZqElementsABC_t_& e) {
            const ZqRect_t_& box = const_cast<ZqElementsABC_t_&>(e).winData(view().document()).aBox;
            return whole ? openingsIn(e, true) : box.isJustified() && r.intersect(box);
        };
        const auto mustBeTaken = [&](ZqElementsABC_t_& e) {
            const ZqRect_t_& box = e.winData(view().document()).aBox;
            return whole ? box.isJustified() && r.isIn(box) : openingsIn(e, false);
        };
        std::string wrong;
        const auto describe = [&](const ZqElementsABC_t_& e, const char* what) {
            const ZqRect_t_& box = const_cast<ZqElementsABC_t_&>(e).winData(view().document()).aBox;
            wrong += " " + std::to_string(e.getId()) + " (kind " + std::to_string(e.getKind()) + ", picture " +
                     std::to_string(box.x1) + "," + std::to_string(box.y1) + " to " + std::to_string(box.x2) + "," +
                     std::to_string(box.y2) + ") " + what + ";";
        };
        for (ZqElementsABC_t_* e : netElements()) {
            const bool in = chosen.count(e->getId()) != 0;
            if (!in && mustBeTaken(*e)) {
                describe(*e, "left out");
                continue;
            }
            if (!in || taken(*e))
                continue;
            bool belongs = false;
            if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra))
                if (ZqElementsABC_t_* main = container().elements().getElem(e->open(0).lNeighbourID))
                    belongs = chosen.count(main->getId()) && taken(*main);
            for (ZqElementsABC_t_* j = e->getJoined(); j && j != e && !belongs; j = j->getJoined())
                belongs = chosen.count(j->getId()) && taken(*j);
            if (!belongs)
                describe(*e, "taken");
        }
        if (!wrong.empty())
            wrong = "rectangle " + std::to_string(r.x1) + "," + std::to_string(r.y1) + " to " + std::to_string(r.x2) +
                    "," + std::to_string(r.y2) + (whole ? " (whole):" : " (crossing):") + wrong;
        return wrong;
    }
    /// The selection without the free texts and universal pipes.
    std::set<std::uint32_t> chosenElements() {
        std::set<std::uint32_t> out;
        for (std::uint32_t id : selected())
            if (ZqElementsABC_t_* e = container().elements().getElem(id);
                e && !e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual))
                out.insert(id);
        return out;
    }
    void chooseNothing() {
        view().startMode(bldmodel::ZqMode_Free);
        container().selected().clear();
    }
};

TEST_F(RectangleSelection, ARectangleTakesWhatItHoldsOrCrossesAndWhatBelongsToItInEveryDirectionAndProjection) {
    open("kinds");
    drawEveryKind();
    ASSERT_EQ(missingKinds(), "");
    const struct {
        const char* what;
        ZqVectorLong_t_ a, b;
        bool takesSome = true;
    } drags[] = {
        // Named as the drag runs in the plan. The main pipes with the valves, mixer, stopper, floor end and transition
        // on the supply.
        {"over the mains, to the right", {-1500, 5000, 0}, {5500, 3000, 0}},
        {"over the mains, to the left", {5000, 3000, 0}, {-1000, 5000, 0}},
        {"over the mains, to the left and up", {5000, 5000, 0}, {-1000, 3000, 0}},
        // The radiator, the special radiator with its valve and the consumer.
        {"over the bodies, to the right", {1000, 1000, 0}, {4000, -7000, 0}},
        {"over the bodies, to the left", {4000, -7000, 0}, {1000, 1000, 0}},
        {"through the bodies, to the left", {2400, 1000, 0}, {2000, -7000, 0}},
        {"through the bodies, to the right", {2000, 1000, 0}, {2400, -7000, 0}, false},
    };
    for (const std::int32_t projection : {bldmodel::ZqProjection_Top, bldmodel::ZqProjection_Isometrie}) {
        view().setProjectionKind(projection, 0, 0);
        view().zoomAll();
        for (const auto& d : drags) {
            SCOPED_TRACE(std::string(d.what) + (projection == bldmodel::ZqProjection_Top ? ", plan" : ", 3D"));
            chooseNothing();
            selectRectangle(d.a, d.b);
            if (d.takesSome || projection != bldmodel::ZqProjection_Top) {
                EXPECT_FALSE(selected().empty());
            }
            EXPECT_EQ(wrongChoice(d.a, d.b), "");
        }
    }
    EXPECT_TRUE(container().getFlag(bldmodel::ZqDataContainer_t_::rasterOn));
}

// The run that showed elements far outside a rectangle in the selection: they had been chosen before, and the net had
// not changed since.
TEST_F(RectangleSelection, WhatWasChosenBeforeStaysBesideTheRectangleUntilTheNetChanges) {
    open("kinds");
    drawEveryKind();
    const ZqVectorLong_t_ a{-1000, 5000, 0}, b{5000, 3000, 0};
    chooseNothing();
    selectRectangle(a, b);
    ASSERT_EQ(wrongChoice(a, b), "");
    const std::set<std::uint32_t> rectangle = chosenElements();
    ASSERT_FALSE(rectangle.empty());
    // The boiler, far to the right and above, chosen by a click.
    std::uint32_t boilerId = 0;
    for (ZqElementsABC_t_* e : netElements())
        if (e->getKind() == std::uint32_t(pipecalc::RcElem_RKES))
            boilerId = e->getId();
    ASSERT_NE(boilerId, 0U);
    ASSERT_FALSE(rectangle.count(boilerId));
    chooseNothing();
    select({6000, 8000, 0}, false);
    ASSERT_EQ(selected(), std::set<std::uint32_t>{boilerId});

    std::set<std::uint32_t> both = rectangle;
    both.insert(boilerId);
    selectRectangle(a, b);
    EXPECT_EQ(chosenElements(), both) << "the rectangle's elements come beside the boiler";
    selectRectangle(a, b);
    EXPECT_EQ(chosenElements(), std::set<std::uint32_t>{boilerId}) << "\"Auswahl\" turns them off again";

    // "Auswahl hinzu" only adds.
    view().startMode(bldmodel::ZqMode_SelectAdd);
    for (int twice = 0; twice < 2; ++twice) {
        netview::NetView& v = view();
        netview_tests::level(v, a);
        netview_tests::moveTo(v, a);
        QTest::mousePress(&v, Qt::LeftButton, Qt::NoModifier, pixelOf(v, a));
        netview_tests::moveTo(v, b);
        QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, pixelOf(v, b));
        EXPECT_EQ(chosenElements(), both) << "added " << twice + 1 << " times";
    }

    // A change of the net leaves the old choice behind: the next rectangle starts anew.
    drawFrom(pipecalc::RcMode_PipeTo, {-8000, -10000, 0}, {{-4000, -10000, 0}});
    escape();
    ASSERT_TRUE(container().getFlag(bldmodel::ZqDataContainer_t_::SelectionVoid));
    selectRectangle(a, b);
    EXPECT_EQ(chosenElements(), rectangle);
}

}  // namespace
