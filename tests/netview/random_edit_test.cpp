// Random edits through the mouse and the keys, on the example net and on a net drawn from every kind of the tool
// bar, on the raster, some in the free plane and some along the axes. After each edit the net must hang together, name
// no missing neighbour, and undo and redo must give the bytes of the net file and of the settings file before and after
// it. A failing run prints the seed and the edits that lead to it. OMNIVAR_RANDOM_EDIT_SEEDS ("1,2,3" or a count "20x")
// and OMNIVAR_RANDOM_EDITS (per seed) make long runs; OMNIVAR_RANDOM_EDIT_KINDS ("Pipe,Move,Delete") draws from fewer
// kinds of edit than all.
#include "pipecalc/net/example_net.h"

#include "random_edits.h"

#include <gtest/gtest.h>

namespace {

using netview_tests::RandomEdits;
using netview_tests::RunSize;
using netview_tests::runSize;

TEST_F(RandomEdits, OnTheExampleNet) {
    const RunSize size = runSize();
    for (unsigned seed : size.seeds) {
        pipecalc::createExampleNet(folder.filePath(QString("haus%1_rcd.zq3").arg(seed)));
        open(QString("haus%1").arg(seed));
        ASSERT_FALSE(netElements().empty());
        // The pictures after a calculation show the partner's values in the flags and the colouring.
        showPartnerLines(true);
        bothMoveModes = true;
        if (!run(seed, size.edits))
            return;
    }
}

TEST_F(RandomEdits, OnANetOfEveryKindOfTheToolBar) {
    const RunSize size = runSize();
    for (unsigned seed : size.seeds) {
        // The net holds one element of every kind the tool bar places, drawn, saved and opened anew, so that the
        // run's undo begins with all of them; the edits then place one more of each kind and go on at random.
        open(QString("kinds%1").arg(seed));
        drawEveryKind();
        ASSERT_EQ(missingKinds(), "");
        ASSERT_EQ(faults(), "");
        ASSERT_TRUE(view().save());
        open(QString("kinds%1").arg(seed));
        ASSERT_EQ(missingKinds(), "");
        showPartnerLines(true);
        bothMoveModes = true;
        if (!run(seed, size.edits, everyKindOfTheToolBar()))
            return;
    }
}

// A run that crashed once: its last edit deletes a selection whose tee a pipe's removal had destroyed while the
// selection mode still listed it as found.
TEST_F(RandomEdits, ADeletedTeeLeavesTheModesFoundList) {
    pipecalc::createExampleNet(folder.filePath("haus15_rcd.zq3"));
    open("haus15");
    asRecorded = true;
    dialogs.cancelEveryChoice = true;
    EXPECT_TRUE(run(15, 92));
}

// A run that broke the net: its last edit places a radiator where a special radiator's valve stands, the fitting of
// the radiator's return finds the special radiator's body as its partner, and a copy of the body with a connection
// moved took the body's place apart from its valve.
TEST_F(RandomEdits, AConsumerFoundAsThePartnerOfAReturnKeepsItsConnections) {
    pipecalc::createExampleNet(folder.filePath("haus9_rcd.zq3"));
    open("haus9");
    EXPECT_TRUE(run(9, 308));
}

// A run that stopped the program's mode change: its last edit places a mixer where it may not replace the element it
// stands on. The refused mixer had taken that element's id for the replacing, and the preview drawn with it met the
// element in the net.
TEST_F(RandomEdits, ARefusedMixerKeepsNoIdOfTheElementItWouldReplace) {
    open("kinds464552875");
    drawEveryKind();
    ASSERT_TRUE(view().save());
    open("kinds464552875");
    showPartnerLines(true);
    bothMoveModes = true;
    EXPECT_TRUE(run(464552875, 204, everyKindOfTheToolBar()));
}

}  // namespace
