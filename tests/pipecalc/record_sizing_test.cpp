#include "corehub/database/container.h"
#include "fake_net.h"
#include "pipecalc/first_start.h"
#include "pipecalc/valves/record_sizing.h"
#include "pipecalc/vdi/tga_key.h"
#include "support/support.h"

#include <gtest/gtest.h>

using namespace pipecalc;
using pipecalc_tests::FakeNet;
using testing_support::tempPath;

namespace {

constexpr float massFlow = 0.03588852F;

class RecordSizing : public testing::Test {
protected:
    RecordSizing() {
        createCatalogue(path);
        connection = container.getZqProjectConnection(path);
        catalogue.emplace(*connection);
        records.emplace(*catalogue);
        sizing.emplace(*records);
    }

    /// A valve of the sample maker that takes whatever kind the catalogue gives.
    RcElementVentil_t_ valve(std::int16_t i100, std::int16_t i110, float dn) {
        RcElementVentil_t_ record;
        record.Herst = "Bei";
        record.I100 = i100;
        record.I110 = i110;
        record.DN = dn;
        record.lElemNr = 7;
        record.setFlag(RcElementVentil_t_::AnyKind);
        record.pNet = &net;
        return record;
    }

    double dropAt(double kvPerHour) const {
        const double rho = net.density();
        return 100 * std::pow(massFlow * 3600 / kvPerHour, 2) / rho;
    }

    const QString path = tempPath("Katalog_RC.zq3");
    corehub::CZqDbContainer container;
    corehub::ConnectionPtr connection;
    std::optional<ValveCatalogue> catalogue;
    std::optional<VdiRecordCatalogue> records;
    std::optional<VdiRecordSizing> sizing;
    FakeNet net;
    RcValveElement element{.id = 7, .mass = massFlow, .dn = 0.015F};
};

}  // namespace

TEST_F(RecordSizing, WritesTheResultsIntoTheValveRecord) {
    RcElementVentil_t_ tv = valve(2, 1, 0.015F);
    tv.pDrop = 10000;
    const float drop = sizing->calcVdiPressDrop(tv, element);
    EXPECT_EQ(tv.EinCa.trimmed(), "4");
    EXPECT_EQ(tv.typ, RcVdiVentType_Therm);
    EXPECT_EQ(vdiGetKeyLevel(700, tv.TgaNr.text()), 2);  // DN 15 is the second size
    EXPECT_FLOAT_EQ(tv.DNca, 0.015F);
    EXPECT_NEAR(tv.kv * 3600, 0.45, 1e-6);
    EXPECT_NEAR(drop, dropAt(0.45), 1e-2);
    EXPECT_EQ(tv.pDrop, drop);
    EXPECT_EQ(tv.xp, 2);
    EXPECT_EQ(tv.xpMax, 2);  // the record keeps the band it was sized with
    EXPECT_TRUE(tv.getFlag(RcElementVentil_t_::IsDim));
    EXPECT_TRUE(net.numbers().empty());

    // The element's size serves when the record has none; DN 20 falls back to the largest below it.
    RcElementVentil_t_ open = valve(2, 1, 0);
    element.dn = 0.020F;
    EXPECT_NEAR(sizing->getPressDrop(open, element), dropAt(0.75), 1e-2);
    EXPECT_NEAR(sizing->calcVdiSetting(open, element, 100), 100, 1e-3);
    EXPECT_EQ(open.EinCa.trimmed(), "6");
}

TEST_F(RecordSizing, HandsItsMessagesToTheNet) {
    RcElementVentil_t_ strand = valve(3, 1, 0.020F);
    strand.Einst = "1";
    element.mass = 5 * massFlow;
    sizing->calcVdiPressDrop(strand, element);
    ASSERT_EQ(net.numbers(), std::vector<std::int32_t>{RCALC_RW_VENT_P_TOO_LARGE});
    const auto messages = net.messages.messages();
    const core::Variant::Array values = messages.front().m_colDbFieldList;
    ASSERT_EQ(values.size(), 2U);
    EXPECT_EQ(values[0].toInt(), 7);
    EXPECT_EQ(values[1].toDouble(), 150000);

    RcElementVentil_t_ unknown = valve(9, 9, 0.015F);
    EXPECT_EQ(sizing->calcVdiPressDrop(unknown, element), 0);
    EXPECT_EQ(net.numbers().back(), RCALC_RE_VENTIL_KATALOG);
}

TEST_F(RecordSizing, PresetsAThermostaticValveForTheSection) {
    RcElementVentil_t_ tv = valve(2, 1, 0.015F);
    tv.typ = RcVdiVentType_Therm;
    const float drop = sizing->selectVdiThermValve(tv, element, 20000, 5000);
    EXPECT_EQ(tv.EinCa.trimmed(), "4.5");
    EXPECT_NEAR(drop, dropAt(0.525), 1e-1);
    EXPECT_EQ(sizing->selectVdiThermValve(tv, element, 20000, 0), 0);
    RcElementVentil_t_ lockshield = valve(2, 2, 0.015F);
    lockshield.typ = RcVdiVentType_Verschr;
    EXPECT_THROW(sizing->selectVdiThermValve(lockshield, element, 20000, 5000), core::Error);
}
