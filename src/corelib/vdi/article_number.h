/// The article number of a product-data file: 53 characters of 17 decimal parts, one for each level of the
/// product hierarchy, kept in a fixed string of 100. A part of question marks stands for any value, so that one
/// number can serve as a query for a family of products.
#pragma once

#include "corelib/errors/exception.h"
#include "corelib/text/fixed_string.h"

namespace corelib {

class ZqVdiTGAnr_t_ : public ZqFixedString_t_<100> {
public:
    enum ErrorType : std::int32_t { ErrInvalidPart = 0, ErrUnknownSA = 1 };

    /// "VectorLongError: " + the type's text + the offending value.
    class Error_t_ : public ClassError<ErrorType> {
    public:
        Error_t_(ErrorType type, const QString& value, Position where = Position::current());
    };

    static constexpr int anyValue = -1000;
    static constexpr int usedLength = 53;

    ZqVdiTGAnr_t_() = default;
    ZqVdiTGAnr_t_& operator=(const char* text) {
        assign(QString::fromUtf8(text));
        return *this;
    }
    ZqVdiTGAnr_t_& operator=(const QString& text) {
        assign(text);
        return *this;
    }

    /// Writes one part, or with `anyValue` question marks; a failure leaves the number as it was.
    void set(int part, int value);
    /// The value of a part, `anyValue` for question marks.
    int get(int part) const;
    /// Every part any value.
    void setQuery();
    /// Every part 0.
    void reset();
    /// Whether parts 100 to 560 all match; 700 and 760 play no part.
    bool comp(const ZqVdiTGAnr_t_& other) const;
    bool comp(int part, const ZqVdiTGAnr_t_& other) const;
    int length() const { return usedLength; }

protected:
    static bool comp(int a, int b) { return a == anyValue || b == anyValue || a == b; }
    /// Throws on an unknown part.
    static int calcOffest(int part, int& width);
};

}  // namespace corelib
