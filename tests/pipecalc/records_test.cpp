/*
 * Checks the calculation records for radiators, valves, pumps, components and pipes without a real
 * net or catalogue. The first group writes each record to a byte stream or to XML, reads it into a
 * fresh one and compares the two, and it also pins sizes, byte offsets and the failure on short
 * input. The later groups set a record's inputs, point its pNet at a FakeNet and run one
 * calculation. They then read the returned value, the result fields in the record and the message
 * numbers the net has gathered, which pile up within a test, so the order of the steps matters
 * there.
 */
#include "bldmodel/records/byte_stream.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "pipecalc/elements/calc_part.h"
#include "pipecalc/fake_net.h"
#include "pipecalc/records/component_record.h"
#include "pipecalc/records/pipe_record.h"
#include "pipecalc/records/pump_record.h"
#include "pipecalc/records/radiator_record.h"
#include "pipecalc/records/valve_record.h"
#include "pipecalc/vdi/calc_errors.h"
#include "support/support.h"

#include <sstream>

using namespace pipecalc;
using namespace pipecalc_tests;
using testing::ElementsAre;

namespace {

// The direction of io depends on which pointer is set: output only writes, input only reads, and
// either way the byte count is returned. The counts go out through the two references, so that the
// caller can compare them with the fixed record size.
template <class Record>
Record streamedBack(Record& record, std::uint32_t& written, std::uint32_t& read) {
    std::ostringstream out;
    written = record.io(nullptr, &out);
    std::istringstream in(out.str());
    Record back;
    read = back.io(&in, nullptr);
    EXPECT_EQ(out.str().size(), written);
    return back;
}

// The exchange comes in as a member pointer because the XML method is an overload of io in some
// records and is called ioXml in the pipe record. The same member function does the writing and
// the reading.
template <class Record, class Exchange>
Record xmlBack(Record& record, Exchange exchange) {
    corelib::CZqSaxWrite writer;
    writer.startDocument(100);
    (record.*exchange)(nullptr, &writer);
    corelib::CZqSaxRead reader;
    reader.startParseXML(writer.endDocument(), 100);
    Record back;
    (back.*exchange)(&reader, nullptr);
    return back;
}

// Gives the fields values that differ from each other where possible, so that a field that is
// skipped or swapped in a stored form shows up. The trailing blank in typ is why the tests compare
// it trimmed.
RcElementHk_t_ filledRadiator() {
    RcElementHk_t_ hk;
    hk.CaMod = RcRadcorMode_power_Radcor;
    hk.m = 0.031F;
    hk.Qbed = 1234.5F;
    hk.Qnorm = 1800;
    hk.tVor = 70;
    hk.tRue = 55;
    hk.HkEx = 1.3F;
    hk.tRaum = 20;
    hk.zeta = 2.5F;
    hk.pAdd = 150;
    hk.setFlag(RcElementHk_t_::isRes);
    hk.Art = RcHkArt_Platten;
    hk.Ken = 22;
    hk.tRca = 47.75F;
    hk.typ = "Typ 22 ";
    hk.dim = {1.2F, 0.6F, 0.1F};
    hk.nGl = 14;
    hk.Herst = "BSP";
    hk.Prod = "pk";
    hk.p = 321.5F;
    return hk;
}

RcElementVentil_t_ filledValve() {
    RcElementVentil_t_ v;
    v.Herst = "Bei";
    v.I100 = 3;
    // A negative index shows that the sign survives the 16-bit stored form.
    v.I110 = -2;
    v.spare = 7;
    v.TgaNr = "0302??????????????????????????0004??";
    v.AnZub = 1;
    v.GeZub = 2;
    v.DnZub = -1;
    v.MaZubI = 4;
    v.MaZub = 5;
    v.DN = 0.015F;
    v.setFlag(RcElementVentil_t_::IsOpen | RcElementVentil_t_::AuOk);
    v.Einst = "N";
    v.pMax = 10000;
    v.xpMin = 1;
    v.xpMax = 2;
    v.AuMin = 0.3F;
    v.AuMax = 0.7F;
    v.HkDu = 35;
    v.MaxP = 1;
    v.p = 5000;
    // Records hold kv per second, so 0.5 m³/h becomes about 0.000139.
    v.kv = 0.5F / 3600;
    v.pDrop = 1234;
    v.pOpen = 800;
    v.DNca = 0.015F;
    v.EinCa = "4";
    v.Au = 0.45F;
    v.xp = 1.5F;
    v.pCa = 4000;
    v.typ = RcVdiVentType_Therm;
    return v;
}

}  // namespace

