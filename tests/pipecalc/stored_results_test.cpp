/// The results a net file stores with each element (size, pressures, velocity, masses, medium temperature, the
/// calculated values of its record): a net nobody calculated shows and writes them as none, not as 0, and keeps them
/// so over a save and a reopening; a calculated net keeps its values; a copy that takes another id holds nothing of
/// its source.
#include "bldmodel/net/inscription_settings.h"
#include "bldmodel/net/inscriptions.h"
#include "bldmodel/net_fixture.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "datalink/source/datasource.h"
#include "pipecalc/automation/exchange/asc_text.h"
#include "pipecalc/automation/objects/asc_net.h"
#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/automation/objects/kind_members.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/mask_data.h"
#include "pipecalc/records/xml_leaves.h"
#include "support/sample_nets.h"
#include "support/support.h"
#include "support/valve_catalogue_file.h"

#include "filled_form.h"
#include "pipe_division.h"
#include "pipe_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

using namespace pipecalc;
using namespace pipecalc_tests;

core::Variant member(RcElementsABC_t_& e, const char* name) {
    const std::vector<RcKindMember>& members = kindMembers(e.getKind());
    const auto at = std::ranges::find(members, QString::fromLatin1(name), &RcKindMember::name);
    EXPECT_NE(at, members.end()) << name;
    return at == members.end() ? core::Variant() : at->get(e);
}

/// The element's XML record as the element list writes it.
QString xmlOf(RcElementsABC_t_& e) {
    bldmodel::ZqElementList_t_ list;
    installPipeNetFactory(list);
    list.add(&e);
    corelib::CZqSaxWrite writer;
    writer.startDocument(100);
    list.saveXml(writer, bldmodel::ZqXmlFlag_All);
    list.clear();
    return writer.endDocument();
}

std::string ascOf(RcElementsABC_t_& e) {
    ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
    writeAscNet(writer, {}, {&e});
    return writer.text();
}

/// The list saved to a net file and read back from it into a new net, which owns the elements read.
std::unique_ptr<PipeNet> reopened(bldmodel::ZqCalcElementList_t_& list) {
    const QString path = testing_support::tempPath("stored_results") + "/net_rcd.zq3";
    QDir().mkpath(QFileInfo(path).absolutePath());
    list.save(path, 100);
    auto back = std::make_unique<PipeNet>();
    back->list.load(path, 100);
    return back;
}

/// The pipe's calculated size as its form shows it, its velocity as a flag line shows it, and the valve line of its
/// row in the strand list.
std::vector<core::Variant> shown(RcRR_t_& pipe, bldmodel::ZqDataContainer_t_& container) {
    std::vector<core::Variant> values{FilledForm(pipe, container).shown(QStringLiteral("Nennweite berechnet [m]"))};
    bldmodel::Zq3dInscriptionContainer_t_ lines;
    bldmodel::ZqInfo_t_ velocity;
    velocity.eName = RcFlagName_Geschw;
    EXPECT_TRUE(pipe.addInscriptionLine({lines, nullptr}, velocity));
    values.push_back(lines.lines().empty() ? core::Variant(QStringLiteral("no line")) : lines.lines().back().vValue);
    const auto strand = formSource(4);
    std::int32_t row = 0;
    pipe.addStrangRow(*strand, row);
    values.push_back(strand->VA(2, 0));
    return values;
}

RcRR_t_& pipeIn(bldmodel::ZqElementList_t_& list, std::uint32_t id) {
    auto* pipe = dynamic_cast<RcRR_t_*>(list.getElem(id));
    if (!pipe)
        throw std::runtime_error("no pipe");
    return *pipe;
}

