/// A double click on a message takes the editor to the element it names: what the picture showed before goes.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "example_window.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/grid_control.h"
#include "netview/mask_form.h"
#include "netview/palette.h"
#include "pipecalc/elements/kinds.h"
#include "uikit/messages/error_list_view.h"

#include "netview/mouse_net.h"
#include "support/support.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDockWidget>
#include <QLabel>
#include <QTest>

namespace neteditor {
namespace {

using bldmodel::ZqElementsABC_t_;

class MessagePlace : public ExampleWindow {
protected:
    ZqElementsABC_t_* first(std::uint32_t kind) {
        for (ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == kind)
                return e;
        return nullptr;
    }
    /// A copy of the pipe `dy` internal units beside it, joined to nothing and added by no step.
    ZqElementsABC_t_* looseCopy(const ZqElementsABC_t_* pipe, std::int32_t dy) {
        ZqElementsABC_t_* copy = pipe->clone();
        copy->setId(view().container().elements().getMaxId() + 1);
        for (std::uint16_t n = 0; n < copy->getOpenCount(); ++n) {
            copy->open(n).resetNeighbour();
            copy->open(n).aPos.y += dy;
        }
        view().container().elements().add(copy);
        return copy;
    }
    /// Draws a pipe 1.5 m long with the mouse in the plan, `dy` internal units (10 m unless told) beside the start of
    /// `pipe` and joined to nothing: one step. Its start and its end.
    std::pair<netview_tests::MouseVector, netview_tests::MouseVector> drawPipeBeside(const ZqElementsABC_t_* pipe,
                                                                                     std::int32_t dy = 20000) {
        netview::NetView& net = view();
        net.setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        net.setMoveModeOf(bldmodel::ZqMove_freeXY);
        bldmodel::ZqModeABC_t_::nDoubleClickTime = 20;
        const netview_tests::MouseVector a(pipe->open(0).aPos.x, pipe->open(0).aPos.y + dy, 0);
        const netview_tests::MouseVector b(a.x + 3000, a.y, 0);
        net.startMode(pipecalc::RcMode_PipeTo);
        netview_tests::level(net, a);
        netview_tests::click(net, a);
        netview_tests::doubleClick(net, a);
        netview_tests::moveTo(net, b);
        netview_tests::click(net, b);
        netview_tests::doubleClick(net, b);
        return {a, b};
    }
    /// The pipe of the net that starts at `a` in the plan; null when there is none.
    const ZqElementsABC_t_* pipeFrom(const netview_tests::MouseVector& a) {
        for (const ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == pipecalc::RcElem_RR && !e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual) &&
                e->open(0).aPos.x == a.x && e->open(0).aPos.y == a.y)
                return e;
        return nullptr;
    }
    int lit() {
        int n = 0;
        for (const netview::Primitive* p : view().store().sorted(true))
            n += p->color == netview::Palette_Highlight ? 1 : 0;
        return n;
    }
};

// A message double-clicked while the data form is closed brings the form back with the element it names.
TEST_F(MessagePlace, TheClosedDataFormComesBackForTheElementAMessageNames) {
    ZqElementsABC_t_* pipe = first(pipecalc::RcElem_RR);
    ASSERT_TRUE(pipe);
    const ZqElementsABC_t_* stray = looseCopy(pipe, 20000);
    window.findChild<QAction*>("checkNet")->trigger();
    auto& grid = window.findChild<uikit::CzqErrListView*>()->m_ZqTreGrd();
    ASSERT_EQ(grid.engine().sheet().rowCount(), 1);
    auto* dock = window.findChild<QDockWidget*>(QStringLiteral("maskDock"));
    ASSERT_TRUE(dock);
    dock->close();
    Q_EMIT grid.OnDClicked(1, 0, false);
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(window.findChild<netview::MaskForm*>()->element(), stray->getId());
}

TEST_F(MessagePlace, TheNamedElementAloneIsDrawnAsSelectedAfterAClickInTheShowMode) {
    // A copy of a pipe of the net, 20 m away and joined to nothing: the check names it.
    ZqElementsABC_t_* pipe = first(pipecalc::RcElem_RR);
    ASSERT_TRUE(pipe);
    const ZqElementsABC_t_* stray = looseCopy(pipe, 20000);
    window.findChild<QAction*>("checkNet")->trigger();
    auto& grid = window.findChild<uikit::CzqErrListView*>()->m_ZqTreGrd();
    ASSERT_EQ(grid.engine().sheet().rowCount(), 1);

    // The show mode: a click on the pipe shows the data of what lies there.
    view().startMode(bldmodel::ZqMode_Show);
    const auto& a = pipe->open(0).aPos;
    const auto& b = pipe->open(1).aPos;
    const netview_tests::MouseVector at(std::int32_t((a.x + b.x) / 2), std::int32_t((a.y + b.y) / 2),
                                        std::int32_t((a.z + b.z) / 2));
    netview_tests::moveTo(view(), {at.x + 1000, at.y + 3000, at.z});
    netview_tests::click(view(), at);
    ASSERT_NE(window.findChild<netview::MaskForm*>()->element(), 0u);

    // The pointer goes to the message list, and the message is double-clicked.
    QCursor::setPos(view().mapToGlobal(QPoint(view().width() / 2, view().height() + 100)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view(), &leave);
    Q_EMIT grid.OnDClicked(1, 0, false);
    ASSERT_EQ(view().container().selected().getCount(), 1);
    ASSERT_TRUE(view().container().selected().isInList(stray->getId()));
    EXPECT_EQ(window.findChild<netview::MaskForm*>()->element(), stray->getId());

    // The pipe clicked before is not drawn highlighted: taking back the selection's picture leaves none.
    ASSERT_GT(lit(), 0) << "the named pipe is drawn selected";
    EXPECT_TRUE(view().container().currentMode()->aCurFoundList.isEmpty());
    view().document().drawSelection(false);
    EXPECT_EQ(lit(), 0);
}

TEST_F(MessagePlace, ADoubleClickedMessageCountsItsElementAsTheSelectionAndDeleteTakesItAway) {
    ZqElementsABC_t_* pipe = first(pipecalc::RcElem_RR);
    ASSERT_TRUE(pipe);
    const std::uint32_t stray = looseCopy(pipe, 20000)->getId();
    window.findChild<QAction*>("checkNet")->trigger();
    auto& rows = window.findChild<uikit::CzqErrListView*>()->m_ZqTreGrd().engine();
    ASSERT_EQ(rows.sheet().rowCount(), 1);
    // Two elements selected before, and counted.
    view().container().selected().add(pipe->getId());
    view().container().selected().add(first(pipecalc::RcElem_RHK)->getId());
    view().startMode(bldmodel::ZqMode_Select);
    netview_tests::moveTo(view(), pipe->open(0).aPos);
    auto* count = window.findChild<QLabel*>("selection");
    ASSERT_TRUE(count);
    ASSERT_EQ(count->text(), QStringLiteral("Ausgewählt: 2"));

    // The pointer stays on the list where the message is double-clicked.
    rows.flush();
    const QRect cell = rows.cellRect({1, 0});
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, rows.viewport()->mapTo(&window, cell.center()));
    ASSERT_TRUE(view().container().selected().isInList(stray));
    EXPECT_EQ(count->text(), QStringLiteral("Ausgewählt: 1"));
    EXPECT_TRUE(count->isVisibleTo(&window));

    // The key goes to the net, not to the list.
    testing_support::ui().answers.push_back(core::Answer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(view().container().elements().getElem(stray), nullptr);
    EXPECT_EQ(count->text(), QStringLiteral("Ausgewählt: 0"));
}

TEST_F(MessagePlace, ARowPickedInTheListIsNotMarkedInALaterList) {
    // Three copies of a pipe, apart from the net and from each other: the check names each.
    ZqElementsABC_t_* pipe = first(pipecalc::RcElem_RR);
    ASSERT_TRUE(pipe);
    for (std::int32_t k = 1; k <= 3; ++k)
        looseCopy(pipe, 20000 * k);
    QAction* check = window.findChild<QAction*>("checkNet");
    check->trigger();
    auto& grid = window.findChild<uikit::CzqErrListView*>()->m_ZqTreGrd();
    auto& rows = grid.engine();
    ASSERT_EQ(rows.sheet().rowCount(), 3);
    const auto marked = [&] {
        QList<int> out;
        for (int row = 0; row < rows.sheet().rowCount(); ++row)
            if (rows.isSelected({1, row}))
                out << row;
        return out;
    };

    // The last message is double-clicked with the mouse, as the user picks it.
    rows.flush();
    const QRect cell = rows.cellRect({1, 2});
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, rows.viewport()->mapTo(&window, cell.center()));
    ASSERT_EQ(marked(), QList<int>{2});

    // The next lists, of the check and of a calculation, mark one row: the current one.
    check->trigger();
    ASSERT_EQ(rows.sheet().rowCount(), 3);
    EXPECT_EQ(marked().size(), 1) << "rows marked after the check: " << marked().size();
    window.findChild<QAction*>("calculate")->trigger();
    EXPECT_LE(marked().size(), 1) << "rows marked after the calculation: " << marked().size();
}

}  // namespace
}  // namespace neteditor

