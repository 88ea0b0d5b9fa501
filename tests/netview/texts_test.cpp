/// The names the view gives the model when it asks its host, before any net is read.
#include "bldmodel/net/virtual_elements.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/flag_names.h"

#include <gtest/gtest.h>

namespace {

using namespace netview;

// Checks a freshly constructed NetView, on which open is never called, for the exact German texts
// it returns, so these lookups must work without a loaded net.
TEST(ViewTexts, TheViewAnswersTheModelsQuestionsBeforeAnyNetIsRead) {
    NetView view;
    // The base reference limits the calls below to what ViewHost itself declares.
    bldmodel::ViewHost& host = view;
    EXPECT_EQ(host.getFlagName(pipecalc::RcFlagName_RHK), "Heizkörper");
    EXPECT_EQ(host.getFlagNameShort(pipecalc::RcFlagName_RHK), "Heizkörper");
    EXPECT_EQ(host.getFlagName(bldmodel::ZqFlagName_UniversalPipe), "Universalrohr");
    // With -1 as the last argument the answer is a number in text form, while 2 gives the name of
    // one value.
    EXPECT_EQ(host.getEnumName(pipecalc::RcFlagName_RHK, pipecalc::RcFlagName_HkArt, -1), "4");
    EXPECT_EQ(host.getEnumName(pipecalc::RcFlagName_RHK, pipecalc::RcFlagName_HkArt, 2), "Plattenheizkörper");
    EXPECT_EQ(host.getColorDescName(pipecalc::RcColorName_Geschw), "Geschwindigkeit");
    EXPECT_EQ(host.getElementName(pipecalc::RcElem_RR, 1), "Rohr");
}

}  // namespace
