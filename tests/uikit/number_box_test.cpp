/// The number box keeps what is typed, as the dialogs' tests show; its arrows and its width still follow the range
/// its field allows.
#include "uikit/input/number_box.h"

#include <QDoubleSpinBox>
#include <gtest/gtest.h>

namespace {

using uikit::NumberBox;

TEST(NumberBoxes, TheArrowsStayWithinTheRangeAndTheBoxIsAsWideAsItsRangeNeeds) {
    NumberBox box;
    box.setAllowedRange(0.01, 10);
    box.setDecimals(3);
    box.setSingleStep(0.05);
    box.setSuffix(" m");
    QDoubleSpinBox plain;
    plain.setRange(0.01, 10);
    plain.setDecimals(3);
    plain.setSuffix(" m");
    EXPECT_EQ(box.sizeHint(), plain.sizeHint());
    EXPECT_EQ(box.minimumSizeHint(), plain.minimumSizeHint());

    const struct {
        double from;
        int steps;
        double to;
    } cases[] = {{9.98, 1, 10}, {10, 1, 10}, {0.03, -1, 0.01}, {25, -1, 10}, {-3, 1, 0.01}, {5, 2, 5.1}};
    for (const auto& [from, steps, to] : cases) {
        box.setValue(from);
        box.stepBy(steps);
        EXPECT_DOUBLE_EQ(box.value(), to) << from << " " << steps;
    }
}

}  // namespace
