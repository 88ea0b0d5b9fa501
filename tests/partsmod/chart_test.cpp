/*
 * Checks the chart that CBTTempGrafik makes of diffusion results, without painting anything: the
 * tests read axes, bands, curves and notes from the returned description. They start from the same
 * two-layer wall, change the values in question and draw it either as temperatures over thickness
 * or as the Glaser diagram over diffusion resistance. Several tests address points of the
 * temperature curve by index, which relies on its fixed make-up of an arc, the layer faces and a
 * second arc.
 */
#include "partsmod/chart/temperature_chart.h"
#include "support/support.h"

namespace partsmod {
namespace {

using namespace testing;
using namespace partscalc;

// Sets only the temperatures at the two faces. Zone and condensate mass keep their defaults, so a
// test that wants condensate enters it itself.
DiffusionLayer layer(BtBsGroup_t_ group, double thickness, double mu, double inner, double outer) {
    DiffusionLayer made;
    made.group = group;
    made.thickness = thickness;
    made.conductivity = 1;
    made.mu = mu;
    made.inner.temperature = inner;
    made.outer.temperature = outer;
    return made;
}

/// 15 mm of plaster and 120 mm of insulation, 20 °C inside and -12 °C outside.
DiffusionResults twoLayers() {
    DiffusionResults results;
    results.insideTemperature = 20;
    results.outsideTemperature = -12;
    results.innerSurfaceTemperature = 19;
    results.outerSurfaceTemperature = -11.5;
    results.highestSaturation = 2200;
    results.layers = {layer(ZQ_BS_GR_Putze, 0.015, 10, 19, 18), layer(ZQ_BS_GR_Waermedaemmstoff, 0.12, 40, 18, -11.5)};
    // Each line is start position, start pressure, end position, end pressure. The positions add
    // up thickness times mu: 0.015 * 10 = 0.15, then 0.15 + 0.12 * 40 = 4.95. They must agree with
    // the layers above, from which the bands are expected at the same places.
    results.pressure = {{0, 1169, 0.15, 1100}, {0.15, 1100, 4.95, 217}};
    results.saturation = {{0, 2200, 0.15, 2060}, {0.15, 2060, 4.95, 220}};
    return results;
}

// For results that give a chart: std::get throws when the variant holds anything else, such as the
// monostate for nothing to draw.
chart::XYChart draw(const DiffusionResults& results, bool bGlaser, bool bColor = true) {
    return std::get<chart::XYChart>(CBTTempGrafik{bColor}.DrawGrafik(results, bGlaser));
}

TEST(TemperatureChart, ShowsTheLayersInMillimetresWithTheAirBentIntoArcs) {
    const chart::XYChart plot = draw(twoLayers(), false);
    EXPECT_EQ(plot.x.title, "Schichtdicken [mm]");
    // The layers take 15 + 120 = 135 mm, and a tenth of that, 13.5 mm, is left for the air on each
    // side.
    EXPECT_NEAR(*plot.x.minimum, -13.5, 1e-9);
    EXPECT_NEAR(*plot.x.maximum, 148.5, 1e-9);
    // The axis reaches 4 K beyond the colder and the warmer air: -12 - 4 and 20 + 4.
    EXPECT_EQ(*plot.left.minimum, -16);
    EXPECT_EQ(*plot.left.maximum, 24);
    ASSERT_THAT(plot.bands, SizeIs(2));
    EXPECT_NEAR(plot.bands[1].from, 15, 1e-9);
    EXPECT_NEAR(plot.bands[1].to, 135, 1e-9);
    EXPECT_EQ(plot.bands[1].color.rgb(), QColor(255, 255, 0).rgb());
    ASSERT_THAT(plot.verticalRules, SizeIs(1));  // the face between the two
    EXPECT_NEAR(plot.verticalRules[0].value, 15, 1e-9);

    const std::vector<QPointF>& line = plot.curves.at(0).points;
    // Ten points for the arc on each side and three layer faces between them: points 0 to 9 are
    // the inner arc, 10 to 12 the faces, 13 to 22 the outer arc.
    ASSERT_THAT(line, SizeIs(2 * 10 + 3));
    EXPECT_EQ(line.front(), QPointF(-13.5, 20));  // level with the air at the axis end
    EXPECT_EQ(line[10], QPointF(0, 19));
    EXPECT_EQ(line[12], QPointF(135, -11.5));
    EXPECT_NEAR(line.back().x(), 148.5, 1e-9);
    EXPECT_NEAR(line.back().y(), -12, 1e-9);
    for (std::size_t i = 1; i < line.size(); ++i)
        EXPECT_LE(line[i].y(), line[i - 1].y());  // falls all the way in winter
}

TEST(TemperatureChart, TheGlaserDiagramDrawsPressuresOverSdAndMarksCondensateOnce) {
    DiffusionResults results = twoLayers();
    results.layers[0].outerFaceMass = 0.01;  // in the plane behind the plaster
    results.layers[1].zone = {.start = 4, .end = 4.2};

    const chart::XYChart plot = draw(results, true);
    EXPECT_EQ(plot.x.title, "Luftschichtdicke [m]");
    EXPECT_NEAR(plot.bands[1].to, 0.15 + 4.8, 1e-9);
    EXPECT_EQ(plot.right.title, "Wasserdampfdruck [Pa]");
    // Only a lower bound is asked of the axis end, a tenth above the highest saturation pressure.
    // The heights further down are therefore compared with shares of the end actually chosen.
    const double top = *plot.right.maximum;
    EXPECT_GE(top, 1.1 * 2200);
    ASSERT_THAT(plot.curves, SizeIs(3));
    // The second curve is the vapour pressure. Its two lines share the point at 0.15, which
    // appears once.
    EXPECT_THAT(plot.curves[1].points, ElementsAre(QPointF(0, 1169), QPointF(0.15, 1100), QPointF(4.95, 217)));

    // The zone as a bar at the top, both places with a marker, the word only at the first.
    const chart::Band& zone = plot.bands.back();
    // The zone's 4 and 4.2 count from the inner face of the second layer, which begins at 0.15.
    EXPECT_NEAR(zone.from, 4.15, 1e-9);
    EXPECT_NEAR(zone.to, 4.35, 1e-9);
    EXPECT_EQ(*zone.bottom, 0.9 * top);
    EXPECT_EQ(*zone.top, top);
    int markers = 0;
    QStringList texts;
    for (const chart::Note& note : plot.notes) {
        // Counts the notes with a pointer, with or without text. The texts are collected only at
        // the right, so the [°C] at the left does not get among them.
        markers += note.pointer;
        if (note.side == chart::Side::Right && !note.text.isEmpty()) {
            texts << note.text;
            EXPECT_EQ(note.position.y(), 0.8 * top);  // under the bar, inside the diagram
        }
    }
    EXPECT_EQ(markers, 2);
    EXPECT_THAT(texts, ElementsAre("Tauwasserausfall"));
    EXPECT_EQ(plot.curves[1].color, QColor(0, 255, 255));
}

TEST(TemperatureChart, HasNothingToDrawWithoutLayersOrWidthAndIsBlackForReports) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(CBTTempGrafik{}.DrawGrafik({}, false)));
    DiffusionResults thin = twoLayers();
    // Layers alone are not enough: with a total thickness of 0 the horizontal axis would have no
    // extent.
    for (DiffusionLayer& each : thin.layers)
        each.thickness = 0;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(CBTTempGrafik{}.DrawGrafik(thin, false)));

    DiffusionResults results = twoLayers();
    results.layers[1].outerFaceMass = 0.01;
    const chart::XYChart plot = draw(results, true, false);
    for (const chart::Curve& curve : plot.curves)
        EXPECT_EQ(curve.color, QColor(Qt::black));
    for (const chart::Note& note : plot.notes)
        EXPECT_EQ(note.color, QColor(Qt::black));
    EXPECT_NE(plot.curves[1].style, plot.curves[2].style);  // told apart by their lines
}

