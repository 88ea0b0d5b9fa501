// A boiler drawn from a root's supply point to its return point hangs on the root by both of its connections. Either
// of the two may then be deleted, moved or turned on its own or with the other: the one that stays lets go of both
// links at once, the net stays whole, and undo gives back the bytes it had.
#include "random_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::Bytes;
using netview_tests::difference;

class BoilerOnRoot : public netview_tests::RandomEdits {
protected:
    static constexpr ZqVectorLong_t_ supply{0, 0, 0};
    static constexpr ZqVectorLong_t_ back{0, -400, 0};

    /// A root at the origin with its return 0.2 m south, its pair running 4 m east, and a boiler from the root's
    /// supply point to its return point on the root's free side.
    void boilerOnRoot(const QString& name) {
        open(name);
        placeRoot(supply, {4000, 0, 0});
        escape();
        drawFrom(pipecalc::RcMode_Kess, supply, {back});
        escape();
        ASSERT_EQ(ofKind(pipecalc::RcElem_ROOT).size(), 1U);
        ASSERT_EQ(ofKind(pipecalc::RcElem_RKES).size(), 1U);
        ASSERT_EQ(faults() + oneSidedLinks(), "");
        ASSERT_EQ(links(boiler(), root()), 2);
        ASSERT_EQ(links(root(), boiler()), 2);
    }
    ZqElementsABC_t_* root() { return ofKind(pipecalc::RcElem_ROOT).front(); }
    ZqElementsABC_t_* boiler() { return ofKind(pipecalc::RcElem_RKES).front(); }
    /// The pipe of the root's pair at its supply point.
    ZqElementsABC_t_* supplyPipe() { return container().elements().getElem(root()->open(0).lNeighbourID); }
    /// The ids of the elements joined to the element.
    static std::set<std::uint32_t> joined(const ZqElementsABC_t_* e) {
        std::set<std::uint32_t> out;
        for (std::uint16_t k = 0; k < e->getOpenCount(); ++k)
            if (e->open(k).hasNeighbour())
                out.insert(e->open(k).lNeighbourID);
        return out;
    }
    /// How many openings of `e` name `other`.
    static int links(const ZqElementsABC_t_* e, const ZqElementsABC_t_* other) {
        int n = 0;
        for (std::uint16_t k = 0; k < e->getOpenCount(); ++k)
            n += e->open(k).lNeighbourID == other->getId() ? 1 : 0;
        return n;
    }
    /// The elements selected as the selection mode shows them; the two lie on one line, where a click takes one.
    void choose(std::initializer_list<ZqElementsABC_t_*> elements) {
        view().startMode(bldmodel::ZqMode_Select);
        view().document().drawSelection(false);
        container().resetFlag(bldmodel::ZqDataContainer_t_::SelectionVoid);
        container().selected().clear();
        for (ZqElementsABC_t_* e : elements)
            container().selected().add(e->getId());
        view().document().drawSelection(true);
    }
};

TEST_F(BoilerOnRoot, EitherGoesOrMovesAloneOrWithTheOther) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::function<void()> before = [] {};
    };
    const auto turn = [this](std::initializer_list<ZqElementsABC_t_*> elements, float angle) {
        choose(elements);
        dialogs.turn = {};
        dialogs.turn.fAngle = angle;
        drag(bldmodel::ZqMode_SelectRotMir, {0, -200, 0}, {0, -6200, 0});
    };
    const auto remove = [this](ZqElementsABC_t_* e) {
        choose({e});
        QTest::keyClick(&view(), Qt::Key_Delete);
    };
    const Case cases[] = {
        {"the boiler deleted", [&] { remove(boiler()); }},
        {"the boiler moved",
         [&] {
             choose({boiler()});
             drag(bldmodel::ZqMode_SelectMove, {0, -200, 0}, {-4000, -200, 0});
         }},
        {"the root turned", [&] { turn({root()}, 180); }},
        // The root's supply point is left to the boiler alone: the root lets go of the boiler there, and of the
        // return pipe at its other point.
        {"the root turned without its supply pipe", [&] { turn({root()}, 180); }, [&] { remove(supplyPipe()); }},
        {"both turned",
         [&] {
             turn({root(), boiler()}, 90);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boilerOnRoot(QString("case%1").arg(++n));
        c.before();
        escape();
        ASSERT_EQ(faults() + oneSidedLinks(), "");
        const Bytes before = bytes();
        const std::size_t depth = container().undoStack().getCount();
        editFault.clear();
        c.edit();
        escape();
        EXPECT_EQ(editFault, "");
        EXPECT_EQ(faults() + oneSidedLinks(), "");
        if (container().undoStack().getCount() != depth + 1) {
            ADD_FAILURE() << "the edit made no single undo step";
            continue;
        }
        view().undo();
        EXPECT_EQ(faults() + oneSidedLinks(), "");
        const Bytes undone = bytes();
        EXPECT_TRUE(undone == before) << difference(before, undone);
    }
}

// Without the root between them, the boiler takes the pair's pipes at the two points.
TEST_F(BoilerOnRoot, ADeletedRootJoinsThePairToTheBoiler) {
    boilerOnRoot("net");
    std::set<std::uint32_t> pipes = joined(root());
    ASSERT_EQ(pipes.size(), 3U) << "the two pipes and the boiler";
    pipes.erase(boiler()->getId());
    choose({root()});
    QTest::keyClick(&view(), Qt::Key_Delete);
    escape();
    ASSERT_TRUE(ofKind(pipecalc::RcElem_ROOT).empty());
    EXPECT_EQ(faults() + oneSidedLinks(), "");
    EXPECT_EQ(joined(boiler()), pipes);
}

}  // namespace
