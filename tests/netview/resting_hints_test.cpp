/// What the status line tells while the pointer rests after a click or double click of a placing tool: the step that
/// comes next, never a refusal, until the pointer shows a place that is refused; a click there places nothing.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/virtual_elements.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/link_container.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;

class RestingHints : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        listen();
        ZqModeABC_t_::pBeep = [] { ++beeps; };
        beeps = 0;
    }
    /// A fresh window on a new net of the name, its status line heard and its warning sound counted.
    void freshNet(const QString& name) {
        openView(name);
        listen();
        // The window installs a warning sound of its own.
        ZqModeABC_t_::pBeep = [] { ++beeps; };
    }
    void listen() {
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [this](const QString& text) { line = text.toStdString(); });
    }
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    std::string hintText(std::int32_t hint) {
        QString tip, status;
        link().getUserInfo(hint, tip, status);
        return status.toStdString();
    }
    /// A click where the pointer rests: it beeps, and the net keeps its elements.
    void expectClickHerePlacesNothing() {
        const int before = beeps;
        const std::size_t elements = all(pipecalc::RcElem_RR).size() + all(pipecalc::RcElem_ROOT).size();
        netview_tests::clickHere(*view);
        EXPECT_EQ(beeps, before + 1) << "the click beeps";
        EXPECT_EQ(all(pipecalc::RcElem_RR).size() + all(pipecalc::RcElem_ROOT).size(), elements);
    }

    std::string line;  ///< the status line's last text
    QObject listener;
    static inline int beeps = 0;
};

// The line tools: the double click that fixes the start, and each click that ends a stretch, leave the pointer on
// the point the next stretch starts from. There the line tells how to go on, and the marker of a pipe or root refuses
// nothing; the root waiting for its turn asks for it, and the pair whose supply is laid asks for the return's side.
TEST_F(RestingHints, TheLineToolsTellTheNextStepWhereThePointerRests) {
    const std::string stretch = hintText(bldmodel::ZqUserInfo_K_pipeObject_DK_restart);
    {
        SCOPED_TRACE("root");
        const ZqVectorLong_t_ at(2000, 2000, 0), back(2000, 1600, 0);
        startLine(pipecalc::RcMode_Root, at);
        EXPECT_EQ(line, stretch);
        EXPECT_FALSE(mode().isRedMouse());
        expectClickHerePlacesNothing();
        EXPECT_EQ(line, stretch);
        moveTo(back);
        click(back);
        ASSERT_NE(mode().getFlag(ZqModeABC_t_::ZqModeFlag_Orientation), 0U) << "the root waits for its turn";
        EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_K_rotationFix));
        moveTo(at + ZqVectorLong_t_(4000, -200, 0));
        click(at + ZqVectorLong_t_(4000, -200, 0));
        ASSERT_EQ(mode().getName(), pipecalc::RcMode_Double);
        EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_K_DoublePipe));
    }
    {
        SCOPED_TRACE("supply pipe");
        const ZqVectorLong_t_ a(0, 6000, 0), b(4000, 6000, 0), c(4000, 8000, 0);
        startLine(pipecalc::RcMode_PipeTo, a);
        EXPECT_EQ(line, stretch);
        EXPECT_FALSE(mode().isRedMouse());
        moveTo(b);
        click(b);
        ASSERT_EQ(mode().getOld3d(), b);
        EXPECT_EQ(line, stretch) << "on the end of the pipe just drawn";
        EXPECT_FALSE(mode().isRedMouse());
        expectClickHerePlacesNothing();
        moveTo(c);
        click(c);
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), 2U) << "the pipe goes on from where the pointer rested";
    }
    {
        SCOPED_TRACE("universal pipe");
        const ZqVectorLong_t_ a(8000, 0, 0), b(12000, 0, 0);
        startLine(bldmodel::ZqMode_Universal, a);
        EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_K_Move_DK_pipeDirektObject));
        EXPECT_FALSE(mode().isRedMouse());
        moveTo(b);
        click(b);
        doubleClick(b);
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(all(bldmodel::ZqVirtual_universalPipe).size(), 1U);
    }
    {
        SCOPED_TRACE("pair in free space");
        const ZqVectorLong_t_ p(0, 12000, 0), q(4000, 12000, 0);
        startLine(pipecalc::RcMode_Double, p);
        EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_K_DoublePipe));
        moveTo(q);
        click(q);
        ASSERT_EQ(mode().nCounter, 3) << "the supply pipe is laid, its return's side is asked for";
        EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_K_DoubleBackPipe));
        // Along the supply pipe there is no side: that place is refused.
        moveTo(q + ZqVectorLong_t_(2000, 0, 0));
        EXPECT_TRUE(mode().isRedMouse());
        EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_hereNoDoubleBackPipe));
        moveTo(q + ZqVectorLong_t_(0, -1000, 0));
        EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_K_DoubleBackPipe));
        view->startMode(bldmodel::ZqMode_Free);
    }
}

