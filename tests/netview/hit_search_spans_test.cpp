/// The hit search of a view over a net with long pipes and large bodies among many small elements: it finds what a
/// look at every box finds, also after elements went and moved, and a box across the whole net is held once, not in
/// every leaf it covers.
#include "bldmodel/document/document.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/search_list.h"
#include "netview/net_view.h"
#include "netview/primitive_store.h"
#include "pipecalc/elements/pipe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;

/// A hit search over boxes the test gives. An element answers a rectangle its box meets (or lies wholly in), and a
/// point whose catching square its box meets.
class Boxes : public bldmodel::Zq2dSearchListABC_t_ {
public:
    using Zq2dSearchListABC_t_::Zq2dSearchListABC_t_;
    std::unordered_map<ZqElementsABC_t_*, ZqRect_t_> box;

    ZqRect_t_ catchSquare(const ZqPoint_t_& at) const {
        const std::int32_t c = rData.getCatchLong();
        return ZqRect_t_(at.x - c, at.y - c, at.x + c, at.y + c);
    }

protected:
    bool isFound(ZqElementsABC_t_* e, const ZqRect_t_& rect, bool inside) override {
        return inside ? rect.isIn(box.at(e)) : rect.intersect(box.at(e));
    }
    bool isFound(ZqElementsABC_t_* e, const ZqPoint_t_& at) override { return catchSquare(at).intersect(box.at(e)); }
    const ZqRect_t_* getRect(std::int16_t n, ZqElementsABC_t_* e) override { return n == 0 ? &box.at(e) : nullptr; }
};

/// The same numbers on every run.
struct Draw {
    std::uint64_t state = 12345;
    std::int32_t operator()(std::int32_t below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::int32_t((state >> 33) % std::uint64_t(below));
    }
};

/// 400 × 400 m in view units.
constexpr std::int32_t side = 800'000;

