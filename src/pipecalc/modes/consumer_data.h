/// What a host hands to a consumer placing mode before the user clicks: the consumer's size, room, number and
/// product. A mode that places consumers takes these data through `RcConsumerPlacing`.
#pragma once

#include "corelib/math/vectors.h"
#include "corelib/text/room_number.h"

namespace pipecalc {

struct RcConsumerData {
    corelib::ZqVectorFloat_t_ size;  ///< length, thickness, height, m
    corelib::ZqRaumNrTeile_t_ room;
    corelib::ZqFixedString_t_<3> radiator;
    std::int32_t art = 0;  ///< `RcHkArt_t_`
    std::int32_t members = 0;
    corelib::ZqFixedString_t_<3> maker;
    corelib::ZqFixedString_t_<3> product;
    corelib::ZqFixedString_t_<20> type;
    bool withAdd = false;
    bool withSize = false;
};

class RcConsumerPlacing {
public:
    virtual ~RcConsumerPlacing() = default;
    /// The mode marks its placing data as present.
    virtual void setConsumerData(const RcConsumerData& data) = 0;
};

}  // namespace pipecalc
