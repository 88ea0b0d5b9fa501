/// The data form of every kind shows the calculation's results only where the element holds them: a net nobody
/// calculated shows none of them, not 0, and the same rows fill once a run came through. A run in the ideal mode
/// leaves the real mass flow empty wherever it did not compute one.
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/net/mask_data.h"
#include "support/pipe_net.h"
#include "support/sample_nets.h"

#include "filled_form.h"
#include "pipe_window.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace pipecalc;
using namespace pipecalc_tests;

/// Rows the form shows but nobody calculates: the radiator's product data and a valve's share are given.
const std::set<QString> givenRows = {"Hersteller", "Produkt",    "Typ",         "Länge [mm]",
                                     "Höhe [mm]",  "Tiefe [mm]", "Gliederzahl", "Heizkörperdurchfluss [%]"};

struct Row {
    QString label;
    pipecalc::RcCell type;
    bool empty;
};

/// The result rows of the kind's own part of an element's form, as it is filled.
std::vector<Row> resultRows(RcElementsABC_t_& e, bldmodel::ZqDataContainer_t_& container) {
    const FilledForm form(e, container);
    std::vector<Row> rows;
    for (const RcMaskColumn& c : form.layout.specific)
        if (!c.input && !c.again && !givenRows.contains(c.label))
            rows.push_back({c.label, c.type, form.specific->VA(c.column, c.row).isEmpty()});
    return rows;
}

const QString realRow = QStringLiteral("Massenstrom real [kg/s]");
const QString idealRow = QStringLiteral("Massenstrom ideal [kg/s]");
const QString returnTempRow = QStringLiteral("Rücklauftemperatur berechnet [°C]");

/// What a run in the ideal mode left of the real mass flow: the kinds whose form showed it empty and those whose form
/// showed it.
struct RealRows {
    std::set<std::uint32_t> empty;
    std::set<std::uint32_t> shown;
};

/// Fills the form of every element of `net` before and after a run of it in `mode`; returns the kinds that have
/// result rows. In the ideal mode the real mass flow shows only where the run gave it, which is the design flow.
std::set<std::uint32_t> expectResultsOnlyOnceCalculated(PipeNet& net, RcCalcMode_t_ mode = RcCalcMode_Real,
                                                        RealRows* real = nullptr) {
    PipeWindow w;
    std::set<std::uint32_t> kinds;
    EXPECT_TRUE(net.init()) << frameTexts(net.frame);
    std::map<std::uint32_t, std::vector<Row>> before;
    for (bldmodel::ZqElementsABC_t_* element : net.list) {
        auto& e = *dynamic_cast<RcElementsABC_t_*>(element);
        if (e.getKind() == RcElem_ROOT) {
            auto& root = static_cast<RcROOT_t_&>(e);
            root.net.setFlag(RcNet_Ideal, mode == RcCalcMode_Ideal);
            root.net.setFlag(RcNet_Real, mode == RcCalcMode_Real);
        }
        before[e.getId()] = resultRows(e, w.container);
        for (const Row& row : before[e.getId()])
            EXPECT_TRUE(row.empty) << "kind " << e.getKind() << ", element " << e.getId() << ": "
                                   << row.label.toStdString();
        if (!before[e.getId()].empty())
            kinds.insert(e.getKind());
    }

    RcCalc run(net.list, net.frame, testCatalog());
    run.calc();
    EXPECT_FALSE(net.frame.hasCancelError()) << frameTexts(net.frame);
    for (bldmodel::ZqElementsABC_t_* element : net.list) {
        auto& e = *dynamic_cast<RcElementsABC_t_*>(element);
        const std::vector<Row> after = resultRows(e, w.container);
        EXPECT_EQ(after.size(), before[e.getId()].size()) << e.getId();
        for (std::size_t i = 0; i < after.size() && i < before[e.getId()].size(); ++i) {
            const std::string where = "kind " + std::to_string(e.getKind()) + ", element " + std::to_string(e.getId()) +
                                      ": " + after[i].label.toStdString();
            if (mode == RcCalcMode_Ideal && after[i].label == returnTempRow && e.getKind() == RcElem_ROOT) {
                // Without pipe reduction only the real calculation finds the net's return temperature.
                EXPECT_EQ(after[i].empty, !static_cast<RcROOT_t_&>(e).net.getFlag(RcNet_Reduction)) << where;
            } else if (mode == RcCalcMode_Ideal && after[i].label == realRow) {
                (after[i].empty ? real->empty : real->shown).insert(e.getKind());
                if (!after[i].empty) {
                    const FilledForm form(e, w.container);
                    EXPECT_EQ(form.shown(realRow), form.shown(idealRow)) << where;
                }
            } else {
                EXPECT_FALSE(after[i].empty) << where;
            }
            // The form keeps its rows: a row that comes to hold a value keeps the type it was laid out with.
            EXPECT_EQ(after[i].label, before[e.getId()][i].label) << where;
            EXPECT_EQ(after[i].type, before[e.getId()][i].type) << where;
        }
    }
    return kinds;
}

