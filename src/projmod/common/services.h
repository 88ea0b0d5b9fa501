/// What all parts of one project manager share. The main control owns it and hands it down by reference.
#pragma once

#include "applib/globals.h"
#include "corehub/database/container.h"
#include "corelib/project/environment.h"
#include "projmod/storage/servers.h"

namespace projmod {

class Services {
public:
    const applib::CZqGlobals& ZqGlobals() const { return globals_; }
    const corelib::ZqPaths& ZqPaths() const { return paths_; }
    /// For the pages' connections and for repairs. Those shared with the modules come from `ZqGlobals()`.
    corehub::CZqDbContainer& ZqDbContainer() { return container_; }

    /// Null until the window has loaded.
    applib::CZqModulProp* ZqModulProp() const { return properties_; }
    void SetModulProp(applib::CZqModulProp* properties) { properties_ = properties; }

    const ServerTable& servers() const { return servers_; }
    void setServers(ServerTable servers) { servers_ = std::move(servers); }

    /// The catalogue that holds the staff and the address book.
    QString GetPRCatalogPath() const;
    /// The template project from which those of new workers are made.
    QString GetVorgabeProjectPath() const;
    /// The current worker's template project.
    QString GetWorkerVorgabePath() const;
    /// Where the catalogues of that module file lie: with the program's, or in its project.
    QString GetCatalogFolder(const QString& sModulPath) const;

private:
    applib::CZqGlobals globals_;
    corelib::ZqPaths paths_;
    corehub::CZqDbContainer container_;
    applib::CZqModulProp* properties_ = nullptr;
    ServerTable servers_;
};

/// Gives an empty table of one record that record.
void EnsureFirstRecord(corelib::IZqRecordset& rs);

}  // namespace projmod
