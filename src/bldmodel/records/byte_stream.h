/// Little-endian fields of the binary net records, read from or written to a standard stream, one
/// field at a time. A short read throws, so that a cut file never yields a half-filled record.
#pragma once

#include "corelib/errors/exception.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>
#include <type_traits>

namespace bldmodel {

/// The stream ended inside a record.
class ZqStreamEnd_t_ : public corelib::ZqExceptionError_t_ {
public:
    ZqStreamEnd_t_() : ZqExceptionError_t_("stream ends inside a record") {}
};

/// A record holds a value that no net can hold: a number that is none or lies beyond every quantity of a net, a
/// direction that is no unit vector, a point beyond the reach of the model's coordinates.
class ZqStreamValue_t_ : public corelib::ZqExceptionError_t_ {
public:
    ZqStreamValue_t_() : ZqExceptionError_t_("stream holds a value out of range") {}
};

/// The largest magnitude of a stored floating-point value. No length, pressure, power or flow of a net comes near it,
/// while a flipped bit of an exponent goes far beyond.
inline constexpr double largestStoredValue = 1e30;

/// The records keep the largest float as their stand-in for "no limit"; written with six digits, as a net text does,
/// it comes back a little smaller.
inline constexpr double noLimit = 3.40282e38;

/// Throws `ZqStreamValue_t_` for a value read that no net can hold.
template <class T>
void checkStoredValue(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        const double size = std::abs(double(value));
        if (!(size <= largestStoredValue || (size >= noLimit && size <= std::numeric_limits<float>::max())))
            throw ZqStreamValue_t_();
    }
}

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
    checkStoredValue(value);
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
