/// What an opened calculation object holds; shared by the files that implement its members.
#pragma once

#include "bldmodel/document/data_container.h"
#include "corehub/database/container.h"
#include "corelib/messages/frame.h"
#include "pipecalc/server/calc.h"
#include "pipecalc/vdi/valve_catalogue.h"

#include <optional>

#include <array>

namespace pipecalc {

/// The tables opened for the quick sizing, in the order in which they are opened.
enum class RvTable {
    Warenkorb,
    Projekt,
    Herst,
    Prod1,
    Prod2,
    HauptZubVec,
    ProdVar,
    VarArt,
    VarZubVec,
    ProdDat,
    SpezDatA,
    SpezDatB,
    SpezDatC,
    SpezDatD,
    Zub,
    ZubVec,
    TGANr,
    TGAData,
    ProdZub,
};
inline constexpr int rvTableCount = 19;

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

struct CZqCalc::State {
    corehub::CZqDbContainer* container = nullptr;
    QString projectPath;
    corehub::ConnectionLease own;
    corehub::ConnectionLease catalogue;
    corelib::ZqFrame_t_ frame;
    std::array<corelib::RecordsetPtr, rvTableCount> tables;
    /// Bound by `init` only.
    std::array<corelib::RecordsetPtr, rcTableCount> netTables;
    /// Row access to the same tables, for the sizing.
    std::optional<ValveCatalogue> valves;
    /// Set by `init` when every table is open: the object then calculates nets.
    bool netOpened = false;
    /// The calculation data handed out last; its receivers keep it alive.
    std::shared_ptr<bldmodel::ZqCalcData_t_> calcData;

    const corelib::RecordsetPtr& table(RvTable which) const { return tables[static_cast<int>(which)]; }
    const corelib::RecordsetPtr& table(RcTable which) const { return netTables[static_cast<int>(which)]; }
};

}  // namespace pipecalc
