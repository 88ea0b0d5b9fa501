/*
 * Triggers the print tool of the components window and checks that the dialog takes over the
 * selected element, and that selection and layers are unchanged afterwards.
 */
#include "partsmod/elements/element_control.h"
#include "partsmod/reports/print_dialog.h"
#include "partsmod/window_fixture.h"

namespace partsmod {
namespace {

using namespace testing_support;

using PrintTool = PartsWindow;

TEST_F(PrintTool, OpensTheDialogOnTheElementThatTheWindowShows) {
    main->findChild<CUCBTElement*>()->SetSelBTElement(partscalc::ZQ_GR_Aussenwand, "AW2");
    QString title;
    QString shortName;
    // Set up before the click, because title and short name have to be read while the dialog is
    // open.
    const NextDialog dialog([&](QDialog& window) {
        title = window.windowTitle();
        shortName = dynamic_cast<frmBTAusdruck_t_&>(window).BTPrint().CurKurzbez();
        expectTidy(window, "parts_print_tool");
    });
    main->ABToolClick("tPrint");
    EXPECT_TRUE(dialog.opened());
    EXPECT_EQ(title, "Ausdruck");
    EXPECT_EQ(shortName, "AW2");
    EXPECT_EQ(main->findChild<CUCBTElement*>()->state().shortName, "AW2");
    EXPECT_EQ(rowText(layers(), 0, {1}), "Kalkgipsputz");
}

}  // namespace
}  // namespace partsmod
