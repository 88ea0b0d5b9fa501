/// Vectors in space: integer ones for exact coordinates, float ones for directions. A result that leaves
/// the range throws and changes nothing. `*` between vectors is the scalar product, `%` the vector product.
#pragma once

#include "corelib/errors/exception.h"

namespace corelib {

/// Positions and lengths of the model are whole internal units, this many to the metre.
inline constexpr std::int32_t internalUnitsPerMetre = 2000;

class CZqSaxRead;
class CZqSaxWrite;
struct ZqVectorFloat_t_;

struct ZqVectorLong_t_ {
    enum class ErrorType { Overflow = 0, Underflow = 1, DivisionByZero = 2 };
    class Error_t_ : public ClassError<ErrorType> {
    public:
        explicit Error_t_(ErrorType type, const QString& place = {}, Position where = Position::current());
    };

    std::int32_t x;
    std::int32_t y;
    std::int32_t z;

    constexpr ZqVectorLong_t_() : ZqVectorLong_t_(0) {}
    constexpr explicit ZqVectorLong_t_(std::int32_t x) : ZqVectorLong_t_(x, 0) {}
    constexpr ZqVectorLong_t_(std::int32_t x, std::int32_t y, std::int32_t z = 0) : x(x), y(y), z(z) {}
    /// Halves go away from zero.
    explicit ZqVectorLong_t_(const ZqVectorFloat_t_& other);
    ZqVectorLong_t_& operator=(const ZqVectorFloat_t_& other) { return *this = ZqVectorLong_t_(other); }

    ZqVectorLong_t_ operator+(const ZqVectorLong_t_& other) const;
    ZqVectorLong_t_ operator-(const ZqVectorLong_t_& other) const;
    ZqVectorLong_t_ operator-() const;
    ZqVectorLong_t_ operator*(std::int32_t factor) const;
    /// Cuts toward zero.
    ZqVectorLong_t_ operator/(std::int32_t divisor) const;
    std::int32_t operator*(const ZqVectorLong_t_& other) const;
    ZqVectorLong_t_ operator%(const ZqVectorLong_t_& other) const;

    ZqVectorLong_t_& operator+=(const ZqVectorLong_t_& other) { return *this = *this + other; }
    ZqVectorLong_t_& operator-=(const ZqVectorLong_t_& other) { return *this = *this - other; }
    ZqVectorLong_t_& operator*=(std::int32_t factor) { return *this = *this * factor; }
    ZqVectorLong_t_& operator/=(std::int32_t divisor) { return *this = *this / divisor; }

    bool operator==(const ZqVectorLong_t_&) const = default;
    bool isZero() const { return x == 0 && y == 0 && z == 0; }
    /// 1 if parallel or if one is zero, -1 if opposite, else 0.
    std::int16_t sameDirection(const ZqVectorLong_t_& other) const;
    /// Cut toward zero.
    std::int32_t len() const;

    /// To the nearest multiples of `grid`, halves away from zero. A grid of 0 changes nothing.
    ZqVectorLong_t_& round(std::int32_t grid);
    ZqVectorLong_t_& reset() { return *this = ZqVectorLong_t_(); }

    /// Reads the leaves "x", "y" and "z" if there is a reader, else writes them.
    void io(CZqSaxRead* reader, CZqSaxWrite* writer);
};

struct ZqVectorFloat_t_ {
    enum class ErrorType { Overflow = 0, DivisionByZero = 1, NoPerpendicular = 2 };
    class Error_t_ : public ClassError<ErrorType> {
    public:
        explicit Error_t_(ErrorType type, const QString& place = {}, Position where = Position::current());
    };

    float x;
    float y;
    float z;

    constexpr ZqVectorFloat_t_() : ZqVectorFloat_t_(0.0f) {}
    constexpr explicit ZqVectorFloat_t_(float x) : ZqVectorFloat_t_(x, 0) {}
    constexpr ZqVectorFloat_t_(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    constexpr explicit ZqVectorFloat_t_(const ZqVectorLong_t_& other)
        : x(static_cast<float>(other.x)), y(static_cast<float>(other.y)), z(static_cast<float>(other.z)) {}

    ZqVectorFloat_t_ operator+(const ZqVectorFloat_t_& other) const;
    ZqVectorFloat_t_ operator-(const ZqVectorFloat_t_& other) const;
    ZqVectorFloat_t_ operator-() const { return {-x, -y, -z}; }
    ZqVectorFloat_t_ operator*(float factor) const;
    ZqVectorFloat_t_ operator/(float divisor) const;
    float operator*(const ZqVectorFloat_t_& other) const;
    ZqVectorFloat_t_ operator%(const ZqVectorFloat_t_& other) const;

    ZqVectorFloat_t_& operator+=(const ZqVectorFloat_t_& other) { return *this = *this + other; }
    ZqVectorFloat_t_& operator-=(const ZqVectorFloat_t_& other) { return *this = *this - other; }
    ZqVectorFloat_t_& operator*=(float factor) { return *this = *this * factor; }
    ZqVectorFloat_t_& operator/=(float divisor) { return *this = *this / divisor; }

    /// Within 1e-6 in each component.
    bool operator==(const ZqVectorFloat_t_& other) const;
    bool isZero() const { return *this == ZqVectorFloat_t_(); }
    /// 1 if parallel within about 3° or if one is zero, -1 if opposite, else 0.
    std::int16_t sameDirection(const ZqVectorFloat_t_& other) const;
    /// The same within 1e-6 in each component.
    std::int16_t exactSameDirection(const ZqVectorFloat_t_& other) const;
    /// Within about 0.6°.
    bool isPerpendicular(const ZqVectorFloat_t_& other) const;
    float len() const;
    /// Of length 1; a zero vector comes back as it is.
    ZqVectorFloat_t_ norm() const;
    /// At right angles to this vector, in its plane with `other` and on that one's side. Not normalised.
    ZqVectorFloat_t_ perpendicular(const ZqVectorFloat_t_& other) const;

    /// To the nearest multiples of `grid`, halves away from zero. A grid of 0 changes nothing.
    ZqVectorFloat_t_& round(float grid);
    ZqVectorFloat_t_& reset() { return *this = ZqVectorFloat_t_(); }

    /// Reads the leaves "x", "y" and "z" if there is a reader, else writes them.
    void io(CZqSaxRead* reader, CZqSaxWrite* writer);
};

}  // namespace corelib
