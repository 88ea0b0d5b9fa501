// Placing pipes, pairs and radiators with the mouse: a preview taken back leaves the net as it was, a placing
// changes only what it is about and records all of it, so that undo and redo give the bytes before and after.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/element_list.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/example_net.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class PlacingEdits : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        dialogs.answer = true;
    }
    bldmodel::ZqDataContainer_t_& container() { return view->container(); }
    /// The net file's bytes, with the mode's preview taken back.
    QByteArray netBytes() {
        if (bldmodel::ZqModeABC_t_* mode = container().currentMode())
            mode->reversePreview();
        std::ostringstream out(std::ios::binary);
        container().elements().saveStream(out, 100);
        return QByteArray::fromStdString(out.str());
    }
    /// What is wrong with the net: its own test, and neighbours named by id that are not in it.
    std::string faults() {
        std::string out;
        try {
            if (!container().elements().test(nullptr, 0))
                out += "the net test fails; ";
        } catch (const std::exception& error) {
            out += std::string("the net test throws ") + error.what() + "; ";
        }
        for (ZqElementsABC_t_* e : container().elements())
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                if (o.hasNeighbour() && !container().elements().getElem(o.lNeighbourID))
                    out += std::to_string(e->getId()) + " names the missing " + std::to_string(o.lNeighbourID) + "; ";
        std::unordered_set<const ZqElementsABC_t_*> alive(container().elements().begin(), container().elements().end());
        for (bldmodel::ZqModeABC_t_* mode : {container().currentMode(), container().previousMode()})
            if (mode && mode->pWork && !alive.count(mode->pWork))
                out += "a mode works on an element that is gone; ";
        return out;
    }
    /// The edit leaves a sound net and at most one step; undo gives the bytes before it, redo those after it.
    void expectOneStepOrNone(const std::function<void()>& edit) {
        const QByteArray before = netBytes();
        const std::size_t depth = container().undoStack().getCount();
        edit();
        QTest::keyClick(view.get(), Qt::Key_Escape);
        const QByteArray after = netBytes();
        EXPECT_EQ(faults(), "");
        const std::size_t steps = container().undoStack().getCount();
        ASSERT_LE(steps, depth + 1) << "one edit, at most one step";
        if (steps == depth) {
            EXPECT_TRUE(after == before) << "the net changed without an undo step";
            return;
        }
        view->undo();
        EXPECT_EQ(faults(), "") << "after undo";
        EXPECT_TRUE(netBytes() == before) << "undo does not give the net before the edit";
        view->redo();
        EXPECT_EQ(faults(), "") << "after redo";
        EXPECT_TRUE(netBytes() == after) << "redo does not give the net after the edit";
    }
    /// A new window on the example net.
    void openExample() {
        pipecalc::createExampleNet(folder.filePath("haus_rcd.zq3"));
        openView("haus");
    }
    /// A body of the mode dragged along `along` from `start` and fixed where it was dragged.
    void dragBody(std::int32_t mode, const ZqVectorLong_t_& start, const ZqVectorLong_t_& along) {
        view->startMode(mode);
        level(start);
        click(start);
        doubleClick(start);
        moveTo(start + along);
        click(start + along);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        moveTo(start + along);
        doubleClick(start + along);
    }
    /// Clicks from `start` through `points` in the mode; a double click ends the run.
    void drawFrom(std::int32_t mode, const ZqVectorLong_t_& start, const std::vector<ZqVectorLong_t_>& points) {
        view->startMode(mode);
        level(start);
        click(start);
        doubleClick(start);
        for (const ZqVectorLong_t_& p : points) {
            moveTo(p);
            click(p);
        }
        doubleClick(points.back());
    }
};

