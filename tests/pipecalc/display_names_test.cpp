/// The display names of the pipe net's items: flag names, enumerations, colourings and hints, known before any net
/// is read.
#include "bldmodel/document/mode.h"
#include "bldmodel/net/virtual_elements.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/net/default_labels.h"
#include "pipecalc/net/display_names.h"
#include "pipecalc/net/link_container.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace pipecalc;

TEST(DisplayNames, EveryFlagOfTheNetHasItsOwnGermanName) {
    std::set<QString> seen;
    for (std::int32_t flag = pipecalc::rcFlagNameFirst; flag <= pipecalc::rcFlagNameLast; ++flag) {
        const QString name = flagName(flag);
        SCOPED_TRACE(flag);
        ASSERT_FALSE(name.isEmpty());
        // Display names, not identifiers.
        EXPECT_FALSE(name.contains('_'));
        seen.insert(name);
    }
    // Only "Komponente" names both the component kind and its line.
    EXPECT_EQ(seen.size(), std::size_t(pipecalc::rcFlagNameLast - pipecalc::rcFlagNameFirst + 1 - 1));
    EXPECT_EQ(flagName(pipecalc::RcFlagName_ALL), "Alle");
    EXPECT_EQ(flagName(pipecalc::RcFlagName_Nr), "Nummer");
    EXPECT_EQ(flagName(pipecalc::RcFlagName_yy_x_zz), "Abmessung");
    EXPECT_EQ(flagName(pipecalc::RcFlagName_DruckabVor), "Druckabfall (Vorgabe)");
    EXPECT_EQ(flagName(pipecalc::rcFlagNameLast + 1), QString());
    EXPECT_EQ(flagName(999), QString());
}

TEST(DisplayNames, EveryEnumeratedLineCountsAndNamesAllItsValues) {
    // Each line a new window offers as an enumeration must answer the count and then every value up to it,
    // else its colouring loop finds fewer names than it was promised.
    std::set<std::int32_t> enumParts;
    for (const pipecalc::RcLabelEntry& entry : pipecalc::defaultLabelEntries())
        for (const pipecalc::RcLabelPart& part : entry.parts)
            if (part.type == "Enum")
                enumParts.insert(part.flag);
    ASSERT_FALSE(enumParts.empty());
    for (std::int32_t part : enumParts) {
        SCOPED_TRACE(flagName(part).toStdString());
        bool ok = false;
        const int n = enumName(part, -1).toInt(&ok);
        ASSERT_TRUE(ok);
        ASSERT_GE(n, 2);
        for (int e = 0; e < n; ++e)
            EXPECT_FALSE(enumName(part, e).isEmpty()) << e;
        EXPECT_TRUE(enumName(part, n).isEmpty());
        EXPECT_TRUE(enumName(part, -2).isEmpty());
    }
    EXPECT_EQ(enumName(pipecalc::RcFlagName_Mass_Art, 1), "ideal");
    EXPECT_EQ(enumName(pipecalc::RcFlagName_Laenge, -1), QString());
}

TEST(DisplayNames, ColouringsAndHintsAreNamed) {
    for (const pipecalc::RcColorDesc& desc : pipecalc::defaultColorDescs())
        EXPECT_FALSE(colorDescName(desc.criterion).isEmpty()) << desc.criterion;
    EXPECT_EQ(colorDescName(pipecalc::RcColorName_DN + 1), QString());

    std::vector<std::int32_t> hints;
    for (std::int32_t h = 0; h <= 59; ++h)
        hints.push_back(h);
    for (std::int32_t h = 5000; h <= 5007; ++h)
        hints.push_back(h);
    for (std::int32_t h : hints) {
        QString tip, status;
        userHint(h, tip, status);
        EXPECT_FALSE(tip.isEmpty()) << h;
        EXPECT_FALSE(status.isEmpty()) << h;
        // In a mode that shows the selection the count follows the status text straight on.
        EXPECT_FALSE(status.back().isDigit()) << h;
    }
    QString tip = "alt", status = "alt";
    userHint(60, tip, status);
    EXPECT_TRUE(tip.isEmpty() && status.isEmpty());
}

TEST(DisplayNames, ThePipeNetsWindowNamesTheHintsOfItsModesBeforeAnyNetIsRead) {
    RcLinkContainer_t_ link;
    QString tip, status;
    link.getUserInfo(bldmodel::ZqUserInfo_K_MoveWinStart, tip, status);
    EXPECT_EQ(tip, "Ansicht verschieben");
}

}  // namespace
