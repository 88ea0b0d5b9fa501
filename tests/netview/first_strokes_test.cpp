/// A new net drawn from nothing as a new user draws it, in the plan and in the isometric view, with the cursor moving
/// along the axes ("Bewegen in XYZ") and the raster on: where the first click puts a start, what the editor says while
/// the cursor still stands on a start just fixed, and what Escape keeps.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/link_container.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;

class FirstStrokes : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A fresh window on a new net in the projection, the cursor moving along the axes.
    void freshNet(const QString& name, std::int32_t projection) {
        openView(name);
        view->setProjectionKind(projection, 0, 0);
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        // The window installs its own warning sound.
        ZqModeABC_t_::pBeep = [] { ++beeps; };
        beeps = 0;
    }
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    QString hintText(std::int32_t hint) {
        QString tip, status;
        link().getUserInfo(hint, tip, status);
        return status;
    }

    static inline int beeps = 0;
};

const struct {
    const char* what;
    std::int32_t projection;
} views[] = {{"plan", bldmodel::ZqProjection_Top}, {"isometric", bldmodel::ZqProjection_Isometrie}};

// The first click into a new net has no start to count the axes from: it puts the start where it is clicked, at the
// height of the plane, on the raster, in either view and in the root, pipe and pair tools alike.
TEST_F(FirstStrokes, TheFirstClickOfANewNetPutsTheStartUnderThePointer) {
    const std::int32_t tools[] = {pipecalc::RcMode_Root, pipecalc::RcMode_PipeTo, pipecalc::RcMode_Double};
    for (const auto& v : views)
        for (const std::int32_t tool : tools) {
            SCOPED_TRACE(std::string(v.what) + " " + std::to_string(tool));
            freshNet(QString("first_%1_%2").arg(v.what).arg(tool), v.projection);
            view->startMode(tool);
            const ZqVectorLong_t_ at(3000, 2000, 0);
            // The pointer comes in from the side, as from the tool bar, and rests a hair off the raster point.
            moveTo(at + ZqVectorLong_t_(-1000, 600, 0));
            moveTo(at + ZqVectorLong_t_(30, -20, 0));
            EXPECT_EQ(mode().getCur3d(), at) << "the cursor under the pointer";
            click(at + ZqVectorLong_t_(30, -20, 0));
            EXPECT_EQ(mode().getOld3d(), at);
            doubleClick(at + ZqVectorLong_t_(30, -20, 0));
            EXPECT_EQ(mode().getOld3d(), at) << "the start fixed where it was clicked";
            view->startMode(bldmodel::ZqMode_Free);
        }
}

}  // namespace
