// The XML form of a pipe net's elements, as the clipboard and the exchange with other windows carry it:
// read into an element list that makes the pipe net's kinds.
#include "bldmodel/net/element_list.h"
#include "corelib/xml/reader.h"
#include "fuzz_environment.h"
#include "fuzz_support.h"
#include "pipecalc/elements/kinds.h"

#include <exception>

namespace {

struct Net : bldmodel::ZqElementList_t_ {
    Net() { pipecalc::installPipeNetFactory(*this); }
    ~Net() override { clearAndDestroy(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    fuzz::firstStartEnvironment();
    const QString text = fuzz::utf8(data, size);
    for (const std::uint32_t flags :
         {std::uint32_t(bldmodel::ZqXmlFlag_All), std::uint32_t(bldmodel::ZqXmlFlag_NoGeometry)}) {
        Net net;
        try {
            corelib::CZqSaxRead reader;
            reader.startParseXML(text, 100);
            net.loadXml(reader, flags);
            net.initNeighbourPointers();
        } catch (const std::exception&) {
        }
    }
    return 0;
}
