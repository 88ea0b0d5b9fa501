/*
 * Resets a pump's sizing results and carries its record through two stored forms, a binary stream
 * and XML. The XML overload without a flag forwards to the full one as if results were held.
 */
#include "pipecalc/records/pump_record.h"

#include "pipecalc/records/binary_io.h"
#include "pipecalc/records/xml_leaves.h"

namespace pipecalc {

// StCa, EnCa and the other flag bits keep their values here.
void RcElementPumpe_t_::resetResults() {
    mCa = pCa = 0;
    clearFlag(FirstBelowGenerator);
}

std::uint32_t RcElementPumpe_t_::io(std::istream* input, std::ostream* output, std::int16_t) {
    RecordIo io(input, output);
    // Field order and padding are the stored layout; changing either would misread existing
    // streams.
    io.all(aKey.Main, aKey.Sub1, aKey.Sub2, nFlags).pad(2);
    io.all(p, pNull, StCa, EnCa, Start, End, mCa, pCa);
    return io.bytes();
}

void RcElementPumpe_t_::io(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w) {
    io(r, w, true);
}

bool RcElementPumpe_t_::io(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w, bool resultsHeld) {
    aKey.Main.io(r, w, "Herst");
    aKey.Sub1.io(r, w, "Prod");
    xmlFlagLeaf(r, w, "isFix", nFlags, isFix);
    xmlReadFloatLeaf(r, w, "p", p);
    xmlReadFloatLeaf(r, w, "pNull", pNull);
    // Given before found here, found before given in the stream.
    xmlReadLongLeaf(r, w, "Start", Start);
    xmlReadLongLeaf(r, w, "End", End);
    // A section nobody found is written as none, element 0.
    xmlHeldLongLeaf(r, w, "StCa", StCa, resultsHeld, 0);
    xmlHeldLongLeaf(r, w, "EnCa", EnCa, resultsHeld, 0);
    bool read = xmlHeldFloatLeaf(r, w, "mCa", mCa, resultsHeld);
    // The leaf call stands left of || so that it runs even when mCa was already read with a value.
    read = xmlHeldFloatLeaf(r, w, "pCa", pCa, resultsHeld) || read;
    return read;
}

}  // namespace pipecalc
