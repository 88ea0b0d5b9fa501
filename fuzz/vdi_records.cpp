// Manufacturers' product-data files read into the record tables of a module file. Every input is read
// inside a transaction that is taken back afterwards, so each starts from the same empty tables, once with
// the article-number lines and once without.
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corehub/database/shared_tables.h"
#include "corelib/vdi/reader.h"
#include "fuzz_support.h"

#include <QBuffer>

#include <exception>

namespace {

class Tables final : public corelib::ZqVdiDb_t_ {
public:
    explicit Tables(corehub::CZqConnection& connection) {
        openRSs([&connection](std::unique_ptr<corelib::ZqBaseObj_t_> record) {
            return connection.getCTable(std::move(record));
        });
    }
    void openRSs(const Connection& connection) override {
        std::int16_t step = 0;
        openRSsKernel("Vdi", connection, step, 24, true, true, true, true);
        openRSsProdData("Vdi", connection, step, 24, true, true);
    }

private:
    void showProgress(std::int16_t, std::int16_t) override {}
};

/// Passes the valve lines over, as a client that wants none of them would.
class Reader final : public corelib::Zq_VDI_3805_Read_t_ {
public:
    Reader(QIODevice& file, corelib::ZqVdiDb_t_& db) : Zq_VDI_3805_Read_t_(file, "FUZ", &db) {}

private:
    void readDA_700() override {}
    void readDA_710(std::int32_t) override {}
    void setProgress(std::uint32_t) override {}
};

struct Database {
    Database() {
        std::vector<corehub::TableDef> tables;
        for (const corelib::VdiTableLayout& layout : corelib::vdiRecordTables("Vdi"))
            tables.push_back({layout.name, layout.keys, layout.data, layout.parent});
        corehub::createDatabase(path, corehub::moduleDatabase(tables));
        connection = container.getZqProjectConnection(path);
        db.emplace(*connection);
    }

    const QString path = fuzz::scratchFolder() + "/vdi_records.zq3";
    corehub::CZqDbContainer container;
    corehub::ConnectionPtr connection;
    std::optional<Tables> db;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    // Never destroyed: at exit, its recordsets would outlive the settings that they consult when they close.
    static Database& database = *new Database;
    for (const bool articles : {true, false}) {
        QBuffer file;
        file.setData(fuzz::bytes(data, size));
        file.open(QIODevice::ReadOnly);
        try {
            corehub::Transaction undone(*database.connection);
            Reader reader(file, *database.db);
            reader.startRead(articles);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
