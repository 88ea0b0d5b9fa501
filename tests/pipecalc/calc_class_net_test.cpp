/*
 * Runs the calculation class CZqCalc from end to end on small pipe nets in a temporary project.
 * Nets are built from element objects, by the support code's builders or as an old-format file;
 * they enter as XML, as net text or through convert, and results are read back by element id.
 * Further tests drive user breaks, the conversion of an old catalogue with a shell script in the
 * converter's place, printing, and the radiator module's records. A CZqCalc needs init with its
 * container and base path before calc, convert or printData.
 */
#include "bldmodel/document/data_container.h"
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corehub/database/schema.h"
#include "corehub/exchange/old_format.h"
#include "corelib/messages/message_list.h"
#include "corelib/project/environment.h"
#include "corelib/xml/writer.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/automation/server/calc.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/catalog/fluid.h"
#include "pipecalc/catalog/pipe_catalog.h"
#include "pipecalc/catalog/strategy.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/first_start.h"
#include "pipecalc/net/module_file.h"
#include "pipecalc/quick/catalogue_tables.h"
#include "pipecalc/records/radiator_module.h"
#include "pipecalc/vdi/catalogue_rows.h"
#include "pipecalc/vdi/sample_valves.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "support/pipe_net.h"
#include "support/pipe_project.h"
#include "support/rdb_file.h"
#include "support/sample_nets.h"
#include "support/support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

using namespace pipecalc;

