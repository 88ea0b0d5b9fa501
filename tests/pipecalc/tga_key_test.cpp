/*
 * Tests the functions that write, read and compare numbered levels in a key of 36 characters. Each
 * level has its fixed place, and one can be left open with question marks, which a comparison
 * takes as a match. Reading and comparing report trouble through return values, while setting
 * throws.
 */
#include "pipecalc/vdi/tga_key.h"

#include <gtest/gtest.h>

using namespace pipecalc;

namespace {

QString keyWith(std::initializer_list<std::pair<int, int>> levels, QString key = vdiZeroKey()) {
    for (const auto& [level, index] : levels)
        vdiSetKeyLevel(level, key, index);
    return key;
}

}  // namespace

TEST(TgaKey, LevelsLieAtTheirPlaces) {
    // Level 700 is four characters wide, so 12 is written as 0012 from offset 30 and the final two
    // characters stay 00; level 400 puts its 04 at offset 18.
    EXPECT_EQ(keyWith({{100, 2}, {110, 11}, {160, 3}, {200, 1}, {400, 4}, {700, 12}}),
              "021103010000000000040000000000001200");
    const QString key = keyWith({{760, 7}, {560, 99}, {700, 9999}});
    EXPECT_EQ(vdiGetKeyLevel(760, key), 7);
    EXPECT_EQ(vdiGetKeyLevel(560, key), 99);
    EXPECT_EQ(vdiGetKeyLevel(700, key), 9999);
}

TEST(TgaKey, ReadingMarksOpenUnknownAndBrokenLevels) {
    const QString key = keyWith({{500, tgaAnyValue}});
    EXPECT_EQ(key.mid(24, 2), "??");
    EXPECT_EQ(vdiGetKeyLevel(500, key), tgaAnyValue);
    EXPECT_EQ(vdiGetKeyLevel(123, key), tgaUnknownLevel);
    QString broken = key;
    broken[0] = u'A';
    EXPECT_EQ(vdiGetKeyLevel(100, broken), tgaNoNumber);
    EXPECT_EQ(vdiGetKeyLevel(100, "0"), tgaNoNumber);  // too short
    // A minus sign passes as part of the number, so this -1 is the value read from the third and
    // fourth characters.
    EXPECT_EQ(vdiGetKeyLevel(110, "00-1"), -1);
    EXPECT_EQ(vdiGetKeyLevel(100, "?1"), tgaNoNumber);  // half open is no number
}

TEST(TgaKey, SettingRefusesWhatDoesNotFit) {
    QString key = vdiZeroKey();
    EXPECT_THROW(vdiSetKeyLevel(100, key, 100), std::exception);
    EXPECT_THROW(vdiSetKeyLevel(700, key, 10000), std::exception);
    EXPECT_THROW(vdiSetKeyLevel(100, key, -1), std::exception);
    EXPECT_THROW(vdiSetKeyLevel(111, key, 1), std::exception);
    EXPECT_EQ(key, vdiZeroKey());
    QString empty;
    vdiSetKeyLevel(110, empty, 5);
    EXPECT_EQ(empty.size(), 36);
    EXPECT_EQ(vdiGetKeyLevel(110, empty), 5);
}

TEST(TgaKey, ComparisonTreatsOpenLevelsAsMatches) {
    const QString a = keyWith({{100, 2}, {110, 1}, {700, 3}});
    const QString b = keyWith({{100, 2}, {110, 1}, {700, 4}});
    const QString open = vdiProductPattern(2, 1);
    // The result is 1 for a match, 0 for a difference and -1 for a level that is unknown or
    // unreadable. The product comparison leaves out level 700 and the valve comparison counts it,
    // so a and b are one product but two valves.
    EXPECT_EQ(vdiCompareKeyLevel(700, a, b), 0);
    EXPECT_EQ(vdiCompareKeyLevel(700, a, open), 1);
    EXPECT_EQ(vdiCompareProductKeys(a, b), 1);
    EXPECT_EQ(vdiCompareValveKeys(a, b), 0);
    EXPECT_EQ(vdiCompareValveKeys(a, open), 1);
    EXPECT_EQ(vdiCompareProductKeys(a, keyWith({{110, 2}}, a)), 0);
    QString broken = a;
    broken[5] = u'x';  // level 160
    EXPECT_EQ(vdiCompareKeyLevel(999, a, b), -1);
    EXPECT_EQ(vdiCompareProductKeys(a, broken), -1);
    EXPECT_EQ(vdiCompareProductKeys(keyWith({{100, 3}}, a), broken), 0);  // stops before the broken level
}
