/*
 * Multiplies and builds the column matrices that turn vectors. The integer and the matrix product
 * both go through the float vector product, which alone fixes the column convention. The calcRot
 * methods overwrite the whole matrix, so turns are combined by multiplying.
 */
#include "bldmodel/records/matrix.h"

#include <cmath>

namespace bldmodel {

namespace {

/// Degrees to radians, in single precision as the stored angles are.
constexpr float degreeToRadian = 0.017453292f;

}  // namespace

ZqVectorFloat_t_ ZqMatrix_t_::operator*(const ZqVectorFloat_t_& v) const {
    return {v.x * c0.x + v.y * c1.x + v.z * c2.x, v.x * c0.y + v.y * c1.y + v.z * c2.y,
            v.x * c0.z + v.y * c1.z + v.z * c2.z};
}

ZqVectorLong_t_ ZqMatrix_t_::operator*(const ZqVectorLong_t_& v) const {
    // Floats hold every whole number only up to 16777216 in magnitude, so larger coordinates can
    // shift by some units.
    return ZqVectorLong_t_(*this * ZqVectorFloat_t_(v));
}

ZqMatrix_t_ ZqMatrix_t_::operator*(const ZqMatrix_t_& b) const {
    ZqMatrix_t_ r;
    // Each column of b is mapped by this matrix, so the product applies b first.
    r.c0 = *this * b.c0;
    r.c1 = *this * b.c1;
    r.c2 = *this * b.c2;
    return r;
}

ZqMatrix_t_& ZqMatrix_t_::idendity() {
    c0 = {1, 0, 0};
    c1 = {0, 1, 0};
    c2 = {0, 0, 1};
    return *this;
}

ZqMatrix_t_& ZqMatrix_t_::transpose() {
    std::swap(c0.y, c1.x);
    std::swap(c0.z, c2.x);
    std::swap(c1.z, c2.y);
    return *this;
}

ZqMatrix_t_& ZqMatrix_t_::calcRotX(float degrees) {
    const float a = degrees * degreeToRadian;
    const float s = std::sin(a);
    const float c = std::cos(a);
    c0 = {1, 0, 0};
    c1 = {0, c, -s};
    c2 = {0, s, c};
    return *this;
}

ZqMatrix_t_& ZqMatrix_t_::calcRotY(float degrees) {
    const float a = degrees * degreeToRadian;
    const float s = std::sin(a);
    const float c = std::cos(a);
    c0 = {c, 0, s};
    c1 = {0, 1, 0};
    c2 = {-s, 0, c};
    return *this;
}

ZqMatrix_t_& ZqMatrix_t_::calcRotZ(float degrees) {
    const float a = degrees * degreeToRadian;
    const float s = std::sin(a);
    const float c = std::cos(a);
    // For 90 degrees c is about 0 and s is 1, so the x axis lands near (0, -1, 0).
    c0 = {c, -s, 0};
    c1 = {s, c, 0};
    c2 = {0, 0, 1};
    return *this;
}

}  // namespace bldmodel
