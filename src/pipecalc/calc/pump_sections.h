/// The sections the pumps of a net drive: each is a pair of corresponding elements, its start on the supply side
/// and its end on the return side. Found and checked in the analysis, before any size is known.
#pragma once

#include "pipecalc/calc/calc_net.h"

namespace pipecalc {

/// The element calc flags of the pump sections.
enum RcPumpSectionFlag_t_ : std::uint32_t {
    RcSection_Start = 0x200,
    RcSection_End = 0x400,
    /// A mixer whose bypass a pump drives.
    RcSection_PumpedMixer = 0x2000000,
};

/// Marks the net's own section (supply start to return start), finds and checks the section of every pump, and
/// checks that every mixer is driven or starts or ends a section. False, with message 20 for each bad pump and 55
/// for each undriven mixer, when any is not.
bool checkPumpSections(RcNet_t_& net);

/// The section of one pump: the given start and end when both are given, else the nearest mixer above the pump
/// (at most seven steps up) or, failing that, the nearest element above it that is paired both ways with its
/// corresponding element. False, with message 20, when the section is not a valid pair.
bool checkPumpSection(RcNet_t_& net, RcElementsABC_t_& pump);

}  // namespace pipecalc
