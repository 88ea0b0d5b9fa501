/// The modes that pick what lies under the pointer and highlight it before a click works on it, the show mode and
/// the mode that switches inscriptions on and off, and the rubber bands of the zoom and pan modes.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/inscription_modes.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/element_base.h"
#include "netview/net_view.h"
#include "netview/primitive_store.h"
#include "pipecalc/elements/element_types.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <map>

namespace {

using bldmodel::ZqElementsABC_t_;
using netview::NetView;

int beeps = 0;

class PickModes : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        if (HasFatalFailure())
            return;
        bldmodel::ZqModeABC_t_::pBeep = [] { ++beeps; };
        beeps = 0;
        placeRadiator({0, 0, 0}, {4000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        // Seen from the front the body is a wide rectangle whose inside is far from every line drawn.
        view->setProjectionKind(bldmodel::ZqProjection_Side, 0, 0);
        radiator = all(pipecalc::RcElem_RHK).front()->getId();
        body = view->container().elements().getElem(radiator)->winData(view->document()).aBox;
    }
    bldmodel::ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    /// The pixel at a fraction of the body's rectangle; beyond 0..1 it lies outside.
    QPoint inBody(double fx, double fy) {
        return view->toPixel({body.x1 + std::int32_t(fx * body.width()), body.y1 + std::int32_t(fy * body.height())})
            .toPoint();
    }
    void hover(const QPoint& pixel) {
        QCursor::setPos(view->mapToGlobal(pixel));
        QMouseEvent move(QEvent::MouseMove, pixel, view->mapToGlobal(pixel), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
    }
    void press(const QPoint& pixel) {
        hover(pixel);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, pixel);
    }
    std::map<std::uint32_t, bool> inscriptionsOff() {
        std::map<std::uint32_t, bool> off;
        for (ZqElementsABC_t_* e : view->container().elements())
            off[e->getId()] = e->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NoInscription) != 0;
        return off;
    }

    std::uint32_t radiator = 0;
    bldmodel::ZqRect_t_ body;
};

TEST_F(PickModes, ThePointerOverAnElementHighlightsItAndBesideEveryElementTurnsTheMarkerRed) {
    for (const std::int32_t id :
         {std::int32_t(bldmodel::ZqMode_Show), std::int32_t(bldmodel::ZqMode_InscriptionOnOff)}) {
        SCOPED_TRACE(id);
        view->startMode(id);
        const std::size_t plain = view->store().temporaryCount();
        hover(inBody(0.5, 0.5));
        ASSERT_FALSE(mode().aCurFoundList.isEmpty());
        EXPECT_NE(mode().aCurFoundList.getElem(radiator), nullptr);
        EXPECT_EQ(mode().pWork->getId(), radiator);
        EXPECT_FALSE(mode().isRedMouse());
        EXPECT_GT(view->store().temporaryCount(), plain) << "the found elements are drawn highlighted";
        // Moving on over the same body keeps one highlight, not two.
        const std::size_t lit = view->store().temporaryCount();
        hover(inBody(0.3, 0.4));
        EXPECT_EQ(view->store().temporaryCount(), lit);

        hover(inBody(0.5, -3.0));
        EXPECT_TRUE(mode().aCurFoundList.isEmpty());
        EXPECT_EQ(mode().pWork, nullptr);
        EXPECT_TRUE(mode().isRedMouse());
        EXPECT_EQ(view->store().temporaryCount(), plain) << "the highlight goes with the element";
        view->startMode(bldmodel::ZqMode_Free);
    }
}

TEST_F(PickModes, AClickOnAnElementSwitchesTheInscriptionsOfWhatBelongsToItAsOneStep) {
    view->startMode(bldmodel::ZqMode_InscriptionOnOff);
    hover(inBody(0.5, 0.5));
    std::vector<std::uint32_t> picked;
    for (const ZqElementsABC_t_* e : mode().aCurFoundList)
        picked.push_back(e->getId());
    ASSERT_FALSE(picked.empty());
    const std::map<std::uint32_t, bool> before = inscriptionsOff();
    const std::size_t steps = view->container().undoStack().getCount();

    press(inBody(0.5, 0.5));
    std::map<std::uint32_t, bool> expected = before;
    for (const std::uint32_t id : picked)
        expected[id] = !expected[id];
    EXPECT_EQ(inscriptionsOff(), expected);
    EXPECT_EQ(view->container().undoStack().getCount(), steps + 1);
    EXPECT_EQ(mode().getName(), bldmodel::ZqMode_InscriptionOnOff) << "the mode starts again";
    EXPECT_EQ(beeps, 0);

    view->undo();
    EXPECT_EQ(inscriptionsOff(), before);
}

