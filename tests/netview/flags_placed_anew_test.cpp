/// "Beschriftung neu setzen…" after the user moved flags: every flag it collects forgets where it was put and takes
/// the place a first drawing gives it, clear of the others, whatever the flags stood at before.
#include "bldmodel/modes/inscription_modes.h"
#include "mouse_net.h"
#include "netview/dialogs.h"

#include <QDialog>
#include <QTimer>
#include <QTreeWidget>

#include <sstream>
#include <string>

namespace {

using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;
using namespace netview_tests;

struct WindowDialogs : netview::NetDialogs {
    WindowDialogs() : NetDialogs(nullptr) {}
};

class FlagsPlacedAnew : public netview_tests::MouseNet<WindowDialogs> {
protected:
    /// A main and its return, a branch off the main, and four radiators above them.
    void drawNet() {
        drawPipe({0, 0, 0}, {8000, 0, 0});
        drawPipe({0, 400, 0}, {8000, 400, 0});
        drawPipe({4000, 0, 0}, {4000, -2400, 0});
        for (const std::int32_t x : {0, 2000, 4000, 6000})
            placeRadiator({x, 1200, 0}, {1400, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(all(pipecalc::RcElem_RHK).size(), 4u);
    }

    /// "Ansicht" > "Beschriftung…" with every kind ticked and "Beschriftung anzeigen" on.
    void tickEveryKind() {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->findChild<QCheckBox*>("flagsVisible")->setChecked(true);
            auto* tree = dialog->findChild<QTreeWidget*>("flagTree");
            ASSERT_TRUE(tree);
            for (int t = 0; t < tree->topLevelItemCount(); ++t)
                tree->topLevelItem(t)->setCheckState(0, Qt::Checked);
            dialog->accept();
        });
        ASSERT_TRUE(view->document().showFlagDlg());
        view->refresh();
    }

    /// Every pair of flags that overlap, and every flag that goes over the screen's edge, one line each.
    std::string differ(const Boxes& a, const Boxes& b) {
        std::ostringstream out;
        for (const auto& [id, r] : a)
            for (const auto& [other, o] : b)
                if (id == other && r != o)
                    out << id << " (" << view->container().elements().getElem(id)->getKind() << "): " << r.x1 << ","
                        << r.y1 << " instead of " << o.x1 << "," << o.y1 << "\n";
        if (a.size() != b.size())
            out << a.size() << " flags instead of " << b.size() << "\n";
        return out.str();
    }

    std::string faults(const Boxes& boxes) {
        std::ostringstream out;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].second.intersect(boxes[j].second))
                    out << "the flags of " << boxes[i].first << " and " << boxes[j].first << " overlap\n";
        const ZqRect_t_ screen = view->visibleArea();
        for (const auto& [id, box] : boxes)
            if (!screen.isIn(box))
                out << "the flag of " << id << " goes over the screen's edge\n";
        return out.str();
    }

    /// A point this many pixels above the view's lower edge, at the given share of its width.
    ZqPoint_t_ nearBottom(double share, int pixels) {
        return view->toStandard(QPointF(view->width() * share, view->height() - pixels));
    }

    /// The radiators' flags lined up with the sort mode `sort` along the view's lower edge.
    void lineUpRadiators(std::int32_t sort) {
        const std::int16_t index = view->document().getInfoRectIndex();
        view->startMode(sort);
        for (bldmodel::ZqElementsABC_t_* e : all(pipecalc::RcElem_RHK))
            clickAt(*view, e->getInscriptionRect(std::int16_t(0), index)->center());
        doubleClickAt(*view, nearBottom(0.1, 20));
        moveAt(*view, nearBottom(0.7, 20));
        clickAt(*view, nearBottom(0.7, 20));
        clickAt(*view, nearBottom(0.7, 20));
        view->startMode(bldmodel::ZqMode_Free);
    }
};

TEST_F(FlagsPlacedAnew, FlagsLinedUpAreEachPlacedWhereAFirstPlacingPutsThemAndAgainAfterAnUndo) {
    drawNet();
    view->zoomBy(0.6f);
    tickEveryKind();
    placeFlagsAnew(*view);
    const Boxes fresh = flags();
    ASSERT_EQ(faults(fresh), "");
    // Placed anew once more, every flag stays where it is.
    placeFlagsAnew(*view);
    EXPECT_EQ(differ(flags(), fresh), "");
    view->undo();
    view->undo();
    view->refresh();

    const std::int32_t sorts[] = {bldmodel::ZqMode_InscriptionSortLU, bldmodel::ZqMode_InscriptionSortC,
                                  bldmodel::ZqMode_InscriptionSortRD};
    for (const std::int32_t sort : sorts) {
        SCOPED_TRACE(sort);
        const Boxes before = flags();
        lineUpRadiators(sort);
        const Boxes lined = flags();
        ASSERT_NE(lined, before) << "the radiators' flags were lined up";
        const std::size_t steps = view->container().undoStack().getCount();
        placeFlagsAnew(*view);
        EXPECT_EQ(view->container().undoStack().getCount(), steps + 1);
        EXPECT_EQ(differ(flags(), fresh), "") << "every flag is placed as the first placing put it";
        // Taken back, the flags stand lined up again; placed anew a second time, they stand as the first time.
        view->undo();
        view->refresh();
        EXPECT_EQ(flags(), lined);
        placeFlagsAnew(*view);
        EXPECT_EQ(differ(flags(), fresh), "");
        EXPECT_EQ(faults(flags()), "");
        view->undo();
        view->undo();
        view->refresh();
    }
}

TEST_F(FlagsPlacedAnew, FlagsPlacedAnewInAFittedPictureKeepToTheScreen) {
    // Fitted to the window, the elements at its edges leave no room beside them on the side their flags propose.
    drawNet();
    tickEveryKind();
    for (const std::int32_t projection : {bldmodel::ZqProjection_Top, bldmodel::ZqProjection_Isometrie}) {
        SCOPED_TRACE(projection);
        view->setProjectionKind(projection, 0, 0);
        view->zoomAll();
        placeFlagsAnew(*view);
        EXPECT_EQ(faults(flags()), "");
    }
}

}  // namespace
