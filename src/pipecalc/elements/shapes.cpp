#include "pipecalc/elements/shapes.h"

#include "pipecalc/records/binary_io.h"

namespace pipecalc {
namespace {

using Base = bldmodel::ZqElementsABC_t_;

}  // namespace

void setOpening(Base& element, std::uint16_t n, const ZqVectorFloat_t_& x, const ZqVectorFloat_t_& y,
                std::uint16_t otherEnd) {
    bldmodel::ZqOpenPoint_t_& opening = element.open(n);
    opening.aOpenX = x;
    opening.aOpenY = y;
    opening.nOtherEnd = otherEnd;
}

ZqPointLikeABC_t_::ZqPointLikeABC_t_(std::uint32_t kind, std::uint16_t openCount, std::uint32_t mutant)
    : RcElementsABC_t_(kind, openCount, mutant) {
    for (std::uint16_t i = 0; i < openCount; ++i) {
        open(i).setOpenKind(bldmodel::ZqOpenPoint_t_::ZqOpenKind_Point);
        open(i).nOtherEnd = static_cast<std::uint16_t>((i + 1) % openCount);
    }
    setWorkFlag(ZqWork_PointLike);
}

std::int32_t ZqPointLikeABC_t_::getPriority(const ZqVectorLong_t_&) const {
    return 5;
}

std::uint16_t ZqPointLikeABC_t_::otherEnd(std::uint16_t n) const {
    if (n >= getOpenCount())
        ZQ_UNREACH("unknown open");
    return open(n).nOtherEnd;
}

bool ZqPointLikeABC_t_::isNear(const ZqVectorLong_t_& at) const {
    return isNearPoint(open(0).aPos, at, nearDistance);
}

float ZqPointLikeABC_t_::distance(const ZqVectorLong_t_& at) const {
    return distancePoint(open(0).aPos, at);
}

float ZqPointLikeABC_t_::distanceStraight(const ZqVectorLong_t_& at) const {
    return distancePoint(open(0).aPos, at);
}

ZqVectorLong_t_ ZqPointLikeABC_t_::getTargetPos(bldmodel::Zq3dData_t_&, const ZqVectorLong_t_&) {
    return open(0).aPos;
}

ZqEndElemABC_t_::ZqEndElemABC_t_(std::uint32_t kind, std::uint32_t mutant) : ZqPointLikeABC_t_(kind, 1, mutant) {
    setOpening(*this, 0, {-1, 0, 0}, {0, 1, 0}, 0);
    setWorkFlag(ZqWork_End);
}

ZqLinkLikeABC_t_::ZqLinkLikeABC_t_(std::uint32_t kind, std::uint16_t openCount, std::uint32_t mutant)
    : ZqPointLikeABC_t_(kind, openCount, mutant) {
    setWorkFlag(ZqWork_Link);
}

std::int32_t ZqLinkLikeABC_t_::getPriority(const ZqVectorLong_t_&) const {
    return 6;
}

ZqExtraLikeABC_t_::ZqExtraLikeABC_t_(std::uint32_t kind, std::uint32_t mutant) : ZqPointLikeABC_t_(kind, 1, mutant) {
    setWorkFlag(ZqWork_Extra);
}

std::int32_t ZqExtraLikeABC_t_::getPriority(const ZqVectorLong_t_&) const {
    return 7;
}

ZqPipeLikeABC_t_::ZqPipeLikeABC_t_(std::uint32_t kind, std::uint32_t mutant) : RcElementsABC_t_(kind, 2, mutant) {
    setOpening(*this, 0, {1, 0, 0}, {0, 1, 0}, 1);
    setOpening(*this, 1, {-1, 0, 0}, {0, -1, 0}, 0);
}

std::uint16_t ZqPipeLikeABC_t_::otherEnd(std::uint16_t n) const {
    if (n > 1)
        ZQ_UNREACH("unknown open");
    return n == 0 ? 1 : 0;
}

bool ZqPipeLikeABC_t_::isNear(const ZqVectorLong_t_& at) const {
    return isNearLine(open(0).aPos, open(1).aPos, at);
}

float ZqPipeLikeABC_t_::distance(const ZqVectorLong_t_& at) const {
    return distanceLine(open(0).aPos, open(1).aPos, at);
}

float ZqPipeLikeABC_t_::distanceStraight(const ZqVectorLong_t_& at) const {
    return distanceStraightLine(open(0).aPos, open(1).aPos, at);
}

ZqCubeLikeABC_t_::ZqCubeLikeABC_t_(std::uint32_t kind, std::uint32_t mutant)
    : ZqPipeLikeABC_t_(kind, mutant), CubePos(0, 0, 0), CubeSize(0, 0, 0) {
    setWorkFlag(ZqWork_Cube);
}

std::uint32_t ZqCubeLikeABC_t_::io(std::istream* pI, std::ostream* pO, std::int16_t version) {
    const std::uint32_t common = RcElementsABC_t_::io(pI, pO, version);
    RecordIo io(pI, pO);
    io.all(CubePos.x, CubePos.y, CubePos.z, CubeSize.x, CubeSize.y, CubeSize.z);
    return common + io.bytes();
}

}  // namespace pipecalc