namespace neteditor {
namespace {

// An undo may take away the element a message names: the list then leads nowhere and says why.
TEST_F(MessagePlace, AMessageWhoseElementAnUndoTookAwaySaysSoAndChangesNothing) {
    // A pipe drawn 10 m beside the net, joined to nothing: the check names it.
    netview::NetView& net = view();
    ZqElementsABC_t_* pipe = first(pipecalc::RcElem_RR);
    ASSERT_TRUE(pipe);
    const auto [a, b] = drawPipeBeside(pipe);
    const std::uint32_t drawn = net.container().elements().getMaxId();
    // A copy of it 5 m further: the check names both.
    const netview_tests::MouseVector middle((a.x + b.x) / 2, a.y, 0);
    net.startMode(bldmodel::ZqMode_Select);
    netview_tests::level(net, middle);
    netview_tests::click(net, middle);
    net.startMode(bldmodel::ZqMode_SelectCopy);
    netview_tests::click(net, middle);
    netview_tests::moveTo(net, {middle.x, middle.y + 5000, 0});
    netview_tests::click(net, {middle.x, middle.y + 5000, 0});
    netview_tests::doubleClick(net, {middle.x, middle.y + 5000, 0});
    const std::uint32_t copied = net.container().elements().getMaxId();
    ASSERT_GT(copied, drawn) << "the pipe is copied";
    net.startMode(bldmodel::ZqMode_Free);
    window.findChild<QAction*>("checkNet")->trigger();
    auto& grid = window.findChild<uikit::CzqErrListView*>()->m_ZqTreGrd();
    ASSERT_GE(grid.engine().sheet().rowCount(), 2);

    // Undo back to before the pipe was drawn.
    net.undo();
    net.undo();
    ASSERT_EQ(net.container().undoStack().getCount(), 0u);
    // The free mode's help line may now carry the drawn pipe's number: it is no element of the net.
    for (const std::uint32_t id : {drawn, copied}) {
        const ZqElementsABC_t_* e = net.container().elements().getElem(id);
        ASSERT_TRUE(!e || e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual)) << id;
    }
    const std::size_t selected = net.container().selected().getCount();
    for (int row = 1; row <= grid.engine().sheet().rowCount(); ++row) {
        SCOPED_TRACE(row);
        Q_EMIT grid.OnDClicked(row, 0, false);
        EXPECT_EQ(net.container().currentMode()->getName(), bldmodel::ZqMode_Free);
        EXPECT_EQ(net.container().selected().getCount(), selected);
        EXPECT_TRUE(window.findChild<QLabel*>("outcome")->text().contains(QStringLiteral("nicht mehr im Netz")));
    }
}

// The status line's word on a message that leads nowhere holds only while it is true.
TEST_F(MessagePlace, AWordThatAMessagesElementIsGoneGoesWhenItIsBackOrAnotherMessageLeadsToItsElement) {
    netview::NetView& net = view();
    // A pipe 20 m beside the net that no step made, and one drawn 10 m beside it: the check names both.
    ZqElementsABC_t_* pipe = first(pipecalc::RcElem_RR);
    ASSERT_TRUE(pipe);
    const ZqElementsABC_t_* kept = looseCopy(pipe, 40000);
    drawPipeBeside(pipe);
    net.startMode(bldmodel::ZqMode_Free);
    window.findChild<QAction*>("checkNet")->trigger();
    auto* outcome = window.findChild<QLabel*>("outcome");
    const QString checked = outcome->text();
    ASSERT_EQ(checked, "Das Netz hat 2 Meldungen.");
    auto& grid = window.findChild<uikit::CzqErrListView*>()->m_ZqTreGrd();
    ASSERT_EQ(grid.engine().sheet().rowCount(), 2);

    // Undone, the drawn pipe is gone: its row is the one that says so.
    net.undo();
    int goneRow = -1, keptRow = -1;
    for (int row = 0; row < 2; ++row) {
        Q_EMIT grid.OnDClicked(1, row, false);
        (outcome->text().contains("nicht mehr im Netz") ? goneRow : keptRow) = row;
    }
    ASSERT_TRUE(goneRow >= 0 && keptRow >= 0);
    const auto gone = [&] { return outcome->text().contains("nicht mehr im Netz"); };

    // A message that leads to its element takes the word back, and what stood beneath it shows again: nothing, as
    // the check's outcome told of the net before the undo.
    Q_EMIT grid.OnDClicked(1, goneRow, false);
    ASSERT_TRUE(gone());
    Q_EMIT grid.OnDClicked(1, keptRow, false);
    EXPECT_TRUE(net.container().selected().isInList(kept->getId()));
    EXPECT_EQ(outcome->text(), QString());

    // The redo brings the pipe back: the word goes, and its message leads to it again.
    Q_EMIT grid.OnDClicked(1, goneRow, false);
    ASSERT_TRUE(gone());
    net.redo();
    EXPECT_EQ(outcome->text(), QString());
    Q_EMIT grid.OnDClicked(1, goneRow, false);
    EXPECT_EQ(outcome->text(), QString());
    EXPECT_EQ(net.container().selected().getCount(), 1);

    // An undo that leaves it gone leaves the word standing.
    net.undo();
    Q_EMIT grid.OnDClicked(1, goneRow, false);
    ASSERT_TRUE(gone());
    net.startMode(bldmodel::ZqMode_Free);
    EXPECT_TRUE(gone());
}

}  // namespace
}  // namespace neteditor