TEST(StoredResults, ANetNobodyCalculatedShowsNoResultBeforeAndAfterASaveAndACalculatedOneKeepsItsValues) {
    for (const bool calculated : {false, true}) {
        SCOPED_TRACE(calculated ? "calculated" : "never calculated");
        PipeWindow window;
        TwoBranchNet n;
        ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
        if (calculated) {
            RcCalc run(n.net.list, n.net.frame, testCatalog());
            run.calc();
            ASSERT_FALSE(n.net.frame.hasCancelError()) << frameTexts(n.net.frame);
            ASSERT_GT(n.bSupply->w, 0.0F);
        }
        const std::uint32_t pipeId = n.bSupply->getId();
        const float velocity = n.bSupply->w;
        const auto back = reopened(n.net.list);
        for (RcRR_t_* pipe : {n.bSupply, &pipeIn(back->list, pipeId)}) {
            SCOPED_TRACE(pipe == n.bSupply ? "in the net" : "reopened");
            EXPECT_EQ(pipe->holdsResults(), calculated);
            const core::Variant w = member(*pipe, "w");
            const core::Variant stat = member(*pipe, "Static");
            EXPECT_EQ(w.isEmpty(), !calculated);
            EXPECT_EQ(stat.isEmpty(), !calculated);
            if (calculated) {
                EXPECT_EQ(w.toFloat(), velocity);
            }
            for (const core::Variant& value : shown(*pipe, window.container))
                EXPECT_EQ(value.isEmpty(), !calculated) << value.toString().toStdString();
            const QString xml = xmlOf(*pipe);
            EXPECT_EQ(xml.contains(QStringLiteral("<w V=\"\"/>")), !calculated) << xml.toStdString();
            EXPECT_EQ(xml.contains(QStringLiteral("<mIdeal V=\"\"/>")), !calculated) << xml.toStdString();
            const std::string asc = ascOf(*pipe);
            for (const char* item : {"\tStatPress\r\n", "\tTempOut\r\n", "\tDN\r\n", "\tw\r\n"})
                EXPECT_EQ(asc.find(item) != std::string::npos, calculated) << item << "\n" << asc;
        }
    }
}

struct Written {
    std::uint32_t marks = 0;  ///< the marking bits of the stored flag word
    bool held = false;        ///< whether the element read back holds its results
    bool real = false;        ///< whether they include the real mass flow
    bool operator==(const Written&) const = default;
};

/// The flows of a pipe and whether its results lack the real one.
struct Flows {
    float ideal = 0;
    float real = 0;
    bool noReal = false;
};

/// A pipe with a velocity of `w` and `flows`, holding its results or not, written to its record and read back.
Written writtenAndRead(float w, bool held, Flows flows = {}) {
    RcRR_t_ written;
    written.setId(7);
    written.w = w;
    written.Ideal = flows.ideal;
    written.Real = flows.real;
    written.setHeld(RcHeld_Results, held);
    written.setHeld(RcHeld_NoReal, flows.noReal);
    const auto recordOf = [](RcRR_t_& e) {
        std::stringstream bytes(std::ios::in | std::ios::out | std::ios::binary);
        e.io(nullptr, &bytes, 100);
        return bytes.str();
    };
    const std::string record = recordOf(written);
    // The flag word is where a record with other flags differs first.
    written.calcFlags ^= 0xFF;
    const std::string other = recordOf(written);
    const std::size_t at = std::size_t(std::ranges::mismatch(record, other).in1 - record.begin());
    if (at + 4 > record.size())
        return {~0U, false};
    std::uint32_t word = 0;
    std::memcpy(&word, record.data() + at, 4);
    std::stringstream in(record, std::ios::in | std::ios::binary);
    RcRR_t_ read;
    read.io(&in, nullptr, 100);
    EXPECT_EQ(read.calcFlags & rcStoredHeldBits, 0U) << "the marks stay in the file";
    return {word & rcStoredHeldBits, read.holdsResults(), read.holdsReal()};
}

