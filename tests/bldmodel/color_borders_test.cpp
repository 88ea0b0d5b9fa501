/// The border values of a colouring: the smallest and largest value that the elements in the net show as the first
/// line of their colour inscription.
#include "net_fixture.h"
#include "support/environment.h"

#include <gtest/gtest.h>

namespace bldmodel {
namespace {

using testing::NetWindow;
using testkinds::TestLabelledPipe;

// An element marked as out of the net stays in the window's list, so inNet decides only whether
// its value may count.
struct Labelled {
    core::Variant value;
    bool inNet = true;
};

/// Puts a labelled pipe per value into the window's list, without placing it.
void addLabelled(NetWindow& window, const std::vector<Labelled>& values) {
    // Each pipe is 2000 long and the next starts 4000 further on, so the pipes never touch.
    std::int32_t x = 0;
    for (const Labelled& v : values) {
        auto* pipe = new TestLabelledPipe({x, 0, 0}, {x + 2000, 0, 0}, v.value);
        x += 4000;
        pipe->setId(window.document.getNewId());
        if (!v.inNet)
            pipe->markNotInNet();
        window.container.elements().add(pipe);
    }
}

TEST(ColorBorders, TextsCompareByTheirCharactersAndNumbersByValueOverTheElementsInTheNet) {
    struct Case {
        const char* what;
        std::vector<Labelled> values;
        core::Variant min, max;  ///< as they come
        core::Variant wantMin, wantMax;
    };
    // The values left out of the net would win if they counted: "0" sorts before "A", and -100.0
    // lies below -2.
    const Case cases[] = {
        {"texts",
         {{QString("B")}, {QString("A")}, {QString("0"), false}, {core::Variant()}, {QString("C")}},
         {},
         {},
         QString("A"),
         QString("C")},
        {"numbers of every kind",
         {{3.5f}, {std::int32_t(-2)}, {-100.0, false}, {10.25}},
         {},
         {},
         std::int32_t(-2),
         10.25},
        {"bounds that came set are only widened", {{3.5f}, {4.0f}}, 5.0f, 100.0f, 3.5f, 100.0f},
        {"no element shows a value", {{core::Variant()}, {7.0f, false}}, {}, 2.0f, {}, 2.0f},
    };
    for (const Case& c : cases) {
        // A fresh window per case keeps the elements of one case out of the borders of the next.
        testing_support::Sandbox sandbox;
        NetWindow window(sandbox.folder.path());
        addLabelled(window, c.values);
        core::Variant min = c.min, max = c.max;
        // min and max go in as well as out: a preset 5.0 falls to 3.5, while a preset 100.0 stays
        // because 4.0 is smaller.
        window.container.elements().getColorBorderValues(window.document, min, max);
        // Emptiness is compared on its own, as the texts alone need not tell an empty variant from
        // an empty string.
        EXPECT_EQ(min.isEmpty(), c.wantMin.isEmpty()) << c.what;
        EXPECT_EQ(max.isEmpty(), c.wantMax.isEmpty()) << c.what;
        EXPECT_EQ(min.toString(), c.wantMin.toString()) << c.what;
        EXPECT_EQ(max.toString(), c.wantMax.toString()) << c.what;
    }
}

TEST(ColorBorders, TheWindowTakesTheNetsBordersOnlyWhenItHasBoth) {
    testing_support::Sandbox sandbox;
    NetWindow window(sandbox.folder.path());
    // The odd start value -7 shows that a refused call leaves min untouched.
    float min = -7, max = -7;
    EXPECT_FALSE(window.link.colorBorders(min, max));
    EXPECT_EQ(min, -7.0f);
    // The whole number 12 comes back as the float 12.0, and the -3.0 outside the net does not
    // become the minimum.
    addLabelled(window, {{std::int32_t(12)}, {0.5f}, {-3.0, false}});
    ASSERT_TRUE(window.link.colorBorders(min, max));
    EXPECT_EQ(min, 0.5f);
    EXPECT_EQ(max, 12.0f);
}

}  // namespace
}  // namespace bldmodel
