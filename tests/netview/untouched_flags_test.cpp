/// A copy turned beside the net leaves the flags of the elements it did not touch where they stood; the copies'
/// flags find free places beside them or are left out, and show no results until the net is calculated again.
#include "corelib/messages/frame.h"
#include "mouse_net.h"
#include "netview/view_settings.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/first_start.h"
#include "pipecalc/net/example_net.h"
#include "shown_kinds.h"
#include "turning_dialogs.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqRect_t_;
using corelib::ZqVectorLong_t_;

class UntouchedFlags : public netview_tests::MouseNet<netview_tests::TurningDialogs> {};

TEST_F(UntouchedFlags, ACopyTurnedBy180DegreesLeavesTheOtherFlagsWhereTheyStood) {
    pipecalc::createExampleNet(folder.filePath("haus_rcd.zq3"));
    openView("haus");
    netview_tests::showEveryKind(*view);
    // The flags show what the calculation left: the pressure difference and the pressure left over.
    {
        netview::FlagSettings settings;
        ASSERT_TRUE(settings.read(view->link().settings()));
        for (std::vector<netview::FlagKind>& list : settings.lists)
            for (netview::FlagKind& kind : list)
                for (netview::FlagLine& line : kind.lines)
                    if (line.name == pipecalc::RcFlagName_pDiff || line.name == pipecalc::RcFlagName_pRest)
                        line.visible = kind.visible = true;
        settings.write(view->link().settings());
        view->link().reloadFlags();
    }
    if (!view->container().installationInfo().bVisible)
        view->link().invertFlags();
    pipecalc::createCatalogue(folder.filePath("Katalog_RC.zq3"));
    corelib::ZqFrame_t_ frame;
    pipecalc::RcCalc calc(view->container().elements(), frame,
                          pipecalc::readCatalogue(folder.filePath("Katalog_RC.zq3")));
    ASSERT_TRUE(calc.calc());
    view->zoomAll();
    view->refresh();
    const std::map<std::uint32_t, ZqRect_t_> before = flagsById();
    ASSERT_GT(before.size(), 10u);

    // The radiator 4.5 m along the south wall with its valves and the two pipes that feed it from the mains,
    // without the tees on the mains.
    const ZqVectorLong_t_ grip{9000, 1000, 600};
    view->container().selected().clear();
    for (ZqElementsABC_t_* e : view->container().elements()) {
        bool beside = e->getKind() != pipecalc::RcElem_RT && e->getKind() != pipecalc::RcElem_RGLA;
        for (std::uint16_t k = 0; k < e->getOpenCount() && beside; ++k)
            beside = e->open(k).aPos.x >= 8800 && e->open(k).aPos.x <= 11200;
        if (beside)
            view->container().selected().add(e->getId());
    }
    ASSERT_GE(view->container().selected().getCount(), 5);
    dialogs.turn.fAngle = 180;
    dialogs.turn.bMirror = false;
    dialogs.turn.bCopy = true;
    std::set<std::uint32_t> originals;
    for (ZqElementsABC_t_* e : view->container().elements())
        originals.insert(e->getId());
    view->startMode(bldmodel::ZqMode_SelectRotMir);
    level(grip);
    click(grip);
    const ZqVectorLong_t_ to = grip + ZqVectorLong_t_{-500, 2000, 0};
    moveTo(to);
    click(to);
    doubleClick(to);
    view->startMode(bldmodel::ZqMode_Free);
    view->container().selected().clear();
    ASSERT_EQ(std::size_t(view->container().elements().getCount()), originals.size() + 5) << "the copies are placed";
    view->refresh();

    const std::map<std::uint32_t, ZqRect_t_> after = flagsById();
    std::ostringstream moved;
    for (const auto& [id, box] : before) {
        const auto it = after.find(id);
        if (it == after.end())
            moved << id << " left out\n";
        else if (it->second != box)
            moved << id << " moved\n";
    }
    EXPECT_EQ(moved.str(), "");
    // The copies hold no result until the next calculation: their flags show the lines without values, as a new
    // element's, not the values of the pipes the originals were paired with.
    std::ostringstream held;
    for (ZqElementsABC_t_* e : view->container().elements())
        if (!originals.count(e->getId()))
            for (const auto& line : e->winData(view->document()).aInscriptions[0].aLines)
                if (!line.text.startsWith("Nummer") && line.text.contains(QRegularExpression("[0-9]")))
                    held << e->getId() << ": " << line.text.toStdString() << "\n";
    EXPECT_EQ(held.str(), "");

    view->undo();
    view->refresh();
    EXPECT_EQ(flagsById(), before);
}

}  // namespace
