// The selection over undo and redo of every kind of step: what is chosen is what the picture shows chosen and what
// the status line counts, after the step, after its undo and after its redo; and the next rectangle of "Auswahl"
// turns on and off against just that.
#include "pipecalc/net/example_net.h"

#include "random_edits.h"
#include "shown_kinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::metre;

class SelectionOverUndo : public netview_tests::RandomEdits {
protected:
    using Ids = std::set<std::uint32_t>;

    void openExample() {
        pipecalc::createExampleNet(folder.filePath("haus_rcd.zq3"));
        open("haus");
        netview_tests::showEveryKind(view());
        if (!container().installationInfo().bVisible)
            view().link().invertFlags();
        view().zoomAll();
        QObject::connect(&view(), &netview::NetView::selectionCount, &view(), [this](int n) { lastCount = n; });
    }

    /// What the selection holds as far as it counts: nothing while it waits to be replaced.
    Ids chosen() {
        Ids ids;
        if (container().hasSelected())
            for (std::uint32_t id : container().selected())
                ids.insert(id);
        return ids;
    }
    /// The strokes drawn in the selection's colour over the final picture.
    int highlighted() {
        int n = 0;
        for (const auto& [primitive, count] : view().store().instances())
            n += primitive.color == 26 ? count.temporary : 0;
        return n;
    }
    /// A place on the picture far from every element, where the pointer highlights nothing.
    ZqVectorLong_t_ aside() { return {-30 * metre, -30 * metre, 0}; }

