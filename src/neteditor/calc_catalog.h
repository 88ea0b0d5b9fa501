/// The catalogue rows the pipe-net calculation reads: pipe series, insulation, components, fluid states and sizing
/// strategies, from the user's pipe-net catalogue, which is made from its example data when it is missing.
#pragma once

#include "corehub/database/connection.h"
#include "pipecalc/calc/calc_net.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace neteditor {

/// The catalogue file in the user's catalogue folder.
QString pipeCataloguePath();
/// What keeps the catalogue at `path` from being read, in a sentence that names it and the cause; empty if nothing
/// does or it is missing.
QString catalogueFault(const QString& path);
/// Reads every row of the catalogue at `path`; a missing file is made first. Throws when it cannot be read, a
/// `core::Refusal` for a damaged or foreign file, which is then left as it is.
pipecalc::RcCalcCatalog loadCalcCatalog(const QString& path);
/// The catalogue at `path` opened for a run, which reads its rows and its valve data through the one connection;
/// made first and refused as `loadCalcCatalog` does.
corehub::ConnectionPtr openCalcCatalog(const QString& path);
/// The strategy tables of the project a net belongs to, while a run uses them.
struct ProjectStrategies {
    corehub::ConnectionPtr project;
    std::optional<pipecalc::RcStrategyTables> tables;
};
/// When the project's module file lies beside the net at `basePath`, its own strategies join `rows` and the run
/// copies a strategy it finds only in `catalogue` into the project; without the file the catalogue's rows serve the
/// run alone. Answers what the run must keep open, or null.
std::unique_ptr<ProjectStrategies> useProjectStrategies(const QString& basePath, corehub::CZqConnection& catalogue,
                                                        pipecalc::RcCalcCatalog& rows);
/// The row of a pipe series by the series' key and a nominal size, from these catalogue rows: what the pipes' dimension
/// texts show. Only a size the series has finds a row.
std::function<std::optional<pipecalc::RcRohrReihe_t_>(const corelib::ZqSub1Key_t_&, float)>
pipeSeriesOf(const std::vector<pipecalc::RcRohrReihe_t_>& rows);

}  // namespace neteditor
