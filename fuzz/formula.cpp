// The formula parser of the input fields, with a few variables and both kinds of angle.
#include "corelib/math/formula.h"
#include "corelib/messages/message_list.h"
#include "fuzz_environment.h"
#include "fuzz_support.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    fuzz::firstStartEnvironment();
    if (size == 0)
        return 0;
    corelib::ZqParser parser;
    try {
        parser.setAngleKind(static_cast<corelib::ZqAngleKind_t_>(data[0] % 3));
        parser.addVar("a", 2.5);
        parser.addVar("Breite", -1e300);
        parser.parse(fuzz::utf8(data + 1, size - 1));
    } catch (const std::exception&) {
    }
    corelib::CZqErrList messages;
    parser.getMessages(messages);
    return 0;
}