TEST_F(PlacingEdits, APipeThatDividesAnotherRecordsTheValveItCarriesOntoTheNewHalf) {
    // The valve sits on the part beyond the cut; the division hands it to the new half.
    drawPipe({0, 0, 0}, {8000, 0, 0});
    view->startMode(pipecalc::RcMode_Valve);
    level({6000, 0, 0});
    click({6000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_EQ(all(pipecalc::RcElem_RVE).size(), 1u);
    const std::uint32_t valve = all(pipecalc::RcElem_RVE).front()->getId();
    const QByteArray start = netBytes();

    // A preview from the middle of the pipe, taken back.
    view->startMode(pipecalc::RcMode_PipeTo);
    level({2000, 0, 0});
    click({2000, 0, 0});
    doubleClick({2000, 0, 0});
    moveTo({2000, 4000, 0});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(faults(), "");
    EXPECT_TRUE(netBytes() == start) << "the preview taken back changed the net";

    // And placed for good, with undo and redo.
    expectOneStepOrNone([&] { drawPipe({2000, 0, 0}, {2000, 4000, 0}); });
    ASSERT_NE(container().elements().getElem(valve), nullptr);
    const std::uint32_t carrier = container().elements().getElem(valve)->open(0).lNeighbourID;
    ASSERT_NE(container().elements().getElem(carrier), nullptr);
    EXPECT_TRUE(container().elements().getElem(carrier)->isNear({6000, 0, 0}));
}

TEST_F(PlacingEdits, ARadiatorPlacedWhereOneStandsKeepsOneBodyThroughSavingAndReopening) {
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_EQ(all(pipecalc::RcElem_RHK).size(), 1u);
    // On the body, from its start and from the end of its connection.
    expectOneStepOrNone([&] { placeRadiator({0, 0, 0}, {2000, 0, 0}); });
    expectOneStepOrNone([&] { placeRadiator({1000, 0, 0}, {2000, 0, 0}); });
    const ZqVectorLong_t_ connection = all(pipecalc::RcElem_RHK).front()->open(0).aPos;
    expectOneStepOrNone([&] { placeRadiator(connection, {0, 2000, 0}); });
    expectOneStepOrNone([&] { placeRadiator({0, 0, 0}, {2000, 200, 0}); });
    expectOneStepOrNone([&] { placeRadiator({400, 0, 0}, {-2000, 0, 0}); });
    // Saved while the next body is moved over the first.
    view->startMode(pipecalc::RcMode_Radiator);
    level({0, 0, 0});
    click({0, 0, 0});
    doubleClick({0, 0, 0});
    moveTo({2000, 0, 0});
    click({2000, 0, 0});
    QTest::qWait(100);
    moveTo({600, 400, 0});
    const std::size_t radiators = all(pipecalc::RcElem_RHK).size();
    const QByteArray saved = netBytes();
    ASSERT_TRUE(view->save());
    openView("net");
    EXPECT_EQ(all(pipecalc::RcElem_RHK).size(), radiators);
    EXPECT_TRUE(netBytes() == saved) << "the net reopened is not the net saved";
    EXPECT_EQ(faults(), "");
}

TEST(JointFrame, EveryOpeningOfAJointGetsACrossDirectionAtRightAnglesToItsOwn) {
    // A cross whose run and first branch span a plane and whose last branch leaves it along the plane's normal,
    // exactly or slightly slanted, as a pipe drawn to a point on the raster from a tee off it comes out.
    const struct {
        const char* what;
        corelib::ZqVectorFloat_t_ last;
    } cases[] = {{"along the normal", {1, 0, 0}}, {"slanted", {0.999905F, -0.0137487F, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pipecalc::RcRX_t_ cross;
        const corelib::ZqVectorFloat_t_ directions[] = {{0, -1, 0}, {0, 1, 0}, {0, 0, -1}, c.last};
        for (std::uint16_t i = 0; i < 4; ++i)
            cross.open(i).aOpenX = directions[i];
        ASSERT_TRUE(cross.setJointFrame());
        for (std::uint16_t i = 0; i < 4; ++i)
            EXPECT_TRUE(cross.open(i).aOpenX.isPerpendicular(cross.open(i).aOpenY)) << "opening " << i;
    }
}

TEST_F(PlacingEdits, NoFittingJoinsThePointLikeOpeningOfAValve) {
    // A radiator and a special radiator started at the same point of the example net, and a pair drawn from there:
    // the pair's pipe meets the special radiator's valve at a slant, and a bend between the two would join two
    // point-like openings. The point is 0.3 m short of where the standing radiator of the room begins, so that the
    // new radiator lies beside it and not on it, its connections, leaving 0.2 m towards it, end short of its body,
    // and its strand does not run along its body to that radiator, where its return would lie on its supply and the
    // radiator is refused.
    // The special radiator starts 0.1 m short of the radiator's start: from there its connection would meet the
    // radiator's own valve, where the pipe offers nothing.
    openExample();
    const ZqVectorLong_t_ at{2800, 17000, 600}, special{2600, 17000, 600};
    const std::size_t radiators = all(pipecalc::RcElem_RHK).size();
    expectOneStepOrNone([&] { dragBody(pipecalc::RcMode_Radiator, at, {-3000, 0, 0}); });
    expectOneStepOrNone([&] { dragBody(pipecalc::RcMode_Special_Radiator, special, {0, 1000, 0}); });
    ASSERT_EQ(all(pipecalc::RcElem_RHK).size(), radiators + 1) << "the radiator is no longer placed";
    ASSERT_EQ(all(pipecalc::RcElem_RHKE).size(), 1u) << "the special radiator is no longer placed";
    expectOneStepOrNone([&] { drawFrom(pipecalc::RcMode_Double, special, {{5200, 17000, 600}, {5200, 18000, 600}}); });
    using Open = bldmodel::ZqOpenPoint_t_;
    for (ZqElementsABC_t_* e : container().elements())
        for (const Open& o : e->openings()) {
            const ZqElementsABC_t_* n = o.hasNeighbour() ? container().elements().getElem(o.lNeighbourID) : nullptr;
            if (!n || !o.getOpenKind(Open::ZqOpenKind_Point))
                continue;
            for (const Open& back : n->openings())
                EXPECT_FALSE(back.lNeighbourID == e->getId() && back.getOpenKind(Open::ZqOpenKind_Point))
                    << e->getId() << " and " << n->getId() << " are joined by point-like openings";
        }
}

TEST_F(PlacingEdits, APipeDrawnFromTheRootsJoinedPointLeavesTheJoinedOpeningFacingItsPipe) {
    // The example's root has its supply pipe on one opening of the point and the other free; a pipe drawn from there
    // away from the net takes the free one, and the joined one keeps facing its pipe.
    openExample();
    ZqElementsABC_t_* root = all(pipecalc::RcElem_ROOT).front();
    const std::uint32_t rootId = root->getId();
    const ZqVectorLong_t_ at = root->open(0).aPos;
    const corelib::ZqVectorFloat_t_ joined = root->open(0).aOpenX;
    ASSERT_TRUE(root->open(0).hasNeighbour());
    ASSERT_FALSE(root->open(2).hasNeighbour());
    expectOneStepOrNone([&] { drawFrom(pipecalc::RcMode_PipeBack, at, {at + ZqVectorLong_t_(2000, 0, 0)}); });
    root = container().elements().getElem(rootId);
    EXPECT_EQ(root->open(0).aOpenX.sameDirection(joined), 1);
    EXPECT_TRUE(root->open(2).hasNeighbour());
}

TEST_F(PlacingEdits, AStopperPlacedOnAPipeEndIsDrawnAtOnce) {
    // The second stopper's mode previews another at the same end, which does not fit: that preview must not hide the
    // stopper just placed, whose strokes it would repeat.
    drawFrom(pipecalc::RcMode_PipeTo, {0, 0, 0}, {{8000, 0, 0}});
    drawFrom(pipecalc::RcMode_PipeBack, {0, -400, 0}, {{8000, -400, 0}});
    for (const ZqVectorLong_t_& end : {ZqVectorLong_t_(8000, 0, 0), ZqVectorLong_t_(8000, -400, 0)}) {
        view->startMode(pipecalc::RcMode_Stopper);
        level(end);
        click(end);
        QApplication::processEvents();
        const QImage shown = view->grab().toImage();
        // The grabbed picture has the screen's device pixels; the view's points are device independent.
        const qreal ratio = shown.devicePixelRatio();
        const QPoint at = pixelOf(end) * ratio;
        const int reach = int(4 * ratio);
        int dark = 0;
        for (int y = at.y() - reach; y <= at.y() + reach; ++y)
            for (int x = at.x() - reach; x <= at.x() + reach; ++x)
                dark += shown.valid(x, y) && qGray(shown.pixel(x, y)) < 60;
        EXPECT_GT(dark, 0) << "no stopper drawn at " << end.x << "," << end.y;
    }
    view->startMode(bldmodel::ZqMode_Free);
    EXPECT_EQ(all(pipecalc::RcElem_RBL).size(), 2u);
    EXPECT_EQ(faults(), "");
}

/// The supply pipe mode, counting the pipes it builds. The pipe of no length that the cursor on the start shows
/// is refused, and not counted.
class CountingPipeMode : public pipecalc::RcModePipeTo_t_ {
public:
    explicit CountingPipeMode(bldmodel::ZqDataContainer_t_& container) : RcModePipeTo_t_(container, false, true) {}
    ZqElementsABC_t_* createWorkElement(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) override {
        built += start != end ? 1 : 0;
        return RcModePipeTo_t_::createWorkElement(start, end);
    }
    int built = 0;
};

TEST_F(PlacingEdits, OnePlacingClickBuildsThePipeOnce) {
    auto counting = std::make_unique<CountingPipeMode>(container());
    CountingPipeMode& mode = *counting;
    view->installMode(std::move(counting));
    level({0, 0, 0});
    click({0, 0, 0});
    doubleClick({0, 0, 0});
    const ZqVectorLong_t_ points[] = {{4000, 0, 0}, {4000, 3000, 0}};
    for (const ZqVectorLong_t_& p : points) {
        moveTo(p);
        mode.built = 0;
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(p));
        EXPECT_EQ(mode.built, 1) << "the click at " << p.x << "," << p.y;
    }
    doubleClick(points[1]);
    EXPECT_EQ(all(pipecalc::RcElem_RR).size(), 2u);
    EXPECT_EQ(faults(), "");
}

/// A supply pipe whose placing fails with an error, as a broken fitting on its way makes it; it counts its copies.
class FailingPipe : public pipecalc::RcRR_t_ {
public:
    FailingPipe() { ++alive; }
    FailingPipe(const FailingPipe& other) : RcRR_t_(other) { ++alive; }
    ~FailingPipe() override { --alive; }
    ZqElementsABC_t_* clone() const override { return new FailingPipe(*this); }
    bool setBase(bldmodel::ZqTargetContainer_t_*, const corelib::ZqVectorFloat_t_*) override {
        throw std::runtime_error("no place for the pipe");
    }
    static inline int alive = 0;
};

class FailingPipeMode : public pipecalc::RcModePipeTo_t_ {
public:
    explicit FailingPipeMode(bldmodel::ZqDataContainer_t_& container) : RcModePipeTo_t_(container, false, true) {}
    ZqElementsABC_t_* createWorkElement(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) override {
        return ZqModePipeLikeABC_t_::createWorkElement(new FailingPipe(), start, end);
    }
};

TEST_F(PlacingEdits, APipeWhosePlacingFailsIsFreedAndTheModeLetsGoOfIt) {
    view->installMode(std::make_unique<FailingPipeMode>(container()));
    level({0, 0, 0});
    click({0, 0, 0});
    doubleClick({0, 0, 0});
    moveTo({4000, 0, 0});
    EXPECT_EQ(container().currentMode()->pWork, nullptr);
    EXPECT_EQ(FailingPipe::alive, 0);
    moveTo({4000, 2000, 0});
    view->startMode(bldmodel::ZqMode_Free);
    EXPECT_EQ(FailingPipe::alive, 0);
    EXPECT_TRUE(all(pipecalc::RcElem_RR).empty());
    EXPECT_EQ(faults(), "");
}

}  // namespace
