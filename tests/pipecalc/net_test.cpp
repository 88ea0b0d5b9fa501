/*
 * Checks the start data of a pipe net window and the tables and records around it, mostly by
 * sending values out and reading them back. filledStartData() builds a recognisable set, saved()
 * turns it into XML text and loaded() reads that text into another object, so the tests can
 * compare the two ends or feed in text of their own. Further down, text dragged from a radiator
 * list is parsed, the default label and colour tables are checked against each other, and the net
 * parameters go through both a binary block and streamed XML. Apart from the numeric locale, which
 * one test switches and puts back, the tests share no changing state.
 */
#include "corelib/xml/document.h"
#include "pipecalc/net/start_values.h"
#include "pipecalc/records/xml_keys.h"
#include "support/support.h"

#include <clocale>

using namespace pipecalc;

namespace {

// The valve records are made different from one another so that a mix-up between them shows:
// record i gets kind i + 1, type -i and a width of 0.015 + 0.005 * i, so record 1 holds 2, -1 and
// 0.02. NewElementsTakeTheStartValues relies on these numbers.
RcNetStartData filledStartData() {
    RcNetStartData data;
    data.startValues.aPipe = {"STD", "ST"};
    data.startValues.aStrategy.Main = "R10";
    data.startValues.IsoKind = RcDaemmungType_HeizAnlV;
    data.startValues.aIso = {"BSP", "MW"};
    data.startValues.IsoThick = 0.04F;
    data.startValues.EnviroTemp = 12.5F;
    data.startValues.Qloss = false;
    for (int i = 0; i < RcValveStart_Count; ++i) {
        RcValveStartValues_t_& v = data.valveStartValues[static_cast<std::size_t>(i)];
        v.ValveMain = "Bei";
        v.ValveKind = static_cast<std::int16_t>(i + 1);
        v.ValveType = static_cast<std::int16_t>(-i);
        v.ValveTGA = "0302??????????????????????????0001??";
        v.ValveDN = 0.015F + 0.005F * static_cast<float>(i);
    }
    // The changes below are made on top of the default layouts, so this call comes first. The
    // default Hk list has eight entries, which keeps index 3 in range, and Vb is off by default,
    // so switching it on is a difference the XML has to carry.
    data.setDefaultConsumerConditions();
    data.consumerConditions[ConsumerType_Vb].lUseConsumer = 1;
    // The umlaut takes a character outside ASCII through the round trip.
    data.consumerConditions[ConsumerType_Hk].aList[3].Desc = "unten, gegenüber";
    data.consumerConditions[ConsumerType_Hk].aList[3].ValvePipeLength = 0.15F;
    return data;
}

// Both branches go into one document side by side. The reset after the first keeps the second from
// being started wherever the first left off.
QString saved(const RcNetStartData& data) {
    corelib::CZqXml xml(100);
    data.writeStartValues(xml);
    xml.reset();
    data.writeConsumerConditions(xml);
    xml.reset();
    return xml.XML();
}

// `data` is taken by value: the caller's object stays as it is, and whatever the text does not
// mention keeps the value passed in. The branches are read in the order saved() writes them.
RcNetStartData loaded(const QString& text, RcNetStartData data = {}) {
    corelib::CZqXml xml;
    xml.initXML(text, 100);
    data.readStartValues(xml);
    xml.reset();
    data.readConsumerConditions(xml);
    return data;
}

}  // namespace

TEST(PipeNetXmlKeys, DenseTableFrom5000To5148) {
    EXPECT_EQ(*pipeNetXmlName(5000), "AllConsumerConditions");
    EXPECT_EQ(*pipeNetXmlName(RcXmlName_StartValues), "StartValues");
    EXPECT_EQ(RcXmlName_StartValues, 5025);
    EXPECT_EQ(*pipeNetXmlName(5036), "RVE");
    EXPECT_EQ(*pipeNetXmlName(5107), "IsFound");
    EXPECT_EQ(*pipeNetXmlName(5142), "w");
    EXPECT_EQ(*pipeNetXmlName(5148), "pRest");
    // The numbers on either side of the table give a null pointer rather than an empty name, so a
    // caller has to test the result before dereferencing it.
    EXPECT_EQ(pipeNetXmlName(4999), nullptr);
    EXPECT_EQ(pipeNetXmlName(5149), nullptr);
}