TEST(StoredResults, TheFileMarksWhatAnElementHoldsWhereItsValuesAloneWouldTellItWrong) {
    struct Case {
        const char* name;
        float w;
        bool held;
        Written expected;
        Flows flows = {};
    };
    const Case cases[] = {
        // What files written before the marks hold: a calculated element has values, one never calculated none.
        {"calculated", 0.5F, true, {0, true, true}},
        {"never calculated", 0, false, {0, false, false}},
        {"calculated, every value 0", 0, true, {RcStored_ZeroResults, true, true}},
        {"values nobody calculated", 0.5F, false, {RcStored_NoResults, false, false}},
        // An ideal run leaves the real flow 0 beside the design flow, as files before the marks hold it too.
        {"calculated in the ideal mode", 0.5F, true, {0, true, false}, {0.2F, 0, true}},
        {"calculated in the real mode", 0.5F, true, {0, true, true}, {0.2F, 0.19F, false}},
        {"no flow in the ideal mode", 0, true, {RcStored_ZeroResults | RcStored_NoReal, true, false}, {0, 0, true}},
        {"no real flow beside a design flow", 0.5F, true, {RcStored_RealHeld, true, true}, {0.2F, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writtenAndRead(c.w, c.held, c.flows), c.expected);
    }
}

TEST(StoredResults, ACopyUnderAnotherIdHoldsNothingOfItsSourceAndOneUnderItsOwnIdHoldsAll) {
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc run(n.net.list, n.net.frame, testCatalog());
    run.calc();
    ASSERT_FALSE(n.net.frame.hasCancelError()) << frameTexts(n.net.frame);
    ASSERT_TRUE(n.bSupply->holdsResults());
    ASSERT_TRUE(n.bSupply->holdsOpenValue(2, RcOpenValue_pDrop));

    std::unique_ptr<RcElementsABC_t_> same(dynamic_cast<RcElementsABC_t_*>(n.bSupply->clone()));
    EXPECT_TRUE(same->holdsResults());
    EXPECT_TRUE(same->holdsOpenValue(2, RcOpenValue_pDrop));

    std::unique_ptr<RcElementsABC_t_> copy(dynamic_cast<RcElementsABC_t_*>(n.bSupply->clone()));
    copy->setId(n.net.list.getMaxId() + 1);
    EXPECT_FALSE(copy->holdsResults());
    EXPECT_FALSE(copy->holdsOpenValue(2, RcOpenValue_pDrop));
    EXPECT_TRUE(member(*copy, "w").isEmpty());
    const std::string asc = ascOf(*copy);
    EXPECT_EQ(asc.find("\tStatPress\r\n"), std::string::npos) << asc;
    EXPECT_EQ(asc.find("Press"), std::string::npos) << "nor the drops at its openings";
    // Values given to it from then on are its own.
    const std::vector<RcKindMember>& members = kindMembers(RcElem_RR);
    std::ranges::find(members, QStringLiteral("w"), &RcKindMember::name)->put(*copy, core::Variant(0.25F));
    EXPECT_EQ(member(*copy, "w").toFloat(), 0.25F);
    EXPECT_TRUE(copy->holdsResults());
}

TEST(StoredResults, AnElementAClientRenumbersKeepsWhatItHoldsAndAMassPutIsHeld) {
    CRc3dElem_t_ calculated(RcElem_RR);
    calculated.putId(3);
    calculated.element().hold(RcHeld_Results);
    calculated.element().w = 0.5F;
    calculated.putId(12);
    EXPECT_EQ(member(calculated.element(), "w").toFloat(), 0.5F);

    CRc3dElem_t_ drawn(RcElem_RR);
    drawn.putId(4);
    EXPECT_TRUE(member(drawn.element(), "Static").isEmpty());
    drawn.putIdeal(0.1F);
    EXPECT_TRUE(drawn.element().holdsResults());
    EXPECT_NE(xmlOf(drawn.element()).indexOf(QStringLiteral("<mIdeal V=\"0.1\"/>")), -1);
}

TEST(StoredResults, TheSecondHalfOfASplitPipeHoldsNothingAndTheFirstKeepsWhatItHeld) {
    const QString folder = testing_support::tempPath("split");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);
    auto* pipe = new RcRR_t_();
    pipe->setId(window.document.getNewId());
    pipe->open(0).aPos = ZqVectorLong_t_(0, 0, 0);
    pipe->open(1).aPos = ZqVectorLong_t_(4000, 0, 0);
    window.container.elements().add(pipe);
    // As a run leaves it.
    pipe->clearCalcPart(true);
    pipe->w = 0.3F;
    pipe->Static = 1500;
    pipe->getRcOpening(2).Open_pDrop = 40;
    pipe->settleRun(true);

    RcRR_t_* second = pipecalc_tests::divideAlongX(window, *pipe, 2000);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, pipe);

    EXPECT_TRUE(pipe->holdsResults());
    EXPECT_EQ(member(*pipe, "w").toFloat(), 0.3F);
    EXPECT_FALSE(second->holdsResults());
    EXPECT_FALSE(second->holdsOpenValue(2, RcOpenValue_pDrop));
    EXPECT_TRUE(member(*second, "Static").isEmpty());
    const std::string asc = ascOf(*second);
    EXPECT_EQ(asc.find("Press"), std::string::npos) << asc;
    EXPECT_EQ(asc.find("\tDN\r\n"), std::string::npos) << asc;
}

