// A calculation fills the flags' lines with values, and a flag grows with them: "Nennweite" alone becomes
// "Nennweite 15 mm". The flags the program placed are then placed anew for their new size, so that they still
// cover no other flag; the user's own flags stay where the user put them.
#include "pipecalc/net/example_net.h"

#include "random_edits.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using bldmodel::ZqElementsABC_t_;

class FlagsAfterARun : public netview_tests::RandomEdits {
protected:
    /// Shows the flags of every kind with the lines that a calculation fills: the nominal size and the mass flow.
    void showResultLines() {
        showFlagLines({pipecalc::RcFlagName_DN, pipecalc::RcFlagName_mReal}, true);
        view().refresh();
    }

    /// The flags on the picture that the program placed, each with its element's id and its box.
    std::vector<std::pair<std::uint32_t, bldmodel::ZqRect_t_>> programFlags() {
        const std::int16_t index = view().document().getInfoRectIndex();
        std::vector<std::pair<std::uint32_t, bldmodel::ZqRect_t_>> boxes;
        for (ZqElementsABC_t_* e : container().elements()) {
            const bldmodel::ZqDrawnInscription_t_& drawn = e->winData(view().document()).aInscriptions[0];
            const bldmodel::ZqRect_t_* r = e->getInscriptionRect(std::int16_t(0), index);
            if (r && r->isJustified() && !drawn.aLines.empty() && !drawn.bHidden &&
                !e->storedInscriptionRect(index == 1 ? 1 : 0).isJustified())
                boxes.emplace_back(e->getId(), *r);
        }
        return boxes;
    }

    std::string overlaps() { return netview_tests::overlappingFlags(programFlags()); }
};

TEST_F(FlagsAfterARun, TheFlagsTheProgramPlacedAreGivenRoomForTheValuesTheRunWroteIntoThem) {
    pipecalc::createExampleNet(folder.filePath("net_rcd.zq3"));
    open("net");
    view().zoomAll();
    showResultLines();
    ASSERT_FALSE(programFlags().empty());
    ASSERT_EQ(overlaps(), "") << "before the run";

    ASSERT_TRUE(calculate());
    EXPECT_EQ(overlaps(), "") << "after the run, with the values in the flags";
}

}  // namespace
