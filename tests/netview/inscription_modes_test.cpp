/// The modes that move, switch and line up flags, used as a hurried user does: the highlight of the flag under the
/// pointer goes with the pointer whatever comes between two moves.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/modes/inscription_modes.h"
#include "bldmodel/modes/view_modes.h"
#include "mouse_net.h"
#include "netview/net_view.h"
#include "netview/primitive_store.h"
#include "pipecalc/net/example_net.h"
#include "shown_kinds.h"
#include "support/random_walk.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <sstream>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;
using namespace netview_tests;

class InscriptionModes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        view = std::make_unique<netview::NetView>();
        netview_tests::openExampleNetWithFlags(*view, folder);
        for (ZqElementsABC_t_* e : view->container().elements())
            if (flagOf(e->getId()).isJustified() && view->document().findInfoElement(flagOf(e->getId()).center()) == e)
                flagged.push_back(e->getId());
        ASSERT_GE(flagged.size(), 3u) << "the example net shows flags";
        flagged.resize(3);
        // A corner of the view holds neither an element nor a flag.
        empty = view->toStandard(QPointF(view->width() - 3, view->height() - 3));
        ASSERT_EQ(view->document().findInfoElement(empty), nullptr);
        ASSERT_EQ(view->document().findMaskElement(empty), nullptr);
    }

    /// The flag of the element as the net holds it now: undo and redo put element objects of their own in its place.
    ZqRect_t_ flagOf(std::uint32_t id) {
        const ZqElementsABC_t_* e = view->container().elements().getElem(id);
        const ZqRect_t_* r =
            e ? const_cast<ZqElementsABC_t_*>(e)->getInscriptionRect(0, view->document().getInfoRectIndex()) : nullptr;
        return r ? *r : ZqRect_t_();
    }
    void drag(const ZqPoint_t_& from, const ZqPoint_t_& to) {
        moveAt(*view, from);
        sendAt(*view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        sendAt(*view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        sendAt(*view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void wheelAt(const ZqPoint_t_& at) {
        QWheelEvent wheel(QPointF(pixelAt(*view, at)), QPointF(view->mapToGlobal(pixelAt(*view, at))), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &wheel);
    }
    /// The instances drawn in the colour of a highlight.
    int highlighted() {
        int n = 0;
        for (const auto& [primitive, count] : view->store().instances())
            n += primitive.color == 26 ? count.temporary : 0;
        return n;
    }

    std::vector<ZqRect_t_> flags() {
        std::vector<ZqRect_t_> out;
        for (const std::uint32_t id : flagged)
            out.push_back(flagOf(id));
        return out;
    }
    /// A point on the view's lower edge, this many pixels left of the empty corner.
    ZqPoint_t_ besideCorner(int pixels) {
        return view->toStandard(QPointF(view->width() - 3 - pixels, view->height() - 3));
    }
    bldmodel::ZqModeABC_t_& mode() { return *view->container().currentMode(); }

    QTemporaryDir folder;
    std::unique_ptr<netview::NetView> view;
    std::vector<std::uint32_t> flagged;
    ZqPoint_t_ empty;
};

int beeps = 0;

TEST_F(InscriptionModes, TheHighlightUnderThePointerGoesWithItAfterAStepTakenBackAZoomAndAnotherMode) {
    // One step to take back: the second flag dragged aside.
    view->startMode(bldmodel::ZqMode_InscriptionMove);
    const ZqPoint_t_ second = flagOf(flagged[1]).center();
    drag(second, second + ZqPoint_t_(0, 1500));
    ASSERT_TRUE(view->container().canUndo());
    const std::uint32_t first = flagged[0];
    const std::pair<std::int32_t, const char*> modes[] = {{bldmodel::ZqMode_InscriptionMove, "move"},
                                                          {bldmodel::ZqMode_InscriptionOnOff, "on/off"},
                                                          {bldmodel::ZqMode_InscriptionSortLU, "sort"}};
    for (const auto& [mode, name] : modes) {
        SCOPED_TRACE(name);
        view->startMode(mode);
        moveAt(*view, empty);
        ASSERT_EQ(highlighted(), 0);
        moveAt(*view, flagOf(first).center());
        const int one = highlighted();
        ASSERT_GT(one, 0) << "the flag under the pointer is highlighted";

        const struct {
            const char* what;
            std::function<void()> act;
        } between[] = {{"undo", [&] { view->undo(); }},
                       {"redo", [&] { view->redo(); }},
                       {"wheel", [&] { wheelAt(flagOf(first).center()); }},
                       {"zoom all", [&] { view->zoomAll(); }}};
        for (const auto& b : between) {
            SCOPED_TRACE(b.what);
            moveAt(*view, flagOf(first).center());
            b.act();
            moveAt(*view, empty);
            EXPECT_EQ(highlighted(), 0) << "nothing lies under the pointer";
            moveAt(*view, flagOf(first).center());
            EXPECT_EQ(highlighted(), one) << "the flag under it again, once";
        }
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(highlighted(), 0) << "the mode that follows shows no highlight of this one";
    }
}

TEST_F(InscriptionModes, TheHighlightUnderThePointerLeavesTheViewWithIt) {
    const std::uint32_t first = flagged[0];
    for (const std::int32_t mode :
         {std::int32_t(bldmodel::ZqMode_InscriptionMove), std::int32_t(bldmodel::ZqMode_InscriptionOnOff)}) {
        SCOPED_TRACE(mode);
        view->startMode(mode);
        moveAt(*view, flagOf(first).center());
        ASSERT_GT(highlighted(), 0) << "the flag under the pointer is highlighted";
        // Off to the menus and the strand list: nor does the picture drawn anew meanwhile show it.
        QCursor::setPos(view->mapToGlobal(QPoint(20, -30)));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view.get(), &leave);
        EXPECT_EQ(highlighted(), 0);
        view->refresh();
        EXPECT_EQ(highlighted(), 0);
        moveAt(*view, empty);
    }
}

TEST_F(InscriptionModes, AFlagClickedAndLetGoWhereItWasGrabbedIsNoStep) {
    const std::vector<ZqRect_t_> before = flags();
    const std::size_t steps = view->container().undoStack().getCount();
    view->container().resetFlag(bldmodel::ZqDataContainer_t_::Changed);
    view->startMode(bldmodel::ZqMode_InscriptionMove);
    // Clicked twice in a hurry: nothing changed.
    clickAt(*view, before[0].center());
    clickAt(*view, before[0].center());
    EXPECT_EQ(view->container().undoStack().getCount(), steps);
    EXPECT_FALSE(view->container().getFlag(bldmodel::ZqDataContainer_t_::Changed));
    // Dragged away, and back with the next drag.
    drag(before[1].center(), before[1].center() + ZqPoint_t_(0, 900));
    drag(flagOf(flagged[1]).center(), flagOf(flagged[1]).center() - ZqPoint_t_(0, 900));
    EXPECT_EQ(flags(), before);
    EXPECT_EQ(view->container().undoStack().getCount(), steps + 2) << "only the two drags are steps";
    view->startMode(bldmodel::ZqMode_Free);
    view->undo();
    EXPECT_NE(flags(), before) << "the first undo takes back the drag back";
    view->undo();
    EXPECT_EQ(flags(), before);
}

TEST_F(InscriptionModes, AFlagDraggedAndTakenBackOrBrokenOffFollowsItsElementAgain) {
    // Beside its element the flag is placed by the drawing, and the net file keeps no place for it.
    const std::int16_t set = view->document().getInfoRectIndex();
    ZqElementsABC_t_* e = view->container().elements().getElem(flagged[0]);
    ASSERT_FALSE(e->storedInscriptionRect(set).isJustified());
    const ZqRect_t_ before = flagOf(flagged[0]);
    view->startMode(bldmodel::ZqMode_InscriptionMove);
    drag(before.center(), before.center() + ZqPoint_t_(0, 1500));
    view->undo();
    EXPECT_EQ(flagOf(flagged[0]), before);
    EXPECT_FALSE(view->container().elements().getElem(flagged[0])->storedInscriptionRect(set).isJustified())
        << "taken back";
    moveAt(*view, before.center());
    sendAt(*view, QEvent::MouseButtonPress, before.center(), Qt::LeftButton, Qt::LeftButton);
    sendAt(*view, QEvent::MouseMove, before.center() + ZqPoint_t_(0, 1500), Qt::NoButton, Qt::LeftButton);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(flagOf(flagged[0]), before);
    EXPECT_FALSE(view->container().elements().getElem(flagged[0])->storedInscriptionRect(set).isJustified())
        << "broken off";
}

TEST_F(InscriptionModes, APressTakesTheFlagUnderItAndNoneWhileFlagsAreHidden) {
    bldmodel::ZqModeABC_t_::pBeep = [] { ++beeps; };
    beeps = 0;
    const std::vector<ZqRect_t_> before = flags();
    const std::size_t steps = view->container().undoStack().getCount();
    view->startMode(bldmodel::ZqMode_InscriptionMove);
    moveAt(*view, before[0].center());
    // The flags are switched off under the resting pointer: a press there grabs nothing.
    view->link().invertFlags();
    ASSERT_FALSE(view->container().installationInfo().bVisible);
    sendAt(*view, QEvent::MouseButtonPress, before[0].center(), Qt::LeftButton, Qt::LeftButton);
    sendAt(*view, QEvent::MouseMove, before[0].center() + ZqPoint_t_(0, 900), Qt::NoButton, Qt::LeftButton);
    sendAt(*view, QEvent::MouseButtonRelease, before[0].center() + ZqPoint_t_(0, 900), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(view->container().undoStack().getCount(), steps);
    view->link().invertFlags();
    EXPECT_EQ(flags(), before);
}

TEST_F(InscriptionModes, FlagsLineUpOnlyAlongADirectionThePointerDrawsFromTheDoubleClick) {
    bldmodel::ZqModeABC_t_::pBeep = [] { ++beeps; };
    beeps = 0;
    const std::vector<ZqRect_t_> before = flags();
    const std::size_t steps = view->container().undoStack().getCount();
    view->startMode(bldmodel::ZqMode_InscriptionSortLU);
    // Nothing collected: the double click beeps, and the mode goes on collecting.
    doubleClickAt(*view, empty);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(mode().nCounter, 1);

    clickAt(*view, before[0].center());
    clickAt(*view, before[1].center());
    // The direction starts at the double click, with no length yet, wherever the clicks left the cursor.
    doubleClickAt(*view, besideCorner(300));
    ASSERT_EQ(mode().nCounter, 3);
    EXPECT_EQ(flags(), before) << "a direction of no length lines nothing up";
    EXPECT_TRUE(mode().isRedMouse());

    const ZqPoint_t_ end = besideCorner(500);
    moveAt(*view, end);
    const std::vector<ZqRect_t_> lined = flags();
    EXPECT_NE(lined[0], before[0]);
    EXPECT_NE(lined[1], before[1]);
    EXPECT_EQ(lined[0].y1, lined[1].y1) << "along the direction drawn";
    EXPECT_EQ(lined[2], before[2]) << "a flag not collected stays";
    // A click fixes the direction, and one more where the pointer stands lays the flags down.
    clickAt(*view, end);
    clickAt(*view, end);
    EXPECT_EQ(view->container().undoStack().getCount(), steps + 1);
    EXPECT_EQ(flags(), lined);
    view->startMode(bldmodel::ZqMode_Free);
    view->undo();
    EXPECT_EQ(flags(), before);
    view->redo();
    EXPECT_EQ(flags(), lined);
}

TEST_F(InscriptionModes, FlagsBeingLinedUpGoBackWhenTheSortIsBrokenOff) {
    const std::vector<ZqRect_t_> before = flags();
    const std::size_t steps = view->container().undoStack().getCount();
    const struct {
        const char* what;
        std::function<void()> act;
    } ends[] = {{"Esc", [&] { QTest::keyClick(view.get(), Qt::Key_Escape); }},
                {"another mode", [&] { view->startMode(bldmodel::ZqMode_InscriptionMove); }},
                {"undo", [&] { view->undo(); }}};
    for (const bool shifting : {false, true})
        for (const auto& e : ends) {
            SCOPED_TRACE(std::string(e.what) + (shifting ? " while the row is moved" : " while it is lined up"));
            view->startMode(bldmodel::ZqMode_InscriptionSortC);
            clickAt(*view, before[0].center());
            clickAt(*view, before[1].center());
            doubleClickAt(*view, besideCorner(300));
            moveAt(*view, besideCorner(500));
            if (shifting) {
                clickAt(*view, besideCorner(500));
                moveAt(*view, besideCorner(450));
            }
            ASSERT_NE(flags(), before);
            e.act();
            EXPECT_EQ(flags(), before);
            EXPECT_EQ(view->container().undoStack().getCount(), steps);
            EXPECT_EQ(highlighted(), 0);
            view->redo();
            view->undo();
            EXPECT_EQ(flags(), before);
        }
}

TEST_F(InscriptionModes, CollectedFlagsFollowTheViewIntoTheFlagsOfItsProjection) {
    // The plan keeps flags of its own; collected there, the flags lined up in the oblique view are its flags.
    const std::int16_t plan = view->document().getInfoRectIndex();
    const auto boxes = [&](std::int16_t set) {
        std::vector<ZqRect_t_> out;
        for (const std::uint32_t id : flagged)
            out.push_back(*view->container().elements().getElem(id)->getInscriptionRect(0, set));
        return out;
    };
    view->startMode(bldmodel::ZqMode_InscriptionSortLU);
    clickAt(*view, flagOf(flagged[0]).center());
    clickAt(*view, flagOf(flagged[1]).center());
    auto* sort = dynamic_cast<bldmodel::ZqModeInscriptionSortLU_t_*>(&mode());
    ASSERT_TRUE(sort);
    ASSERT_EQ(sort->aSortList.items().size(), 2u);
    // Each flag is lined up by where its leader starts on the screen, in the projection shown; two oblique views
    // share their flags, but not the place of an element's start.
    std::int16_t oblique = -1;
    for (const std::int32_t projection : {bldmodel::ZqProjection_Isometrie, bldmodel::ZqProjection_Dimetrie}) {
        SCOPED_TRACE(projection);
        view->setProjectionKind(projection, 0, 0);
        view->zoomAll();
        oblique = view->document().getInfoRectIndex();
        ASSERT_NE(oblique, plan);
        for (const bldmodel::ZqSortInscription_t_& item : sort->aSortList.items()) {
            ZqElementsABC_t_* e = view->container().elements().getElem(item.nElement);
            std::uint16_t end = 0xFFFF;
            EXPECT_EQ(item.aStart, view->document().projectionStandard(
                                       e->getInscriptionStart(end, e->getInscriptionRect(0, oblique), oblique)));
        }
    }
    const std::vector<ZqRect_t_> planBefore = boxes(plan), obliqueBefore = boxes(oblique);
    doubleClickAt(*view, besideCorner(300));
    moveAt(*view, besideCorner(500));
    clickAt(*view, besideCorner(500));
    clickAt(*view, besideCorner(500));
    EXPECT_EQ(boxes(plan), planBefore);
    const std::vector<ZqRect_t_> obliqueAfter = boxes(oblique);
    EXPECT_NE(obliqueAfter[0], obliqueBefore[0]);
    EXPECT_NE(obliqueAfter[1], obliqueBefore[1]);
    EXPECT_EQ(obliqueAfter[2], obliqueBefore[2]);
}

// The highlight under the pointer is drawn while the mode shows what a click would do, and taken back by the press,
// Escape or another mode outside of that: a flag that another covers stands in both where the picture has it, and
// nothing stays highlighted.
TEST_F(InscriptionModes, TheHighlightOfACoveredFlagUnderTheRestingPointerIsTakenBackWhereItWasDrawn) {
    const std::uint32_t id = flagged[0];
    const auto switchedOff = [&] {
        return view->container().elements().getElem(id)->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NoInscription) != 0;
    };
    // A point on the element where the mode takes it by its data mask.
    const ZqElementsABC_t_* e = view->container().elements().getElem(id);
    const ZqPoint_t_ on =
        view->document().projectionStandard((e->open(0).aPos + e->open(std::uint16_t(e->getOpenCount() - 1)).aPos) / 2);
    ASSERT_EQ(view->document().findMaskElement(on), e);
    // Another flag dragged onto the flag, which stays beside its element.
    view->startMode(bldmodel::ZqMode_InscriptionMove);
    const ZqRect_t_ covered = flagOf(id);
    drag(flagOf(flagged[1]).center(), covered.center());
    ASSERT_EQ(flagOf(id), covered);
    ASSERT_TRUE(flagOf(flagged[1]).intersect(covered));

    const struct {
        const char* what;
        std::function<void()> leave;
    } leaves[] = {{"Escape", [&] { QTest::keyClick(view.get(), Qt::Key_Escape); }},
                  {"another mode", [&] { view->startMode(bldmodel::ZqMode_Free); }}};
    for (const auto& l : leaves) {
        SCOPED_TRACE(l.what);
        view->startMode(bldmodel::ZqMode_InscriptionOnOff);
        moveAt(*view, on);
        ASSERT_GT(highlighted(), 0);
        l.leave();
        EXPECT_EQ(highlighted(), 0) << "resting on the element";
        // Switched off and on again, the pointer resting where it clicked.
        view->startMode(bldmodel::ZqMode_InscriptionOnOff);
        clickAt(*view, on);
        ASSERT_TRUE(switchedOff());
        clickAt(*view, on);
        ASSERT_FALSE(switchedOff());
        l.leave();
        EXPECT_EQ(highlighted(), 0) << "switched off and on";
        view->refresh();
        EXPECT_EQ(highlighted(), 0) << "drawn afresh";
    }
}

// Flags moved, switched, lined up and left in a hurry, between undo, redo, zooms and views: nothing of a mode stays
// on the picture once the pointer rests where nothing is, and taking every step back gives the net it started from.
TEST_F(InscriptionModes, RandomFlagEditsLeaveNoMarkBehindAndTakenBackGiveTheNetTheyStartedFrom) {
    // A flag the user placed keeps its corner; its extent is measured anew at each drawing, as its text keeps its
    // size on the screen. The net is compared as drawn in one view, at one zoom, with the flags shown.
    const auto bytes = [&] {
        const bool hidden = !view->container().installationInfo().bVisible;
        if (hidden)
            view->link().invertFlags();
        view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        view->zoom(bldmodel::ZqMode_ZoomWin, ZqRect_t_(-30000, -30000, 30000, 30000));
        std::ostringstream out(std::ios::binary);
        view->container().elements().saveStream(out, view->container().calcData()->nVersion);
        if (hidden)
            view->link().invertFlags();
        return out.str();
    };
    const std::string start = bytes();
    const testing_support::WalkSize size = testing_support::walkSize(40);
    testing_support::walkEverySeed(size.seeds, [&](unsigned seed) {
        std::mt19937 random(seed);
        testing_support::WalkLog log(seed);
        const auto any = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        const auto at = [](const ZqPoint_t_& p) {
            return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
        };
        const auto somewhere = [&] {
            return view->toStandard(QPointF(10 + any(view->width() - 20), 10 + any(view->height() - 20)));
        };
        // Mostly a flag, now and then anywhere. The flags are taken from their boxes, not searched for: a search
        // empties the found list a mode may be drawing.
        const auto aFlag = [&] {
            std::vector<ZqPoint_t_> shown;
            const std::int16_t set = view->document().getInfoRectIndex();
            for (ZqElementsABC_t_* e : view->container().elements())
                for (std::int16_t k = 0; const ZqRect_t_* r = e->getInscriptionRect(k, set); ++k)
                    if (r->isJustified())
                        shown.push_back(r->center());
            return shown.empty() || any(5) == 0 ? somewhere() : shown[std::size_t(any(int(shown.size())))];
        };
        const auto away = [&] { return ZqPoint_t_(any(3001) - 1500, any(3001) - 1500); };
        const std::int32_t sorts[] = {bldmodel::ZqMode_InscriptionSortLU, bldmodel::ZqMode_InscriptionSortC,
                                      bldmodel::ZqMode_InscriptionSortRD};
        const std::int32_t projections[] = {bldmodel::ZqProjection_Top, bldmodel::ZqProjection_Isometrie,
                                            bldmodel::ZqProjection_Dimetrie};
        view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        view->zoomAll();
        // The net at each depth of the undo stack, as the step that reached it left it.
        std::vector<std::optional<std::string>> states{bytes()};
        const auto asAtItsDepth = [&] {
            const std::size_t d = view->container().undoStack().getCount();
            return d >= states.size() || !states[d] || bytes() == *states[d];
        };
        for (int step = 0; step < size.steps; ++step) {
            const std::string before = bytes();
            const std::size_t depth = view->container().undoStack().getCount();
            const int kind = any(10);
            switch (kind) {
            case 0: {
                const ZqPoint_t_ from = aFlag(), to = from + away();
                view->startMode(bldmodel::ZqMode_InscriptionMove);
                drag(from, to);
                log.add("drag " + at(from) + " to " + at(to));
                break;
            }
            case 1: {
                const ZqPoint_t_ from = aFlag(), to = from + away();
                view->startMode(bldmodel::ZqMode_InscriptionMove);
                moveAt(*view, from);
                sendAt(*view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
                sendAt(*view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
                QTest::keyClick(view.get(), Qt::Key_Escape);
                sendAt(*view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
                log.add("drag " + at(from) + " to " + at(to) + " broken off by Esc");
                break;
            }
            case 2: {
                const ZqPoint_t_ p = aFlag();
                view->startMode(any(2) ? bldmodel::ZqMode_InscriptionOnOff : bldmodel::ZqMode_InscriptionMove);
                clickAt(*view, p);
                log.add(std::string(mode().getName() == bldmodel::ZqMode_InscriptionOnOff ? "switch" : "click") +
                        " at " + at(p));
                break;
            }
            case 3:
            case 4: {
                const std::int32_t sort = sorts[any(3)];
                view->startMode(sort);
                std::string what = "sort " + std::to_string(sort) + ":";
                for (int n = 1 + any(3); n > 0; --n) {
                    const ZqPoint_t_ p = aFlag();
                    if (any(3) == 0) {
                        const ZqPoint_t_ q = p + away();
                        drag(p, q);
                        what += " frame " + at(p) + " " + at(q);
                    } else {
                        clickAt(*view, p);
                        what += " click " + at(p);
                    }
                }
                const ZqPoint_t_ a = somewhere(), b = somewhere(), c = somewhere();
                doubleClickAt(*view, a);
                moveAt(*view, b);
                what += ", line " + at(a) + " to " + at(b);
                const int stop = any(4);
                if (stop > 0) {
                    clickAt(*view, b);
                    moveAt(*view, c);
                    what += ", row to " + at(c);
                }
                if (stop > 1) {
                    clickAt(*view, c);
                    what += ", laid down";
                } else if (any(2)) {
                    QTest::keyClick(view.get(), Qt::Key_Escape);
                    what += ", Esc";
                }
                log.add(what);
                break;
            }
            case 5:
                view->undo();
                log.add("undo");
                break;
            case 6:
                view->redo();
                log.add("redo");
                break;
            case 7: {
                const ZqPoint_t_ p = somewhere();
                if (any(3) == 0) {
                    // The picture moved by the middle button, or the window made smaller or larger.
                    if (any(2)) {
                        const ZqPoint_t_ q = p + away();
                        sendAt(*view, QEvent::MouseButtonPress, p, Qt::MiddleButton, Qt::MiddleButton);
                        sendAt(*view, QEvent::MouseMove, q, Qt::NoButton, Qt::MiddleButton);
                        sendAt(*view, QEvent::MouseButtonRelease, q, Qt::MiddleButton, Qt::NoButton);
                        log.add("pan " + at(p) + " to " + at(q));
                    } else {
                        const QSize size(500 + any(600), 350 + any(450));
                        view->resize(size);
                        QApplication::processEvents();
                        log.add("window " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
                    }
                    break;
                }
                const int notches = any(2) ? 1 : -1;
                QWheelEvent wheel(QPointF(pixelAt(*view, p)), QPointF(view->mapToGlobal(pixelAt(*view, p))), QPoint(),
                                  QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(view.get(), &wheel);
                log.add("wheel " + std::to_string(notches) + " at " + at(p));
                break;
            }
            case 8: {
                const std::int32_t projection = projections[any(3)];
                view->setProjectionKind(projection, 0, 0);
                view->zoomAll();
                log.add("projection " + std::to_string(projection));
                break;
            }
            default:
                view->link().invertFlags();
                log.add("flags on/off");
                break;
            }
            // The mode the edit left ends as another one begins.
            view->startMode(bldmodel::ZqMode_InscriptionMove);
            // What is no step changes nothing; a step of its own is taken back to the net before it, and taken again
            // to the net after it.
            if (kind != 5 && kind != 6 && view->container().undoStack().getCount() == depth && bytes() != before)
                return log.fail("the net changed without a step to take back");
            if (kind != 5 && kind != 6 && view->container().undoStack().getCount() == depth + 1) {
                const std::string after = bytes();
                view->undo();
                if (bytes() != before)
                    return log.fail("the step taken back does not give the net before it");
                view->redo();
                if (bytes() != after)
                    return log.fail("the step taken again does not give the net after it");
            }
            const std::size_t now = view->container().undoStack().getCount();
            if (kind != 5 && kind != 6 && now == depth + 1) {
                states.resize(now);
                states.push_back(bytes());
            } else if ((kind == 5 || kind == 6) && !asAtItsDepth()) {
                return log.fail(std::string(kind == 5 ? "undo" : "redo") + " does not give the net of that step");
            }
            // Where nothing lies, nothing of the mode shows: no highlight, no dashes, no line.
            for (int x = 3; x < view->width(); x += 40) {
                const ZqPoint_t_ p = view->toStandard(QPointF(x, view->height() - 3));
                if (view->document().findInfoElement(p) || view->document().findMaskElement(p))
                    continue;
                moveAt(*view, p);
                std::string marks;
                for (const auto& [primitive, count] : view->store().instances())
                    if (count.temporary > 0) {
                        marks += " colour " + std::to_string(primitive.color);
                        if (!primitive.points.empty())
                            marks += " from " + at(primitive.points[0]);
                        if (!primitive.text.isEmpty())
                            marks += " \"" + primitive.text.toStdString() + "\"";
                    }
                if (!marks.empty())
                    return log.fail("left on the picture with the pointer at " + at(p) + ":" + marks);
                break;
            }
        }
        // Every step taken back and again, one by one, gives the net of its depth.
        for (int round = 0; round < 2; ++round) {
            while (view->container().canRedo()) {
                view->redo();
                if (!asAtItsDepth())
                    return log.fail("a step taken again at the end does not give the net of that step");
            }
            while (view->container().canUndo()) {
                view->undo();
                if (!asAtItsDepth())
                    return log.fail("a step taken back at the end does not give the net of that step");
            }
        }
        if (bytes() != states[0])
            return log.fail("every step taken back does not give the net the walk started from");
        return true;
    });
}

}  // namespace
