/// Catalogue keys of one, two or three parts: manufacturer, then group or product, then product.
/// Each `io` reads if its first argument is given and writes otherwise, part after part.
#pragma once

#include "corelib/text/fixed_string.h"

namespace corelib {

using ZqKeyPart_t_ = ZqFixedString_t_<3>;

struct ZqMainKey_t_ {
    ZqKeyPart_t_ Main;

    bool isEmpty() const { return Main.isEmpty(); }
    std::uint32_t io(std::istream* input, std::ostream* output);
    void io(CZqSaxRead* reader, CZqSaxWrite* writer);
    auto operator<=>(const ZqMainKey_t_&) const = default;
};

struct ZqSub1Key_t_ {
    ZqKeyPart_t_ Main;
    ZqKeyPart_t_ Sub1;

    /// One blank part is enough.
    bool isEmpty() const { return Main.isEmpty() || Sub1.isEmpty(); }
    /// Aligns both parts to the right.
    void setRightHand();
    std::uint32_t io(std::istream* input, std::ostream* output);
    void io(CZqSaxRead* reader, CZqSaxWrite* writer);
    auto operator<=>(const ZqSub1Key_t_&) const = default;
};

struct ZqSub2Key_t_ {
    ZqKeyPart_t_ Main;
    ZqKeyPart_t_ Sub1;
    ZqKeyPart_t_ Sub2;

    /// One blank part is enough.
    bool isEmpty() const { return Main.isEmpty() || Sub1.isEmpty() || Sub2.isEmpty(); }
    std::uint32_t io(std::istream* input, std::ostream* output);
    void io(CZqSaxRead* reader, CZqSaxWrite* writer);
    auto operator<=>(const ZqSub2Key_t_&) const = default;
};

/// A span of clock times. The record that holds it says what the two values mean.
struct UhrzeitSpanne_t_ {
    std::int16_t first = 0;
    std::int16_t second = 0;

    bool operator==(const UhrzeitSpanne_t_&) const = default;
};

}  // namespace corelib
