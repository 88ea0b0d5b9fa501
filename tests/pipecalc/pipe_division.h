/// A pipe along x divided by a two-way joint, as the editor divides a pipe where a fitting is put on its middle.
#pragma once

#include "bldmodel/net_fixture.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"

namespace pipecalc_tests {

/// Puts a two-way joint at `x` on `pipe`, which runs along x, and divides the pipe there; the new second half, or
/// null when the division made none.
inline pipecalc::RcRR_t_* divideAlongX(bldmodel::testing::NetWindow& window, pipecalc::RcRR_t_& pipe, std::int32_t x) {
    using bldmodel::ZqVectorLong_t_;
    auto* joint = new pipecalc::RcRGLA_t_();
    joint->setId(window.document.getNewId());
    joint->open(0).aPos = ZqVectorLong_t_(x, 0, 0);
    joint->open(1).aPos = ZqVectorLong_t_(x, 0, 0);
    joint->open(0).aOpenX = {1, 0, 0};
    joint->open(1).aOpenX = {-1, 0, 0};
    window.container.elements().add(joint);
    pipe.tie(window.document.netEditing().targets(), nullptr, window.document.netEditing(),
             bldmodel::ZqFoundOpen_t_::ZqOpening_Division, ZqVectorLong_t_(x, 0, 0), joint, nullptr);
    return dynamic_cast<pipecalc::RcRR_t_*>(
        window.container.elements().getElem(window.container.elements().getMaxId()));
}

}  // namespace pipecalc_tests