TEST(NetStartData, SavedAndReloadedEqual) {
    const RcNetStartData data = filledStartData();
    // Loading starts from a newly constructed object, so a value that differs from the
    // constructor's can only have come through the text.
    const RcNetStartData back = loaded(saved(data));
    EXPECT_EQ(back.startValues, data.startValues);
    EXPECT_EQ(back.valveStartValues, data.valveStartValues);
    EXPECT_EQ(back.consumerConditions, data.consumerConditions);
}

TEST(NetStartData, DefaultLayoutsOfANewWindow) {
    RcNetStartData data;
    data.setDefaultConsumerConditions();
    const auto& hk = data.consumerConditions[ConsumerType_Hk].aList;
    const auto& special = data.consumerConditions[ConsumerType_HkE].aList;
    const auto& vb = data.consumerConditions[ConsumerType_Vb].aList;
    ASSERT_EQ(hk.size(), 8u);
    ASSERT_EQ(special.size(), 6u);
    ASSERT_EQ(vb.size(), 2u);
    EXPECT_EQ(hk[1].oRel, right_down);
    EXPECT_EQ(hk[1].oDir.x, -1.0F);
    EXPECT_EQ(hk[6].oPos.x, -0.1F);
    EXPECT_EQ(hk[0].Size.y, 0.1F);
    EXPECT_TRUE(hk[0].isFix && hk[0].hasPipes && hk[0].hasValves && hk[0].useHeight);
    // The same index does not mean the same layout in both lists: in the fields compared here,
    // special entry 1 matches Hk entry 2 and special entry 2 matches Hk entry 4.
    EXPECT_EQ(special[1].iRel, hk[2].iRel);
    EXPECT_EQ(special[2].iPos.x, hk[4].iPos.x);
    EXPECT_EQ(special[0].Rel.x, 0.1F);
    EXPECT_EQ(vb[0].iPos.x, -0.05F);
    EXPECT_EQ(vb[1].Size.z, 0.4F);
    EXPECT_EQ(data.consumerConditions[ConsumerType_Vb].lUseConsumer, 0);
}

TEST(NetStartData, MissingBranchesKeepWhatWasThereAndEntriesFollowDocumentOrder) {
    const QString text = R"(<?xml version="1.0"?><Talvero version="100">
        <StartValues><RVE I="3"><ValveMain V="Abcdef"/><ValveKind V="7"/><ValveType V="2"/>
            <ValveTGA V="x"/><ValveDN V="0.02"/></RVE></StartValues>
        <AllConsumerConditions><ConsumerConditions I="2"><useConsumer V="1"/>
            <Consumer I="5"><Desc V="fünf"/><Size><X V="1"/><Y V="2"/><Z V="3"/></Size><Rel><X V="0"/><Y V="0"/><Z V="0"/></Rel>
              <iPos><X V="0"/><Y V="0"/><Z V="0"/></iPos><iDir><X V="0"/><Y V="0"/><Z V="0"/></iDir>
              <oPos><X V="0"/><Y V="0"/><Z V="0"/></oPos><oDir><X V="0"/><Y V="0"/><Z V="0"/></oDir></Consumer>
            <Consumer I="2"><Desc V="zwei"/><Size><X V="1"/><Y V="2"/><Z V="3"/></Size><Rel><X V="0"/><Y V="0"/><Z V="0"/></Rel>
              <iPos><X V="0"/><Y V="0"/><Z V="0"/></iPos><iDir><X V="0"/><Y V="0"/><Z V="0"/></iDir>
              <oPos><X V="0"/><Y V="0"/><Z V="0"/></oPos><oDir><X V="0"/><Y V="0"/><Z V="0"/></oDir></Consumer>
        </ConsumerConditions></AllConsumerConditions></Talvero>)";
    RcNetStartData before = filledStartData();
    const RcNetStartData back = loaded(text, before);
    EXPECT_EQ(back.startValues, before.startValues);
    EXPECT_EQ(back.valveStartValues[0], before.valveStartValues[0]);
    // Keys have a fixed width: "Abcdef" is cut to three characters, and the single "x" of the next
    // check is padded with blanks to 36.
    EXPECT_EQ(back.valveStartValues[3].ValveMain.text(), "Abc");
    EXPECT_EQ(back.valveStartValues[3].ValveTGA.text(), QString("x").leftJustified(36));
    EXPECT_EQ(back.valveStartValues[3].ValveDN, 0.02F);
    EXPECT_EQ(back.consumerConditions[ConsumerType_Hk], before.consumerConditions[ConsumerType_Hk]);
    const auto& vb = back.consumerConditions[ConsumerType_Vb];
    // The two entries read replace the two default ones instead of being appended, which would
    // give four.
    ASSERT_EQ(vb.aList.size(), 2u);
    EXPECT_EQ(vb.aList[0].Desc, "fünf");
    EXPECT_EQ(vb.aList[1].Desc, "zwei");
    EXPECT_EQ(vb.aList[1].Size.z, 3.0F);
}

