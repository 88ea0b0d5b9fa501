/*
 * Opens a pipe-network module and hands out the recordsets of the tables it bound. `init` opens
 * the base state, loads and links a stored net when its file exists, connects the module's own
 * database and the catalogue, and then fills `netTables` from a fixed list of steps, followed by
 * the valve catalogue and the symbols. The getters first call `state()` and then look their table
 * up by its RcTable value, so they depend on that filling and not on the order of the steps.
 */
#include "pipecalc/automation/server/calc.h"

#include "corehub/database/connection.h"
#include "corelib/errors/exception.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/automation/server/calc_state.h"
#include "pipecalc/catalog/component_catalog.h"
#include "pipecalc/catalog/fluid.h"
#include "pipecalc/catalog/pipe_catalog.h"
#include "pipecalc/catalog/strategy.h"
#include "pipecalc/net/module_file.h"
#include "pipecalc/quick/module_file.h"

#include <QFileInfo>

namespace pipecalc {

using corelib::entryPoint;
using corelib::RecordsetPtr;

namespace {

// One table to open: the slot it goes to, the database it comes from and a factory that makes a
// fresh record object for each opening.
struct NetTableStep {
    RcTable table;
    // True takes the table from the module's own database, false from the catalogue. RC_StratName
    // and RC_StratReihe are opened from both, so the name alone would not tell them apart.
    bool own;
    const char* name;
    /// The record class bound to the table, so that its rows can also be read from text files.
    std::unique_ptr<corelib::ZqBaseObj_t_> (*record)();
};

template <class Record>
std::unique_ptr<corelib::ZqBaseObj_t_> makeRecord() {
    return std::make_unique<Record>();
}

// The pipe-network tables, in the order `init` opens them before the valve catalogue; the symbols come last.
// clang-format off
const std::array<NetTableStep, rcTableCount - 1> rcCatalogueSteps{{
    {RcTable::RohrHerst, false, "RCC_RohrHerst", makeRecord<RcBaseRohrHerst_t_>},
    {RcTable::RohrMat, false, "RCC_RohrMaterial", makeRecord<RcBaseRohrMat_t_>},
    {RcTable::RohrReihe, false, "RCC_RohrReihe", makeRecord<RcBaseRohrReihe_t_>},
    {RcTable::DaemmHerst, false, "RCC_DaemmHerst", makeRecord<RcBaseDaemmHerst_t_>},
    {RcTable::DaemmMat, false, "RCC_DaemmMat", makeRecord<RcBaseDaemmMat_t_>},
    {RcTable::DaemmReihe, false, "RCC_DaemmReihe", makeRecord<RcBaseDaemmReihe_t_>},
    {RcTable::StratOwn, true, "RC_StratName", makeRecord<RcBaseStrategie_t_>},
    {RcTable::StratObjOwn, true, "RC_StratReihe", makeRecord<RcBaseStratReihe_t_>},
    {RcTable::StratCatalog, false, "RC_StratName", makeRecord<RcBaseStrategie_t_>},
    {RcTable::StratObjCatalog, false, "RC_StratReihe", makeRecord<RcBaseStratReihe_t_>},
    {RcTable::KompHerst, false, "RCC_KompHerst", makeRecord<RcBaseKompHerst_t_>},
    {RcTable::KompGrp, false, "RCC_KompGruppe", makeRecord<RcBaseKompGrp_t_>},
    {RcTable::KompProd, false, "RCC_KompProdukt", makeRecord<RcBaseKompProd_t_>},
    {RcTable::KompNenn, false, "RCC_KompNennweite", makeRecord<RcBaseKompNenn_t_>},
    {RcTable::Waerm, false, "RCC_WaermeTraeger", makeRecord<RcBaseWaermtr_t_>},
    {RcTable::WaermZust, false, "RCC_WaermeZustand", makeRecord<RcBaseWaermZust_t_>},
}};
// clang-format on
/// Pipe-network tables, the valve catalogue without the two tables of the quick sizing, and the symbols.
constexpr int initTableCount = rcTableCount + rvTableCount - 2;

}  // namespace

CZqCalc::CZqCalc() : netState_(std::make_unique<NetState>()) {}
// Defined here because the header only declares NetState and RcNetElemList_t_, and their
// `unique_ptr` members need the complete types for deletion.
CZqCalc::~CZqCalc() = default;

void CZqCalc::init(corehub::CZqDbContainer& ZqDbContainer, const QString& sProjectPath) {
    State* opened = open(ZqDbContainer, sProjectPath);
    if (!opened)
        return;
    State& s = *opened;
    NetState& n = *netState_;
    entryPoint(0, [&] {
        RcNetElemList_t_& list = net();
        const QString netFile = sProjectPath + rcNetFileSuffix;
        if (QFileInfo::exists(netFile)) {
            list.load(netFile, rcVersion);
            // Neighbours are resolved once here; the findings of a broken net are the calculation's to report.
            corelib::ZqFrame_t_ findings;
            list.init(&findings, corelib::ZqModulRC);
            // Reported after loading and linking: three elements give (1, 3), (2, 3), (3, 3), an
            // empty net gives no call.
            for (long i = 0; i < list.getCount(); ++i)
                willOpenNet(static_cast<int>(i + 1), static_cast<int>(list.getCount()));
        }
        const QString file = sProjectPath + rcModuleSuffix;
        s.own = {ZqDbContainer, file};
        // Each connection's version is checked before a table is opened through it.
        checkVersion(*s.own);
        s.catalogue = {ZqDbContainer, ZqDbContainer.getZqCatalogConnection(file, rcModuleShort)};
        checkVersion(*s.catalogue);
        s.frame.startMessages();
        int k = 0;
        for (const NetTableStep& step : rcCatalogueSteps) {
            willOpen(++k, initTableCount);
            corehub::CZqConnection& connection = step.own ? *s.own : *s.catalogue;
            // The slot follows from the enumeration and not from `k`, which only counts for the
            // announcement.
            n.netTables[static_cast<int>(step.table)] = connection.getCTable(step.record(), true);
        }
        // Continues the count after the 16 steps; the symbols then take the last number.
        openValveCatalogue(k, initTableCount);
        willOpen(++k, initTableCount);
        n.netTables[static_cast<int>(RcTable::DxfData)] = s.own->getTable(dxfTable, true);
        s.valves.emplace(*s.catalogue);
        // Set after all tables are bound, so an exception on the way leaves it unset.
        n.netOpened = true;
        willOpen(0, 0);
    });
}

// `state()` is called for its check alone and its result is dropped. The getter and the table are
// separate parameters because some names differ, as RohrReiheObj and RohrReihe.
#define PIPECALC_TABLE_GETTER(member, which)                                                                           \
    RecordsetPtr CZqCalc::member() const {                                                                             \
        state();                                                                                                       \
        return netState_->table(RcTable::which);                                                                       \
    }

PIPECALC_TABLE_GETTER(RohrHerst, RohrHerst)
PIPECALC_TABLE_GETTER(RohrMat, RohrMat)
PIPECALC_TABLE_GETTER(RohrReiheObj, RohrReihe)
PIPECALC_TABLE_GETTER(DaemmHerst, DaemmHerst)
PIPECALC_TABLE_GETTER(DaemmMat, DaemmMat)
PIPECALC_TABLE_GETTER(DaemmObj, DaemmReihe)
PIPECALC_TABLE_GETTER(KompHerst, KompHerst)
PIPECALC_TABLE_GETTER(KompGrp, KompGrp)
PIPECALC_TABLE_GETTER(KompProd, KompProd)
PIPECALC_TABLE_GETTER(KompNennObj, KompNenn)
PIPECALC_TABLE_GETTER(Waerm, Waerm)
PIPECALC_TABLE_GETTER(WaermZust, WaermZust)

#undef PIPECALC_TABLE_GETTER

RecordsetPtr CZqCalc::Strat(Kind eKind) const {
    // Must come first: the choice below treats whatever is not ZqDbKind_Project as the catalogue,
    // so an unknown kind has to be stopped here.
    checkKind(eKind);
    state();
    return netState_->table(eKind == corelib::ZqDbKind_Project ? RcTable::StratOwn : RcTable::StratCatalog);
}

RecordsetPtr CZqCalc::StratObj(Kind eKind) const {
    checkKind(eKind);
    state();
    return netState_->table(eKind == corelib::ZqDbKind_Project ? RcTable::StratObjOwn : RcTable::StratObjCatalog);
}

}  // namespace pipecalc
