/*
 * Builds a sample valve catalogue as a database file and checks how VdiRecordSizing picks settings
 * from it and fills valve records. The fixture stacks connection, ValveCatalogue,
 * VdiRecordCatalogue and VdiRecordSizing on that file, each built on the one before, while FakeNet
 * supplies the density and the element types and collects messages. A test hands in a valve record
 * and an element, then looks at the returned pressure drop, the fields written into the record and
 * the message numbers in the net. The last test sizes valves in pairs and compares a shared run
 * with a separate lookup.
 */
#include "corehub/database/container.h"
#include "fake_net.h"
#include "pipecalc/first_start.h"
#include "pipecalc/records/element_types.h"
#include "pipecalc/valves/record_sizing.h"
#include "pipecalc/vdi/tga_key.h"
#include "support/support.h"

#include <gtest/gtest.h>

using namespace pipecalc;
using pipecalc_tests::FakeNet;
using testing_support::tempPath;

namespace {

// Mass flow in kg/s; times 3600 it is about 129.2 kg/h, the figure behind the expected drops.
constexpr float massFlow = 0.03588852F;

// The path and the container come from their initialisers, the other layers from the constructor
// body once the catalogue file exists, which is why they are optionals. Members are destroyed in
// reverse order, so keep each layer declared after the one it is built on.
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
        // Without this flag the lookup tests the product's kind against the type of the holding
        // element, which the shorter tests never enter in the net.
        record.setFlag(RcElementVentil_t_::AnyKind);
        // The record only borrows the fixture's net, so it must not outlive the test object.
        record.pNet = &net;
        return record;
    }

    // Drop in Pa for a kv in m³/h: 1 bar at kv for water of 1000 kg/m³ reduces to 100 · (kg/h ÷
    // kv)² ÷ rho. With 983.2 kg/m³ and kv 0.45 that is 100 · 287.1² ÷ 983.2, about 8384 Pa.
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
    // pDrop is input and output: it carries the drop asked for into the sizing and is overwritten
    // with the one reached. At 983.2 kg/m³, 10000 Pa would need a kv of about 0.412, so the
    // setting with 0.45 stays below it.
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
    // The drop grows with the square of the flow, so five times the mass gives 25 times the drop
    // at the fixed setting "1".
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
    // The net still holds the first message, so the new one is looked for at the end of the list.
    EXPECT_EQ(net.numbers().back(), RCALC_RE_VENTIL_KATALOG);
}

TEST_F(RecordSizing, PresetsAThermostaticValveForTheSection) {
    RcElementVentil_t_ tv = valve(2, 1, 0.015F);
    tv.typ = RcVdiVentType_Therm;
    const float drop = sizing->selectVdiThermValve(tv, element, 20000, 5000);
    EXPECT_EQ(tv.EinCa.trimmed(), "4.5");
    // Settings come in steps, so the drop follows from the kv of the setting taken: 0.525 gives
    // about 6160 Pa at 983.2 kg/m³.
    EXPECT_NEAR(drop, dropAt(0.525), 1e-1);
    EXPECT_EQ(sizing->selectVdiThermValve(tv, element, 20000, 0), 0);
    RcElementVentil_t_ lockshield = valve(2, 2, 0.015F);
    lockshield.typ = RcVdiVentType_Verschr;
    EXPECT_THROW(sizing->selectVdiThermValve(lockshield, element, 20000, 5000), core::Error);
}

namespace {

/// One valve of a pair sized in the same run: the element holding it, its product and whether it takes any kind.
struct HeldValve {
    std::int32_t holder;
    std::int16_t i100;
    std::int16_t i110;
    bool anyKind;
    bool taken;                         ///< whether a catalogue valve is found for it
    std::vector<std::int32_t> refusal;  ///< the lookup's messages naming this valve
};

struct ValvePair {
    const char* name;
    HeldValve first;
    HeldValve second;
};

constexpr std::int16_t tv100 = 2, tv110 = 1;    // thermostatic valve
constexpr std::int16_t one100 = 1, one110 = 1;  // one-pipe valve
constexpr std::int16_t fix100 = 3, fix110 = 8;  // fixed valve

}  // namespace

