// A radiator's body as the mouse shapes it: what is drawn while it is dragged is what is placed and saved.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/modes/view_modes.h"
#include "netview/primitive_store.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using corelib::ZqVectorLong_t_;

class RadiatorBody : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        dialogs.answer = true;
    }
    /// The corners of the body as it is drawn, in the model.
    static std::array<ZqVectorLong_t_, 4> drawnCorners(const ZqElementsABC_t_& element) {
        auto* body = dynamic_cast<pipecalc::RcCubeConsumer*>(element.clone());
        EXPECT_TRUE(body);
        std::array<ZqVectorLong_t_, 4> corners;
        if (!body)
            return corners;
        body->setGlobalStart(body->CubePos);
        const ZqVectorLong_t_ s = body->CubeSize;
        const ZqVectorLong_t_ local[4] = {{0, 0, 0}, {s.x, 0, 0}, {s.x, s.y, 0}, {0, 0, s.z}};
        for (std::size_t i = 0; i < corners.size(); ++i)
            body->getGlobalVec(corners[i], local[i]);
        delete body;
        return corners;
    }
    QByteArray netBytes() {
        if (bldmodel::ZqModeABC_t_* mode = view->container().currentMode())
            mode->reversePreview();
        std::ostringstream out(std::ios::binary);
        view->container().elements().saveStream(out, 100);
        return QByteArray::fromStdString(out.str());
    }
    static void expectNear(const std::array<ZqVectorLong_t_, 4>& a, const std::array<ZqVectorLong_t_, 4>& b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_TRUE(std::abs(a[i].x - b[i].x) <= 2 && std::abs(a[i].y - b[i].y) <= 2 &&
                        std::abs(a[i].z - b[i].z) <= 2)
                << "corner " << i << ": (" << a[i].x << ", " << a[i].y << ", " << a[i].z << ") against (" << b[i].x
                << ", " << b[i].y << ", " << b[i].z << ")";
    }
};

// The body is drawn in the frame it is stored in. Drawn in the global axes, it would show level along x at the
// dragged length while the net holds it aslant, and lie aslant once the net is read again.
TEST_F(RadiatorBody, ABodyDraggedAslantIsDrawnAsItIsPlacedAndAsItReopens) {
    const ZqVectorLong_t_ at(0, 0, 0), along(4000, -1600, 0);
    view->startMode(pipecalc::RcMode_Radiator);
    level(at);
    click(at);
    doubleClick(at);
    moveTo(at + along);
    // The preview under the pointer.
    const auto previews = [&] {
        std::vector<ZqElementsABC_t_*> out;
        for (ZqElementsABC_t_* e : view->container().elements())
            if (e->getKind() == std::uint32_t(pipecalc::RcElem_RHK))
                out.push_back(e);
        return out;
    }();
    ASSERT_EQ(previews.size(), 1u);
    const auto dragged = drawnCorners(*previews.front());
    // The far end of the body's length lies along the drag.
    const ZqVectorLong_t_ length = dragged[1] - dragged[0];
    EXPECT_LE(std::abs(std::int64_t(length.x) * along.y - std::int64_t(length.y) * along.x),
              std::int64_t(4) * std::max(std::abs(along.x), std::abs(along.y)));
    click(at + along);
    QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
    doubleClick(at);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    const auto radiators = all(pipecalc::RcElem_RHK);
    ASSERT_EQ(radiators.size(), 1u);
    const std::uint32_t id = radiators.front()->getId();
    const auto placed = drawnCorners(*radiators.front());
    expectNear(placed, dragged);

    ASSERT_TRUE(view->save());
    openView("net");
    const ZqElementsABC_t_* reopened = view->container().elements().getElem(id);
    ASSERT_TRUE(reopened);
    expectNear(drawnCorners(*reopened), placed);
}

