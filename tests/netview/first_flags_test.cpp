/// Flags shown for the first time: a small net drawn close together, every kind ticked in the flag dialog, gives
/// flags that stand clear of one another and of the pipes and keep their places beside their elements when
/// zoomed; a placed flag keeps its place, and a new element's flag gives way to the others.
#include "bldmodel/snap/geometry.h"
#include "mouse_net.h"
#include "netview/dialogs.h"

#include <QDialog>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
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
    using Boxes = std::vector<std::pair<std::uint32_t, bldmodel::ZqRect_t_>>;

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

    /// The flags on the picture, with their elements.
    Boxes flags() {
        if (bldmodel::ZqModeABC_t_* mode = view->container().currentMode())
            mode->undraw();
        const std::int16_t index = view->document().getInfoRectIndex();
        Boxes boxes;
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements()) {
            const bldmodel::ZqWinData_t_& drawn = e->winData(view->document());
            for (std::int16_t k = 0; bldmodel::ZqRect_t_* r = e->getInscriptionRect(k, index); ++k)
                if (r->isJustified() && k < 2 && !drawn.aInscriptions[k].aLines.empty())
                    boxes.emplace_back(e->getId(), *r);
        }
        return boxes;
    }

    /// Every pair of flags that overlap and every flag across a pipe, one line each.
    std::string faults(const Boxes& boxes) {
        std::ostringstream out;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].second.intersect(boxes[j].second))
                    out << "the flags of " << boxes[i].first << " and " << boxes[j].first << " overlap\n";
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
        // A leader ends on its own flag's edge and passes through no other flag.
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements()) {
            const bldmodel::ZqDrawnInscription_t_& drawn = e->winData(view->document()).aInscriptions[0];
            if (drawn.bLeader)
                for (const auto& [id, box] : boxes)
                    if (id != e->getId() && crosses(bldmodel::ZqRect_t_(box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1),
                                                    drawn.aLeader[0], drawn.aLeader[1]))
                        out << "the leader of " << e->getId() << " strikes out the flag of " << id << "\n";
        }
        return out.str();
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

    // A flag that gave way keeps its place beside its element at every zoom: zoomed in and back, none has moved.
    view->zoomBy(2.0f);
    EXPECT_EQ(flags().size(), first.size());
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

}  // namespace
