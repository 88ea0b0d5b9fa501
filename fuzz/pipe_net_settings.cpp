// The settings document of a pipe-net window: parsed as the window parses it, then the net's start values
// and consumer conditions read from it, and written back and read once more.
#include "corelib/xml/document.h"
#include "fuzz_environment.h"
#include "fuzz_support.h"
#include "pipecalc/net/link_container.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    fuzz::firstStartEnvironment();
    try {
        pipecalc::RcLinkContainer_t_ link;
        link.settings() = corelib::CZqXml();
        if (!link.settings().initXML(fuzz::utf8(data, size), pipecalc::RcLinkContainer_t_::settingsFileVersion))
            return 0;
        link.readStartData();
        link.writeStartData();
        link.readStartData();
    } catch (const std::exception&) {
    }
    return 0;
}
