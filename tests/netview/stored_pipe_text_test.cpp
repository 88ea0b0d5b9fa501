/// The second text of a universal pipe in the net file: one the user never moved is stored as following its end, as
/// the first is, so that the file does not change with the zoom and the reopened text still follows the end.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/modes/inscription_modes.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/virtual_elements.h"
#include "netview/net_view.h"
#include "netview/primitive_store.h"

#include "universal_pipe_net.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class StoredPipeText : public netview_tests::UniversalPipeNet {
protected:
    void showPipeTexts() {
        if (!view->container().installationInfo().bVisible)
            view->link().invertFlags();
        view->link().labels().aFlagInfo.find(bldmodel::ZqFlagName_UniversalPipe)->bVisible = true;
        view->refresh();
    }
    QByteArray netBytes() {
        QFile file(folder.filePath("net_rcd.zq3"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// The leaders drawn from the pipe's second end to its text, as for a text moved away from the end.
    int leadersOfTheSecondText() {
        const bldmodel::ZqPoint_t_ end = view->document().projectionStandard(pipe()->open(1).aPos);
        const bldmodel::ZqRect_t_* box = pipe()->getInscriptionRect(1, view->document().getInfoRectIndex());
        int n = 0;
        for (const auto& [primitive, count] : view->store().instances())
            if (count.final > 0 && primitive.points.size() == 2 && box &&
                ((primitive.points[0] == end && box->isIn(primitive.points[1])) ||
                 (primitive.points[1] == end && box->isIn(primitive.points[0]))))
                ++n;
        return n;
    }
    /// Drags the second text by (dx, dy) internal units in the move mode, as the user does.
    void moveSecondText(std::int32_t dx, std::int32_t dy) {
        const bldmodel::ZqPoint_t_ grip = pipe()->getInscriptionRect(1, view->document().getInfoRectIndex())->center();
        const bldmodel::ZqPoint_t_ to(grip.x + dx, grip.y + dy);
        view->startMode(bldmodel::ZqMode_InscriptionMove);
        QTest::mouseMove(view.get(), view->toPixel(grip).toPoint());
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, view->toPixel(grip).toPoint());
        QTest::mouseMove(view.get(), view->toPixel(to).toPoint());
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, view->toPixel(to).toPoint());
        view->startMode(bldmodel::ZqMode_Free);
    }
    void panBy(const QPoint& from, const QPoint& to) {
        QTest::mousePress(view.get(), Qt::MiddleButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
        QTest::mouseRelease(view.get(), Qt::MiddleButton, Qt::NoModifier, to);
    }
    bool asksSave() { return view->container().getFlag(bldmodel::ZqDataContainer_t_::Changed); }
};

TEST_F(StoredPipeText, ASecondTextIsStoredAsFollowingItsEndUntilTheUserMovesIt) {
    drawPipeWithText();
    showPipeTexts();
    ASSERT_TRUE(pipe()->getInscriptionRect(1, view->document().getInfoRectIndex()));
    ASSERT_EQ(leadersOfTheSecondText(), 0);

    ASSERT_TRUE(view->save());
    const QByteArray saved = netBytes();
    view->zoomBy(2.0f);
    ASSERT_TRUE(view->save());
    EXPECT_TRUE(netBytes() == saved) << "a zoom changes nothing in the net";

    openView("net");
    ASSERT_TRUE(pipe());
    showPipeTexts();
    EXPECT_EQ(leadersOfTheSecondText(), 0) << "reopened, the text stands beside its end with no leader";

    // Moved by the user, it keeps its place in the file.
    const std::int16_t set = view->document().getInfoRectIndex();
    const bldmodel::ZqPoint_t_ grip = pipe()->getInscriptionRect(1, set)->center();
    moveSecondText(800, 400);
    const bldmodel::ZqRect_t_ moved = *pipe()->getInscriptionRect(1, set);
    ASSERT_NE(moved.center(), grip);
    ASSERT_TRUE(view->save());
    openView("net");
    showPipeTexts();
    const bldmodel::ZqRect_t_* back = pipe()->getInscriptionRect(1, set);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x1, moved.x1);
    EXPECT_EQ(back->y1, moved.y1);
}

TEST_F(StoredPipeText, ASecondTextTheUserMovedKeepsTheNetsBytesAtEveryZoomPanAndProjectionAndAsksNoSave) {
    drawPipeWithText();
    showPipeTexts();
    const std::int16_t set = view->document().getInfoRectIndex();
    moveSecondText(900, -600);
    ASSERT_TRUE(view->save());
    const QByteArray saved = netBytes();
    ASSERT_FALSE(saved.isEmpty());
    ASSERT_FALSE(asksSave());
    const bldmodel::ZqRect_t_ placed = *pipe()->getInscriptionRect(1, set);

    // Its text takes another share of the drawing at each zoom; the net stays as it was saved.
    const auto unchanged = [&](const char* what) {
        SCOPED_TRACE(what);
        const bldmodel::ZqRect_t_* box = pipe()->getInscriptionRect(1, set);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->x1, placed.x1);
        EXPECT_EQ(box->y1, placed.y1);
        EXPECT_FALSE(asksSave());
        ASSERT_TRUE(view->save());
        EXPECT_TRUE(netBytes() == saved) << "the net file changed";
    };
    for (const float step : {0.8f, 0.8f, 1.25f, 1.25f, 1.25f, 1.25f, 0.5f, 3.0f}) {
        view->zoomBy(step);
        SCOPED_TRACE(view->document().getZoom());
        unchanged("zoom");
    }
    panBy(QPoint(100, 100), QPoint(170, 140));
    unchanged("pan");
    view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
    view->refresh();
    EXPECT_FALSE(asksSave());
    view->setProjectionKind(bldmodel::ZqProjection_Isometrie, 0, 0);
    view->refresh();
    unchanged("projection there and back");

    // Reopened at another zoom, it stands where it was placed and is written as it was read.
    view->zoomBy(0.6f);
    openView("net");
    ASSERT_TRUE(pipe());
    showPipeTexts();
    view->zoomBy(1.7f);
    unchanged("reopened and zoomed");
}

}  // namespace
