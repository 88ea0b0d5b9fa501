#include "partsmod/elements/element_control.h"
#include "window_fixture.h"

#include <QTabBar>

namespace partsmod {
namespace {

using namespace testing_support;
using namespace partscalc;

using Layout = PartsWindow;

TEST_F(Layout, EveryEditorAndTheMaterialsDialogFitTheWindow) {
    const std::pair<BtElemGroup_t_, const char*> editors[] = {{ZQ_GR_Aussenwand, "parts_walls"},
                                                              {ZQ_GR_FensterTueren, "parts_windows"},
                                                              {ZQ_GR_MehrflaechenElement, "parts_multi_surface"},
                                                              {ZQ_GR_ElementGruppe, "parts_groups"}};
    for (const auto& [group, name] : editors) {
        main->findChild<CUCBTElement*>()->SetSelBTElement(group, "");
        expectTidy(*main, name);
    }
    main->findChild<CUCBTElement*>()->SetSelBTElement(ZQ_GR_Aussenwand, "AW1");
    control<QTabBar>(*main, "tsGrafik").setCurrentIndex(1);
    expectTidy(*main, "parts_glaser");

    const NextDialog dialog([](QDialog& window) { expectTidy(window, "parts_materials"); });
    main->ABToolClick("BaustCat");
    EXPECT_TRUE(dialog.opened());
}

}  // namespace
}  // namespace partsmod