TEST(CalcRecords, StreamFormsHaveTheirSizesAndComeBackEqual) {
    std::uint32_t written = 0;
    std::uint32_t read = 0;

    RcElementHk_t_ hk = filledRadiator();
    const RcElementHk_t_ hkBack = streamedBack(hk, written, read);
    // Readers depend on the fixed size: a field added, dropped or widened in io changes this count
    // and makes stored records unreadable.
    EXPECT_EQ(written, 136u);
    EXPECT_EQ(read, 136u);
    // A result of 2 means equal inputs. Calculated values such as tRca and typ do not take part in
    // that comparison, so they are checked one by one below.
    EXPECT_EQ(hkBack.hasSameData(hk), 2);
    EXPECT_EQ(hkBack.tRca, 47.75F);
    EXPECT_EQ(hkBack.typ.trimmed(), "Typ 22");
    EXPECT_EQ(hkBack.dim.y, 0.6F);
    EXPECT_EQ(hkBack.p, 321.5F);

    RcElementVentil_t_ valve = filledValve();
    const RcElementVentil_t_ valveBack = streamedBack(valve, written, read);
    EXPECT_EQ(written, 175u);
    EXPECT_EQ(read, 175u);
    EXPECT_EQ(valveBack.hasSameData(valve), 2);
    EXPECT_EQ(valveBack.typ, RcVdiVentType_Therm);
    EXPECT_EQ(valveBack.pCa, 4000.0F);
    EXPECT_EQ(valveBack.EinCa.trimmed(), "4");

    RcElementPumpe_t_ pump;
    pump.aKey.Main = "BSP";
    pump.aKey.Sub1 = "P1";
    pump.setFlag(RcElementPumpe_t_::isFix);
    pump.p = 25000;
    pump.StCa = 4;
    pump.End = 9;
    pump.pCa = 24000;
    const RcElementPumpe_t_ pumpBack = streamedBack(pump, written, read);
    EXPECT_EQ(written, 45u);
    EXPECT_EQ(read, 45u);
    // Sub2 was never set and comes back as three blanks, since key parts are stored at full width.
    EXPECT_EQ(pumpBack.aKey.Sub2.text(), "   ");
    EXPECT_EQ(pumpBack.StCa, 4);
    EXPECT_EQ(pumpBack.End, 9);
    EXPECT_EQ(pumpBack.pCa, 24000.0F);

    RcElementKomp_t_ component;
    component.aKey = {"BSP", "ARM", "SF"};
    component.zeta = 2;
    component.Anz = 3;
    component.DNca = 0.02F;
    const RcElementKomp_t_ componentBack = streamedBack(component, written, read);
    EXPECT_EQ(written, 37u);
    EXPECT_EQ(read, 37u);
    EXPECT_EQ(componentBack.Anz, 3);
    EXPECT_EQ(componentBack.DNca, 0.02F);

    RcElementRohr_t_ pipe;
    pipe.RohrKey = {"STD", "ST"};
    pipe.Strategie.Main = "R10";
    pipe.IsoKey = {"BSP", "MW"};
    pipe.IsoType = RcDaemmungType_HeizAnlV2;
    pipe.RGLAin = 3;
    pipe.TempEnv = 12;
    pipe.setFlag(RcElementRohr_t_::SizeGiven | RcElementRohr_t_::CalcQverlust);
    pipe.DNin = 0.02F;
    pipe.IsoDN = 0.02F;
    pipe.RGLASum = 2;
    const RcElementRohr_t_ pipeBack = streamedBack(pipe, written, read);
    EXPECT_EQ(written, 71u);
    EXPECT_EQ(read, 71u);
    EXPECT_EQ(pipeBack.hasSameData(pipe), 2);
    EXPECT_EQ(pipeBack.nFlags, pipe.nFlags);
    EXPECT_EQ(pipeBack.RGLASum, 2);
    EXPECT_EQ(pipeBack.IsoDN, 0.02F);
}

TEST(CalcRecords, AStreamCutInsideARecordThrowsAtEveryByte) {
    // Every record's stream form, and the element's calculation part, cut one byte short, then shorter and shorter:
    // each read must fail instead of filling the rest from whatever the bytes held before.
    const auto everyCut = [](const char* what, auto make) {
        auto record = make();
        std::ostringstream out;
        record.io(nullptr, &out);
        const std::string bytes = out.str();
        ASSERT_FALSE(bytes.empty()) << what;
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            std::istringstream in(bytes.substr(0, cut));
            auto back = make();
            EXPECT_THROW(back.io(&in, nullptr), bldmodel::ZqStreamEnd_t_) << what << " cut at " << cut;
        }
    };
    everyCut("radiator", [] { return filledRadiator(); });
    everyCut("valve", [] { return filledValve(); });
    everyCut("pump", [] { return RcElementPumpe_t_(); });
    everyCut("component", [] { return RcElementKomp_t_(); });
    everyCut("pipe", [] { return RcElementRohr_t_(); });
    // everyCut calls a method named io, so this wrapper offers ioCalcPart under that name.
    struct Part : RcCalcPart {
        Part() : RcCalcPart(2) {}
        std::uint32_t io(std::istream* in, std::ostream* out) { return ioCalcPart(in, out); }
    };
    everyCut("calculation part", [] {
        Part part;
        part.calcKind = RcCalcKind_Consumer;
        part.Ideal = 0.05F;
        return part;
    });
}

// Pins single fields to byte offsets, which a round trip can't do: swapping two fields in io would
// still read back equal but would no longer fit records stored earlier.
TEST(CalcRecords, StreamFieldsLieWhereTheLayoutPutsThem) {
    RcElementVentil_t_ valve;
    valve.MaZub = 0x01020304;
    valve.typ = 0x0506;
    std::ostringstream out;
    valve.io(nullptr, &out);
    const std::string bytes = out.str();
    EXPECT_EQ(bytes.substr(61, 2), std::string(2, '\0'));
    // Numbers are stored with the low byte first, so 0x01020304 begins with 04. The field starts
    // at 63, right after two bytes that must be zero.
    EXPECT_EQ(bytes.substr(63, 4), std::string("\x04\x03\x02\x01", 4));
    // typ takes two bytes in the stream, 173 and 174, and ends the 175-byte record.
    EXPECT_EQ(bytes.substr(173, 2), std::string("\x06\x05", 2));

    RcElementRohr_t_ pipe;
    pipe.IsoDN = 1.0F;  // 0x3F800000
    std::ostringstream pipeOut;
    pipe.io(nullptr, &pipeOut);
    // 15 + 52 is 67, so these four bytes are the last of the 71. The explicit length is needed
    // because the text begins with zero bytes, and a string built without it would be empty.
    EXPECT_EQ(pipeOut.str().substr(15 + 52, 4), std::string("\x00\x00\x80\x3F", 4));
}

TEST(CalcRecords, AStreamCallWithoutStreamsFailsItsCheck) {
    // Typed null pointers select the stream overload; two bare nullptr arguments would fit the XML
    // overload of io just as well and not compile.
    std::istream* noInput = nullptr;
    std::ostream* noOutput = nullptr;
    RcElementHk_t_ hk;
    RcElementVentil_t_ valve;
    RcElementPumpe_t_ pump;
    RcElementKomp_t_ component;
    RcElementRohr_t_ pipe;
    for (const std::function<void()>& call : std::vector<std::function<void()>>{
             [&] { hk.io(noInput, noOutput); }, [&] { valve.io(noInput, noOutput); },
             [&] { pump.io(noInput, noOutput); }, [&] { component.io(noInput, noOutput); },
             [&] { pipe.io(noInput, noOutput); }})
        EXPECT_THROW(call(), corelib::ZqExceptionError_t_);
}

