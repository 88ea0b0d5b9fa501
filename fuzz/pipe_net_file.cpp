// The binary net file of a pipe network: loaded into an element list that makes the pipe net's kinds, its
// neighbours resolved, then saved again, which must load back to the same bytes.
#include "bldmodel/net/element_list.h"
#include "fuzz_environment.h"
#include "fuzz_support.h"
#include "pipecalc/elements/kinds.h"

#include <cstdlib>
#include <exception>
#include <sstream>

namespace {

/// Owns the elements it loads.
struct Net : bldmodel::ZqElementList_t_ {
    Net() { pipecalc::installPipeNetFactory(*this); }
    ~Net() override { clearAndDestroy(); }
};

constexpr std::int16_t version = 100;

std::string saved(Net& net) {
    std::ostringstream out(std::ios::binary);
    net.saveStream(out, version);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    fuzz::firstStartEnvironment();
    Net net;
    try {
        std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
        net.loadStream(in, size, version);
        net.initNeighbourPointers();
    } catch (const std::exception&) {
        return 0;
    }
    const std::string first = saved(net);
    Net back;
    std::istringstream in(first, std::ios::binary);
    back.loadStream(in, first.size(), version);
    if (saved(back) != first)
        std::abort();
    return 0;
}
