/*
 * Checks the condensate and the drying that checkVapour finds for walls given as layers from the
 * room outwards. The expected figures are worked out here again from saturationPressure and the
 * diffusion resistances, a layer's being its thickness times its third value. The last test asks
 * only for finite numbers.
 */
#include "partscalc/physics/wall.h"

#include "partscalc/data/climate.h"
#include "support/support.h"

namespace partscalc {
namespace {

constexpr SurfaceResistances outerWall{0.13, 0.04};
constexpr Period winter = standardWinter;
constexpr Period summer = standardSummer;

TEST(Glaser, VapourCondensesInThePlaneBeforeATightLayer) {
    const std::vector<Layer> layers{{0.02, 0.13, 50}, {0.1, 0.04, 1}, {0.02, 0.13, 200}};
    const VapourCheck check = checkVapour(layers, outerWall, winter, summer);

    const double plane = saturationPressure(check.layers[1].outer.temperature);
    // Before the plane lie 0.02 * 50 + 0.1 * 1 = 1.1, behind it 0.02 * 200 = 4. What flows in and
    // cannot flow on stays as condensate.
    const double inflow = (saturationPressure(20) / 2 - plane) / (1.5e6 * 1.1);
    const double outflow = (plane - saturationPressure(-12)) / (1.5e6 * 4);
    EXPECT_NEAR(check.condensate, 1440 * (inflow - outflow), 1e-9);
    EXPECT_NEAR(check.layers[1].outerFaceMass, check.condensate, 1e-9);
    EXPECT_NEAR(check.layers[2].inner.pressure, plane, 1e-9);
    // Drying goes to both sides at once, so the reciprocals of both resistances add up.
    EXPECT_NEAR(check.evaporation, 2160 * 0.3 * saturationPressure(12) / 1.5e6 * (1 / 1.1 + 1 / 4.0), 1e-9);
    EXPECT_EQ(check.pressure.size(), 3U);
}

TEST(Glaser, AZoneSplitsThePressureLineOfItsLayerAndDriesFromItsMiddle) {
    const std::vector<Layer> layers{{0.015, 0.7, 10}, {0.12, 0.04, 40}};
    const VapourCheck check = checkVapour(layers, outerWall, winter, summer);

    const CondensationZone& zone = check.layers[1].zone;
    ASSERT_GT(zone.start, 0);
    ASSERT_GT(zone.end, zone.start);
    EXPECT_EQ(check.pressure.size(), 3U);
    EXPECT_EQ(check.saturation.size(), 3U + 24);
    // The zone counts from the inner face of its layer, so the 0.015 * 10 = 0.15 of the first
    // layer is added; the whole wall has 0.15 + 0.12 * 40 = 4.95.
    const double middle = 0.15 + (zone.start + zone.end) / 2;
    EXPECT_NEAR(check.evaporation, 2160 * 0.3 * saturationPressure(12) / 1.5e6 * (1 / middle + 1 / (4.95 - middle)),
                1e-9);
}

TEST(Glaser, AWallThatOpensOutwardsStaysDry) {
    const VapourCheck check =
        checkVapour(std::vector<Layer>{{0.2, 2.3, 130}, {0.14, 0.035, 1}}, outerWall, winter, summer);
    EXPECT_EQ(check.condensate, 0);
    EXPECT_EQ(check.evaporation, 0);
    EXPECT_NEAR(check.layers[0].inner.pressure, 1169, 1);
    EXPECT_NEAR(check.layers[1].outer.pressure, 217, 1);
}

TEST(Glaser, DegenerateWallsGiveNumbers) {
    // The first two walls have a diffusion resistance of 0 in all, where dividing by it would give
    // no number; the last has 0.005 * 1e6 = 5000 but hardly any thermal resistance.
    const std::vector<std::vector<Layer>> walls{
        {{0, 1, 10}}, {{0.1, 0.04, 0}}, {{0.1, 1, 10}, {0.1, 0.04, 0}, {0, 1, 5}, {0.1, 1, 100}}, {{0.005, 50, 1e6}}};
    for (const std::vector<Layer>& wall : walls) {
        const VapourCheck check = checkVapour(wall, outerWall, winter, summer);
        // One infinity or NaN among the terms makes the whole sum non-finite, so a single check
        // covers them.
        double sum = check.condensate + check.evaporation;
        for (const LayerState& layer : check.layers)
            sum += layer.inner.pressure + layer.outer.pressure + layer.fluxIn + layer.fluxOut + layer.zone.mass;
        EXPECT_TRUE(std::isfinite(sum)) << wall.size() << " layers, " << wall[0].thickness;
    }
}

}  // namespace
}  // namespace partscalc
