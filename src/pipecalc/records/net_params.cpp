/*
 * Transfers a net's parameters and totals in a fixed binary order and as named XML leaves. In both
 * forms one routine serves reading and writing, so the order of the calls is the format itself.
 * The binary form stores the switches as one 16-bit field; the XML form splits them into a mode
 * leaf and separate 1/0 leaves. The longest XML overload also decides which totals are written
 * empty and reports whether one was read with a value.
 */
#include "pipecalc/records/net_params.h"

#include "corelib/errors/exception.h"
#include "corelib/xml/reader.h"
#include "pipecalc/records/binary_io.h"
#include "pipecalc/records/xml_keys.h"
#include "pipecalc/records/xml_leaves.h"

namespace pipecalc {
namespace {

const QString& key(RcXmlName_t_ name) {
    return *pipeNetXmlName(name);
}

// Carries one bit of nFlags as a short: written as 1 or 0, and on reading set by any value other
// than 0. The other bits stay as they are.
void switchLeaf(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w, RcXmlName_t_ name, RcNetParams_t_& net,
                std::uint32_t bit) {
    std::int16_t value = net.getFlag(bit) ? std::int16_t{1} : std::int16_t{0};
    xmlReadShortLeaf(r, w, key(name), value);
    if (r)
        net.setFlag(bit, value != 0);
}

}  // namespace

std::uint32_t RcNetParams_t_::io(std::istream* pI, std::ostream* pO) {
    RecordIo io(pI, pI ? nullptr : pO);
    auto flags = static_cast<std::uint16_t>(nFlags);
    io(flags).pad(2);
    // Only the lower half comes from the stream, so the upper 16 bits in memory are kept:
    // 0x00010025 with 0x0002 read becomes 0x00010002.
    if (pI)
        nFlags = (nFlags & 0xFFFF0000U) | flags;
    io.all(tVor, tRue, keyMedium.Main, sMedium);
    io.all(pRef, pLuft, xpMin, xpMax, Zkes, pAkes, tRca, Qbed, Qver, Vwas, Vhk, gRohr, gHk, mReal, mIdeal, pDiff, pKes);
    return io.bytes();
}

void RcNetParams_t_::io(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w) {
    io(r, w, true);
}

bool RcNetParams_t_::io(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w, bool resultsHeld, bool realHeld,
                        bool returnTempHeld, bool* returnTempRead) {
    keyMedium.Main.io(r, w, key(RcXmlName_MeId));
    sMedium.io(r, w, key(RcXmlName_MeNa));
    xmlReadFloatLeaf(r, w, key(RcXmlName_tVor), tVor);
    xmlReadFloatLeaf(r, w, key(RcXmlName_tRue), tRue);
    std::int32_t mode = getFlag(RcNet_Ideal) ? RcCalcMode_Ideal : RcCalcMode_Real;
    // A branch without the mode reads as the real mode; the leaves after it are read as they come.
    if (r && !(r->testLeave() && r->getCurLeaveName() == key(RcXmlName_CaMod)))
        mode = RcCalcMode_Real;
    else
        xmlReadLongLeaf(r, w, key(RcXmlName_CaMod), mode);
    // Ideal and Real exclude each other, so setting one clears the other; a mode other than 0 or 1
    // ends in ZQ_UNREACH.
    if (r) {
        if (mode == RcCalcMode_Real) {
            setFlag(RcNet_Real);
            setFlag(RcNet_Ideal, false);
        } else if (mode == RcCalcMode_Ideal) {
            setFlag(RcNet_Ideal);
            setFlag(RcNet_Real, false);
        } else {
            ZQ_UNREACH("unknown RcCalcMode_t_");
        }
    }
    switchLeaf(r, w, RcXmlName_Einst, *this, RcNet_Presetting);
    switchLeaf(r, w, RcXmlName_Qver, *this, RcNet_HeatLoss);
    switchLeaf(r, w, RcXmlName_Reduz, *this, RcNet_Reduction);
    xmlReadLongLeaf(r, w, key(RcXmlName_pRef), pRef);
    for (auto [name, value] : {std::pair{RcXmlName_pLuft, &pLuft},
                               {RcXmlName_xpMin, &xpMin},
                               {RcXmlName_xpMax, &xpMax},
                               {RcXmlName_Zkes, &Zkes},
                               {RcXmlName_pAkes, &pAkes}})
        xmlReadFloatLeaf(r, w, key(name), *value);
    bool read = false;
    for (auto [name, value] : {std::pair{RcXmlName_tRca, &tRca},
                               {RcXmlName_Qbed, &Qbed},
                               {RcXmlName_Qver, &Qver},
                               {RcXmlName_Vwas, &Vwas},
                               {RcXmlName_Vhk, &Vhk},
                               {RcXmlName_gRohr, &gRohr},
                               {RcXmlName_gHk, &gHk},
                               {RcXmlName_mReal, &mReal},
                               {RcXmlName_mIdeal, &mIdeal},
                               {RcXmlName_pDiff, &pDiff},
                               {RcXmlName_pKes, &pKes}}) {
        // Comparing addresses picks out the two totals with a condition of their own: mReal also
        // needs realHeld and tRca also needs returnTempHeld; the other nine follow resultsHeld
        // alone.
        const bool held = resultsHeld && (realHeld || value != &mReal) && (returnTempHeld || value != &tRca);
        const bool found = xmlHeldFloatLeaf(r, w, key(name), *value, held);
        if (value == &tRca && returnTempRead)
            *returnTempRead = found;
        read = found || read;
    }
    return read;
}

}  // namespace pipecalc
