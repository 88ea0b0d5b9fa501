// The net view used in a hurry: a net opened under a resting pointer, a click that comes while the mode has not seen
// the pointer move there, and a copy, move or turn started with nothing selected.
#include "bldmodel/snap/geometry.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"
#include "shown_kinds.h"

#include <QSignalSpy>
#include <QToolTip>
#include <QWheelEvent>

#include <functional>
#include <string>

namespace {

using bldmodel::ZqDataContainer_t_;

/// Scripted answers; while the timed-save question is open the user may do something, as the test says.
struct QuestionDialogs : netview_tests::ScriptedDialogs {
    std::function<void()> whileSaveIsAsked;
    bool querySaveNow(const QString& kind, const QString& path) override {
        if (whileSaveIsAsked)
            whileSaveIsAsked();
        return ScriptedDialogs::querySaveNow(kind, path);
    }
};

class HurriedUse : public netview_tests::MouseNet<QuestionDialogs> {
protected:
    std::size_t undoSteps() { return view->container().undoStack().getCount(); }
    std::size_t elementCount() {
        if (bldmodel::ZqModeABC_t_* mode = view->container().currentMode())
            mode->reversePreview();
        return view->container().elements().getCount();
    }
};

TEST_F(HurriedUse, ANetOpenedUnderTheRestingPointerTellsOfNoElementElsewhere) {
    // No tooltip of an earlier window is left.
    QToolTip::hideText();
    QTest::qWait(400);
    // The pipe starts where a mode looks before it has seen the pointer.
    drawPipe({0, 0, 0}, {8000, 0, 0});
    netview_tests::showEveryKind(*view);
    // The pointer rests over empty space while the net opens again in the show mode it was left in.
    moveTo({4000, 6000, 0});
    view->startMode(bldmodel::ZqMode_Show);
    ASSERT_TRUE(view->save());
    ASSERT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    view->open(folder.filePath("net"), &dialogs);
    ASSERT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Show);
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    EXPECT_TRUE(view->container().currentMode()->aCurFoundList.isEmpty()) << "nothing is highlighted";
    // The pipe tells of itself once the pointer is on it.
    moveTo({4000, 0, 0});
    EXPECT_TRUE(QToolTip::isVisible() && QToolTip::text().contains("Nummer 1")) << QToolTip::text().toStdString();
}

TEST_F(HurriedUse, TheHintOfANetOpenedInTheShowModeFitsWhereThePointerRests) {
    // The first pipe lies where the mode looks before it has seen the pointer; the second lies elsewhere.
    drawPipe({0, 0, 0}, {8000, 0, 0});
    const std::uint32_t second = drawPipe({0, 6000, 0}, {8000, 6000, 0});
    view->startMode(bldmodel::ZqMode_Show);
    ASSERT_TRUE(view->save());
    const struct {
        const char* where;
        Vector rest;
        const char* hint;
        std::uint32_t found;
    } cases[] = {
        {"beside every element", {4000, 3000, 0}, "Die Maus auf ein Element bewegen.", 0},
        {"on the second pipe", {4000, 6000, 0}, "Klick: Datenmaske des Elements öffnen.", second},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        level(c.rest);
        QString hint;
        const QObject listener;
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [&](const QString& text) { hint = text; });
        view->open(folder.filePath("net"), &dialogs);
        ASSERT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Show);
        EXPECT_EQ(hint.toStdString(), c.hint);
        const bldmodel::ZqElementList_t_& found = view->container().currentMode()->aCurFoundList;
        EXPECT_EQ(found.isEmpty() ? 0U : found[0]->getId(), c.found);
    }
}