// A document lacking the whole StartValues or AllConsumerConditions branch is an error, unlike the
// test above, where the branches exist and only some of their children are absent. The throw must
// come before anything in the object has been changed.
TEST(NetStartData, ReadingWithoutItsBranchesFailsAndKeepsWhatItHad) {
    RcNetStartData data = filledStartData();
    const RcNetStartData before = data;
    corelib::CZqXml xml(100);
    EXPECT_THROW(data.readStartValues(xml), corelib::ZqExceptionError_t_);
    EXPECT_THROW(data.readConsumerConditions(xml), corelib::ZqExceptionError_t_);
    EXPECT_EQ(data.startValues, before.startValues);
    EXPECT_EQ(data.valveStartValues, before.valveStartValues);
    EXPECT_EQ(data.consumerConditions, before.consumerConditions);
}

TEST(NetStartData, RealsReadWithAPointInEveryLocale) {
    const RcNetStartData data = filledStartData();
    // Saved before the locale is switched, so only the reading runs under the other locale.
    const QString text = saved(data);
    // Copied into a string because setlocale returns a pointer to storage that a later call may
    // overwrite. The locale belongs to the whole process, so it has to be put back for the tests
    // that follow.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Where the locale is not installed the parse is still checked in the C locale.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const RcNetStartData back = loaded(text);
    std::setlocale(LC_NUMERIC, previous.c_str());
    // German numbers use a decimal comma. A parser that followed the locale would stop at the
    // point and give 0 here and 12 for the temperature.
    EXPECT_EQ(back.startValues.IsoThick, 0.04F);
    EXPECT_EQ(back.startValues.EnviroTemp, 12.5F);
}

