/// Flags shown for the first time: a small net drawn close together, every kind ticked in the flag dialog, gives
/// flags that stand clear of one another and of the pipes and keep their places beside their elements when
/// zoomed; a placed flag keeps its place, and a new element's flag gives way to the others.
#include "bldmodel/snap/geometry.h"
#include "mouse_net.h"
#include "netview/dialogs.h"
#include "pipecalc/net/example_net.h"

#include <QDialog>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

namespace {

using corelib::ZqVectorLong_t_;

/// The window's own dialogs, on no parent.
struct WindowDialogs : netview::NetDialogs {
    WindowDialogs() : NetDialogs(nullptr) {}
};

/// Whether the segment a–b passes through the rectangle (its edges count).
bool crosses(const bldmodel::ZqRect_t_& r, bldmodel::ZqPoint_t_ a, bldmodel::ZqPoint_t_ b) {
    return bldmodel::ZqWqInterface_t_::meetsWindow({r.x1, r.y1}, {r.x2, r.y2}, a, b);
}

class FirstFlags : public netview_tests::MouseNet<WindowDialogs> {
protected:
    /// A main and its return 0.2 m apart, a branch off the main, and three radiators close above them.
    void drawCloseNet() {
        drawPipe({0, 0, 0}, {8000, 0, 0});
        drawPipe({0, 400, 0}, {8000, 400, 0});
        drawPipe({4000, 0, 0}, {4000, -2400, 0});
        for (const std::int32_t x : {0, 2800, 5600})
            placeRadiator({x, 1200, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_GE(all(pipecalc::RcElem_RR).size(), 3u);
        ASSERT_EQ(all(pipecalc::RcElem_RHK).size(), 3u);
    }

    /// The net file as it lies on the disk.
    QByteArray netBytes() const {
        QFile file(folder.filePath("net_rcd.zq3"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// The user puts the first radiator's flag onto the return pipe's middle, and the net is saved; the flag's box.
    bldmodel::ZqRect_t_& placeAFlagAndSave(bldmodel::ZqElementsABC_t_*& radiator) {
        const std::int16_t index = view->document().getInfoRectIndex();
        radiator = all(pipecalc::RcElem_RHK).front();
        bldmodel::ZqRect_t_& box = *radiator->getInscriptionRect(std::int16_t(0), index);
        const bldmodel::ZqPoint_t_ middle = view->document().projectionStandard(ZqVectorLong_t_{4000, 400, 0});
        box = bldmodel::ZqRect_t_(middle.x, middle.y, middle.x + box.x2 - box.x1, middle.y + box.y2 - box.y1);
        view->refresh();
        EXPECT_TRUE(view->save());
        return box;
    }

    /// "Ansicht" > "Beschriftung…" with every kind of element ticked and "Beschriftung anzeigen" on.
    void tickEveryKind() {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->findChild<QCheckBox*>("flagsVisible")->setChecked(true);
            auto* tree = dialog->findChild<QTreeWidget*>("flagTree");
            ASSERT_TRUE(tree);
            for (int t = 0; t < tree->topLevelItemCount(); ++t)
                tree->topLevelItem(t)->setCheckState(0, Qt::Checked);
            shown = true;
            dialog->accept();
        });
        ASSERT_TRUE(view->document().showFlagDlg());
        ASSERT_TRUE(shown);
        view->refresh();
    }

    /// Every pair of flags that overlap and every flag across a pipe, one line each.
    std::string faults(const Boxes& boxes) {
        std::ostringstream out;
        out << netview_tests::overlappingFlags(boxes);
        for (bldmodel::ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            const bldmodel::ZqPoint_t_ a = view->document().projectionStandard(e->open(0).aPos);
            const bldmodel::ZqPoint_t_ b = view->document().projectionStandard(e->open(1).aPos);
            for (const auto& [id, box] : boxes)
                if (crosses(box, a, b))
                    out << "the flag of " << id << " lies across pipe " << e->getId() << "\n";
        }
        // A radiator is drawn as a body well beside the line between its openings: no flag lies over its outline
        // (a leader may end on the flag's edge).
        for (bldmodel::ZqElementsABC_t_* e : all(pipecalc::RcElem_RHK))
            for (const auto& cmd : e->winData(view->document()).aCommands.commands())
                if (cmd.kind == bldmodel::ZqDrawCommandContainer_t_::Kind::Line)
                    for (const auto& [id, box] : boxes)
                        if (crosses(bldmodel::ZqRect_t_(box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1), cmd.a,
                                    cmd.b)) {
                            out << "the flag of " << id << " lies over radiator " << e->getId() << "\n";
                            break;
                        }
        // A leader ends on its own flag's edge and passes through no other flag. A flag that gave way by a step
        // of a few millimetres still stands beside its element and has none: a line of a few pixels only blurs;
        // but where it stands as near another element's drawing, its leader tells which of the two it names.
        const double millimetre = 96 / 25.4 / view->document().getZoom();
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements()) {
            const bldmodel::ZqDrawnInscription_t_& drawn = e->winData(view->document()).aInscriptions[0];
            if (drawn.bLeader && !drawn.bCrowded &&
                std::hypot(double(drawn.aLeader[1].x - drawn.aLeader[0].x),
                           double(drawn.aLeader[1].y - drawn.aLeader[0].y)) <= 6 * millimetre)
                out << "the leader of " << e->getId() << " is no longer than the way its flag gave\n";
            if (drawn.bLeader)
                for (const auto& [id, box] : boxes)
                    if (id != e->getId() && crosses(bldmodel::ZqRect_t_(box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1),
                                                    drawn.aLeader[0], drawn.aLeader[1]))
                        out << "the leader of " << e->getId() << " strikes out the flag of " << id << "\n";
        }
        return out.str();
    }

    /// Every flag that goes over the edge of the screen although its element lies on it, one line each.
    std::string overTheEdge() {
        const std::int16_t index = view->document().getInfoRectIndex();
        const bldmodel::ZqRect_t_ screen = view->visibleArea();
        const Boxes boxes = flags();
        std::ostringstream cut;
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements()) {
            std::uint16_t end = 0;
            const bldmodel::ZqPoint_t_ point =
                view->document().projectionStandard(e->getInscriptionStart(end, nullptr, index));
            for (const auto& [id, box] : boxes)
                if (id == e->getId() && screen.isIn(point) && !screen.isIn(box))
                    cut << "the flag of " << id << " goes over the screen's edge\n";
        }
        return cut.str();
    }

    /// Every leader that crosses a pipe or a body of another element, or runs through its own element's body.
    /// Where it leaves its element it may touch what meets there, as a valve's leader its pipe.
    /// The box of an element drawn as a body (a radiator, a fitting's symbol); null for a pipe.
    const bldmodel::ZqRect_t_* bodyOf(bldmodel::ZqElementsABC_t_* e) {
        using E = bldmodel::ZqElementsABC_t_;
        return e->getWorkFlag(E::ZqWork_PointLike | E::ZqWork_Extra | E::ZqWork_Cube)
                   ? &e->winData(view->document()).aBox
                   : nullptr;
    }

    /// With `far`, only a leader longer than 14 mm on the screen counts when it crosses another drawing, and not
    /// that of a flag whose element lies so near the screen's edge that its flag, beside it, would go over it.
    std::string crossedLeaders(bool far = false) {
        std::ostringstream out;
        bldmodel::Zq3dData_t_& data = view->document();
        const std::int32_t skip = std::max<std::int32_t>(1, std::int32_t(std::lround(96.0 / 25.4 / data.getZoom())));
        const bldmodel::ZqRect_t_ screen = view->visibleArea();
        const std::int16_t index = data.getInfoRectIndex();
        const auto nearTheEdge = [&](bldmodel::ZqElementsABC_t_* e, const bldmodel::ZqRect_t_& flag) {
            std::uint16_t end = 0;
            const bldmodel::ZqPoint_t_ p = data.projectionStandard(e->getInscriptionStart(end, nullptr, index));
            const double beside = 7 * 96 / 25.4 / data.getZoom();
            return std::min(p.x - screen.x1, screen.x2 - p.x) < flag.width() + beside ||
                   std::min(p.y - screen.y1, screen.y2 - p.y) < flag.height() + beside;
        };
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements())
            for (std::size_t k = 0; k < 2; ++k) {
                const bldmodel::ZqDrawnInscription_t_& drawn = e->winData(data).aInscriptions[k];
                if (!drawn.bLeader)
                    continue;
                const bldmodel::ZqRect_t_* flag = e->getInscriptionRect(std::int16_t(k), index);
                if (far && flag && nearTheEdge(e, *flag))
                    continue;
                const bldmodel::ZqPoint_t_ from = drawn.aLeader[0], to = drawn.aLeader[1];
                // It leaves the symbols of the fittings at its start first.
                bldmodel::ZqPoint_t_ exit = from;
                for (int round = 0; round < 4; ++round)
                    for (bldmodel::ZqElementsABC_t_* other : view->container().elements()) {
                        const bldmodel::ZqRect_t_& box = other->winData(data).aBox;
                        if (other == e || !other->getWorkFlag(bldmodel::ZqElementsABC_t_::ZqWork_PointLike) ||
                            !box.isJustified() || !box.isIn(exit) || exit == to)
                            continue;
                        const double dx = to.x - exit.x, dy = to.y - exit.y;
                        double t = 1;
                        if (dx != 0)
                            t = std::min(t, ((dx > 0 ? box.x2 : box.x1) - exit.x) / dx);
                        if (dy != 0)
                            t = std::min(t, ((dy > 0 ? box.y2 : box.y1) - exit.y) / dy);
                        exit = bldmodel::ZqPoint_t_(exit.x + std::int32_t(std::lround(dx * t)),
                                                    exit.y + std::int32_t(std::lround(dy * t)));
                    }
                const double length = std::hypot(double(to.x - exit.x), double(to.y - exit.y));
                const double part = std::min(double(skip), length / 2) / std::max(length, 1.0);
                const bldmodel::ZqPoint_t_ a(exit.x + std::int32_t(std::lround((to.x - exit.x) * part)),
                                             exit.y + std::int32_t(std::lround((to.y - exit.y) * part)));
                if (const bldmodel::ZqRect_t_* body = bodyOf(e);
                    body &&
                    crosses(bldmodel::ZqRect_t_(body->x1 + 1, body->y1 + 1, body->x2 - 1, body->y2 - 1), from, to))
                    out << "the leader of " << e->getId() << " runs through its own body\n";
                for (bldmodel::ZqElementsABC_t_* other : view->container().elements()) {
                    if (other == e || !other->isVisible(data, -1))
                        continue;
                    const bldmodel::ZqRect_t_& box = other->winData(data).aBox;
                    bool crossed = false;
                    if (bodyOf(other))
                        crossed = crosses(box, a, to);
                    else
                        for (const auto& cmd : other->winData(data).aCommands.commands())
                            if (cmd.kind == bldmodel::ZqDrawCommandContainer_t_::Kind::Line &&
                                crosses(bldmodel::ZqRect_t_(std::min(cmd.a.x, cmd.b.x), std::min(cmd.a.y, cmd.b.y),
                                                            std::max(cmd.a.x, cmd.b.x), std::max(cmd.a.y, cmd.b.y)),
                                        a, to) &&
                                meet(a, to, cmd.a, cmd.b))
                                crossed = true;
                    if (crossed && (!far || std::hypot(double(to.x - from.x), double(to.y - from.y)) * data.getZoom() >
                                                14 * 96 / 25.4))
                        out << "the leader of " << e->getId() << " crosses element " << other->getId() << "\n";
                }
            }
        return out.str();
    }

