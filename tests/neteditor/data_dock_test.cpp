/// The data form closed by its button comes back into view when the user asks for an element's data, by "Zeigen"
/// or from the strand list: the data would otherwise fill a form nobody sees.
#include "bldmodel/document/data_container.h"
#include "example_window.h"
#include "netview/mask_form.h"
#include "netview/strand_list.h"
#include "pipecalc/elements/element_types.h"

#include <QDockWidget>

#include <functional>

namespace neteditor {
namespace {

TEST_F(ExampleWindow, TheClosedDataFormComesBackForTheElementAskedFor) {
    auto* dock = window.findChild<QDockWidget*>(QStringLiteral("maskDock"));
    ASSERT_TRUE(dock);
    auto* mask = window.findChild<netview::MaskForm*>();
    std::uint32_t pipe = 0;
    for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
        if (!pipe && e->getKind() == std::uint32_t(pipecalc::RcElem_RR))
            pipe = e->getId();
    ASSERT_NE(pipe, 0u);
    const struct {
        const char* road;
        std::function<void()> ask;
    } roads[] = {
        // What a click with "Zeigen" on the element makes the view do.
        {"Zeigen", [&] { view().showElement(std::int32_t(pipe), 0, true); }},
        {"the strand list", [&] { Q_EMIT window.findChild<netview::StrandList*>()->elementChosen(pipe); }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        mask->showElement(0);
        dock->close();
        // A click beside every element asks for no data, and the form stays closed.
        view().noDataMask();
        EXPECT_FALSE(dock->isVisible());
        r.ask();
        EXPECT_TRUE(dock->isVisible());
        EXPECT_EQ(mask->element(), pipe);
    }
}

}  // namespace
}  // namespace neteditor
