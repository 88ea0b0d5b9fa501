/*
 * Looks a sizing strategy up in the project's table first and turns to the catalogue only when not
 * one row is there. What the catalogue yields is written into the project, so a lookup can change
 * the project's tables. Lookups and copies work through the shared table records and overwrite
 * their keys and fields.
 */
#include "pipecalc/elements/strategy_source.h"

#include "corelib/errors/exception.h"

#include <algorithm>

namespace pipecalc {

RcStrategyTables::RcStrategyTables(RcBaseStrategie_t_& projectNames, RcBaseStratReihe_t_& projectRows,
                                   RcBaseStrategie_t_* catalogueNames, RcBaseStratReihe_t_* catalogueRows)
    : pStratNameP(projectNames), pStratReiheP(projectRows), pStratNameC(catalogueNames), pStratReiheC(catalogueRows) {}

std::vector<RcStratReihe_t_> RcStrategyTables::readRows(RcBaseStratReihe_t_& table, const ZqMainKey_t_& strategy) {
    std::vector<RcStratReihe_t_> rows;
    table.aKey = strategy;
    // The record doubles as the cursor: each step overwrites its fields, so the row part is copied
    // out before moving on.
    for (bool more = table.readBlock(1); more; more = ++table)
        rows.push_back(static_cast<const RcStratReihe_t_&>(table));
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.fDN < b.fDN; });
    return rows;
}

void RcStrategyTables::copyIntoProject(const ZqMainKey_t_& strategy, const std::vector<RcStratReihe_t_>& rows) {
    ZQ_PARANOIA_CHECK(pStratNameC);
    pStratNameC->aKey = strategy;
    ZQ_PARANOIA_CHECK(pStratNameC->readBlock(1));
    pStratNameP.copyData(*pStratNameC);
    pStratNameP.update();
    for (const RcStratReihe_t_& row : rows) {
        static_cast<RcStratReihe_t_&>(pStratReiheP) = row;
        pStratReiheP.update();
    }
}

std::vector<RcStratReihe_t_> RcStrategyTables::rows(const ZqMainKey_t_& strategy) {
    // The two tables are never merged: with size 20 in the project and 20 and 25 in the catalogue,
    // only 20 is answered.
    std::vector<RcStratReihe_t_> found = readRows(pStratReiheP, strategy);
    if (!found.empty() || !pStratReiheC)
        return found;
    found = readRows(*pStratReiheC, strategy);
    if (!found.empty())
        copyIntoProject(strategy, found);
    return found;
}

std::optional<RcStratReihe_t_> RcStrategyTables::row(const ZqMainKey_t_& strategy, float dn) {
    // The size must match exactly, yet even a miss may have copied the whole strategy into the
    // project.
    for (const RcStratReihe_t_& candidate : rows(strategy))
        if (candidate.fDN == dn)
            return candidate;
    return std::nullopt;
}

}  // namespace pipecalc
