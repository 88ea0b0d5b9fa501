/*
 * Checks which compass directions a selection list offers for each combination of switches, by
 * filling a fresh collection and comparing its values in order and a few of its descriptions.
 */
#include "partscalc/rules/compass.h"

#include "support/support.h"

namespace partscalc {
namespace {

TEST(Compass, OffersTheDirectionsAskedForInClockwiseOrder) {
    const auto values = [](bool ground, bool eight, bool empty, bool horizontal) {
        datalink::CEnumsCollection entries;
        AddEnumsHimmelsrichtung(entries, ground, eight, empty, horizontal);
        QStringList found;
        for (const auto& [value, description] : entries.GetDicEnums())
            found << QString::number(value);
        return found.join(' ');
    };
    EXPECT_EQ(values(false, false, false, false), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16");
    EXPECT_EQ(values(false, true, false, false), "1 3 5 7 9 11 13 15");
    // With eight directions only the odd values stay, so NNO at 2 drops out. The extras are 0 for
    // the empty entry, 17 for horizontal and 19 for ground.
    EXPECT_EQ(values(true, true, true, true), "0 1 3 5 7 9 11 13 15 17 19");

    datalink::CEnumsCollection entries;
    AddEnumsHimmelsrichtung(entries, true, false, false, true);
    EXPECT_EQ(entries.GetDescription(2), "NNO");
    EXPECT_EQ(entries.GetDescription(17), "HO = Horizontal");
    EXPECT_EQ(entries.GetDescription(19), "ERD = erdreich berührt");
}

}  // namespace
}  // namespace partscalc
