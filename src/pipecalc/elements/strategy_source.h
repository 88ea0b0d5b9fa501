/// The sizing strategies a calculation sizes by: the project's own, and the catalogue's, of which one is copied into
/// the project the first time a pipe is sized by it.
#pragma once

#include "pipecalc/catalog/strategy.h"

#include <optional>
#include <vector>

namespace pipecalc {

class RcStrategyTables {
public:
    /// The catalogue's records may be null when there is no catalogue.
    RcStrategyTables(RcBaseStrategie_t_& projectNames, RcBaseStratReihe_t_& projectRows,
                     RcBaseStrategie_t_* catalogueNames, RcBaseStratReihe_t_* catalogueRows);

    /// The rows of a strategy in ascending size; empty when neither table has it. Rows found only in the catalogue
    /// are copied into the project, with their name, before they are answered.
    std::vector<RcStratReihe_t_> rows(const ZqMainKey_t_& strategy);
    /// The row of a strategy for exactly this size.
    std::optional<RcStratReihe_t_> row(const ZqMainKey_t_& strategy, float dn);
    /// Copies the catalogue's name record of the strategy and the rows into the project. Rows whose name the
    /// catalogue lacks are a damaged catalogue: the check error stops the copy before anything is written.
    void copyIntoProject(const ZqMainKey_t_& strategy, const std::vector<RcStratReihe_t_>& rows);

private:
    static std::vector<RcStratReihe_t_> readRows(RcBaseStratReihe_t_& table, const ZqMainKey_t_& strategy);

    RcBaseStrategie_t_& pStratNameP;
    RcBaseStratReihe_t_& pStratReiheP;
    RcBaseStrategie_t_* pStratNameC;
    RcBaseStratReihe_t_* pStratReiheC;
};

}  // namespace pipecalc
