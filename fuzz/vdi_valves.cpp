// Manufacturers' valve data read strictly into the valve catalogue, presettings completed. The catalogue is
// made once with its sample valves; every input is read inside a transaction that is taken back afterwards.
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "fuzz_environment.h"
#include "fuzz_support.h"
#include "pipecalc/first_start.h"
#include "pipecalc/vdi/valve_reader.h"

#include <cstdlib>
#include <exception>

namespace {

struct Catalogue {
    Catalogue() {
        pipecalc::createCatalogue(path);
        connection = container.getZqProjectConnection(path);
        catalogue.emplace(*connection);
    }

    const QString path = fuzz::scratchFolder() + "/Katalog_RC.zq3";
    corehub::CZqDbContainer container;
    corehub::ConnectionPtr connection;
    std::optional<pipecalc::ValveCatalogue> catalogue;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    fuzz::firstStartEnvironment();
    // Never destroyed: at exit, its recordsets would outlive the settings that they consult when they close.
    static Catalogue& catalogue = *new Catalogue;
    try {
        corehub::Transaction undone(*catalogue.connection);
        pipecalc::Rc_VDIo_3805_Read_t_ reader(fuzz::bytes(data, size), "Fuz", *catalogue.catalogue, {});
        reader.read();
        // What the reader completed as each valve ended leaves nothing for a second pass.
        const std::size_t before = catalogue.catalogue->typeA.read().size();
        pipecalc::RcVdiODA_710_t_::groupRowsByKey(reader);
        if (catalogue.catalogue->typeA.read().size() != before)
            std::abort();
    } catch (const std::exception&) {
    }
    return 0;
}
