/// The numbers of the strand list read at a glance: every one has all the decimals of its unit, whatever its value,
/// and a value below the last place its unit shows is 0 there, never a long tail of decimals or "-0".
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

// A pipe's row as the calculation leaves it: a size of whole centimetres keeps its third place beside one of
// 15 mm, a flow its four, a temperature its two, a zero all of them.
TEST_F(StrandNumbers, APipesRowHasAllTheDecimalsOfEachUnitWhateverItsValue) {
    auto* list = window.findChild<netview::StrandList*>();
    ASSERT_NE(list, nullptr);
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == "&Stränge")
            action->trigger();
    window.findChild<QAction*>("calculate")->trigger();
    ASSERT_GT(list->strands()->rowCount(), 0);
    list->strands()->cellClicked(0, 0);
    QTableWidget* rows = list->elements();
    pipecalc::RcElementsABC_t_* pipe = nullptr;
    for (int r = 0; r < rows->rowCount() && !pipe; ++r)
        if (rows->item(r, 2)->text() == "Rohr")
            pipe = dynamic_cast<pipecalc::RcElementsABC_t_*>(
                view().container().elements().getElem(rows->item(r, 0)->text().toUInt()));
    ASSERT_NE(pipe, nullptr);
    const auto shown = [&](const QString& caption) {
        list->refresh();
        list->strands()->cellClicked(0, 0);
        for (int c = 0; c < rows->columnCount(); ++c)
            if (rows->horizontalHeaderItem(c)->toolTip() == caption)
                for (int r = 0; r < rows->rowCount(); ++r)
                    if (rows->item(r, 0)->text().toUInt() == pipe->getId())
                        return rows->item(r, c)->text().toStdString();
        return std::string("(not listed)");
    };
    const struct {
        const char* caption;
        float pipecalc::RcElementsABC_t_::*value;
        float set;
        const char* shows;
    } cases[] = {
        {"Nennweite [m]", &pipecalc::RcElementsABC_t_::DNout, 0.010F, "0,010"},
        {"Nennweite [m]", &pipecalc::RcElementsABC_t_::DNout, 0.015F, "0,015"},
        {"Nennweite [m]", &pipecalc::RcElementsABC_t_::DNout, 0.1F, "0,100"},
        {"Massenstrom ideal [kg/s]", &pipecalc::RcElementsABC_t_::Ideal, 0.05F, "0,0500"},
        {"Massenstrom ideal [kg/s]", &pipecalc::RcElementsABC_t_::Ideal, 0.0F, "0,0000"},
        {"Massenstrom ideal [kg/s]", &pipecalc::RcElementsABC_t_::Ideal, -0.00001F, "0,0000"},
        {"Geschwindigkeit [m/s]", &pipecalc::RcElementsABC_t_::w, 0.5F, "0,50"},
        {"Temperatur [°C]", &pipecalc::RcElementsABC_t_::TempMed, 70.0F, "70,00"},
        {"Temperatur [°C]", &pipecalc::RcElementsABC_t_::TempMed, 1234.5F, "1234,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + std::to_string(c.set));
        pipe->*c.value = c.set;
        EXPECT_EQ(shown(QString::fromUtf8(c.caption)), c.shows);
    }
}

}  // namespace
}  // namespace neteditor
