/// Pipes drawn with the mouse from the free opening of a special radiator's valve at the end of a supply main. The
/// opening takes a pipe only along the valve's axis: a fitting between a pipe and the valve would join two point-like
/// openings. A pipe drawn across the axis, straight to the return's end beside it, is refused as the pipe tool
/// refuses every place: the marker turns red at the valve, the hint says that the pipe cannot lie there, a click
/// beeps, and the net stays as it was. Along the axis the ring is drawn and joins the return.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/virtual_elements.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include "editor_mouse_net.h"
#include "netview/mouse_net.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class ValveOpeningPipe : public neteditor_tests::EditorMouseNet {
protected:
    void SetUp() override {
        EditorMouseNet::SetUp();
        if (HasFatalFailure())
            return;
        drawRootAndPair(mainY, end);
        view->zoomAll();
        netview_tests::dragBody(*view, pipecalc::RcMode_Special_Radiator, valve, {0, 2000, 0});
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(all(pipecalc::RcElem_RVEE).size(), 1u);
        ASSERT_EQ(all(pipecalc::RcElem_RHKE).size(), 1u);
        ASSERT_EQ(freeEndPlaces(), std::vector<ZqVectorLong_t_>{returnEnd});
        bldmodel::ZqModeABC_t_::pBeep = [] { ++beeps; };
        beeps = 0;
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [this](const QString& text) { hint = text; });
        view->zoomAll();
    }
    void TearDown() override { bldmodel::ZqModeABC_t_::pBeep = nullptr; }

    std::vector<ZqVectorLong_t_> freeEndPlaces() {
        std::vector<ZqVectorLong_t_> at;
        for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
            for (std::uint16_t n = 0; n < p->getOpenCount(); ++n)
                if (!p->open(n).hasNeighbour())
                    at.push_back(p->open(n).aPos);
        return at;
    }
    const bldmodel::Zq3dMouse_t_* marker() {
        return dynamic_cast<const bldmodel::Zq3dMouse_t_*>(view->document().getMouse());
    }
    /// The pipe tool's start fixed at `from` and the pointer led in steps to `to`, as a hand leads it.
    void leadPipe(const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
        view->startMode(pipecalc::RcMode_PipeTo);
        level(from);
        click(from);
        doubleClick(from);
        for (int k = 1; k <= 4; ++k)
            moveTo(from + (to - from) * k / 4);
    }
    QString cataloguePath() const override { return folder.filePath("Katalog_RC.zq3"); }

    /// The pixels of the marker's right arm, from a little beside its centre to its end, whose colour leans
    /// clearly to `red`, `green` or `blue`: nothing else of the net lies there in the plan.
    int armPixels(const ZqVectorLong_t_& at, int channel) {
        const QImage picture = view->grab().toImage();
        const QPoint centre = netview_tests::pixelOf(*view, at);
        // The grab holds device pixels; on a screen of a higher pixel ratio a point of the view covers several.
        const qreal ratio = picture.devicePixelRatio();
        int found = 0;
        for (int dx = 6; dx <= 16; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor c = picture.pixelColor((QPointF(centre + QPoint(dx, dy)) * ratio).toPoint());
                const std::array<int, 3> rgb{c.red(), c.green(), c.blue()};
                const int own = rgb[std::size_t(channel)];
                found +=
                    own > rgb[std::size_t((channel + 1) % 3)] + 40 && own > rgb[std::size_t((channel + 2) % 3)] + 40;
            }
        return found;
    }

    static constexpr std::int32_t mainY = -6000;
    static constexpr std::int32_t end = 3000;
    static constexpr ZqVectorLong_t_ valve{end, mainY, 0};
    static constexpr ZqVectorLong_t_ returnEnd{end, mainY - 400, 0};
    static inline int beeps = 0;
    QString hint;
    const QObject listener;
};