TEST(StoredResults, AValvesSizedValuesAreEmptyUntilItIsCalculatedAndItsGivenShareStaysInEveryPlace) {
    ValveCatalogueFile catalogue;
    for (const bool calculated : {false, true}) {
        SCOPED_TRACE(calculated ? "calculated" : "never calculated");
        PipeWindow window;
        TwoBranchNet n;
        RcElementVentil_t_* record = n.net.valveOn(n.bReturn, 2, 2, 0.015F, RcVdiVentType_Verschr);
        record->HkDu = 35;
        ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
        if (calculated) {
            RcCalc run(n.net.list, n.net.frame, testCatalog());
            run.setValveCatalogue(&*catalogue.valves);
            run.calc();
            ASSERT_FALSE(n.net.frame.hasCancelError()) << frameTexts(n.net.frame);
            ASSERT_GT(record->kv, 0);
        }
        // Reopened in the window, where the valve's form finds the pipe it sits on.
        const auto back = reopened(n.net.list);
        ASSERT_TRUE(back->init()) << frameTexts(back->frame);
        std::vector<bldmodel::ZqElementsABC_t_*> all(back->list.begin(), back->list.end());
        back->list.clear();
        RcElementsABC_t_* valve = nullptr;
        for (bldmodel::ZqElementsABC_t_* e : all) {
            window.document.netEditing().drawAndAdd(e);
            if (e->getKind() == RcElem_RVE)
                valve = dynamic_cast<RcElementsABC_t_*>(e);
        }
        struct Destroy {
            bldmodel::ZqElementList_t_& list;
            ~Destroy() { list.clearAndDestroy(); }
        } destroy{window.container.elements()};
        ASSERT_NE(valve, nullptr);

        const FilledForm form(*valve, window.container);
        for (const char* label : {"kv-Wert [m³/h]", "Autorität", "xp [K]"})
            EXPECT_EQ(form.shown(QString::fromUtf8(label)).isEmpty(), !calculated) << label;
        EXPECT_EQ(form.shown(QStringLiteral("Heizkörperdurchfluss [%]")).toFloat(), 35.0F);
        for (const char* name : {"kv", "xp", "fAutor", "PressDropOpen"})
            EXPECT_EQ(member(*valve, name).isEmpty(), !calculated) << name;
        EXPECT_EQ(member(*valve, "HkDurchFluss").toFloat(), 35.0F);
        const QString xml = xmlOf(*valve);
        for (const char* leaf : {"<kv V=\"\"/>", "<Au V=\"\"/>", "<xp V=\"\"/>", "<pDrop V=\"\"/>"})
            EXPECT_EQ(xml.contains(QString::fromLatin1(leaf)), !calculated) << leaf << "\n" << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<HkDu V=\"35\"/>"))) << xml.toStdString();
        const std::string asc = ascOf(*valve);
        for (const char* item : {"\tkv\r\n", "\tPressLossOut\r\n"})
            EXPECT_EQ(asc.find(item) != std::string::npos, calculated) << item << "\n" << asc;

        const CRc3dElem_t_ object(valve->getKind(),
                                  std::unique_ptr<RcElementsABC_t_>(dynamic_cast<RcElementsABC_t_*>(valve->clone())));
        EXPECT_EQ(object.Ideal().has_value(), calculated);
        EXPECT_FALSE(object.Real().has_value()) << "the ideal mode gives the pipe under a valve no real flow";
        RcGroupData rows;
        valve->writeGroupData(rows);
        ASSERT_EQ(rows.size(), 1U);
        for (const std::optional<float>& value : {rows[0].dimension, rows[0].drop, rows[0].ideal, rows[0].throttle})
            EXPECT_EQ(value.has_value(), calculated);
    }
}

/// The list's XML form read back into a list of its own, which owns the elements read.
struct XmlReadBack {
    bldmodel::ZqElementList_t_ list;
    explicit XmlReadBack(RcElementsABC_t_& e) {
        bldmodel::ZqElementList_t_ written;
        installPipeNetFactory(written);
        written.add(&e);
        corelib::CZqSaxWrite writer;
        writer.startDocument(100);
        writer.pushBranch("net");
        written.saveXml(writer, bldmodel::ZqXmlFlag_All);
        writer.popBranch();
        written.clear();
        corelib::CZqSaxRead reader;
        reader.startParseXML(writer.endDocument(), 100);
        reader.readBranch("net");
        installPipeNetFactory(list);
        list.loadXml(reader, bldmodel::ZqXmlFlag_All);
    }
    ~XmlReadBack() { list.clearAndDestroy(); }
    RcElementsABC_t_& element() { return *dynamic_cast<RcElementsABC_t_*>(*list.begin()); }
};

/// The exchange text of one element read back.
struct AscReadBack {
    RcAscNet net;
    explicit AscReadBack(RcElementsABC_t_& e) {
        ZQ_readAsc_t_ reader(QByteArray::fromStdString(ascOf(e)));
        EXPECT_TRUE(reader.readHeader(ascHeaderText, ascVersion) && readAscNet(reader, net));
    }
    RcElementsABC_t_& element() { return *dynamic_cast<RcElementsABC_t_*>(net.elements.back().get()); }
};

