// The streaming reader: walks every element of the document, entering or skipping branches as the
// first byte of the input says.
#include "corelib/xml/reader.h"
#include "fuzz_support.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    if (size == 0)
        return 0;
    const std::uint8_t skipping = data[0];
    corelib::CZqSaxRead reader;
    try {
        reader.startParseXML(fuzz::text(data + 1, size - 1), 100);
        reader.version();
        for (int step = 0; reader.isParsing(); ++step) {
            if (reader.testBranch()) {
                reader.getCurBranchName();
                reader.takeBranch();
                if (skipping & (1 << (step % 8)))
                    reader.skipBranch();
                else
                    reader.nextParse();
            } else {
                reader.getCurLeaveName();
                reader.readLeave();
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