TEST(TemperatureChart, IsMidGreyOnScreenWithTheUnitAtTheLeftAndTicksEveryTwoKelvin) {
    const chart::XYChart plot = draw(twoLayers(), false);
    EXPECT_EQ(plot.look.plot, QColor(128, 128, 128));
    EXPECT_EQ(plot.look.grid, QColor(Qt::white));
    EXPECT_EQ(plot.left.step, 10);
    EXPECT_EQ(plot.left.minorStep, 2);
    EXPECT_EQ(plot.bands[1].color, QColor(255, 255, 0)) << "the material's own colour";
    EXPECT_EQ(draw(twoLayers(), false, false).look.plot, QColor(Qt::white));
    // Large type on screen and on paper alike.
    EXPECT_GT(plot.look.fontScale, 1);
    EXPECT_EQ(draw(twoLayers(), true, false).look.fontScale, plot.look.fontScale);

    // Rounded to tens, halves to the even ten, then 4 K lower.
    for (const auto& [inside, at] : {std::pair{25.0, 16.0}, {15.0, 16.0}, {35.0, 36.0}, {-5.0, -4.0}}) {
        DiffusionResults results = twoLayers();
        results.insideTemperature = inside;
        const chart::XYChart drawn = draw(results, true);
        const auto unit = std::ranges::find(drawn.notes, "[°C]", &chart::Note::text);
        ASSERT_NE(unit, drawn.notes.end());
        EXPECT_EQ(unit->position, QPointF(*drawn.x.minimum, at)) << inside;
        EXPECT_EQ(unit->side, chart::Side::Left);
    }
}

