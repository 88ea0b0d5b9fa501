/// Each element's row in the list of a strand reads as its data form: a number in the row is the number the form
/// shows on the matching line, and a line the form leaves empty is an empty cell, after an ideal and a real run.
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/net/mask_data.h"
#include "support/pipe_net.h"
#include "support/sample_nets.h"

#include "filled_form.h"
#include "pipe_window.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace {

using namespace pipecalc;
using namespace pipecalc_tests;

/// A column of the strand row and the form line it matches; `mode` limits it to runs in that mode, `sign` -1 shows a
/// form's rise as the row's drop.
struct Match {
    int column;
    const char* line;
    std::optional<RcCalcMode_t_> mode = std::nullopt;
    float sign = 1;
};

const char* const real = "Massenstrom real [kg/s]";
const char* const ideal = "Massenstrom ideal [kg/s]";

// The row: 5 size, 6 real and 7 ideal mass flow, 8 velocity, 9 temperature, 10 static pressure, 11 line drop,
// 12 the element's own drop, 13 valve line, 14 throttle.
const std::map<std::uint32_t, std::vector<Match>> matches = {
    {RcElem_ROOT,
     {{6, real}, {7, ideal}, {9, "Vorlauftemperatur [°C]"}, {11, "Differenzdruck [Pa]"}, {12, "Kesseldruck [Pa]"}}},
    {RcElem_RR,
     {{5, "Nennweite berechnet [m]"},
      {6, real},
      {7, ideal},
      {8, "Geschwindigkeit [m/s]"},
      {9, "Mediumtemperatur [°C]"},
      {10, "Statischer Druck [Pa]"},
      {11, "Druckverlust Strang [Pa]"},
      {13, "Druckverlust Ventile [Pa]"}}},
    {RcElem_RVE, {{5, "Nennweite berechnet [m]"}, {6, real}, {7, ideal}, {12, "Druckverlust [Pa]"}}},
    {RcElem_RVEE, {{5, "Nennweite berechnet [m]"}, {6, real}, {7, ideal}, {12, "Druckverlust [Pa]"}}},
    {RcElem_RVB, {{6, real}, {7, ideal}, {12, "Druckverlust [Pa]"}}},
    {RcElem_RHK, {{6, real}, {7, ideal}, {12, "Druckverlust [Pa]"}}},
    {RcElem_RHKE, {{6, real}, {7, ideal}, {12, "Druckverlust [Pa]"}}},
    {RcElem_RP,
     {{6, "Massenstrom [kg/s]", RcCalcMode_Real},
      {7, "Massenstrom [kg/s]", RcCalcMode_Ideal},
      {12, "Förderhöhe berechnet [Pa]", std::nullopt, -1}}},
};

/// The columns a root has no value for.
const int rootHasNone[] = {5, 8, 10, 13, 14};

std::unique_ptr<datalink::CZQCMDatasource> strandRow(const RcElementsABC_t_& e) {
    auto row = formSource(15);
    std::int32_t at = 0;
    e.addStrangElementRow(*row, at);
    EXPECT_EQ(at, 1);
    return row;
}

std::string shown(const core::Variant& v) {
    return v.isEmpty() ? "(empty)" : v.toString(core::Notation::File).toStdString();
}

