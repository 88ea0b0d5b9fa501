/// The three connections that the data pages keep open: to the staff catalogue, the project and the module file.
#pragma once

#include "corehub/database/container.h"

namespace projmod {

class Services;

class mDatabases {
public:
    /// The services must outlive this.
    explicit mDatabases(Services& services) : services_(services) {}

    // Each keeps its connection for as long as the path stays the same.
    corehub::ConnectionPtr GetPRCatalogConnection(const QString& sPath) { return cached(catalogue_, sPath); }
    corehub::ConnectionPtr GetProjectConnection(const QString& sPath) { return cached(project_, sPath); }
    corehub::ConnectionPtr GetModulConnection(const QString& sPath) { return cached(module_, sPath); }
    /// Take the pages off their recordsets first.
    void CloseAll();

    // Of the connection fetched last. They throw if there is none.
    corelib::RecordsetPtr GetRsAdressKartei() const;
    corelib::RecordsetPtr GetRsProjectBeschreibung() const;
    corelib::RecordsetPtr GetRsModulBeschreibung() const;
    corelib::RecordsetPtr GetRsBearbeitungsstand() const;
    corelib::RecordsetPtr GetRsBearbeitungsaenderungen() const;

private:
    corehub::ConnectionPtr cached(corehub::ConnectionLease& slot, const QString& path);

    Services& services_;
    corehub::ConnectionLease catalogue_;
    corehub::ConnectionLease project_;
    corehub::ConnectionLease module_;
};

}  // namespace projmod