namespace {

using V = std::array<double, 3>;

V minus(V a, V b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
// The vector must have a length, as a zero one is divided by 0 and gives NaN. link and frame
// therefore test their cross products with isZero first.
V unit(V a) {
    const double n = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return {a[0] / n, a[1] / n, a[2] / n};
}
V cross(V a, V b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// A small bound instead of 0, so that a rounding remainder from crossing two parallel vectors
// still counts as zero.
bool isZero(V a) {
    return std::abs(a[0]) + std::abs(a[1]) + std::abs(a[2]) < 1e-9;
}

/// A project whose module file and catalogue are new, with the test catalogue's rows.
class NetProject : public testing::Test {
protected:
    NetProject() { pipecalc_tests::createPipeProject(base, pipecalc_tests::testCatalog()); }

    // A stem without suffix: the module file is base + rcModuleSuffix, the net file base +
    // rcNetFileSuffix.
    const QString base = testing_support::tempPath("Haus.zq3/Netz");
    corehub::CZqDbContainer container;
};

/// A net built only through element objects: each is made, placed in metres and linked by ids, then all are
/// collected by the element list object.
class ObjectNet {
public:
    long make(std::uint32_t kind) {
        // Ids run from 1 by the map's size. They stay free of gaps and repeats because nothing is
        // removed from the map.
        const long id = static_cast<long>(objects.size()) + 1;
        objects.emplace(id, CRc3dElem_t_(kind)).first->second.putId(id);
        return id;
    }
    CRc3dElem_t_& operator[](long id) { return objects.at(id); }

    long root(V supply, V ret) {
        const long id = make(RcElem_ROOT);
        CRc3dElem_t_& r = (*this)[id];
        // A net without a real root is refused by the run with message 19.
        r.putMutant(RcROOT_t_::Mutant_real);
        // The Put calls count openings from 0: 0 and 2 lie at the supply point, 1 and 3 at the
        // return point. link counts the same openings from 1.
        for (long n : {0, 2})
            r.PutOpenPos(n, supply[0], supply[1], supply[2]);
        for (long n : {1, 3})
            r.PutOpenPos(n, ret[0], ret[1], ret[2]);
        const V across = unit(minus(ret, supply));
        r.PutXbase(float(across[0]), float(across[1]), float(across[2]));
        r.put(u"CalcMode", RcCalcMode_Ideal);
        for (const char16_t* off : {u"CalcValve", u"CalcQloss", u"CalcPipeDN"})
            r.put(off, false);
        r.put(u"TempTo", 70.0F);
        r.put(u"TempBackIn", 50.0F);
        r.put(u"MedId", "H2O");
        return id;
    }

    long pipe(V from, V to) {
        const long id = make(RcElem_RR);
        CRc3dElem_t_& p = (*this)[id];
        p.PutOpenPos(0, from[0], from[1], from[2]);
        p.PutOpenPos(1, to[0], to[1], to[2]);
        const V along = unit(minus(to, from));
        // Both directions point into the pipe: a pipe from (0, 0, 0) to (10, 0, 0) gets (1, 0, 0)
        // at opening 0 and (-1, 0, 0) at opening 1. link keeps them and turns the other element's
        // opening to face them.
        p.PutOpenXbase(0, float(along[0]), float(along[1]), float(along[2]));
        p.PutOpenXbase(1, float(-along[0]), float(-along[1]), float(-along[2]));
        frame(p, along);
        p.put(u"RohrHerst", "STD");
        p.put(u"RohrProd", "ST");
        p.put(u"Strategie", "R10");
        p.put(u"GraphLength", true);
        p.put(u"CalcZeta", false);
        return id;
    }

    long tee(V at) {
        const long id = make(RcElem_RT);
        // The three openings share one point, and their directions stay unset until link gives
        // them.
        for (long n = 0; n < 3; ++n)
            (*this)[id].PutOpenPos(n, at[0], at[1], at[2]);
        return id;
    }

    long radiator(V in, V out, float watts) {
        const long id = make(RcElem_RHK);
        CRc3dElem_t_& c = (*this)[id];
        c.PutOpenPos(0, in[0], in[1], in[2]);
        c.PutOpenPos(1, out[0], out[1], out[2]);
        frame(c, unit(minus(out, in)));
        c.put(u"CalcMode", 2);
        c.put(u"QneedIn", watts);
        return id;
    }

    /// Opening `na` of a to opening `nb` of b, both from 1; b's opening moves to a's and faces it.
    void link(long a, long na, long b, long nb) {
        CRc3dElem_t_& ea = (*this)[a];
        CRc3dElem_t_& eb = (*this)[b];
        // Each element stores its neighbour by id, so the joint has to be entered on both sides.
        ea.putOpenId(na - 1, b);
        eb.putOpenId(nb - 1, a);
        double x, y, z;
        ea.GetOpenPos(na - 1, x, y, z);
        eb.PutOpenPos(nb - 1, x, y, z);
        // A pipe's direction is fixed by its ends and wins over that of another kind of element. a
        // takes the opposite of b if b is a pipe or the one side with a direction; otherwise b
        // takes the opposite of a. Linking the root to a trunk with (1, 0, 0) gives the root (-1,
        // 0, 0). One side needs a direction beforehand, which holds in TwoBranches, as each of its
        // links has a pipe at one end.
        V xa = openX(ea, na - 1);
        V xb = openX(eb, nb - 1);
        if (eb.Name() == RcElem_RR || (isZero(xa) && !isZero(xb)))
            xa = {-xb[0], -xb[1], -xb[2]};
        else
            xb = {-xa[0], -xa[1], -xa[2]};
        for (auto [e, n, dir] : {std::tuple{&ea, na - 1, xa}, std::tuple{&eb, nb - 1, xb}}) {
            e->PutOpenXbase(n, float(dir[0]), float(dir[1]), float(dir[2]));
            // Y is a unit vector across the opening's direction: (1, 0, 0) gives (0, -1, 0). A
            // vertical direction is parallel to Z and the product is zero, so it is crossed with Y
            // instead and (0, 0, 1) gives (-1, 0, 0).
            V across = cross(dir, {0, 0, 1});
            if (isZero(across))
                across = cross(dir, {0, 1, 0});
            across = unit(across);
            e->PutOpenYbase(n, float(across[0]), float(across[1]), float(across[2]));
        }
    }

    /// Moves every object's element into the list.
    void collect(CRc3dElemList_t_& list) {
        // Adds in id order, as the map is sorted. The objects give up their elements here, so
        // values and links must be set before this call.
        for (auto& [id, object] : objects)
            list.add(&object);
    }

private:
    static V openX(const CRc3dElem_t_& e, long n) {
        float x, y, z;
        e.GetOpenXbase(n, x, y, z);
        return {x, y, z};
    }
    // Y lies level and across X: X (1, 0, 0) gives Y (0, 1, 0). For an upright X, as that of a
    // radiator from (14, 0, 0) to (14, 0, 1), the product with Z is zero and Y is set directly.
    static void frame(CRc3dElem_t_& e, V x) {
        e.PutXbase(float(x[0]), float(x[1]), float(x[2]));
        V y = cross({0, 0, 1}, x);
        if (isZero(y))
            y = {0, 1, 0};
        y = unit(y);
        e.PutYbase(float(y[0]), float(y[1]), float(y[2]));
    }

    std::map<long, CRc3dElem_t_> objects;
};

/// Trunk of 10 m each way to a tee; branch A 4 m each way to 2000 W, branch B 12 m each way to 1000 W.
struct TwoBranches {
    ObjectNet net;
    // Ids for the tests to ask by; those of the tees stay local to the constructor. The net has 11
    // elements: a root, two tees, two radiators and six pipes.
    long root, trunkS, trunkR, aS, aR, bS, bR, a, b;

    TwoBranches() {
        // Supply lies at Z = 0 and return at Z = 1. Pipes are laid in flow direction, so water
        // enters a pipe at opening 1 and leaves it at opening 2.
        root = net.root({0, 0, 0}, {0, 0, 1});
        trunkS = net.pipe({0, 0, 0}, {10, 0, 0});
        net.link(root, 1, trunkS, 1);
        const long teeS = net.tee({10, 0, 0});
        const long teeR = net.tee({10, 0, 1});
        net.link(trunkS, 2, teeS, 1);
        aS = net.pipe({10, 0, 0}, {14, 0, 0});
        a = net.radiator({14, 0, 0}, {14, 0, 1}, 2000);
        aR = net.pipe({14, 0, 1}, {10, 0, 1});
        bS = net.pipe({10, 0, 0}, {10, 12, 0});
        b = net.radiator({10, 12, 0}, {10, 12, 1}, 1000);
        bR = net.pipe({10, 12, 1}, {10, 0, 1});
        trunkR = net.pipe({10, 0, 1}, {0, 0, 1});
        // Opening 1 of both tees looks to the trunk, 2 to branch A and 3 to branch B.
        net.link(teeS, 2, aS, 1);
        net.link(aS, 2, a, 1);
        net.link(a, 2, aR, 1);
        net.link(aR, 2, teeR, 2);
        net.link(teeS, 3, bS, 1);
        net.link(bS, 2, b, 1);
        net.link(b, 2, bR, 1);
        net.link(bR, 2, teeR, 3);
        net.link(teeR, 1, trunkR, 1);
        net.link(trunkR, 2, root, 2);
    }
};

/// The object of element `id` in the calculation object's net.
CRc3dElem_t_ elementOf(CZqCalc& calc, long id) {
    // The list borrows the net of calc instead of loading a copy, so the object handed out shows
    // the results in place. An unknown id throws and so fails the test.
    CRc3dElemList_t_ lent;
    lent.putElemList(&calc.net());
    for (auto e = lent.First(); e; e = lent.Next())
        if (e->Id() == id)
            return std::move(*e);
    throw std::runtime_error("no element " + std::to_string(id));
}

std::string messages(CZqCalc& calc) {
    corelib::CZqErrList list;
    calc.getMessages(list);
    std::string text;
    for (const corelib::CZqErrMsg& m : list.m_colErrMsg)
        text += std::to_string(m.m_lNum) + " " + m.m_sMsg.toStdString() + "\n";
    return text;
}

float pDiff(CZqCalc& calc, long root) {
    return elementOf(calc, root).get(u"PressDiff").toFloat();
}

/// An old net of one ring, root, supply pipe, consumer and return pipe, as the old format writes it; `inputs`, where
/// given, are the input openings its records carry, in that order. Empty when the net cannot be set up.
QByteArray oldRingNet(std::optional<std::array<std::uint16_t, 4>> inputs = std::nullopt) {
    pipecalc_tests::PipeNet old;
    RcROOT_t_* root = old.root({0, 0}, {0, 1});
    RcRR_t_* supply = old.pipe({0, 0}, {5, 0}, 0.015F);
    RcElementsABC_t_* consumer = old.consumer({5, 0}, {5, 1}, 4185);
    RcRR_t_* ret = old.pipe({5, 1}, {0, 1}, 0.015F);
    old.link(root, 1, supply, 1);
    old.link(supply, 2, consumer, 1);
    old.link(consumer, 2, ret, 1);
    old.link(ret, 2, root, 2);
    if (!old.init())
        return {};
    // Set after init and straight before writing, so that the records carry exactly these numbers,
    // in range or not.
    if (inputs) {
        const std::array<RcElementsABC_t_*, 4> ring{root, supply, consumer, ret};
        for (std::size_t i = 0; i < ring.size(); ++i)
            ring[i]->storeInputRef((*inputs)[i]);
    }
    return pipecalc_tests::writeRdbNet(old.list, {"Altbau"});
}

}  // namespace

TEST_F(NetProject, NetBuiltThroughObjectsCalculatesThroughTheClassAndAgainAfterBothRoundTrips) {
    CZqCalc calc;
    EXPECT_THROW(calc.calc(), core::Error);  // "isn't initialized"
    calc.init(container, base);

    TwoBranches n;
    CRc3dElemList_t_ list;
    n.net.collect(list);
    calc.PutXML(nullptr, list.Xml());
    std::vector<std::int32_t> phases;
    calc.willDoCalc.connect([&](std::int32_t phase) { phases.push_back(phase); });
    calc.startMessages();
    EXPECT_FALSE(calc.isCalced());
    EXPECT_TRUE(calc.calc()) << messages(calc);
    EXPECT_TRUE(calc.isCalced());
    EXPECT_EQ(phases, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));

    const float first = pDiff(calc, n.root);
    EXPECT_NEAR(first, 3109.72, 0.05);
    // Branch B carries half of A's heat and has pressure to spare although its pipes are longer:
    // about 111.1, split evenly over its supply and return pipe. Branch A sets the pressure and is
    // not throttled.
    for (long id : {n.bS, n.bR})
        EXPECT_NEAR(elementOf(calc, id).get(u"Throttle").toFloat(), 55.57, 0.1);
    EXPECT_NEAR(elementOf(calc, n.aS).get(u"Throttle").toFloat(), 0, 0.1);
    EXPECT_FLOAT_EQ(elementOf(calc, n.trunkS).get(u"DNout").toFloat(), 0.010F);

    // Through XML into another list and back.
    CRc3dElemList_t_ other;
    // A second list stands between, so the text is parsed into elements and written anew before it
    // returns. The tolerance is relative, about 0.03 on 3109.72.
    other.putXml(calc.GetXML());
    calc.PutXML(nullptr, other.Xml());
    calc.startMessages();
    EXPECT_TRUE(calc.calc()) << messages(calc);
    EXPECT_NEAR(pDiff(calc, n.root), first, std::abs(first) * 1e-5);

    // Through the net text file.
    const QString path = testing_support::tempPath("zwei.asc");
    calc.writeAsc(path);
    calc.readAsc(path);
    calc.startMessages();
    EXPECT_TRUE(calc.calc()) << messages(calc);
    EXPECT_NEAR(pDiff(calc, n.root), first, std::abs(first) * 1e-5);
    EXPECT_NEAR(elementOf(calc, n.bS).get(u"Throttle").toFloat(), 55.57, 0.1);
}

/// Runs the class once on the net of two branches; answers the trunk's size.
float trunkSizeOfARun(corehub::CZqDbContainer& container, const QString& base) {
    // A new object for each run, so a second run cannot draw on what the first calculation object
    // held.
    CZqCalc calc;
    calc.init(container, base);
    TwoBranches n;
    CRc3dElemList_t_ list;
    n.net.collect(list);
    calc.PutXML(nullptr, list.Xml());
    calc.startMessages();
    EXPECT_TRUE(calc.calc()) << messages(calc);
    return elementOf(calc, n.trunkS).get(u"DNout").toFloat();
}

TEST_F(NetProject, ACatalogueStrategyIsCopiedIntoTheProjectAndSizesFromThereOn) {
    EXPECT_FLOAT_EQ(trunkSizeOfARun(container, base), 0.010F);
    {
        const auto project = corehub::CZqDbContainer::openConnection(base + rcModuleSuffix);
        auto& names = project->bind<RcBaseStrategie_t_>();
        auto& rows = project->bind<RcBaseStratReihe_t_>(false);
        // readBlock(1) compares the first part of the key alone, so with Main set it goes to the
        // first row of the strategy, and the block covers the rows of that strategy.
        names.aKey.Main = "R10";
        ASSERT_TRUE(names.readBlock(1));
        rows.aKey.Main = "R10";
        ASSERT_TRUE(rows.readBlock(1));
        EXPECT_EQ(rows.blockSize(), 5);
    }
    // A gradient of 1 Pa/m in the catalogue would give the trunk the largest size; the project keeps its own rows.
    {
        const auto catalogue =
            corehub::CZqDbContainer::openConnection(corelib::ZqPaths().CatalogPath() + "/Katalog_RC.zq3");
        auto& rows = catalogue->bind<RcBaseStratReihe_t_>(false);
        rows.aKey.Main = "R10";
        // Changes each row of the strategy in the catalogue. A second run that sized from these
        // would change the trunk, so an unchanged 0.010 shows that the project's copy is used.
        for (bool more = rows.readBlock(1); more; more = ++rows) {
            rows.fR = 1;
            rows.update();
        }
    }
    EXPECT_FLOAT_EQ(trunkSizeOfARun(container, base), 0.010F);
}

TEST(CalcClassNet, PresetsTheValvesFromTheValveDataOfItsCatalogueAsTheEditorDoes) {
    // No fixture here: the catalogue needs valve tables with sample makers besides the pipe
    // tables. Environment, catalogue and module file must exist before init opens them.
    corelib::createDefaultEnvironment();
    createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_RC.zq3",
                    {{valveCatalogueTables(), importSampleValves},
                     {pipeCatalogueTables(), [](corehub::CZqConnection& c) {
                          pipecalc_tests::writeCalcCatalog(c, pipecalc_tests::testCatalog());
                      }}});
    const QString base = testing_support::tempPath("Haus.zq3/Netz");
    createRcModuleFile(base + rcModuleSuffix);
    corehub::CZqDbContainer container;
    CZqCalc calc;
    calc.init(container, base);