TEST_F(ValveOpeningPipe, AcrossTheValvesAxisThePipeIsRefusedAtTheValveWithAHintAndABeep) {
    const QString refused = QString::fromUtf8("Hier kann das Element nicht liegen. Doppelklick: neu beginnen.");
    const struct {
        const char* what;
        std::int32_t move;
        ZqVectorLong_t_ from, to;
    } cases[] = {
        {"from the valve, free in x and y", bldmodel::ZqMove_freeXY, valve, returnEnd},
        {"from the return's end, free in x and y", bldmodel::ZqMove_freeXY, returnEnd, valve},
        {"from the valve, moving in x and y", bldmodel::ZqMove_XY, valve, returnEnd},
        {"from the return's end, moving in x, y and z", bldmodel::ZqMove_XYZ, returnEnd, valve},
    };
    const std::size_t pipes = all(pipecalc::RcElem_RR).size();
    const std::int32_t elements = view->container().elements().getCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->setMoveModeOf(c.move);
        leadPipe(c.from, c.to);
        ASSERT_NE(marker(), nullptr);
        EXPECT_EQ(marker()->lColor, std::int32_t(bldmodel::ZqMouse_Red));
        EXPECT_TRUE(marker()->bVisible);
        EXPECT_TRUE(marker()->open(0).aPos == valve) << "the marker shows where the pipe cannot go on";
        EXPECT_EQ(hint, refused);
        const int before = beeps;
        click(c.to);
        EXPECT_EQ(beeps, before + 1) << "the click is refused aloud";
        EXPECT_EQ(hint, refused) << "the refusal stays in view after the click";
        doubleClick(c.to);
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), pipes);
        EXPECT_EQ(view->container().elements().getCount(), elements) << "no fitting, no pipe left behind";
        EXPECT_EQ(freeEndPlaces(), std::vector<ZqVectorLong_t_>{returnEnd});
    }
}

TEST_F(ValveOpeningPipe, TheMarkerIsSeenAtTheWorkingHeightGreenInFreeSpaceAndRedWhereThePipeIsRefused) {
    // Drawn at the height it lies on, the marker's cross and the one below it at the working height are the same
    // lines: before, the second took the first away, and the picture showed no marker while the model said it did.
    const ZqVectorLong_t_ free{1500, -5000, 0};
    view->setMoveModeOf(bldmodel::ZqMove_freeXY);
    view->startMode(bldmodel::ZqMode_Free);
    moveTo(free);
    moveTo(free + ZqVectorLong_t_(100, 0, 0));
    moveTo(free);
    ASSERT_EQ(marker()->lColor, std::int32_t(bldmodel::ZqMouse_Green));
    ASSERT_TRUE(marker()->bVisible);
    EXPECT_GE(armPixels(marker()->open(0).aPos, 1), 8) << "a green cross under the pointer";

    leadPipe(valve, returnEnd);
    ASSERT_EQ(marker()->lColor, std::int32_t(bldmodel::ZqMouse_Red));
    ASSERT_TRUE(marker()->bVisible);
    EXPECT_GE(armPixels(valve, 0), 8) << "a red cross at the valve, where the pipe cannot go on";
}

TEST_F(ValveOpeningPipe, AlongTheValvesAxisTheRingIsDrawnAndJoinsTheReturnsEnd) {
    const ZqVectorLong_t_ turn{end + 1000, mainY, 0};
    const ZqVectorLong_t_ back{end + 1000, mainY - 400, 0};
    const int before = beeps;
    for (const auto& [from, to] : {std::pair{valve, turn}, {turn, back}, {back, returnEnd}}) {
        view->zoomAll();
        drawPipe(from, to);
    }
    EXPECT_EQ(beeps, before);
    EXPECT_TRUE(freeEndPlaces().empty()) << "the ring closes on the valve and the return";
    const ZqElementsABC_t_* valveElement = all(pipecalc::RcElem_RVEE).front();
    for (std::uint16_t n = 0; n < valveElement->getOpenCount(); ++n)
        EXPECT_TRUE(valveElement->open(n).hasNeighbour()) << "valve opening " << n;
}

}  // namespace
