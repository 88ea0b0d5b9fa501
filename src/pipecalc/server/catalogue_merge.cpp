#include "pipecalc/server/calc.h"
#include "pipecalc/server/calc_state.h"
#include "pipecalc/vdi/catalogue_melt.h"

namespace pipecalc {

void CZqCalc::meltCatalog(corelib::CZqUsedKeys_t_& aUsedKeys, bool bMelt) {
    State& s = state();
    corelib::entryPoint(0, [&] {
        if (bMelt)
            pipecalc::meltCatalog(*s.catalogue, aUsedKeys);
        else
            collectMakers(aUsedKeys, basketMakers(*s.table(RvTable::Warenkorb)));
    });
}

}  // namespace pipecalc
