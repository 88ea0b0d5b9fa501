/*
 * Compares the driver on combs with valves, one ten times the other.
 */
#include "comb.h"

namespace {

const bench::Ratio calculating("pipe net: read, analyse and calculate 2,000 : 200 radiators", 15,
                               pipecalc_bench::driverOnComb(2000, true), pipecalc_bench::driverOnComb(200, true));

}  // namespace