TEST(TemperatureChart, TheUnitStaysOnTheAxisWhereTheInsideIsTheColderSide) {
    // inside, outside, where the unit stands; its usual place would be on the bottom of the axis or below it.
    struct Case {
        double inside, outside, at;
    };
    // For 12 and 22 the usual place is 10 - 4 = 6, below the axis bottom of 12 - 4 = 8, so the
    // unit stands 2 K above the bottom, at 10. For -20 and 30 the axis spans 58 K from -24, and a
    // twentieth of that, 2.9 K, puts it at -21.1. With 20 and -12 the usual 16 holds.
    for (const auto& [inside, outside, at] :
         {Case{12, 22, 10}, {-17, -12, -19}, {-20, -12, -22}, {20, 20, 18}, {20, -12, 16}, {-20, 30, -21.1}}) {
        DiffusionResults results = twoLayers();
        results.insideTemperature = inside;
        results.outsideTemperature = outside;
        for (const bool bGlaser : {false, true}) {
            const chart::XYChart drawn = draw(results, bGlaser);
            const auto unit = std::ranges::find(drawn.notes, "[°C]", &chart::Note::text);
            ASSERT_NE(unit, drawn.notes.end());
            EXPECT_NEAR(unit->position.y(), at, 1e-9) << inside << " " << outside << " " << bGlaser;
            EXPECT_GT(unit->position.y(), *drawn.left.minimum) << inside << " " << outside;
            EXPECT_LT(unit->position.y(), *drawn.left.maximum) << inside << " " << outside;
        }
    }
}

TEST(TemperatureChart, ALayerOfAGroupWithoutAColourLeavesItsBandOpenAndTheRestIsDrawn) {
    for (const int group : {0, -1, 11}) {
        DiffusionResults results = twoLayers();
        // Goes between plaster and insulation, so that the bands on both sides show that drawing
        // carries on past it.
        results.layers.insert(results.layers.begin() + 1, layer(static_cast<BtBsGroup_t_>(group), 0.01, 1, 18, 17));
        const chart::XYChart plot = draw(results, false);
        ASSERT_THAT(plot.bands, SizeIs(3)) << group;
        EXPECT_EQ(plot.bands[0].color, QColor(64, 128, 128)) << group;
        EXPECT_EQ(plot.bands[1].color.alpha(), 0) << group;
        EXPECT_EQ(plot.bands[2].color, QColor(255, 255, 0)) << group;
        // Three layers have four faces, one point more than the two-layer wall.
        EXPECT_THAT(plot.curves.at(0).points, SizeIs(2 * 10 + 4)) << group;
    }
}

TEST(TemperatureChart, InSummerTheArcsBendTheOtherWay) {
    DiffusionResults results = twoLayers();
    results.insideTemperature = 12;
    results.innerSurfaceTemperature = 13;
    results.outerSurfaceTemperature = 20;
    results.outsideTemperature = 22;
    const chart::XYChart plot = draw(results, false);
    EXPECT_EQ(*plot.left.minimum, 8);
    EXPECT_EQ(*plot.left.maximum, 26);
    const std::vector<QPointF>& line = plot.curves.at(0).points;
    // Point 5 lies on the inner arc, between the air at 12 and the surface at 13. Point 18 lies on
    // the outer arc, above the surface at 20.
    EXPECT_LT(line[5].y(), 13);
    EXPECT_GT(line[5].y(), 12);
    EXPECT_GT(line[18].y(), 20);
}

}  // namespace
}  // namespace partsmod
