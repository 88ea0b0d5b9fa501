/*
 * Hands out recordsets from three leased connections, one slot each for catalogue, project and
 * module. The connection has to be fetched first; the `GetRs` methods then open a fixed table in
 * the project or module slot, and throw while that slot is empty.
 */
#include "projmod/storage/databases.h"

#include "platform/core/paths.h"
#include "projmod/common/services.h"

namespace projmod {
namespace {

// An empty lease ends in an error that names the table. A recordset that is already `Ok` is handed
// over as it stands; only one that is not gets block 0 read.
corelib::RecordsetPtr tableOf(const corehub::ConnectionLease& connection, const QString& name) {
    if (!connection)
        throw core::Error(core::errc::objectNotSet, "Keine Datenbank für die Tabelle " + name + " geöffnet.");
    const corelib::RecordsetPtr table = connection->getTable(name);
    if (!table->Ok())
        table->readBlock(0);
    return table;
}

}  // namespace

corehub::ConnectionPtr mDatabases::cached(corehub::ConnectionLease& slot, const QString& path) {
    if (!slot || !core::samePath(slot->Datasource(), path)) {
        // Were the old one kept after a failure, the next page would edit the wrong file.
        slot = {};
        slot = corehub::ConnectionLease(services_.ZqDbContainer(), path);
    }
    return slot.get();
}

void mDatabases::CloseAll() {
    catalogue_ = {};
    project_ = {};
    module_ = {};
}

corelib::RecordsetPtr mDatabases::GetRsAdressKartei() const {
    return tableOf(project_, "AdressKartei");
}

corelib::RecordsetPtr mDatabases::GetRsProjectBeschreibung() const {
    const corelib::RecordsetPtr description = tableOf(project_, "Beschreibung");
    // Goes to key 1 on each call, the record that `describe` fills when a project file is made.
    description->readBlockOf({1});
    return description;
}

corelib::RecordsetPtr mDatabases::GetRsModulBeschreibung() const {
    return tableOf(module_, "Beschreibung");
}

corelib::RecordsetPtr mDatabases::GetRsBearbeitungsstand() const {
    return tableOf(module_, "Bearbeitungsstand");
}

corelib::RecordsetPtr mDatabases::GetRsBearbeitungsaenderungen() const {
    return tableOf(module_, "Bearbeitungsaenderungen");
}

}  // namespace projmod
