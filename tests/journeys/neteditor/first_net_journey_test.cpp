/// A new net begun by a new user in the editor's window, by the pointer and the keys that xdotool moves, in the
/// isometric view the window opens with and in the plan: the root starts where it is clicked, Escape keeps the root
/// that waits for its turn, and the pair goes on from the turned root.
#include "editor_window.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "journeys/pointer.h"
#include "neteditor/main_window.h"
#include "netview/window_class.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using journeys::pointAt;
using journeys::xdo;

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class FirstNet : public journeys::EditorWindow {
protected:
    /// A new net of that name, with the raster of 0.1 m on.
    void newNet(const QString& name) {
        if (view().isOpen())
            view().container().resetFlag(bldmodel::ZqDataContainer_t_::Changed);
        ASSERT_TRUE(window->openNet(folder.filePath(name)));
        view().container().setFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        QTest::qWait(100);
    }
    /// The hint on the left of the status line.
    std::string hint() {
        const QList<QLabel*> labels = window->statusBar()->findChildren<QLabel*>();
        return labels.isEmpty() ? std::string() : labels.front()->text().toStdString();
    }
    std::vector<ZqElementsABC_t_*> all(std::uint32_t kind) {
        mode().undraw();
        std::vector<ZqElementsABC_t_*> out;
        for (ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == kind)
                out.push_back(e);
        return out;
    }
};

TEST_F(FirstNet, TheRootStartsWhereItIsClickedEscapeKeepsItAndThePairGoesOnFromIt) {
    for (const char* projection : {"Isometrie", "Draufsicht"}) {
        SCOPED_TRACE(projection);
        newNet(QString("klein_%1").arg(projection));
        pressTool(projection);
        pressTool("Bewegen in XYZ");
        const std::int32_t y = 2 * metre;

        // The first click of the new net puts the root's start under the pointer; the root waits for its turn.
        pressTool("Netzwurzel");
        const ZqVectorLong_t_ start(3 * metre, y, 0), end(3 * metre, y - metre / 5, 0);
        click(start);
        EXPECT_EQ(mode().getOld3d(), start);
        doubleClick(start);
        click(end);
        ASSERT_NE(mode().getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation), 0U) << hint();
        moveTo(end + ZqVectorLong_t_(-metre, 0, 0));
        EXPECT_EQ(hint(), "Klick: Drehung des Elements festlegen.");

        // Escape keeps the root as it is shown.
        xdo({"key", "Escape"});
        ASSERT_EQ(all(pipecalc::RcElem_ROOT).size(), 1U) << "the root stays";
        EXPECT_EQ(mode().getName(), bldmodel::ZqMode_Free);
        xdo({"key", "ctrl+z"});
        EXPECT_TRUE(all(pipecalc::RcElem_ROOT).empty()) << "one undo takes it back";

        // Drawn again and turned, the root hands over to the pair, which refuses nothing before the pointer moves
        // and then goes on from the root's supply point.
        pressTool("Netzwurzel");
        const ZqVectorLong_t_ again(8 * metre, y, 0), againEnd(8 * metre, y - metre / 5, 0);
        click(again);
        doubleClick(again);
        click(againEnd);
        click(againEnd + ZqVectorLong_t_(-metre, 0, 0));
        ASSERT_EQ(mode().getName(), pipecalc::RcMode_Double) << hint();
        EXPECT_FALSE(mode().isRedMouse()) << hint();
        const ZqVectorLong_t_ main = again + ZqVectorLong_t_(-4 * metre, 0, 0);
        click(main);
        doubleClick(main);
        pressTool("Frei");
        std::size_t joined = 0;
        for (ZqElementsABC_t_* pipe : all(pipecalc::RcElem_RR))
            if (pipe->open(0).pNeighbour && pipe->open(0).pNeighbour->getKind() == pipecalc::RcElem_ROOT) {
                ++joined;
                EXPECT_EQ(pipe->open(1).aPos.x, main.x);
            }
        EXPECT_EQ(joined, 2U) << "supply and return leave the root";
    }
}

}  // namespace