// With the view's inscriptions off the switch changes the net but not the picture: the view says what it did, and
// takes the notice back with the step.
TEST_F(PickModes, ASwitchOfAnInscriptionTheViewDoesNotShowSaysWhatItDid) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "inscriptions shown" : "inscriptions hidden");
        if (view->container().installationInfo().bVisible != shown)
            link().invertFlags();
        ASSERT_EQ(view->container().installationInfo().bVisible, shown);
        view->startMode(bldmodel::ZqMode_InscriptionOnOff);
        hover(inBody(0.5, 0.5));
        const bool wasOff = inscriptionsOff().at(radiator);
        const std::size_t steps = view->container().undoStack().getCount();
        QSignalSpy told(view.get(), &NetView::editOutcome);
        press(inBody(0.5, 0.5));
        ASSERT_EQ(inscriptionsOff().at(radiator), !wasOff);
        EXPECT_EQ(view->container().undoStack().getCount(), steps + 1);
        if (shown) {
            EXPECT_EQ(told.count(), 0);
        } else {
            ASSERT_EQ(told.count(), 1);
            EXPECT_EQ(told[0][0].toString().toStdString(),
                      QStringLiteral("Element %1: Beschriftung %2geschaltet; die Ansicht blendet Beschriftungen "
                                     "aus (Ansicht → Beschriftung anzeigen).")
                          .arg(radiator)
                          .arg(wasOff ? "ein" : "aus")
                          .toStdString());
        }
        view->undo();
        EXPECT_EQ(inscriptionsOff().at(radiator), wasOff);
        EXPECT_TRUE(told.isEmpty() || told.back()[0].toString().isEmpty()) << "the notice goes with the step";
        view->startMode(bldmodel::ZqMode_Free);
    }
}

TEST_F(PickModes, AClickBesideEveryElementChangesNothing) {
    // Both modes beep; the show mode keeps the form of the element shown before.
    QSignalSpy closed(view.get(), &NetView::maskClosed);
    view->startMode(bldmodel::ZqMode_Show);
    press(inBody(0.5, -3.0));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(beeps, 1);

    view->startMode(bldmodel::ZqMode_InscriptionOnOff);
    const std::map<std::uint32_t, bool> before = inscriptionsOff();
    const std::size_t steps = view->container().undoStack().getCount();
    press(inBody(0.5, -3.0));
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(inscriptionsOff(), before);
    EXPECT_EQ(view->container().undoStack().getCount(), steps);
}

TEST_F(PickModes, TheRubberBandsOfZoomAndPanFollowThePointerAndLeaveNothingBehind) {
    const auto dashed = [&] {
        std::size_t n = 0;
        for (const netview::Primitive* p : view->store().sorted(true))
            n += p->style == 2;
        return n;
    };
    const QPoint a(200, 200), b(420, 330), c(480, 390);
    // The zoom window's rectangle is there while the button is held.
    view->startMode(bldmodel::ZqMode_ZoomWin);
    hover(a);
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, a);
    hover(b);
    const std::size_t rectangle = dashed();
    EXPECT_GT(rectangle, 0u);
    hover(c);
    EXPECT_EQ(dashed(), rectangle) << "the rectangle before is taken back";
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, c);
    EXPECT_EQ(dashed(), 0u);

    // The pan's line runs from the first click to the pointer until the second click.
    view->startMode(bldmodel::ZqMode_MoveWin);
    press(a);
    hover(b);
    const std::size_t line = dashed();
    EXPECT_GT(line, 0u);
    hover(c);
    EXPECT_EQ(dashed(), line);
    press(c);
    EXPECT_EQ(dashed(), 0u);
    view->startMode(bldmodel::ZqMode_Free);
    EXPECT_EQ(dashed(), 0u);
}

TEST_F(PickModes, TheSelectionRectangleIsDashedWhenItTakesPartlyCoveredElementsToo) {
    const auto drawn = [&](std::int32_t style) {
        std::size_t n = 0;
        for (const netview::Primitive* p : view->store().sorted(true))
            n += p->style == style;
        return n;
    };
    // Pressed and dragged beside the body: nothing is highlighted, the rectangle alone is drawn.
    const QPoint a = inBody(0.5, -3.0);
    const struct {
        const char* name;
        QPoint to;
        bool dashed;
    } cases[] = {{"dragged to the right, whole elements", a + QPoint(200, 120), false},
                 {"dragged to the left, partly covered too", a + QPoint(-200, 120), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->startMode(bldmodel::ZqMode_Select);
        hover(a);
        const std::size_t plain = view->store().temporaryCount();
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, a);
        hover(c.to);
        EXPECT_GT(view->store().temporaryCount(), plain);
        EXPECT_EQ(drawn(2) > 0, c.dashed);
        EXPECT_EQ(drawn(0) > 0, !c.dashed);
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, c.to);
        EXPECT_EQ(view->store().temporaryCount(), plain) << "the rectangle is taken back";
        view->startMode(bldmodel::ZqMode_Free);
    }
}

TEST_F(PickModes, ARectangleLetGoBeyondTheLastMoveEndsWhereTheButtonWasLetGo) {
    // Dragged from above the body to a point short of it, and let go below it without a move there: the
    // rectangle reaches the release and takes the body it then encloses.
    view->startMode(bldmodel::ZqMode_Select);
    const QPoint from = inBody(-0.2, -0.5);
    hover(from);
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, from);
    hover(inBody(0.3, 0.3));
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, inBody(1.2, 1.5));
    EXPECT_TRUE(view->container().selected().isInList(radiator));
    view->startMode(bldmodel::ZqMode_Free);
}

}  // namespace
