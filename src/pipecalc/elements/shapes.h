/// The shapes the pipe-net kinds stand on: elements whose openings lie at one point (with the end, joint and
/// extra variants), straight pieces between two openings, and cuboids with two connections.
#pragma once

#include "pipecalc/elements/element_base.h"

namespace pipecalc {

using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;

/// Sets the local axes and the other end of one opening.
void setOpening(bldmodel::ZqElementsABC_t_& element, std::uint16_t n, const ZqVectorFloat_t_& x,
                const ZqVectorFloat_t_& y, std::uint16_t otherEnd);

/// Every opening at the element's single point; the other end of an opening is the next one.
class ZqPointLikeABC_t_ : public RcElementsABC_t_ {
public:
    ZqPointLikeABC_t_(std::uint32_t kind, std::uint16_t openCount, std::uint32_t mutant = 0);
    std::int32_t getPriority(const ZqVectorLong_t_& at) const override;
    std::uint16_t otherEnd(std::uint16_t open) const override;
    bool isNear(const ZqVectorLong_t_& at) const override;
    float distance(const ZqVectorLong_t_& at) const override;
    float distanceStraight(const ZqVectorLong_t_& at) const override;
    ZqVectorLong_t_ getTargetPos(bldmodel::Zq3dData_t_& data, const ZqVectorLong_t_& at) override;
};

/// One opening that ends a strand.
class ZqEndElemABC_t_ : public ZqPointLikeABC_t_ {
public:
    explicit ZqEndElemABC_t_(std::uint32_t kind, std::uint32_t mutant = 0);
};

/// A joint of two, three or four pipe ends.
class ZqLinkLikeABC_t_ : public ZqPointLikeABC_t_ {
public:
    ZqLinkLikeABC_t_(std::uint32_t kind, std::uint16_t openCount, std::uint32_t mutant = 0);
    std::int32_t getPriority(const ZqVectorLong_t_& at) const override;
    virtual bool isLinkFixed() const { return false; }
};

/// One opening, sitting on a pipe.
class ZqExtraLikeABC_t_ : public ZqPointLikeABC_t_ {
public:
    explicit ZqExtraLikeABC_t_(std::uint32_t kind, std::uint32_t mutant = 0);
    std::int32_t getPriority(const ZqVectorLong_t_& at) const override;
};

/// A straight piece between two openings, each the other's other end.
class ZqPipeLikeABC_t_ : public RcElementsABC_t_ {
public:
    explicit ZqPipeLikeABC_t_(std::uint32_t kind, std::uint32_t mutant = 0);
    std::uint16_t otherEnd(std::uint16_t open) const override;
    bool isNear(const ZqVectorLong_t_& at) const override;
    float distance(const ZqVectorLong_t_& at) const override;
    float distanceStraight(const ZqVectorLong_t_& at) const override;
};

/// A pipe-like element drawn as a cuboid.
class ZqCubeLikeABC_t_ : public ZqPipeLikeABC_t_ {
public:
    /// The cuboid's part of the stream form.
    static constexpr std::uint32_t cubeSize = 24;

    explicit ZqCubeLikeABC_t_(std::uint32_t kind, std::uint32_t mutant = 0);

    ZqVectorLong_t_ CubePos;   ///< the corner it is drawn from, internal units, global
    ZqVectorLong_t_ CubeSize;  ///< along the element's axes

    std::uint32_t io(std::istream* in, std::ostream* out, std::int16_t version) override;
    using RcElementsABC_t_::io;
};

}  // namespace pipecalc
