/*
 * Calculates with both kinds of vector in double precision: `wide` lifts the operands, `Wide` does
 * the arithmetic, and `toLong` or `toFloat` checks the range and narrows the result. Those checks
 * throw before anything is assigned, so a vector that is changed in place keeps its old value on a
 * fault. Comparisons of direction work either on the cosine of the angle or on the ratio of the
 * components.
 */
#include "corelib/math/vectors.h"

#include "corelib/math/linear_system.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"

#include <cmath>
#include <limits>

namespace corelib {
namespace {

using Long = ZqVectorLong_t_;
using Float = ZqVectorFloat_t_;
using ZqFloat_t_::epsilon;

// Both limits are cosines of the angle between two normalised vectors: 0.9987 belongs to about
// 2.9°, 0.01 to about 89.4°.
constexpr double parallelCosine = 0.9987;
constexpr double perpendicularCosine = 0.01;

/// Both kinds of vector are calculated in this wider form, and checked on the way back.
struct Wide {
    double x;
    double y;
    double z;

    Wide operator+(const Wide& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Wide operator-(const Wide& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Wide operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    Wide operator/(double divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    double dot(const Wide& o) const { return x * o.x + y * o.y + z * o.z; }
    Wide cross(const Wide& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double length() const { return std::sqrt(dot(*this)); }
    // Uses the tolerance of the linear equations, so a change there also changes what counts as
    // equal or zero here.
    bool isTiny() const { return std::abs(x) < epsilon && std::abs(y) < epsilon && std::abs(z) < epsilon; }

    /// Moves each component `half` away from zero, then cuts it to a multiple of `grid`.
    Wide snapped(double grid, double half) const {
        // With a grid of 10 and a half of 5, 14 becomes 19 and is cut to 10, while 15 becomes 20
        // and stays; -15 mirrors that and gives -20.
        const auto snap = [=](double c) { return std::trunc((c > 0 ? c + half : c - half) / grid) * grid; };
        return {snap(x), snap(y), snap(z)};
    }
};

template <class Vector>
Wide wide(const Vector& v) {
    return {static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)};
}

std::int32_t toLong(double value, const char* place) {
    // Negated so that a NaN, for which the comparison is false, is caught too. The largest and the
    // smallest int32 are themselves refused; between them the cast cuts toward zero.
    if (!(value < std::numeric_limits<std::int32_t>::max()))
        throwError(Long::Error_t_(Long::ErrorType::Overflow, place));
    if (value <= std::numeric_limits<std::int32_t>::min())
        throwError(Long::Error_t_(Long::ErrorType::Underflow, place));
    return static_cast<std::int32_t>(value);
}

float toFloat(double value, const char* place) {
    if (std::abs(value) >= std::numeric_limits<float>::max())
        throwError(Float::Error_t_(Float::ErrorType::Overflow, place));
    return static_cast<float>(value);
}

Long toLong(const Wide& v) {
    return {toLong(v.x, "axe: X"), toLong(v.y, "axe: Y"), toLong(v.z, "axe: Z")};
}

Float toFloat(const Wide& v) {
    return {toFloat(v.x, "axe: X"), toFloat(v.y, "axe: Y"), toFloat(v.z, "axe: Z")};
}

/// The sign of `ratio` if `a` is that multiple of `b`, else 0.
std::int16_t directionOfMultiple(const Wide& a, const Wide& b, double ratio) {
    if (!(a - b * ratio).isTiny())
        return 0;
    return ratio < 0 ? -1 : 1;
}

/// `read` takes one component from the reader.
template <class Vector, class Read>
void ioComponents(Vector& vector, CZqSaxRead* reader, CZqSaxWrite* writer, Read read) {
    // With both given it only reads. The vector is replaced as a whole after the third component,
    // so a reader that throws leaves it as it was.
    ZQ_CHECK(reader || writer);
    if (reader) {
        // In this order, as braces guarantee.
        vector = Vector{read(*reader, "x"), read(*reader, "y"), read(*reader, "z")};
    } else {
        writer->addLeave("x", vector.x);
        writer->addLeave("y", vector.y);
        writer->addLeave("z", vector.z);
    }
}

QString textOf(Long::ErrorType type) {
    switch (type) {
    case Long::ErrorType::Overflow: return "overflow in ";
    case Long::ErrorType::Underflow: return "underflow in ";
    case Long::ErrorType::DivisionByZero: return "division by zero";
    }
    ZQ_UNREACH("Unknown Error_t_::ErrorType");
}

QString textOf(Float::ErrorType type) {
    switch (type) {
    case Float::ErrorType::Overflow: return "overflow in ";
    case Float::ErrorType::DivisionByZero: return "division by zero";
    case Float::ErrorType::NoPerpendicular: return "Couldn't calculate perpendicular";
    }
    ZQ_UNREACH("Unknown Error_t_::ErrorType");
}

}  // namespace

Long::Error_t_::Error_t_(ErrorType type, const QString& place, Position where)
    : ClassError(type, "VectorLongError: " + textOf(type) + place, where) {}

Long::ZqVectorLong_t_(const Float& other) : Long(toLong(wide(other).snapped(1, 0.5))) {}

Long Long::operator+(const Long& other) const {
    return toLong(wide(*this) + wide(other));
}

Long Long::operator-(const Long& other) const {
    return toLong(wide(*this) - wide(other));
}

Long Long::operator-() const {
    const auto negated = [](std::int64_t c) { return static_cast<std::int32_t>(-c); };
    return {negated(x), negated(y), negated(z)};
}

Long Long::operator*(std::int32_t factor) const {
    return toLong(wide(*this) * factor);
}

Long Long::operator/(std::int32_t divisor) const {
    // Without this test, 5 / 0 would give infinity and be reported as an overflow.
    if (divisor == 0)
        throwError(Error_t_(ErrorType::DivisionByZero));
    return toLong(wide(*this) / divisor);
}

std::int32_t Long::operator*(const Long& other) const {
    // The range is soon used up: for two parallel vectors of 50000 units, 25 metres each, the
    // product is 2.5 billion and throws.
    return toLong(wide(*this).dot(wide(other)), "vector product");
}

Long Long::operator%(const Long& other) const {
    return toLong(wide(*this).cross(wide(other)));
}

std::int16_t Long::sameDirection(const Long& other) const {
    if (isZero() || other.isZero())
        return 1;
    const Wide a = wide(*this);
    const Wide b = wide(other);
    // The first axis on which both differ from zero will do, as parallel vectors have the same
    // ratio on each such axis. (2, 4, 0) and (-1, -2, 0) give the ratio -2 and so the answer -1.
    // Without a common axis they can't be parallel.
    for (const auto axis : {&Wide::x, &Wide::y, &Wide::z})
        if (a.*axis != 0 && b.*axis != 0)
            return directionOfMultiple(a, b, a.*axis / b.*axis);
    return 0;
}

std::int32_t Long::len() const {
    return toLong(wide(*this).length(), "vector length");
}

Long& Long::round(std::int32_t grid) {
    if (grid != 0)
        *this = toLong(wide(*this).snapped(grid, std::trunc(grid / 2.0)));
    return *this;
}

void Long::io(CZqSaxRead* reader, CZqSaxWrite* writer) {
    ioComponents(*this, reader, writer, [](CZqSaxRead& r, const char* name) { return r.readLeaveInt(name); });
}

Float::Error_t_::Error_t_(ErrorType type, const QString& place, Position where)
    : ClassError(type, "VectorFloatError: " + textOf(type) + place, where) {}

Float Float::operator+(const Float& other) const {
    return toFloat(wide(*this) + wide(other));
}

Float Float::operator-(const Float& other) const {
    return toFloat(wide(*this) - wide(other));
}

Float Float::operator*(float factor) const {
    return toFloat(wide(*this) * factor);
}

Float Float::operator/(float divisor) const {
    if (std::abs(divisor) < epsilon)
        throwError(Error_t_(ErrorType::DivisionByZero));
    return toFloat(wide(*this) / divisor);
}

float Float::operator*(const Float& other) const {
    return toFloat(wide(*this).dot(wide(other)), "vector product");
}

Float Float::operator%(const Float& other) const {
    return toFloat(wide(*this).cross(wide(other)));
}

bool Float::operator==(const Float& other) const {
    // The tolerance is absolute. From a magnitude of 16 on, neighbouring floats lie further apart
    // than 1e-6, so there it amounts to exact equality.
    return (wide(*this) - wide(other)).isTiny();
}

std::int16_t Float::sameDirection(const Float& other) const {
    if (isZero() || other.isZero())
        return 1;
    const float cosine = norm() * other.norm();
    if (std::abs(cosine) < parallelCosine)
        return 0;
    return cosine < 0 ? -1 : 1;
}

std::int16_t Float::exactSameDirection(const Float& other) const {
    if (isZero() || other.isZero())
        return 1;
    // The largest component gives the most precise ratio.
    const Wide a = wide(*this);
    const Wide b = wide(other);
    double ratio = 0;
    // The ratio starts with x, and y or z replaces it if larger in `a`. Where the largest
    // component is zero in `b`, an earlier ratio may stay, but the final check then fails on that
    // axis: (1, 5, 0) against (1, 0, 0) leaves y = 5.
    if (a.x != 0 && b.x != 0)
        ratio = a.x / b.x;
    if (std::abs(a.x) < std::abs(a.y) && b.y != 0)
        ratio = a.y / b.y;
    if (std::abs(a.x) < std::abs(a.z) && std::abs(a.y) < std::abs(a.z) && b.z != 0)
        ratio = a.z / b.z;
    return std::abs(ratio) < epsilon ? std::int16_t{0} : directionOfMultiple(a, b, ratio);
}

bool Float::isPerpendicular(const Float& other) const {
    // A zero vector stays as it is in `norm`, so it counts as perpendicular to every vector.
    return std::abs(norm() * other.norm()) < perpendicularCosine;
}

float Float::len() const {
    return toFloat(wide(*this).length(), "vector length");
}

Float Float::norm() const {
    // The zero test comes first because the division refuses a length near zero. It has a
    // tolerance, so (5e-7, 0, 0) comes back unscaled.
    return isZero() ? *this : *this / len();
}

Float Float::perpendicular(const Float& other) const {
    // Parallel, opposite and zero vectors are all refused, as their vector product gives no usable
    // direction.
    if (sameDirection(other) != 0)
        throwError(Error_t_(ErrorType::NoPerpendicular));
    // For (2, 0, 0) and (1, 1, 0) the first product is (0, 0, 2) and the second (0, 4, 0); the
    // result grows with the square of this vector's length.
    return (*this % other) % *this;
}

Float& Float::round(float grid) {
    if (std::abs(grid) > epsilon)
        *this = toFloat(wide(*this).snapped(grid, grid / 2.0));
    return *this;
}

void Float::io(CZqSaxRead* reader, CZqSaxWrite* writer) {
    ioComponents(*this, reader, writer, [](CZqSaxRead& r, const char* name) {
        return r.readLeaveWith(name,
                               [](QStringView text) { return core::Variant(core::leadingNumber(text)).toFloat(); });
    });
}

}  // namespace corelib
