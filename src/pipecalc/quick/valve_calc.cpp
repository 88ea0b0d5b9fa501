/*
 * Opens the module file's database and the catalogue and keeps their recordsets in one state
 * object, from which the other members work. `initRv` takes the container, checks both versions,
 * starts the message list and only then opens the tables, announcing each to the `willOpen`
 * receivers. A derived class can instead combine `open` and `openValveCatalogue` to get the
 * catalogue's tables without the basket. An opening that fails half-way leaves the state in place,
 * so the getters check their table as well as the state.
 */
#include "pipecalc/quick/valve_calc.h"

#include "corehub/database/connection.h"
#include "corelib/errors/exception.h"
#include "pipecalc/quick/module_file.h"
#include "pipecalc/quick/valve_calc_state.h"
#include "pipecalc/vdi/catalogue_melt.h"

namespace pipecalc {

using corelib::entryPoint;
using corelib::RecordsetPtr;

namespace {

// `table` also gives the slot in `State::tables`, so the order of the list below governs only the
// order of opening and the progress count, not where a recordset ends up.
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

constexpr int rvVersion = 100;

}  // namespace

// Used for both databases before any of their tables is opened. An older one is set to
// `rvVersion`, a matching one is left alone, and a newer one ends the opening with an exception.
void checkVersion(corehub::CZqConnection& connection) {
    switch (connection.getConnectionAge(rvVersion)) {
    case corehub::ZqTableAge::Older: connection.setConnectionVersion(rvVersion); break;
    case corehub::ZqTableAge::Correct: break;
    case corehub::ZqTableAge::Newer: throw corelib::ZqExceptionError_t_("connection has newer version");
    }
}

// Constructor and destructor are defined here because `State` is only declared in the class
// header, and the `unique_ptr` needs the complete type to delete it.
CZqValveCalc::CZqValveCalc() = default;
CZqValveCalc::~CZqValveCalc() = default;

// Passing this check means that `open` has run, not that every table is there: a slot may still be
// null.
CZqValveCalc::State& CZqValveCalc::state() const {
    if (!state_)
        corelib::ZqExceptionError_t_::sendErrorInfo(0, "isn't initialized");
    return *state_;
}

CZqValveCalc::State* CZqValveCalc::open(corehub::CZqDbContainer& container, const QString& projectPath) {
    // Null tells the caller that there is nothing left to do; `initRv` then returns without an
    // error.
    if (state_)
        return nullptr;
    // Once the container is taken the object counts as opened, even if a step after this fails: the caller then
    // discards it.
    state_ = std::make_unique<State>();
    state_->container = &container;
    state_->projectPath = projectPath;
    return state_.get();
}

void CZqValveCalc::initRv(corehub::CZqDbContainer& ZqDbContainer, const QString& sProjectPath) {
    State* opened = open(ZqDbContainer, sProjectPath);
    if (!opened)
        return;
    State& s = *opened;
    entryPoint(0, [&] {
        const QString file = sProjectPath + quick::moduleSuffix;
        // The module file comes first, and the catalogue connection is then asked for by the same
        // file name.
        s.own = {ZqDbContainer, file};
        checkVersion(*s.own);
        s.catalogue = {ZqDbContainer, ZqDbContainer.getZqCatalogConnection(file, "rc")};
        checkVersion(*s.catalogue);
        s.frame.startMessages();
        for (int k = 0; k < rvTableCount; ++k) {
            // Fires before the table is opened, counting from 1; the call with (0, 0) after the
            // loop marks the end and is not reached if a table fails.
            willOpen(k + 1, rvTableCount);
            const TableStep& step = rvSteps[k];
            corehub::CZqConnection& connection = step.own ? *s.own : *s.catalogue;
            s.tables[static_cast<int>(step.table)] = connection.getTable(step.name, true);
        }
        // Built on the open catalogue connection; the sizing methods read their valves through it.
        s.valves.emplace(*s.catalogue);
        willOpen(0, 0);
    });
}

// Needs `s.catalogue` to be connected already. The slots of basket and project stay untouched, so
// on an object opened this way they are null, which `meltCatalog` uses to choose its source.
// `step` is a reference so that the caller can go on counting: entered with 4, the 17 catalogue
// tables are announced as 5 to 21.
void CZqValveCalc::openValveCatalogue(int& step, int count) {
    State& s = state();
    for (const TableStep& table : rvSteps) {
        if (table.own)
            continue;
        willOpen(++step, count);
        s.tables[static_cast<int>(table.table)] = s.catalogue->getTable(table.name, true);
    }
}

// A table that an opening which failed half-way did not reach is not handed out empty.
#define PIPECALC_TABLE_GETTER(member, which)                                                                           \
    RecordsetPtr CZqValveCalc::member() const {                                                                        \
        const RecordsetPtr& table = state().table(RvTable::which);                                                     \
        if (!table)                                                                                                    \
            corelib::ZqExceptionError_t_::sendErrorInfo(0, "isn't initialized");                                       \
        return table;                                                                                                  \
    }

// The getters differ only in their slot. On an object without a module file of its own,
// `Warenkorb` and `Projekt` throw, though the catalogue getters work.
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

void CZqValveCalc::checkKind(Kind eKind) {
    if (eKind != corelib::ZqDbKind_Project && eKind != corelib::ZqDbKind_Catalog)
        corelib::ZqExceptionError_t_::sendErrorInfo(0, "unknown eKind");
}

std::shared_ptr<corehub::CZqConnection> CZqValveCalc::ZqConnection(Kind eKind) const {
    checkKind(eKind);
    const State& s = state();
    // `checkKind` has let only two kinds through, so whatever is not the project is the catalogue.
    return eKind == corelib::ZqDbKind_Project ? s.own.get() : s.catalogue.get();
}

void CZqValveCalc::startMessages() {
    state().frame.startMessages();
}

void CZqValveCalc::getMessages(corelib::CZqErrList& ZqErrList, bool bClear) const {
    entryPoint(0, [&] { state().frame.copyList(ZqErrList, bClear); });
}

corelib::ZqFrame_t_& CZqValveCalc::frame() const {
    // The state sits behind a pointer, so a const member can still hand out a frame that the
    // caller may change.
    return state().frame;
}

// Collect first, melt last: without `bMelt` the set only grows, so several objects can add their
// makers to it in turn. With `bMelt` the basket is not consulted, and a maker missing from the set
// is deleted even if this object's basket names it.
void CZqValveCalc::meltCatalog(corelib::CZqUsedKeys_t_& aUsedKeys, bool bMelt) {
    State& s = state();
    entryPoint(0, [&] {
        if (bMelt)
            pipecalc::meltCatalog(*s.catalogue, aUsedKeys);
        else if (const RecordsetPtr& basket = s.table(RvTable::Warenkorb))
            collectMakers(aUsedKeys, basketMakers(*basket));
        else
            collectMakers(aUsedKeys, usedMakers());
    });
}

// Reached only when the basket's slot is null; a class without a basket overrides it to name the
// makers of its valves.
QStringList CZqValveCalc::usedMakers() {
    return {};
}

}  // namespace pipecalc
