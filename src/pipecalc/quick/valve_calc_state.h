/// What an opened valve-catalogue object holds; shared by the files that implement its members.
#pragma once

#include "corehub/database/container.h"
#include "corelib/messages/frame.h"
#include "pipecalc/quick/valve_calc.h"
#include "pipecalc/vdi/valve_catalogue.h"

#include <array>
#include <optional>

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

struct CZqValveCalc::State {
    corehub::CZqDbContainer* container = nullptr;
    QString projectPath;
    corehub::ConnectionLease own;
    corehub::ConnectionLease catalogue;
    corelib::ZqFrame_t_ frame;
    std::array<corelib::RecordsetPtr, rvTableCount> tables;
    /// Row access to the same tables, for the sizing.
    std::optional<ValveCatalogue> valves;

    const corelib::RecordsetPtr& table(RvTable which) const { return tables[static_cast<int>(which)]; }
};

/// Both databases of the quick sizing are at this version; an older one is only stamped.
void checkVersion(corehub::CZqConnection& connection);

}  // namespace pipecalc
