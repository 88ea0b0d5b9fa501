#include "pipecalc/server/calc.h"

#include "corehub/database/connection.h"
#include "corelib/errors/exception.h"
#include "pipecalc/objects/elem_list_object.h"
#include "pipecalc/quick/module_file.h"
#include "pipecalc/server/calc_state.h"

namespace pipecalc {

using corelib::entryPoint;
using corelib::RecordsetPtr;

namespace {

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

void checkVersion(corehub::CZqConnection& connection) {
    switch (connection.getConnectionAge(rvVersion)) {
    case corehub::ZqTableAge::Older: connection.setConnectionVersion(rvVersion); break;
    case corehub::ZqTableAge::Correct: break;
    case corehub::ZqTableAge::Newer: throw corelib::ZqExceptionError_t_("connection has newer version");
    }
}

}  // namespace

CZqCalc::CZqCalc() = default;
CZqCalc::~CZqCalc() = default;

CZqCalc::State& CZqCalc::state() const {
    if (!state_)
        corelib::ZqExceptionError_t_::sendErrorInfo(0, "isn't initialized");
    return *state_;
}

void CZqCalc::initRv(corehub::CZqDbContainer& ZqDbContainer, const QString& sProjectPath) {
    if (state_)
        return;
    // Once the container is taken the object counts as opened, even if a step below fails: the caller then
    // discards it.
    state_ = std::make_unique<State>();
    State& s = *state_;
    s.container = &ZqDbContainer;
    s.projectPath = sProjectPath;
    entryPoint(0, [&] {
        const QString file = sProjectPath + quick::moduleSuffix;
        s.own = {ZqDbContainer, file};
        checkVersion(*s.own);
        s.catalogue = {ZqDbContainer, ZqDbContainer.getZqCatalogConnection(file, "rc")};
        checkVersion(*s.catalogue);
        s.frame.startMessages();
        for (int k = 0; k < rvTableCount; ++k) {
            willOpen(k + 1, rvTableCount);
            const TableStep& step = rvSteps[k];
            corehub::CZqConnection& connection = step.own ? *s.own : *s.catalogue;
            s.tables[static_cast<int>(step.table)] = connection.getTable(step.name, true);
        }
        s.valves.emplace(*s.catalogue);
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

std::shared_ptr<corehub::CZqConnection> CZqCalc::ZqConnection(Kind eKind) const {
    if (eKind != corelib::ZqDbKind_Project && eKind != corelib::ZqDbKind_Catalog)
        corelib::ZqExceptionError_t_::sendErrorInfo(0, "unknown eKind");
    const State& s = state();
    return eKind == corelib::ZqDbKind_Project ? s.own.get() : s.catalogue.get();
}

void CZqCalc::startMessages() {
    state().frame.startMessages();
}

void CZqCalc::getMessages(corelib::CZqErrList& ZqErrList, bool bClear) const {
    entryPoint(0, [&] { state().frame.copyList(ZqErrList, bClear); });
}

corelib::ZqFrame_t_& CZqCalc::frame() const {
    return state().frame;
}

}  // namespace pipecalc