TEST(NetStartData, NewElementsTakeTheStartValues) {
    const RcNetStartData data = filledStartData();
    RcElementRohr_t_ pipe;
    data.applyPipeStartValues(pipe);
    // The two-character key "ST" comes back with a trailing blank, as the field is three
    // characters wide.
    EXPECT_EQ(pipe.RohrKey.Sub1.text(), "ST ");
    EXPECT_EQ(pipe.Strategie.Main.text(), "R10");
    EXPECT_EQ(pipe.IsoType, RcDaemmungType_HeizAnlV);
    EXPECT_EQ(pipe.IsoDin, 0.04F);
    EXPECT_EQ(pipe.TempEnv, 12.5F);
    // Compared as a whole, so with Qloss false in the start data no further flag may be set.
    EXPECT_EQ(pipe.nFlags, RcElementRohr_t_::CalcZeta | RcElementRohr_t_::GraphLength);

    struct Case {
        std::int32_t type;
        std::int32_t kind;
        RcValveStart_t_ record;
    };
    // For type 1016 the valve kind picks the record, with Other for a kind that has none of its
    // own. Type 1014 turns the same Therm kind into SpecialRadiator, and 1010 and 1011 give Mixer
    // for the kinds tried here.
    for (const Case& c : {Case{1016, RcVdiVentType_Therm, RcValveStart_Therm},
                          {1016, RcVdiVentType_Verschr, RcValveStart_Verschr},
                          {1016, RcVdiVentType_Einrohr, RcValveStart_Other},
                          {1014, RcVdiVentType_Therm, RcValveStart_SpecialRadiator},
                          {1010, RcVdiVentType_Fest, RcValveStart_Mixer},
                          {1011, RcVdiVentType_Therm, RcValveStart_Mixer}})
        EXPECT_EQ(RcNetStartData::valveStartFor(c.type, c.kind), c.record) << c.type << " " << c.kind;
    RcElementVentil_t_ valve;
    // The kind is set before the call because type and kind together choose the record. Type 1016
    // with Verschr leads to record 1 of filledStartData(), hence 1 + 1 = 2 and 0.015 + 0.005 =
    // 0.02 below.
    valve.typ = RcVdiVentType_Verschr;
    data.applyValveStartValues(1016, valve);
    EXPECT_EQ(valve.I100, 2);
    EXPECT_EQ(valve.DN, 0.02F);
}

TEST(DragData, RefusesWhatIsNoDragTextAndAppliesTheRest) {
    EXPECT_FALSE(parseDragHkListData("kein XML"));
    EXPECT_FALSE(parseDragHkListData(R"(<?xml version="1.0"?><Talvero version="100"><Other/></Talvero>)"));
    // An empty branch is enough for acceptance when no targets are passed: the call then only
    // answers whether the text is drag data.
    EXPECT_TRUE(parseDragHkListData(R"(<?xml version="1.0"?><Talvero version="100"><DragHkListData/></Talvero>)"));

    const QString text = R"(<?xml version="1.0"?><Talvero version="100"><DragHkListData>
        <Geb V="A"/><Stock V="EG"/><Wohn V="1"/><Raum V="12"/><Hk V="2"/><DIN V="1"/><HkArt V="2"/>
        <Count V="0"/><Herst V="BSP"/><Prod V="pk"/><Typ V="22"/><Length V="1.2"/><Height V="0.6"/>
        <Thick V="0.1"/></DragHkListData></Talvero>)";
    corelib::ZqRaumNrTeile_t_ room;
    corelib::ZqFixedString_t_<3> hkNr;
    RcElementHk_t_ hk;
    ASSERT_TRUE(parseDragHkListData(text, &room, &hkNr, &hk));
    EXPECT_EQ(room.Room.trimmed(), "12");
    EXPECT_EQ(hkNr.trimmed(), "2");
    EXPECT_EQ(hk.CaMod, RcRadcorMode_power_Radcor_DIN);
    EXPECT_EQ(hk.Art, RcHkArt_Platten);
    EXPECT_EQ(hk.dim.x, 1.2F);
    EXPECT_EQ(hk.dim.z, 0.1F);
    // The targets go together: with one of the three missing the call refuses the very text it
    // accepted above.
    EXPECT_FALSE(parseDragHkListData(text, &room, nullptr, &hk));

    RcElementHk_t_ notDin;
    // Only the DIN switch differs from the accepted text, so the change of mode below can come
    // from nothing else.
    QString withoutDin = text;
    withoutDin.replace(R"(<DIN V="1"/>)", R"(<DIN V="0"/>)");
    ASSERT_TRUE(parseDragHkListData(withoutDin, &room, &hkNr, &notDin));
    EXPECT_EQ(notDin.CaMod, RcRadcorMode_power_Radcor);
}

