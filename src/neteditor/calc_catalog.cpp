/*
 * Locates, checks, creates and opens the pipe-net catalogue, and adds a project's own strategies
 * to the rows read from it. loadCalcCatalog reads through openCalcCatalog, which makes a missing
 * file and refuses a faulty one. useProjectStrategies then extends those rows, and pipeSeriesOf
 * builds a lookup from pipe series rows.
 */
#include "neteditor/calc_catalog.h"

#include "corehub/database/container.h"
#include "corehub/database/file_check.h"
#include "corelib/project/environment.h"
#include "pipecalc/first_start.h"
#include "pipecalc/net/module_file.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>

namespace neteditor {

QString pipeCataloguePath() {
    const QString name = QStringLiteral("Katalog_RC.zq3");
    // The suite's catalogue folder when the suite has been set up here, else the user's data folder.
    try {
        // An exception here only means that the suite's folder is not available, so it is
        // swallowed and the data folder is used.
        const QString folder = corelib::ZqPaths().CatalogPath();
        if (!folder.isEmpty() && core::folderExists(folder))
            return core::joinPath(folder, name);
    } catch (const std::exception&) {
    }
    return core::joinPath(core::dataFolder(), name);
}

QString catalogueFault(const QString& path) {
    // A missing file is no fault, because openCalcCatalog can create it.
    if (!QFileInfo::exists(path))
        return {};
    const QString fault = corehub::fileFault(path, pipecalc::catalogueDatabase());
    return fault.isEmpty() ? fault : core::refusedFile(path, fault).text();
}

corehub::ConnectionPtr openCalcCatalog(const QString& path) {
    if (!QFileInfo::exists(path)) {
        // The folder may be missing as well, so it is made before the catalogue.
        QDir().mkpath(QFileInfo(path).absolutePath());
        pipecalc::createCatalogue(path);
    } else if (const QString fault = catalogueFault(path); !fault.isEmpty()) {
        throw core::Refusal(fault);
    }
    return corehub::CZqDbContainer::openConnection(path);
}

pipecalc::RcCalcCatalog loadCalcCatalog(const QString& path) {
    // The connection is a temporary that lives until readCatalogue has returned its rows.
    return pipecalc::readCatalogue(*openCalcCatalog(path));
}

std::unique_ptr<ProjectStrategies> useProjectStrategies(const QString& basePath, corehub::CZqConnection& catalogue,
                                                        pipecalc::RcCalcCatalog& rows) {
    using namespace pipecalc;
    // The project manager names the file with the module code in capitals, "<net>_RC.zq3".
    const QString path = core::resolvePath(basePath + QString::fromLatin1(rcModuleSuffix));
    if (basePath.isEmpty() || !QFileInfo::exists(path))
        return nullptr;
    // Up to the table check below nothing is added to the rows, so a null answer leaves them as
    // they were.
    auto strategies = std::make_unique<ProjectStrategies>();
    strategies->project = corehub::CZqDbContainer::openConnection(path);
    corehub::CZqConnection& project = *strategies->project;
    if (!project.hasTable(QStringLiteral("RC_StratName")) || !project.hasTable(QStringLiteral("RC_StratReihe")))
        return nullptr;
    auto& names = project.bind<RcBaseStrategie_t_>();
    // The bound object acts as a cursor: readBlock and ++ move it to a row and answer whether
    // there is one, and the cast copies just the row part.
    auto& own = project.bind<RcBaseStratReihe_t_>();
    for (bool more = own.readBlock(0); more; more = ++own)
        rows.projectStrategies.push_back(static_cast<const RcStratReihe_t_&>(own));
    auto& catalogueNames = catalogue.bind<RcBaseStrategie_t_>();
    auto& catalogueRows = catalogue.bind<RcBaseStratReihe_t_>();
    strategies->tables.emplace(names, own, &catalogueNames, &catalogueRows);
    // This pointer leads into the returned object, and the tables refer to bindings of both
    // connections. The caller must therefore keep the returned object and the catalogue connection
    // for as long as the rows are used with their strategies.
    rows.strategyTables = &*strategies->tables;
    return strategies;
}

std::function<std::optional<pipecalc::RcRohrReihe_t_>(const corelib::ZqSub1Key_t_&, float)>
pipeSeriesOf(const std::vector<pipecalc::RcRohrReihe_t_>& rows) {
    using Key = std::pair<corelib::ZqSub1Key_t_, float>;
    auto byKey = std::make_shared<std::map<Key, pipecalc::RcRohrReihe_t_>>();
    // The first row wins when a series lists the same size twice, since emplace leaves an existing
    // key alone.
    for (const pipecalc::RcRohrReihe_t_& row : rows)
        byKey->emplace(Key(row.aKey, row.fDN), row);
    // The function shares ownership of the map of copied rows, so it can be copied cheaply and
    // outlive the vector it was built from. Sizes must match exactly: with rows for 50 and 65,
    // asking for 60 finds nothing.
    return [byKey](const corelib::ZqSub1Key_t_& series, float dn) -> std::optional<pipecalc::RcRohrReihe_t_> {
        const auto found = byKey->find(Key(series, dn));
        if (found == byKey->end())
            return std::nullopt;
        return found->second;
    };
}

}  // namespace neteditor
