// Nets of the earlier program generation: read into a new net, once with a catalogue that answers every
// valve and once without, and its neighbours resolved as after a conversion. A file that is refused
// leaves the net empty.
#include "corelib/messages/frame.h"
#include "corelib/project/module_kind.h"
#include "fuzz_environment.h"
#include "fuzz_support.h"
#include "pipecalc/automation/convert/rdb_reader.h"
#include "pipecalc/automation/objects/elem_list_object.h"

#include <cstdlib>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    fuzz::firstStartEnvironment();
    const QByteArray bytes = fuzz::bytes(data, size);
    const pipecalc::RdbValveLookup catalogue = [](const QString&, const QString&, const QString&) {
        return std::optional<pipecalc::RdbValveIndices>(pipecalc::RdbValveIndices{3, 4});
    };
    for (const bool withCatalogue : {false, true}) {
        pipecalc::RcNetElemList_t_ list;
        try {
            pipecalc::readRdbNet(bytes, list, withCatalogue ? catalogue : pipecalc::RdbValveLookup());
        } catch (const std::exception&) {
            if (list.getCount() != 0)
                std::abort();
            continue;
        }
        corelib::ZqFrame_t_ findings;
        try {
            list.init(&findings, corelib::ZqModulRC);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
