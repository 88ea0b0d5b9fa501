/// The hit search of a view as the net fills it: the box round what it holds.
#include "bldmodel/net/search_list.h"
#include "net_fixture.h"

#include <gtest/gtest.h>

namespace bldmodel {
namespace {

TEST(SearchList, TheBoundingBoxGrowsWithWhatIsEnteredAndOnlyEmptyingTheListClearsIt) {
    testing_support::Sandbox sandbox;
    testing::NetWindow window(sandbox.folder.path());
    Zq2dSearchListABC_t_& search = *window.document.getSearchList();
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
    EXPECT_NE(both, first);
    EXPECT_EQ(search.getBondigBox(), both);
    window.erase(b->getId());
    EXPECT_EQ(search.getBondigBox(), both) << "removing does not shrink it";
    search.removeAllElements();
    EXPECT_FALSE(search.getBondigBox().isJustified());
}

}  // namespace
}  // namespace bldmodel
