/*
 * Gathers the makers in use, from the basket where its table is bound and otherwise from the net,
 * or melts the catalogue down to the keys gathered by earlier calls.
 */
#include "pipecalc/objects/elem_list_object.h"
#include "pipecalc/server/calc.h"
#include "pipecalc/server/calc_state.h"
#include "pipecalc/vdi/catalogue_melt.h"

namespace pipecalc {

void CZqCalc::meltCatalog(corelib::CZqUsedKeys_t_& aUsedKeys, bool bMelt) {
    State& s = state();
    corelib::entryPoint(0, [&] {
        if (bMelt)
            pipecalc::meltCatalog(*s.catalogue, aUsedKeys);
        else if (const corelib::RecordsetPtr& basket = s.table(RvTable::Warenkorb))
            collectMakers(aUsedKeys, basketMakers(*basket));
        else
            collectMakers(aUsedKeys, netMakers(net()));
    });
}

}  // namespace pipecalc