    // The two branches with a thermostatic valve of the sample maker on each supply, preset by the run.
    pipecalc_tests::TwoBranchNet n;
    for (RcRR_t_* pipe : {n.aSupply, n.bSupply})
        n.net.valveOn(pipe, 2, 1, 0.015F, RcVdiVentType_Therm);
    n.root->net.nFlags |= RcNet_Presetting;
    // This net consists of elements, not of element objects, so the XML is put together here: the
    // list's version, an Info branch without lines, then the elements.
    corelib::CZqSaxWrite writer;
    writer.startDocument(CRc3dElemList_t_::xmlVersion);
    writer.pushBranch("Info");
    writer.addLeave("Flags", 0);
    writer.addLeave("Lines", std::int16_t(0));
    writer.popBranch();
    n.net.list.saveXml(writer, bldmodel::ZqXmlFlag_All);
    calc.PutXML(nullptr, writer.endDocument());
    calc.startMessages();
    EXPECT_TRUE(calc.calc()) << messages(calc);
    // As the run with the valve catalogue set by hand finds them.
    const auto settingOn = [&](const RcRR_t_* pipe) {
        // calc holds elements of its own, made from the XML, so the valve is looked up by id and
        // not through the builder's pipe. An empty answer stands for an element or valve data that
        // are missing.
        auto* element = dynamic_cast<RcElementsABC_t_*>(calc.net().getElem(pipe->getId()));
        return element && element->getValveData(0) ? element->getValveData(0)->EinCa.trimmed() : QString();
    };
    EXPECT_EQ(settingOn(n.aSupply), "6");
    EXPECT_EQ(settingOn(n.bSupply), "3.5");
}

