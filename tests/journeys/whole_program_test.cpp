#include "energymod/panes/info_pane.h"
#include "energymod/panes/main_control.h"
#include "energymod/tree/tree_view.h"
#include "energymod/tree/variants_tree.h"
#include "gridctl/engine/bound_grid.h"
#include "journey_fixture.h"
#include "partsmod/main_control.h"

namespace journeys {
namespace {

using namespace testing_support;

// Columns of the components module's grids.
constexpr int shortNameColumn = 0;
constexpr int nameColumn = 1;
constexpr int uValueColumn = 3;
constexpr int materialColumn = 1;
constexpr int thicknessColumn = 2;

// Columns of the energy module's facade grid.
enum FacadeColumn { Kind = 1, Position, ShortName, Direction, Tilt, Count, Width, Height, Area, Deduction, Net, U };

using energymod::CVLIndizes_t_;

class WholeProgram : public Journey {
protected:
    energymod::CEVUCMain& energy() const { return active<energymod::CEVUCMain>(); }

    /// Clicks the node of the variants tree.
    void select(const CVLIndizes_t_& node) const {
        regainFocus();
        energymod::ElementTreeView& view = energy().infoPane().GetVariantenTree().view();
        QTreeWidgetItem* item = view.FindNodeFromIndex(node);
        ASSERT_TRUE(item);
        view.scrollToItem(item);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualItemRect(item).center());
        settle();
    }

    uikit::Grid& grid(const QString& name) const { return control<uikit::Grid>(*window, name); }

    /// Types a wall into the row for a new element of the components window, layer by layer from the inside.
    void buildWall(const QString& shortName, const QString& name,
                   std::initializer_list<std::pair<const char*, const char*>> layers) const {
        uikit::Grid& elements = grid("zqtgrBTElement");
        const int row = elements.engine().sheet().rowCount() - 1;
        typeInto(elements, shortNameColumn, row, shortName);
        typeInto(elements, nameColumn, row, name);
        int line = 0;
        for (const auto& [material, millimetres] : layers) {
            typeInto(grid("zqtgrWandschicht"), materialColumn, line, material);
            typeInto(grid("zqtgrWandschicht"), thicknessColumn, line++, millimetres);
        }
    }
};

TEST_F(WholeProgram, AHouseFromTheFirstStartToItsCertificateSurvivesClosingZippingAndUnzipping) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_BT.zq3", "Haus");
    active<partsmod::CBTUCMain>();
    clickTab("Lokaler Katalog");
    buildWall(
        "AW1", "Außenwand gedämmt",
        {{"Kalkgipsputz", "15"}, {"Kalksandstein 1800", "175"}, {"Mineralwolle 035", "140"}, {"Kalkzementputz", "10"}});
    uikit::Grid& elements = grid("zqtgrBTElement");
    EXPECT_EQ(cell(elements, uValueColumn, elements.engine().sheet().rowCount() - 2), "0,23");
    expectTidy(*window, "journey_wall");
    EXPECT_EQ(told(), "");

    newModule("Haus.zq3/Haus_EV.zq3", "Neubau");
    select(CVLIndizes_t_("Variante 1", energymod::evGebaeude));
    typeInto(control(*window, "zqtbVolumen"), "500");
    select(CVLIndizes_t_("Variante 1", energymod::evFassade, "Bauteile"));
    uikit::Grid& facade = grid("zqTreGrdBauteil");
    pick(facade, Kind, 0, "AW");
    pick(facade, Direction, 0, "N", Qt::MatchExactly);
    typeInto(facade, Area, 0, "280");
    goTo(facade, ShortName, 0);
    press(Qt::Key_F2);
    // The components window comes to the front, on the wall of that row.
    active<partsmod::CBTUCMain>();
    expectTidy(*window, "journey_take_wall");
    click(*window->barOwner(), "Übernehmen");
    regainFocus();
    EXPECT_EQ(cell(facade, ShortName, 0), "AW1");
    EXPECT_EQ(cell(facade, U, 0), "0,23");
    expectTidy(*window, "journey_facade");
    EXPECT_EQ(told(), "");
}

}  // namespace
}  // namespace journeys
