// A recorded run whose last edit draws a boiler along two pipes that meet in a straight run without being one
// pipe. Its first opening divides the northern pipe, whose piece is then united with the southern one, the pipe its
// second opening was to divide: that opening must not be tied to the pipe that was taken in.
#include "pipecalc/net/example_net.h"

#include "random_edits.h"

#include <gtest/gtest.h>

namespace {

using netview_tests::RandomEdits;

TEST_F(RandomEdits, ABoilerAlongTwoPipesTiesItsSecondOpeningToThePipeStillThere) {
    pipecalc::createExampleNet(folder.filePath("haus7118_rcd.zq3"));
    open("haus7118");
    ASSERT_FALSE(netElements().empty());
    showPartnerLines(true);
    bothMoveModes = true;
    EXPECT_TRUE(run(7118, 216));
}

}  // namespace
