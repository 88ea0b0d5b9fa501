#include "projmod/storage/servers.h"

#include "applib/modules/module_registry.h"

namespace projmod {

void requireServer(const ServerTable& servers, const QString& sModul) {
    // A kind whose server is not installed is a state of the installation and not a fault of the program.
    if (!servers.contains(sModul.toUpper()))
        throw core::Refusal(applib::CZqModulDefs::GetModulDescription(sModul) +
                            "-Konvertierungsmodul nicht initialisiert.");
}

std::unique_ptr<CalcServer> makeServer(const ServerTable& servers, const QString& sModul) {
    requireServer(servers, sModul);
    return servers.at(sModul.toUpper())();
}

}  // namespace projmod
