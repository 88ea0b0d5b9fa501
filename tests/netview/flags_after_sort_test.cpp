/// "Beschriftung neu setzen…" after every flag of the view was lined up and shoved off the screen: each flag of a
/// visible element comes back to its place on the screen, the pipes inside a straight run with the rest.
#include "bldmodel/modes/inscription_modes.h"
#include "bldmodel/snap/geometry.h"
#include "mouse_net.h"
#include "netview/dialogs.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/net/example_net.h"
#include "shown_kinds.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;
using namespace netview_tests;

struct WindowDialogs : netview::NetDialogs {
    WindowDialogs() : NetDialogs(nullptr) {}
};

class FlagsAfterSort : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        pipecalc::createExampleNet(folder.filePath("net_rcd.zq3"));
        openNet();
    }

    /// A new window, in place of the one before, on the net in the plan view with three lines to a flag, the whole
    /// net in sight and then seen from a little farther off.
    void openNet() {
        view = std::make_unique<netview::NetView>();
        view->resize(900, 700);
        view->show();
        view->open(folder.filePath("net"), &dialogs);
        view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        showLines();
        view->zoomAll();
        view->zoomBy(0.6f);
        view->refresh();
    }

    /// Every kind's flag shown, a pipe's with its number and the pressures of its pair, as a calculated net is
    /// looked at: three lines to a flag.
    void showLines() {
        netview::FlagSettings settings;
        ASSERT_TRUE(settings.read(view->link().settings()));
        for (auto& list : settings.lists)
            for (netview::FlagKind& kind : list)
                for (netview::FlagLine& line : kind.lines)
                    line.visible = line.visible || line.name == pipecalc::RcFlagName_Nr ||
                                   line.name == pipecalc::RcFlagName_pDiff || line.name == pipecalc::RcFlagName_pRest;
        settings.write(view->link().settings());
        netview_tests::showEveryKind(*view);
        if (!view->container().installationInfo().bVisible)
            view->link().invertFlags();
    }

    /// The flags on the picture, by element id.
    std::map<std::uint32_t, ZqRect_t_> flags() {
        const std::int16_t index = view->document().getInfoRectIndex();
        std::map<std::uint32_t, ZqRect_t_> boxes;
        for (ZqElementsABC_t_* e : view->container().elements()) {
            const ZqRect_t_* r = e->getInscriptionRect(std::int16_t(0), index);
            if (r && r->isJustified() && !e->winData(view->document()).aInscriptions[0].aLines.empty())
                boxes.emplace(e->getId(), *r);
        }
        return boxes;
    }
    /// Each flag that stands elsewhere than in `expected` or goes over the screen's edge, one line each.
    std::string strays(const std::map<std::uint32_t, ZqRect_t_>& expected) {
        std::ostringstream out;
        const ZqRect_t_ screen = view->visibleArea();
        for (const auto& [id, box] : flags()) {
            const ZqElementsABC_t_* e = view->container().elements().getElem(id);
            const auto at = expected.find(id);
            if (at == expected.end())
                out << id << " (" << e->getKind() << ") has a flag it had not\n";
            else if (at->second != box)
                out << id << " (" << e->getKind() << ") stands at " << box.x1 << "," << box.y1 << " instead of "
                    << at->second.x1 << "," << at->second.y1 << "\n";
            if (!screen.isIn(box))
                out << id << " (" << e->getKind() << ") goes over the screen's edge\n";
        }
        return out.str();
    }

    /// Each flag that overlaps another, covers another element's drawing (a pipe's line, a body's picture) or has
    /// a leader through another flag, one line each.
    std::string overlaps() {
        using E = ZqElementsABC_t_;
        std::ostringstream out;
        const std::map<std::uint32_t, ZqRect_t_> boxes = flags();
        out << netview_tests::overlappingFlags(boxes);
        for (const auto& [id, box] : boxes) {
            for (E* e : view->container().elements()) {
                const ZqRect_t_& drawn = e->winData(view->document()).aBox;
                if (e->getId() == id || e == view->document().getMouse() || !drawn.isJustified() ||
                    !drawn.intersect(box) || !e->isVisible(view->document(), -1))
                    continue;
                if (e->getWorkFlag(E::ZqWork_PointLike | E::ZqWork_Extra | E::ZqWork_Cube) ||
                    e->isNear(view->document(), box, false))
                    out << "the flag of " << id << " covers " << e->getId() << "\n";
            }
            const bldmodel::ZqDrawnInscription_t_& drawn =
                view->container().elements().getElem(id)->winData(view->document()).aInscriptions[0];
            if (!drawn.bLeader)
                continue;
            for (const auto& [other, o] : boxes)
                if (other != id && o.x2 - o.x1 > 2 && o.y2 - o.y1 > 2 &&
                    bldmodel::ZqWqInterface_t_::meetsWindow({o.x1 + 1, o.y1 + 1}, {o.x2 - 1, o.y2 - 1},
                                                            drawn.aLeader[0], drawn.aLeader[1]))
                    out << "the leader of " << id << " runs through the flag of " << other << "\n";
        }
        return out.str();
    }

    ZqPoint_t_ at(double x, double y) { return view->toStandard(QPointF(view->width() * x, view->height() * y)); }

    /// Every flag of the view lined up by `sort`: a rectangle over the whole view, the direction from a double click
    /// at the lower left on towards the lower left, and a click that puts the row down there, mostly off the screen.
    void lineUpEverything(std::int32_t sort) {
        view->startMode(sort);
        moveAt(*view, at(0.01, 0.01));
        sendAt(*view, QEvent::MouseButtonPress, at(0.01, 0.01), Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            sendAt(*view, QEvent::MouseMove, at(0.01 + 0.245 * step, 0.01 + 0.245 * step), Qt::NoButton,
                   Qt::LeftButton);
        sendAt(*view, QEvent::MouseButtonRelease, at(0.99, 0.99), Qt::LeftButton, Qt::NoButton);
        doubleClickAt(*view, at(0.1, 0.9));
        moveAt(*view, at(-0.3, 1.3));
        clickAt(*view, at(-0.3, 1.3));
        moveAt(*view, at(-0.2, 1.2));
        clickAt(*view, at(-0.2, 1.2));
        view->startMode(bldmodel::ZqMode_Free);
        view->refresh();
    }

    WindowDialogs dialogs;
    QTemporaryDir folder;
    std::unique_ptr<netview::NetView> view;
};

