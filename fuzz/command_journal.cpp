// The cache file of a drawing's command journal: loaded in full and with its body skipped, then walked
// block by block as the display walks it, and saved again, which must load back to the same words.
#include "bldmodel/journal/command_container.h"
#include "fuzz_support.h"

#include <cstdlib>
#include <exception>
#include <sstream>

namespace {

using Journal = bldmodel::Zq3dCommandContainer_t_;

/// Reads the blocks the way the display does: one start position per view, then its commands up to the end
/// command. A block that begins with the end command keeps the start where it is, so the walk is bounded.
void walk(Journal& journal) {
    if (journal.isEmpty())
        return;
    int words = 0;
    for (int block = 0; block < 1000 && words < 100000; ++block) {
        const std::int32_t start = journal.getStartPos(block == 0);
        journal.startRead(start);
        for (Journal::Zq3dCommand_t_ command = journal.getCommand(); command != Journal::Zq3dCommand_End;
             command = journal.getCommand()) {
            if (++words >= 100000)
                return;
            if (command == Journal::Zq3dCommand_Point) {
                journal.getVector();
            } else if (command == Journal::Zq3dCommand_Line) {
                journal.getVector();
                journal.getVector();
            } else {
                journal.getEnum();
            }
        }
    }
}

std::string saved(Journal& journal, bool skipBody) {
    std::ostringstream out(std::ios::binary);
    journal.save(out, skipBody);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const bool skipBody : {false, true}) {
        Journal journal;
        try {
            std::istringstream in(bytes, std::ios::binary);
            journal.load(in, skipBody);
        } catch (const std::exception&) {
            continue;
        }
        if (skipBody)
            continue;
        try {
            walk(journal);
        } catch (const std::exception&) {
            // A block that runs past the words is refused by the reading calls.
        }
        const std::string first = saved(journal, false);
        Journal back;
        std::istringstream in(first, std::ios::binary);
        back.load(in, false);
        if (saved(back, false) != first)
            std::abort();
    }
    return 0;
}
