/// The hit search against a look at every element it holds: after many boxes are entered, moved, taken out and
/// entered anew as a fresh picture does, a rectangle finds inside it, or touching it, what a look at every box finds,
/// and a point what lies within catching distance of it. The boxes are those of a drawing: long pipes across the
/// net, bodies, points, and a drawing that grows beyond the region the tree was laid out over.
#include "bldmodel/net/search_list.h"
#include "net_fixture.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace bldmodel {
namespace {

class Boxes : public Zq2dSearchListABC_t_ {
public:
    using Zq2dSearchListABC_t_::Zq2dSearchListABC_t_;
    std::map<ZqElementsABC_t_*, ZqRect_t_> box;
    std::int32_t catching = 0;

    bool holds(ZqElementsABC_t_* e, const ZqRect_t_& rect, bool inside) {
        const ZqRect_t_& b = box[e];
        return b.isJustified() && (inside ? rect.isIn(b) : rect.intersect(b));
    }
    bool near(ZqElementsABC_t_* e, const ZqPoint_t_& at) {
        const ZqRect_t_& b = box[e];
        return b.isJustified() &&
               ZqRect_t_(b.x1 - catching, b.y1 - catching, b.x2 + catching, b.y2 + catching).isIn(at);
    }

protected:
    bool isFound(ZqElementsABC_t_* e, const ZqRect_t_& rect, bool inside) override { return holds(e, rect, inside); }
    bool isFound(ZqElementsABC_t_* e, const ZqPoint_t_& at) override { return near(e, at); }
    const ZqRect_t_* getRect(std::int16_t n, ZqElementsABC_t_* e) override { return n == 0 ? &box[e] : nullptr; }
};

class HitSearch : public ::testing::Test {
protected:
    using Ids = std::set<std::uint32_t>;

    testing_support::Sandbox sandbox;
    testing::NetWindow window{sandbox.folder.path()};
    ZqElementList_t_ found;
    std::unique_ptr<Boxes> tree = std::make_unique<Boxes>(window.document, &found);
    std::vector<std::unique_ptr<testkinds::TestRoot>> elements;
    /// The elements entered now.
    std::vector<ZqElementsABC_t_*> entered;
    std::mt19937 random;

    std::int32_t between(std::int32_t a, std::int32_t b) {
        return std::uniform_int_distribution<std::int32_t>(a, b)(random);
    }
    /// A box as a drawing has them, somewhere in the square of `reach` units round the origin: mostly small bodies and
    /// short pipes, some pipes or mains across much of the net, some points.
    ZqRect_t_ someBox(std::int32_t reach) {
        const std::int32_t x = between(-reach, reach), y = between(-reach, reach);
        switch (between(0, 9)) {
        case 0: return {x, y, x, y};
        case 1: return {x, y, x + between(0, 2 * reach), y + between(0, 50)};
        case 2: return {x, y, x + between(0, 50), y + between(0, 2 * reach)};
        case 3: return {x, y, x + between(0, reach), y + between(0, reach)};
        default: return {x, y, x + between(0, 2000), y + between(0, 2000)};
        }
    }
    ZqElementsABC_t_* fresh() {
        elements.push_back(std::make_unique<testkinds::TestRoot>());
        ZqElementsABC_t_* e = elements.back().get();
        e->setId(std::uint32_t(elements.size()));
        return e;
    }

