/// The findings of the balance, as messages with the module code and the severity that belong to their number.
#pragma once

#include "corelib/messages/frame.h"
#include "energycalc/data/building.h"

namespace energycalc {

void report(corelib::ZqFrame_t_& frame, EvCalcError_t_ number, core::Variant::Array fields);

/// `details` follow the component's variant, facade and row number.
void report(corelib::ZqFrame_t_& frame, EvCalcError_t_ number, const EvBauteil_t_& component,
            const core::Variant::Array& details = {});

}  // namespace energycalc