/// Runs `net` in `mode` and compares every element's row with its form; returns the kinds compared.
std::set<std::uint32_t> expectRowsAsForms(PipeNet& net, RcCalcMode_t_ mode) {
    PipeWindow w;
    EXPECT_TRUE(net.init()) << frameTexts(net.frame);
    for (bldmodel::ZqElementsABC_t_* element : net.list)
        if (auto* root = dynamic_cast<RcROOT_t_*>(element)) {
            root->net.setFlag(RcNet_Ideal, mode == RcCalcMode_Ideal);
            root->net.setFlag(RcNet_Real, mode == RcCalcMode_Real);
        }
    RcCalc run(net.list, net.frame, testCatalog());
    run.calc();
    EXPECT_FALSE(net.frame.hasCancelError()) << frameTexts(net.frame);
    std::set<std::uint32_t> kinds;
    for (bldmodel::ZqElementsABC_t_* element : net.list) {
        auto& e = *dynamic_cast<RcElementsABC_t_*>(element);
        const auto found = matches.find(e.getKind());
        if (found == matches.end())
            continue;
        kinds.insert(e.getKind());
        const FilledForm form(e, w.container);
        const auto row = strandRow(e);
        for (const Match& m : found->second) {
            if (m.mode && *m.mode != mode)
                continue;
            SCOPED_TRACE("kind " + std::to_string(e.getKind()) + ", element " + std::to_string(e.getId()) + ", " +
                         m.line);
            const core::Variant inForm = form.shown(QString::fromUtf8(m.line));
            const core::Variant inRow = row->VA(m.column, 0);
            EXPECT_EQ(inRow.isEmpty(), inForm.isEmpty()) << "row " << shown(inRow) << ", form " << shown(inForm);
            if (!inForm.isEmpty() && !inRow.isEmpty()) {
                EXPECT_FLOAT_EQ(inRow.toFloat(), m.sign * inForm.toFloat());
            }
        }
        if (e.getKind() == RcElem_ROOT) {
            for (int column : rootHasNone)
                EXPECT_TRUE(row->VA(column, 0).isEmpty())
                    << "root, column " << column << ": " << shown(row->VA(column, 0));
        }
    }
    return kinds;
}

TEST(StrandRows, EachKindsRowShowsWhatItsFormShowsAfterAnIdealAndARealRun) {
    for (const RcCalcMode_t_ mode : {RcCalcMode_Ideal, RcCalcMode_Real}) {
        SCOPED_TRACE(mode == RcCalcMode_Ideal ? "ideal" : "real");
        std::set<std::uint32_t> kinds;
        {
            SCOPED_TRACE("two branches, a pump and a valve");
            TwoBranchNet n(true);
            n.net.valveOn(n.aSupply, 2, 1, 0.015F, RcVdiVentType_Therm);
            kinds.merge(expectRowsAsForms(n.net, mode));
            // A tee has no form: it shows the flow that reaches it, as the pipe before it does.
            PipeWindow w;
            const FilledForm before(*n.trunkOn, w.container);
            const auto tee = strandRow(*n.teeS);
            EXPECT_FLOAT_EQ(tee->VA(7, 0).toFloat(), before.shown(QString::fromUtf8(ideal)).toFloat());
            EXPECT_GT(tee->VA(7, 0).toFloat(), 0);
            EXPECT_EQ(tee->VA(6, 0).isEmpty(), mode == RcCalcMode_Ideal);
        }
        {
            SCOPED_TRACE("a one-pipe ring of special radiators");
            OnePipeRing n;
            kinds.merge(expectRowsAsForms(n.net, mode));
        }
        for (std::uint32_t kind : {RcElem_ROOT, RcElem_RR, RcElem_RVE, RcElem_RVEE, RcElem_RHKE, RcElem_RP})
            EXPECT_TRUE(kinds.contains(kind)) << kind;
        EXPECT_TRUE(kinds.contains(RcElem_RHK) || kinds.contains(RcElem_RVB)) << "a consumer";
    }
}

// The root's row carries the net's flow, not a row of zeros that reads as no flow at the root; before a run it
// shows none of it.
TEST(StrandRows, TheRootsRowCarriesTheNetsFlowOnceCalculated) {
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    n.root->net.setFlag(RcNet_Ideal, true);
    n.root->net.setFlag(RcNet_Real, false);
    for (int c = 5; c < 15; ++c)
        EXPECT_TRUE(strandRow(*n.root)->VA(c, 0).isEmpty()) << c;
    RcCalc run(n.net.list, n.net.frame, testCatalog());
    ASSERT_TRUE(run.calc()) << frameTexts(n.net.frame);
    const auto root = strandRow(*n.root);
    const auto trunk = strandRow(*n.trunk);
    EXPECT_GT(root->VA(7, 0).toFloat(), 0);
    EXPECT_FLOAT_EQ(root->VA(7, 0).toFloat(), trunk->VA(7, 0).toFloat());
    EXPECT_FLOAT_EQ(root->VA(9, 0).toFloat(), n.root->net.tVor);
    EXPECT_GT(root->VA(11, 0).toFloat(), 0) << "the pressure difference the net needs at its root";
}

}  // namespace