TEST(CalcRecords, XmlFormsComeBackEqual) {
    RcElementHk_t_ hk = filledRadiator();
    // io is overloaded, so its address needs the cast to name the XML form.
    const RcElementHk_t_ hkBack = xmlBack(
        hk, static_cast<void (RcElementHk_t_::*)(corelib::CZqSaxRead*, corelib::CZqSaxWrite*)>(&RcElementHk_t_::io));
    EXPECT_EQ(hkBack.hasSameData(hk), 2);
    EXPECT_EQ(hkBack.dim.z, 0.1F);
    EXPECT_EQ(hkBack.Herst.text(), "BSP");

    RcElementVentil_t_ valve = filledValve();
    const RcElementVentil_t_ valveBack =
        xmlBack(valve, static_cast<void (RcElementVentil_t_::*)(corelib::CZqSaxRead*, corelib::CZqSaxWrite*)>(
                           &RcElementVentil_t_::io));
    EXPECT_EQ(valveBack.spare, 0);  // not in the XML form
    // Only spare is missing from the XML form, so the comparison runs against a copy with spare
    // set to zero.
    RcElementVentil_t_ expected = valve;
    expected.spare = 0;
    EXPECT_EQ(valveBack.hasSameData(expected), 2);
    // Compared exactly: the text form has to carry enough digits to give back the same float.
    EXPECT_EQ(valveBack.kv, valve.kv);

    RcElementPumpe_t_ pump;
    pump.aKey.Main = "BSP";
    pump.setFlag(RcElementPumpe_t_::isFix);
    pump.Start = 3;
    pump.EnCa = 8;
    const RcElementPumpe_t_ pumpBack = xmlBack(
        pump,
        static_cast<void (RcElementPumpe_t_::*)(corelib::CZqSaxRead*, corelib::CZqSaxWrite*)>(&RcElementPumpe_t_::io));
    EXPECT_EQ(pumpBack.getFlag(RcElementPumpe_t_::isFix), RcElementPumpe_t_::isFix);
    EXPECT_EQ(pumpBack.Start, 3);
    EXPECT_EQ(pumpBack.EnCa, 8);

    RcElementRohr_t_ pipe;
    pipe.nFlags = RcElementRohr_t_::GraphLength | RcElementRohr_t_::CalcQverlust | RcElementRohr_t_::SizeGiven;
    pipe.IsoDout = 0.025F;
    pipe.qLoss = 84.776F;
    const RcElementRohr_t_ pipeBack = xmlBack(
        pipe,
        static_cast<void (RcElementRohr_t_::*)(corelib::CZqSaxRead*, corelib::CZqSaxWrite*)>(&RcElementRohr_t_::ioXml));
    // The size flag lives only in the stream form.
    EXPECT_EQ(pipeBack.nFlags, RcElementRohr_t_::GraphLength | RcElementRohr_t_::CalcQverlust);
    EXPECT_EQ(pipeBack.IsoDout, 0.025F);
    EXPECT_EQ(pipeBack.qLoss, 84.776F);
}

// The flag is set in the target before reading, so a reader that only ever sets bits and ignores a
// leaf saying false would leave the radiator marked as reserve.
TEST(CalcRecords, ReadingAClearedFlagLeafClearsTheFlag) {
    corelib::CZqSaxWrite writer;
    writer.startDocument(100);
    RcElementHk_t_ plain;
    plain.io(nullptr, &writer);
    corelib::CZqSaxRead reader;
    reader.startParseXML(writer.endDocument(), 100);
    RcElementHk_t_ reserve;
    reserve.setFlag(RcElementHk_t_::isRes);
    reserve.io(&reader, nullptr);
    EXPECT_FALSE(reserve.isReserve());
}

// Return temperatures by the radiator characteristic.
TEST(RadiatorRecord, ReturnTemperatureFollowsTheCharacteristic) {
    FakeNet net;
    RcElementHk_t_ hk;
    hk.pNet = &net;
    hk.CaMod = RcRadcorMode_power_room_temp;
    hk.tVca = 70;
    hk.tRaum = 20;
    hk.Qbed = 1000;
    hk.Qnorm = 1800;
    hk.HkEx = 1.3F;
    hk.calcReturnTemp();
    // The expected value follows from the logarithmic mean excess. At 90/70/20 °C it is 20 ÷
    // ln(70/50) = 59.44 K; the load gives (1000/1800)^(1/1.3) = 0.636 and so 37.8 K. With 50 K at
    // the supply that needs 27.8 K at the return, hence 47.8 °C.
    EXPECT_NEAR(hk.tRca, 47.798, 0.003);
    EXPECT_TRUE(net.numbers().empty());

    hk.tVca = 90;
    hk.Qbed = hk.Qnorm;
    hk.calcReturnTemp();
    // Full load at a supply of 90 °C is the norm state itself, so the return must be 70 °C.
    EXPECT_NEAR(hk.tRca, 70.0, 0.002);

    hk.tVca = 55;
    hk.Qbed = 600;
    hk.Qnorm = 1000;
    hk.HkEx = 1.33F;
    hk.calcReturnTemp();
    // The load asks for a mean excess of 0.681 · 59.44, about 40.5 K, but the supply is only 35 K
    // above the room. No return temperature can satisfy that, so a message is given.
    EXPECT_THAT(net.numbers(), ElementsAre(RCALC_RW_HK_REAL_PARAM));
}

TEST(RadiatorRecord, MissingValuesReportAndKeepTheReturnTemperature) {
    FakeNet net;
    RcElementHk_t_ hk;
    hk.pNet = &net;
    hk.lElemNr = 12;
    hk.CaMod = RcRadcorMode_power_Radcor_DIN;
    hk.tVca = 70;
    hk.tRca = 44;
    hk.Qnorm = 1000;
    hk.HkEx = 1.3F;
    // Qbed was never set, so the characteristic can't be solved; the method reports it with the
    // element number and leaves the earlier tRca of 44 untouched.
    hk.calcReturnTemp();
    EXPECT_EQ(hk.tRca, 44.0F);
    ASSERT_THAT(net.numbers(), ElementsAre(RCALC_RW_HK_REAL_PARAM));
    EXPECT_EQ(net.messages.messages()[0].m_colDbFieldList[0].toInt(), 12);

    hk.CaMod = RcRadcorMode_power;
    hk.calcReturnTemp();
    // In this mode the same incomplete record adds no second message, because the characteristic
    // isn't asked for.
    EXPECT_EQ(net.numbers().size(), 1u);
}

