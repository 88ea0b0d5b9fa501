/// The 3×3 single-precision matrix with which elements, openings and selections are turned and mirrored.
/// Its columns are the images of the x, y and z unit vectors.
#pragma once

#include "corelib/math/vectors.h"

namespace bldmodel {

using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;

/// A turn in three columns, without unit.
struct ZqMatrix_t_ {
    ZqVectorFloat_t_ c0;
    ZqVectorFloat_t_ c1;
    ZqVectorFloat_t_ c2;

    /// Within 1e-6 in every element.
    bool operator==(const ZqMatrix_t_& o) const { return c0 == o.c0 && c1 == o.c1 && c2 == o.c2; }
    bool operator!=(const ZqMatrix_t_& o) const { return !(*this == o); }

    ZqVectorFloat_t_ operator*(const ZqVectorFloat_t_& v) const;
    /// Through floats; each coordinate rounded half away from zero.
    ZqVectorLong_t_ operator*(const ZqVectorLong_t_& v) const;
    ZqMatrix_t_ operator*(const ZqMatrix_t_& b) const;
    ZqMatrix_t_& operator*=(const ZqMatrix_t_& b) { return *this = *this * b; }

    ZqMatrix_t_& reset() { return *this = ZqMatrix_t_(); }
    bool isReset() const { return c0.isZero() && c1.isZero() && c2.isZero(); }
    ZqMatrix_t_& idendity();
    ZqMatrix_t_& transpose();
    /// Angles in degrees; a positive angle turns clockwise seen from the positive axis.
    ZqMatrix_t_& calcRotX(float degrees);
    ZqMatrix_t_& calcRotY(float degrees);
    ZqMatrix_t_& calcRotZ(float degrees);
};

}  // namespace bldmodel
