#include "neteditor/calc_catalog.h"

#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corehub/database/file_check.h"
#include "corelib/project/environment.h"
#include "pipecalc/catalog/component_catalog.h"
#include "pipecalc/catalog/fluid.h"
#include "pipecalc/catalog/pipe_catalog.h"
#include "pipecalc/catalog/strategy.h"
#include "pipecalc/first_start.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>

namespace neteditor {

namespace {

/// Every record of a table, in key order.
template <class Record, class Row>
void readAll(corehub::CZqConnection& connection, std::vector<Row>& rows) {
    auto& record = connection.bind<Record>(false);
    if (!record.readBlock(0))
        return;
    do {
        rows.push_back(static_cast<const Row&>(record));
    } while (++record);
}

}  // namespace

QString pipeCataloguePath() {
    const QString name = QStringLiteral("Katalog_RC.zq3");
    // The suite's catalogue folder when the suite has been set up here, else the user's data folder.
    try {
        const QString folder = corelib::ZqPaths().CatalogPath();
        if (!folder.isEmpty() && core::folderExists(folder))
            return core::joinPath(folder, name);
    } catch (const std::exception&) {
    }
    return core::joinPath(core::dataFolder(), name);
}

QString catalogueFault(const QString& path) {
    if (!QFileInfo::exists(path))
        return {};
    const QString fault = corehub::fileFault(path, pipecalc::catalogueDatabase());
    return fault.isEmpty() ? fault : core::refusedFile(path, fault).text();
}

pipecalc::RcCalcCatalog loadCalcCatalog(const QString& path) {
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        pipecalc::createCatalogue(path);
    } else if (const QString fault = catalogueFault(path); !fault.isEmpty()) {
        throw core::Refusal(fault);
    }
    corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(path);
    pipecalc::RcCalcCatalog catalog;
    readAll<pipecalc::RcBaseRohrReihe_t_>(*connection, catalog.pipes);
    readAll<pipecalc::RcBaseDaemmReihe_t_>(*connection, catalog.insulations);
    readAll<pipecalc::RcBaseKompNenn_t_>(*connection, catalog.components);
    readAll<pipecalc::RcBaseWaermZust_t_>(*connection, catalog.fluidStates);
    readAll<pipecalc::RcBaseStratReihe_t_>(*connection, catalog.catalogStrategies);
    return catalog;
}

}  // namespace neteditor
