// The value cell of a flag line: the value rounded to its item's decimals, with the item's unit behind it when the
// unit is switched on, and nothing at all where the element has no value to show.
#include "bldmodel/net/inscriptions.h"
#include "bldmodel/records/settings.h"

#include <gtest/gtest.h>

namespace bldmodel {
namespace {

ZqInfo_t_ nominalSize(bool unitOn) {
    ZqInfo_t_ info;
    info.eName = 1042;
    info.sUserName = QStringLiteral("DN");
    info.bUnitOn = unitOn;
    info.sUnitText = QStringLiteral("mm");
    return info;
}

TEST(InscriptionLines, AValueShowsItsUnitAndALineWithoutAValueShowsNoUnitAlone) {
    struct Case {
        const char* what;
        core::Variant value;
        bool unitOn;
        const char* shown;
    };
    const Case cases[] = {
        {"a number", core::Variant(15.0F), true, "15 mm"},
        {"a number, unit off", core::Variant(15.0F), false, "15"},
        {"a text", core::Variant(QStringLiteral("20")), true, "20 mm"},
        {"a result not held", core::Variant(), true, ""},
        {"an empty text", core::Variant(QString()), true, ""},
        {"blanks", core::Variant(QStringLiteral("   ")), true, ""},
        {"nothing, unit off", core::Variant(), false, ""},
    };
    for (const Case& c : cases) {
        Zq3dInscriptionContainer_t_ lines;
        lines.add(nominalSize(c.unitOn), c.value);
        ASSERT_EQ(lines.getCount(), 1U) << c.what << ": the line stays, with its caption";
        const Zq3dInscription_t_& line = lines.lines().front();
        EXPECT_EQ(line.aCell[0].sText, QStringLiteral("DN")) << c.what;
        EXPECT_EQ(line.aCell[1].sText, QString::fromLatin1(c.shown)) << c.what;
    }
}

}  // namespace
}  // namespace bldmodel