TEST_F(NetProject, ABreakOfAnyReceiverStopsTheRunAndLeftMessagesAnswerFalse) {
    CZqCalc calc;
    calc.init(container, base);
    TwoBranches n;
    CRc3dElemList_t_ list;
    n.net.collect(list);
    calc.PutXML(nullptr, list.Xml());

    // The receivers share one flag by reference, so the true set by the first has to outlast the
    // second. The run asks before its first phase, which is why no phase is reported.
    calc.queryUserBreak.connect([](bool& stop) { stop = true; });
    calc.queryUserBreak.connect([](bool&) {});  // leaves the flag as it found it
    std::vector<std::int32_t> phases;
    calc.willDoCalc.connect([&](std::int32_t phase) { phases.push_back(phase); });
    calc.startMessages();
    EXPECT_FALSE(calc.calc());
    EXPECT_TRUE(phases.empty());
    EXPECT_NE(messages(calc).find(std::to_string(RCALC_RE_USER_TERMINATION) + " "), std::string::npos);
    EXPECT_FALSE(calc.isCalced());
}

TEST_F(NetProject, ARunBrokenOffAfterItClearedTheResultsLeavesTheNetNotCalculatedAlsoInItsFile) {
    CZqCalc calc;
    calc.init(container, base);
    TwoBranches n;
    CRc3dElemList_t_ list;
    n.net.collect(list);
    calc.PutXML(nullptr, list.Xml());
    ASSERT_TRUE(calc.calc()) << messages(calc);
    ASSERT_TRUE(calc.isCalced());

    // A break before the analysis leaves the results of the last run, and so the net calculated; once the analysis
    // has zeroed them, the net is no longer calculated.
    struct Case {
        const char* name;
        int breakAt;  ///< the question of the run answered with a break, counted from 1
        bool calculated;
    };
    const Case cases[] = {
        {"before the read", 1, true}, {"before the analysis", 2, true}, {"after the analysis", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calc.startMessages();
        // Each round starts from a finished run, since a break can leave the net without results.
        ASSERT_TRUE(calc.calc()) << messages(calc);
        int asked = 0;
        // With breakAt 2 the first question is answered false and the second true. Comparing with
        // >= keeps the answer at stop if the run asks again.
        const int cookie = calc.queryUserBreak.connect([&](bool& stop) { stop = ++asked >= c.breakAt; });
        calc.startMessages();
        EXPECT_FALSE(calc.calc());
        // Without this, the full run that starts the next round would be broken off too.
        calc.queryUserBreak.disconnect(cookie);
        EXPECT_EQ(calc.isCalced(), c.calculated);
        // A cleared result reads as an empty value, not as 0.
        EXPECT_EQ(elementOf(calc, n.bS).get(u"Throttle").isEmpty(), !c.calculated);

        // The flag must come through the file as well. The factory is installed before load, so
        // that the records can become pipe elements.
        const QString file = testing_support::tempPath("broken_rcd.zq3");
        calc.net().save(file, 100);
        RcNetElemList_t_ back;
        installPipeNetFactory(back);
        back.load(file, 100);
        EXPECT_EQ(back.getFlag(bldmodel::ZqCalcElementList_t_::ZqCalc_Calculated) != 0, c.calculated);
        back.clearAndDestroy();
    }
}

TEST_F(NetProject, NetWithoutRealRootGivesMessage19AndGettersNeedTheObjectOpened) {
    CZqCalc calc;
    EXPECT_THROW(calc.RohrReiheObj(), core::Error);
    EXPECT_THROW(calc.CalcData(), core::Error);
    try {
        // The kind is checked first: the error names the unknown kind even though init has not run
        // yet.
        calc.Strat(static_cast<CZqCalc::Kind>(2));
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.description().contains("unknown eKind"));
    }
    calc.init(container, base);
    EXPECT_NE(calc.RohrReiheObj(), nullptr);
    EXPECT_NE(calc.Strat(corelib::ZqDbKind_Project), calc.Strat(corelib::ZqDbKind_Catalog));
    calc.startMessages();
    // init on a new project leaves a net without elements. There is no real root, and message 19
    // comes first.
    EXPECT_FALSE(calc.calc());
    EXPECT_EQ(messages(calc).substr(0, 3), "19 ");

    const auto data = calc.CalcData();
    EXPECT_EQ(data->netFilePath(), base + rcNetFileSuffix);
    EXPECT_EQ(data->pCalcElementList, &calc.net());
    EXPECT_NE(calc.CalcData(), data);  // each call hands out a new one
}

