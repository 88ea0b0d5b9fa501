/// The inscription and colour state read from a window's settings: tables by name number, the default colour
/// branch with its enumeration colours, the colour of a value by its conditions, and the switches.
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/net/inscription_settings.h"
#include "corelib/xml/document.h"
#include "net_fixture.h"
#include "support/support.h"

#include <gtest/gtest.h>

namespace {

using namespace bldmodel;
using bldmodel::testing::RecordingHost;

// Branches and leaves are addressed by number through the library's own name table, so a wrong
// number here still compiles and yields another name. A number without a text throws, as the
// XmlNames test shows.
QString key(std::int32_t n) {
    return ZqLinkContainer_t_::getXmlName(n);
}

/// A host that names the values of one enumeration: `named` of them among the first `asked`, and reports `count`.
struct EnumHost : RecordingHost {
    // The answer to the count question; it may be larger than the number of entries in `named`.
    std::int32_t count = 0;
    // The entries need not be consecutive: {0, 1, 3} leaves a gap at 2.
    std::vector<std::int32_t> named;
    // Counts each call, the one for the count included.
    int questions = 0;
    bool flagged = false;
    bool colored = false;
    QString getEnumName(std::int32_t, std::int32_t, std::int32_t entry) override {
        ++questions;
        // A negative entry is the question for the count, answered as a number in text form.
        if (entry < 0)
            return QString::number(count);
        // An empty text says that the entry has no name, so the asker has to go on to the next
        // number.
        return std::find(named.begin(), named.end(), entry) != named.end() ? QString("Wert %1").arg(entry) : QString();
    }
    void isFlaged(bool on) override { flagged = on; }
    void isColored(bool on) override { colored = on; }
};

struct Item {
    std::int32_t name;
    const char* type;
    // "?" stands for no unit type: such an item keeps its stored unit text, while "l1" with kind 4
    // is replaced by the service's "mm".
    const char* unitType = "?";
    std::int32_t unitKind = 0;
};
struct Kind {
    std::int32_t name;
    bool element;
    std::vector<Item> items;
};

/// A settings document with the given inscription lists (all entries in one element list each).
corelib::CZqXml settings(const std::vector<std::vector<Kind>>& lists, std::int32_t quick = -1, std::int16_t shown = 0) {
    // Writes the leaves in a fixed nesting: the top branch, the branch that holds the lists, then
    // for each list its head leaves and an element branch with the kinds and their items. `quick`
    // picks the quick info list and `shown` is the stored flag switch, where any value but 0
    // counts as on.
    corelib::CZqXml xml(100);
    xml.pushBranch(key(0));
    xml.addLeave(key(1), core::Variant(shown));
    xml.addLeave(key(2), core::Variant(std::int32_t(0)));
    xml.addLeave(key(3), core::Variant(quick));
    xml.pushBranch(key(4));
    for (const auto& list : lists) {
        xml.pushBranch(key(5));
        xml.addLeave(key(6), core::Variant(std::int16_t(-1)));
        xml.addLeave(key(7), core::Variant(std::int32_t(400)));
        xml.addLeave(key(8), core::Variant(std::int32_t(400)));
        xml.pushBranch(key(9));
        for (const Kind& kind : list) {
            // A kind's branch has the same name number as the top branch; only the nesting tells
            // the two apart.
            xml.pushBranch(key(0));
            // Truth is written as -1 and falsehood as 0, the form the flag switch also writes
            // back.
            xml.addLeave(key(10), core::Variant(std::int16_t(kind.element ? -1 : 0)));
            xml.addLeave(key(1), core::Variant(std::int16_t(-1)));
            xml.addLeave(key(11), core::Variant(kind.name));
            xml.addLeave(key(12), core::Variant(std::int32_t(0)));
            for (const Item& item : kind.items) {
                xml.pushBranch(key(13));
                xml.addLeave(key(1), core::Variant(std::int16_t(-1)));
                xml.addLeave(key(11), core::Variant(item.name));
                xml.addLeave(key(14), core::Variant(QString()));
                xml.addLeave(key(15), core::Variant(QString(item.type)));
                xml.addLeave(key(16), core::Variant(std::int16_t(-1)));
                xml.addLeave(key(17), core::Variant(QString(item.unitType)));
                xml.addLeave(key(18), core::Variant(item.unitKind));
                xml.addLeave(key(19), core::Variant(QString("stored")));
                // This text shows up again only where the reader does not replace it by the
                // service's unit.
                xml.addLeave(key(20), core::Variant(std::int32_t(2)));
                xml.popBranch();
            }
            xml.popBranch();
        }
        // Two branches were opened for the list, so two are closed; with one pop missing, the next
        // list would be nested in this one.
        xml.popBranch();
        xml.popBranch();
    }
    // The top branch and the one around the lists are still open. The reset takes the cursor back
    // to the start, where the readers look for the top branch.
    xml.reset();
    return xml;
}

// Names below 1000 go into the kernel table and names from 1000 on into the module table, each
// indexed by its distance from the start of the range.
TEST(InscriptionSettings, TablesFindEveryKindByItsNameInTheKernelOrModuleRange) {
    const std::vector<Kind> first{
        {0, true, {{1, "F", "l1", 4}}}, {1, true, {{2, "A"}}}, {1000, true, {}}, {1020, true, {{3, "F"}}}};
    const std::vector<Kind> kernelOnly{{0, true, {}}};
    corelib::CZqXml xml = settings({first, kernelOnly, first}, 2);
    EnumHost host;
    ZqInstallationInfo_t_ info;
    ZqInscriptionSettings_t_ s;
    s.initFlagDataPointer(xml, info, &host);

    ASSERT_EQ(info.aInscriptionList.size(), 3u);
    EXPECT_EQ(s.aFlagInfo.kernel.size(), 2u);
    // The table reaches up to the highest name: 1020 - 1000 gives index 20 and therefore 21
    // places, most of them empty.
    EXPECT_EQ(s.aFlagInfo.module.size(), 21u);
    EXPECT_EQ(s.aFlagInfo.find(1020)->eName, 1020);
    // 1005 lies within the table but its place is empty, 2000 lies behind its end; both answer
    // null.
    EXPECT_EQ(s.aFlagInfo.find(1005), nullptr);
    EXPECT_EQ(s.aFlagInfo.find(2000), nullptr);
    EXPECT_TRUE(s.aFlagInfo.find(1000)->aList.empty());
    // A unit type keeps the service's text; an item without one keeps what was stored.
    EXPECT_EQ(s.aFlagInfo.find(0)->aList[0].sUnitText, "mm");
    EXPECT_EQ(s.aFlagInfo.find(1)->aList[0].sUnitText, "stored");
    // Quick info from the third list.
    EXPECT_EQ(s.pListQuickInfo, &info.aInscriptionList[2]);

    // From 0 up the mode is the index of a list and -1 stands for the first list; -2 and -3 give
    // no list and an empty table.
    const struct {
        std::int32_t mode;
        const ZqElementInfoList_t_* list;
    } modes[] = {{-2, nullptr}, {-1, &info.aInscriptionList[0]}, {1, &info.aInscriptionList[1]}, {-3, nullptr}};
    for (const auto& m : modes) {
        // Only the mode changes here, so the quick info is set up anew from the lists already
        // read, without the XML.
        info.lQuickInfo = m.mode;
        s.initQuickInfoDataPointer(info);
        EXPECT_EQ(s.pListQuickInfo, m.list) << m.mode;
        EXPECT_EQ(s.aQuickInfo.isEmpty(), m.list == nullptr) << m.mode;
    }

    // A missing top branch stops the read with the check's text.
    corelib::CZqXml empty(100);
    try {
        s.initFlagDataPointer(empty, info, &host);
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_NE(QString(error.what()).indexOf("getFirstBranch"), -1) << error.what();
    }
}

// The stored 1 is read as on, so the first turn gives 0. The second gives -1 and not the 1 from
// the start, since truth is written back in one form only.
TEST(InscriptionSettings, TheFlagSwitchTurnsTheStoredValueAndTellsTheHost) {
    corelib::CZqXml xml = settings({{{0, true, {}}}}, -1, 1);
    EnumHost host;
    ZqInstallationInfo_t_ info;
    ZqInscriptionSettings_t_ s;
    s.invertVisibleFlag(xml, info, &host);
    EXPECT_FALSE(info.bVisible);
    EXPECT_FALSE(host.flagged);
    ASSERT_TRUE(xml.getFirstBranch(key(0)));
    EXPECT_EQ(xml.getLeave(key(1)).toInt(), 0);
    // The lookup above moved the cursor into the top branch, and the next call looks for that
    // branch from the start.
    xml.reset();
    s.invertVisibleFlag(xml, info, &host);
    EXPECT_TRUE(info.bVisible);
    EXPECT_TRUE(host.flagged);
    ASSERT_TRUE(xml.getFirstBranch(key(0)));
    EXPECT_EQ(xml.getLeave(key(1)).toInt(), -1);
}

TEST(XmlNames, EveryNamedNumberGivesItsTextAndNoOtherNumberHasOne) {
    // The text does not always follow the enumerator: one has a hyphen for the underscore, and the
    // type names are shortened.
    const std::pair<ZqXmlName_t_, const char*> cases[] = {
        {ZqXmlName_inscriptionInfo, "inscriptionInfo"},
        {ZqXmlName_prec, "prec"},
        {ZqXmlName_big, "big"},
        {ZqXmlName_windowCommon, "windowCommon"},
        {ZqXmlName_mouse3dZ, "mouse3dZ"},
        {ZqXmlName_symbol_description, "symbol-description"},
        {ZqXmlName_ElemType, "Elem"},
        {ZqXmlName_MutantType, "Mut"},
        {ZqXmlName_InfoDesc, "Info"},
        {ZqXmlName_Inf2Desc, "Inf2"},
        {ZqXmlName_CubePos, "CPos"},
        {ZqXmlName_CubeSize, "CSize"},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(key(name), QString(text)) << name;
    // Covers the number below the first name, the one right behind the last name and the end mark;
    // each must throw instead of giving an empty name.
    for (std::int32_t outside : {-1, ZqXmlName_CubeSize + 1, std::int32_t(ZqXmlName_LAST)})
        EXPECT_THROW(key(outside), std::exception) << outside;
}

TEST(ColorSettings, EnumerationColoursSpreadFromRedToBlueOverTheNamedValues) {
    // Value i of n gets i * 765 / (n - 1) with the fraction dropped: for five values 191.25
    // becomes 191 and 573.75 becomes 573. A single value gets 0, where the formula would divide by
    // zero.
    EXPECT_EQ(ZqInscriptionSettings_t_::enumColors(5), (std::vector<std::int32_t>{0, 191, 382, 573, 765}));
    EXPECT_EQ(ZqInscriptionSettings_t_::enumColors(3), (std::vector<std::int32_t>{0, 382, 765}));
    EXPECT_EQ(ZqInscriptionSettings_t_::enumColors(1), (std::vector<std::int32_t>{0}));
}

TEST(ColorSettings, TheDefaultBranchIsWrittenOnceAndReadBackIntoTheColourTables) {
    corelib::CZqXml xml = settings({{{0, false, {}}, {1000, true, {{1, "F"}, {2, "Enum"}, {3, "A"}}}}});
    EnumHost host;
    host.count = 3;
    // Value 2 has no name, so the search for three values has to go on to 3.
    host.named = {0, 1, 3};
    ZqInstallationInfo_t_ info;
    ZqColorElements_t_ colors;
    ZqInscriptionSettings_t_ s;
    s.initNames(xml, info, colors, &host, {});

    EXPECT_FALSE(colors.bVisible);
    EXPECT_EQ(colors.inNet.eType, ZqColorType_color);
    EXPECT_EQ(colors.inNet.lColor, ZqRainBowColor_black);
    EXPECT_EQ(colors.outNet.eType, ZqColorType_visible);
    ASSERT_EQ(colors.aColorList.size(), 2u);
    const ZqColorElementInfo_t_* pipe = s.aColorInfo.find(1000);
    ASSERT_NE(pipe, nullptr);
    ASSERT_EQ(pipe->aList.size(), 3u);
    const auto& number = pipe->aList[0].aConditionList;
    ASSERT_EQ(number.size(), 3u);
    // The conditions stand in the order small, same, big. The middle level of -1 means that no
    // single value has a colour of its own, and the colours blend between the outer two.
    EXPECT_EQ(number[0].lColor, 765);
    EXPECT_EQ(number[1].lColor, 383);
    EXPECT_EQ(number[1].fLevel, -1.0f);
    EXPECT_EQ(number[2].lColor, 0);
    const auto& enumerated = pipe->aList[1].aConditionList;
    ASSERT_EQ(enumerated.size(), 3u);
    // The level is the value's own number and not its position: the third named value is 3.
    EXPECT_EQ(enumerated[2].lEnumLevel, 3);
    // The enumeration drops the half of 382.5, while the middle colour of a number above is 383.
    EXPECT_EQ(enumerated[1].lColor, 382);
    EXPECT_EQ(pipe->aList[2].aConditionList.size(), 3u);
    // The colour-like list mirrors the flag list, visible where a colour item is.
    ASSERT_NE(s.pListColor, nullptr);
    EXPECT_EQ(s.pListColor->size(), 2u);
    EXPECT_FALSE((*s.pListColor)[1].bVisible);

    // A second call finds the branch and writes nothing.
    const QString before = xml.getCurBranchXML();
    s.initColorData(xml, info, &host);
    EXPECT_EQ(xml.getCurBranchXML(), before);
}

/// The steps of the colour branch that a net kind's container builds its settings with.
struct BranchLink : ZqLinkContainer_t_ {
    BranchLink() : ZqLinkContainer_t_(1) { settings().initXML(QString(), 100); }
    using ZqLinkContainer_t_::pushBranchBig;
    using ZqLinkContainer_t_::pushBranchNet;
    using ZqLinkContainer_t_::pushBranchSame;
    using ZqLinkContainer_t_::pushBranchSmall;
    using ZqLinkContainer_t_::readBranchNet;
};

TEST(ColorSettings, ConditionBranchesStayOpenForTheirLevelAndAreasReadBack) {
    BranchLink link;
    corelib::CZqXml& xml = link.settings();
    // The area's branch is closed again by the call itself, so the condition branches below come
    // to lie beside it and not inside.
    link.pushBranchNet(ZqXmlName_inNet, ZqColorType_fix);
    struct Case {
        void (ZqLinkContainer_t_::*push)();
        ZqXmlName_t_ name;
        std::int32_t color;
    };
    // The using declarations make the members reachable through BranchLink, but their pointers
    // keep the base class's type, which is why the field is declared with that class.
    const Case cases[] = {{&BranchLink::pushBranchSmall, ZqXmlName_small, ZqRainBowColor_blue},
                          {&BranchLink::pushBranchSame, ZqXmlName_same, ZqRainBowColor_green},
                          {&BranchLink::pushBranchBig, ZqXmlName_big, ZqRainBowColor_red}};
    for (const Case& c : cases) {
        (link.*c.push)();
        // The push has to leave its branch open for this leaf. The value differs from branch to
        // branch, so a level that landed elsewhere would be noticed on reading.
        xml.addLeave(key(ZqXmlName_level), core::Variant(std::int32_t(c.color + 1)));
        xml.popBranch();
    }
    xml.reset();
    for (const Case& c : cases) {
        ASSERT_TRUE(xml.getFirstBranch(key(c.name))) << c.color;
        EXPECT_EQ(xml.getLeave(key(ZqXmlName_color)).toInt(), c.color);
        EXPECT_EQ(xml.getLeave(key(ZqXmlName_level)).toInt(), c.color + 1) << "the level went into the branch";
        xml.popBranch();
    }
    ZqColorArea_t_ area;
    BranchLink::readBranchNet(xml, ZqXmlName_inNet, area);
    EXPECT_EQ(area.eType, ZqColorType_fix);
    // No colour was given to the push; the area comes back as black.
    EXPECT_EQ(area.lColor, ZqRainBowColor_black);
    EXPECT_TRUE(xml.getFirstBranch(key(ZqXmlName_small))) << "the read left the cursor where it found it";
    // The lookup in the line above went into the small branch, and the next read has to start from
    // the top.
    xml.reset();
    // The outer area was never written, and a missing branch is an error here, not a default.
    EXPECT_THAT(testing_support::errorOf([&] { BranchLink::readBranchNet(xml, ZqXmlName_outNet, area); }).description(),
                testing_support::HasText("ZQ_PARANOIA_CHECK"));
}

// Only 0 and 7 have names although the count is 4, so the search can never find enough and must
// end at its limit of 4 + 256 = 260 entries.
TEST(ColorSettings, AHostThatNamesTooFewValuesIsAskedABoundedNumberOfTimes) {
    corelib::CZqXml xml = settings({{{1000, true, {{2, "Enum"}}}}});
    EnumHost host;
    host.count = 4;
    host.named = {0, 7};
    ZqInstallationInfo_t_ info;
    ZqInscriptionSettings_t_ s;
    // Fills the lists in `info` from which the next call takes the kinds and items for the colour
    // branch.
    s.initFlagDataPointer(xml, info, &host);
    s.initColorData(xml, info, &host);
    // One question for the count, then at most n + 256 for the values.
    EXPECT_EQ(host.questions, 1 + 4 + ZqInscriptionSettings_t_::enumExtraQuestions);
    ZqColorElements_t_ colors;
    s.initColorDataPointer(xml, colors, &host, false);
    // A condition is made for each name found, not for each value counted.
    ASSERT_EQ(colors.aColorList[0].aList[0].aConditionList.size(), 2u);
}

TEST(ColorSettings, AValueTakesTheColourOfItsConditions) {
    ZqColorInfo_t_ number;
    number.eType = 1;
    // The fields are colour, text level, enumeration level and number level; which level is
    // compared depends on the type.
    number.aConditionList = {{765, {}, 0, 10}, {383, {}, 0, -1}, {0, {}, 0, 50}};
    // Between the outer levels the colour runs linearly: 20 lies a quarter of the way from 10 to
    // 50, so 765 - 191.25 gives 573 with the fraction dropped. At the levels and beyond them the
    // outer colours hold.
    const struct {
        float value;
        std::int32_t color;
    } blends[] = {{20, 573}, {5, 765}, {60, 0}, {10, 765}, {50, 0}};
    for (const auto& b : blends)
        EXPECT_EQ(ZqInscriptionSettings_t_::conditionColor(number, core::Variant(b.value), -7), b.color) << b.value;
    // Position 573 is (0, 192, 255) on the screen.
    EXPECT_EQ(Zq3dData_t_::getColorZqRainbow(573), 0 + 256 * 192 + 65536 * 255);

    // A middle level of 0 or more ends the blending, and all values between 10 and 50 get the one
    // middle colour.
    number.aConditionList[1].fLevel = 0;
    EXPECT_EQ(ZqInscriptionSettings_t_::conditionColor(number, core::Variant(20.0f), -7), 383) << "same colour";
    number.aConditionList[1].fLevel = -1;
    // Both outer levels are now 10, so a blend would divide by zero; the small colour is taken
    // first.
    number.aConditionList[2].fLevel = 10;
    EXPECT_EQ(ZqInscriptionSettings_t_::conditionColor(number, core::Variant(10.0f), -7), 765) << "no span";

    ZqColorInfo_t_ text;
    text.eType = 2;
    text.aConditionList = {{765, {}, 0, 0}, {383, "M", 0, 0}, {0, {}, 0, 0}};
    // Blanks at the end do not count, but one in front does: " M" sorts before "M" and gets the
    // small colour. Only the middle condition's text is compared.
    EXPECT_EQ(ZqInscriptionSettings_t_::conditionColor(text, core::Variant(QString("M  ")), -7), 383);
    EXPECT_EQ(ZqInscriptionSettings_t_::conditionColor(text, core::Variant(QString("L")), -7), 765);
    EXPECT_EQ(ZqInscriptionSettings_t_::conditionColor(text, core::Variant(QString("N")), -7), 0);
    EXPECT_EQ(ZqInscriptionSettings_t_::conditionColor(text, core::Variant(QString(" M")), -7), 765);

    ZqColorInfo_t_ enumerated;
    enumerated.eType = 7;
    enumerated.aConditionList = {{0, {}, 0, 0}, {382, {}, 1, 0}, {765, {}, 3, 0}};
    EXPECT_EQ(ZqInscriptionSettings_t_::conditionColor(enumerated, core::Variant(std::int32_t(3)), -7), 765);
    // Enumeration values must match exactly. 2 lies between the levels 1 and 3 but has no
    // condition, so the caller's fallback of -7 comes back.
    EXPECT_EQ(ZqInscriptionSettings_t_::conditionColor(enumerated, core::Variant(std::int32_t(2)), -7), -7);
}

}  // namespace