TEST(RadiatorRecord, RangeGettersReportButAnswerTheStoredValue) {
    FakeNet net;
    RcElementHk_t_ hk;
    hk.pNet = &net;
    hk.tRaum = 300;
    // 300 still counts as in range, and 300.5 is the first value reported here. The getter never
    // clamps: a caller gets the stored number and has to rely on the message.
    EXPECT_EQ(hk.getTempAir(), 300.0F);
    EXPECT_TRUE(net.numbers().empty());
    hk.tRaum = 300.5F;
    EXPECT_EQ(hk.getTempAir(), 300.5F);
    hk.m = -2e10F;
    EXPECT_EQ(hk.getMassIn(), -2e10F);
    EXPECT_THAT(net.numbers(), ElementsAre(RCALC_RE_TEMP_OUT_OF_RANGE, RCALC_RE_MASS_OUT_OF_RANGE));
}

TEST(RadiatorRecord, SameDataComparesInputsOnly) {
    RcElementHk_t_ a = filledRadiator();
    RcElementHk_t_ b = a;
    b.tRca = 10;
    b.typ = "other";
    // tRca and typ are results, so changing them still answers 2. The reserve flag is an input,
    // and clearing it gives 1.
    EXPECT_EQ(a.hasSameData(b), 2);
    b.clearFlag(RcElementHk_t_::isRes);
    EXPECT_EQ(a.hasSameData(b), 1);
    RcElementHk_t_ fresh;
    EXPECT_EQ(fresh.CaMod, RcRadcorMode_power);
}

TEST(ValveRecord, KvAndDropConvertIntoEachOther) {
    // Kv and mass flow share the same time unit: 100 · (200 ÷ 2)² ÷ 1000 = 1000 Pa, and the next
    // line goes back from 1000 Pa to a kv of 2.
    EXPECT_FLOAT_EQ(RcElementVentil_t_::calcDropFromKv(2, 200, 1000), 1000.0F);
    EXPECT_FLOAT_EQ(RcElementVentil_t_::calcKvFromDrop(1000, 200, 1000), 2.0F);
    EXPECT_NEAR(RcElementVentil_t_::calcDropFromKv(0.5F / 3600, 0.05F, 983.2F), 13181.45, 13181.45 * 1e-5);
    EXPECT_NEAR(RcElementVentil_t_::calcKvFromDrop(10000, 0.05F, 983.2F) * 3600, 0.574052, 0.574052 * 1e-5);
    // A kv of zero means no value is known and gives a drop of zero instead of a division by zero.
    // A density of zero, or a drop of zero in the other direction, fails the check and throws.
    EXPECT_EQ(RcElementVentil_t_::calcDropFromKv(0, 0.05F, 983.2F), 0.0F);
    EXPECT_THROW(RcElementVentil_t_::calcDropFromKv(1, 1, 0), corelib::ZqExceptionError_t_);
    EXPECT_THROW(RcElementVentil_t_::calcKvFromDrop(0, 1, 1000), corelib::ZqExceptionError_t_);
}

TEST(ValveRecord, LimitsFallBackToTheirDefaults) {
    RcElementVentil_t_ v;
    // A limit left at zero counts as not given, and the getter answers with a default that doesn't
    // restrict: the largest float for the drop, 0 to 1 for the authority.
    EXPECT_EQ(v.getPressDropMax(), 3.4028235e38F);
    EXPECT_EQ(v.getAutorMin(), 0.0F);
    EXPECT_EQ(v.getAutorMax(), 1.0F);
    EXPECT_EQ(v.getXpMin(), 0.1F);
    EXPECT_EQ(v.getXpMax(), 2.0F);
    EXPECT_EQ(v.xpMax, 2.0F);  // the band taken is stored
    v.xpMax = 0.3F;
    // The upper band limit has a floor of 0.5, so 0.3 is raised. This getter writes the result
    // back into the record, which the getter of the lower limit does not.
    EXPECT_EQ(v.getXpMax(), 0.5F);
    EXPECT_EQ(v.xpMax, 0.5F);
    EXPECT_EQ(v.getXpMin(), 0.1F);
    EXPECT_EQ(v.xpMin, 0.0F);  // the lower limit is not stored
    v.xpMax = 0.8F;
    EXPECT_EQ(v.getXpMax(), 0.8F);

    v.typ = RcVdiVentType_Einrohr;
    // HkDu is still zero here, which is read as the full share of 100 percent.
    EXPECT_EQ(v.getHkShare(), 100.0F);
    v.typ = RcVdiVentType_Therm;
    EXPECT_THROW(v.getHkShare(), corelib::ZqExceptionError_t_);
}

TEST(ValveRecord, LimitByMaxHoldsAValueToAGivenLimitOnly) {
    struct Case {
        float value, max, expected;
    };
    // The cut between no limit and a limit lies above 1e-6 and at most at 2e-6. The value is
    // compared with its sign, so a negative one passes unchanged.
    const Case cases[] = {
        {5000, 0, 5000},       // no limit
        {5000, 1e-6F, 5000},   // as good as none
        {5000, 2e-6F, 2e-6F},  // a limit, however small
        {5000, 4000, 4000},    // held
        {3000, 4000, 3000},    // below it
        {-200, 4000, -200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RcElementVentil_t_::limitByMax(c.value, c.max), c.expected) << c.value << " / " << c.max;
        EXPECT_EQ(RcElementVentil_t_::limitByMax(c.value, c.max, true), c.expected) << c.value << " / " << c.max;
    }
}

TEST(ValveRecord, OnePipeShareIsOnlyAskedOfAOnePipeValve) {
    RcElementVentil_t_ v;
    v.typ = RcVdiVentType_Strangreg;
    // The message text contains the checked expression itself, so renaming the variable inside
    // that check breaks this test.
    EXPECT_THAT(testing_support::errorOf([&] { v.getHkShare(); }).description(),
                testing_support::HasText("ZQ_CHECK: nTyp == RcVdiVentType_Einrohr"));
    v.typ = RcVdiVentType_Einrohr;
    v.HkDu = 35;
    EXPECT_EQ(v.getHkShare(), 35.0F);
}

