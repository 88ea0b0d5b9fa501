/// The data form of every kind shows the calculation's results only where the element holds them: a net nobody
/// calculated shows none of them, not 0, and the same rows fill once a run came through.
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

/// Fills the form of every element of `net` before and after a run of it; returns the kinds that have result rows.
std::set<std::uint32_t> expectResultsOnlyOnceCalculated(PipeNet& net) {
    PipeWindow w;
    std::set<std::uint32_t> kinds;
    EXPECT_TRUE(net.init()) << frameTexts(net.frame);
    std::map<std::uint32_t, std::vector<Row>> before;
    for (bldmodel::ZqElementsABC_t_* element : net.list) {
        auto& e = *dynamic_cast<RcElementsABC_t_*>(element);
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
            EXPECT_FALSE(after[i].empty) << where;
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

}  // namespace
