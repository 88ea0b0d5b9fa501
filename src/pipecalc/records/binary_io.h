/// Field-by-field little-endian transfer of the pipe-net records' stream form. One `RecordIo` either reads
/// (an input is given) or writes; every call answers nothing and the object counts the bytes. A stream that ends
/// inside a record throws, as the building model's fields do, so that a cut file never yields values made up of
/// whatever the bytes held before.
#pragma once

#include "bldmodel/records/byte_stream.h"
#include "corelib/errors/exception.h"
#include "corelib/text/fixed_string.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <type_traits>

namespace pipecalc {

class RecordIo {
public:
    /// Fails the check "pI || pO" when neither stream is given.
    RecordIo(std::istream* pI, std::ostream* pO) : in_(pI), out_(pO) { ZQ_CHECK(pI || pO); }

    bool reading() const { return in_ != nullptr; }
    std::uint32_t bytes() const { return bytes_; }

    template <class T>
    requires std::is_arithmetic_v<T> RecordIo& operator()(T& value) {
        using Raw = T;
        using Bits =
            std::conditional_t<sizeof(Raw) == 1, std::uint8_t,
                               std::conditional_t<sizeof(Raw) == 2, std::uint16_t,
                                                  std::conditional_t<sizeof(Raw) == 4, std::uint32_t, std::uint64_t>>>;
        unsigned char bytes[sizeof(Raw)];
        if (in_) {
            if (!in_->read(reinterpret_cast<char*>(bytes), sizeof bytes))
                throw bldmodel::ZqStreamEnd_t_();
            Bits bits = 0;
            for (std::size_t i = 0; i < sizeof bytes; ++i)
                bits |= static_cast<Bits>(static_cast<Bits>(bytes[i]) << (8 * i));
            value = static_cast<T>(std::bit_cast<Raw>(bits));
            bldmodel::checkStoredValue(value);
        } else {
            const auto bits = std::bit_cast<Bits>(static_cast<Raw>(value));
            for (std::size_t i = 0; i < sizeof bytes; ++i)
                bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
            out_->write(reinterpret_cast<const char*>(bytes), sizeof bytes);
        }
        bytes_ += sizeof bytes;
        return *this;
    }

    /// Exactly N narrow characters.
    RecordIo& operator()(corelib::ZqVirtualString_t_& text) {
        bytes_ += text.io(in_, out_);
        if (in_ && !*in_)
            throw bldmodel::ZqStreamEnd_t_();
        return *this;
    }

    /// Bytes that are written as 0 and passed over when read.
    RecordIo& pad(int count) {
        for (int i = 0; i < count; ++i) {
            if (in_) {
                if (in_->get() == std::istream::traits_type::eof())
                    throw bldmodel::ZqStreamEnd_t_();
            } else
                out_->put('\0');
        }
        bytes_ += static_cast<std::uint32_t>(count);
        return *this;
    }

    template <class... Fields>
    RecordIo& all(Fields&... fields) {
        ((*this)(fields), ...);
        return *this;
    }

    /// Adds the bytes of a transfer done elsewhere.
    void count(std::uint32_t bytes) { bytes_ += bytes; }

private:
    std::istream* in_;
    std::ostream* out_;
    std::uint32_t bytes_ = 0;
};

}  // namespace pipecalc
