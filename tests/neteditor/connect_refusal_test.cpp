// The connect tool on a selection of radiators that are all joined already: the click on its button says why
// nothing is connected and hands over to the select mode, whose button is pressed, before the pointer has left the
// tool bar.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/mode.h"
#include "example_window.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QToolBar>

namespace {

using neteditor::ExampleWindow;

class ConnectRefusal : public ExampleWindow {};

TEST_F(ConnectRefusal, TheClickOnTheToolSaysWhyAndTheSelectModeTakesOver) {
    netview::NetView& v = view();
    for (bldmodel::ZqElementsABC_t_* e : v.container().elements())
        if (e->getKind() == std::uint32_t(pipecalc::RcElem_RHK))
            v.container().selected().add(e->getId());
    ASSERT_TRUE(v.container().hasSelected());
    auto* bar = window.findChild<QToolBar*>(QStringLiteral("drawBar"));
    QAction* connect = window.findChild<QAction*>(QStringLiteral("mode_connect"));
    ASSERT_TRUE(bar && connect);
    QCursor::setPos(bar->mapToGlobal(bar->rect().center()));
    connect->trigger();
    const bldmodel::ZqModeABC_t_* running = v.container().currentMode();
    ASSERT_TRUE(running);
    EXPECT_EQ(running->getName(), bldmodel::ZqMode_Select);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("outcome"))->text(),
              QStringLiteral("Es ist kein Verbraucher mit offenen Anschlüssen ausgewählt."));
    EXPECT_FALSE(connect->isChecked());
    EXPECT_TRUE(window.findChild<QAction*>(QStringLiteral("mode_select"))->isChecked());
}

}  // namespace