    /// Whether the segments a–b and c–d have a point in common.
    static bool meet(bldmodel::ZqPoint_t_ a, bldmodel::ZqPoint_t_ b, bldmodel::ZqPoint_t_ c, bldmodel::ZqPoint_t_ d) {
        const auto side = [](bldmodel::ZqPoint_t_ p, bldmodel::ZqPoint_t_ q, bldmodel::ZqPoint_t_ r) {
            const std::int64_t v = std::int64_t(q.x - p.x) * (r.y - p.y) - std::int64_t(q.y - p.y) * (r.x - p.x);
            return v > 0 ? 1 : v < 0 ? -1 : 0;
        };
        const int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
        if (s1 * s2 < 0 && s3 * s4 < 0)
            return true;
        // Touching or along one another: the one's end lies on the other.
        const auto on = [](bldmodel::ZqPoint_t_ p, bldmodel::ZqPoint_t_ q, bldmodel::ZqPoint_t_ r) {
            return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
                   r.y <= std::max(p.y, q.y);
        };
        return (s1 == 0 && on(a, b, c)) || (s2 == 0 && on(a, b, d)) || (s3 == 0 && on(c, d, a)) ||
               (s4 == 0 && on(c, d, b));
    }
};

TEST_F(FirstFlags, TickedInTheDialogTheyStandClearOfOneAnotherAndOfThePipesAndStayWhenZoomed) {
    drawCloseNet();
    // Seen from afar, as a whole storey is: each flag at its usual place would cover a neighbour or a pipe.
    view->zoomBy(0.6f);
    tickEveryKind();
    const Boxes first = flags();
    ASSERT_GE(first.size(), 6u);
    EXPECT_EQ(faults(first), "");

    // Zoomed in, a flag left out for want of room comes back and none goes; zoomed back, none has moved.
    view->zoomBy(2.0f);
    EXPECT_GE(flags().size(), first.size());
    EXPECT_EQ(faults(flags()), "");
    view->zoomBy(0.5f);
    EXPECT_EQ(flags(), first) << "zoomed back, every flag is where it was";

    // Shown again the same net gives the same places, which the file keeps.
    ASSERT_TRUE(view->save());
    openView("net");
    tickEveryKind();
    EXPECT_EQ(faults(flags()), "");
}

TEST_F(FirstFlags, APlacedFlagKeepsItsPlaceAndANewElementsFlagGivesWay) {
    drawCloseNet();
    view->zoomBy(0.3f);
    tickEveryKind();
    const std::int16_t index = view->document().getInfoRectIndex();
    // The user puts the first radiator's flag onto the return pipe's middle: it stays there.
    bldmodel::ZqElementsABC_t_* radiator = all(pipecalc::RcElem_RHK).front();
    bldmodel::ZqRect_t_& box = *radiator->getInscriptionRect(std::int16_t(0), index);
    const bldmodel::ZqPoint_t_ middle = view->document().projectionStandard(ZqVectorLong_t_{4000, 400, 0});
    box = bldmodel::ZqRect_t_(middle.x, middle.y, middle.x + box.x2 - box.x1, middle.y + box.y2 - box.y1);
    const bldmodel::ZqRect_t_ dragged = box;
    view->refresh();
    EXPECT_EQ(*radiator->getInscriptionRect(std::int16_t(0), index), dragged);

    // A radiator placed between two others shows its flag clear of theirs, as one step with the radiator.
    const std::size_t steps = view->container().undoStack().getCount();
    placeRadiator({1400, 2400, 0}, {1200, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_EQ(all(pipecalc::RcElem_RHK).size(), 4u);
    EXPECT_EQ(view->container().undoStack().getCount(), steps + 1);
    const Boxes boxes = flags();
    const std::uint32_t added = all(pipecalc::RcElem_RHK).back()->getId();
    for (const auto& [id, r] : boxes) {
        if (id == added || id == radiator->getId())
            continue;
        for (const auto& [other, o] : boxes) {
            if (other == added) {
                EXPECT_FALSE(r.intersect(o)) << "the new flag covers that of " << id;
            }
        }
    }
    EXPECT_EQ(*radiator->getInscriptionRect(std::int16_t(0), index), dragged);
}

TEST_F(FirstFlags, PlacedAnewAndUndoneTheyStandWhereTheyStoodAndRedoneWhereTheyWerePlaced) {
    drawCloseNet();
    view->zoomBy(0.6f);
    tickEveryKind();
    const Boxes before = flags();
    ASSERT_EQ(faults(before), "");

    const std::size_t steps = view->container().undoStack().getCount();
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->accept();
    });
    ASSERT_TRUE(view->document().showFlagMoveDlg());
    EXPECT_EQ(faults(flags()), "") << "DEBUG before refresh";
    view->refresh();
    ASSERT_EQ(view->container().undoStack().getCount(), steps + 1);
    const Boxes placed = flags();
    EXPECT_EQ(faults(placed), "");

    view->undo();
    view->refresh();
    EXPECT_EQ(flags(), before) << "undone, every flag is back where it stood";
    view->redo();
    view->refresh();
    EXPECT_EQ(flags(), placed) << "redone, every flag is where it was placed";
}

TEST_F(FirstFlags, AtEveryZoomOfWorkTheyStandClearWithShortLeadersAndAZoomGivesTheSamePlacesAgain) {
    // The close net and the example net fitted to the window, each from there two steps of "Verkleinern" out and
    // three of "Vergrößern" in, as the menu zooms.
    for (const bool example : {false, true}) {
        SCOPED_TRACE(example ? "example net" : "close net");
        if (example) {
            pipecalc::createExampleNet(folder.filePath("haus_rcd.zq3"));
            openView("haus");
        } else {
            drawCloseNet();
        }
        tickEveryKind();
        view->zoomAll();
        const float fitted = view->document().getZoom();
        const Boxes start = flags();
        ASSERT_GE(start.size(), 12u);
        EXPECT_EQ(faults(start), "");
        // In a net as it is drawn, every leader finds a way across no other drawing.
        if (example) {
            EXPECT_EQ(crossedLeaders(), "");
        }
        for (const float step : {0.8f, 0.8f, 1.25f, 1.25f, 1.25f, 0.8f}) {
            view->zoomBy(step);
            SCOPED_TRACE(view->document().getZoom());
            const Boxes shown = flags();
            EXPECT_EQ(faults(shown), "");
            // Where no clear way is left, a leader may cross a drawing beside its element, never its own body; and
            // so may that of a flag which would otherwise go over the screen's edge.
            EXPECT_EQ(crossedLeaders(true), "");
            // A flag that finds no clear place near its element is left out, at the fitted zoom too.
            if (view->document().getZoom() >= fitted * 0.99f)
                EXPECT_GE(shown.size(), start.size()) << "from the fitted zoom in, no flag shown there is left out";
            else
                EXPECT_GE(shown.size() * 4, start.size() * 3) << "zoomed out, few are left out for want of room";
        }
        // Back at the zoom it started from, by another way: every flag where it stood.
        EXPECT_EQ(flags(), start);
    }
}

TEST_F(FirstFlags, ShownAfterTheWindowFitNoneIsCutAtTheScreensUpperOrLowerEdge) {
    // The net fills the window up to its margin: the radiators stand just below the top edge, the branch just
    // above the bottom one, and their flags would go off the screen on the side away from the net.
    drawCloseNet();
    view->zoomAll();
    for (const bool example : {false, true}) {
        SCOPED_TRACE(example ? "example net" : "close net");
        if (example) {
            pipecalc::createExampleNet(folder.filePath("haus_rcd.zq3"));
            openView("haus");
            view->zoomAll();
        }
        tickEveryKind();
        const bldmodel::ZqRect_t_ screen = view->visibleArea();
        ASSERT_TRUE(screen.isJustified());
        const std::int16_t index = view->document().getInfoRectIndex();
        std::ostringstream cut;
        // Taken before the walk over the elements: taking them takes back what the mode shows, elements among them.
        const Boxes shown = flags();
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements()) {
            std::uint16_t end = 0;
            const bldmodel::ZqPoint_t_ point =
                view->document().projectionStandard(e->getInscriptionStart(end, nullptr, index));
            for (const auto& [id, box] : shown)
                if (id == e->getId() && screen.isIn(point) && (box.y1 < screen.y1 || box.y2 > screen.y2))
                    cut << "the flag of " << id << " is cut at the screen's upper or lower edge\n";
        }
        EXPECT_EQ(cut.str(), "");
        EXPECT_EQ(faults(flags()), "");
    }
}

