/// Flags on the picture after a connect, its undo and redo, and "Beschriftung neu setzen…": every element whose kind
/// is ticked shows its flag or is counted as left out, the flags that stood keep their places, and undo and redo
/// give back the picture they left.
#include "mouse_net.h"
#include "netview/primitive_store.h"
#include "pipecalc/elements/flag_names.h"
#include "scripted_dialogs.h"
#include "shown_kinds.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using corelib::ZqVectorLong_t_;

/// 2000 internal units make a metre.
constexpr std::int32_t metre = 2000;

class FlagsOverSteps : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A supply main 3 m south of the radiators' line, 0 to 10 m, its return beside it, and radiators above it.
    void drawNet(std::initializer_list<std::int32_t> radiatorsAt) {
        view->startMode(pipecalc::RcMode_Double);
        click({0, -3 * metre, 0});
        doubleClick({0, -3 * metre, 0});
        moveTo({10 * metre, -3 * metre, 0});
        click({10 * metre, -3 * metre, 0});
        moveTo({10 * metre + 600, -3 * metre - 800, 0});
        click({10 * metre + 600, -3 * metre - 800, 0});
        view->startMode(bldmodel::ZqMode_Free);
        for (std::int32_t x : radiatorsAt) {
            placeRadiator({x, 0, 0}, {metre, 0, 0});
            view->startMode(bldmodel::ZqMode_Free);
        }
    }
    /// Every kind's flag shown, a pipe's with its length, which a tee laid on it changes.
    void showFlags() {
        netview::FlagSettings settings;
        ASSERT_TRUE(settings.read(view->link().settings()));
        for (auto& list : settings.lists)
            for (netview::FlagKind& kind : list)
                for (netview::FlagLine& line : kind.lines)
                    if (line.name == pipecalc::RcFlagName_Laenge)
                        line.visible = true;
        settings.write(view->link().settings());
        netview_tests::showEveryKind(*view);
        if (!view->container().installationInfo().bVisible)
            link().invertFlags();
        view->zoomAll();
    }
    /// The radiators between `x1` and `x2` selected and joined to the supply main.
    void connect(std::int32_t x1, std::int32_t x2) {
        selectRectangle({x1, metre, 0}, {x2, -metre, 0});
        view->startNetMode(pipecalc::RcMode_Connect, false);
        const ZqVectorLong_t_ at(x1 + 100, -3 * metre, 0);
        level(at);
        moveTo(at);
        click(at);
        view->startMode(bldmodel::ZqMode_Free);
    }

    using Picture = std::map<std::uint32_t, bldmodel::ZqRect_t_>;
    /// Each flag that stands elsewhere in `now` than in `then`, or only in one of them, one line each.
    static std::string moved(const Picture& now, const Picture& then) {
        std::ostringstream out;
        for (const auto& [id, box] : now)
            if (const auto it = then.find(id); it == then.end())
                out << "the flag of " << id << " is new\n";
            else if (it->second != box)
                out << "the flag of " << id << " stands at " << box.x1 << "," << box.y1 << " instead of "
                    << it->second.x1 << "," << it->second.y1 << "\n";
        for (const auto& [id, box] : then)
            if (!now.contains(id))
                out << "the flag of " << id << " is gone\n";
        return out.str();
    }

    /// The texts the picture holds, final and temporary.
    std::multiset<std::string> texts() {
        if (bldmodel::ZqModeABC_t_* mode = view->container().currentMode())
            mode->undraw();
        std::multiset<std::string> out;
        for (const auto& [p, count] : view->store().instances())
            if (p.kind == netview::Primitive::Text && count.final + count.temporary > 0)
                out.insert(p.text.toStdString());
        return out;
    }

    /// Each pipe and radiator without a flag on the picture that is not counted as left out, one line each.
    std::string missing() {
        std::ostringstream out;
        const std::multiset<std::string> shown = texts();
        const std::int16_t index = view->document().getInfoRectIndex();
        std::size_t hidden = 0;
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements()) {
            const bldmodel::ZqWinData_t_& win = e->winData(view->document());
            if (win.aInscriptions[0].bHidden) {
                ++hidden;
                continue;
            }
            if (e->getKind() != pipecalc::RcElem_RR && e->getKind() != pipecalc::RcElem_RHK)
                continue;
            // A straight run of pipes carries one flag, shown by one of its pieces.
            if (e->getKind() == pipecalc::RcElem_RR && win.aInscriptions[0].aLines.empty()) {
                bldmodel::ZqElementList_t_ run;
                e->getInscriptionElem(&run);
                if (std::ranges::any_of(run, [&](bldmodel::ZqElementsABC_t_* piece) {
                        return piece != e && !piece->winData(view->document()).aInscriptions[0].aLines.empty();
                    }))
                    continue;
            }
            const bldmodel::ZqRect_t_* box = e->getInscriptionRect(std::int16_t(0), index);
            if (!box || !box->isJustified() || win.aInscriptions[0].aLines.empty())
                out << "element " << e->getId() << " has no flag\n";
            else if (!shown.contains(win.aInscriptions[0].aLines.front().text.toStdString()))
                out << "the flag of " << e->getId() << " is not on the picture\n";
        }
        if (hidden != view->document().flagsLeftOut())
            out << hidden << " left out, " << view->document().flagsLeftOut() << " counted\n";
        return out.str();
    }
};

