/// The window's flag settings read from a settings document that lacks a branch the read needs: the read stops
/// with the check that names the missing branch, and the window is left with no flag tables.
#include "bldmodel/net/inscription_settings.h"
#include "bldmodel/net/xml_names.h"
#include "corelib/xml/document.h"
#include "support/support.h"

#include <gtest/gtest.h>

namespace {

using bldmodel::ZqXmlName_t_;

QString key(ZqXmlName_t_ n) {
    return bldmodel::xmlName(n);
}

/// A settings document that holds the inscription branch down to the level `depth` and nothing below: 0 holds
/// nothing, 1 the top branch with its leaves, 2 also the branch of all lists, 3 one list with its leaves, 4 its
/// list of kinds.
corelib::CZqXml cutAt(int depth) {
    corelib::CZqXml xml(100);
    if (depth >= 1) {
        xml.pushBranch(key(bldmodel::ZqXmlName_inscriptionInfo));
        xml.addLeave(key(bldmodel::ZqXmlName_visible), core::Variant(std::int16_t(1)));
        xml.addLeave(key(bldmodel::ZqXmlName_info), core::Variant(std::int32_t(0)));
        xml.addLeave(key(bldmodel::ZqXmlName_quickInfo), core::Variant(std::int32_t(-1)));
    }
    if (depth >= 2)
        xml.pushBranch(key(bldmodel::ZqXmlName_allInscription));
    if (depth >= 3) {
        xml.pushBranch(key(bldmodel::ZqXmlName_inscriptionList));
        xml.addLeave(key(bldmodel::ZqXmlName_frame), core::Variant(std::int16_t(-1)));
        xml.addLeave(key(bldmodel::ZqXmlName_screen), core::Variant(std::int32_t(400)));
        xml.addLeave(key(bldmodel::ZqXmlName_print), core::Variant(std::int32_t(400)));
    }
    if (depth >= 4)
        xml.pushBranch(key(bldmodel::ZqXmlName_inscriptionElemList));
    xml.reset();
    return xml;
}

TEST(InscriptionReading, AMissingBranchStopsTheReadWithTheCheckThatNamesItAndLeavesNoTables) {
    const std::pair<int, const char*> cases[] = {
        {0, "ZQ_PARANOIA_CHECK: (*pXml)->getFirstBranch(getXmlName(QUELLONLib::ZqXmlName_inscriptionInfo))"},
        {1, "ZQ_PARANOIA_CHECK: (*pXml)->getFirstBranch(getXmlName(QUELLONLib::ZqXmlName_allInscription))"},
        {2, "ZQ_PARANOIA_CHECK: (*pXml)->getFirstBranch(getXmlName(QUELLONLib::ZqXmlName_inscriptionList))"},
        {3, "ZQ_PARANOIA_CHECK: (*pXml)-> getFirstBranch(getXmlName(QUELLONLib::ZqXmlName_inscriptionElemList))"},
        {4, "ZQ_PARANOIA_CHECK: (*pXml)-> getFirstBranch(getXmlName(QUELLONLib::ZqXmlName_inscriptionInfo))"},
    };
    for (const auto& [depth, text] : cases) {
        SCOPED_TRACE(depth);
        corelib::CZqXml xml = cutAt(depth);
        bldmodel::ZqInstallationInfo_t_ info;
        bldmodel::ZqInscriptionSettings_t_ settings;
        EXPECT_EQ(testing_support::errorOf([&] { settings.initFlagDataPointer(xml, info, nullptr); })
                      .description()
                      .toStdString(),
                  text);
        EXPECT_EQ(settings.pListFlag, nullptr);
        EXPECT_EQ(settings.pListQuickInfo, nullptr);
        EXPECT_TRUE(settings.aFlagInfo.kernel.empty() && settings.aFlagInfo.module.empty());
        EXPECT_TRUE(settings.aQuickInfo.kernel.empty() && settings.aQuickInfo.module.empty());
        EXPECT_TRUE(info.aInscriptionList.empty()) << "no list was completed";
    }
    // Switching the flags on and off needs the top branch too.
    corelib::CZqXml empty = cutAt(0);
    bldmodel::ZqInstallationInfo_t_ info;
    bldmodel::ZqInscriptionSettings_t_ settings;
    EXPECT_EQ(
        testing_support::errorOf([&] { settings.invertVisibleFlag(empty, info, nullptr); }).description().toStdString(),
        cases[0].second);
}

}  // namespace
