/*
 * Holds the connection points of an element, each with a position, two axes and a neighbour, and
 * streams them in binary form. The container has a count that is never zero and is changed only
 * through reset, which its constructor and a read of another count call. Indexing and assignment
 * check that count and throw on a mismatch.
 */
#include "bldmodel/net/open_points.h"

#include "bldmodel/net/element_base.h"
#include "bldmodel/records/byte_stream.h"

#include <algorithm>

namespace bldmodel {

// Pointer and id are set together, since only the id reaches the stream.
void ZqOpenPoint_t_::setNeighbour(ZqElementsABC_t_* neighbour) {
    pNeighbour = neighbour;
    lNeighbourID = neighbour ? neighbour->getId() : ZqNoNeighbour;
}

void ZqOpenPoint_t_::swap(ZqOpenPoint_t_& other) {
    std::swap(aPos, other.aPos);
    std::swap(aOpenX, other.aOpenX);
    std::swap(aOpenY, other.aOpenY);
    std::swap(lNeighbourID, other.lNeighbourID);
    std::swap(pNeighbour, other.pNeighbour);
}

// The old aOpenY decides which matrix column is combined with aOpenX, so it must hold a meaningful
// value before the call; the result then replaces it.
void ZqOpenPoint_t_::calcOpenY(const ZqMatrix_t_& m) {
    if (aOpenY.sameDirection(m.c1) != 0)
        aOpenY = m.c2 % aOpenX;
    else
        aOpenY = aOpenX % m.c1;
}

std::uint32_t ZqOpenPoint_t_::io(std::istream* in, std::ostream* out, std::int16_t) {
    ZQ_CHECK(in || out);
    for (auto* v : {&aPos.x, &aPos.y, &aPos.z})
        ioField(in, out, *v);
    for (auto* f : {&aOpenX.x, &aOpenX.y, &aOpenX.z, &aOpenY.x, &aOpenY.y, &aOpenY.z})
        ioField(in, out, *f);
    ioField(in, out, lNeighbourID);
    // A pointer from before the read would no longer match the id just read, so it stays null
    // until setNeighbour is called.
    if (in)
        pNeighbour = nullptr;
    return streamSize;
}

namespace {

QString textOf(ZqOpenPointContainer_t_::ErrorType type) {
    switch (type) {
    case ZqOpenPointContainer_t_::ErrorType::EmptyContainer: return "try to create empty container";
    case ZqOpenPointContainer_t_::ErrorType::OutOfRange: return "open number out of range";
    case ZqOpenPointContainer_t_::ErrorType::DifferentSize: return "try to copy container with different size";
    }
    return "ZQ_UNREACH: Unknown Error_t_::ErrorType";
}

}  // namespace

ZqOpenPointContainer_t_::Error_t_::Error_t_(ErrorType type, Position where)
    : ClassError(type, "OpenPointContainer: " + textOf(type), where) {}

ZqOpenPointContainer_t_::ZqOpenPointContainer_t_(std::uint16_t count) {
    if (count == 0)
        corelib::throwError(Error_t_(ErrorType::EmptyContainer));
    reset(count);
}

ZqOpenPointContainer_t_::ZqOpenPointContainer_t_(const ZqOpenPointContainer_t_& other)
    : ZqOpenPointContainer_t_(other.nCount) {
    std::copy(other.begin(), other.end(), begin());
}

// Assignment never resizes: the counts must match, and the check comes before the first point is
// copied.
ZqOpenPointContainer_t_& ZqOpenPointContainer_t_::operator=(const ZqOpenPointContainer_t_& other) {
    if (other.nCount != nCount)
        corelib::throwError(Error_t_(ErrorType::DifferentSize));
    std::copy(other.begin(), other.end(), begin());
    return *this;
}

void ZqOpenPointContainer_t_::reset(std::uint16_t count) {
    aInline.fill(ZqOpenPoint_t_{});
    // Above inlineCount the heap array has room for the whole count, not just for the points that
    // don't fit inline.
    aMore = count > inlineCount ? std::make_unique<ZqOpenPoint_t_[]>(count) : nullptr;
    nCount = count;
}

ZqOpenPoint_t_& ZqOpenPointContainer_t_::operator[](std::uint16_t n) const {
    if (n >= nCount)
        corelib::throwError(Error_t_(ErrorType::OutOfRange));
    return points()[n];
}

std::uint32_t ZqOpenPointContainer_t_::io(std::istream* in, std::ostream* out, std::int16_t version) {
    ZQ_CHECK(in || out);
    std::uint16_t count = nCount;
    ioField(in, out, count);
    // Only reading can make the counts differ. An equal count reads over the points in place,
    // another one first replaces them with default points.
    if (in && count != nCount) {
        if (count == 0)
            corelib::throwError(Error_t_(ErrorType::EmptyContainer));
        reset(count);
    }
    for (ZqOpenPoint_t_& point : *this)
        point.io(in, out, version);
    return 2 + ZqOpenPoint_t_::streamSize * nCount;
}

}  // namespace bldmodel
