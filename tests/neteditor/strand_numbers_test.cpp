/// The numbers of the strand list read at a glance: a value below the last place its unit shows is 0 there, never
/// a long tail of decimals or "-0".
#include "bldmodel/document/data_container.h"
#include "example_window.h"
#include "netview/strand_list.h"
#include "pipecalc/elements/element_base.h"

#include <QAction>
#include <QTableWidget>

namespace neteditor {
namespace {

class StrandNumbers : public ExampleWindow {};

TEST_F(StrandNumbers, AStaticPressureOfAFractionOfAPascalShowsAsAWholePascal) {
    auto* list = window.findChild<netview::StrandList*>();
    ASSERT_NE(list, nullptr);
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == "&Stränge")
            action->trigger();
    window.findChild<QAction*>("calculate")->trigger();
    ASSERT_GT(list->strands()->rowCount(), 0);
    const std::uint32_t leaf = list->strands()->item(0, 1)->data(Qt::UserRole).toUInt();
    auto* element = dynamic_cast<pipecalc::RcElementsABC_t_*>(view().container().elements().getElem(leaf));
    ASSERT_NE(element, nullptr);
    int staticColumn = -1;
    for (int c = 0; c < list->elements()->columnCount(); ++c)
        if (list->elements()->horizontalHeaderItem(c)->toolTip() == "Druck statisch [Pa]")
            staticColumn = c;
    ASSERT_GE(staticColumn, 0);
    // As the calculation leaves a pressure that is zero but for its rounding, on either side of it, and one that
    // rounds to a whole pascal.
    const std::pair<float, const char*> cases[] = {
        {-0.000107F, "0"}, {0.000107F, "0"}, {-0.0F, "0"}, {-0.4F, "0"}, {-0.6F, "-1"}, {359.652F, "360"},
    };
    for (const auto& [value, shown] : cases) {
        SCOPED_TRACE(value);
        element->Static = value;
        list->refresh();
        list->strands()->cellClicked(0, 0);
        bool found = false;
        for (int r = 0; r < list->elements()->rowCount(); ++r)
            if (list->elements()->item(r, 0)->text().toUInt() == leaf) {
                EXPECT_EQ(list->elements()->item(r, staticColumn)->text().toStdString(), shown);
                found = true;
            }
        EXPECT_TRUE(found) << "the strand lists its own leaf";
    }
}

}  // namespace
}  // namespace neteditor