TEST_F(HurriedUse, AModeHintStandingAsTheTooltipGoesWithTheMode) {
    view->startMode(pipecalc::RcMode_PipeTo);
    moveTo({4000, 4000, 0});
    QHelpEvent rest(QEvent::ToolTip, pixelOf({4000, 4000, 0}), view->mapToGlobal(pixelOf({4000, 4000, 0})));
    QApplication::sendEvent(view.get(), &rest);
    const QString drawing = view->toolTip();
    ASSERT_TRUE(QToolTip::isVisible() && QToolTip::text() == drawing) << QToolTip::text().toStdString();
    // Escape, as a tool button, takes the editor to the free mode without a move of the pointer.
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_NE(view->toolTip(), drawing);
    EXPECT_NE(QToolTip::text(), drawing);
    EXPECT_TRUE(!QToolTip::isVisible() || QToolTip::text() == view->toolTip()) << QToolTip::text().toStdString();
}

TEST_F(HurriedUse, TheFrameRoundTheSelectionShowsWhatIsSelected) {
    drawPipe({0, 0, 0}, {8000, 0, 0});
    drawPipe({0, 2000, 0}, {8000, 2000, 0});
    const auto dashed = [&] {
        std::size_t n = 0;
        for (const netview::Primitive* p : view->store().sorted(true))
            n += p->style == 2 ? 1 : 0;
        return n;
    };
    const auto drag = [&](const Vector& from, const Vector& to) {
        moveTo(from);
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(from));
        QMouseEvent move(QEvent::MouseMove, pixelOf(to), view->mapToGlobal(pixelOf(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(to));
    };
    view->startMode(bldmodel::ZqMode_Select);
    drag({-1000, -1000, 0}, {9000, 1000, 0});
    ASSERT_EQ(view->container().selected().getCount(), 1);
    ASSERT_GT(dashed(), 0u) << "a frame round the one pipe";
    const std::size_t one = dashed();
    // The second pipe joins; the two are too far apart for a frame, and the one round the first goes.
    drag({-1000, 1000, 0}, {9000, 3000, 0});
    ASSERT_EQ(view->container().selected().getCount(), 2);
    EXPECT_EQ(dashed(), 0u);
    // Taken out again, the frame is round the first pipe alone.
    drag({-1000, 1000, 0}, {9000, 3000, 0});
    ASSERT_EQ(view->container().selected().getCount(), 1);
    EXPECT_EQ(dashed(), one);
    // The last taken out by a rectangle over it: nothing selected, no frame.
    drag({-1000, -1000, 0}, {9000, 1000, 0});
    EXPECT_EQ(view->container().selected().getCount(), 0);
    EXPECT_EQ(dashed(), 0u);
}

TEST_F(HurriedUse, AClickedElementShowsSelectedWhileThePointerRestsOnIt) {
    // The highlight under the pointer and the selection are drawn alike, so that one drawn over the other hid both:
    // the element just clicked looked unchosen until the pointer left it, and a second click let it go again.
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    drawPipe({0, -4000, 0}, {4000, -4000, 0});
    const auto highlighted = [&] {
        int n = 0;
        for (const auto& [primitive, count] : view->store().instances())
            n += primitive.color == 26 ? count.temporary : 0;
        return n;
    };
    view->startMode(bldmodel::ZqMode_Select);
    QString hint;
    const QObject listener;
    QObject::connect(view.get(), &netview::NetView::statusText, &listener, [&](const QString& text) { hint = text; });
    const struct {
        const char* what;
        Vector at;
    } cases[] = {{"pipe", {2000, -4000, 0}}, {"radiator", {1000, 0, 1000}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        moveTo(c.at + Vector(100, 100, 0));
        moveTo(c.at);
        const int hover = highlighted();
        ASSERT_GT(hover, 0);
        click(c.at);
        ASSERT_EQ(view->container().selected().getCount(), 1);
        EXPECT_EQ(highlighted(), hover) << "drawn selected under the resting pointer";
        moveTo(c.at + Vector(100, 0, 0));
        EXPECT_EQ(highlighted(), hover) << "and while the pointer stays on it";
        EXPECT_TRUE(hint.startsWith("Klick: Element")) << "a click there lets it go: " << hint.toStdString();
        click(c.at + Vector(100, 0, 0));
        EXPECT_EQ(view->container().selected().getCount(), 0);
        EXPECT_EQ(highlighted(), 0) << "let go, it shows so";
        moveTo(c.at + Vector(3000, 3000, 0));
        EXPECT_EQ(highlighted(), 0);
    }
}

TEST_F(HurriedUse, AnElementBroughtBackByUndoLooksSelectedOnlyWhileSelected) {
    // Chosen, deleted with the key and brought back by undo, the element is not selected; under the pointer it shows
    // the highlight that tells what a click would choose, and once the pointer leaves it nothing of that may stay, or
    // it looks selected while the key finds nothing to delete.
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    drawPipe({0, -4000, 0}, {4000, -4000, 0});
    const long drawn = view->container().elements().getCount();
    dialogs.answer = true;
    const auto highlighted = [&] {
        int n = 0;
        for (const auto& [primitive, count] : view->store().instances())
            n += primitive.color == 26 ? count.temporary : 0;
        return n;
    };
    QList<int> counts;
    const QObject listener;
    QObject::connect(view.get(), &netview::NetView::selectionCount, &listener, [&](int n) { counts << n; });
    const struct {
        const char* what;
        Vector at;
    } elements[] = {{"pipe", {2000, -4000, 0}}, {"radiator", {1000, 0, 1000}}};
    const struct {
        const char* how;
        std::function<void(const Vector&)> undo;
    } ways[] = {
        {"undo with the pointer resting on it", [&](const Vector&) { view->undo(); }},
        {"undo after a move along it",
         [&](const Vector& at) {
             moveTo(at + Vector(100, 0, 0));
             view->undo();
         }},
        {"undo with the pointer out of the view",
         [&](const Vector&) {
             QCursor::setPos(view->mapToGlobal(QPoint(-40, -40)));
             view->undo();
         }},
    };
    for (const auto& e : elements)
        for (const auto& w : ways) {
            SCOPED_TRACE(std::string(e.what) + ", " + w.how);
            view->startMode(bldmodel::ZqMode_Select);
            moveTo(e.at + Vector(100, 100, 0));
            moveTo(e.at);
            const int hover = highlighted();
            ASSERT_GT(hover, 0);
            click(e.at);
            ASSERT_EQ(view->container().selected().getCount(), 1);
            QTest::keyClick(view.get(), Qt::Key_Delete);
            ASSERT_LT(view->container().elements().getCount(), drawn);
            EXPECT_EQ(highlighted(), 0) << "nothing left to show";
            w.undo(e.at);
            ASSERT_EQ(view->container().elements().getCount(), drawn);
            EXPECT_EQ(view->container().selected().getCount(), 0);
            EXPECT_LE(highlighted(), hover) << "at most the highlight under the pointer";
            moveTo(e.at + Vector(3000, 3000, 0));
            EXPECT_EQ(highlighted(), 0) << "the pointer beside every element";
            ASSERT_FALSE(counts.isEmpty());
            EXPECT_EQ(counts.last(), 0);
            // What shows as selected is what the key deletes: nothing here.
            QTest::keyClick(view.get(), Qt::Key_Delete);
            EXPECT_EQ(view->container().elements().getCount(), drawn);
            // Chosen again, it shows so with the pointer elsewhere, and the key deletes it.
            moveTo(e.at + Vector(100, 100, 0));
            click(e.at);
            moveTo(e.at + Vector(3000, 3000, 0));
            EXPECT_EQ(highlighted(), hover);
            EXPECT_EQ(view->container().selected().getCount(), 1);
            QTest::keyClick(view.get(), Qt::Key_Delete);
            EXPECT_LT(view->container().elements().getCount(), drawn);
            view->undo();
            view->startMode(bldmodel::ZqMode_Free);
        }
}

TEST_F(HurriedUse, TheHighlightUnderThePointerGoesWithItAfterAZoom) {
    // The picture drawn anew at another zoom had lost the highlight while the mode still counted it as drawn: the
    // next move drew it again where the pointer had been, and there it stayed.
    drawPipe({0, 0, 0}, {8000, 0, 0});
    const auto highlighted = [&] {
        int n = 0;
        for (const auto& [primitive, count] : view->store().instances())
            n += count.temporary;
        return n;
    };
    for (const std::int32_t mode : {bldmodel::ZqMode_Select, bldmodel::ZqMode_Show}) {
        SCOPED_TRACE(mode);
        view->startMode(mode);
        moveTo({4000, 200, 0});
        moveTo({4000, 0, 0});
        ASSERT_GT(highlighted(), 0);
        QWheelEvent wheel(QPointF(pixelOf({4000, 0, 0})), QPointF(view->mapToGlobal(pixelOf({4000, 0, 0}))), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &wheel);
        moveTo({4000, 3000, 0});
        EXPECT_EQ(highlighted(), 0) << "nothing lies under the pointer";
        moveTo({4000, 0, 0});
        EXPECT_GT(highlighted(), 0) << "the pipe under it again";
        view->zoomAll();
    }
}

TEST_F(HurriedUse, AClickInsideARadiatorSelectsIt) {
    // The show mode found a radiator anywhere inside its picture, the select mode only near its outline: a click in
    // the middle of the body chose nothing.
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    view->setProjectionKind(bldmodel::ZqProjection_Isometrie, 0, 0);
    view->zoomAll();
    const std::uint32_t radiator = all(pipecalc::RcElem_RHK).front()->getId();
    view->startMode(bldmodel::ZqMode_Select);
    const struct {
        const char* where;
        Vector at;
        bool chosen;
    } cases[] = {{"the middle of the body", {1000, 0, 600}, true}, {"far beside it", {1000, 8000, 0}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        view->container().selected().clear();
        moveTo(c.at + Vector(50, 0, 0));
        click(c.at);
        EXPECT_EQ(view->container().selected().isInList(radiator), c.chosen);
    }
}

TEST_F(HurriedUse, TheClickThatGrabsAfterTheTimedSaveQuestionIsNotLost) {
    const std::uint32_t pipe = drawPipe({0, 0, 0}, {8000, 0, 0});
    view->startMode(bldmodel::ZqMode_Select);
    click({4000, 0, 0});
    ASSERT_TRUE(view->container().selected().isInList(pipe));
    // Off to the tool bar; the save falls due meanwhile, and "Auswahl verschieben" asks first.
    moveTo({4000, 6000, 0});
    view->container().setFlag(ZqDataContainer_t_::TimedSaveDue);
    // While the question is open the pointer goes onto the pipe; the view sees no move of it there.
    dialogs.whileSaveIsAsked = [this] { level({4000, 0, 0}); };
    view->startMode(bldmodel::ZqMode_SelectMove);
    ASSERT_EQ(dialogs.asked.count("querySaveNow"), 1) << dialogs.asked.join(", ").toStdString();
    // The first click grabs the pipe, and the move puts it down 2 m along y.
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf({4000, 0, 0}));
    moveTo({4000, 2000, 0});
    doubleClick({4000, 2000, 0});
    const bldmodel::ZqElementsABC_t_* moved = view->container().elements().getElem(pipe);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->open(0).aPos, Vector(0, 2000, 0));
    EXPECT_EQ(moved->open(1).aPos, Vector(8000, 2000, 0));
}

TEST_F(HurriedUse, ACopyMoveOrTurnOfNothingSaysSoAndChangesNothing) {
    // A turn is confirmed as it is offered.
    dialogs.answer = true;
    const std::uint32_t pipe = drawPipe({0, 0, 0}, {8000, 0, 0});
    const struct {
        const char* name;
        std::int32_t mode;
    } cases[] = {{"copy", bldmodel::ZqMode_SelectCopy},
                 {"move", bldmodel::ZqMode_SelectMove},
                 {"turn", bldmodel::ZqMode_SelectRotMir}};
    // Nothing selected, or the pipe selected before another pipe was drawn: that selection is not drawn any more.
    std::int32_t aside = -4000;
    for (const bool voided : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (voided ? ", selection made void" : ", nothing selected"));
            view->container().selected().clear();
            if (voided) {
                view->startMode(bldmodel::ZqMode_Select);
                click({4000, 0, 0});
                ASSERT_TRUE(view->container().selected().isInList(pipe));
                aside -= 2000;
                drawPipe({0, aside, 0}, {4000, aside, 0});
                ASSERT_FALSE(view->container().hasSelected());
            }
            const std::size_t steps = undoSteps(), elements = elementCount();
            QSignalSpy outcome(view.get(), &netview::NetView::editOutcome);
            // The pipe is grabbed and dragged, as if it were selected.
            view->startMode(c.mode);
            click({4000, 0, 0});
            moveTo({4000, 4000, 0});
            click({4000, 4000, 0});
            doubleClick({4000, 4000, 0});
            view->startMode(bldmodel::ZqMode_Free);
            ASSERT_FALSE(outcome.isEmpty());
            EXPECT_EQ(outcome.last().at(0).toString().toStdString(), "Es sind keine Elemente ausgewählt.");
            EXPECT_EQ(undoSteps(), steps);
            EXPECT_EQ(elementCount(), elements);
        }
}

}  // namespace