// A root started on the start of a pair main: drawn along the main it has no side to go to, and is refused, with its
// text standing after the click while the pointer rests there; drawn across to the return's start it is placed.
TEST_F(RestingHints, ARootOnTheStartOfAPairMainIsRefusedOnlyAlongIt) {
    const ZqVectorLong_t_ supply(2000, 6000, 0), back(2000, 5600, 0);
    startLine(pipecalc::RcMode_Double, supply);
    moveTo(supply + ZqVectorLong_t_(6000, 0, 0));
    click(supply + ZqVectorLong_t_(6000, 0, 0));
    moveTo(supply + ZqVectorLong_t_(6000, -1000, 0));
    click(supply + ZqVectorLong_t_(6000, -1000, 0));
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 2U);

    const std::string refused = hintText(bldmodel::ZqUserInfo_hereNoPipeObject_DK_restart);
    for (const ZqVectorLong_t_& along : {ZqVectorLong_t_(-600, 0, 0), ZqVectorLong_t_(600, 0, 0)}) {
        SCOPED_TRACE(along.x);
        startLine(pipecalc::RcMode_Root, supply);
        EXPECT_NE(line, refused) << "nothing is refused before the pointer moves";
        moveTo(supply + along);
        EXPECT_TRUE(mode().isRedMouse());
        const int before = beeps;
        click(supply + along);
        EXPECT_EQ(beeps, before + 1);
        EXPECT_EQ(line, refused) << "the refusal stands while the pointer rests";
        EXPECT_TRUE(all(pipecalc::RcElem_ROOT).empty());
        QTest::keyClick(view.get(), Qt::Key_Escape);
    }

    startLine(pipecalc::RcMode_Root, supply);
    moveTo(back);
    EXPECT_FALSE(mode().isRedMouse());
    click(back);
    EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_K_rotationFix));
    moveTo(supply + ZqVectorLong_t_(4000, -200, 0));
    click(supply + ZqVectorLong_t_(4000, -200, 0));
    view->startMode(bldmodel::ZqMode_Free);
    const auto roots = all(pipecalc::RcElem_ROOT);
    ASSERT_EQ(roots.size(), 1U);
    const bldmodel::ZqElementsABC_t_& root = *roots[0];
    EXPECT_TRUE(root.open(0).hasNeighbour() || root.open(2).hasNeighbour()) << "joined to the supply main";
    EXPECT_TRUE(root.open(1).hasNeighbour() || root.open(3).hasNeighbour()) << "joined to the return main";
    EXPECT_TRUE(view->container().elements().test(nullptr, 0));
}

