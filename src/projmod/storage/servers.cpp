#include "projmod/storage/servers.h"

#include "applib/modules/module_registry.h"

namespace projmod {

void requireServer(const ServerTable& servers, const QString& sModul) {
    if (!servers.contains(sModul.toUpper()))
        throw core::Error(applib::CZqModulDefs::GetModulDescription(sModul) +
                          "-Konvertierungsmodul nicht initialisiert.");
}

std::unique_ptr<CalcServer> makeServer(const ServerTable& servers, const QString& sModul) {
    requireServer(servers, sModul);
    return servers.at(sModul.toUpper())();
}

}  // namespace projmod