/// Where the element's real mass flow shows, each place read: its form, its flag line, the element object (the net's
/// total on the root's member), its row of a strand's list.
std::vector<bool> realShown(RcElementsABC_t_& e) {
    PipeWindow window;
    std::vector<bool> shown{
        !FilledForm(e, window.container).shown(QStringLiteral("Massenstrom real [kg/s]")).isEmpty()};
    bldmodel::Zq3dInscriptionContainer_t_ lines;
    bldmodel::ZqInfo_t_ info;
    // A consumer's flag names its flow by the radiator's line.
    info.eName = e.getKind() == RcElem_RHK ? RcFlagName_MassenstromOut : RcFlagName_mReal;
    EXPECT_TRUE(e.addInscriptionLine({lines, nullptr}, info));
    shown.push_back(!lines.lines().empty() && !lines.lines().back().vValue.isEmpty());
    if (e.getKind() == RcElem_ROOT) {
        shown.push_back(!member(e, "mReal").isEmpty());
    } else {
        const CRc3dElem_t_ object(e.getKind(),
                                  std::unique_ptr<RcElementsABC_t_>(dynamic_cast<RcElementsABC_t_*>(e.clone())));
        shown.push_back(object.Real().has_value());
        const auto strand = formSource(15);
        std::int32_t row = 0;
        e.addStrangElementRow(*strand, row);
        shown.push_back(!strand->VA(6, 0).isEmpty());
    }
    return shown;
}

/// Where the net's calculated return temperature shows on its root: the form, the flag line, the member.
std::vector<bool> returnTempShown(RcElementsABC_t_& root) {
    PipeWindow window;
    std::vector<bool> shown{
        !FilledForm(root, window.container).shown(QStringLiteral("Rücklauftemperatur berechnet [°C]")).isEmpty()};
    bldmodel::Zq3dInscriptionContainer_t_ lines;
    bldmodel::ZqInfo_t_ info;
    info.eName = RcFlagName_Rueck_TempOut;
    EXPECT_TRUE(root.addInscriptionLine({lines, nullptr}, info));
    shown.push_back(!lines.lines().empty() && !lines.lines().back().vValue.isEmpty());
    shown.push_back(!member(root, "TempBackOut").isEmpty());
    return shown;
}

// A run in the ideal mode gives a pipe and the net no real mass flow, a consumer its design flow as the real one; a
// run in the real mode gives every element one. The net's return temperature is found by the real calculation and
// by the pipe reduction only. Each form keeps what the run gave over a save and a reopening, its XML form and the
// exchange text read back, a copy for an undo and a change of the mode that no run followed.
TEST(StoredResults, TheRealMassFlowIsHeldWhereTheRunsModeGaveItAndStaysSoInEveryForm) {
    const struct {
        const char* name;
        RcCalcMode_t_ mode;
        bool reduction;
    } runs[] = {{"ideal", RcCalcMode_Ideal, false},
                {"ideal with pipe reduction", RcCalcMode_Ideal, true},
                {"real", RcCalcMode_Real, false}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        TwoBranchNet n;
        n.root->net.setFlag(RcNet_Ideal, r.mode == RcCalcMode_Ideal);
        n.root->net.setFlag(RcNet_Real, r.mode == RcCalcMode_Real);
        n.root->net.setFlag(RcNet_Reduction, r.reduction);
        ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
        RcCalc run(n.net.list, n.net.frame, testCatalog());
        run.calc();
        ASSERT_FALSE(n.net.frame.hasCancelError()) << frameTexts(n.net.frame);
        ASSERT_GT(n.aSupply->Ideal, 0);
        // The mode is changed after the run, and no run follows: the results are still those of the run.
        n.root->net.setFlag(RcNet_Ideal, r.mode != RcCalcMode_Ideal);
        n.root->net.setFlag(RcNet_Real, r.mode == RcCalcMode_Ideal);
        n.root->net.setFlag(RcNet_Reduction, !r.reduction);
        const bool real = r.mode == RcCalcMode_Real;
        const auto back = reopened(n.net.list);
        const struct {
            RcElementsABC_t_* element;
            bool held;
        } cases[] = {{n.aSupply, real}, {n.root, real}, {n.a, true}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.element->getKind());
            const std::uint32_t id = c.element->getId();
            std::unique_ptr<RcElementsABC_t_> undo(dynamic_cast<RcElementsABC_t_*>(c.element->clone()));
            XmlReadBack fromXml(*c.element);
            AscReadBack fromAsc(*c.element);
            const struct {
                const char* name;
                RcElementsABC_t_* element;
            } looks[] = {{"in the net", c.element},
                         {"reopened", dynamic_cast<RcElementsABC_t_*>(back->list.getElem(id))},
                         {"a copy for an undo", undo.get()},
                         {"from the XML form", &fromXml.element()},
                         {"from the exchange text", &fromAsc.element()}};
            for (const auto& look : looks) {
                SCOPED_TRACE(look.name);
                ASSERT_NE(look.element, nullptr);
                EXPECT_TRUE(look.element->holdsResults());
                EXPECT_EQ(look.element->holdsReal(), c.held);
                const std::vector<bool> shown = realShown(*look.element);
                EXPECT_EQ(shown, std::vector<bool>(shown.size(), c.held));
                if (look.element->getKind() == RcElem_ROOT) {
                    const std::vector<bool> temperature = returnTempShown(*look.element);
                    EXPECT_EQ(temperature, std::vector<bool>(temperature.size(), real || r.reduction));
                }
            }
        }
    }
}

