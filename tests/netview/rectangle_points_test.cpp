/// A rectangle of "Auswahl" takes an element that sits at one point (a pump, a stopper, a valve, a floor end) by that
/// point, whichever way it is dragged: the point inside takes it although its symbol reaches out of the rectangle, and
/// a rectangle that only grazes the symbol beside the point leaves it.
#include "bldmodel/document/data_container.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class RectanglePoints : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A main with a pump, a stopper and a valve on it and a floor end at its end, each 2 m from the next.
    void SetUp() override {
        MouseNet::SetUp();
        if (HasFatalFailure())
            return;
        drawPipe({0, 0, 0}, {8000, 0, 0});
        view->zoomAll();
        const struct {
            std::int32_t tool;
            ZqVectorLong_t_ at;
        } placings[] = {{pipecalc::RcMode_Pump, {2000, 0, 0}},
                        {pipecalc::RcMode_Stopper, {4000, 0, 0}},
                        {pipecalc::RcMode_Valve, {6000, 0, 0}},
                        {pipecalc::RcMode_Floor, {8000, 0, 0}}};
        for (const auto& p : placings)
            netview_tests::placeOne(*view, p.tool, p.at, p.at + ZqVectorLong_t_(1000, 0, 0));
        view->startMode(bldmodel::ZqMode_Free);
    }
    ZqElementsABC_t_* only(std::uint32_t kind) {
        const auto found = all(std::int32_t(kind));
        return found.size() == 1 ? found.front() : nullptr;
    }
    /// A rectangle pressed at `from`, drawn in steps and let go at `to`, in the mode, from nothing selected.
    std::set<std::uint32_t> drag(std::int32_t mode, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
        view->startMode(bldmodel::ZqMode_Free);
        view->container().selected().clear();
        view->startMode(mode);
        level(from);
        moveTo(from);
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(from));
        for (int step = 1; step <= 4; ++step)
            moveTo(from + (to - from) * step / 4);
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(to));
        std::set<std::uint32_t> ids;
        for (std::uint32_t id : view->container().selected())
            ids.insert(id);
        view->startMode(bldmodel::ZqMode_Free);
        return ids;
    }
    /// The ids of the pipes through the point, with the valves that sit on them: what a rectangle takes that
    /// crosses the main there.
    std::set<std::uint32_t> pipesThrough(const ZqVectorLong_t_& at) {
        std::set<std::uint32_t> ids;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (e->isNear(at))
                ids.insert(e->getId());
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RVE))
            if (ids.count(e->open(0).lNeighbourID))
                ids.insert(e->getId());
        return ids;
    }
};

TEST_F(RectanglePoints, ThePointInsideTakesTheElementAndItsSymbolAloneDoesNot) {
    // In plan a metre spans about a hundred pixels; the symbols reach at least 0.04 m off the main on either side.
    constexpr std::int32_t wide = 150, far = 1000, near = 30, off = 45;
    const struct {
        const char* name;
        std::uint32_t kind;
    } elements[] = {{"pump", pipecalc::RcElem_RP},
                    {"stopper", pipecalc::RcElem_RBL},
                    {"valve", pipecalc::RcElem_RVE},
                    {"floor end", pipecalc::RcElem_RBO}};
    for (const std::int32_t mode : {bldmodel::ZqMode_Select, bldmodel::ZqMode_SelectAdd})
        for (const auto& e : elements) {
            SCOPED_TRACE(std::string(e.name) + (mode == bldmodel::ZqMode_Select ? " (Auswahl)" : " (Auswahl hinzu)"));
            ZqElementsABC_t_* element = only(e.kind);
            ASSERT_TRUE(element);
            const std::uint32_t id = element->getId();
            const ZqVectorLong_t_ at = element->open(0).aPos;
            const std::set<std::uint32_t> pipes = pipesThrough(at);
            // From far north of the main to just south of the point: the point lies inside, the symbol's southern
            // half and every pipe reach out of the rectangle.
            const ZqVectorLong_t_ northWest = at + ZqVectorLong_t_(-wide, far, 0);
            const ZqVectorLong_t_ northEast = at + ZqVectorLong_t_(wide, far, 0);
            const ZqVectorLong_t_ southWest = at + ZqVectorLong_t_(-wide, -near, 0);
            const ZqVectorLong_t_ southEast = at + ZqVectorLong_t_(wide, -near, 0);
            EXPECT_EQ(drag(mode, northWest, southEast), std::set<std::uint32_t>{id}) << "dragged to the right";
            std::set<std::uint32_t> touching = pipes;
            touching.insert(id);
            EXPECT_EQ(drag(mode, northEast, southWest), touching) << "dragged to the left";
            // North of the point and of the main, over the symbol's northern half only.
            const ZqVectorLong_t_ besideWest = at + ZqVectorLong_t_(-wide, off, 0);
            const ZqVectorLong_t_ besideEast = at + ZqVectorLong_t_(wide, off, 0);
            EXPECT_EQ(drag(mode, northEast, besideWest), std::set<std::uint32_t>{}) << "only the symbol, to the left";
            EXPECT_EQ(drag(mode, northWest, besideEast), std::set<std::uint32_t>{}) << "only the symbol, to the right";
        }
}

}  // namespace
