/*
 * Writes the lists of valve kinds and valve types to side files and reads them back, checking what
 * survives. Both lists keep their entries sorted and compare codes without regard to letter case.
 */
#include "pipecalc/automation/convert/valve_kinds.h"
#include "support/support.h"

#include <QFile>

using namespace pipecalc;

namespace {

RcArmaturenTyp_t_ type(const char* maker, const char* kind, const char* code, std::int32_t number) {
    RcArmaturenTyp_t_ record;
    record.sHerst = maker;
    record.sArt = kind;
    record.sTyp = code;
    record.nNumber = number;
    record.sDesc = "Thermostatventil";
    // A value other than 0, so that the 0 read back below shows that the side file does not hold
    // it.
    record.eVdiType = 1;
    return record;
}

}  // namespace

TEST(ValveKinds, SideFilesKeepCodesAndNumbers) {
    const QString path = testing_support::tempPath("netz");
    RcArmaturenArtList_t_ kinds;
    kinds.readFile(path);
    EXPECT_EQ(kinds.size(), 0u);

    kinds.insert(type("OV", "TV", "", 2));
    kinds.insert(type("DA", "RV", "", 1));
    EXPECT_FALSE(kinds.insert(type("da", "rv", "", 9)));  // the same kind in other letters
    kinds.writeFile(path);
    QFile file(path + "_a");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Three lines for a kind: maker, kind and number, each code followed by a blank. DA comes
    // first although OV was inserted before it.
    EXPECT_EQ(file.readAll(), QByteArray("DA \nRV \n1\nOV \nTV \n2\n"));

    RcArmaturenArtList_t_ back;
    back.readFile(path);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.begin()->nNumber, 1);
    EXPECT_EQ(back.begin()->sDesc.trimmed(), "");
    EXPECT_EQ(back.begin()->eVdiType, 0);

    RcArmaturenTypList_t_ types;
    types.insert(type("OV", "TV", "B", 4));
    types.insert(type("OV", "TV", "A", 3));
    types.insert(type("DA", "ZZ", "Z", 5));
    types.writeFile(path);
    RcArmaturenTypList_t_ typesBack;
    typesBack.readFile(path);
    ASSERT_EQ(typesBack.size(), 3u);
    std::vector<std::int32_t> order;
    for (const RcArmaturenTyp_t_& t : typesBack)
        order.push_back(t.nNumber);
    EXPECT_THAT(order, testing::ElementsAre(5, 3, 4));
    // The three codes alone decide the match: the number 0 asked for is ignored and the stored 4
    // comes back.
    const RcArmaturenTyp_t_* found = typesBack.find(type("ov", "tv", "b", 0));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->nNumber, 4);
}