TEST(StoredResults, APipeNobodyCalculatedCountsTheJointsGivenOnceItsXmlFormIsReadBack) {
    RcRR_t_ pipe;
    pipe.setId(5);
    pipe.record.RGLAin = 3;
    XmlReadBack back(pipe);
    const auto& read = dynamic_cast<const RcRR_t_&>(back.element());
    EXPECT_FALSE(read.holdsResults());
    EXPECT_EQ(read.record.RGLAin, 3);
    EXPECT_EQ(read.record.RGLASum, 3);
}

TEST(StoredResults, AResultLeafGivenBothAReaderAndAWriterReadsWhetherHeldOrNot) {
    float number = 2.5F;
    std::int32_t count = 7;
    std::uint16_t flags = 0x4;
    corelib::ZqFixedString_t_<20> text;
    text = "3,5";
    corelib::CZqSaxWrite source;
    source.startDocument(100);
    xmlHeldFloatLeaf(nullptr, &source, "f", number, true);
    xmlHeldLongLeaf(nullptr, &source, "l", count, true, 0);
    xmlHeldFlagLeaf(nullptr, &source, "b", flags, 0x4, true, false);
    xmlHeldTextLeaf(nullptr, &source, QStringLiteral("t"), text, true);
    const QString written = source.endDocument();
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "not held");
        number = 0;
        count = 0;
        flags = 0;
        text = "";
        corelib::CZqSaxRead reader;
        reader.startParseXML(written, 100);
        corelib::CZqSaxWrite other;
        other.startDocument(100);
        EXPECT_TRUE(xmlHeldFloatLeaf(&reader, &other, "f", number, held));
        xmlHeldLongLeaf(&reader, &other, "l", count, held, 0);
        xmlHeldFlagLeaf(&reader, &other, "b", flags, 0x4, held, false);
        EXPECT_TRUE(xmlHeldTextLeaf(&reader, &other, QStringLiteral("t"), text, held));
        EXPECT_EQ(number, 2.5F);
        EXPECT_EQ(count, 7);
        EXPECT_EQ(flags, 0x4);
        EXPECT_EQ(text.trimmed(), QStringLiteral("3,5"));
        const QString none = other.endDocument();
        for (const char* leaf : {"<f ", "<l ", "<b ", "<t "})
            EXPECT_FALSE(none.contains(QLatin1String(leaf))) << leaf << "\n" << none.toStdString();
    }
}

/// What a kind's record finds, by the names each form gives it: its XML leaves, its items of the exchange text
/// (those the sample net's run leaves other than 0) and its members on the automation interface, values and flags
/// apart; and one value the user gives, which every form keeps as it stands. Its integer and flag leaves are never
/// empty: where nothing is held they carry what the record's reset leaves; and the flag lines that show its results.
struct RecordResults {
    std::vector<const char*> leaves;
    std::vector<const char*> items;
    std::vector<const char*> members;
    const char* givenLeaf;
    std::vector<const char*> flags = {};
    std::vector<std::pair<const char*, const char*>> unheldIntegers = {};
    std::vector<RcFlagName_t_> lines = {};
};