// The catalogue's verdict on a product depends on the element that holds the valve and on the record taking any
// kind; the second valve of a product never borrows the first one's verdict or message.
TEST_F(RecordSizing, JudgesEachValveByItsOwnElement) {
    const std::vector<std::int32_t> none;
    const std::vector<std::int32_t> wrongKind{RCALC_RE_WRONG_VALVE_TYPE};
    const std::vector<std::int32_t> unknown{RCALC_RE_VENTIL_KATALOG};
    // Most combinations appear in both orders, because a verdict remembered per product alone
    // would pass one order and fail the other. The fixed valve shows the same product accepted on
    // one element and refused on the next.
    const std::vector<ValvePair> pairs{
        {"radiator valve, then mixer",
         {RcElem_RVE, tv100, tv110, false, true, none},
         {RcElem_RMIV, tv100, tv110, false, false, wrongKind}},
        {"mixer, then radiator valve",
         {RcElem_RMIV, tv100, tv110, false, false, wrongKind},
         {RcElem_RVE, tv100, tv110, false, true, none}},
        {"two mixers",
         {RcElem_RMIV, tv100, tv110, false, false, wrongKind},
         {RcElem_RMIT, tv100, tv110, false, false, wrongKind}},
        {"any kind, then the kind test",
         {RcElem_RVE, one100, one110, true, true, none},
         {RcElem_RVE, one100, one110, false, false, wrongKind}},
        {"the kind test, then any kind",
         {RcElem_RVE, one100, one110, false, false, wrongKind},
         {RcElem_RVE, one100, one110, true, true, none}},
        {"one-pipe valve, then radiator valve",
         {RcElem_RVEE, one100, one110, false, true, none},
         {RcElem_RVE, one100, one110, false, false, wrongKind}},
        {"fixed valve on a mixer, then on a one-pipe valve",
         {RcElem_RMIT, fix100, fix110, false, true, none},
         {RcElem_RVEE, fix100, fix110, false, false, wrongKind}},
        {"two valves of special radiators, of a radiator valve product",
         {RcElem_RVEE, tv100, tv110, false, false, wrongKind},
         {RcElem_RVEE, tv100, tv110, false, false, wrongKind}},
        {"two valves of an unknown product",
         {RcElem_RVE, 9, 9, false, false, unknown},
         {RcElem_RVE, 9, 9, false, false, unknown}},
    };
    for (const ValvePair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        // The ids 21 and 22 come back in each pair, so messages of the pair before would be
        // counted as refusals here.
        net.messages.startMessages();
        VdiRecordSizing run(*records);
        std::int32_t id = 20;
        for (const HeldValve* held : {&pair.first, &pair.second}) {
            ++id;
            RcElementVentil_t_ record = valve(held->i100, held->i110, 0.015F);
            record.lElemNr = id;
            if (!held->anyKind)
                record.clearFlag(RcElementVentil_t_::AnyKind);
            // The kind test finds the holder's type through the record's lElemNr, so both must use
            // the same id.
            net.types[id] = held->holder;
            record.pDrop = 10000;
            // Copied before the sizing, so that the separate lookup starts from the same inputs,
            // the 10000 Pa included.
            RcElementVentil_t_ alone = record;
            for (int pass = 0; pass < 2; ++pass)
                run.calcVdiPressDrop(record, element);
            // The run's record ends as a lookup of its own leaves it, the article number or its pattern included.
            VdiRecordSizing own(*records);
            own.calcVdiPressDrop(alone, element);
            EXPECT_EQ(record.TgaNr.text(), alone.TgaNr.text()) << "valve " << id;
            EXPECT_EQ(record.typ, alone.typ) << "valve " << id;
            EXPECT_EQ(record.getFlag(RcElementVentil_t_::IsFound) != 0, held->taken) << "valve " << id;
            EXPECT_EQ(record.getFlag(RcElementVentil_t_::IsDim) != 0, held->taken) << "valve " << id;
            std::vector<std::int32_t> refusal;
            // The number is tested first, so front() is read only for the two lookup messages,
            // whose first field is the element id.
            for (const corelib::CZqErrMsg& message : net.messages.messages())
                if ((message.m_lNum == RCALC_RE_WRONG_VALVE_TYPE || message.m_lNum == RCALC_RE_VENTIL_KATALOG) &&
                    message.m_colDbFieldList.front().toInt() == id)
                    refusal.push_back(message.m_lNum);
            // Three lookups have run for this id, two passes and the separate one, yet a refused
            // valve may show its message only once.
            EXPECT_EQ(refusal, held->refusal) << "valve " << id;
        }
    }
}