TEST(ValveRecord, AuthorityIsCheckedAgainstItsLimits) {
    RcElementVentil_t_ v;
    v.AuMin = 0.3F;
    v.AuMax = 0.5F;
    // The limits belong to the allowed range: exactly 0.3 passes, 0.2999 does not. The flag is
    // written both ways on each check.
    v.checkAuthority(0.3F);
    EXPECT_TRUE(v.getFlag(RcElementVentil_t_::AuOk));
    v.checkAuthority(0.2999F);
    EXPECT_FALSE(v.getFlag(RcElementVentil_t_::AuOk));
    // setPressDrop derives the authority from this field, 4000 ÷ 10000 = 0.4, so the pressure has
    // to be set first.
    v.availablePressure = 10000;
    v.setPressDrop(4000);
    EXPECT_FLOAT_EQ(v.Au, 0.4F);
    EXPECT_TRUE(v.getFlag(RcElementVentil_t_::AuOk));

    v.AuMax = 0.35F;
    v.setPressDrop(4000);
    EXPECT_FALSE(v.getFlag(RcElementVentil_t_::AuOk));
    v.resetResults();
    // A reset puts the flag back to set, as a valve that hasn't been calculated has not missed its
    // limits.
    EXPECT_TRUE(v.getFlag(RcElementVentil_t_::AuOk));
    EXPECT_EQ(v.pDrop, 0.0F);
    EXPECT_EQ(v.availablePressure, 0.0F);
}

TEST(ValveRecord, ThermostaticDropFollowsTheAuthorityReference) {
    RcValveElement element{.id = 5, .type = 1016, .mass = 0.02F, .dn = 0.015F, .throttle = 1000};
    RcElementVentil_t_ v;
    v.typ = RcVdiVentType_Strangreg;
    // The kind is checked before anything is written, so pDrop is still zero after the throw.
    EXPECT_THROW(v.calcThermValve(element, 0, 1, true), corelib::ZqExceptionError_t_);
    EXPECT_EQ(v.pDrop, 0.0F);

    v.typ = RcVdiVentType_Therm;
    v.pOpen = 500;
    // With the last argument false no authority is applied and the drop is just that of the open
    // valve.
    v.calcThermValve(element, 20000, 1, false);
    EXPECT_EQ(v.pDrop, 500.0F);

    v.AuMin = 1.2F;
    // A minimum authority of 1.2 is impossible, since the formula divides by one minus that value;
    // it is replaced by 0.7 in the record too.
    v.calcThermValve(element, 20000, RcElementVentil_t_::PumpSection, true);
    EXPECT_EQ(v.AuMin, 0.7F);
    // Authority here is the valve's share of valve plus rest, so drop = a · rest ÷ (1 − a). The
    // rest is 20000 less 500 and less the throttle's 1000, 18500 Pa, which gives about 43167 Pa.
    EXPECT_NEAR(v.pDrop, 0.7 * (20000 - 500 - 1000) / 0.3, 0.01);
    EXPECT_EQ(v.largestDrop, v.pDrop);

    v.calcThermValve(element, 20000, RcElementVentil_t_::DifferentialValve, true);
    // Behind a differential valve the reference is the whole pressure held there, so the drop is
    // simply 0.7 · 20000.
    EXPECT_NEAR(v.pDrop, 14000, 0.01);
    v.calcThermValve(element, 20000, RcElementVentil_t_::DontKnow, true);
    EXPECT_EQ(v.pDrop, 0.0F);
}

TEST(ValveRecord, WithoutProductSizingTheDropIsTheOpenDropAndPresettingIsRefused) {
    // valveSizing is shared by the process. If another test left a sizing installed, the fallback
    // below would not be reached, so the test stops here.
    ASSERT_EQ(valveSizing(), nullptr);
    FakeNet net;
    RcElementVentil_t_ v;
    v.pNet = &net;
    v.pOpen = 640;
    EXPECT_EQ(v.getPressDrop({}), 640.0F);
    // The drop asked for comes back unchanged, so a caller can carry on, and the message tells
    // that no setting was found.
    EXPECT_EQ(v.calcVdiSetting({}, 3000), 3000.0F);
    EXPECT_THAT(net.numbers(), ElementsAre(RCALC_RE_VENTIL_EINSTELL));
}

namespace {

/// Articles of one product of maker "Bei", index 100 = 3, index 110 = 2, each naming its basic-data row.
class SampleValves : public RcValveCatalogue {
public:
    struct Entry {
        const char* article;
        RcValveBasicData valve;
    };
    std::vector<Entry> entries;
    std::vector<std::int16_t> typeDataRead;

    std::vector<RcValveArticle> articles(const corelib::ZqFixedString_t_<3>& maker, std::int16_t i100,
                                         std::int16_t i110) override {
        std::vector<RcValveArticle> result;
        // The record says "Bei", so the lookup finds the product only if letter case is levelled
        // out on the way to this comparison.
        if (maker == corelib::ZqFixedString_t_<3>("BEI") && i100 == 3 && i110 == 2)
            for (const Entry& entry : entries)
                result.push_back({RcTgaNr_t_(entry.article)});
        return result;
    }
    std::optional<RcValveBasicData> basicData(const corelib::ZqFixedString_t_<3>&, std::int16_t, std::int16_t,
                                              std::int16_t i700) override {
        for (const Entry& entry : entries)
            if (entry.valve.index700 == i700)
                return entry.valve;
        return std::nullopt;
    }
    void readTypeData(const RcValveBasicData& valve) override { typeDataRead.push_back(valve.index700); }
};

// The index 100 is fixed at 3 to match the product that articles knows.
RcValveBasicData basic(std::int16_t index, float dn, std::int32_t kind = RcVdiVentType_Therm) {
    return {.index700 = index, .index100 = 3, .kind = kind, .dn = dn};
}

}  // namespace

