// The climate tables and the monthly balance share their grid's room by the widths of their columns, and every
// heading and figure stays whole in it.
#include "pages_fixture.h"
#include "platform/grid/cells/cell_type.h"
#include "platform/grid/view/scene.h"
#include "uikit/manager/declaration.h"

namespace energymod {
namespace {

using namespace testing_support;

/// The texts that the grid cuts short or that stick out of their cell, heading lines one by one.
QStringList cutTexts(gridctl::CZqUGCtrl& engine) {
    engine.flush();
    QStringList cut;
    for (const grid::Tile* tile : grid::shortenedTiles(engine.scene(), engine.font()))
        cut << tile->cell.text();
    for (const grid::Tile& tile : engine.scene().tiles) {
        if (!tile.cell.isMultiLine() && !tile.cell.text().contains('\n'))
            continue;
        const QFontMetricsF metrics(tile.cell.font() ? *tile.cell.font() : engine.font());
        const int room = tile.rect.width() + tile.overlap - grid::textMargins;
        for (const QString& line : tile.cell.text().split('\n'))
            if (metrics.horizontalAdvance(line) > room)
                cut << line;
    }
    cut.removeDuplicates();
    return cut;
}

/// As the grid's settings give them; none is kept at its width while the others share the room.
std::vector<int> widthsOf(uikit::Grid& grid) {
    std::vector<int> widths;
    const datalink::CZQCMProperties& settings = uikit::declarationOf(&grid)->properties;
    for (int col = 0; col < grid.engine().sheet().columnCount(); ++col) {
        EXPECT_FALSE(grid.GetColWidthFixed(col)) << col;
        widths.push_back(settings.column(col).width);
    }
    return widths;
}

/// The columns fill the grid, each in proportion to its width.
void expectShared(gridctl::CZqUGCtrl& engine) {
    const grid::Sheet& sheet = engine.sheet();
    int total = 0;
    for (int col = 0; col < sheet.columnCount(); ++col) {
        total += sheet.cols().size(col);
        if (col + 1 < sheet.columnCount()) {
            EXPECT_NEAR(static_cast<double>(sheet.cols().size(col)) / sheet.column(col).baseWidth,
                        static_cast<double>(sheet.cols().size(0)) / sheet.column(0).baseWidth, 0.06)
                << col;
        }
    }
    EXPECT_EQ(total, engine.cellArea().width());
    EXPECT_GT(sheet.cols().size(0), sheet.column(0).baseWidth);
}

TEST_F(BuildingPages, ClimateTablesShareTheRoomByTheirWidthsAndShowEveryValueWhole) {
    select({});
    for (int tab = 0; tab < tabs().count(); ++tab)
        if (tabs().tabText(tab) == "Klimadaten")
            openTab(tab);
    ASSERT_EQ(tabs().tabText(tabs().currentIndex()), "Klimadaten");

    std::vector<int> expected{63, 46};
    expected.resize(14, 35);
    for (const char* name : {"zqStrahl", "zqTemp"}) {
        auto& grid = get<uikit::Grid>(name);
        EXPECT_EQ(widthsOf(grid), expected) << name;
        EXPECT_THAT(cutTexts(grid.engine()), testing::IsEmpty()) << name;
    }
    expectShared(get<uikit::Grid>("zqStrahl").engine());
    // Each temperature stands under its month, though the radiation's headings widen its first columns.
    const grid::Axis& irradiances = get<uikit::Grid>("zqStrahl").engine().sheet().cols();
    const grid::Axis& temperatures = get<uikit::Grid>("zqTemp").engine().sheet().cols();
    for (int col = 0; col < irradiances.count(); ++col)
        EXPECT_EQ(temperatures.size(col), irradiances.size(col)) << col;
}

TEST_F(BuildingPages, MonthlyBalanceTableSharesTheRoomByItsWidthsAndKeepsEveryHeadingWhole) {
    openResults(building);
    click("zqrbMonatsbilanzTab");
    auto& grid = get<uikit::Grid>("zqtreGrdMonatsbilanz");
    std::vector<int> expected{25};
    expected.resize(13, 48);
    EXPECT_EQ(widthsOf(grid), expected);
    EXPECT_EQ(grid.engine().fetch({0, 12}).text(), "Jahr");

    // Beside the tree and the result box the headings need more than the pane has: the table scrolls sideways.
    EXPECT_THAT(cutTexts(grid.engine()), testing::IsEmpty());
    EXPECT_TRUE(grid.properties().ShowHScroll);

    // In room enough for all, the columns share it.
    grid.setMinimumWidth(1600);
    settle();
    EXPECT_FALSE(grid.properties().ShowHScroll);
    expectShared(grid.engine());
    EXPECT_THAT(cutTexts(grid.engine()), testing::IsEmpty());
}

}  // namespace
}  // namespace energymod
