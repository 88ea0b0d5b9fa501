/// The flags of elements that a turn or a mirror carried elsewhere: each that now covers another flag or goes over
/// the screen's edge gives way as a new flag does, and so again after an undo.
#include "mouse_net.h"
#include "pipecalc/net/example_net.h"
#include "shown_kinds.h"
#include "turning_dialogs.h"

#include <map>
#include <sstream>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqRect_t_;
using corelib::ZqVectorLong_t_;

class FlagsAfterTurn : public netview_tests::MouseNet<netview_tests::TurningDialogs> {
protected:
    /// Each pair of flags that overlap, and each flag of an element on the screen that goes over its edge.
    std::string faults() {
        std::ostringstream out;
        const std::map<std::uint32_t, ZqRect_t_> boxes = flagsById();
        const ZqRect_t_ screen = view->visibleArea();
        out << netview_tests::overlappingFlags(boxes);
        for (auto a = boxes.begin(); a != boxes.end(); ++a) {
            ZqElementsABC_t_* e = view->container().elements().getElem(a->first);
            std::uint16_t end = 0;
            const bldmodel::ZqPoint_t_ point =
                view->document().projectionStandard(e->getInscriptionStart(end, nullptr, 1));
            if (screen.isIn(point) && !screen.isIn(a->second))
                out << "the flag of " << a->first << " goes over the screen's edge\n";
        }
        return out.str();
    }
};

TEST_F(FlagsAfterTurn, TurnedOrMirroredAndTakenBackTheFlagsStandClearAndOnTheScreen) {
    const struct {
        const char* what;
        float angle;
        bool mirror;
    } cases[] = {{"turned by 90 degrees", 90, false}, {"turned by 270 degrees", 270, false}, {"mirrored", 0, true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString("haus%1").arg(n++);
        pipecalc::createExampleNet(folder.filePath(name + "_rcd.zq3"));
        openView(name);
        netview_tests::showEveryKind(*view);
        if (!view->container().installationInfo().bVisible)
            view->link().invertFlags();
        view->zoomAll();
        view->refresh();
        const std::map<std::uint32_t, ZqRect_t_> before = flagsById();
        ASSERT_EQ(faults(), "");

        // The whole net chosen with a rectangle over the view, turned about a point in its middle.
        const ZqRect_t_ screen = view->visibleArea();
        const auto at = [&](double x, double y) {
            const bldmodel::ZqPoint_t_ p(screen.x1 + std::int32_t((screen.x2 - screen.x1) * x),
                                         screen.y1 + std::int32_t((screen.y2 - screen.y1) * y));
            return ZqVectorLong_t_(view->document().getPointXYplane(p));
        };
        selectRectangle(at(0.01, 0.01), at(0.99, 0.99));
        ASSERT_GT(view->container().selected().getCount(), 10u);
        dialogs.turn.fAngle = c.angle;
        dialogs.turn.bMirror = c.mirror;
        dialogs.turn.bCopy = false;
        view->startMode(bldmodel::ZqMode_SelectRotMir);
        const ZqVectorLong_t_ grip = at(0.5, 0.5);
        level(grip);
        click(grip);
        moveTo(grip + ZqVectorLong_t_{2000, 0, 0});
        click(grip + ZqVectorLong_t_{2000, 0, 0});
        doubleClick(grip + ZqVectorLong_t_{2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        view->container().selected().clear();
        view->refresh();
        EXPECT_EQ(faults(), "");

        view->undo();
        view->refresh();
        EXPECT_EQ(faults(), "");
        EXPECT_EQ(flagsById().size(), before.size());
    }
}

}  // namespace