TEST_F(NetProject, OldNetConvertsIntoTheObjectsNetAndABrokenOneLeavesItEmpty) {
    CZqCalc calc;
    EXPECT_THROW(calc.convert("alt", corelib::ZqDbKind_Project), core::Error);  // not opened
    calc.init(container, base);

    const QByteArray file = oldRingNet();
    ASSERT_FALSE(file.isEmpty());
    const QString path = testing_support::tempPath("altnetz");
    // WriteOnly cuts an existing file to zero length, so the half file written later keeps nothing
    // of the whole one.
    const auto write = [&](const QByteArray& bytes) {
        QFile out(path + ".rdb");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    write(file);
    std::vector<std::tuple<QString, int, int>> heard;
    calc.willConvert.connect([&](const QString& table, int cur, int max) { heard.emplace_back(table, cur, max); });
    calc.convert(path, corelib::ZqDbKind_Project);
    EXPECT_EQ(calc.net().getCount(), 4);
    EXPECT_EQ(calc.net().aInfo, QStringList{"Altbau"});
    // Stored as the module's net, which the next opening loads.
    const auto storedCount = [&] {
        // Loads from disk at each call, so it tells what is stored and not what calc holds.
        RcNetElemList_t_ stored;
        stored.load(base + rcNetFileSuffix, rcVersion);
        return stored.getCount();
    };
    EXPECT_EQ(storedCount(), 4);
    // A net has no steps to count, so a successful conversion sends one signal with an empty table
    // and 0 of 0. The failed ones below send none.
    EXPECT_EQ(heard, (std::vector<std::tuple<QString, int, int>>{{QString(), 0, 0}}));
    calc.startMessages();
    EXPECT_TRUE(calc.calc()) << messages(calc);
    EXPECT_NEAR(elementOf(calc, 1).get(u"PressDiff").toFloat(), 707.114, 0.005);

    try {
        calc.convert(path, static_cast<CZqCalc::Kind>(2));
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.description().contains("ZQ_UNREACH: unknown eKind"));
    }
    EXPECT_EQ(calc.net().getCount(), 4);  // nothing converted
    EXPECT_EQ(heard.size(), 1u);

    // Reading half the file fails midway. The net in memory is then empty, while the stored net is
    // still the earlier one, so a failed conversion must not write to the net file.
    write(file.left(file.size() / 2));
    EXPECT_THROW(calc.convert(path + ".rdb", corelib::ZqDbKind_Project), core::Error);
    EXPECT_EQ(calc.net().getCount(), 0);
    EXPECT_EQ(storedCount(), 4);  // the stored net is kept
    EXPECT_EQ(heard.size(), 1u);
}

