// Reading makers' product-data files into the catalogue of the calculation object.

#include "corelib/errors/exception.h"
#include "pipecalc/quick/valve_calc_state.h"
#include "pipecalc/vdi/valve_reader.h"

namespace pipecalc {

// `state()` runs before anything is read, so an unopened object is refused first.
void CZqValveCalc::readVDI(const QString& sPath, const QString& sHerst) {
    State& s = state();
    corelib::entryPoint(0, [&] {
        // Without the prefix the name would find this member, which takes no catalogue and no
        // callback.
        pipecalc::readVDI(*s.catalogue, sPath, sHerst,
                          [this](const QString& sHerst, int nIndexHauptI, const QString& sHauptI, int nIndexHauptII,
                                 const QString& sHauptII, int lLine) {
                              // The lambda's own `sHerst` hides the outer one: receivers get the
                              // maker that the reader reports.
                              willReadVDI(sHerst, nIndexHauptI, sHauptI, nIndexHauptII, sHauptII, lLine);
                          });
    });
}

}  // namespace pipecalc
