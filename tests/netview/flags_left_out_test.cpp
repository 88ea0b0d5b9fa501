/// "Beschriftung neu setzen…" on a calculated net seen as the editor opens it, from afar: the flags that find a
/// clear place near their elements are shown, the others left out and counted, no leader runs across the net,
/// and a zoom back to the same scale puts every flag where the command put it.
#include "mouse_net.h"
#include "netview/dialogs.h"
#include "netview/view_settings.h"

#include <QFile>

#include <cmath>
#include <sstream>
#include <string>

namespace {

using bldmodel::ZqRect_t_;

struct WindowDialogs : netview::NetDialogs {
    WindowDialogs() : NetDialogs(nullptr) {}
};

class FlagsLeftOut : public netview_tests::MouseNet<WindowDialogs> {
protected:
    /// In the oblique view and at the size the editor's window gives it.
    void openCalculatedNet(std::size_t lines) {
        MouseNet::openCalculatedNet(QStringLiteral("calc%1").arg(lines), bldmodel::ZqProjection_Isometrie, lines,
                                    QSize(835, 430));
    }

    /// The flags left out, by their elements' ids.
    std::vector<std::uint32_t> leftOut() {
        std::vector<std::uint32_t> ids;
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements())
            if (e->winData(view->document()).aInscriptions[0].bHidden)
                ids.push_back(e->getId());
        return ids;
    }

    /// Every two flags that overlap, every flag over the screen's edge while its element lies on the screen, and
    /// every leader longer than three heights of its flag (at least 7 mm, at most 21 mm on the screen), one line
    /// each.
    std::string faults() {
        const Boxes boxes = flags();
        bldmodel::Zq3dData_t_& data = view->document();
        const std::int16_t index = data.getInfoRectIndex();
        const ZqRect_t_ screen = view->visibleArea();
        const double zoom = data.getZoom();
        const double millimetre = 96 / 25.4;
        std::ostringstream out;
        out << netview_tests::overlappingFlags(boxes);
        for (const auto& [id, box] : boxes) {
            bldmodel::ZqElementsABC_t_* e = view->container().elements().getElem(id);
            std::uint16_t end = 0;
            if (screen.isIn(data.projectionStandard(e->getInscriptionStart(end, nullptr, index))) && !screen.isIn(box))
                out << "the flag of " << id << " goes over the screen's edge\n";
            const bldmodel::ZqDrawnInscription_t_& drawn = e->winData(data).aInscriptions[0];
            if (!drawn.bLeader)
                continue;
            const double length = std::hypot(double(drawn.aLeader[1].x - drawn.aLeader[0].x),
                                             double(drawn.aLeader[1].y - drawn.aLeader[0].y)) *
                                  zoom;
            const double bound = std::clamp(3 * (box.y2 - box.y1) * zoom, 7 * millimetre, 21 * millimetre);
            if (length > bound + 1)
                out << "the leader of " << id << " is " << std::lround(length) << " pixels long\n";
        }
        return out.str();
    }
};

TEST_F(FlagsLeftOut, FromAfarTheFlagsWithRoomNearTheirElementsAreShownAndTheOthersCounted) {
    const struct {
        std::size_t lines;
        std::size_t shownAtLeast;
    } cases[] = {{1, 27}, {3, 12}, {6, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines");
        openCalculatedNet(c.lines);
        netview_tests::placeFlagsAnew(*view);
        EXPECT_EQ(faults(), "");
        EXPECT_GE(flags().size(), c.shownAtLeast);
        const std::size_t far = leftOut().size();
        EXPECT_EQ(view->document().flagsLeftOut(), far);
        // Zoomed in, flags left out come back.
        for (int step = 0; step < 3; ++step)
            view->zoomBy(1.25f);
        EXPECT_EQ(faults(), "");
        if (c.lines > 1) {
            EXPECT_LT(view->document().flagsLeftOut(), far);
        }
    }
}

TEST_F(FlagsLeftOut, PlacedAnewTheyStandWhereAZoomBackToTheSameScalePutsThem) {
    for (const std::size_t lines : {1, 3, 6}) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        openCalculatedNet(lines);
        for (int step = 0; step < 4; ++step) {
            SCOPED_TRACE(step);
            netview_tests::placeFlagsAnew(*view);
            const Boxes placed = flags();
            const std::vector<std::uint32_t> out = leftOut();
            view->zoomBy(1.25f);
            view->zoomBy(0.8f);
            EXPECT_EQ(flags(), placed);
            EXPECT_EQ(leftOut(), out);
            view->zoomBy(1.25f);
        }
    }
}

}  // namespace