namespace neteditor {
namespace {

// Numbers come free again once an undone element cannot come back, and the next element drawn takes the freed one. The
// check's and the calculation's messages name elements by number alone.
class MessageNumber : public MessagePlace, public testing::WithParamInterface<const char*> {};

TEST_P(MessageNumber, LeadsOnlyToTheElementTheMessageWasMadeAbout) {
    netview::NetView& net = view();
    const ZqElementsABC_t_* pipe = first(pipecalc::RcElem_RR);
    ASSERT_TRUE(pipe);
    // Two pipes drawn 10 m and 15 m beside the net, joined to nothing: the run names both.
    const auto [a, aEnd] = drawPipeBeside(pipe, 20000);
    const auto [b, bEnd] = drawPipeBeside(pipe, 30000);
    ASSERT_TRUE(pipeFrom(a) && pipeFrom(b));
    const std::uint32_t kept = pipeFrom(a)->getId();
    const std::uint32_t undone = pipeFrom(b)->getId();
    net.startMode(bldmodel::ZqMode_Free);
    window.findChild<QAction*>(GetParam())->trigger();
    auto* outcome = window.findChild<QLabel*>("outcome");
    const QString ran = outcome->text();
    auto& grid = window.findChild<uikit::CzqErrListView*>()->m_ZqTreGrd();
    const auto rowOf = [&](std::uint32_t id) {
        for (int row = 0; row < grid.engine().sheet().rowCount(); ++row)
            if (grid.engine().fetch({1, row}).text().contains(QStringLiteral("Element %1 ").arg(id)))
                return row;
        return -1;
    };
    const int keptRow = rowOf(kept), undoneRow = rowOf(undone);
    ASSERT_TRUE(keptRow >= 0 && undoneRow >= 0) << ran.toStdString();

    // The second pipe is undone.
    net.undo();
    const QString word = QStringLiteral("Das Element %1 ist nicht mehr im Netz.").arg(undone);
    Q_EMIT grid.OnDClicked(1, undoneRow, false);
    ASSERT_EQ(outcome->text(), word);

    // The first pipe is moved 2 m by a step, which ends the redo: the second pipe cannot come back.
    const netview_tests::MouseVector middle((a.x + aEnd.x) / 2, a.y, 0);
    const netview_tests::MouseVector moved(middle.x, middle.y + 4000, 0);
    net.startMode(bldmodel::ZqMode_Select);
    netview_tests::level(net, middle);
    netview_tests::click(net, middle);
    net.startMode(bldmodel::ZqMode_SelectMove);
    netview_tests::click(net, middle);
    netview_tests::moveTo(net, moved);
    netview_tests::click(net, moved);
    netview_tests::doubleClick(net, moved);
    const ZqElementsABC_t_* first = net.container().elements().getElem(kept);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->open(0).aPos.y, a.y + 4000) << "the pipe is moved";
    ASSERT_FALSE(net.container().canRedo());