TEST(FormResults, ANetNobodyCalculatedShowsNoResultAndACalculatedOneShowsEveryRowAsTheSameRows) {
    std::set<std::uint32_t> kinds;
    {
        SCOPED_TRACE("two branches and a pump");
        TwoBranchNet n(true);
        kinds.merge(expectResultsOnlyOnceCalculated(n.net));
    }
    {
        SCOPED_TRACE("a mixer circuit with a pump");
        MixerCircuit n(true);
        kinds.merge(expectResultsOnlyOnceCalculated(n.net));
    }
    {
        SCOPED_TRACE("a one-pipe ring of special radiators");
        OnePipeRing n;
        kinds.merge(expectResultsOnlyOnceCalculated(n.net));
    }
    for (std::uint32_t kind : {RcElem_ROOT, RcElem_RR, RcElem_RP, RcElem_RMIV, RcElem_RHKE, RcElem_RVEE})
        EXPECT_TRUE(kinds.contains(kind)) << kind;
    EXPECT_TRUE(kinds.contains(RcElem_RHK) || kinds.contains(RcElem_RVB)) << "a consumer";
}

// The ideal mode computes design flows and no real calculation. The real mass flow of a consumer, of an element with
// a valve record (a mixer, the valve of a special radiator) and along a one-pipe ring is the design flow; that of any
// other pipe, of a valve on it and of the net is never computed and shows empty rather than 0.
TEST(FormResults, AnIdealRunShowsTheRealMassFlowOnlyWhereItGaveIt) {
    RealRows real;
    {
        SCOPED_TRACE("two branches and a pump");
        TwoBranchNet n(true);
        n.net.valveOn(n.aSupply, 2, 1, 0.015F, RcVdiVentType_Therm);
        expectResultsOnlyOnceCalculated(n.net, RcCalcMode_Ideal, &real);
    }
    {
        SCOPED_TRACE("a mixer circuit with a pump");
        MixerCircuit n(true);
        expectResultsOnlyOnceCalculated(n.net, RcCalcMode_Ideal, &real);
    }
    {
        SCOPED_TRACE("a one-pipe ring of special radiators");
        OnePipeRing n;
        expectResultsOnlyOnceCalculated(n.net, RcCalcMode_Ideal, &real);
    }
    for (std::uint32_t kind : {RcElem_ROOT, RcElem_RR, RcElem_RVE})
        EXPECT_TRUE(real.empty.contains(kind)) << kind;
    for (std::uint32_t kind : {RcElem_RMIV, RcElem_RHKE, RcElem_RVEE})
        EXPECT_TRUE(real.shown.contains(kind)) << kind;
    EXPECT_TRUE(real.shown.contains(RcElem_RHK) || real.shown.contains(RcElem_RVB)) << "a consumer";
    EXPECT_TRUE(real.shown.contains(RcElem_RR)) << "a pipe of the one-pipe ring carries the ring's flow";
}

}  // namespace
