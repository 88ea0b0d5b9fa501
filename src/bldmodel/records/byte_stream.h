/// Little-endian fields of the binary net records, read from or written to a standard stream, one
/// field at a time. A short read throws, so that a cut file never yields a half-filled record.
#pragma once

#include "corelib/errors/exception.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <type_traits>

namespace bldmodel {

/// The stream ended inside a record.
class ZqStreamEnd_t_ : public corelib::ZqExceptionError_t_ {
public:
    ZqStreamEnd_t_() : ZqExceptionError_t_("stream ends inside a record") {}
};

template <class T>
requires std::is_arithmetic_v<T>
void readField(std::istream& in, T& value) {
    using U = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                                 std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                                    std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    unsigned char bytes[sizeof(T)];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof(T)))
        throw ZqStreamEnd_t_();
    U raw = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        raw |= U(bytes[i]) << (8 * i);
    std::memcpy(&value, &raw, sizeof(T));
}

template <class T>
requires std::is_arithmetic_v<T>
void writeField(std::ostream& out, T value) {
    using U = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                                 std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                                    std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    U raw;
    std::memcpy(&raw, &value, sizeof(T));
    unsigned char bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<unsigned char>(raw >> (8 * i));
    out.write(reinterpret_cast<const char*>(bytes), sizeof(T));
}

/// Reads into `value` when given an input, else writes it. Answers the byte count.
template <class T>
std::uint32_t ioField(std::istream* in, std::ostream* out, T& value) {
    ZQ_CHECK(in || out);
    if (in)
        readField(*in, value);
    else
        writeField(*out, value);
    return sizeof(T);
}

}  // namespace bldmodel
