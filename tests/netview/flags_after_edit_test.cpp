/// An edit that changes the lines of some flags, as a branch that cuts a main and shortens its pipe, gives only those
/// flags their places anew: a flag whose element and lines the edit left alone stays where it stood, though a layout
/// of all the flags at once would put it elsewhere.
#include "mouse_net.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/net/example_net.h"
#include "scripted_dialogs.h"
#include "shown_kinds.h"

#include <map>
#include <sstream>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqRect_t_;

class FlagsAfterEdit : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// The example net fitted to the window, every kind's flag shown and the pipes' lengths among their lines.
    void openExampleNet() {
        pipecalc::createExampleNet(folder.filePath("haus_rcd.zq3"));
        openView("haus");
        netview::FlagSettings settings;
        ASSERT_TRUE(settings.read(view->link().settings()));
        for (auto& list : settings.lists)
            for (netview::FlagKind& kind : list) {
                kind.visible = kind.visible || kind.element;
                for (netview::FlagLine& line : kind.lines)
                    if (line.name == pipecalc::RcFlagName_Laenge)
                        line.visible = true;
            }
        settings.write(view->link().settings());
        view->link().reloadFlags();
        if (!view->container().installationInfo().bVisible)
            link().invertFlags();
        view->zoomAll();
    }

    /// The lines of every flag on the picture, by element.
    std::map<std::uint32_t, std::string> flagTexts() {
        flags();
        std::map<std::uint32_t, std::string> out;
        for (ZqElementsABC_t_* e : view->container().elements()) {
            std::string text;
            for (const auto& line : e->winData(view->document()).aInscriptions[0].aLines)
                text += line.text.toStdString() + '|';
            if (!text.empty())
                out.emplace(e->getId(), text);
        }
        return out;
    }
};

TEST_F(FlagsAfterEdit, ABranchCutIntoAMainMovesOnlyTheFlagsItChanged) {
    openExampleNet();
    view->zoomBy(0.8f);
    // A radiator placed beside one of the net's: its flags took their places among those that stood, where a
    // layout of all the flags at once would put others.
    const std::vector<ZqElementsABC_t_*> radiators = all(pipecalc::RcElem_RHK);
    ASSERT_GE(radiators.size(), 3u);
    const std::size_t shown = flags().size();
    placeRadiator(radiators[2]->open(0).aPos + Vector(0, 1000, 0), {1600, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_GT(flags().size(), shown);
    const std::map<std::uint32_t, ZqRect_t_> before = flagsById();
    const std::map<std::uint32_t, std::string> textsBefore = flagTexts();
    ASSERT_GE(before.size(), 20u);
    // The longest pipe along x is cut at its middle by a pipe going north.
    ZqElementsABC_t_* main = nullptr;
    for (ZqElementsABC_t_* pipe : all(pipecalc::RcElem_RR))
        if (pipe->open(0).aPos.y == pipe->open(1).aPos.y && pipe->open(0).aPos.z == pipe->open(1).aPos.z &&
            (!main || std::abs(pipe->open(1).aPos.x - pipe->open(0).aPos.x) >
                          std::abs(main->open(1).aPos.x - main->open(0).aPos.x)))
            main = pipe;
    ASSERT_TRUE(main);
    const std::uint32_t cut = main->getId();
    const Vector middle = (main->open(0).aPos + main->open(1).aPos) / 2;
    drawPipe(middle, middle + Vector(0, 1200, 0));

    const std::map<std::uint32_t, ZqRect_t_> after = flagsById();
    const std::map<std::uint32_t, std::string> textsAfter = flagTexts();
    ASSERT_NE(textsAfter.at(cut), textsBefore.at(cut)) << "the cut pipe's flag shows its new length";
    std::ostringstream moved;
    for (const auto& [id, box] : before) {
        const auto now = after.find(id);
        const auto text = textsAfter.find(id);
        if (now != after.end() && text != textsAfter.end() && text->second == textsBefore.at(id) && now->second != box)
            moved << "the flag of " << id << " moved, its lines unchanged\n";
    }
    EXPECT_EQ(moved.str(), "");
    EXPECT_EQ(netview_tests::overlappingFlags(flags()), "");
}

}  // namespace