    /// What is wrong between the selection, its picture and its count, in "Auswahl".
    std::string disagreement() {
        if (bldmodel::ZqModeABC_t_* mode = container().currentMode();
            !mode || !mode->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_ShowsSelection))
            view().startMode(bldmodel::ZqMode_Select);
        const Ids ids = chosen();
        std::string out;
        // The count follows the selection at once, before the pointer moves on.
        if (lastCount != int(ids.size()))
            out += "\"Ausgewählt: " + std::to_string(lastCount) + "\" with " + std::to_string(ids.size()) + " chosen; ";
        netview_tests::moveTo(view(), aside());
        for (std::uint32_t id : ids)
            if (!container().elements().getElem(id))
                out += "the chosen " + std::to_string(id) + " is gone; ";
        const bool drawn = document().getFlag(bldmodel::Zq3dData_t_::SelectionDrawn) != 0;
        const int strokes = highlighted();
        if (!ids.empty() && (!drawn || strokes == 0))
            out += std::to_string(ids.size()) + " chosen, but not drawn chosen; ";
        if (ids.empty() && strokes > 0)
            out += "nothing chosen, but " + std::to_string(strokes) + " strokes drawn chosen; ";
        // Drawn afresh, the picture shows the same.
        view().refresh();
        netview_tests::moveTo(view(), aside());
        if (const int fresh = highlighted(); fresh != strokes)
            out += std::to_string(strokes) + " strokes drawn chosen, " + std::to_string(fresh) + " when drawn afresh; ";
        return out;
    }

    /// `actions` steps of every kind at random from `seed`, between rectangles and the clicks of the selection modes
    /// and other modes; false, with the failure told, where the selection disagrees with its picture or count.
    bool walk(unsigned seed, int actions) {
        openExample();
        seedEdits(seed);
        testing_support::WalkLog log(seed, "action");
        for (int i = 0; i < actions; ++i) {
            const int what = any(10);
            if (what < 3) {
                log.add("rectangle");
                if (const std::string f = randomRectangle(); !f.empty())
                    return log.fail(f), false;
            } else if (what < 5) {
                const Kind kind = kinds[std::size_t(any(int(kinds.size())))];
                log.add(edit(kind));
                escape();
            } else if (what == 5) {
                log.add("flags placed anew");
                placeFlagsAnew();
            } else if (what < 8) {
                const bool back = chance(60);
                log.add(back ? "undo" : "redo");
                back ? view().undo() : view().redo();
            } else {
                const std::int32_t mode = chance(50)   ? bldmodel::ZqMode_Free
                                          : chance(50) ? bldmodel::ZqMode_Branch
                                                       : bldmodel::ZqMode_Show;
                log.add("mode " + std::to_string(mode));
                view().startMode(mode);
                const ZqVectorLong_t_ p = somewhere();
                netview_tests::level(view(), p);
                netview_tests::moveTo(view(), p);
                if (mode == bldmodel::ZqMode_Branch && chance(50))
                    netview_tests::click(view(), p);
            }
            if (const std::string f = disagreement(); !f.empty())
                return log.fail(f), false;
        }
        return true;
    }

    bldmodel::Zq3dData_t_& document() { return view().document(); }

    /// The elements a rectangle dragged to the left from `a` to `b` takes with what belongs to them, as the
    /// hit search finds them.
    Ids crossedBy(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        const ZqPoint_t_ p = view().toStandard(netview_tests::pixelOf(view(), a)),
                         q = view().toStandard(netview_tests::pixelOf(view(), b));
        const ZqRect_t_ r(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y));
        Ids in;
        for (ZqElementsABC_t_* e : container().elements())
            if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList) && e->isVisible(document(), -1) &&
                e->isFound(document(), r, false))
                in.insert(e->getId());
        Ids out = in;
        for (ZqElementsABC_t_* e : container().elements()) {
            if (in.count(e->getId()))
                for (ZqElementsABC_t_* j = e->getJoined(); j && j != e; j = j->getJoined())
                    out.insert(j->getId());
            if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra) && in.count(e->open(0).lNeighbourID))
                out.insert(e->getId());
        }
        return out;
    }

    /// A grip on the selection: an opening of a chosen pipe.
    ZqVectorLong_t_ grip() {
        for (std::uint32_t id : container().selected())
            if (ZqElementsABC_t_* e = container().elements().getElem(id); e && e->getKind() == pipecalc::RcElem_RR)
                return e->open(0).aPos;
        return container().elements().getElem(*container().selected().begin())->open(0).aPos;
    }

    /// A rectangle over the picture at random, in "Auswahl" or "Auswahl hinzu"; what it chose differently from
    /// what was seen chosen turned on or off, or added to, by what it crosses or holds.
    std::string randomRectangle() {
        ZqRect_t_ picture;
        for (ZqElementsABC_t_* e : netElements())
            picture.add(e->winData(document()).aBox);
        if (!picture.isJustified())
            return {};
        const auto between = [&](std::int32_t a, std::int32_t b) {
            return std::uniform_int_distribution<std::int32_t>(a, b)(random);
        };
        const ZqPoint_t_ a(between(picture.x1, picture.x2), between(picture.y1, picture.y2)),
            b(between(picture.x1, picture.x2), between(picture.y1, picture.y2));
        const std::int32_t c = document().getCatchLong();
        if (std::abs(a.x - b.x) < 2 * c || std::abs(a.y - b.y) < 2 * c)
            return {};
        const bool add = chance(30);
        view().startMode(add ? bldmodel::ZqMode_SelectAdd : bldmodel::ZqMode_Select);
        const Ids shown = chosen();
        netview_tests::moveAt(view(), a);
        const ZqPoint_t_ p = view().toStandard(netview_tests::pixelAt(view(), a)),
                         q = view().toStandard(netview_tests::pixelAt(view(), b));
        const ZqRect_t_ r(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y));
        Ids in;
        for (ZqElementsABC_t_* e : container().elements())
            if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList) && e->isFound(document(), r, p.x < q.x))
                in.insert(e->getId());
        Ids taken = in;
        for (ZqElementsABC_t_* e : container().elements()) {
            if (in.count(e->getId()))
                for (ZqElementsABC_t_* j = e->getJoined(); j && j != e; j = j->getJoined())
                    taken.insert(j->getId());
            if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra) && in.count(e->open(0).lNeighbourID))
                taken.insert(e->getId());
        }
        Ids expected = shown;
        for (std::uint32_t id : taken)
            if (ZqElementsABC_t_* e = container().elements().getElem(id); e && e->isVisible(document(), -1))
                if (!expected.insert(id).second && !add)
                    expected.erase(id);
        netview_tests::sendAt(view(), QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
        netview_tests::sendAt(view(), QEvent::MouseMove, ZqPoint_t_((a.x + b.x) / 2, (a.y + b.y) / 2), Qt::NoButton,
                              Qt::LeftButton);
        netview_tests::sendAt(view(), QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
        if (chosen() != expected)
            return std::string(add ? "\"Auswahl hinzu\"" : "\"Auswahl\"") + " chose " +
                   std::to_string(chosen().size()) + " elements, not the " + std::to_string(expected.size()) +
                   " the picture let expect";
        return {};
    }

    /// "Beschriftung neu setzen…" as the menu runs it, with the scope it proposes: the chosen elements where a
    /// selection counts, else all visible ones.
    void placeFlagsAnew() {
        if (document().showFlagMoveDlg())
            view().refresh();
    }

    /// The middle of a pipe that is not chosen.
    ZqVectorLong_t_ unchosenPipe() {
        for (ZqElementsABC_t_* e : netElements())
            if (e->getKind() == pipecalc::RcElem_RR && !container().selected().isInList(e->getId()))
                return (e->open(0).aPos + e->open(1).aPos) / 2;
        return aside();
    }

    /// A value typed into the data form of a chosen pipe and taken.
    void takeForm() {
        for (std::uint32_t id : container().selected())
            if (ZqElementsABC_t_* e = container().elements().getElem(id); e && e->getKind() == pipecalc::RcElem_RR) {
                mask->showElement(id);
                for (QLineEdit* field : mask->findChildren<QLineEdit*>())
                    if (field->isEnabled() && !field->isReadOnly()) {
                        field->setText(field->text() == "7" ? "8" : "7");
                        break;
                    }
                mask->take();
                return;
            }
    }

    int lastCount = -1;
};