TEST(ValveRecord, CatalogueLookupPrefersExactThenLargestSmallerThenFirst) {
    FakeNet net;
    net.types[5] = 1016;
    SampleValves catalogue;
    catalogue.entries = {{"030200000000000000000000000000000100", basic(1, 0.010F)},
                         {"030200000000000000000000000000000200", basic(2, 0.015F)},
                         {"030200000000000000000000000000000300", basic(3, 0.025F)}};
    RcElementVentil_t_ v;
    v.pNet = &net;
    v.lElemNr = 5;
    v.Herst = "Bei";
    v.I100 = 3;
    v.I110 = 2;

    std::optional<RcValveBasicData> found = v.readCatalogValve(catalogue, 0.020F);
    ASSERT_TRUE(found);
    // There is no 0.020 row, so 0.015, the largest one below, wins over the nearest one above,
    // 0.025.
    EXPECT_EQ(found->index700, 2);
    // The article number is the one of the row chosen, not of the last row looked at.
    EXPECT_EQ(v.TgaNr.text(), "030200000000000000000000000000000200");
    EXPECT_TRUE(v.getFlag(RcElementVentil_t_::IsFound));
    // Type data is read for the chosen row only, not for each row that was compared.
    EXPECT_THAT(catalogue.typeDataRead, ElementsAre(2));

    // The lookup stored the chosen article number in the record; it is emptied so that the next
    // search begins with the product alone.
    v.TgaNr = RcTgaNr_t_();
    found = v.readCatalogValve(catalogue, 0.025F);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->index700, 3);

    catalogue.entries = {{"030200000000000000000000000000000300", basic(3, 0.025F)},
                         {"030200000000000000000000000000000400", basic(4, 0.032F)}};
    v.TgaNr = RcTgaNr_t_();
    found = v.readCatalogValve(catalogue, 0.020F);
    ASSERT_TRUE(found);
    // Both rows are larger than 0.020, so the first one is taken, and that happens without a
    // message.
    EXPECT_EQ(found->index700, 3);
    EXPECT_EQ(v.TgaNr.text(), "030200000000000000000000000000000300");
    EXPECT_TRUE(net.numbers().empty());

    v.I110 = 9;
    EXPECT_FALSE(v.readCatalogValve(catalogue, 0.020F));
    EXPECT_THAT(net.numbers(), ElementsAre(RCALC_RE_VENTIL_KATALOG));
}

TEST(ValveRecord, CatalogueValveMustBeOfTheElementsKind) {
    FakeNet net;
    net.types = {{5, 1016}, {6, 1014}, {7, 1010}};
    SampleValves catalogue;
    catalogue.entries = {{"0302??????????????????????????0001??", basic(1, 0.015F, RcVdiVentType_Einrohr)}};
    RcElementVentil_t_ v;
    v.pNet = &net;
    v.Herst = "Bei";
    v.I100 = 3;
    v.I110 = 2;

    v.lElemNr = 5;
    // The product exists but is a one-pipe valve, which an element of type 1016 doesn't take. The
    // caller gets no row, and the message differs from that for an unknown product.
    EXPECT_FALSE(v.readCatalogValve(catalogue, 0.015F));
    EXPECT_THAT(net.numbers(), ElementsAre(RCALC_RE_WRONG_VALVE_TYPE));
    v.setFlag(RcElementVentil_t_::AnyKind);
    EXPECT_TRUE(v.readCatalogValve(catalogue, 0.015F));
    // The flag has to go again, or it would also let the valve pass in the two cases that follow.
    v.clearFlag(RcElementVentil_t_::AnyKind);

    v.lElemNr = 6;
    ASSERT_TRUE(v.readCatalogValve(catalogue, 0.015F));
    EXPECT_EQ(v.typ, RcVdiVentType_Einrohr);

    v.lElemNr = 7;
    EXPECT_FALSE(v.readCatalogValve(catalogue, 0.015F));
}

TEST(PumpRecord, ResetKeepsTheGivenHead) {
    RcElementPumpe_t_ pump;
    pump.setFlag(RcElementPumpe_t_::isFix | RcElementPumpe_t_::FirstBelowGenerator);
    pump.p = 30000;
    pump.mCa = 1;
    pump.pCa = 28000;
    // The sign is turned for the calculated head pCa, not for the given head p.
    EXPECT_EQ(pump.getNegHead(), -28000.0F);
    pump.resetResults();
    // Only the flag that belongs to the input survives a reset; the position flag
    // FirstBelowGenerator is a result and is cleared.
    EXPECT_EQ(pump.nFlags, RcElementPumpe_t_::isFix);
    EXPECT_EQ(pump.p, 30000.0F);
    EXPECT_EQ(pump.pCa, 0.0F);
}

TEST(ComponentRecord, DropIsEnteredOrByZetaOrByKv) {
    FakeNet net;
    net.fluid->fRho = 1000;
    const RcElementFlow flow{.w = 1, .mass = 0.2F, .dn = 0.02F};
    RcElementKomp_t_ c;
    c.pNet = &net;
    c.aKey = {"BSP", "", "SF"};
    c.pDrop = 300;
    c.zeta = 5;
    c.Anz = 2;
    // An entered drop comes before zeta and is taken per piece: 2 · 300 = 600 Pa. The key lacks
    // its middle part, so no catalogue row is looked up.
    EXPECT_EQ(c.calcPressDrop(1, flow), 600.0F);
    c.pDrop = 0;
    c.zeta = 2;
    c.Anz = 1;
    // By zeta the drop is 2 · 1000 · 1² ÷ 2 = 1000 Pa.
    EXPECT_EQ(c.calcPressDrop(1, flow), 1000.0F);
    c.zeta = 0;
    c.kv = 0.002F;
    // Kv is per second like the mass, so 100 · (0.2 ÷ 0.002)² ÷ 1000 = 1000 Pa.
    EXPECT_FLOAT_EQ(c.calcPressDrop(1, flow), 100.0F * 100 * 100 / 1000);
    c.kv = 0;
    EXPECT_EQ(c.calcPressDrop(1, flow), 0.0F);
    EXPECT_THAT(net.numbers(), ElementsAre(RCALC_RW_KOMP_NO_PRESS));
}

