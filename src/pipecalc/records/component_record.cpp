/*
 * Finds the pressure drop of a component and moves its record through the binary stream and XML.
 * calcPressDrop takes the product's values from the net's catalogue through findKompNenn,
 * overwriting the entered ones, and then turns a fixed drop, a loss coefficient or a kv value into
 * the drop of the whole series. The net behind pNet supplies density, rows and messages; without
 * it no row is found and the density counts as 0.
 */
#include "pipecalc/records/component_record.h"

#include "pipecalc/records/binary_io.h"
#include "pipecalc/records/valve_record.h"
#include "pipecalc/records/xml_leaves.h"
#include "pipecalc/vdi/calc_errors.h"

#include <cmath>

namespace pipecalc {

std::optional<RcKompNenn_t_> RcElementKomp_t_::findKompNenn(float size, std::int32_t elementNumber) {
    if (!pNet || !pNet->hasComponentCatalogue())
        return std::nullopt;
    std::optional<RcKompNenn_t_> row = pNet->findComponentSize(aKey, size);
    if (!row)
        pNet->message(
            RCALC_RW_KOMP_NOT_DEFINED, corelib::ZqErrKindWarning,
            {core::Variant(elementNumber), aKey.Main.text(), aKey.Sub1.text(), aKey.Sub2.text(), core::Variant(size)});
    return row;
}

float RcElementKomp_t_::calcPressDrop(std::int32_t elementNumber, const RcElementFlow& flow) {
    // Only a key with all three parts set asks the catalogue; with one part empty the entered
    // zeta, kv and pDrop stand.
    if (!aKey.Main.isEmpty() && !aKey.Sub1.isEmpty() && !aKey.Sub2.isEmpty()) {
        const float size = DN != 0 ? DN : flow.dn;
        const std::optional<RcKompNenn_t_> row = findKompNenn(size, elementNumber);
        if (!row)
            return 0;
        zeta = row->fZeta;
        kv = row->fKv;
        pDrop = row->fDrop;
        DNca = size;
    }
    const double rho = pNet ? pNet->density() : 0.0;
    if (pDrop > 0) {
        pDrCa = pDrop;
    } else if (std::fabs(zeta) > realEps) {
        // With zeta 2, density 1000 and w 0.5 this gives 2 * 1000 * 0.25 / 2 = 250 Pa; Anz 3 then
        // makes it 750.
        pDrCa = static_cast<float>(zeta * rho * flow.w * flow.w / 2);
    } else if (kv > 0 && rho > 0) {
        pDrCa = RcElementVentil_t_::calcDropFromKv(kv, flow.mass, static_cast<float>(rho));
    } else {
        if (pNet)
            pNet->message(RCALC_RW_KOMP_NO_PRESS, corelib::ZqErrKindWarning, {core::Variant(elementNumber)});
        pDrCa = 0;
    }
    pDrCa = static_cast<float>(Anz) * pDrCa;
    return pDrCa;
}

std::uint32_t RcElementKomp_t_::io(std::istream* input, std::ostream* output, std::int16_t) {
    RecordIo io(input, output);
    io.all(aKey.Main, aKey.Sub1, aKey.Sub2, DN, zeta, pDrop, kv, pDrCa, Anz).pad(2);
    io(DNca);
    return io.bytes();
}

void RcElementKomp_t_::io(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w) {
    io(r, w, true);
}

bool RcElementKomp_t_::io(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w, bool resultsHeld) {
    aKey.Main.io(r, w, "Herst");
    aKey.Sub1.io(r, w, "Grp");
    aKey.Sub2.io(r, w, "Prod");
    for (auto [name, value] : {std::pair{"DN", &DN}, {"zeta", &zeta}, {"pDrop", &pDrop}, {"kv", &kv}})
        xmlReadFloatLeaf(r, w, name, *value);
    bool read = xmlHeldFloatLeaf(r, w, "pDrCa", pDrCa, resultsHeld);
    xmlReadUShortLeaf(r, w, "Anz", Anz);
    // The call stands left of || so that DNca is still processed when pDrCa was already read.
    read = xmlHeldFloatLeaf(r, w, "DNca", DNca, resultsHeld) || read;
    return read;
}

}  // namespace pipecalc