TEST_F(FirstFlags, AFlagTheUserPlacedKeepsTheNetsBytesAtEveryZoomAndAZoomAsksNoSave) {
    drawCloseNet();
    tickEveryKind();
    const std::int16_t index = view->document().getInfoRectIndex();
    bldmodel::ZqElementsABC_t_* radiator = nullptr;
    const bldmodel::ZqRect_t_& box = placeAFlagAndSave(radiator);
    const bldmodel::ZqPoint_t_ middle{box.x1, box.y1};
    const QByteArray saved = netBytes();
    ASSERT_FALSE(saved.isEmpty());
    const bldmodel::ZqRect_t_ stored = radiator->storedInscriptionRect(index == 1 ? 1 : 0);
    ASSERT_TRUE(stored.isJustified());
    ASSERT_FALSE(view->container().getFlag(bldmodel::ZqDataContainer_t_::Changed));

    // Zoomed out and in, its texts take another share of the drawing, but the net stays as it was saved.
    for (const float step : {0.8f, 0.8f, 1.25f, 1.25f, 1.25f, 1.25f, 0.5f}) {
        view->zoomBy(step);
        SCOPED_TRACE(view->document().getZoom());
        EXPECT_EQ(radiator->storedInscriptionRect(index == 1 ? 1 : 0), stored);
        EXPECT_EQ(box.x1, middle.x);
        EXPECT_EQ(box.y1, middle.y);
        EXPECT_FALSE(view->container().getFlag(bldmodel::ZqDataContainer_t_::Changed)) << "a zoom asks for a save";
    }
    ASSERT_TRUE(view->save());
    EXPECT_EQ(netBytes(), saved) << "a zoom changed the net file";
}