TEST(ComponentRecord, FullKeyTakesTheCatalogueRow) {
    FakeNet net;
    net.componentCatalogue = true;
    RcKompNenn_t_ row;
    row.aKey = {"BSP", "ARM", "SF"};
    row.fDN = 0.015F;
    row.fZeta = 2;
    net.components.push_back(row);
    RcElementKomp_t_ c;
    c.pNet = &net;
    c.aKey = {"bsp", "arm", "sf"};
    c.pDrop = 400;
    c.pDrCa = 77;
    const float drop = c.calcPressDrop(3, {.w = 0.5F, .mass = 0.1F, .dn = 0.015F});
    // The row's zeta replaces the entered 400 Pa, and pDrop is cleared: 2 · 983.2 · 0.5² ÷ 2 =
    // 245.8 Pa. The keys match although the record writes them in lower case.
    EXPECT_NEAR(drop, 2 * 983.2 * 0.25 / 2, 1e-3);
    EXPECT_EQ(c.pDrop, 0.0F);
    EXPECT_EQ(c.DNca, 0.015F);

    c.pDrCa = 77;
    // There is no row for 0.02, so the call reports that and returns zero but leaves the earlier
    // pDrCa alone.
    EXPECT_EQ(c.calcPressDrop(3, {.w = 0.5F, .mass = 0.1F, .dn = 0.02F}), 0.0F);
    EXPECT_EQ(c.pDrCa, 77.0F);
    EXPECT_THAT(net.numbers(), ElementsAre(RCALC_RW_KOMP_NOT_DEFINED));
}

namespace {

// Holds one row each for pipe and insulation, both at DN 15, so tests must ask for 0.015 to hit
// them. The net is returned by value and has to outlive the pipes that point to it.
FakeNet heatLossNet() {
    FakeNet net;
    RcRohrReihe_t_ series;
    series.aKey = {"STD", "ST"};
    series.fDN = 0.015F;
    series.fDi = 0.016F;
    series.fDa = 0.018F;
    series.fLambda = 50;
    series.fZeta = 0.5F;
    net.pipes.push_back(series);
    RcDaemmReihe_t_ insulation;
    insulation.aKey = {"BSP", "MW"};
    insulation.fDiameter = 0.015F;
    insulation.fLambda = 0.04F;
    insulation.aValues = {0.013F, 0.020F, 0.025F, 0.030F};
    net.insulations.push_back(insulation);
    return net;
}

/// A steel pipe of that net, insulated as the heating ordinance asks, that loses heat to 20 °C around it.
RcElementRohr_t_ insulatedPipe(FakeNet& net) {
    RcElementRohr_t_ pipe;
    pipe.pNet = &net;
    pipe.RohrKey = {"STD", "ST"};
    pipe.IsoKey = {"BSP", "MW"};
    pipe.IsoType = RcDaemmungType_HeizAnlV;
    pipe.setFlag(RcElementRohr_t_::CalcQverlust);
    pipe.TempEnv = 20;
    return pipe;
}

}  // namespace

TEST(PipeRecord, HeatLossThroughWallAndInsulation) {
    FakeNet net = heatLossNet();
    RcElementRohr_t_ pipe = insulatedPipe(net);
    const float dT = pipe.calcDeltaT(70, 0.05F, 10, 0.015F);
    // The rule asks for 0.02 · 0.04 ÷ 0.035 = 0.0229 m at this conductivity, and the next
    // thickness in the series is 0.025.
    EXPECT_EQ(pipe.IsoDout, 0.025F);
    EXPECT_EQ(pipe.IsoDN, 0.015F);
    // The outer diameter is 0.018 + 2 · 0.025 = 0.068. The expected value fits wall, insulation
    // and an outer surface coefficient of 8 W/(m²K) in series.
    EXPECT_NEAR(RcElementRohr_t_::calcNtu(0.05, 10, 4185, 0.016, 0.018, 0.068, 50, 0.04), 0.00813585,
                0.00813585 * 1e-5);
    // The water cools towards the surroundings: (70 − 20) · (1 − e^−0.00813585) = 0.405 K, a loss
    // of 84.8 W in the next line.
    EXPECT_NEAR(dT, 0.405142, 0.405142 * 1e-5);
    EXPECT_NEAR(dT * 4185 * 0.05, 84.776, 84.776 * 1e-5);

    pipe.IsoType = RcDaemmungType_HeizAnlV2;
    pipe.calcDeltaT(70, 0.05F, 10, 0.015F);
    // This rule halves the thickness after it was picked from the series, for 0.0125 is not one of
    // its values.
    EXPECT_FLOAT_EQ(pipe.IsoDout, 0.0125F);
    EXPECT_TRUE(net.numbers().empty());

    // Without the net's switch nothing is lost.
    net.flags = RcNetFlag_Ideal;
    EXPECT_EQ(pipe.calcDeltaT(70, 0.05F, 10, 0.015F), 0.0F);
}

TEST(PipeRecord, InsulationThicknessByPipeSize) {
    RcDaemmReihe_t_ row;
    row.fLambda = 0.035F;
    row.aValues = {0.01F, 0.02F, 0.03F, 0.04F, 0.05F, 0.06F, 0.08F, 0.1F, 0.12F, 0.15F};
    struct Case {
        float dn;
        float thickness;
    };
    // The steps include their upper end: 0.02 still takes 0.02, while 0.021 moves on to 0.03. From
    // there the thickness can equal the pipe size, as at 0.05, and it is held at 0.1 even though
    // the series goes on to 0.15.
    for (const Case& c : {Case{0.02F, 0.02F}, {0.021F, 0.03F}, {0.05F, 0.05F}, {0.15F, 0.1F}})
        EXPECT_EQ(RcElementRohr_t_::calcDaemmDicke(c.dn, &row), c.thickness) << c.dn;
    row.fLambda = 0.04F;  // 0.02 × 0.04 / 0.035 = 0.0229
    EXPECT_EQ(RcElementRohr_t_::calcDaemmDicke(0.015F, &row), 0.03F);
    row.aValues = {0.01F, 0.005F};
    // No value reaches the 0.0229 needed, so the largest one available is taken.
    EXPECT_EQ(RcElementRohr_t_::calcDaemmDicke(0.015F, &row), 0.01F);
    // Without an insulation row there is no thickness, and a null pointer is allowed.
    EXPECT_EQ(RcElementRohr_t_::calcDaemmDicke(0.015F, nullptr), 0.0F);
}