/// A net with a pump, two radiators, a thermostatic valve and a component with its drop as given, calculated or
/// not, from which `pick` takes the element to look at; each element is looked at as it is in the net, as a copy
/// under another id, and as a save and a reopening give it back, in each form.
template <class Pick>
void expectResultsHeldOnlyWhereCalculated(const RecordResults& results, Pick pick) {
    ValveCatalogueFile catalogue;
    for (const bool calculated : {false, true}) {
        SCOPED_TRACE(calculated ? "calculated" : "never calculated");
        TwoBranchNet n(true);
        n.net.valveOn(n.aSupply, 2, 1, 0.015F, RcVdiVentType_Therm);
        auto* component = n.net.make<RcRKO_t_>(RcElem_RKO);
        component->open(0).aPos = n.bSupply->open(0).aPos;
        component->open(0).lNeighbourID = n.bSupply->getId();
        n.bSupply->setDbFlag(bldmodel::ZqElementsABC_t_::ZqGetExtra);
        component->record.pDrop = 150;
        n.pump->record.p = 40000;
        ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
        if (calculated) {
            RcCalc run(n.net.list, n.net.frame, testCatalog());
            run.setValveCatalogue(&*catalogue.valves);
            run.calc();
            ASSERT_FALSE(n.net.frame.hasCancelError()) << frameTexts(n.net.frame);
        }
        RcElementsABC_t_& inNet = pick(n);
        const std::uint32_t id = inNet.getId();
        std::unique_ptr<RcElementsABC_t_> copy(dynamic_cast<RcElementsABC_t_*>(inNet.clone()));
        copy->setId(n.net.list.getMaxId() + 1);
        const auto back = reopened(n.net.list);
        const struct {
            const char* name;
            RcElementsABC_t_* element;
            bool held;
        } looks[] = {
            {"in the net", &inNet, calculated},
            {"a copy under another id", copy.get(), false},
            {"reopened", dynamic_cast<RcElementsABC_t_*>(back->list.getElem(id)), calculated},
        };
        for (const auto& look : looks) {
            SCOPED_TRACE(look.name);
            ASSERT_NE(look.element, nullptr);
            RcElementsABC_t_& e = *look.element;
            ASSERT_EQ(e.holdsResults(), look.held);
            std::vector<core::Variant> found;
            for (const char* name : results.members) {
                found.push_back(member(e, name));
                EXPECT_EQ(found.back().isEmpty(), !look.held) << name;
            }
            // A flag nobody found reads clear.
            std::vector<bool> set;
            for (const char* name : results.flags) {
                set.push_back(member(e, name).toBool());
                if (!look.held) {
                    EXPECT_FALSE(set.back()) << name;
                }
            }
            const QString xml = xmlOf(e);
            for (const char* leaf : results.leaves)
                EXPECT_EQ(xml.contains(QStringLiteral("<%1 V=\"\"/>").arg(QLatin1String(leaf))), !look.held)
                    << leaf << "\n"
                    << xml.toStdString();
            EXPECT_FALSE(xml.contains(QStringLiteral("<%1 V=\"\"/>").arg(QLatin1String(results.givenLeaf))))
                << results.givenLeaf;
            for (auto [leaf, unheld] : results.unheldIntegers) {
                EXPECT_FALSE(xml.contains(QStringLiteral("<%1 V=\"\"/>").arg(QLatin1String(leaf)))) << leaf;
                if (!look.held) {
                    EXPECT_TRUE(
                        xml.contains(QStringLiteral("<%1 V=\"%2\"/>").arg(QLatin1String(leaf), QLatin1String(unheld))))
                        << leaf << "\n"
                        << xml.toStdString();
                }
            }
            for (const RcFlagName_t_ line : results.lines) {
                bldmodel::Zq3dInscriptionContainer_t_ container;
                bldmodel::ZqInfo_t_ info;
                info.eName = line;
                ASSERT_TRUE(e.addInscriptionLine({container, nullptr}, info)) << line;
                ASSERT_FALSE(container.lines().empty()) << line;
                EXPECT_EQ(container.lines().back().vValue.isEmpty(), !look.held) << line;
            }
            const std::string asc = ascOf(e);
            for (const char* item : results.items)
                EXPECT_EQ(asc.find(std::string("\t") + item + "\r\n") != std::string::npos, look.held) << item << "\n"
                                                                                                       << asc;

            // Read back, each form holds what it carried, and only that.
            XmlReadBack fromXml(e);
            AscReadBack fromAsc(e);
            for (RcElementsABC_t_* read : {&fromXml.element(), &fromAsc.element()}) {
                SCOPED_TRACE(read == &fromXml.element() ? "from the XML form" : "from the exchange text");
                EXPECT_EQ(read->holdsResults(), look.held);
                for (std::size_t i = 0; i < results.members.size(); ++i) {
                    const core::Variant value = member(*read, results.members[i]);
                    if (!look.held) {
                        EXPECT_TRUE(value.isEmpty()) << results.members[i];
                    } else if (read == &fromXml.element()) {
                        EXPECT_EQ(value, found[i]) << results.members[i];
                    }
                }
                for (std::size_t i = 0; i < results.flags.size(); ++i)
                    EXPECT_EQ(member(*read, results.flags[i]).toBool(), look.held && set[i]) << results.flags[i];
            }
        }
    }
}