TEST_F(SelectionOverUndo, EveryKindOfStepTakenBackAndDoneAgainLeavesTheSelectionAsItIsDrawnAndCounted) {
    // The left half of the house, dragged to the right: what lies wholly in it.
    const ZqVectorLong_t_ from{-1 * metre, 10 * metre, 0}, to{5 * metre, -1 * metre, 0};
    // A strip across the house, dragged to the left, for the rectangle after the undo.
    const ZqVectorLong_t_ across{12 * metre, 4 * metre, 0}, back{-1 * metre, 3 * metre, 0};
    // Placing the flags anew and taking a form's values change nothing a selection stands for: the selection stays
    // as it was, after the step, its undo and its redo. Every other step leaves it to be replaced by the next choice,
    // undone or done again.
    const struct {
        const char* what;
        std::function<void()> step;
        bool keeps = false;
    } steps[] = {
        {"flags placed anew for the chosen elements", [&] { placeFlagsAnew(); }, true},
        {"a form's values taken for a chosen element", [&] { takeForm(); }, true},
        {"a pipe drawn elsewhere",
         [&] {
             drawFrom(pipecalc::RcMode_PipeTo, {20 * metre, 0, 0}, {{24 * metre, 0, 0}});
         }},
        {"the chosen moved",
         [&] {
             drag(bldmodel::ZqMode_SelectMove, grip(), grip() + ZqVectorLong_t_{0, -metre, 0});
         }},
        {"the chosen copied",
         [&] {
             drag(bldmodel::ZqMode_SelectCopy, grip(), grip() + ZqVectorLong_t_{15 * metre, 0, 0});
         }},
        {"the chosen turned",
         [&] {
             dialogs.turn = {};
             dialogs.turn.fAngle = 90.0F;
             drag(bldmodel::ZqMode_SelectRotMir, grip(), grip() + ZqVectorLong_t_{15 * metre, 0, 0});
         }},
        // With the pointer on an element that stays, highlighted as the one a click would choose.
        {"the chosen deleted in \"Auswahl\"",
         [&] {
             netview_tests::moveTo(view(), unchosenPipe());
             QTest::keyClick(&view(), Qt::Key_Delete);
             netview_tests::moveTo(view(), unchosenPipe() + ZqVectorLong_t_{0, 100, 0});
         }},
        {"the chosen deleted in the branch mode",
         [&] {
             view().startMode(bldmodel::ZqMode_Branch);
             netview_tests::moveTo(view(), unchosenPipe());
             QTest::keyClick(&view(), Qt::Key_Delete);
             netview_tests::moveTo(view(), unchosenPipe() + ZqVectorLong_t_{0, 100, 0});
         }},
        {"a flag switched off",
         [&] {
             view().startMode(bldmodel::ZqMode_InscriptionOnOff);
             netview_tests::level(view(), grip());
             netview_tests::click(view(), grip());
         }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        openExample();
        selectRectangle(from, to);
        const Ids before = chosen();
        ASSERT_FALSE(before.empty());
        ASSERT_EQ(disagreement(), "");
        const std::size_t depth = container().undoStack().getCount();
        s.step();
        escape();
        const std::size_t made = container().undoStack().getCount() - depth;
        ASSERT_GT(made, 0U);
        const Ids kept = s.keeps ? before : Ids{};
        EXPECT_EQ(disagreement(), "") << "after the step";
        EXPECT_EQ(chosen(), kept) << "after the step";
        for (std::size_t k = 0; k < made; ++k)
            view().undo();
        EXPECT_EQ(disagreement(), "") << "after the undo";
        EXPECT_EQ(chosen(), kept) << "after the undo";
        for (std::size_t k = 0; k < made; ++k)
            view().redo();
        EXPECT_EQ(disagreement(), "") << "after the redo";
        EXPECT_EQ(chosen(), kept) << "after the redo";
        for (std::size_t k = 0; k < made; ++k)
            view().undo();
        // The next rectangle turns what it crosses on or off in what is seen chosen.
        const Ids shown = chosen();
        Ids expected = shown;
        for (std::uint32_t id : crossedBy(across, back))
            if (ZqElementsABC_t_* e = container().elements().getElem(id); e && e->isVisible(document(), -1))
                if (!expected.erase(id))
                    expected.insert(id);
        selectRectangle(across, back);
        EXPECT_EQ(chosen(), expected) << "the rectangle after the undo";
        EXPECT_EQ(disagreement(), "") << "after the rectangle";
    }
}

// A calculation marks the net changed: the selection it leaves is void, neither drawn nor counted, at once.
TEST_F(SelectionOverUndo, ACalculationLeavesTheSelectionUncountedAsItIsUndrawn) {
    openExample();
    selectRectangle({-1 * metre, 10 * metre, 0}, {5 * metre, -1 * metre, 0});
    ASSERT_FALSE(chosen().empty());
    ASSERT_EQ(lastCount, int(chosen().size()));
    ASSERT_EQ(edit(Calculate), "calculate");
    EXPECT_EQ(lastCount, 0);
    EXPECT_EQ(disagreement(), "");
}

// Steps of every kind at random, taken back and done again in runs, between rectangles and clicks of the selection
// modes and other modes: after each, the selection agrees with its picture and its count.
TEST_F(SelectionOverUndo, RandomStepsBetweenChoicesKeepTheSelectionWithItsPictureAndCount) {
    const netview_tests::RunSize size = netview_tests::runSize();
    for (unsigned seed : size.seeds)
        if (!walk(seed, std::min(size.edits, 150)))
            return;
}

// Walks that once ended with a root chosen anew for the calculation while the highlight of the selection that the
// change voided stayed on the picture, two strokes of a root drawn chosen with nothing chosen.
TEST_F(SelectionOverUndo, AChangeOfTheActiveRootTakesTheSelectionsHighlightWithIt) {
    for (const auto& [seed, actions] : {std::pair{792095u, 35}, {466246u, 137}, {656279u, 74}})
        if (!walk(seed, actions))
            return;
}

}  // namespace
