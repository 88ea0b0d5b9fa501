/// The flags of a pair that follows the pointer: the second pipe's flag stands on the other side of the pair, so that
/// the two do not lie on one another, wherever the pair starts and whatever ids its pipes were given.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "mouse_net.h"
#include "pipecalc/modes/net_modes.h"
#include "scripted_dialogs.h"
#include "shown_kinds.h"

#include <functional>
#include <optional>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqRect_t_;

class PairPreviewFlags : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// The supply point of the root; its return lies 0.2 m south, and the pair leaves it towards +x.
    const Vector root{-16000, -6000, 0};

    /// A new net `name` with every kind's flag shown and the root placed; the pair mode follows it.
    void beginWithRoot(const QString& name) {
        openView(name);
        netview_tests::showEveryKind(*view);
        if (!view->container().installationInfo().bVisible)
            link().invertFlags();
        placeRootTowardsX(root);
        ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);
    }

    void escape() { QTest::keyClick(view.get(), Qt::Key_Escape); }
    /// A pair main from the root to x = `to`, placed with one click; the pair mode is left.
    void drawMain(std::int32_t to) {
        moveTo({to - 1000, root.y, 0});
        click({to, root.y, 0});
        escape();
        view->startMode(bldmodel::ZqMode_Free);
    }
    /// The pair mode started afresh, its start fixed at `at`.
    void startPairAt(const Vector& at) {
        view->startMode(pipecalc::RcMode_Double);
        level(at);
        click(at);
        doubleClick(at);
    }

    /// The box of the flag the element last wrote on the picture; none when it wrote none.
    std::optional<ZqRect_t_> flagOf(ZqElementsABC_t_& e) {
        const auto& lines = e.winData(view->document()).aInscriptions[0].aLines;
        if (lines.empty())
            return std::nullopt;
        ZqRect_t_ box;
        for (const auto& line : lines) {
            box.add(line.at);
            box.add(line.at + view->document().getTextSize(line.text) - bldmodel::ZqPoint_t_(1, 1));
        }
        return box;
    }
    /// The pipes of the pair shown: the first one, which ends at `to`, and the one the mode laid beside it (a preview,
    /// parallel to it, at most 0.3 m away).
    std::pair<ZqElementsABC_t_*, ZqElementsABC_t_*> shownPair(const Vector& to) {
        ZqElementsABC_t_* first = nullptr;
        for (ZqElementsABC_t_* e : view->container().elements())
            if (e->getKind() == std::uint32_t(pipecalc::RcElem_RR) && e->open(1).aPos == to)
                first = e;
        if (!first)
            return {};
        for (ZqElementsABC_t_* e : view->container().elements()) {
            if (e == first || e->getKind() != std::uint32_t(pipecalc::RcElem_RR) ||
                !e->getWorkFlag(ZqElementsABC_t_::ZqWork_Adding) || e->getBase(0).sameDirection(first->getBase(0)) == 0)
                continue;
            if (first->distanceStraight(e->open(0).aPos) <= 600 && first->distanceStraight(e->open(1).aPos) <= 600)
                return {first, e};
        }
        return {first, nullptr};
    }
    /// The preview with the pointer at `to`, at the window's zoom and at half and a quarter of it, where a flag is
    /// higher than the pair is wide: both flags of the pair whose first pipe ends at `end` are shown, and apart.
    void expectFlagsApart(const Vector& to, const Vector& before, const Vector& end) {
        for (const float zoom : {1.0f, 0.5f, 0.5f}) {
            view->zoomBy(zoom);
            SCOPED_TRACE(view->document().getZoom());
            moveTo(before);
            moveTo(to);
            const auto [first, second] = shownPair(end);
            ASSERT_TRUE(first && second) << "the pair is shown";
            const std::optional<ZqRect_t_> a = flagOf(*first);
            const std::optional<ZqRect_t_> b = flagOf(*second);
            ASSERT_TRUE(a && b) << "each pipe shows its flag";
            EXPECT_FALSE(a->intersect(*b))
                << "the flags of " << first->getId() << " and " << second->getId() << " lie on one another";
        }
    }
};

TEST_F(PairPreviewFlags, TheSecondPipesFlagStandsOnTheOtherSideWhereverThePairStarts) {
    struct Case {
        const char* where;
        std::function<void()> prepare;
        Vector to, before;
        std::optional<Vector> end;  ///< where the first pipe ends, when not under the pointer
    };
    const Case cases[] = {
        {"from the root", [] {}, {-8000, -6000, 0}, {-10000, -6000, 0}},
        // The first pair placed, the next one turns north at its end.
        {"at a bend",
         [this] {
             moveTo({-9000, -6000, 0});
             click({-8000, -6000, 0});
         },
         {-8000, -2000, 0},
         {-8000, -3000, 0}},
        // A branch pair from the middle of a pair main: the tees cut both pipes of the main, and the pipes of the
        // branch are numbered after the pieces.
        {"from a main's middle",
         [this] {
             drawMain(-4000);
             startPairAt({-10000, -6000, 0});
         },
         {-10000, -2000, 0},
         {-10000, -3000, 0}},
        // A pair placed and taken back: the ids the preview gets follow those of the pipes undone.
        {"after an undo",
         [this] {
             drawMain(-4000);
             view->undo();
             startPairAt(root);
         },
         {-8000, -6000, 0},
         {-10000, -6000, 0}},
        // A pair in free space: the first pipe is placed, and its return follows the side the pointer shows.
        {"by the side the pointer shows",
         [this] {
             escape();
             startPairAt({-6000, 4000, 0});
             moveTo({-3000, 4000, 0});
             click({-2000, 4000, 0});
         },
         {-4000, 3000, 0},
         {-4000, 3500, 0},
         Vector{-2000, 4000, 0}},
    };
    int net = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_NO_FATAL_FAILURE(beginWithRoot(QString("paar%1").arg(++net)));
        c.prepare();
        expectFlagsApart(c.to, c.before, c.end.value_or(c.to));
    }
}

}  // namespace
