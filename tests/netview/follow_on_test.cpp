// Placing modes that go on with pipes of their own once the element is fixed: a mixer with the pipe from its
// third opening, a boiler, a root and a radiator with the pair of their strand. Leaving that follow-on step before
// anything is drawn leaves the element as placed, with its opening free, and a net the save and the check judge
// alike; taking the element back returns to the mode that placed it.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/net/element_list.h"
#include "corelib/messages/frame.h"
#include "corelib/messages/message_list.h"
#include "netview/net_view.h"
#include "pipecalc/calc/calc_messages.h"
#include "pipecalc/calc/calc_net.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/vdi/calc_errors.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class FollowOn : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        openExample();
    }
    void openExample() {
        view.reset();
        pipecalc::createExampleNet(folder.filePath("haus_rcd.zq3"));
        openView("haus");
    }
    std::int32_t mode() { return view->container().currentMode()->getName(); }
    /// Long enough that the next click is not taken for the second of a double click.
    static void pause() { QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2); }
    std::string bytes() {
        if (bldmodel::ZqModeABC_t_* m = view->container().currentMode())
            m->undraw();
        std::ostringstream out(std::ios::binary);
        view->container().elements().saveStream(out, view->container().calcData()->nVersion);
        return out.str();
    }
    /// Whether the test that guards the save passes, and no opening names an element that is not in the net.
    bool saveTestPasses() {
        for (ZqElementsABC_t_* e : view->container().elements())
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                if (o.hasNeighbour() && !view->container().elements().getElem(o.lNeighbourID))
                    return false;
        try {
            return view->container().elements().test(nullptr, 0);
        } catch (const std::exception&) {
            return false;
        }
    }
    /// The check of "Prüfen" as far as the links: the net's water is known, so that it goes on to them.
    std::vector<corelib::CZqErrMsg> check() { return messagesOf(false); }
    /// The ids the check names as joined where no joining is allowed.
    std::vector<std::int32_t> illegalJoins() {
        std::vector<std::int32_t> ids;
        for (const corelib::CZqErrMsg& m : check())
            if (m.m_lNum == pipecalc::RCALC_IE_ILLEGAL_NET_CONN && !m.m_colDbFieldList.empty())
                ids.push_back(m.m_colDbFieldList.front().toInt());
        return ids;
    }

    // The example's supply main runs along y = 11200 from the root's tee at x = 16200 to the next at 9000.
    const ZqVectorLong_t_ onMain{12600, 11200, 600};
    // Free floor below the house's rooms.
    const ZqVectorLong_t_ free{4000, -6000, 600};

    /// A boiler or root placed in free space as a user does: its point, a turn 2 m along x, its pair 2 m along y.
    void placeTurnedInFreeSpace(std::int32_t mode) {
        view->startMode(mode);
        level(free);
        click(free);
        doubleClick(free);
        pause();
        click(free + ZqVectorLong_t_(2000, 0, 0));
        pause();
        click(free + ZqVectorLong_t_(2000, 2000, 0));
    }

    struct Kind {
        const char* what;
        std::int32_t placing;
        std::int32_t kind;
        std::function<void(FollowOn&)> place;
    };
    static std::vector<Kind> kinds() {
        return {
            {"mixer on the main", pipecalc::RcMode_Mixer, pipecalc::RcElem_RMIV,
             [](FollowOn& t) {
                 // A click on the main, and one beside it that turns the mixer's third opening that way.
                 t.view->startMode(pipecalc::RcMode_Mixer);
                 t.level(t.onMain);
                 t.click(t.onMain);
                 t.pause();
                 t.click(t.onMain + ZqVectorLong_t_(0, -2000, 0));
             }},
            {"boiler in free space", pipecalc::RcMode_Kess, pipecalc::RcElem_RKES,
             [](FollowOn& t) { t.placeTurnedInFreeSpace(pipecalc::RcMode_Kess); }},
            {"root in free space", pipecalc::RcMode_Root, pipecalc::RcElem_ROOT,
             [](FollowOn& t) { t.placeTurnedInFreeSpace(pipecalc::RcMode_Root); }},
            {"radiator in free space", pipecalc::RcMode_Radiator, pipecalc::RcElem_RHK,
             [](FollowOn& t) {
                 t.placeRadiator(t.free, {2000, 0, 0});
             }},
        };
    }
};

