#include "platform/core/small_array.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace core {
namespace {

using Array = SmallArray<int, 3>;

Array filled(int count, int first) {
    Array a;
    for (int i = 0; i < count; ++i)
        a.append(first + i);
    return a;
}

std::vector<int> values(const Array& a) {
    return {a.begin(), a.end()};
}

// Arrays moved onto each other in every combination of inline and heap room. The leak check of the sanitizer
// build sees a heap block that the target held before and lost.
TEST(SmallArray, MovedOntoAnotherItTakesItsPlaceAndTheOtherStaysUsable) {
    for (const int targetSize : {0, 2, 5, 40}) {
        for (const int sourceSize : {0, 3, 4, 50}) {
            SCOPED_TRACE(testing::Message() << targetSize << " <- " << sourceSize);
            Array target = filled(targetSize, 100);
            Array source = filled(sourceSize, 1);
            target = std::move(source);
            std::vector<int> expected(static_cast<std::size_t>(sourceSize));
            std::iota(expected.begin(), expected.end(), 1);
            EXPECT_EQ(values(target), expected);
            EXPECT_TRUE(source.isEmpty());
            source.append(7);
            EXPECT_EQ(values(source), std::vector<int>{7});
            target = filled(6, 10);
            EXPECT_EQ(target.size(), 6);
        }
    }
}

}  // namespace
}  // namespace core