TEST_F(FirstFlags, ZoomedInAtTheCrowdedTopEdgeAValveOnTheScreenKeepsItsFlagOnItWhereTheScreenHasAClearPlace) {
    // Zoomed in from the fitted close net, the radiators and their valves stand just below the screen's upper
    // edge, where the flags of the radiators, the valves and the pipes between them crowd. Beside the middle
    // valve no place is left, nor within reach with a leader: its flag takes a clear place farther off on the
    // screen rather than go over the edge.
    drawCloseNet();
    tickEveryKind();
    view->zoomAll();
    const std::int16_t index = view->document().getInfoRectIndex();
    for (const float step : {0.8f, 0.8f, 1.25f, 1.25f, 1.25f, 1.25f, 1.25f, 1.25f}) {
        view->zoomBy(step);
        SCOPED_TRACE(view->document().getZoom());
        const bldmodel::ZqRect_t_ screen = view->visibleArea();
        std::ostringstream cut;
        const Boxes shown = flags();
        for (bldmodel::ZqElementsABC_t_* e : all(pipecalc::RcElem_RVE)) {
            std::uint16_t end = 0;
            const bldmodel::ZqPoint_t_ point =
                view->document().projectionStandard(e->getInscriptionStart(end, nullptr, index));
            for (const auto& [id, box] : shown)
                if (id == e->getId() && screen.isIn(point) && !screen.isIn(box))
                    cut << "the flag of valve " << id << " goes over the screen's edge\n";
        }
        EXPECT_EQ(cut.str(), "");
        EXPECT_EQ(faults(flags()), "");
    }
}