// A connection whose direction lies within the parallel angle of x, though not exactly along it, takes its
// cross direction from y: the product with x would be a sliver whose sign turns with the slope.
TEST_F(RadiatorBody, AConnectionAlmostAlongXTakesItsCrossDirectionFromY) {
    placeRadiator({0, 0, 0}, {6000, 200, 0});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    const auto radiators = all(pipecalc::RcElem_RHK);
    ASSERT_EQ(radiators.size(), 1u);
    const corelib::ZqVectorFloat_t_ x(1, 0, 0), y(0, 1, 0);
    int nearX = 0;
    for (const bldmodel::ZqOpenPoint_t_& o : radiators.front()->openings()) {
        if (o.aOpenX.sameDirection(x) == 0 || o.aOpenX.exactSameDirection(x) != 0)
            continue;
        ++nearX;
        const corelib::ZqVectorFloat_t_ expected = (o.aOpenX % y).norm();
        EXPECT_NEAR(o.aOpenY.z, expected.z, 1e-3);
        EXPECT_NEAR(o.aOpenY.x, 0, 1e-3);
        EXPECT_NEAR(o.aOpenY.y, 0, 1e-3);
    }
    EXPECT_GT(nearX, 0) << "no connection lies almost along x";
}

// The body is drawn at the place the net holds for it, not from its first connection: seen from the front, where
// its height shows, each corner of the body is a corner of the picture's lines.
TEST_F(RadiatorBody, TheBodyIsDrawnWhereItIsStored) {
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    view->setProjectionKind(bldmodel::ZqProjection_Side, 0, 0);
    const auto radiators = all(pipecalc::RcElem_RHK);
    ASSERT_EQ(radiators.size(), 1u);
    const auto* body = dynamic_cast<const pipecalc::RcCubeConsumer*>(radiators.front());
    ASSERT_TRUE(body);
    ASSERT_NE(body->CubePos, body->open(0).aPos) << "the fixture no longer tells the body from its connection";
    std::vector<ZqPoint_t_> ends;
    for (const netview::Primitive* p : view->store().sorted(false))
        if (p->points.size() > 1)
            ends.insert(ends.end(), p->points.begin(), p->points.end());
    for (const ZqVectorLong_t_& corner : drawnCorners(*body)) {
        const ZqPoint_t_ at = view->document().projectionStandard(corner);
        const bool drawn = std::any_of(ends.begin(), ends.end(), [&](const ZqPoint_t_& e) {
            return std::abs(e.x - at.x) <= 1 && std::abs(e.y - at.y) <= 1;
        });
        EXPECT_TRUE(drawn) << "no line ends at the corner (" << corner.x << ", " << corner.y << ", " << corner.z << ")";
    }
}

// Once a radiator is fixed, the mode leaves the pointer at the end of its connection, at the connection's height: a
// start taken there at once (a hurried triple click) sets the next body right on top of the first. That body, like
// one that reaches into another, is refused.
TEST_F(RadiatorBody, ABodyOnAStandingConsumerIsRefusedWithItsReasonAndOneBesideItIsPlaced) {
    const ZqVectorLong_t_ along(4000, 0, 0);
    placeRadiator({0, 0, 0}, along);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_EQ(all(pipecalc::RcElem_RHK).size(), 1u);
    const QByteArray before = netBytes();
    const std::size_t steps = view->container().undoStack().getCount();
    QString tip, refusal;
    link().getUserInfo(pipecalc::RcUserInfo_Hk_wrong_pos, tip, refusal);
    struct Case {
        const char* what;
        ZqVectorLong_t_ at, along;
    };
    const Case refused[] = {
        {"from the end of its connection", {0, 0, 0}, along},
        {"from above its middle", {2000, 0, 0}, along},
        {"across it", {2000, -1000, 0}, {0, 2000, 0}},
    };
    for (const Case& c : refused) {
        QSignalSpy status(view.get(), &netview::NetView::statusText);
        placeRadiator(c.at, c.along);
        // The refusal, with the reason after it.
        EXPECT_TRUE(std::any_of(status.begin(), status.end(), [&](const QList<QVariant>& told) {
            return told[0].toString().startsWith(refusal);
        })) << c.what;
        QTest::keyClick(view.get(), Qt::Key_Escape);
        EXPECT_EQ(all(pipecalc::RcElem_RHK).size(), 1u) << c.what;
        EXPECT_EQ(view->container().undoStack().getCount(), steps) << c.what;
        EXPECT_TRUE(netBytes() == before) << c.what;
    }
    // Beside it, with room between the bodies.
    placeRadiator({0, 3000, 0}, along);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(all(pipecalc::RcElem_RHK).size(), 2u);
}

}  // namespace
