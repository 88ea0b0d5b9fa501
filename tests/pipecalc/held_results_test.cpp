/// What an element holds beyond its record in the net file, the openings' values and a mixer's calculated
/// temperatures: a value nobody calculated and nobody gave is shown and written as none, not as 0, whichever road
/// the other values came by; and an undo puts an edited element back with every result it held.
#include "datalink/source/datasource.h"
#include "pipecalc/automation/exchange/asc_text.h"
#include "pipecalc/automation/objects/asc_net.h"
#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/automation/objects/kind_members.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/net/kept_calculation.h"
#include "pipecalc/net/mask_data.h"
#include "support/pipe_net.h"
#include "support/sample_nets.h"
#include "support/valve_catalogue_file.h"

#include "filled_form.h"
#include "pipe_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

namespace {

using namespace pipecalc;
using namespace pipecalc_tests;

const char* const shownTemperatures[] = {"Vorlauftemperatur berechnet [°C]", "Rücklauftemperatur berechnet [°C]"};

/// The two calculated temperatures of a mixer as its form shows them.
std::vector<core::Variant> shownInTheForm(RcElementsABC_t_& e, bldmodel::ZqDataContainer_t_& container) {
    const FilledForm form(e, container);
    std::vector<core::Variant> values;
    for (const char* label : shownTemperatures)
        values.push_back(form.shown(QString::fromUtf8(label)));
    return values;
}

/// The mixer's XML leaves of the two calculated temperatures, as the element list writes them.
QString writtenLeaves(RcElementsABC_t_& e) {
    bldmodel::ZqElementList_t_ list;
    installPipeNetFactory(list);
    list.add(&e);
    corelib::CZqSaxWrite writer;
    writer.startDocument(100);
    list.saveXml(writer, bldmodel::ZqXmlFlag_All);
    list.clear();
    const QString xml = writer.endDocument();
    const qsizetype from = xml.indexOf(QStringLiteral("<tToO"));
    return from < 0 ? QString() : xml.mid(from, xml.indexOf(QStringLiteral("/>"), xml.indexOf("<tBaO")) + 2 - from);
}

/// A mixer as a run leaves it, with drops at its openings, after a save and a reopening of the net file.
std::unique_ptr<RcElementsABC_t_> reopenedMixer() {
    RcRMIV_t_ calculated;
    calculated.setId(4);
    calculated.clearCalcPart(true);
    calculated.TempToOut = 70;
    calculated.TempBackOut = 55;
    for (int n = 1; n <= 3; ++n)
        calculated.getRcOpening(n).Open_pDrop = 100.0F * float(n);
    std::stringstream file(std::ios::in | std::ios::out | std::ios::binary);
    calculated.io(nullptr, &file, 100);
    auto reopened = std::make_unique<RcRMIV_t_>();
    reopened->io(&file, nullptr, 100);
    return reopened;
}

struct Road {
    const char* name;
    std::function<std::unique_ptr<RcElementsABC_t_>()> element;
    std::function<void(CRc3dElem_t_&)> put;
    std::vector<core::Variant> shown;  ///< supply and return temperature, calculated
    std::uint32_t heldOpenings;        ///< the bits of the openings' values held afterwards
};

TEST(HeldResults, AValuePutByAClientHoldsOnlyItselfAndAMixerShowsNoTemperatureNobodyCalculatedOrGave) {
    PipeWindow w;
    const auto drawn = [] { return std::unique_ptr<RcElementsABC_t_>(new RcRMIV_t_); };
    const auto calculated = [] {
        auto e = std::make_unique<RcRMIV_t_>();
        e->clearCalcPart(true);  // as a run begins
        e->TempToOut = 70;
        e->TempBackOut = 55;
        e->settleRun(true);  // and comes through
        return std::unique_ptr<RcElementsABC_t_>(std::move(e));
    };
    const core::Variant none;
    const Road roads[] = {
        {"drawn anew", drawn, [](CRc3dElem_t_&) {}, {none, none}, 0},
        {"reopened", reopenedMixer, [](CRc3dElem_t_&) {}, {none, none}, 0},
        {"reopened, a drop put",
         reopenedMixer,
         [](CRc3dElem_t_& o) { o.putOpen_pDrop(0, 359.652F); },
         {none, none},
         RcCalcPart::heldBits(1, RcOpenValue_pDrop)},
        {"reopened, a zeta put",
         reopenedMixer,
         [](CRc3dElem_t_& o) { o.putOpenZeta(2, 1.5F); },
         {none, none},
         RcCalcPart::heldBits(3, RcOpenValue_Zeta)},
        {"reopened, a length put",
         reopenedMixer,
         [](CRc3dElem_t_& o) { o.putOpenLength(1, 0.5F); },
         {none, none},
         RcCalcPart::heldBits(2, RcOpenValue_Length)},
        {"reopened, a temperature drop put",
         reopenedMixer,
         [](CRc3dElem_t_& o) { o.putOpen_tDrop(0, 0.25F); },
         {none, none},
         RcCalcPart::heldBits(1, RcOpenValue_tDrop)},
        {"reopened, the supply temperature put",
         reopenedMixer,
         [](CRc3dElem_t_& o) { o.put(u"TempToOut", core::Variant(65.0F)); },
         {core::Variant(65.0F), none},
         0},
        {"drawn anew, the return temperature put",
         drawn,
         [](CRc3dElem_t_& o) { o.put(u"TempBackOut", core::Variant(45.0F)); },
         {none, core::Variant(45.0F)},
         0},
        {"calculated", calculated, [](CRc3dElem_t_&) {}, {core::Variant(70.0F), core::Variant(55.0F)}, 0xFFF},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        CRc3dElem_t_ object(RcElem_RMIV, road.element());
        road.put(object);
        EXPECT_EQ((std::vector{object.get(u"TempToOut"), object.get(u"TempBackOut")}), road.shown);
        RcElementsABC_t_& e = object.element();
        EXPECT_EQ(e.nHeldValues & ~(RcHeld_TempToOut | RcHeld_TempBackOut | RcHeld_Results), road.heldOpenings);
        EXPECT_EQ(shownInTheForm(e, w.container), road.shown);
        const auto leaf = [](const char* name, const core::Variant& v) {
            return QStringLiteral("<%1 V=\"%2\"/>").arg(QLatin1String(name), v.isEmpty() ? QString() : v.toString());
        };
        EXPECT_EQ(writtenLeaves(e), leaf("tToO", road.shown[0]) + leaf("tBaO", road.shown[1]));
    }
}

TEST(HeldResults, ARunHoldsWhatItGaveWhenItComesThroughAndNothingOfWhatItClearedWhenRefused) {
    const std::vector<RcKindMember>& members = kindMembers(RcElem_RMIV);
    const auto to = std::ranges::find(members, QStringLiteral("TempToOut"), &RcKindMember::name);
    ASSERT_NE(to, members.end());
    MixerCircuit n(true);
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    {
        RcCalc run(n.net.list, n.net.frame, testCatalog());
        run.calc();
        ASSERT_FALSE(n.net.frame.hasCancelError()) << frameTexts(n.net.frame);
    }
    EXPECT_FALSE(to->get(*n.mixer).isEmpty());
    // The run was in the ideal mode: the feed holds everything but a real mass flow.
    EXPECT_EQ(n.feed->nHeldValues, n.feed->allHeld() | RcHeld_NoReal);

    // The return no longer reaches the root: the next run, as the automation interface starts it, is refused after
    // it cleared the net, and what it cleared is no result.
    n.feedBack->open(1).resetNeighbour();
    n.root->open(1).resetNeighbour();
    corelib::ZqFrame_t_ refused;
    RcCalc run(n.net.list, refused, testCatalog());
    EXPECT_FALSE(run.calc());
    ASSERT_TRUE(refused.hasCancelError()) << frameTexts(refused);
    EXPECT_TRUE(to->get(*n.mixer).isEmpty()) << to->get(*n.mixer).toString().toStdString();
    EXPECT_EQ(n.feed->nHeldValues, 0U);
}

/// Everything an element holds beyond its net file record, and its results there, as one line.
std::string held(const bldmodel::ZqElementsABC_t_& element) {
    const auto* e = dynamic_cast<const RcElementsABC_t_*>(&element);
    if (!e)
        return {};
    std::ostringstream out;
    out << e->getId() << ": held " << std::hex << e->nHeldValues << std::dec << ", out " << e->TempToOut << "/"
        << e->TempBackOut << ", line " << e->DropLine << ", static " << e->Static << ", openings";
    for (int n = 1; n <= e->openCount(); ++n) {
        const RcOpening_t_& o = e->getRcOpening(n);
        out << " [" << o.OpenLength << " " << o.OpenZeta << " " << o.Open_pDrop << " " << o.Open_tDrop << "]";
    }
    return out.str();
}

class UndoneEdit : public testing::Test, protected ValveCatalogueFile {
protected:
    PipeWindow w;