class HitSearchSpans : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(900, 700);
        view.open(folder.filePath("net"), nullptr);
        tree = std::make_unique<Boxes>(view.document(), &found);
    }

    ZqElementsABC_t_* element() {
        elements.push_back(std::make_unique<pipecalc::RcRR_t_>());
        ZqElementsABC_t_* e = elements.back().get();
        e->setId(std::uint32_t(elements.size()));
        all.add(e);
        return e;
    }

    /// Small elements spread over the net, pipes across all of it, and radiator bodies stretched from the origin to
    /// their place, in a mixed order.
    std::vector<std::pair<ZqElementsABC_t_*, ZqRect_t_>> net(bool withSpans, bool pipes = true, bool bodies = true) {
        std::vector<std::pair<ZqElementsABC_t_*, ZqRect_t_>> boxes;
        for (int i = 0; i < 3000; ++i) {
            const std::int32_t x = draw(side), y = draw(side);
            boxes.emplace_back(element(), ZqRect_t_(x, y, x + 200, y + 200));
        }
        if (withSpans) {
            for (int i = 0; i < 150 && pipes; ++i) {
                const std::int32_t y = draw(side), x = draw(side);
                boxes.emplace_back(element(), ZqRect_t_(0, y, side, y + 100));
                boxes.emplace_back(element(), ZqRect_t_(x, 0, x + 100, side));
            }
            for (int i = 0; i < 200 && bodies; ++i)
                boxes.emplace_back(element(), ZqRect_t_(0, 0, 1000 + draw(side), 1000 + draw(side)));
        }
        for (std::size_t i = boxes.size(); i > 1; --i)
            std::swap(boxes[i - 1], boxes[std::size_t(draw(std::int32_t(i)))]);
        return boxes;
    }

    void enter(const std::vector<std::pair<ZqElementsABC_t_*, ZqRect_t_>>& boxes) {
        for (const auto& [e, box] : boxes) {
            tree->box[e] = box;
            tree->add(e);
        }
    }

    std::vector<std::uint32_t> ids() {
        std::vector<std::uint32_t> out;
        for (ZqElementsABC_t_* e : found)
            out.push_back(e->getId());
        found.clear();
        return out;
    }

    /// The ids of the entered elements whose box passes, in the order of the ids.
    template <class Test>
    std::vector<std::uint32_t> scan(const Test& test) const {
        std::vector<std::uint32_t> out;
        for (const auto& [e, box] : tree->box)
            if (entered.count(e) && test(box))
                out.push_back(e->getId());
        std::sort(out.begin(), out.end());
        return out;
    }

    /// Every kind of search at places and over rectangles of every size, against the scan.
    void expectScanResults(const char* when) {
        SCOPED_TRACE(when);
        for (int i = 0; i < 150; ++i) {
            const ZqPoint_t_ at(draw(side + 20'000) - 10'000, draw(side + 20'000) - 10'000);
            tree->find(at);
            EXPECT_EQ(ids(), scan([&](const ZqRect_t_& b) { return tree->catchSquare(at).intersect(b); }));
            tree->findInBox(at);
            EXPECT_EQ(ids(), scan([&](const ZqRect_t_& b) { return b.isIn(at); }));
            const std::int32_t w = 1 + draw(i % 3 == 0 ? side : 20'000), h = 1 + draw(i % 3 == 0 ? side : 20'000);
            const ZqRect_t_ rect(at.x, at.y, at.x + w, at.y + h);
            for (const bool inside : {false, true}) {
                tree->find(rect, inside);
                EXPECT_EQ(ids(), scan([&](const ZqRect_t_& b) { return inside ? rect.isIn(b) : rect.intersect(b); }))
                    << (inside ? "inside" : "across");
            }
        }
        EXPECT_NO_THROW(tree->test(&all));
    }

    /// The leaves of the tree, counted by the diagonals its drawing adds to the picture.
    std::size_t leaves() {
        const auto lines = [&] {
            std::size_t n = 0;
            for (const auto& [p, count] : view.store().instances())
                if (p.kind == netview::Primitive::Line)
                    n += std::size_t(count.final + count.temporary);
            return n;
        };
        const std::size_t before = lines();
        tree->draw();
        return lines() - before;
    }

    QTemporaryDir folder;
    netview::NetView view;
    bldmodel::ZqElementList_t_ found;
    bldmodel::ZqElementList_t_ all;
    std::unique_ptr<Boxes> tree;
    std::vector<std::unique_ptr<ZqElementsABC_t_>> elements;
    std::unordered_map<ZqElementsABC_t_*, bool> entered;
    Draw draw;
};

TEST_F(HitSearchSpans, FindsWhatALookAtEveryBoxFindsAfterEnteringRemovingAndMoving) {
    const auto boxes = net(true);
    enter(boxes);
    for (const auto& [e, box] : boxes)
        entered[e] = true;
    expectScanResults("entered");

    // A third goes, long ones and small ones alike; then every tenth moves, or comes back elsewhere, a body stretched
    // to the origin to its connection and a pipe to the other side.
    for (std::size_t i = 0; i < boxes.size(); i += 3) {
        tree->remove(boxes[i].first);
        entered.erase(boxes[i].first);
    }
    for (std::size_t i = 1; i < boxes.size(); i += 10) {
        ZqRect_t_& box = tree->box[boxes[i].first];
        box = box.width() > 100'000 || box.height() > 100'000 ? ZqRect_t_(box.x2 - 2000, box.y2 - 1000, box.x2, box.y2)
                                                              : ZqRect_t_(0, box.y1, side, box.y1 + 100);
        tree->add(boxes[i].first);
        entered[boxes[i].first] = true;
    }
    expectScanResults("after removing and moving");

    // A drawing anew enters everything at once.
    tree->removeAllElements(ZqRect_t_(0, 0, side, side), entered.size());
    std::vector<std::pair<ZqElementsABC_t_*, ZqRect_t_>> kept;
    for (const auto& [e, box] : boxes)
        if (entered.count(e))
            kept.emplace_back(e, tree->box[e]);
    tree->addAll(kept);
    expectScanResults("entered at once");
}

TEST_F(HitSearchSpans, PipesAcrossTheNetAndStretchedBodiesGrowTheTreeWithTheirSidesNotTheirAreas) {
    enter(net(false));
    const std::size_t small = leaves();
    ASSERT_GT(small, 4u);

    struct Case {
        const char* what;
        bool pipes, bodies;
        std::size_t times;  ///< the leaves at most, in those of the small elements alone
    };
    for (const Case c : {Case{"pipes across the net", true, false, 2},
                         Case{"bodies stretched to the origin", false, true, 2}, Case{"both", true, true, 4}}) {
        SCOPED_TRACE(c.what);
        tree = std::make_unique<Boxes>(view.document(), &found);
        draw = Draw();
        enter(net(true, c.pipes, c.bodies));
        // Kept in every leaf they cover, the bodies would split the corner at the origin down to its smallest leaves,
        // and each would be held thousands of times.
        EXPECT_LE(leaves(), c.times * small);
    }
}

}  // namespace