TEST_F(FirstFlags, ZoomedInFromTheFittedViewNoFlagWhoseElementIsOnTheScreenGoesOverItsEdge) {
    // In windows of several sizes, from above and oblique, the fitted close net zoomed in step by step by
    // "Vergrößern": the flags of the elements near the screen's edges find no place beside them with a leader
    // that crosses nothing, and none farther off on the screen either (in a window of 1280 by 760 pixels, seen
    // from above, the flag of pipe 13 one step in from the fitted view). Each takes a free place on the screen,
    // its leader crossing a pipe on the way, rather than go over the edge.
    drawCloseNet();
    tickEveryKind();
    const QSize sizes[] = {{900, 700}, {1280, 760}, {1200, 800}, {1100, 650}, {600, 400}, {700, 700}};
    for (const QSize& size : sizes)
        for (const std::int32_t projection : {bldmodel::ZqProjection_Top, bldmodel::ZqProjection_Isometrie}) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                         (projection == bldmodel::ZqProjection_Top ? " from above" : " oblique"));
            view->resize(size);
            view->setProjectionKind(projection, 0, 0);
            for (int step = 0; step < 4; ++step) {
                if (step > 0)
                    view->zoomBy(1.25f);
                SCOPED_TRACE(step);
                EXPECT_EQ(overTheEdge(), "");
                EXPECT_EQ(faults(flags()), "");
            }
        }
}

