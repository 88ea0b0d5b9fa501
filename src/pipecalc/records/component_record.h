/// The calculation record of a component (a fitting that is neither pipe nor valve): the product, the values the
/// user enters and the drop found. Pressures Pa, kv m³/s, sizes m.
#pragma once

#include "pipecalc/records/net_access.h"

#include <iosfwd>

namespace corelib {
class CZqSaxRead;
class CZqSaxWrite;
}  // namespace corelib

namespace pipecalc {

class RcElementKomp_t_ {
public:
    static constexpr std::uint32_t streamSize = 37;

    RcElementKomp_t_() = default;
    RcElementKomp_t_(const RcElementKomp_t_&) = default;
    RcElementKomp_t_& operator=(const RcElementKomp_t_&) = default;
    virtual ~RcElementKomp_t_() = default;

    corelib::ZqSub2Key_t_ aKey;  ///< maker, group, product
    float DN = 0;                ///< nominal size as entered, m; 0: the element's nominal size
    float zeta = 0;              ///< loss coefficient, without unit
    float pDrop = 0;             ///< pressure drop as entered, Pa
    float kv = 0;                ///< kv value, m³/s
    float pDrCa = 0;             ///< pressure drop found, Pa
    std::uint16_t Anz = 1;       ///< equal components in series, count
    float DNca = 0;              ///< nominal size used for the catalogue, m

    RcNetAccess* pNet = nullptr;

    void resetResults() { pDrCa = DNca = 0; }
    /// The catalogue row of the product for this size; warning 44 when the net's catalogue lacks it.
    std::optional<RcKompNenn_t_> findKompNenn(float size, std::int32_t elementNumber);
    /// The drop of all `Anz` components: entered, else by ζ, else by kv; warning 27 without any.
    float calcPressDrop(std::int32_t elementNumber, const RcElementFlow& flow);

    std::uint32_t io(std::istream* input, std::ostream* output, std::int16_t version = 0);
    virtual void io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer);
    /// The same, with the drop and the size found written empty where the element holding the record holds no
    /// results; true when one of them was read with a value.
    bool io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, bool resultsHeld);
};

}  // namespace pipecalc
