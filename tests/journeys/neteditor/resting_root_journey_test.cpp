/// A root placed in the editor's window by a hurried hand, with the pointer that xdotool moves: the pointer rests
/// where the root was clicked, so that no turn is shown yet, and the user presses Escape at once. The root stays, and
/// the status line beside the picture told no length of the way the click had placed meanwhile.
#include "editor_window.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "journeys/pointer.h"
#include "neteditor/main_window.h"
#include "netview/window_class.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include <QApplication>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using journeys::pointAt;
using journeys::xdo;

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class RestingRoot : public journeys::EditorWindow {
protected:
    /// The line under the picture that tells the cursor.
    QString line() {
        auto* label = window->findChild<QLabel*>(QStringLiteral("coordinates"));
        return label ? label->text() : QStringLiteral("no line");
    }
    std::size_t roots() {
        mode().undraw();
        std::size_t n = 0;
        for (ZqElementsABC_t_* e : view().container().elements())
            n += e->getKind() == std::uint32_t(pipecalc::RcElem_ROOT);
        return n;
    }
};

TEST_F(RestingRoot, EscapeRightAfterTheRootsClickKeepsTheRoot) {
    for (const char* projection : {"Isometrie", "Draufsicht"}) {
        SCOPED_TRACE(projection);
        if (view().isOpen())
            view().container().resetFlag(bldmodel::ZqDataContainer_t_::Changed);
        ASSERT_TRUE(window->openNet(folder.filePath(QString("eilig_%1").arg(projection))));
        view().container().setFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        pressTool(projection);
        pressTool("Bewegen in XYZ");
        pressTool("Netzwurzel");
        const ZqVectorLong_t_ start(3 * metre, 2 * metre, 0), end(3 * metre, 2 * metre - metre / 5, 0);
        click(start);
        doubleClick(start);
        moveTo(end);
        ASSERT_TRUE(line().contains(QStringLiteral("Länge"))) << line().toStdString();
        xdo({"click", "1"});
        ASSERT_NE(mode().getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation), 0U);
        ASSERT_TRUE(mode().isRedMouse()) << "no turn shown while the pointer rests";
        EXPECT_FALSE(line().contains(QStringLiteral("Länge"))) << line().toStdString();
        const std::size_t steps = view().container().undoStack().getCount();
        xdo({"key", "Escape"});
        EXPECT_EQ(mode().getName(), bldmodel::ZqMode_Free);
        EXPECT_EQ(roots(), 1U) << "the root stays";
        EXPECT_EQ(view().container().undoStack().getCount(), steps + 1);
        xdo({"key", "ctrl+z"});
        EXPECT_EQ(roots(), 0U) << "one undo takes it back";
    }
}

}  // namespace
