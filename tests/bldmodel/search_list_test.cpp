/// The hit search of a view as the net fills it: the box round what it holds, where its leaves split, and which
/// leaves a search looks into.
#include "bldmodel/net/search_list.h"
#include "net_fixture.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace bldmodel {
namespace {

using testing_support::errorOf;
using testing_support::HasText;

/// A hit search over boxes given by the test. Its point test accepts every element it is asked about, so that a
/// point search shows which leaves it looked into.
class Boxes : public Zq2dSearchListABC_t_ {
public:
    using Zq2dSearchListABC_t_::Zq2dSearchListABC_t_;
    // The tree learns boxes only through this map. Its nodes keep their place as more are added,
    // so an address handed out by getRect stays good, and an element without an entry gets a
    // default box on first asking.
    std::map<ZqElementsABC_t_*, ZqRect_t_> box;

protected:
    // With `inside` set the element's box must lie wholly in the search rectangle; otherwise
    // touching it is enough.
    bool isFound(ZqElementsABC_t_* e, const ZqRect_t_& rect, bool inside) override {
        return inside ? rect.isIn(box[e]) : rect.intersect(box[e]);
    }
    bool isFound(ZqElementsABC_t_*, const ZqPoint_t_&) override { return true; }
    // An element here has one rectangle, number 0; a higher number is answered with nullptr.
    const ZqRect_t_* getRect(std::int16_t n, ZqElementsABC_t_* e) override { return n == 0 ? &box[e] : nullptr; }
};

// A tree over an otherwise unused document. `elements` owns what enter makes, the tree and `all`
// are given plain pointers to it, and the tree writes its hits into `found`, which is therefore
// declared before it.
class QuadTree : public ::testing::Test {
protected:
    testing_support::Sandbox sandbox;
    testing::NetWindow window{sandbox.folder.path()};
    ZqElementList_t_ found;
    ZqElementList_t_ all;
    std::unique_ptr<Boxes> tree = std::make_unique<Boxes>(window.document, &found);
    std::vector<std::unique_ptr<testkinds::TestRoot>> elements;