    Ids searched(const ZqRect_t_& r, bool inside) {
        found.clear();
        tree->find(r, inside);
        Ids ids;
        for (ZqElementsABC_t_* e : found)
            ids.insert(e->getId());
        return ids;
    }
    Ids searched(const ZqPoint_t_& at) {
        found.clear();
        tree->find(at);
        Ids ids;
        for (ZqElementsABC_t_* e : found)
            ids.insert(e->getId());
        return ids;
    }
    Ids looked(const ZqRect_t_& r, bool inside) {
        Ids ids;
        for (ZqElementsABC_t_* e : entered)
            if (tree->holds(e, r, inside))
                ids.insert(e->getId());
        return ids;
    }
    Ids looked(const ZqPoint_t_& at) {
        Ids ids;
        for (ZqElementsABC_t_* e : entered)
            if (tree->near(e, at))
                ids.insert(e->getId());
        return ids;
    }
    static std::string text(const Ids& ids) {
        std::string out;
        for (std::uint32_t id : ids)
            out += " " + std::to_string(id);
        return out;
    }
    static std::string text(const ZqRect_t_& r) {
        return std::to_string(r.x1) + "," + std::to_string(r.y1) + " to " + std::to_string(r.x2) + "," +
               std::to_string(r.y2);
    }
    /// What the tree finds differently from a look at every box, for rectangles and points within `reach`.
    std::string faults(std::int32_t reach, int count) {
        for (int i = 0; i < count; ++i) {
            ZqRect_t_ r = someBox(reach);
            if (between(0, 3) == 0 && !entered.empty()) {
                // Round an entered box, exactly or with a little room.
                const ZqRect_t_& b = tree->box[entered[std::size_t(between(0, int(entered.size()) - 1))]];
                const std::int32_t m = between(0, 1) * between(0, 300);
                r = {b.x1 - m, b.y1 - m, b.x2 + m, b.y2 + m};
            }
            for (const bool inside : {true, false}) {
                const Ids got = searched(r, inside), want = looked(r, inside);
                if (got != want)
                    return "rectangle " + text(r) + (inside ? " (inside)" : " (touching)") + ": found" + text(got) +
                           ", held" + text(want);
            }
            const ZqPoint_t_ at(r.x1, r.y2);
            if (const Ids got = searched(at), want = looked(at); got != want)
                return "point " + std::to_string(at.x) + "," + std::to_string(at.y) + ": found" + text(got) + ", near" +
                       text(want);
        }
        return {};
    }
};

TEST_F(HitSearch, FindsWhatEveryBoxHoldsWhileTheDrawingGrowsChangesAndIsDrawnAnew) {
    const ZqElementList_t_ none;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        tree = std::make_unique<Boxes>(window.document, &found);
        tree->catching = window.document.getCatchLong();
        entered.clear();
        std::int32_t reach = 20000;
        for (int step = 0; step < 3000; ++step) {
            const int what = between(0, 99);
            if (what < 55 || entered.empty()) {
                // Now and then the drawing grows beyond what the tree was laid out over.
                if (between(0, 199) == 0)
                    reach += 20000;
                ZqElementsABC_t_* e = fresh();
                tree->box[e] = someBox(reach);
                tree->add(e);
                entered.push_back(e);
            } else if (what < 85) {
                // Moved, turned or drawn anew: entered again under its new box.
                ZqElementsABC_t_* e = entered[std::size_t(between(0, int(entered.size()) - 1))];
                tree->box[e] = someBox(reach);
                tree->add(e);
            } else if (what < 98) {
                const std::size_t at = std::size_t(between(0, int(entered.size()) - 1));
                tree->remove(entered[at]);
                entered.erase(entered.begin() + std::ptrdiff_t(at));
            } else {
                // A fresh picture: all at once over the region of the whole drawing.
                ZqRect_t_ picture;
                std::vector<std::pair<ZqElementsABC_t_*, ZqRect_t_>> all;
                for (ZqElementsABC_t_* e : entered) {
                    picture.add(tree->box[e]);
                    all.emplace_back(e, tree->box[e]);
                }
                tree->removeAllElements(picture, all.size());
                tree->addAll(all);
            }
            if (step % 50 == 49) {
                ASSERT_EQ(tree->getCount(), entered.size());
                ASSERT_EQ(faults(reach, 60), "") << "after step " << step;
            }
        }
        ASSERT_EQ(faults(reach, 500), "");
    }
}

}  // namespace
}  // namespace bldmodel
