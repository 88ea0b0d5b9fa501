/// A straight run of pipes carries one flag, whichever of its pieces the net holds: the picture shows it once at
/// every zoom, the drawing export writes it once, and the quick info of every piece reads as that flag.
#include "bldmodel/modes/view_modes.h"
#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QFile>
#include <QToolTip>
#include <QWheelEvent>

#include <string>

namespace {

using corelib::ZqVectorLong_t_;

class RunFlag : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A main along x and a riser drawn on from its end round a bend: one run of 10 m, the main its first pipe.
    void drawRun() {
        showSupplyFlags();
        main = drawPipe({0, 0, 0}, {12000, 0, 0});
        riser = drawPipe({12000, 0, 0}, {12000, 8000, 0});
        ASSERT_LT(main, riser);
        view->zoomAll();
        view->refresh();
    }
    /// The lines the element's flag shows on the picture, joined by " / "; empty when it shows none.
    std::string shownLines(std::uint32_t id) {
        std::string out;
        for (const auto& line :
             view->container().elements().getElem(id)->winData(view->document()).aInscriptions[0].aLines)
            out += (out.empty() ? "" : " / ") + line.text.toStdString();
        return out;
    }
    /// Which pieces of the run show a flag, and what the flag of each reads.
    std::string runFlags() {
        const auto shown = flagsById();
        std::string out;
        for (const std::uint32_t id : {main, riser})
            if (shown.contains(id))
                out += std::to_string(id) + ": " + shownLines(id) + "\n";
        return out;
    }
    void wheel(int delta) {
        const QPoint at = pixelOf({12000, 0, 0});
        QWheelEvent event(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &event);
    }
    std::uint32_t main = 0, riser = 0;
};

TEST_F(RunFlag, TheRunShowsOneFlagWithTheRunsLengthAtEveryZoom) {
    drawRun();
    const std::string expected = std::to_string(main) + ": Nummer " + std::to_string(main) + " / Länge 10,00";
    const std::string fitted = runFlags();
    ASSERT_EQ(fitted.rfind(expected, 0), 0u) << fitted;
    EXPECT_EQ(std::count(fitted.begin(), fitted.end(), '\n'), 1) << fitted;
    for (const int delta : {120, 120, 240, -480, -240}) {
        wheel(delta);
        view->refresh();
        EXPECT_EQ(runFlags(), fitted) << "after a wheel step of " << delta;
    }
}

TEST_F(RunFlag, TheDrawingExportWritesTheRunsFlagOnce) {
    drawRun();
    ASSERT_TRUE(link().exportDxf());
    QFile file(folder.filePath("net_rc.dxf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_EQ(text.count(QStringLiteral("Nummer ")), 1);
    EXPECT_EQ(text.count(QStringLiteral("Nummer %1").arg(main)), 1);
}

TEST_F(RunFlag, EveryPiecesQuickInfoReadsAsTheRunsFlag) {
    drawRun();
    const QString flag = QString::fromStdString(shownLines(main)).replace(" / ", "\n");
    ASSERT_FALSE(flag.isEmpty());
    view->startMode(bldmodel::ZqMode_Show);
    for (const auto& [what, at] : {std::pair{"the main", ZqVectorLong_t_{6000, 0, 0}},
                                   std::pair{"the riser", ZqVectorLong_t_{12000, 4000, 0}}}) {
        SCOPED_TRACE(what);
        QToolTip::hideText();
        moveTo({6000, 6000, 0});
        moveTo(at);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text().toStdString(), ("Rohr\n" + flag).toStdString());
    }
}

TEST_F(RunFlag, AFlagPlacedOnAnotherPieceStaysWhereItWasPut) {
    drawRun();
    // The riser's flag put 1 m beside the riser, as "Beschriftung verschieben" or a stored net puts it.
    bldmodel::ZqElementsABC_t_* piece = view->container().elements().getElem(riser);
    const std::int16_t index = view->document().getInfoRectIndex();
    const bldmodel::ZqPoint_t_ at = view->document().projectionStandard({14000, 4000, 0});
    bldmodel::ZqRect_t_& box = *piece->getInscriptionRect(std::int16_t(0), index);
    box = bldmodel::ZqRect_t_(at.x, at.y, at.x + 4000, at.y + 1000);
    view->refresh();
    const auto shown = flagsById();
    ASSERT_TRUE(shown.contains(riser)) << runFlags();
    EXPECT_EQ(shown.at(riser).x1, at.x);
    EXPECT_EQ(shown.at(riser).y1, at.y);
    EXPECT_FALSE(shown.contains(main)) << runFlags();
    EXPECT_EQ(shownLines(riser).rfind("Nummer " + std::to_string(riser) + " / Länge 10,00", 0), 0u)
        << shownLines(riser);
}

TEST_F(RunFlag, ABranchThatSplitsTheRunGivesTheSplitOffPieceItsFlagAtOnce) {
    drawRun();
    ASSERT_FALSE(flagsById().contains(riser)) << runFlags();
    // A branch begun at the bend makes it a tee: the riser is a run of its own and writes its own flag, as the
    // picture drawn afresh shows it, without a redraw.
    drawPipe({12000, 0, 0}, {16000, 0, 0});
    const std::string afterStep = runFlags();
    EXPECT_NE(afterStep.find(std::to_string(riser) + ": Nummer " + std::to_string(riser)), std::string::npos)
        << afterStep;
    view->refresh();
    EXPECT_EQ(runFlags(), afterStep);
}

TEST_F(RunFlag, TakingAwayThePieceThatCarriesTheFlagHandsItToThePieceLeftAndUndoHandsItBack) {
    drawRun();
    const std::string whole = runFlags();
    ASSERT_EQ(whole.rfind(std::to_string(main) + ": ", 0), 0u) << whole;
    // The main chosen and deleted: the riser is left, untouched but for its end, and carries the flag itself.
    view->startMode(bldmodel::ZqMode_Select);
    level({6000, 0, 0});
    click({6000, 0, 0});
    ASSERT_TRUE(view->container().hasSelected());
    dialogs.answer = true;
    QTest::keyClick(view.get(), Qt::Key_Delete);
    ASSERT_EQ(view->container().elements().getElem(main), nullptr);
    const std::string left = runFlags();
    EXPECT_EQ(left.rfind(std::to_string(riser) + ": Nummer " + std::to_string(riser) + " / Länge 4,00", 0), 0u) << left;
    view->refresh();
    EXPECT_EQ(runFlags(), left);
    view->undo();
    EXPECT_EQ(runFlags(), whole);
    view->redo();
    EXPECT_EQ(runFlags(), left);
}

}  // namespace