// The input opening that an element's record carries is only where the last calculation came in; a file may carry
// any number there. One that names no opening of the element, or none, is never taken as an opening.
TEST_F(NetProject, InputOpeningsThatAFileCarriesOutOfRangeAreNeverUsedAsOpenings) {
    CZqCalc calc;
    calc.init(container, base);
    // Root, supply pipe, consumer and return pipe, each with an input opening it does not have or none.
    const QByteArray file = oldRingNet(std::array<std::uint16_t, 4>{0xFFFF, 3, 0, 9});
    ASSERT_FALSE(file.isEmpty());
    const QString path = testing_support::tempPath("altnetz_beschaedigt");
    {
        QFile out(path + ".rdb");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    calc.convert(path, corelib::ZqDbKind_Project);
    ASSERT_EQ(calc.net().getCount(), 4);
    calc.startMessages();
    EXPECT_TRUE(calc.calc()) << messages(calc);
    EXPECT_NEAR(elementOf(calc, 1).get(u"PressDiff").toFloat(), 707.114, 0.005) << "as the sound net";

    // In the net text, every element's input opening 9 or -1.
    TwoBranches n;
    CRc3dElemList_t_ list;
    n.net.collect(list);
    calc.PutXML(nullptr, list.Xml());
    calc.startMessages();
    ASSERT_TRUE(calc.calc()) << messages(calc);
    const float sound = pDiff(calc, n.root);
    const QString text = testing_support::tempPath("zwei_beschaedigt.asc");
    calc.writeAsc(text);
    // Latin-1 maps each byte to one character and back, so the text outside the replaced numbers
    // keeps its bytes.
    const QString written = QString::fromLatin1(core::readFile(text));
    QString damaged;
    qsizetype from = 0;
    int changed = 0;
    // \K drops what was matched before it, so the match covers the number alone, and the key and
    // tabs in front are copied unchanged.
    const QRegularExpression inputOpening(R"(IsMain\r\n\t*\K-?\d+)");
    for (const QRegularExpressionMatch& found : inputOpening.globalMatch(written)) {
        // Copies the text since the last match, then puts 9 and -1 in turn, beginning with 9.
        damaged += written.mid(from, found.capturedStart() - from) + (changed++ % 2 ? "-1" : "9");
        from = found.capturedEnd();
    }
    damaged += written.mid(from);
    // If the pattern found nothing, the text would go back undamaged and the run would prove
    // nothing; this count guards against that.
    ASSERT_GT(changed, 4);
    core::writeFile(text, damaged.toLatin1());
    calc.readAsc(text);
    calc.startMessages();
    EXPECT_TRUE(calc.calc()) << messages(calc);
    EXPECT_NEAR(pDiff(calc, n.root), sound, std::abs(sound) * 1e-5);
}

namespace {

/// A converter that records its calls, copies a prepared dump per record type, and fails for a marked one.
class StubConverter {
public:
    // The script goes where converterPath looks for the converter. The object must live as long as
    // convert is to find it, since the destructor removes the folder.
    StubConverter()
        : folder(QFileInfo(corehub::zq_convert::converterPath(corelib::ZqPaths().ProgPath())).absolutePath()) {
        QDir().mkpath(folder);
        const QString script = folder + "/convert.exe";
        // The second argument is the record type, the fourth the file to write. A call is logged
        // before it can fail, a marker file for the type ends it with code 3, and a type without a
        // prepared dump gives an empty file, as from a table without rows.
        core::writeFile(script, "#!/bin/sh\n"
                                "here=$(dirname \"$0\")\n"
                                "echo \"$2\" >> \"$here/calls\"\n"
                                "[ -f \"$here/fail-$2\" ] && exit 3\n"
                                "if [ -f \"$here/dump-$2\" ]; then cp \"$here/dump-$2\" \"$4\"; else : > \"$4\"; fi\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~StubConverter() { QDir(folder).removeRecursively(); }

    void dump(int recordType, const QByteArray& text) const {
        core::writeFile(folder + QString("/dump-%1").arg(recordType), text);
    }
    void fail(int recordType) const { core::writeFile(folder + QString("/fail-%1").arg(recordType), ""); }
    QStringList calls() const {
        return QString::fromUtf8(core::readFile(folder + "/calls")).split('\n', Qt::SkipEmptyParts);
    }

    const QString folder;
};

bool hasPipeMaker(CZqCalc& calc, const char* code) {
    // Searches in a clone, so the position of the recordset that calc hands out does not move.
    corelib::RecordsetPtr makers = calc.RohrHerst()->clone();
    return makers->readBlockOf({QString(code)});
}

}  // namespace

TEST_F(NetProject, OldCatalogueConvertsStepByStepInOneTransaction) {
    CZqCalc calc;
    calc.init(container, base);
    std::vector<int> steps;
    // Keeps the step number, or -1 if a step comes with a total other than 35. The closing signal
    // has step 0 and is kept whatever its total.
    calc.willConvert.connect(
        [&](const QString&, int cur, int max) { steps.push_back(max == 35 || cur == 0 ? cur : -1); });
    const QString old = testing_support::tempPath("alt/katalog");
    try {
        // No converter is installed yet, and convert must refuse before it reports a first step.
        calc.convert(old, corelib::ZqDbKind_Catalog);
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.description().contains("not installed")) << e.what();
    }
    EXPECT_TRUE(steps.empty());

    StubConverter converter;
    converter.dump(1, "1 \"NEU\" \"" + QByteArray("Neuer Rohrhersteller").leftJustified(30) +
                          "\"\n");  // texts at their widths
    // Type 712 is read in step 28. The new maker has been read by then, so its absence afterwards
    // shows that the earlier steps were undone.
    converter.fail(712);
    try {
        calc.convert(old, corelib::ZqDbKind_Catalog);
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.description().contains("step 28 of 35, table RCC_Typspezifische_Daten_B")) << e.what();
    }
    EXPECT_FALSE(hasPipeMaker(calc, "NEU"));  // the steps before were taken back
    EXPECT_EQ(steps.back(), 28);

    QFile::remove(converter.folder + "/fail-712");
    // The script appends to this file, so it is removed to count the second conversion alone.
    QFile::remove(converter.folder + "/calls");
    steps.clear();
    calc.convert(old, corelib::ZqDbKind_Catalog);
    EXPECT_TRUE(hasPipeMaker(calc, "NEU"));
    std::vector<int> expected;
    for (int step = 1; step <= 35; ++step)
        expected.push_back(step);
    expected.push_back(0);
    EXPECT_EQ(steps, expected);
    const QStringList calls = converter.calls();
    EXPECT_EQ(calls.count("31010"), 1);  // the makers are dumped once and read after the known ones are gone
    EXPECT_EQ(calls.count("31800"), 1);  // the article data come from the article numbers' dump
    // 33 calls serve 35 steps, because a step can read a dump that was made for another one.
    EXPECT_EQ(calls.size(), 12 + 5 + 1 + 15);
}

namespace {

/// A row as the converter writes it: one line in its table's text layout.
template <class Row>
QByteArray dumpLine(const Row& row) {
    // Written through the row's own record class, so order and widths of the fields follow the
    // table's text layout. The stream must be set before copyStruct, which writes to it.
    corehub::RowRecord<Row> record;
    record.row() = row;
    std::stringstream line;
    record.setStream(&line);
    record.setLine(1);
    record.copyStruct(corehub::RowRecord<Row>::ascOutAll);
    return QByteArray::fromStdString(line.str()) + "\n";
}

int rowsOf(const corelib::RecordsetPtr& table, const QString& maker) {
    const corelib::RecordsetPtr rows = table->clone();
    int count = 0;
    for (bool more = rows->readBlockOf({maker}); more; more = rows->Next())
        ++count;
    return count;
}

}  // namespace

TEST_F(NetProject, OldOwnValvesConvertWholeOrNotAtAllAndTheProductDataFollowEitherWay) {
    CZqCalc calc;
    calc.init(container, base);
    std::vector<std::pair<QString, int>> steps;
    calc.willConvert.connect([&](const QString& table, int cur, int) { steps.emplace_back(table, cur); });
    std::vector<int> completed;
    calc.willReadVDI.connect([&](const QString& maker, int, const QString&, int generated, const QString&, int line) {
        if (line == -1 && maker == "ALT")
            completed.push_back(generated);
    });

    StubConverter converter;
    const VdiProductKey product{"ALT", 2, 1};
    // The rows hang together by key: maker ALT, main group 2, product 1. Types 13 to 17 are also
    // the numbers of the steps that read them.
    converter.dump(13, dumpLine(VdiMaker{.HsKurz = "ALT", .Nummer = 7, .Name = "Alte Armaturen"}));
    converter.dump(14, dumpLine(VdiMainGroup{"ALT", 2, "Heizkörperarmaturen"}));
    converter.dump(15, dumpLine(VdiProduct{product, "TV alt"}));
    converter.dump(16, dumpLine(VdiValveBasics{product, 1, 0.015F, 1.0F / 3600, 20000, RcVdiVentType_Therm}));
    // Two rows with the settings 1 and 2 leave a gap, which the conversion fills with 1.5: 2 rows
    // read and 1 generated make the 3 counted below.
    converter.dump(17, dumpLine(VdiTypeDataA{{product, 1, 1}, 2, "1", 1, 0.5F, 0, 0.1F / 3600, 20000}) +
                           dumpLine(VdiTypeDataA{{product, 1, 2}, 2, "2", 2, 0, 0, 0.3F / 3600, 20000}));
    calc.convert(testing_support::tempPath("alt/katalog"), corelib::ZqDbKind_Catalog);
    EXPECT_EQ(rowsOf(calc.VentHerst(), "ALT"), 1);
    EXPECT_EQ(rowsOf(calc.VentProd2(), "ALT"), 1);
    EXPECT_EQ(rowsOf(calc.VentProdDat(), "ALT"), 1);
    EXPECT_EQ(rowsOf(calc.VentSpezDatA(), "ALT"), 3);  // setting 1.5 was completed, as for product data
    EXPECT_EQ(completed, std::vector<int>{1});
    ASSERT_GE(steps.size(), 18U);
    EXPECT_EQ(steps[12], std::make_pair(QString("RCC_Hersteller"), 13));
    EXPECT_EQ(steps[16], std::make_pair(QString("RCC_Typspezifische_Daten_A"), 17));

    // The main groups are there, the products do not read: nothing of the valves stays, the product data come.
    const QString log = calc.VentHerst()->ErrLogPath();
    // Removed so that the log checked at the end holds the second conversion alone.
    QFile::remove(log);
    const corelib::RecordsetPtr makers = calc.VentHerst()->clone();
    ASSERT_TRUE(makers->readBlockOf({QString("ALT")}));
    // The maker left by the first conversion is deleted, so an ALT maker found afterwards would
    // come from the second one.
    makers->del();
    // The dumps for 13 and 14 are still in place, so the valves fail at step 15, after a maker and
    // a main group have been read. Both have to be taken back.
    converter.dump(15, "not a product line\n");
    converter.dump(31010, dumpLine(VdiMaker{.HsKurz = "NEU", .Nummer = 1, .Name = "Neue Armaturen"}));
    steps.clear();
    completed.clear();
    calc.convert(testing_support::tempPath("alt/katalog"), corelib::ZqDbKind_Catalog);
    EXPECT_EQ(rowsOf(calc.VentHerst(), "ALT"), 0);
    EXPECT_EQ(rowsOf(calc.VentProd1(), "ALT"), 0);
    EXPECT_EQ(rowsOf(calc.VentHerst(), "NEU"), 1);
    EXPECT_TRUE(completed.empty());
    std::vector<int> numbers;
    for (const auto& step : steps)
        numbers.push_back(step.second);
    // Steps 16 and 17 are missing: the valves are given up at 15, and the conversion goes on with
    // step 18. It does not throw, so the closing 0 still comes, and the failure is found in the
    // log.
    std::vector<int> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int step = 18; step <= 35; ++step)
        expected.push_back(step);
    expected.push_back(0);
    EXPECT_EQ(numbers, expected);
    const QString logged = QString::fromLatin1(core::readFile(log));
    EXPECT_TRUE(logged.startsWith("rcc_own_valves:\r\nstep 15 of 35, table RCC_ProdHauptII: ")) << logged.toStdString();
}

