/// The radiator design that the room heating module keeps, as a pipe-net calculation may read it. That module is
/// not part of this system: the caller of a calculation hands in a source, or none.
#pragma once

#include "corelib/text/room_number.h"
#include "pipecalc/records/radiator_record.h"

#include <optional>

namespace pipecalc {

/// One radiator of the design, found by room number and radiator number.
struct RcRadiatorDesign {
    float Qdesign = 0;       ///< design heat of the room's radiators, W
    std::int32_t count = 1;  ///< radiators in the room
    float Qnorm = 0;         ///< standard output of the room's radiators, W
    float tRoom = 0;         ///< room temperature, °C
    float zeta = 0;          ///< loss coefficient of the radiator, without unit
    float exponent = 0;      ///< radiator exponent n of the output curve, without unit
    std::int32_t kind = 0;   ///< 0 sectional, 1 panel, 2 convector
    std::int32_t ident = 0;  ///< radiator identifier, a catalogue number
    RcSize_t_ size;          ///< mm
    corelib::ZqFixedString_t_<3> maker;
    corelib::ZqFixedString_t_<3> product;
    corelib::ZqFixedString_t_<20> type;
    std::int16_t sections = 0;  ///< number of sections
    float weight = 0;           ///< empty weight, kg
    float water = 0;            ///< water volume, m³
};

class RcRadiatorDesignSource {
public:
    virtual ~RcRadiatorDesignSource() = default;
    virtual std::optional<RcRadiatorDesign> find(const corelib::ZqRaumNrTeile_t_& room,
                                                 const corelib::ZqFixedString_t_<3>& radiator) const = 0;
    /// The project's surcharge, %.
    virtual float surcharge() const = 0;
};

/// A consumer in one of the modes by radiator characteristic takes its data from the design; without a source or
/// without its radiator there it keeps its own and warning 43 is given. Other modes drop the product data.
void applyRadiatorDesign(RcElementHk_t_& record, const RcRadiatorDesignSource* source,
                         const corelib::ZqRaumNrTeile_t_& room, const corelib::ZqFixedString_t_<3>& radiator,
                         std::int32_t elementNumber);

}  // namespace pipecalc