// The point tools: after a click that placed the element, the pointer rests on it, where no second one fits. The line
// tells the next placing; the click there beeps and the line then tells the refusal, as it does on the same place once
// the pointer has been elsewhere.
// A pump placed on its pipe first asks for its turn.
TEST_F(RestingHints, ThePointToolsTellTheNextPlacingOnTheElementJustPlaced) {
    const struct {
        netview_tests::PlacingTool tool;
        ZqVectorLong_t_ at;
        std::int32_t refusal;  ///< told on the place once the pointer has left it
    } cases[] = {
        {{"valve", pipecalc::RcMode_Valve, pipecalc::RcElem_RVE}, {2000, 0, 0}, bldmodel::ZqUserInfo_hereNoPointObject},
        {{"pump", pipecalc::RcMode_Pump, pipecalc::RcElem_RP}, {2000, 0, 0}, bldmodel::ZqUserInfo_hereNoPointObject},
        {{"stopper", pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL},
         {4000, 0, 0},
         bldmodel::ZqUserInfo_hereNoPointObject},
        {{"floor end", pipecalc::RcMode_Floor, pipecalc::RcElem_RBO},
         {4000, 0, 0},
         bldmodel::ZqUserInfo_hereNoPointEndObject},
    };
    const std::string next = hintText(bldmodel::ZqUserInfo_K_pointObject);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool.what);
        freshNet(QString("point_%1").arg(c.tool.mode));
        drawPipe({0, 0, 0}, {4000, 0, 0});
        view->startMode(c.tool.mode);
        level(c.at);
        moveTo(c.at);
        ASSERT_EQ(line, next);
        click(c.at);
        if (mode().getFlag(ZqModeABC_t_::ZqModeFlag_Orientation)) {
            // Resting where it was placed, the pointer shows no turn yet.
            EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_K_rotationFix));
            const int before = beeps;
            netview_tests::clickHere(*view);
            EXPECT_EQ(beeps, before + 1);
            EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_K_rotationFix));
            moveTo(c.at + ZqVectorLong_t_(1000, 0, 0));
            click(c.at + ZqVectorLong_t_(1000, 0, 0));
            EXPECT_EQ(all(c.tool.kind).size(), 1U);
            EXPECT_EQ(line, next) << "the turning click rests on the pipe, where the next one fits";
            continue;
        }
        ASSERT_EQ(all(c.tool.kind).size(), 1U);
        EXPECT_EQ(line, next);
        const int before = beeps;
        netview_tests::clickHere(*view);
        EXPECT_EQ(beeps, before + 1);
        EXPECT_EQ(line, hintText(c.refusal)) << "the refused click says why";
        EXPECT_EQ(all(c.tool.kind).size(), 1U);
        moveTo({0, 0, 0});
        moveTo(c.at);
        EXPECT_TRUE(mode().isRedMouse());
        EXPECT_EQ(line, hintText(c.refusal)) << "shown again, the place is refused";
    }
}

// The consumer tools: the double click that fixes the body's start leaves the pointer there, where the body has no
// length yet. The line tells how to drag it, and the drag then places the body as before.
TEST_F(RestingHints, TheConsumerToolsTellHowToDragTheBodyFromItsFixedStart) {
    const std::int32_t tools[] = {pipecalc::RcMode_Radiator, pipecalc::RcMode_Special_Radiator};
    for (const std::int32_t tool : tools) {
        SCOPED_TRACE(tool);
        freshNet(QString("body_%1").arg(tool));
        const ZqVectorLong_t_ at(0, 0, 0);
        startLine(tool, at);
        ASSERT_EQ(mode().nCounter, 2);
        // The hint goes with the height the body stands at, the layout's 0.3 m above the start.
        const std::string hint = hintText(pipecalc::RcUserInfo_Hk_K_length_DK_fix) + " Unterkante des " +
                                 (tool == pipecalc::RcMode_Radiator ? "Heizkörpers" : "Sonderheizkörpers") +
                                 " in 0,30 m Höhe.";
        EXPECT_EQ(line, hint);
        const ZqVectorLong_t_ end(2000, 0, 0);
        moveTo(end);
        EXPECT_EQ(line, hint);
        click(end);
        QTest::qWait(int(ZqModeABC_t_::nDoubleClickTime) * 2);
        doubleClick(end);
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(all(tool == pipecalc::RcMode_Radiator ? pipecalc::RcElem_RHK : pipecalc::RcElem_RHKE).size(), 1U);
    }
}

}  // namespace