TEST_F(FlagsOverSteps, EachStepKeepsTheFlagsAndUndoAndRedoGiveBackThePictureItLeft) {
    drawNet({2 * metre, 6 * metre});
    showFlags();
    // Close up the flags crowd round the connections, and the flags a step adds push others aside.
    view->zoomBy(1.6f);
    view->refresh();
    ASSERT_EQ(missing(), "");
    const struct {
        const char* step;
        std::function<void()> act;
    } steps[] = {
        {"the first radiator joined", [&] { connect(metre, 4 * metre); }},
        {"the second radiator joined", [&] { connect(5 * metre, 9 * metre); }},
        {"the first radiator deleted",
         [&] {
             selectRectangle({metre + 500, metre, 0}, {3 * metre + 500, -metre, 0});
             dialogs.answer = true;
             QTest::keyClick(view.get(), Qt::Key_Delete);
             dialogs.answer = false;
             view->startMode(bldmodel::ZqMode_Free);
         }},
        {"a branch drawn off the main",
         [&] {
             drawPipe({4 * metre, -3 * metre, 0}, {4 * metre, -metre, 0});
         }},
        {"the flags placed anew",
         [&] {
             dialogs.answer = true;
             ASSERT_TRUE(view->document().showFlagMoveDlg());
             dialogs.answer = false;
         }},
    };
    std::vector<Picture> pictures{flagsById()};
    for (const auto& [step, act] : steps) {
        SCOPED_TRACE(step);
        const std::size_t before = view->container().undoStack().getCount();
        act();
        view->refresh();
        ASSERT_EQ(view->container().undoStack().getCount(), before + 1);
        EXPECT_EQ(missing(), "");
        EXPECT_EQ(netview_tests::overlappingFlags(flags()), "");
        pictures.push_back(flagsById());
    }
    for (std::size_t k = std::size(steps); k-- > 0;) {
        SCOPED_TRACE(std::string("undo of ") + steps[k].step);
        view->undo();
        EXPECT_EQ(moved(flagsById(), pictures[k]), "");
        EXPECT_EQ(missing(), "");
    }
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE(std::string("redo of ") + steps[k].step);
        view->redo();
        EXPECT_EQ(moved(flagsById(), pictures[k + 1]), "");
        EXPECT_EQ(missing(), "");
    }
}

TEST_F(FlagsOverSteps, TheUnchangedNetOpensWithItsFlagsWhereTheyStoodEachTime) {
    drawNet({2 * metre, 6 * metre});
    showFlags();
    connect(metre, 9 * metre);
    ASSERT_TRUE(view->save());
    std::vector<Picture> opened;
    for (int k = 0; k < 2; ++k) {
        openView("net");
        view->zoomAll();
        opened.push_back(flagsById());
        EXPECT_EQ(missing(), "");
    }
    ASSERT_FALSE(opened.front().empty());
    EXPECT_EQ(moved(opened.back(), opened.front()), "");
}

TEST_F(FlagsOverSteps, AfterTheFlagsWereLaidOutAnewUndoAndRedoShowThemAsAZoomToTheirScaleLaysThem) {
    // A joined radiator, and a second one beside it whose connect pushes the first one's flags aside.
    drawNet({2 * metre});
    showFlags();
    connect(metre, 4 * metre);
    placeRadiator({600, 1200, 0}, {metre, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    view->zoomBy(1.6f);
    view->refresh();
    selectRectangle({-200, 2000, 0}, {600 + metre + 300, 800, 0});
    view->startNetMode(pipecalc::RcMode_Connect, false);
    const ZqVectorLong_t_ at(metre + 100, -3 * metre, 0);
    level(at);
    moveTo(at);
    click(at);
    ASSERT_EQ(view->container().undoStack().getCount(), 6);
    // The flags as a zoom away and back to this scale lays them.
    const auto laidOut = [&] {
        view->zoomBy(1.25f);
        view->zoomBy(0.8f);
        return flagsById();
    };
    const struct {
        const char* what;
        std::function<void()> layOut, step;
    } cases[] = {
        {"undo after another projection for a while",
         [&] {
             view->setProjectionKind(bldmodel::ZqProjection_Isometrie, 0, 0);
             view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
         },
         [&] { view->undo(); }},
        {"redo after a zoom away and back", [&] { laidOut(); }, [&] { view->redo(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.layOut();
        c.step();
        const Picture shown = flagsById();
        EXPECT_EQ(missing(), "");
        EXPECT_EQ(moved(shown, laidOut()), "");
    }
}

}  // namespace