TEST_F(FollowOn, LeavingTheFollowOnStepLeavesTheElementPlacedAndTheNetSound) {
    const struct {
        const char* how;
        std::function<void()> leave;
    } ways[] = {
        {"Escape", [this] { QTest::keyClick(view.get(), Qt::Key_Escape); }},
        {"another mode", [this] { view->startMode(bldmodel::ZqMode_Select); }},
    };
    for (const Kind& k : kinds())
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(k.what) + ", left by " + way.how);
            openExample();
            const std::size_t before = all(k.kind).size();
            k.place(*this);
            ASSERT_NE(mode(), k.placing) << "the placing goes on into a step of its own";
            moveTo(free + ZqVectorLong_t_(1000, 3000, 0));
            way.leave();
            moveTo(free + ZqVectorLong_t_(3000, 1000, 0));
            ASSERT_EQ(all(k.kind).size(), before + 1) << "the element stays placed";
            EXPECT_TRUE(saveTestPasses());
            // The check names a join only where the save's test finds one, or at a mixer whose mixing inlet is
            // free, which the calculation needs joined.
            for (std::int32_t id : illegalJoins()) {
                ZqElementsABC_t_* named = view->container().elements().getElem(std::uint32_t(id));
                ASSERT_NE(named, nullptr) << id;
                EXPECT_EQ(named->getKind(), std::uint32_t(pipecalc::RcElem_RMIV)) << id;
                EXPECT_FALSE(named->open(2).hasNeighbour()) << id;
                // Its description says so, rather than that the mixer names a neighbour that is gone.
                EXPECT_TRUE(pipecalc::calcMessageDescription(pipecalc::RCALC_IE_ILLEGAL_NET_CONN).contains("Mischer"));
            }
            // A save stores what the check calls a half-built net, as it stores an open pipe end.
            EXPECT_TRUE(view->save());
            EXPECT_FALSE(QFile::exists(folder.filePath("haus_dmp.zq3")));
        }
}

TEST_F(FollowOn, UndoWhileTheFollowOnStepWaitsTakesTheElementBackAndReturnsToItsMode) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.what);
        openExample();
        const std::size_t before = all(k.kind).size();
        const std::string start = bytes();
        QSignalSpy names(view.get(), &netview::NetView::modeChanged);
        k.place(*this);
        const std::int32_t followOn = mode();
        ASSERT_NE(followOn, k.placing);
        moveTo(free + ZqVectorLong_t_(1000, 3000, 0));
        names.clear();
        view->undo();
        EXPECT_EQ(bytes(), start) << "one undo takes the element back";
        EXPECT_TRUE(saveTestPasses());
        EXPECT_EQ(mode(), k.placing);
        ASSERT_FALSE(names.isEmpty()) << "the window is told, so that the button of the placing mode is checked";
        EXPECT_EQ(names.back().front().toInt(), k.placing);
        // The element comes back as it was placed; the placing mode goes on at the pointer.
        view->redo();
        EXPECT_EQ(all(k.kind).size(), before + 1);
        EXPECT_EQ(mode(), k.placing);
        EXPECT_TRUE(saveTestPasses());
    }
}

TEST_F(FollowOn, UndoAfterTheFollowOnDrewTakesBackOnlyItsOwnStepAndStaysInIt) {
    const Kind mixer = kinds().front();
    mixer.place(*this);
    const std::int32_t followOn = mode();
    const std::string placed = bytes();
    const ZqVectorLong_t_ end = onMain + ZqVectorLong_t_(0, -2000, 0);
    moveTo(end);
    click(end);
    doubleClick(end);
    ASSERT_NE(bytes(), placed);
    view->undo();
    EXPECT_EQ(bytes(), placed);
    EXPECT_EQ(mode(), followOn);
}

}  // namespace