TEST_F(FirstFlags, AfterAPanOrAResizeNoFlagWhoseElementIsOnTheScreenGoesOverItsEdge) {
    // Zoomed in two steps from the fitted close net, the picture is moved with "Ansicht verschieben" and the middle
    // button, and the window made smaller and larger again: the flags that stood clear on the screen before stand
    // clear on the screen the view shows now, not where the screen was.
    drawCloseNet();
    tickEveryKind();
    const auto pressAt = [&](const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, at);
    };
    const struct {
        const char* name;
        std::function<void()> act;
    } steps[] = {
        {"\"Ansicht verschieben\" down",
         [&] {
             view->startMode(bldmodel::ZqMode_MoveWin);
             pressAt({450, 300});
             pressAt({450, 420});
             view->startMode(bldmodel::ZqMode_Free);
         }},
        {"the middle button up",
         [&] {
             QTest::mousePress(view.get(), Qt::MiddleButton, Qt::NoModifier, {450, 420});
             QMouseEvent move(QEvent::MouseMove, QPoint(430, 200), view->mapToGlobal(QPoint(430, 200)), Qt::NoButton,
                              Qt::MiddleButton, Qt::NoModifier);
             QApplication::sendEvent(view.get(), &move);
             QTest::mouseRelease(view.get(), Qt::MiddleButton, Qt::NoModifier, {430, 200});
         }},
        {"\"Ansicht verschieben\" sideways",
         [&] {
             view->startMode(bldmodel::ZqMode_MoveWin);
             pressAt({300, 350});
             pressAt({520, 330});
             view->startMode(bldmodel::ZqMode_Free);
         }},
        {"made smaller", [&] { view->resize(600, 400); }},
        {"made larger again", [&] { view->resize(1100, 800); }},
        {"back to its size", [&] { view->resize(900, 700); }},
    };
    for (const std::int32_t projection : {bldmodel::ZqProjection_Top, bldmodel::ZqProjection_Isometrie}) {
        SCOPED_TRACE(projection == bldmodel::ZqProjection_Top ? "from above" : "oblique");
        view->resize(900, 700);
        view->setProjectionKind(projection, 0, 0);
        view->zoomBy(1.25f);
        view->zoomBy(1.25f);
        ASSERT_EQ(overTheEdge(), "");
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            step.act();
            QApplication::processEvents();
            EXPECT_EQ(overTheEdge(), "");
            EXPECT_EQ(faults(flags()), "");
        }
    }
}

