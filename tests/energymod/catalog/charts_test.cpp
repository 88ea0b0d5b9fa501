/*
 * Draws the expenditure chart from a small made-up reference table and the comparison chart from
 * hand-set values, then compares the returned chart descriptions with expected axes, curves,
 * colours and type sizes. Nothing is rendered, so the checks read plain fields. A comparison chart
 * has to be sized by InitClass before setDat may fill it, and drawGrafik follows the picture and
 * colour fields as they stand at the call.
 */
#include "energymod/charts/comparison_chart.h"
#include "energymod/charts/expenditure_chart.h"
#include "platform/core/error.h"

#include <gmock/gmock.h>

namespace energymod {
namespace {

using testing::ElementsAre;

plant::ReferenceTable tableUpTo(std::vector<float> areas) {
    // `areas` is moved from here, so the loops below must read `table.areas`.
    plant::ReferenceTable table{.areas = std::move(areas), .demands = {40, 50}};
    // One row per demand, one cell per area: 40 at area 200 gives 0.2, while areas from 300 up
    // stay absent.
    for (float demand : table.demands) {
        auto& row = table.rows.emplace_back();
        for (float area : table.areas)
            row.emplace_back(area < 300 ? std::optional(demand / area) : std::nullopt);
    }
    return table;
}

TEST(ExpenditureChart, LargeAreasGetTheFixedMarkersThatTheirPointsReach) {
    struct Case {
        std::vector<float> areas;
        std::vector<double> markers;
    };
    // Up to 500 there are no markers and the axis stays linear. Reaching 1000 brings 100, 200 and
    // 1000; an end at 15000 adds 2500 and 10000, but no marker of its own.
    for (const Case& test :
         {Case{{100, 150, 200, 300, 500}, {}}, Case{{100, 150, 200, 300, 500, 1000}, {100, 200, 1000}},
          Case{{100, 150, 200, 300, 500, 1000, 1500, 2500, 5000, 10000, 15000}, {100, 200, 1000, 2500, 10000}}}) {
        const chart::XYChart chart = CEVePGrafik{}.drawGrafik(tableUpTo(test.areas));
        EXPECT_EQ(chart.x.labelsAt, test.markers);
        EXPECT_EQ(chart.x.logarithmic, !test.markers.empty());
    }
    const chart::XYChart chart = CEVePGrafik{}.drawGrafik(tableUpTo({100, 200, 300}));
    // Must be an ASSERT, since the lines below index into the curves.
    ASSERT_EQ(chart.curves.size(), 2u);
    EXPECT_EQ(chart.curves[1].name, "50 kWh/m²a");
    EXPECT_EQ(chart.curves[0].color, QColor(0, 0, 255));
    EXPECT_TRUE(std::isnan(chart.curves[0].points[2].y())) << "an absent value leaves a gap";
    EXPECT_EQ(chart.look.fontScale, 1.3);
}

TEST(ComparisonChart, ValuesAreKeptGroupByGroup) {
    C4701AnlageGrafik grafik;
    EXPECT_THROW(grafik.setDat(0, 0, 1), core::Error);
    grafik.InitClass(2, 3);
    // The value lands at plant + 3 * group, here 2 + 3 = 5, in a table of seven.
    grafik.setDat(2, 1, 5);
    EXPECT_THAT(grafik.aDatArray(), ElementsAre(0, 0, 0, 0, 0, 5, 0));
    // Only the position counts: a plant index past the count still lands inside the table.
    grafik.setDat(4, 0, 7);
    grafik.setDat(0, 2, 9);
    EXPECT_THAT(grafik.aDatArray(), ElementsAre(0, 0, 0, 0, 7, 5, 9));
    struct Refused {
        int plant, group;
        std::int32_t error;
    };
    // Position 1 + 3 * 2 = 7 is just past the last index, 6. Group 20000 would give 60000, which
    // is reported as an overflow instead.
    for (const Refused& test : {Refused{1, 2, core::errc::outOfRange}, Refused{-1, 0, core::errc::outOfRange},
                                Refused{0, 20000, core::errc::overflow}}) {
        // EXPECT_THROW would not show which error number was raised.
        try {
            grafik.setDat(test.plant, test.group, 1);
            ADD_FAILURE() << test.plant << ", " << test.group;
        } catch (const core::Error& error) {
            EXPECT_EQ(error.number(), test.error) << test.plant << ", " << test.group;
        }
    }
    EXPECT_THROW(grafik.InitClass(200, 200), core::Error);

    grafik.setKostenBez(0, "Energie");
    grafik.setKostenBez(1, "Wasser");
    grafik.bColor = false;
    chart::BarChart bars = grafik.drawGrafik();
    EXPECT_EQ(bars.series.back().side, chart::Side::Right);
    EXPECT_EQ(bars.series.front().color, QColor(150, 150, 150));
    grafik.eGrafik = C4701AnlageGrafik::CostsStacked;
    bars = grafik.drawGrafik();
    EXPECT_TRUE(bars.stacked);
    EXPECT_EQ(bars.left.title, "Kosten €");
}

TEST(ComparisonChart, PrintsTheCostsInSmallerTypeWithThePlantNamesUpright) {
    struct Case {
        C4701AnlageGrafik::Picture picture;
        bool color;
        double fontScale;
        bool upright;
    };
    C4701AnlageGrafik grafik;
    grafik.InitClass(2, 3);
    for (const Case& test :
         {Case{C4701AnlageGrafik::Consumption, true, 1.3, false}, Case{C4701AnlageGrafik::Consumption, false, 1, false},
          Case{C4701AnlageGrafik::CostsStacked, true, 1.3, false},
          Case{C4701AnlageGrafik::CostsStacked, false, 0.75, true},
          Case{C4701AnlageGrafik::CostsSideBySide, false, 0.75, true}}) {
        // One chart object serves all cases, so each must set both fields or it would inherit the
        // previous case's.
        grafik.eGrafik = test.picture;
        grafik.bColor = test.color;
        const chart::BarChart bars = grafik.drawGrafik();
        EXPECT_EQ(bars.look.fontScale, test.fontScale) << test.picture << test.color;
        EXPECT_EQ(bars.uprightCategories, test.upright) << test.picture << test.color;
    }
}

}  // namespace
}  // namespace energymod