TEST_F(FlagsAfterSort, FlagsPlacedAnewWhereTheyCrowdCoverNoFlagAndNoDrawing) {
    // Seen from afar the flags want more room than lies beside their elements: those that give way keep clear of
    // one another and of the pipes, or stay off the picture at this zoom.
    for (const float factor : {1.0f, 0.6f, 0.4f}) {
        SCOPED_TRACE(factor);
        view->resize(834, 400);
        view->zoomAll();
        view->zoomBy(factor);
        view->refresh();
        placeFlagsAnew(*view);
        EXPECT_EQ(overlaps(), "");
        EXPECT_GE(flags().size(), 8u) << "the flags that find room stay on the picture";
    }
}

TEST_F(FlagsAfterSort, EveryFlagOfAVisibleElementComesBackToItsPlaceOnTheScreen) {
    placeFlagsAnew(*view);
    const std::map<std::uint32_t, ZqRect_t_> placed = flags();
    ASSERT_GE(placed.size(), 10u) << "the example net shows its flags";
    ASSERT_EQ(strays(placed), "");
    const std::int32_t sorts[] = {bldmodel::ZqMode_InscriptionSortLU, bldmodel::ZqMode_InscriptionSortC,
                                  bldmodel::ZqMode_InscriptionSortRD};
    for (const std::int32_t sort : sorts) {
        SCOPED_TRACE(sort);
        lineUpEverything(sort);
        ASSERT_NE(strays(placed), "") << "the flags were lined up off the screen";
        placeFlagsAnew(*view);
        EXPECT_EQ(strays(placed), "");
        // Once more, and after a save and a reopen, every flag keeps its place.
        placeFlagsAnew(*view);
        EXPECT_EQ(strays(placed), "");
    }
    ASSERT_TRUE(view->save());
    openNet();
    placeFlagsAnew(*view);
    const std::map<std::uint32_t, ZqRect_t_> reopened = flags();
    ASSERT_EQ(strays(reopened), "");
    lineUpEverything(bldmodel::ZqMode_InscriptionSortLU);
    placeFlagsAnew(*view);
    EXPECT_EQ(strays(reopened), "");
}

}  // namespace
