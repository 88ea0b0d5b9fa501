/*
 * Opens the five room tables of one module file through a shared container and hands them out as
 * recordsets. init builds the State that holds the lease and the recordsets; the getters and
 * convert go through it. createModuleFile needs no State and makes an empty file with the same row
 * types.
 */
#include "roomcalc/calc.h"

#include "corehub/database/container.h"
#include "corehub/database/shared_tables.h"
#include "partscalc/server/access.h"
#include "partscalc/server/old_format.h"
#include "roomcalc/tables.h"

namespace roomcalc {

using corelib::RecordsetPtr;
using partscalc::initialized;

struct ZqCalc::State {
    // Must stay the first member: the initializers below call open(), which uses this lease.
    // Members are destroyed in reverse, so the recordsets let go before it.
    corehub::ConnectionLease file;
    RecordsetPtr buildings = open<RbEbene_t_<1>>();
    RecordsetPtr storeys = open<RbEbene_t_<2>>();
    RecordsetPtr flats = open<RbEbene_t_<3>>();
    RecordsetPtr rooms = open<RbRaum_t_>();
    RecordsetPtr components = open<RbBauteil_t_>();

    State(corehub::CZqDbContainer& container, const QString& path) : file(container, path) {}

    template <class Row>
    RecordsetPtr open() {
        return file->getCTable(std::make_unique<corehub::RowRecord<Row>>());
    }
};

ZqCalc::ZqCalc() = default;
// Defined here because unique_ptr can only delete State where the type is complete.
ZqCalc::~ZqCalc() = default;

void ZqCalc::init(corehub::CZqDbContainer& ZqDbContainer, const QString& sProjectPath) {
    // If opening throws, state_ stays empty and a later call tries again.
    if (!state_)
        state_ = corelib::entryPoint(0, [&] { return std::make_unique<State>(ZqDbContainer, sProjectPath); });
}

RecordsetPtr ZqCalc::Gebaeude() const {
    return initialized(state_).buildings;
}

RecordsetPtr ZqCalc::Stock() const {
    return initialized(state_).storeys;
}

RecordsetPtr ZqCalc::Wohnung() const {
    return initialized(state_).flats;
}

RecordsetPtr ZqCalc::Raum() const {
    return initialized(state_).rooms;
}

RecordsetPtr ZqCalc::Didiraz() const {
    return initialized(state_).components;
}

void ZqCalc::convert(const QString& sOldProjectPath) {
    // The getters run first, so without init this throws before any table is converted.
    partscalc::convertTables({Gebaeude(), Stock(), Wohnung(), Raum(), Didiraz()}, {.folder = "rb", .firstTable = 1500},
                             sOldProjectPath, willConvert);
}

void createModuleFile(const QString& path) {
    std::vector<corehub::TableDef> tables = datalink::roomTables();
    tables.push_back(corehub::tableOf<RbBauteil_t_>());
    corehub::createDatabase(path, corehub::moduleDatabase(tables));
}

}  // namespace roomcalc
