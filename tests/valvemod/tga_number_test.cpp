/*
 * Checks how numbers are written into and read from a fixed-length digit string: width, zero
 * padding, the -1 for text that gives no number, and the errors for unknown parts. The starts in
 * the cases count from 1, QString indices from 0.
 */
#include "valvemod/rules/tga_number.h"

#include "support/support.h"

#include <gtest/gtest.h>

using namespace valvemod;

namespace {

TEST(TgaNumber, APartIsWrittenRightAlignedAndCutToItsWidth) {
    struct Case {
        int part;
        core::Variant value;
        int start;
        QString written;
    };
    // 123 in a width of two keeps its leading digits, "12".
    for (const Case& c :
         {Case{15, 50, 31, "0050"}, Case{2, 7, 5, "07"}, Case{2, 123, 5, "12"}, Case{16, 3, 35, "03"}}) {
        const QString number = setVdiOTgaPart(newTgaNumber(), c.part, c.value);
        EXPECT_EQ(number.size(), tgaLength);
        EXPECT_EQ(number.mid(c.start - 1, c.written.size()), c.written);
        // With the written characters taken out, the rest must still be zeros: the write touched
        // no other part.
        EXPECT_EQ(QString(number).remove(c.start - 1, c.written.size()).count(u'0'), tgaLength - c.written.size());
    }
}

TEST(TgaNumber, APartThatIsNoNumberOrMissingReadsMinusOne) {
    const QString number = "0201AB00000000000000000000000000150001";
    EXPECT_EQ(getVdiOTgaPart(number, 0), 2);
    EXPECT_EQ(getVdiOTgaPart(number, 2), -1);
    EXPECT_EQ(getVdiOTgaPart("0201", 15), -1);
    // Index 30 is position 31, where part 15 starts, so the DN comes from those four digits.
    EXPECT_EQ(getTgaPart(newTgaNumber().replace(30, 4, "0015"), ValvePart_DN), 15);
}

TEST(TgaNumber, UnknownPartsAreRefused) {
    int start = 0;
    int length = 0;
    EXPECT_EQ(testing_support::errorOf([&] { getVdiOTgaPos(17, start, length); }).description(),
              "unknown ZqVdiOTgaPart");
    EXPECT_EQ(testing_support::errorOf([] { getTgaPart(newTgaNumber(), 9); }).description(), "unknown ValvePart");
    EXPECT_EQ(testing_support::errorOf([] { getValveFlagPart(ValvePart_Zubehoer); }).description(),
              "unknown ValvePart");
}

}  // namespace
