/// Openings: the connection points of an element, with the directions in which a neighbour may leave
/// them, and the fixed-size container every element owns.
#pragma once

#include "bldmodel/records/matrix.h"
#include "corelib/errors/exception.h"
#include "corelib/math/vectors.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace bldmodel {

class ZqElementsABC_t_;

/// No neighbour joined at an opening.
inline constexpr std::uint32_t ZqNoNeighbour = 0;
/// An opening number or reference that is not set.
inline constexpr std::uint16_t ZqNoOpen = 0xFFFF;

class ZqOpenPoint_t_ {
public:
    enum ZqOpenKind_t_ : std::uint32_t {
        ZqOpenKind_Point = 0x1,  ///< sits on the single point of a point-like element
        ZqOpenKind_Mark = 0x2,   ///< a mark that net kinds set on some openings
    };
    /// Bytes of one opening in the binary record.
    static constexpr std::uint32_t streamSize = 40;

    ZqVectorLong_t_ aPos;     ///< position, internal units (1/2000 m), global
    ZqVectorFloat_t_ aOpenX;  ///< the direction of the opening, a unit vector
    ZqVectorFloat_t_ aOpenY;  ///< across `aOpenX`, a unit vector; the two fix how the opening is turned
    std::uint32_t lNeighbourID = ZqNoNeighbour;  ///< element number of the neighbour joined here
    std::uint32_t eOpenKind = 0;                 ///< `ZqOpenKind_t_`
    std::uint16_t nOtherEnd = ZqNoOpen;          ///< the opening at the other end of the same element
    ZqElementsABC_t_* pNeighbour = nullptr;
    std::int16_t nNetKind = 0;         ///< the net the opening belongs to
    std::uint32_t lLinkedElemNum = 0;  ///< element number of the element the calculation links through here
    ZqElementsABC_t_* pLinkedElem = nullptr;
    std::int32_t lDefined = 0;  ///< not 0 once the calculation has defined the opening

    void setOpenKind(std::uint32_t bits) { eOpenKind |= bits; }
    std::uint32_t getOpenKind(std::uint32_t mask) const { return eOpenKind & mask; }
    bool hasNeighbour() const { return lNeighbourID != ZqNoNeighbour; }
    void resetNeighbour() {
        lNeighbourID = ZqNoNeighbour;
        pNeighbour = nullptr;
    }
    void setNeighbour(ZqElementsABC_t_* neighbour);
    /// Starts a calculation pass: the linked element is the drawn neighbour, nothing is defined yet.
    void clearVars() {
        lLinkedElemNum = lNeighbourID;
        pLinkedElem = pNeighbour;
        lDefined = 0;
    }
    /// Exchanges place, axes and neighbour; kinds, other end, net kind and the linked fields stay.
    void swap(ZqOpenPoint_t_& other);
    /// The Y axis after the element was turned by `m`.
    void calcOpenY(const ZqMatrix_t_& m);
    /// The 40-byte record. Reads when given an input.
    std::uint32_t io(std::istream* in, std::ostream* out, std::int16_t version);
};

class ZqOpenPointContainer_t_ {
public:
    enum class ErrorType { EmptyContainer = 0, OutOfRange = 1, DifferentSize = 2 };
    class Error_t_ : public corelib::ClassError<ErrorType> {
    public:
        explicit Error_t_(ErrorType type, Position where = Position::current());
    };

    explicit ZqOpenPointContainer_t_(std::uint16_t count);
    ZqOpenPointContainer_t_(const ZqOpenPointContainer_t_& other);
    /// The counts must be equal.
    ZqOpenPointContainer_t_& operator=(const ZqOpenPointContainer_t_& other);

    ZqOpenPoint_t_& operator[](std::uint16_t n) const;
    std::uint16_t getOpenCount() const { return nCount; }
    /// The count, then each opening. Reading another count re-creates the container.
    std::uint32_t io(std::istream* in, std::ostream* out, std::int16_t version);

    ZqOpenPoint_t_* begin() const { return aPoints.get(); }
    ZqOpenPoint_t_* end() const { return aPoints.get() + nCount; }

private:
    std::uint16_t nCount;
    std::unique_ptr<ZqOpenPoint_t_[]> aPoints;
};

}  // namespace bldmodel
