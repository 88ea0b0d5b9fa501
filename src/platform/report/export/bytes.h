/// Builds binary records field by field, little-endian.
#pragma once

#include <QByteArray>

#include <bit>
#include <cstdint>

namespace report {

// Each call appends to data and returns the same object, so that a record can be written as one
// chain of fields in their stored order.
struct Bytes {
    QByteArray data;

    Bytes& u8(std::uint64_t value) { return put(value, 1); }
    Bytes& u16(std::uint64_t value) { return put(value, 2); }
    Bytes& u32(std::uint64_t value) { return put(value, 4); }
    Bytes& f64(double value) { return put(std::bit_cast<std::uint64_t>(value), 8); }
    Bytes& zeros(qsizetype count) { return raw(QByteArray(count, '\0')); }
    Bytes& raw(QByteArrayView bytes) {
        data.append(bytes);
        return *this;
    }

private:
    // Keeps just the lowest bytes: 0x12345 in two bytes becomes 45 23. Shifting makes the result
    // independent of the machine's byte order.
    Bytes& put(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i)
            data.append(static_cast<char>(value >> 8 * i));
        return *this;
    }
};

}  // namespace report
