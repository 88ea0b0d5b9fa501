/*
 * Works out a consumer's return temperature and pressure drop and stores its record as a binary
 * stream or XML. calcReturnTemp turns the heat demand into a log mean temperature difference, and
 * solveReturnTemp searches for the return temperature that yields it. The supply temperature tVca
 * must be set before that. Range violations go to the net as messages, if there is one, and the
 * calculation carries on with the value as it is.
 */
#include "pipecalc/records/radiator_record.h"

#include "pipecalc/records/binary_io.h"
#include "pipecalc/records/xml_leaves.h"
#include "pipecalc/vdi/calc_errors.h"

#include <cmath>

namespace pipecalc {
namespace {

/// The standard state 90/70 °C in a room of 20 °C: its log mean temperature difference, K.
const double standardDTln = 20.0 / std::log(1.4);
// Serves both as the tolerance on the temperature difference and as the distance the search keeps
// from its two ends.
constexpr double bisectionStop = 0.001;  ///< K

bool near(float a, float b) {
    return std::fabs(static_cast<double>(a) - b) <= realEps;
}

}  // namespace

void RcElementHk_t_::resetResults() {
    tVca = tRca = mCa = QnorC = Qeff = Ant = p = 0;
}

// Compares what is entered, not the results; type text, dimensions, weight, maker and product are
// left out too.
int RcElementHk_t_::hasSameData(const RcElementHk_t_& o) const {
    const bool same = CaMod == o.CaMod && near(m, o.m) && near(Qbed, o.Qbed) && near(Qnorm, o.Qnorm) &&
                      near(tDel, o.tDel) && near(tVor, o.tVor) && near(tRue, o.tRue) && near(HkEx, o.HkEx) &&
                      near(tRaum, o.tRaum) && near(zeta, o.zeta) && near(pAdd, o.pAdd) && nFlags == o.nFlags &&
                      Art == o.Art && Ken == o.Ken;
    return same ? 2 : 1;
}

void RcElementHk_t_::report(std::int32_t number, float value) const {
    if (pNet)
        pNet->message(number, corelib::ZqErrKindError, {core::Variant(lElemNr), core::Variant(value)});
}

// The value is returned unchanged even when it is reported, so callers must not expect it to be
// clamped.
float RcElementHk_t_::getMassIn() const {
    if (m < -1e10F || m > 1e10F)
        report(RCALC_RE_MASS_OUT_OF_RANGE, m);
    return m;
}

float RcElementHk_t_::getTempAir() const {
    if (tRaum < -273.0F || tRaum > 300.0F)
        report(RCALC_RE_TEMP_OUT_OF_RANGE, tRaum);
    return tRaum;
}

void RcElementHk_t_::calcReturnTemp() {
    if (CaMod < RcRadcorMode_power_room_temp || CaMod > RcRadcorMode_power_Radcor_DIN)
        return;
    bool failed = true;
    // Each of the three enters the power below as base, divisor or exponent. If one is not
    // positive, tRca keeps its old value and the error is given.
    if (Qnorm > 0 && HkEx > 0 && Qbed > 0) {
        // Inverts the output curve Qbed/Qnorm = (dTln/standard dTln)^HkEx. At half the standard
        // output and an exponent of 1.3 the factor is 0.5^(1/1.3), about 0.587, so 59.44 K becomes
        // about 34.9 K.
        const double dTln = standardDTln * std::pow(static_cast<double>(Qbed) / Qnorm, 1.0 / HkEx);
        tRca = static_cast<float>(solveReturnTemp(tVca, dTln));
        // tRca is already stored here, so a spread below 1 K is reported but the value remains in
        // the record.
        failed = std::fabs(static_cast<double>(tVca) - tRca) < 1.0;
    }
    if (failed && pNet)
        pNet->message(RCALC_RW_HK_REAL_PARAM, corelib::ZqErrKindError, {core::Variant(lElemNr)});
}

double RcElementHk_t_::solveReturnTemp(double ts, double dT) const {
    // Read once, outside the loop, so a room temperature out of range is reported once per search.
    const double tr = getTempAir();
    // Starting just inside room and supply temperature keeps the logarithm away from a zero
    // divisor and from log(1) = 0.
    double low = tr + bisectionStop;
    double high = ts - bisectionStop;
    double h = (low + high) / 2;
    // The spread shrinks the log mean difference monotonically, so bisection on the return temperature converges;
    // the step cap only guards against inputs that are no numbers.
    for (int step = 0; step < 200; ++step) {
        h = (low + high) / 2;
        // Check with the standard state: supply 90, return 70, room 20 gives 20 / ln(70/50) =
        // 59.44 K. A positive f means the mean difference is too large, so the return must be
        // lower.
        const double f = (ts - h) / std::log((ts - tr) / (h - tr)) - dT;
        if (f > 0)
            high = h;
        else
            low = h;
        // Nearness to an end also stops the search: a dT above ts - tr has no solution, h then
        // runs up to the supply, and calcReturnTemp reports the missing spread.
        if (std::fabs(f) <= bisectionStop || std::fabs(h - ts) <= 2 * bisectionStop ||
            std::fabs(h - tr) <= 2 * bisectionStop || !std::isfinite(f))
            break;
    }
    return h;
}

// Without a net the density counts as 0 and pAdd alone remains. With zeta 2.5, density 1000 and w
// 0.2 the first term is 50 Pa.
float RcElementHk_t_::calcPressDrop(const RcElementFlow& flow) {
    const double rho = pNet ? pNet->density() : 0.0;
    p = static_cast<float>(zeta * rho * flow.w * flow.w / 2 + pAdd);
    return p;
}

std::uint32_t RcElementHk_t_::io(std::istream* input, std::ostream* output, std::int16_t) {
    RecordIo io(input, output);
    // The two padding bytes follow the 16-bit flags and are part of the stored layout, as is the
    // field order.
    io.all(CaMod, m, Qbed, Qnorm, tDel, tVor, tRue, HkEx, tRaum, zeta, pAdd, nFlags).pad(2);
    io.all(Art, Ken, tVca, tRca, mCa, typ, QnorC, Qeff, Ant, dim.x, dim.y, dim.z, gHk, Fl, Vwas, nGl, Herst, Prod, p);
    return io.bytes();
}

void RcElementHk_t_::io(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w) {
    io(r, w, true);
}

bool RcElementHk_t_::io(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w, bool resultsHeld) {
    // The XML leaf works on an unsigned value, so the signed field goes through a copy. The copy
    // back also runs when writing and then changes nothing.
    auto mode = static_cast<std::uint32_t>(CaMod);
    xmlReadULongLeaf(r, w, "CaMod", mode);
    CaMod = static_cast<std::int32_t>(mode);
    for (auto [name, value] : {std::pair{"m", &m},
                               {"Qbed", &Qbed},
                               {"Qnorm", &Qnorm},
                               {"tDel", &tDel},
                               {"tVor", &tVor},
                               {"tRue", &tRue},
                               {"HkEx", &HkEx},
                               {"tRaum", &tRaum},
                               {"zeta", &zeta},
                               {"pAdd", &pAdd}})
        xmlReadFloatLeaf(r, w, name, *value);
    xmlFlagLeaf(r, w, "isRes", nFlags, isRes);
    auto art = static_cast<std::uint32_t>(Art);
    auto ken = static_cast<std::uint32_t>(Ken);
    xmlReadULongLeaf(r, w, "Art", art);
    xmlReadULongLeaf(r, w, "Ken", ken);
    Art = static_cast<std::int32_t>(art);
    Ken = static_cast<std::int32_t>(ken);
    bool read = false;
    // Calling the leaf before || read keeps every result processed after one was found.
    for (auto [name, value] : {std::pair{"tVca", &tVca}, {"tRca", &tRca}, {"mCa", &mCa}})
        read = xmlHeldFloatLeaf(r, w, name, *value, resultsHeld) || read;
    typ.io(r, w, "typ");
    for (auto [name, value] : {std::pair{"QnorC", &QnorC}, {"Qeff", &Qeff}, {"Ant", &Ant}})
        read = xmlHeldFloatLeaf(r, w, name, *value, resultsHeld) || read;
    xmlBeginBranch(r, w, "dim");
    xmlReadFloatLeaf(r, w, "x", dim.x);
    xmlReadFloatLeaf(r, w, "y", dim.y);
    xmlReadFloatLeaf(r, w, "z", dim.z);
    xmlEndBranch(r, w);
    xmlReadFloatLeaf(r, w, "gHk", gHk);
    xmlReadFloatLeaf(r, w, "Fl", Fl);
    xmlReadFloatLeaf(r, w, "Vwas", Vwas);
    xmlReadShortLeaf(r, w, "nGl", nGl);
    Herst.io(r, w, "Herst");
    Prod.io(r, w, "Prod");
    return xmlHeldFloatLeaf(r, w, "p", p, resultsHeld) || read;
}

}  // namespace pipecalc
