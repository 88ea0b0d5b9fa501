/// What an opened calculation object holds beside its valve catalogue; shared by the files that implement its
/// members.
#pragma once

#include "bldmodel/document/data_container.h"
#include "pipecalc/automation/server/calc.h"
#include "pipecalc/quick/valve_calc_state.h"

#include <array>

namespace pipecalc {

/// The tables only a pipe-network module file opens, besides the valve catalogue.
enum class RcTable {
    RohrHerst,
    RohrMat,
    RohrReihe,
    DaemmHerst,
    DaemmMat,
    DaemmReihe,
    StratOwn,
    StratObjOwn,
    StratCatalog,
    StratObjCatalog,
    KompHerst,
    KompGrp,
    KompProd,
    KompNenn,
    Waerm,
    WaermZust,
    DxfData,
};
inline constexpr int rcTableCount = 17;

struct CZqCalc::NetState {
    /// Bound by `init` only.
    std::array<corelib::RecordsetPtr, rcTableCount> netTables;
    /// Set by `init` when every table is open: the object then calculates nets.
    bool netOpened = false;
    /// The calculation data handed out last; its receivers keep it alive.
    std::shared_ptr<bldmodel::ZqCalcData_t_> calcData;

    const corelib::RecordsetPtr& table(RcTable which) const { return netTables[static_cast<int>(which)]; }
};

}  // namespace pipecalc