TEST_F(FirstFlags, AFlagTheUserPlacedKeepsItsPlaceAndTheNetsBytesAfterAPanOrAResize) {
    drawCloseNet();
    tickEveryKind();
    bldmodel::ZqElementsABC_t_* radiator = nullptr;
    const bldmodel::ZqRect_t_& box = placeAFlagAndSave(radiator);
    const QByteArray saved = netBytes();
    ASSERT_FALSE(saved.isEmpty());
    const bldmodel::ZqRect_t_ placed = box;

    view->startMode(bldmodel::ZqMode_MoveWin);
    for (const QPoint at : {QPoint(450, 300), QPoint(400, 420), QPoint(400, 420), QPoint(500, 260)}) {
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, at);
    }
    view->startMode(bldmodel::ZqMode_Free);
    for (const QSize size : {QSize(600, 400), QSize(1100, 800), QSize(900, 700)}) {
        view->resize(size);
        QApplication::processEvents();
    }
    EXPECT_EQ(box, placed);
    EXPECT_FALSE(view->container().getFlag(bldmodel::ZqDataContainer_t_::Changed)) << "a pan asks for a save";
    ASSERT_TRUE(view->save());
    EXPECT_EQ(netBytes(), saved) << "a pan or a resize changed the net file";
}

}  // namespace
