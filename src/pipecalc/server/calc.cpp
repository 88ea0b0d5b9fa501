/*
 * Opens the databases of a calculation and hands out their tables. An object is opened once,
 * either by `initRv` for the quick sizing or by `init` for the pipe network; both get their state
 * from `open`, connect the project's module file and the catalogue, check the versions and then
 * fill table slots addressed by enum value. The getters read those slots through `state()`, which
 * reports an error before an opening. Messages are collected in the one frame of that state, which
 * callers can restart, copy or use directly.
 */
#include "pipecalc/server/calc.h"

#include "corehub/database/connection.h"
#include "corelib/errors/exception.h"
#include "pipecalc/catalog/component_catalog.h"
#include "pipecalc/catalog/fluid.h"
#include "pipecalc/catalog/pipe_catalog.h"
#include "pipecalc/catalog/strategy.h"
#include "pipecalc/objects/elem_list_object.h"
#include "pipecalc/quick/module_file.h"
#include "pipecalc/server/calc_state.h"
#include "pipecalc/server/module_file.h"

#include <QFileInfo>

namespace pipecalc {

using corelib::entryPoint;
using corelib::RecordsetPtr;

namespace {

// One table to open: which slot it fills, which of the two databases holds it and its name there.
// The order of the rows sets the order of opening only; getters find a table by its enum value, so
// rows can be moved without touching them.
struct TableStep {
    RvTable table;
    bool own;  ///< of the module file, else of the catalogue
    const char* name;
};

// clang-format off
constexpr std::array<TableStep, rvTableCount> rvSteps{{
    {RvTable::Warenkorb, true, quick::basketTable},
    {RvTable::Projekt, true, quick::projectTable},
    {RvTable::Herst, false, "RCC_Hersteller"},
    {RvTable::Prod1, false, "RCC_ProdHauptI"},
    {RvTable::Prod2, false, "RCC_ProdHauptII"},
    {RvTable::HauptZubVec, false, "RCC_ZubehoervektorH"},
    {RvTable::ProdVar, false, "RCC_Produktvariante"},
    {RvTable::VarArt, false, "RCC_Variantenart"},
    {RvTable::VarZubVec, false, "RCC_Zubehoervektor"},
    {RvTable::ProdDat, false, "RCC_Armaturen_Grunddaten"},
    {RvTable::SpezDatA, false, "RCC_Typspezifische_Daten_A"},
    {RvTable::SpezDatB, false, "RCC_Typspezifische_Daten_B"},
    {RvTable::SpezDatC, false, "RCC_Typspezifische_Daten_C"},
    {RvTable::SpezDatD, false, "RCC_Typspezifische_Daten_D"},
    {RvTable::Zub, false, "RCC_Zubehoer_f"},
    {RvTable::ZubVec, false, "RCC_ZubehoervektorTyp"},
    {RvTable::TGANr, false, "RCC_TGANr"},
    {RvTable::TGAData, false, "RCC_TGAData"},
    {RvTable::ProdZub, false, "RCC_Produktzubehoer"},
}};
// clang-format on

/// Both databases of the quick sizing are at this version; an older one is only stamped.
constexpr int rvVersion = 100;

// Like `TableStep`, but for tables opened together with a record object, which `init` creates
// afresh for each opening.
struct NetTableStep {
    RcTable table;
    bool own;
    const char* name;
    /// The record class bound to the table, so that its rows can also be read from text files.
    std::unique_ptr<corelib::ZqBaseObj_t_> (*record)();
};

// Gives every record class a factory of the same signature, so that a plain function pointer fits
// in the step table. `Record` must derive from `ZqBaseObj_t_`, or the returned pointer does not
// convert.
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

// Used by both openings, for the module file as well as the catalogue. A database at 90 is stamped
// 100, one at 100 is left alone, and one at 110 ends the opening before any table is opened. The
// module file is checked first, so it may already be stamped when the catalogue is refused.
void checkVersion(corehub::CZqConnection& connection) {
    switch (connection.getConnectionAge(rvVersion)) {
    case corehub::ZqTableAge::Older: connection.setConnectionVersion(rvVersion); break;
    case corehub::ZqTableAge::Correct: break;
    case corehub::ZqTableAge::Newer: throw corelib::ZqExceptionError_t_("connection has newer version");
    }
}

}  // namespace

// Constructor and destructor are defined here because destroying the owned `State` needs its
// complete type, which calc_state.h supplies to this file.
CZqCalc::CZqCalc() = default;
CZqCalc::~CZqCalc() = default;

// The guard behind the getters. It is const but answers a changeable state, which lets const
// methods such as `getMessages` clear the frame. The error call has to leave by exception, since
// the next statement dereferences `state_`.
CZqCalc::State& CZqCalc::state() const {
    if (!state_)
        corelib::ZqExceptionError_t_::sendErrorInfo(0, "isn't initialized");
    return *state_;
}

// Answers null when the object was opened before, by either way. A second `init` or `initRv` thus
// returns silently and keeps the first project, even when given another path. The container is
// kept by address and must outlive this object's use of it.
CZqCalc::State* CZqCalc::open(corehub::CZqDbContainer& container, const QString& projectPath) {
    if (state_)
        return nullptr;
    // Once the container is taken the object counts as opened, even if a step after this fails: the caller then
    // discards it.
    state_ = std::make_unique<State>();
    state_->container = &container;
    state_->projectPath = projectPath;
    return state_.get();
}

// Opens the tables of `rvSteps`, including the basket and project tables, which `init` leaves out.
// The pipe-network tables stay unopened and `netOpened` is not set here.
void CZqCalc::initRv(corehub::CZqDbContainer& ZqDbContainer, const QString& sProjectPath) {
    State* opened = open(ZqDbContainer, sProjectPath);
    if (!opened)
        return;
    State& s = *opened;
    entryPoint(0, [&] {
        const QString file = sProjectPath + quick::moduleSuffix;
        s.own = {ZqDbContainer, file};
        checkVersion(*s.own);
        // The catalogue is looked up by the module file's path, so the project decides which
        // catalogue belongs to it.
        s.catalogue = {ZqDbContainer, ZqDbContainer.getZqCatalogConnection(file, "rc")};
        checkVersion(*s.catalogue);
        s.frame.startMessages();
        for (int k = 0; k < rvTableCount; ++k) {
            // Announced before the table is opened and counted from 1: the first of 19 tables is 1
            // of 19, the last 19 of 19.
            willOpen(k + 1, rvTableCount);
            const TableStep& step = rvSteps[k];
            corehub::CZqConnection& connection = step.own ? *s.own : *s.catalogue;
            // The slot comes from the enum value, not from `k`; the two differ as soon as the rows
            // are ordered otherwise than the enum.
            s.tables[static_cast<int>(step.table)] = connection.getTable(step.name, true);
        }
        s.valves.emplace(*s.catalogue);
        // No table has step 0, so the pair 0, 0 stands apart as the end signal. It is reached only
        // when everything before it succeeded.
        willOpen(0, 0);
    });
}

// Loads the net first and then opens the databases: the network tables, the valve catalogue
// without the module file's two tables, and the symbols. An exception on the way leaves the later
// slots empty and `netOpened` unset, while the object still counts as opened.
void CZqCalc::init(corehub::CZqDbContainer& ZqDbContainer, const QString& sProjectPath) {
    State* opened = open(ZqDbContainer, sProjectPath);
    if (!opened)
        return;
    State& s = *opened;
    entryPoint(0, [&] {
        RcNetElemList_t_& list = net();
        const QString netFile = sProjectPath + rcNetFileSuffix;
        // A project without a net file is no error: loading is skipped and the databases are
        // opened all the same.
        if (QFileInfo::exists(netFile)) {
            list.load(netFile, rcVersion);
            // Neighbours are resolved once here; the findings of a broken net are the calculation's to report.
            corelib::ZqFrame_t_ findings;
            // The findings go to a local frame that ends with this block, so they never reach the
            // messages callers get from `getMessages`.
            list.init(&findings, corelib::ZqModulRC);
            // Runs after the whole net is loaded and initialised, so it only announces the
            // elements: three give 1 of 3, 2 of 3 and 3 of 3, an empty net nothing.
            for (long i = 0; i < list.getCount(); ++i)
                willOpenNet(static_cast<int>(i + 1), static_cast<int>(list.getCount()));
        }
        const QString file = sProjectPath + rcModuleSuffix;
        s.own = {ZqDbContainer, file};
        checkVersion(*s.own);
        s.catalogue = {ZqDbContainer, ZqDbContainer.getZqCatalogConnection(file, rcModuleShort)};
        checkVersion(*s.catalogue);
        s.frame.startMessages();
        // Counts on through all three stages: 16 network tables, 17 valve tables and the symbols
        // make 34, which equals `initTableCount`. A table added outside the step arrays needs that
        // constant adjusted, or the progress overshoots its total.
        int k = 0;
        for (const NetTableStep& step : rcCatalogueSteps) {
            willOpen(++k, initTableCount);
            // The names `RC_StratName` and `RC_StratReihe` occur twice in the steps, once per
            // database; `own` picks the database, and separate enum values keep the two sets
            // apart.
            corehub::CZqConnection& connection = step.own ? *s.own : *s.catalogue;
            s.netTables[static_cast<int>(step.table)] = connection.getCTable(step.record(), true);
        }
        for (const TableStep& step : rvSteps) {
            // The basket and project slots stay empty here, so after `init` the getters
            // `Warenkorb` and `Projekt` report the error. The skip comes before `++k`, which keeps
            // the count free of gaps.
            if (step.own)
                continue;
            willOpen(++k, initTableCount);
            s.tables[static_cast<int>(step.table)] = s.catalogue->getTable(step.name, true);
        }
        willOpen(++k, initTableCount);
        // The symbols come from the project's module file, not from the catalogue, and have no row
        // in the step array; hence its size of `rcTableCount - 1`.
        s.netTables[static_cast<int>(RcTable::DxfData)] = s.own->getTable(dxfTable, true);
        s.valves.emplace(*s.catalogue);
        // Set only after the last table and the valve catalogue are in place, so a true value
        // means a complete network opening.
        s.netOpened = true;
        willOpen(0, 0);
    });
}

// A table that an opening which failed half-way did not reach is not handed out empty.
#define PIPECALC_TABLE_GETTER(member, which)                                                                           \
    RecordsetPtr CZqCalc::member() const {                                                                             \
        const RecordsetPtr& table = state().table(RvTable::which);                                                     \
        if (!table)                                                                                                    \
            corelib::ZqExceptionError_t_::sendErrorInfo(0, "isn't initialized");                                       \
        return table;                                                                                                  \
    }

// Each getter can fail in two ways: `state()` reports an object never opened, and the slot test
// reports a table that was not opened.
PIPECALC_TABLE_GETTER(VentHerst, Herst)
PIPECALC_TABLE_GETTER(VentProd1, Prod1)
PIPECALC_TABLE_GETTER(VentProd2, Prod2)
PIPECALC_TABLE_GETTER(VentHauptZubVec, HauptZubVec)
PIPECALC_TABLE_GETTER(VentProdVar, ProdVar)
PIPECALC_TABLE_GETTER(VentVarArt, VarArt)
PIPECALC_TABLE_GETTER(VentVarZubVec, VarZubVec)
PIPECALC_TABLE_GETTER(VentProdDat, ProdDat)
PIPECALC_TABLE_GETTER(VentSpezDatA, SpezDatA)
PIPECALC_TABLE_GETTER(VentSpezDatB, SpezDatB)
PIPECALC_TABLE_GETTER(VentSpezDatC, SpezDatC)
PIPECALC_TABLE_GETTER(VentSpezDatD, SpezDatD)
PIPECALC_TABLE_GETTER(VentZub, Zub)
PIPECALC_TABLE_GETTER(VentZubVec, ZubVec)
PIPECALC_TABLE_GETTER(VentTGANr, TGANr)
PIPECALC_TABLE_GETTER(VentTGAData, TGAData)
PIPECALC_TABLE_GETTER(VentProdZub, ProdZub)
PIPECALC_TABLE_GETTER(Warenkorb, Warenkorb)
PIPECALC_TABLE_GETTER(Projekt, Projekt)

#undef PIPECALC_TABLE_GETTER
#define PIPECALC_TABLE_GETTER(member, which)                                                                           \
    RecordsetPtr CZqCalc::member() const {                                                                             \
        return state().table(RcTable::which);                                                                          \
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

namespace {

// Must run before the choices below: they test for the project kind only, so any other value would
// silently be served from the catalogue.
void checkKind(CZqCalc::Kind eKind) {
    if (eKind != corelib::ZqDbKind_Project && eKind != corelib::ZqDbKind_Catalog)
        corelib::ZqExceptionError_t_::sendErrorInfo(0, "unknown eKind");
}

}  // namespace

// Strategies exist both in the project and in the catalogue. `StratObj` has to be asked with the
// same kind, or the rows come from the other database than the strategy.
RecordsetPtr CZqCalc::Strat(Kind eKind) const {
    checkKind(eKind);
    return state().table(eKind == corelib::ZqDbKind_Project ? RcTable::StratOwn : RcTable::StratCatalog);
}

RecordsetPtr CZqCalc::StratObj(Kind eKind) const {
    checkKind(eKind);
    return state().table(eKind == corelib::ZqDbKind_Project ? RcTable::StratObjOwn : RcTable::StratObjCatalog);
}

// The caller shares ownership of the connection: a raw pointer would not convert implicitly to the
// return type.
std::shared_ptr<corehub::CZqConnection> CZqCalc::ZqConnection(Kind eKind) const {
    checkKind(eKind);
    const State& s = state();
    return eKind == corelib::ZqDbKind_Project ? s.own.get() : s.catalogue.get();
}

// Acts on the same frame the openings use, so it concerns their messages as well. It needs an
// opened object, as do the two methods below.
void CZqCalc::startMessages() {
    state().frame.startMessages();
}

// With `bClear` the call changes the shared frame although the method is const, so a later call or
// another user of `frame()` sees the effect.
void CZqCalc::getMessages(corelib::CZqErrList& ZqErrList, bool bClear) const {
    entryPoint(0, [&] { state().frame.copyList(ZqErrList, bClear); });
}

// The reference points into the state and is valid only as long as this object lives.
corelib::ZqFrame_t_& CZqCalc::frame() const {
    return state().frame;
}

}  // namespace pipecalc