namespace {

TEST_F(HurriedUse, ANetOpenedWithThePointerElsewhereTellsOfItsOwnCursorNotTheOneBefore) {
    drawPipe({0, 0, 0}, {8000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    QString shown;
    QObject::connect(view.get(), &netview::NetView::coordinates, [&](const QString& text) { shown = text; });
    moveTo({16600, -9600, 0});
    ASSERT_TRUE(shown.startsWith(QStringLiteral("x 8,30  y -4,80"))) << shown.toStdString();
    // The pointer leaves for the menu, and a new net opens in the same view.
    QCursor::setPos(view->mapToGlobal(QPoint(-40, -40)));
    shown = QStringLiteral("nothing told");
    view->open(folder.filePath("zwei"), &dialogs);
    // With the pointer away from the view the new net's mode has no cursor the user put anywhere: the line tells
    // no place, neither the old net's nor one of its own, until the pointer comes in.
    EXPECT_EQ(shown.toStdString(), "");
    moveTo({4000, -6000, 0});
    const corelib::ZqVectorLong_t_ cur = view->container().currentMode()->getCur3d();
    const auto metres = [](std::int32_t v) { return float(v * bldmodel::ZqVectorFrame_t_::fInternalToMeter); };
    EXPECT_EQ(shown.toStdString(), netview::NetView::drawInfoText(
                                       std::array{metres(cur.x), metres(cur.y), metres(cur.z)}, std::nullopt, 0, false)
                                       .toStdString());
}

}  // namespace

namespace {

TEST_F(HurriedUse, AModeTellsALengthOnlyOnceItHasItsStart) {
    QString shown;
    QObject::connect(view.get(), &netview::NetView::coordinates, [&](const QString& text) { shown = text; });
    // Away from the origin of a new net and, for the later modes, from the root placed first.
    for (const std::int32_t mode : {std::int32_t(pipecalc::RcMode_Root), std::int32_t(pipecalc::RcMode_PipeTo),
                                    std::int32_t(pipecalc::RcMode_Double), std::int32_t(pipecalc::RcMode_Radiator),
                                    std::int32_t(bldmodel::ZqMode_SelectCopy)}) {
        SCOPED_TRACE(mode);
        view->startMode(mode);
        level({9000, 9000, 0});
        moveTo({9000, 9000, 0});
        moveTo({9000, 9200, 0});
        EXPECT_FALSE(shown.contains(QStringLiteral("Länge"))) << shown.toStdString();
        if (mode != pipecalc::RcMode_Root)
            continue;
        // The root's start fixed, the way to the click that turns it is told from there.
        moveTo({4000, 5000, 0});
        click({4000, 5000, 0});
        doubleClick({4000, 5000, 0});
        moveTo({4000, 4600, 0});
        EXPECT_TRUE(shown.contains(QStringLiteral("Länge 0,20 m"))) << shown.toStdString();
        click({4000, 4600, 0});
        // The pair that goes on from the root is broken off: chosen again by its tool, it would wake with the root's
        // point as its start.
        QTest::keyClick(view.get(), Qt::Key_Escape);
    }
}

}  // namespace
