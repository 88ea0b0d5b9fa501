/// A catalogue file as the first start writes it, with its valve catalogue open: for the tests that preset valves.
#pragma once

#include "corehub/database/container.h"
#include "pipecalc/first_start.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "support/support.h"

#include <optional>

namespace pipecalc_tests {

struct ValveCatalogueFile {
    ValveCatalogueFile() {
        pipecalc::createCatalogue(path);
        connection = container.getZqProjectConnection(path);
        valves.emplace(*connection);
    }

    const QString path = testing_support::tempPath("Katalog_RC.zq3");
    corehub::CZqDbContainer container;
    corehub::ConnectionPtr connection;
    std::optional<pipecalc::ValveCatalogue> valves;
};

}  // namespace pipecalc_tests