#include "pipecalc/elements/flag_names.h"
#include "pipecalc/net/default_labels.h"

namespace {

bool hasPart(const RcLabelEntry& entry, std::int32_t flag) {
    return std::any_of(entry.parts.begin(), entry.parts.end(), [&](const RcLabelPart& p) { return p.flag == flag; });
}

}  // namespace

TEST(DefaultLabels, EntriesPartsAndColourings) {
    const std::vector<RcLabelEntry>& entries = defaultLabelEntries();
    ASSERT_EQ(entries.size(), 27u);
    EXPECT_EQ(entries[0].flag, RcFlagName_ALL);
    EXPECT_EQ(entries[17].flag, RcFlagName_RFest);
    EXPECT_EQ(entries[23].flag, RcFlagName_RP);
    EXPECT_EQ(entries[26].flag, zqFlagNameGlobalFlag);
    EXPECT_TRUE(entries[26].flagBit);
    // The global flag entry checked above is therefore the only one marked as a flag bit.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const RcLabelEntry& e) { return e.flagBit; }), 1);

    for (const RcLabelEntry& entry : entries)
        for (const RcLabelPart& p : entry.parts)
            EXPECT_EQ(p.visible, p.flag == RcFlagName_Nr) << entry.flag << " " << p.flag;

    const RcLabelEntry& pipe = entries[2];
    ASSERT_EQ(pipe.parts.size(), 35u);
    for (const RcColorDesc& colour : defaultColorDescs()) {
        if (colour.criterion == RcColorName_user)
            continue;
        // Colour descriptions refer to label entries and parts by position, counted from 1, hence
        // the subtraction. Inserting or moving an entry or part in the default tables shifts what
        // the colours point at.
        const RcLabelEntry& referred = entries[static_cast<std::size_t>(colour.entry - 1)];
        EXPECT_TRUE(referred.flag == RcFlagName_PIPE || referred.flag == RcFlagName_RRTO ||
                    referred.flag == RcFlagName_RRBK);
        const RcLabelPart& p = pipe.parts[static_cast<std::size_t>(colour.part - 1)];
        // The criterion indexes the array of expected names, so 1 expects "pStatisch" and 11 "DN".
        // The supply and return temperature criteria are answered before the array is touched,
        // since both share the one "Temperatur" part.
        EXPECT_EQ(*pipeNetFlagName(p.flag),
                  QString(colour.criterion == RcColorName_TemperaturV || colour.criterion == RcColorName_TemperaturR
                              ? "Temperatur"
                              : std::array{"", "pStatisch", "pStrecke", "pDrossel", "pRest", "Temperatur", "", "",
                                           "Qverlust", "Geschw", "Geschw_Art", "DN"}[colour.criterion]));
    }
    EXPECT_EQ(pipe.parts[29].unitText, "Pa/m");

    EXPECT_FALSE(hasPart(entries[21], RcFlagName_HkArt));  // RVB
    EXPECT_TRUE(hasPart(entries[20], RcFlagName_HkArt));
    EXPECT_FALSE(hasPart(entries[22], RcFlagName_Druckab));  // RHKE
    EXPECT_TRUE(hasPart(entries[9], RcFlagName_HK_Anteil));
    EXPECT_FALSE(hasPart(entries[9], RcFlagName_pRest));
    // Entry 9 is left out because it has no pRest part, as checked just above. For the others
    // pRest has to be the last part, not merely present.
    for (std::size_t valve : {7, 8, 10, 11, 12, 13, 14, 15, 16, 17})
        EXPECT_EQ(entries[valve].parts.back().flag, RcFlagName_pRest) << valve;
    EXPECT_EQ(entries[24].parts[11].unitKind, 0);     // the component's kv
    EXPECT_EQ(entries[18].parts.back().unitKind, 1);  // the mixer's kv
}

#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "pipecalc/records/net_params.h"

#include <QRegularExpression>

#include <sstream>

