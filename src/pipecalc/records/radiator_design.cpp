/*
 * Fills a consumer record from the room heating design. The calculation mode decides first:
 * outside the two Radcor modes the product data is blanked and the source is not asked. Otherwise
 * the radiator is looked up, and its room totals are split per radiator before they are stored.
 */
#include "pipecalc/records/radiator_design.h"

#include "pipecalc/vdi/calc_errors.h"

namespace pipecalc {

void applyRadiatorDesign(RcElementHk_t_& hk, const RcRadiatorDesignSource* source,
                         const corelib::ZqRaumNrTeile_t_& room, const corelib::ZqFixedString_t_<3>& radiator,
                         std::int32_t elementNumber) {
    if (hk.CaMod != RcRadcorMode_power_Radcor && hk.CaMod != RcRadcorMode_power_Radcor_DIN) {
        hk.dim = {};
        hk.Herst = corelib::ZqFixedString_t_<3>();
        hk.Prod = corelib::ZqFixedString_t_<3>();
        hk.typ = corelib::ZqFixedString_t_<20>();
        hk.nGl = 0;
        return;
    }
    const std::optional<RcRadiatorDesign> design = source ? source->find(room, radiator) : std::nullopt;
    // The record is still untouched at this point, so a failed lookup leaves the entered values in
    // force.
    if (!design) {
        if (hk.pNet)
            hk.pNet->message(RCALC_RW_HKNR_NOT_DEFINED, corelib::ZqErrKindWarning,
                             {core::Variant(elementNumber), room.Buil.text(), room.Flor.text(), room.Unit.text(),
                              room.Room.text(), radiator.text()});
        return;
    }
    // A count of zero or less is taken as one radiator, which keeps the divisions below defined.
    const double count = design->count > 0 ? design->count : 1;
    double demand = design->Qdesign / count;
    // The DIN mode takes the surcharge out again: 2300 W for 2 radiators is 1150 W each, and at 15
    // % surcharge 1000 W remain.
    if (hk.CaMod == RcRadcorMode_power_Radcor_DIN)
        demand /= 1 + source->surcharge() / 100.0;
    hk.Qbed = static_cast<float>(demand);
    hk.Qnorm = static_cast<float>(design->Qnorm / count);
    hk.tRaum = design->tRoom;
    hk.zeta = design->zeta;
    hk.HkEx = design->exponent;
    hk.Ken = design->ident;
    hk.dim = design->size;
    hk.Herst = design->maker;
    hk.Prod = design->product;
    hk.typ = design->type;
    hk.nGl = design->sections;
    hk.gHk = design->weight;
    hk.Vwas = design->water;
    switch (design->kind) {
    case 0: hk.Art = RcHkArt_Glieder; break;
    case 1: hk.Art = RcHkArt_Platten; break;
    case 2: hk.Art = RcHkArt_Konvektor; break;
    default: hk.Art = RcHkArt_Undef; break;
    }
}

}  // namespace pipecalc