TEST_F(NetProject, PrintedNetIsTheWholeListAndLeavesEveryRootFlagged) {
    CZqCalc calc;
    EXPECT_THROW(calc.printData(), core::Error);
    calc.init(container, base);
    TwoBranches n;
    CRc3dElemList_t_ list;
    n.net.collect(list);
    calc.PutXML(nullptr, list.Xml());
    auto* root = calc.net().getElem(static_cast<std::uint32_t>(n.root));
    // The flag is taken off first, so finding it afterwards shows that printData set it.
    root->resetDbFlag(bldmodel::ZqElementsABC_t_::ZqDbFlag_NotInNet);

    const QString printed = calc.printData();
    EXPECT_TRUE(printed.startsWith("<?xml"));
    EXPECT_EQ(printed.count("<Elem I="), 11);  // every element, in the net or not
    EXPECT_TRUE(root->getDbFlag(bldmodel::ZqElementsABC_t_::ZqDbFlag_NotInNet));
}

namespace {

/// The room heating module's records as a stand-in binds them: every radiator of room 1 shares 3000 W.
class SizingRecord : public corelib::Record<SizingRecord>, public HkZqBaseAuslegung_t_ {
public:
    SizingRecord() : Record("HK_Auslegung") {}
    void copyStruct(CopyDirection direction) override { copyVars(direction, 0, nr); }
    auto key() const { return std::tie(nr); }
    std::optional<RcRadiatorDesign> find(const corelib::ZqRaumNrTeile_t_& room,
                                         const corelib::ZqFixedString_t_<3>&) const override {
        if (room.Room.text().trimmed() != "1")
            return std::nullopt;
        RcRadiatorDesign design;
        // 3000 W for 2 radiators makes a share of 1500 W each, the demand the test expects.
        design.Qdesign = 3000;
        design.count = 2;
        design.Qnorm = 2000;
        design.tRoom = 20;
        design.exponent = 1.3F;
        return design;
    }
    std::int32_t nr = 0;
};

class ProjectRecord : public corelib::Record<ProjectRecord>, public HkZqBaseProject_t_ {
public:
    ProjectRecord() : Record("HK_Projekt") {}
    void copyStruct(CopyDirection direction) override { copyVars(direction, 0, nr); }
    auto key() const { return std::tie(nr); }
    float surcharge() const override { return percent; }
    std::int32_t nr = 0;
    float percent = 0;
};

}  // namespace