TEST(StoredResults, APumpsSectionFlowAndHeadFoundAreWrittenOnlyWhereItHoldsThem) {
    expectResultsHeldOnlyWhereCalculated({{"mCa", "pCa"},
                                          {"mOut", "StatPressOut", "ToIDOut", "BackIDOut"},
                                          {"IdStartOut", "IdEndOut", "MassOut", "PressOut"},
                                          "p",
                                          {},
                                          {{"StCa", "0"}, {"EnCa", "0"}}},
                                         [](TwoBranchNet& n) -> RcElementsABC_t_& { return *n.pump; });
}

RcElementsABC_t_& firstOfKind(TwoBranchNet& n, std::uint32_t kind) {
    for (bldmodel::ZqElementsABC_t_* e : n.net.list)
        if (e->getKind() == kind)
            return *dynamic_cast<RcElementsABC_t_*>(e);
    throw std::runtime_error("no element of the kind");
}

TEST(StoredResults, ARadiatorsTemperaturesFlowOutputsAndDropFoundAreWrittenOnlyWhereItHoldsThem) {
    expectResultsHeldOnlyWhereCalculated(
        {{"tVca", "tRca", "mCa", "QnorC", "Qeff", "Ant", "p"},
         {"TempToOut", "TempBackOut"},
         {"MassOut", "TempToOut", "TempBackOut", "QnormOut", "Qeff", "Part", "PressDrop"},
         "Qbed",
         {},
         {},
         {RcFlagName_Rueck_TempOut, RcFlagName_Druckab}},
        [](TwoBranchNet& n) -> RcElementsABC_t_& { return *n.a; });
}

TEST(StoredResults, AComponentsDropAndSizeFoundAreWrittenOnlyWhereItHoldsThem) {
    expectResultsHeldOnlyWhereCalculated(
        {{"pDrCa", "DNca"}, {"PressLossOut"}, {"DropOut", "DNout"}, "pDrop"},
        [](TwoBranchNet& n) -> RcElementsABC_t_& { return firstOfKind(n, RcElem_RKO); });
}

TEST(StoredResults, AValvesPresettingAndFlagsFoundAreWrittenOnlyWhereItHoldsThem) {
    expectResultsHeldOnlyWhereCalculated(
        {{"EinCa"},
         {"AdjustOut", "AutOut", "PropOut"},
         {"EinstOut", "fAutor", "xp"},
         "Einst",
         {"IsOpen", "isFound", "AutorOk", "IsDimensioned"},
         {{"IsOpen", "0"}, {"IsFound", "0"}, {"AuOk", "1"}, {"IsDim", "0"}},
         {RcFlagName_KV_Wert, RcFlagName_EinstellOut}},
        [](TwoBranchNet& n) -> RcElementsABC_t_& { return firstOfKind(n, RcElem_RVE); });
}

TEST(StoredResults, APipesInsulationHeatLossWeightVolumeAndJointsFoundAreWrittenOnlyWhereItHoldsThem) {
    // Before a run the joints counted are the joints given.
    expectResultsHeldOnlyWhereCalculated({{"DiCa", "Qver", "gRohr", "Vwas", "zeta"},
                                          {"Weight", "Vol"},
                                          {"IsoDN", "IsoDout", "qLoss", "Weight", "Volume", "SumZeta", "RGLASum"},
                                          "tRaum",
                                          {},
                                          {{"AnzCa", "3"}},
                                          {RcFlagName_BogAnz}},
                                         [](TwoBranchNet& n) -> RcElementsABC_t_& {
                                             n.aSupply->record.RGLAin = 3;
                                             return *n.aSupply;
                                         });
}

TEST(StoredResults, TheNetsTotalsAreWrittenOnlyWhereTheRootHoldsThem) {
    expectResultsHeldOnlyWhereCalculated(
        // The sample net is calculated in the ideal mode without pipe reduction, which gives the net neither a real
        // mass flow nor a return temperature.
        {{"Qbed", "Qver", "Vwas", "Vhk", "gRohr", "gHk", "mIdeal", "pDiff", "pKes"},
         {"NeedHeat", "VolPipe", "WeightPipe", "mIdeal"},
         {"Qneed", "qLoss", "VolumePipe", "VolumeHeater", "WeightPipe", "WeightHeater", "mIdeal", "PressDiff",
          "PressKess"},
         "tVor",
         {},
         {},
         {RcFlagName_QNetto, RcFlagName_RWasserInhalt, RcFlagName_EWasserInhalt, RcFlagName_SWasserInhalt,
          RcFlagName_RGewicht, RcFlagName_EGewicht, RcFlagName_DruckDiff}},
        [](TwoBranchNet& n) -> RcElementsABC_t_& { return *n.root; });
}

}  // namespace
