/*
 * Reads and writes keys part by part, in one fixed order, so that the same list serves both
 * directions. The binary form has no separators: two parts of three characters make 6 bytes, three
 * parts make 9, and that sum is returned.
 */
#include "corelib/text/keys.h"

#include "corelib/text/parts_io.h"

namespace corelib {

std::uint32_t ZqMainKey_t_::io(std::istream* input, std::ostream* output) {
    return Main.io(input, output);
}

void ZqMainKey_t_::io(CZqSaxRead* reader, CZqSaxWrite* writer) {
    Main.io(reader, writer, "Main");
}

void ZqSub1Key_t_::setRightHand() {
    Main.toRight();
    Sub1.toRight();
}

std::uint32_t ZqSub1Key_t_::io(std::istream* input, std::ostream* output) {
    return ioParts(input, output, {&Main, &Sub1});
}

void ZqSub1Key_t_::io(CZqSaxRead* reader, CZqSaxWrite* writer) {
    ioParts(reader, writer, {{"Main", Main}, {"Sub1", Sub1}});
}

std::uint32_t ZqSub2Key_t_::io(std::istream* input, std::ostream* output) {
    return ioParts(input, output, {&Main, &Sub1, &Sub2});
}

void ZqSub2Key_t_::io(CZqSaxRead* reader, CZqSaxWrite* writer) {
    ioParts(reader, writer, {{"Main", Main}, {"Sub1", Sub1}, {"Sub2", Sub2}});
}

}  // namespace corelib