namespace {

RcNetParams_t_ filledParams() {
    RcNetParams_t_ net;
    // Real, Reduction and Iterate are left unset, so the reading tests can tell which switches
    // come from the data and which from the object read into.
    net.nFlags = RcNet_Ideal | RcNet_HeatLoss | RcNet_Presetting;
    net.tVor = 70;
    net.tRue = 50;
    net.keyMedium.Main = "H2O";
    net.sMedium = "Wasser";
    net.pRef = 12;
    net.xpMax = 2;
    net.pAkes = 1500;
    net.Qver = 84.776F;
    net.mIdeal = 0.3F;
    net.pKes = 2500;
    return net;
}

}  // namespace

TEST(NetParams, BlockOf113BytesBothWays) {
    RcNetParams_t_ net = filledParams();
    std::ostringstream out;
    EXPECT_EQ(net.io(nullptr, &out), 113u);
    EXPECT_EQ(out.str().size(), 113u);
    std::istringstream in(out.str());
    std::ostringstream unused;
    RcNetParams_t_ back;
    EXPECT_EQ(back.io(&in, &unused), 113u);
    EXPECT_TRUE(unused.str().empty());  // with both streams only the input is used
    EXPECT_EQ(back.nFlags, net.nFlags);
    EXPECT_EQ(back.sMedium.trimmed(), "Wasser");
    EXPECT_EQ(back.pKes, 2500.0F);
    // io() has one overload for streams and one for the XML reader and writer, so two bare nullptr
    // arguments would be ambiguous. The typed pointers select the stream version, which throws
    // when it has neither side to work with.
    std::istream* noInput = nullptr;
    std::ostream* noOutput = nullptr;
    EXPECT_THROW(back.io(noInput, noOutput), corelib::ZqExceptionError_t_);
}

TEST(NetParams, XmlKeepsSwitchesValuesAndBothHeatLossLeaves) {
    RcNetParams_t_ net = filledParams();
    corelib::CZqSaxWrite writer;
    writer.startDocument(100);
    net.io(nullptr, &writer);
    const QString text = writer.endDocument();
    EXPECT_EQ(text.count("<Qver "), 2);
    // Two leaves share the name Qver: the heat loss switch, written as 1, and the heat loss value.
    // Their order is part of the format, since the name alone cannot tell them apart.
    EXPECT_LT(text.indexOf(R"(<Qver V="1"/>)"), text.indexOf(R"(<Qver V="84.776"/>)"));
    corelib::CZqSaxRead reader;
    reader.startParseXML(text, 100);
    RcNetParams_t_ back;
    // Starts with switches opposite to the saved ones, so reading has to clear Real and Reduction
    // as well as set Ideal, HeatLoss and Presetting.
    back.nFlags = RcNet_Real | RcNet_Reduction;
    back.io(&reader, nullptr);
    EXPECT_EQ(back.nFlags, net.nFlags);
    EXPECT_EQ(back.Qver, 84.776F);
    EXPECT_EQ(back.pRef, 12);
    EXPECT_EQ(back.keyMedium.Main.text(), "H2O");

    // A branch without the mode reads as the real one; a net read from XML iterates as a new one does.
    QString withoutMode = text;
    withoutMode.remove(QRegularExpression(R"(<CaMod [^>]*/>)"));
    // Makes sure the pattern really removed the mode; otherwise the rest would run on the
    // unchanged text.
    ASSERT_NE(withoutMode, text);
    reader.startParseXML(withoutMode, 100);
    RcNetParams_t_ real;
    real.io(&reader, nullptr);
    // HeatLoss and Presetting come from the text and Real stands in for the absent mode. Iterate
    // was not set in the saved net: it is what the new object started with, and reading leaves it
    // alone. `back` above lost it when its flags were assigned, and so ends without it.
    EXPECT_EQ(real.nFlags, RcNet_Real | RcNet_HeatLoss | RcNet_Iterate | RcNet_Presetting);
    EXPECT_EQ(real.pKes, 2500.0F);
}