TEST(PipeRecord, BadInputsOfHeatLossAreReported) {
    FakeNet net = heatLossNet();
    RcElementRohr_t_ pipe = insulatedPipe(net);

    // One input is spoilt at a time and restored before the next. Otherwise the earlier fault
    // would be reported again and hide the one under test.
    net.insulations[0].fLambda = 0;
    EXPECT_EQ(pipe.calcDeltaT(70, 0.05F, 10, 0.015F), 0.0F);
    net.insulations[0].fLambda = 0.04F;
    net.pipes[0].fLambda = 0;
    EXPECT_EQ(pipe.calcDeltaT(70, 0.05F, 10, 0.015F), 0.0F);
    net.pipes[0].fLambda = 50;
    net.supply = net.ret = 60;  // a spread of 0 cannot take any loss
    EXPECT_EQ(pipe.calcDeltaT(70, 0.05F, 10, 0.015F), 0.0F);
    EXPECT_THAT(net.numbers(),
                ElementsAre(RCALC_RE_BAD_ISOL_LAMBDA, RCALC_RE_BAD_MAT_LAMBDA, RCALC_RE_TOO_LARGE_QLOSS));
}

TEST(PipeRecord, JointDropAndCatalogueKeys) {
    FakeNet net = heatLossNet();
    net.fluid->fRho = 1000;
    RcElementRohr_t_ pipe;
    pipe.pNet = &net;
    pipe.RohrKey = {"STD", "ST"};
    pipe.RGLASum = 4;
    // The joints add up to 4 · 0.5 = 2, and 2 · 1000 · 1² ÷ 2 gives 1000 Pa. SumZeta keeps the 2
    // for later readers.
    EXPECT_FLOAT_EQ(pipe.calcZetaDrop({.sizeKnown = true, .dn = 0.015F, .w = 1}), 0.5F * 2 * 1000);
    EXPECT_EQ(pipe.SumZeta, 2.0F);
    // Without a known size the pipe row can't be chosen, so the drop is zero.
    EXPECT_EQ(pipe.calcZetaDrop({.sizeKnown = false, .dn = 0.015F, .w = 1}), 0.0F);

    RcElementRohr_t_ neighbour;
    neighbour.RohrKey = {"STD", "CU"};
    neighbour.Strategie.Main = "R10";
    RcElementRohr_t_ given;
    given.DNin = 0.02F;
    // The second argument decides whether the strategy comes along with the pipe key; with false
    // the strategy stays empty.
    given.copyCatalogKeys(neighbour, false);
    EXPECT_TRUE(given.Strategie.isEmpty());
    EXPECT_EQ(given.RohrKey.Sub1.text(), "CU ");
    given.copyCatalogKeys(neighbour, true);
    EXPECT_EQ(given.Strategie.Main.text(), "R10");
}

TEST(PipeRecord, InsulationAndStrategyAreSetTogetherWithTheirRule) {
    RcElementRohr_t_ pipe;
    ASSERT_EQ(pipe.IsoType, RcDaemmungType_Unisoliert);
    pipe.setDaemmung({"ARM", "AF"}, 0.013F);
    EXPECT_EQ(pipe.IsoKey.Main.text(), "ARM");
    EXPECT_EQ(pipe.IsoKey.Sub1.text(), "AF ");
    EXPECT_EQ(pipe.IsoDin, 0.013F);
    EXPECT_EQ(pipe.IsoType, RcDaemmungType_HeizAnlV);  // an uninsulated pipe is now insulated by rule

    // A rule chosen already stays.
    for (const std::int32_t rule : {RcDaemmungType_Norm, RcDaemmungType_HeizAnlV2}) {
        pipe.IsoType = rule;
        pipe.setDaemmung({"KAI", "K1"}, 0.02F);
        EXPECT_EQ(pipe.IsoType, rule);
        EXPECT_EQ(pipe.IsoKey.Main.text(), "KAI");
        EXPECT_EQ(pipe.IsoDin, 0.02F);
    }

    corelib::ZqMainKey_t_ strategy;
    strategy.Main = "R10";
    pipe.setStrategie(strategy);
    EXPECT_EQ(pipe.Strategie.Main.text(), "R10");
    EXPECT_EQ(pipe.IsoKey.Main.text(), "KAI");  // only the strategy changes
}

#include "pipecalc/records/radiator_design.h"

namespace {

class OneRadiator : public RcRadiatorDesignSource {
public:
    std::optional<RcRadiatorDesign> find(const corelib::ZqRaumNrTeile_t_& room,
                                         const corelib::ZqFixedString_t_<3>& radiator) const override {
        // Any other room or radiator counts as not found, which is how the test reaches the
        // warning.
        if (room.Room.trimmed() != "12" || radiator.trimmed() != "1")
            return std::nullopt;
        RcRadiatorDesign design;
        design.Qdesign = 2200;
        design.count = 2;
        design.Qnorm = 3000;
        design.kind = 1;
        design.maker = "BSP";
        return design;
    }
    float surcharge() const override { return 10; }
};

}  // namespace

TEST(RadiatorDesign, ModesByCharacteristicTakeTheDesignOrWarn) {
    FakeNet net;
    OneRadiator design;
    const corelib::ZqRaumNrTeile_t_ room("A  .EG   .1   .12  ");
    RcElementHk_t_ hk;
    hk.pNet = &net;
    hk.CaMod = RcRadcorMode_power_Radcor_DIN;
    applyRadiatorDesign(hk, &design, room, "1", 7);
    // The design load covers two radiators and includes a surcharge of 10 percent: 2200 ÷ 1.1 ÷ 2
    // = 1000. The norm output is only divided by the count, 3000 ÷ 2 = 1500.
    EXPECT_FLOAT_EQ(hk.Qbed, 1000);
    EXPECT_EQ(hk.Qnorm, 1500.0F);
    EXPECT_EQ(hk.Art, RcHkArt_Platten);
    EXPECT_EQ(hk.Herst.text(), "BSP");

    hk.CaMod = RcRadcorMode_power_Radcor;
    // A missing source and a radiator the source doesn't know lead to the same message, and the
    // values taken over before stay in the record.
    applyRadiatorDesign(hk, nullptr, room, "1", 7);
    applyRadiatorDesign(hk, &design, room, "2", 8);
    EXPECT_THAT(net.numbers(), ElementsAre(RCALC_RW_HKNR_NOT_DEFINED, RCALC_RW_HKNR_NOT_DEFINED));
    EXPECT_EQ(hk.Qbed, 1000.0F);

    hk.CaMod = RcRadcorMode_power;
    applyRadiatorDesign(hk, &design, room, "1", 7);
    // A mode that works by plain power needs no product, so the maker is emptied, but the load is
    // kept.
    EXPECT_TRUE(hk.Herst.isEmpty());
    EXPECT_EQ(hk.Qbed, 1000.0F);
}