    /// The net in the window, calculated as "Berechnen" does.
    void calculate(NetBuilder& net) {
        ASSERT_TRUE(net.init()) << frameTexts(net.frame);
        std::vector<bldmodel::ZqElementsABC_t_*> all(net.list.begin(), net.list.end());
        net.list.clear();
        for (bldmodel::ZqElementsABC_t_* e : all)
            w.document.netEditing().drawAndAdd(e);
        corelib::ZqFrame_t_ frame;
        calculateOrKeep(w.container.elements(), 100, frame, testCatalog(), *valves);
        ASSERT_FALSE(frame.hasCancelError()) << frameTexts(frame);
    }
    std::vector<std::string> state() {
        std::vector<std::string> lines;
        for (bldmodel::ZqElementsABC_t_* e : w.container.elements())
            lines.push_back(held(*e));
        return lines;
    }
    std::string exchangeText() {
        ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
        std::vector<bldmodel::ZqElementsABC_t_*> all(w.container.elements().begin(), w.container.elements().end());
        writeAscNet(writer, {"Netz"}, all);
        return writer.text();
    }
    ~UndoneEdit() override { w.container.elements().clearAndDestroy(); }
};

TEST_F(UndoneEdit, PutsTheEditedElementBackWithEveryResultItHeldAsTheOthersKeepTheirs) {
    TwoBranchNet n;
    calculate(n.net);
    const std::vector<std::string> before = state();
    const std::string text = exchangeText();
    ASSERT_NE(text.find("Press"), std::string::npos);
    const std::pair<const char*, std::uint32_t> edited[] = {
        {"trunk", n.trunk->getId()},
        {"tee", n.teeS->getId()},
        {"radiator", n.a->getId()},
        {"root", n.root->getId()},
    };
    for (auto [name, id] : edited) {
        SCOPED_TRACE(name);
        auto* e = dynamic_cast<RcElementsABC_t_*>(w.container.elements().getElem(id));
        ASSERT_NE(e, nullptr);
        // An edit of an input as the element's form takes it: one step, after which the net is no longer the
        // calculated one.
        auto step = std::make_unique<bldmodel::Zq3dReverse_t_>(bldmodel::ZqMode_ChangeElem);
        step->willChanged(e);
        e->Gleichzeitigkeit = 0.5F;
        w.container.saveUndo(std::move(step), true);
        ASSERT_TRUE(w.container.undo());
        EXPECT_EQ(state(), before);
        EXPECT_EQ(exchangeText(), text);
    }
}

}  // namespace
