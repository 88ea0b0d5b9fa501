// Reading makers' product-data files into the catalogue of the calculation object.

#include "corelib/errors/exception.h"
#include "pipecalc/server/calc_state.h"
#include "pipecalc/vdi/valve_reader.h"

namespace pipecalc {

// Progress goes out on two channels: the willReadVDI callback when one is set, and the event in
// every case.
void CZqCalc::readVDI(const QString& sPath, const QString& sHerst) {
    State& s = state();
    const WillReadVdi tell = [this](const QString& herst, int indexI, const QString& hauptI, int indexII,
                                    const QString& hauptII, int line) {
        if (willReadVDI)
            willReadVDI(herst, indexI, hauptI, indexII, hauptII, line);
        // The event takes both indexes as 16-bit integers, while the callback above gets the full
        // int.
        events_.fireWillReadVDI(herst, static_cast<std::int16_t>(indexI), hauptI, static_cast<std::int16_t>(indexII),
                                hauptII, line);
    };
    // The state must already hold a catalogue, since it is dereferenced here.
    corelib::entryPoint(0, [&] { pipecalc::readVDI(*s.catalogue, sPath, sHerst, tell); });
}

}  // namespace pipecalc
