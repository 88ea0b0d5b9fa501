/// The calculation record of a pump: the product, the head the user gives and the section it serves, and what the
/// pump sizing finds. Pressures Pa, mass flow kg/s; section ends are element numbers of the same net.
#pragma once

#include "pipecalc/records/net_access.h"

#include <iosfwd>

namespace corelib {
class CZqSaxRead;
class CZqSaxWrite;
}  // namespace corelib

namespace pipecalc {

class RcElementPumpe_t_ {
public:
    enum : std::uint16_t { isFix = 0x1, HasZeroHead = 0x2, FirstBelowGenerator = 0x4 };
    static constexpr std::uint32_t streamSize = 45;

    RcElementPumpe_t_() = default;
    RcElementPumpe_t_(const RcElementPumpe_t_&) = default;
    RcElementPumpe_t_& operator=(const RcElementPumpe_t_&) = default;
    virtual ~RcElementPumpe_t_() = default;

    corelib::ZqSub2Key_t_ aKey;  ///< maker, product; the third code stays blank
    std::uint16_t nFlags = 0;    ///< `isFix`: runs at the given head; the other bits are the sizing's
    float p = 0;                 ///< given head (the pressure the pump delivers), Pa
    float pNull = 0;             ///< head at zero flow, Pa
    // The section the pump serves, by element numbers: as the sizing found it, and as the user gave it.
    std::int32_t StCa = 0;   ///< first element found, element number
    std::int32_t EnCa = 0;   ///< last element found, element number
    std::int32_t Start = 0;  ///< first element given, element number; 0 none
    std::int32_t End = 0;    ///< last element given, element number; 0 none
    float mCa = 0;           ///< mass flow found, kg/s
    float pCa = 0;           ///< head found, Pa

    RcNetAccess* pNet = nullptr;
    std::int32_t lElemNr = 0;  ///< the owning element's number, for the messages

    std::uint16_t getFlag(std::uint16_t bits) const { return nFlags & bits; }
    void setFlag(std::uint16_t bits) { nFlags |= bits; }
    void clearFlag(std::uint16_t bits) { nFlags &= static_cast<std::uint16_t>(~bits); }
    /// A pump raises the pressure: its drop is the negated head found.
    float getNegHead() const { return -pCa; }
    void resetResults();

    std::uint32_t io(std::istream* input, std::ostream* output, std::int16_t version = 0);
    virtual void io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer);
    /// The same, with the section, mass flow and head found written empty where the element holding the record
    /// holds no results; true when one of them was read with a value.
    bool io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, bool resultsHeld);
};

}  // namespace pipecalc