    // Ids count from 1 in the order of entering. The box is put into the map before the tree gets
    // the element, because the tree has no other way to ask for it.
    ZqElementsABC_t_* enter(const ZqRect_t_& box) {
        elements.push_back(std::make_unique<testkinds::TestRoot>());
        ZqElementsABC_t_* e = elements.back().get();
        e->setId(std::uint32_t(elements.size()));
        all.add(e);
        tree->box[e] = box;
        tree->add(e);
        return e;
    }
    /// `n` boxes of 10 × 10 units spread evenly over a rectangle from the origin, `width` by `height` units.
    void fill(std::int32_t n, std::int32_t width, std::int32_t height) {
        for (std::int32_t i = 0; i < n; ++i) {
            // Column i % 10 and row i / 10 % 10, multiplied before dividing so that the last box
            // ends on the edge: for a width of 20000 column 9 starts at 9 * 19990 / 9 = 19990 and
            // ends at 20000. Columns 0 to 4 start at 8884 or less and column 5 at 11105, so each
            // quarter gets 25 of a hundred boxes. Number 101 falls on the origin again.
            const std::int32_t x = (i % 10) * (width - 10) / 9, y = (i / 10 % 10) * (height - 10) / 9;
            enter(ZqRect_t_(x, y, x + 10, y + 10));
        }
    }
    std::vector<std::uint32_t> idsAt(const ZqPoint_t_& at) {
        // Cleared so that the ids returned are those of this search alone.
        found.clear();
        tree->find(at);
        std::vector<std::uint32_t> ids;
        for (ZqElementsABC_t_* e : found)
            ids.push_back(e->getId());
        return ids;
    }
    /// The regions the tree draws, and the diagonals of its leaves.
    std::pair<std::vector<std::string>, std::vector<std::string>> drawn() {
        // Only the entries of this drawing are to be sorted. Whatever does not begin with "poly"
        // is counted as a leaf's diagonal.
        window.screen.log.clear();
        tree->draw();
        std::vector<std::string> regions, leaves;
        for (const std::string& line : window.screen.log)
            (line.starts_with("poly") ? regions : leaves).push_back(line);
        return {regions, leaves};
    }
};

TEST_F(QuadTree, ALeafSplitsOnTheHundredAndFirstElementOnlyOverARegionWiderOrHigherThanTenThousand) {
    struct Case {
        std::int32_t width, height;
        std::size_t leaves;
    };
    // The first region is too large both ways, the second only in width, and the third lies
    // exactly on the limit, which is not yet enough to split.
    for (const Case c : {Case{20000, 20000, 4}, Case{100000, 4000, 4}, Case{10000, 10000, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        tree = std::make_unique<Boxes>(window.document, &found);
        fill(100, c.width, c.height);
        EXPECT_EQ(drawn().second.size(), 1u) << "a hundred stay in one leaf";
        // The 101st box lies round the centre and within the region of the hundred, so it is the
        // count that triggers the split and not a larger region.
        enter(ZqRect_t_(c.width / 2 - 5, c.height / 2 - 5, c.width / 2 + 5, c.height / 2 + 5));
        const auto [regions, leaves] = drawn();
        EXPECT_EQ(leaves.size(), c.leaves);
        // A split tree draws its root and four children, an unsplit one the root alone.
        EXPECT_EQ(regions.size(), c.leaves == 1 ? 1u : 5u);
    }
}

TEST_F(QuadTree, APointSearchLooksOnlyIntoTheLeavesWithinCatchingDistanceOfThePoint) {
    fill(100, 20000, 20000);
    // Across the centre: in all four quarters.
    const std::uint32_t middle = enter(ZqRect_t_(9000, 9000, 11000, 11000))->getId();
    // The split has happened by now, so this element has to find its way through the root into the
    // lower right leaf.
    ZqElementsABC_t_* farRight = enter(ZqRect_t_(19000, 19000, 19500, 19500));
    std::vector<std::uint32_t> rightDown = idsAt(ZqPoint_t_(15000, 15000));
    EXPECT_TRUE(std::ranges::count(rightDown, middle) == 1 && std::ranges::count(rightDown, farRight->getId()) == 1);
    EXPECT_EQ(rightDown.size(), 27u) << "the quarter's 25 boxes and the two entered after the split";
    EXPECT_EQ(std::ranges::count(idsAt(ZqPoint_t_(5000, 5000)), farRight->getId()), 0);
    // On the centre every quarter is asked, and each element is found once.
    const std::vector<std::uint32_t> centre = idsAt(ZqPoint_t_(10000, 10000));
    // The element across the centre sits in four leaves, yet the count is 102 and not 105: hits
    // are not repeated.
    EXPECT_EQ(centre.size(), elements.size());
    EXPECT_EQ(idsAt(ZqPoint_t_(30000, 30000)).size(), 0u) << "outside the tree";
}

TEST_F(QuadTree, AfterASplitTheOuterChildrenGrowWithTheDrawingAndTheInnerOnesStay) {
    // The 101st box makes the tree split over 0 to 20000 both ways. It lies at the origin, in the
    // upper left quarter, and so adds nothing to the count for the lower left one.
    fill(101, 20000, 20000);
    enter(ZqRect_t_(-5000, 15000, -4000, 16000));  // far left, in the lower half
    const auto [regions, leaves] = drawn();
    ASSERT_EQ(regions.size(), 5u);
    // The root and its lower left child reach out to x = -5000; the right children do not.
    EXPECT_EQ(std::ranges::count_if(regions, [](const std::string& r) { return r.starts_with("poly (-5000,"); }), 2);
    EXPECT_EQ(idsAt(ZqPoint_t_(-4500, 15500)).size(), 1u + 25u) << "found in the lower left leaf";
    // The root now reaches this point, but none of its leaves does, so the search comes back
    // empty.
    EXPECT_EQ(idsAt(ZqPoint_t_(-4500, 5000)).size(), 0u) << "the upper left leaf did not grow to the left";
}

TEST_F(QuadTree, ElementsKeptOutOfTheHitSearchAreNeverEntered) {
    auto helper = std::make_unique<testkinds::TestRoot>();
    helper->setWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList);
    tree->box[helper.get()] = ZqRect_t_(0, 0, 10, 10);
    tree->add(helper.get());
    // Both ways in, one by one and as a batch, have to respect the flag; the element has a valid
    // box, so only the flag can keep it out.
    tree->addAll({{helper.get(), ZqRect_t_(0, 0, 10, 10)}});
    EXPECT_EQ(tree->getCount(), 0u);
    EXPECT_FALSE(tree->getBondigBox().isJustified());
    EXPECT_TRUE(idsAt(ZqPoint_t_(5, 5)).empty());
}

TEST_F(QuadTree, EmptyingASplitTreeDropsItsChildrenAndKeepsItsRegion) {
    fill(101, 20000, 20000);
    // The root's outline is drawn first. It is kept as text to compare with the outline after
    // emptying.
    const std::string region = drawn().first.front();
    tree->removeAllElements();
    EXPECT_EQ(drawn().first, std::vector<std::string>{region});
    EXPECT_FALSE(tree->getBondigBox().isJustified());
    enter(ZqRect_t_(100, 100, 110, 110));
    EXPECT_EQ(drawn().second.size(), 1u);
    // The point is far from the small box at 100. The hit comes from the point test that accepts
    // everything, and so proves that this leaf was looked into.
    EXPECT_EQ(idsAt(ZqPoint_t_(15000, 15000)).size(), 1u) << "the one leaf covers the old region";
}

TEST_F(QuadTree, TheConsistencyTestNamesAnElementTheNetDoesNotKnow) {
    fill(101, 20000, 20000);
    EXPECT_NO_THROW(tree->test(&all));
    // The element leaves only the list of known ones; the tree still holds it, which is the
    // mismatch the test has to name.
    all.remove(elements[40].get(), false);
    EXPECT_THAT(errorOf([&] { tree->test(&all); }).description(), HasText("ZQ_UNREACH: unknown element"));
}

TEST(SearchList, TheBoundingBoxGrowsWithWhatIsEnteredAndOnlyEmptyingTheListClearsIt) {
    testing_support::Sandbox sandbox;
    testing::NetWindow window(sandbox.folder.path());
    Zq2dSearchListABC_t_& search = *window.document.getSearchList();
    // Starts from an empty list whatever the window has entered before, so that the box is that of
    // the pipes alone.
    search.removeAllElements();
    EXPECT_FALSE(search.getBondigBox().isJustified());
    ZqElementsABC_t_* a = window.pipe({0, 0, 0}, {4000, 0, 0});
    ASSERT_TRUE(a);
    const ZqRect_t_ first = a->winData(window.document).aBox;
    ASSERT_TRUE(first.isJustified());
    EXPECT_EQ(search.getBondigBox(), first);
    ZqElementsABC_t_* b = window.pipe({0, 8000, 0}, {4000, 8000, 3000});
    ASSERT_TRUE(b);
    ZqRect_t_ both = first;
    both.add(b->winData(window.document).aBox);
    // Without this the comparisons with `both` would also hold if the second pipe had never
    // widened the box.
    EXPECT_NE(both, first);
    EXPECT_EQ(search.getBondigBox(), both);
    window.erase(b->getId());
    EXPECT_EQ(search.getBondigBox(), both) << "removing does not shrink it";
    search.removeAllElements();
    EXPECT_FALSE(search.getBondigBox().isJustified());
}

}  // namespace
}  // namespace bldmodel