    // A new pipe drawn 20 m beside the net then takes the freed number.
    const auto [c, cEnd] = drawPipeBeside(pipe, 40000);
    ASSERT_TRUE(pipeFrom(c));
    ASSERT_EQ(pipeFrom(c)->getId(), undone) << "the new pipe bears the freed number";
    EXPECT_EQ(outcome->text(), QString()) << "the word told of the double click before the edits";

    // Its message still says so and leads nowhere: the new pipe is not the one the message was made about.
    net.startMode(bldmodel::ZqMode_Free);
    net.container().selected().clear();
    Q_EMIT grid.OnDClicked(1, undoneRow, false);
    EXPECT_EQ(outcome->text(), word);
    EXPECT_EQ(net.container().currentMode()->getName(), bldmodel::ZqMode_Free);
    EXPECT_EQ(net.container().selected().getCount(), 0);
    EXPECT_NE(window.findChild<netview::MaskForm*>()->element(), undone);

    // The moved first pipe is still the one its message was made about; the run's outcome went with the first step.
    net.container().selected().clear();
    Q_EMIT grid.OnDClicked(1, keptRow, false);
    EXPECT_EQ(outcome->text(), QString());
    EXPECT_EQ(net.container().selected().getCount(), 1);
    EXPECT_TRUE(net.container().selected().isInList(kept));
}

INSTANTIATE_TEST_SUITE_P(CheckAndCalculation, MessageNumber, testing::Values("checkNet", "calculate"));

}  // namespace
}  // namespace neteditor
