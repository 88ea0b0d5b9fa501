/// Reading and writing a value that is made of several fixed strings.
#pragma once

#include "corelib/text/fixed_string.h"

#include <initializer_list>

namespace corelib {

struct NamedPart {
    const char* leaf;
    ZqVirtualString_t_& string;
};

inline std::uint32_t ioParts(std::istream* input, std::ostream* output,
                             std::initializer_list<ZqVirtualString_t_*> parts) {
    std::uint32_t bytes = 0;
    for (ZqVirtualString_t_* part : parts)
        bytes += part->io(input, output);
    return bytes;
}

inline void ioParts(CZqSaxRead* reader, CZqSaxWrite* writer, std::initializer_list<NamedPart> parts) {
    for (const NamedPart& part : parts)
        part.string.io(reader, writer, part.leaf);
}

}  // namespace corelib