TEST_F(NetProject, RadiatorModuleRecordsAreTakenOnlyInPairs) {
    const QString moduleFile = testing_support::tempPath("Haus.zq3/Netz_hk.zq3");
    using namespace corehub::columns;
    corehub::createDatabase(
        moduleFile, {{{.name = "HK_Auslegung", .keys = {int32("Nr")}}, {.name = "HK_Projekt", .keys = {int32("Nr")}}}});
    // The lease is declared before the two recordsets taken from it and so outlives them.
    corehub::ConnectionLease module(container, moduleFile);
    const corelib::RecordsetPtr sizing = module->getCTable(std::make_unique<SizingRecord>());
    const corelib::RecordsetPtr project = module->getCTable(std::make_unique<ProjectRecord>());

    CZqCalc calc;
    calc.init(container, base);
    const auto radiatorDemand = [&](const corelib::RecordsetPtr& a, const corelib::RecordsetPtr& p) {
        // Each call builds a new net and puts it in place of the last, so no demand is left over
        // from an earlier pair. Mode and room are set on radiator A alone, and before collect
        // takes the elements.
        TwoBranches n;
        const long a1 = n.a;
        n.net[a1].put(u"CalcMode", RcRadcorMode_power_Radcor);
        n.net[a1].putRaumNrRaum("1");
        CRc3dElemList_t_ list;
        n.net.collect(list);
        calc.PutXML(nullptr, list.Xml());
        calc.startMessages();
        calc.calc(a, p);
        return std::pair(elementOf(calc, a1).get(u"QneedIn").toFloat(), messages(calc));
    };
    const auto [both, bothMessages] = radiatorDemand(sizing, project);
    EXPECT_EQ(both, 1500.0F);  // the room's design shared by its two radiators
    EXPECT_EQ(bothMessages.find(std::to_string(RCALC_RW_HKNR_NOT_DEFINED) + " "), std::string::npos);
    // A project record of another class drops only that record: the sizing is still taken.
    EXPECT_EQ(radiatorDemand(sizing, sizing).first, 1500.0F);
    // One recordset missing, or the sizing record of another class: no design for the consumer.
    for (const auto& [a, p] : {std::pair{sizing, corelib::RecordsetPtr()}, std::pair{corelib::RecordsetPtr(), project},
                               std::pair{project, project}}) {
        // The pairs are sizing alone, project alone, and the project record in the sizing's place.
        // The radiator then keeps the 2000 W it was made with, and a warning reports the missing
        // design.
        const auto [alone, aloneMessages] = radiatorDemand(a, p);
        EXPECT_EQ(alone, 2000.0F);  // its own
        EXPECT_NE(aloneMessages.find(std::to_string(RCALC_RW_HKNR_NOT_DEFINED) + " "), std::string::npos);
    }
}

TEST(RadiatorModuleSource, KeepsTheProjectRecordWithoutTheSizingRecord) {
    ProjectRecord project;
    project.percent = 15;
    // Either record may be null. Without the sizing record the surcharge still comes through and
    // find has no answer; without the project record the surcharge is 0.
    const RcRadiatorModuleSource withoutSizing(nullptr, &project);
    EXPECT_EQ(withoutSizing.surcharge(), 15.0F);
    EXPECT_FALSE(withoutSizing.find(corelib::ZqRaumNrTeile_t_(), corelib::ZqFixedString_t_<3>()).has_value());
    SizingRecord sizing;
    const RcRadiatorModuleSource withoutProject(&sizing, nullptr);
    EXPECT_EQ(withoutProject.surcharge(), 0.0F);
}
