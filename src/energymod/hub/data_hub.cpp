/*
 * Keeps the databases, calculators and messages of one energy window and lets the pages work on
 * shared recordsets. Construction opens the files, reads the catalogue and then the project, and
 * only then hands the hub to the plant calculation. All recalculations go through calculate(); its
 * callers differ in whether a failure is shown or passed on and whether the result signal is sent.
 * A private clone of the variants serves lookups, so that the shared recordset keeps its place.
 */
#include "energymod/hub/data_hub.h"

#include "applib/modules/module_properties.h"
#include "applib/modules/module_registry.h"
#include "applib/windows/message_list.h"
#include "applib/windows/splash_window.h"
#include "corehub/database/container.h"
#include "corehub/database/file_check.h"
#include "corelib/records/recordset_functions.h"
#include "energycalc/databases.h"
#include "energymod/hub/defaults.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"
#include "partscalc/calc.h"
#include "partscalc/first_start.h"
#include "platform/core/paths.h"

#include <QScopeGuard>

#include <limits>

namespace energymod {
namespace {

using namespace energycalc;
using corelib::IZqRecordset;
using corelib::RecordsetPtr;
using corelib::ZqDbKind_Catalog;
using corelib::ZqDbKind_Project;

constexpr std::int32_t missingDatabaseError = core::errc::objectBase + 9999;
constexpr int databaseCount = 2;
constexpr const char* firstVariant = "Variante 1";

// Hands the path back unchanged, so that the check can be wrapped around an argument; a missing
// file throws with the module code in the message.
QString existing(const QString& code, const QString& path) {
    if (!core::fileExists(path))
        throw core::Error(missingDatabaseError, code + "-Datenbank \r\n" + path + "\r\nnicht gefunden.");
    return path;
}

plant::TableSet setOf(corelib::ZqDbKind_t_ kind) {
    return kind == ZqDbKind_Project ? plant::TableSet::Project : plant::TableSet::Catalogue;
}

/// Older files tell a typed e_P by the method; the calculation goes by the flag alone.
void normaliseExpenditureMethod(IZqRecordset& variant) {
    // A typed method sets the flag EV_ePUser, a table method clears it, and both then become
    // EV_EpBerechnen. A variant already converted returns early and is not written again.
    const int method = variant.integer("eePArt");
    if (method != EV_EpManuell && method != EV_EpTabelle)
        return;
    // Masks out the one bit first, so that the other flags, such as a typed heating demand,
    // survive.
    const int otherFlags = variant.integer("eFlag") & ~EV_ePUser;
    variant.setValue("eFlag", method == EV_EpManuell ? otherFlags | EV_ePUser : otherFlags);
    variant.setValue("eePArt", EV_EpBerechnen);
    variant.update();
}

}  // namespace

// In the order of opening; they end in the reverse.
struct CData_t_::State {
    applib::CZqModulProp& properties;
    applib::CZqGlobals globals;
    partscalc::ZqCalc components;
    energycalc::ZqCalc energy;
    applib::CZqErrList messages;
    plant::C4701Variante plants;
    // Empty until readProject has run, because it is built from the project record.
    std::optional<CXMLStartConfig_t_> startConfig;
    RecordsetPtr variants;  ///< for looking one up without moving the shared recordset

    QStringList plausibilityTexts;
    // Holds one entry for each kind; a later component of the same kind replaces it.
    std::map<int, corelib::Values> proposals;  ///< by `ElTyp`

    explicit State(applib::CZqModulProp& window) : properties(window) {}
    RecordsetPtr catalogueTable(const char* name) const {
        return energy.ZqConnection(ZqDbKind_Catalog)->getTable(name);
    }
};

// The order is binding: each step uses what the one before has opened or read. If a step throws,
// the destructor does not run, so neither the closing signal nor FreeClass follows.
CData_t_::CData_t_(applib::CZqModulProp& ZqModulProp) : state_(std::make_unique<State>(ZqModulProp)) {
    openDatabases();
    readCatalogue();
    readProject();
    state_->plants.InitClass(*this, state_->messages);
}

// The signal goes out first, while listeners can still use the state. Saving is guarded because an
// exception leaving a destructor would end the program, and the plants are released before the
// members they work with.
CData_t_::~CData_t_() {
    Q_EMIT closing();
    core::guarded([this] { XMLStartConfig().SaveXML(); });
    state_->plants.FreeClass();
}

void CData_t_::openDatabases() {
    // Makes a progress callback bound to one database: number 1 is the components file, 2 the
    // energy file.
    const auto progressOf = [this](int database) {
        return [this, database](int table, int tables) {
            applib::ShowSplash(ZqModulProp(), database, databaseCount, table, tables);
        };
    };
    // Runs on every way out, also when a check or an opening throws, so that the splash window
    // gets its final call.
    const auto closeSplash = qScopeGuard([&] { progressOf(databaseCount)(0, 0); });
    corehub::CZqDbContainer& container = state_->globals.ZqDbContainer();

    // The energy file itself has been checked by the window that opens it; these are the files it draws on. A
    // damaged one is refused by its name and fault before anything reads it.
    const QString components = existing("BT", BTDB());
    corehub::requireSoundFile(components, partscalc::moduleDatabase());
    struct Catalogue {
        QString module;
        const char* extension;
        corehub::DatabaseDef tables;
    };
    // A catalogue that is not there yet is passed over here, while an existing one must pass its
    // check.
    for (const Catalogue& each : {Catalogue{components, "BT", partscalc::catalogueDatabase()},
                                  Catalogue{EVDB(), "EV", energycalc::catalogueDatabase()}})
        if (const QString path = container.catalogPath(each.module, each.extension); core::fileExists(path))
            corehub::requireSoundFile(path, each.tables);
    // Each callback is set before its init, as the tables are opened there. The energy calculation
    // is linked to the components last, when both are ready.
    BTCalc().willOpen = progressOf(1);
    BTCalc().init(container, components);
    EVCalc().willOpen = progressOf(2);
    EVCalc().init(container, existing("EV", EVDB()));
    EVCalc().initCalc(BTCalc());
}

void CData_t_::readCatalogue() {
    const std::vector<IZqRecordset*> products{Prod().get(), ProdHerst().get(), ProdHauptI().get(), ProdHauptII().get()};
    IZqRecordset& groups = *products.front();
    // An empty product catalogue gets its three groups in one transaction, so a failure cannot
    // leave only some of them. They are then read again, since the makers and products below are
    // read starting from the groups.
    if (!groups.readBlock(0)) {
        groups.transact([&] {
            for (const char* group : {"Kessel", "Solaranlagen", "Speicher"}) {
                groups.setValue("ProdName", group);
                groups.update();
            }
        });
        groups.readBlock(0);
    }
    corelib::ReadZqRsMembers(products);

    // With no maker in the catalogue there is nothing to descend from, so the plants below it are
    // not read.
    if (Hersteller()->readBlock(0))
        corelib::ReadZqRsMembers(
            {Hersteller().get(), Variante(ZqDbKind_Catalog).get(), Anlage(ZqDbKind_Catalog).get()});
}

// Creates what a new file lacks as one unit: a variant is not stored without its default values
// and facades. An existing project or variant is left as it is.
void CData_t_::readProject() {
    transact([this] {
        if (!Projekt()->readBlock(0)) {
            Projekt()->setValue("Dummy", 1);
            Projekt()->update();
        }
        if (!Variante()->readBlock(0)) {
            Variante()->setValue("Variante", firstVariant);
            Variante()->setValue("OrderNum", 1);
            Variante()->update();
            // Defaults and facades are filed under the variant's name, so the variant itself has
            // to be stored first.
            WriteDefValuesVariante(*this, firstVariant);
            CreateDefFassaden(*EVCalc().Fassade(), firstVariant);
        }
    });
    // Read anew whether or not something was created, so that the clone and the start
    // configuration begin from stored records.
    Projekt()->readBlock(0);
    Variante()->readBlock(0);
    state_->variants = Variante()->clone();
    state_->startConfig.emplace(Projekt(), EVDB());
    goToFirstVariant();
}

void CData_t_::goToFirstVariant() {
    IZqRecordset& variants = *Variante();
    if (!variants.readBlock(0))
        return;
    // The tree lists the variants by their order number, and those with equal numbers by name.
    QString first;
    // The strict comparison keeps the first of equal numbers: for A=2, B=1, C=1 the result is B.
    int lowest = std::numeric_limits<int>::max();
    for (bool more = variants.First(); more; more = variants.Next())
        if (const int number = variants.integer("OrderNum"); number < lowest) {
            lowest = number;
            first = variants.text("Variante");
        }
    // The search has run past the last record, so the variant found must be looked up again by its
    // key.
    variants.readBlockOf({first});
}

applib::CZqModulProp& CData_t_::ZqModulProp() const {
    return state_->properties;
}

energycalc::ZqCalc& CData_t_::EVCalc() const {
    return state_->energy;
}

partscalc::ZqCalc& CData_t_::BTCalc() const {
    return state_->components;
}

plant::C4701Variante& CData_t_::EVCalc4701() const {
    return state_->plants;
}

CXMLStartConfig_t_& CData_t_::XMLStartConfig() const {
    return *state_->startConfig;
}

applib::CZqErrList& CData_t_::ErrList() const {
    return state_->messages;
}

QString CData_t_::projectFolder() const {
    return ZqModulProp().ProjektPfad();
}

// Derived from the project's folder and name, not stored in the energy file; existence is checked
// only on opening.
QString CData_t_::BTDB() const {
    return core::joinPath(projectFolder(),
                          applib::CZqModulDefs::BuildDBName(ZqModulProp().Projektname(), corelib::ZqModulBT));
}

QString CData_t_::EVDB() const {
    return ZqModulProp().FullModulPath();
}

bool CData_t_::usesGlobalCatalogue() const {
    return state_->globals.ZqDbContainer().getZqProjectCatalogType(EVDB()) == corehub::ZqDbCatalogTypeGlobal;
}

RecordsetPtr CData_t_::Prod() const {
    return state_->catalogueTable("EVC_Prod");
}

RecordsetPtr CData_t_::ProdHerst() const {
    return state_->catalogueTable("EVC_ProdHerst");
}

RecordsetPtr CData_t_::ProdHauptI() const {
    return state_->catalogueTable("EVC_ProdHauptI");
}

RecordsetPtr CData_t_::ProdHauptII() const {
    return state_->catalogueTable("EVC_ProdHauptII");
}

RecordsetPtr CData_t_::ZqRsIntelligence() const {
    return EVCalc().ZqConnection(ZqDbKind_Project)->getTable("ZqIntelliSense", false);
}

// Covers the project connection of the energy file; changes to the catalogue are not part of it.
void CData_t_::transact(const std::function<void()>& work) const {
    EVCalc().ZqConnection(ZqDbKind_Project)->transact(work);
}

// The guard shows an error and leaves the optional empty, which is how callers recognise a
// failure.
std::optional<VariantResults> CData_t_::calcEnEVAll() {
    std::optional<VariantResults> results;
    core::guarded("EVData->calcEnEVAll", [&] { results = recalculate(); });
    return results;
}

// The signal follows the calculation, so after an exception listeners keep the last figures that
// were complete.
VariantResults CData_t_::recalculate() {
    VariantResults results = calculate();
    Q_EMIT onCalcAll(results);
    return results;
}

void CData_t_::recalculateUnshown() {
    calculate();
}

std::optional<VariantResults> CData_t_::calcEnEVAllUnshown() {
    std::optional<VariantResults> results;
    core::guarded("EVData->calcEnEVAll", [&] { results = calculate(); });
    return results;
}

// Plausibility texts and messages are emptied before anything is calculated, so those of an
// earlier run do not mix with the new ones. If the current variant has been deleted, the result is
// a default one and no error.
VariantResults CData_t_::calculate() {
    clearPlausibility();
    EVCalc().startMessages();
    VariantResults results;
    // Asks the clone whether the variant still exists, which leaves the shared recordset where the
    // pages expect it.
    if (state_->variants->readBlockOf(Variante()->keys())) {
        transact([&] {
            // Must precede the balance, which looks at the flag and not at the old method.
            normaliseExpenditureMethod(*Variante());
            EVCalc().getCalcResultsVariante(true);
            EVCalc4701().Calc();
        });
        // Fetched once the plants have been calculated and the transaction is over, so that the
        // figures include what they stored.
        results = EVCalc().getCalcResultsVariante(false);
    } else {
        // Listeners are told of the emptied list too, or the messages of the deleted variant would
        // stay on show.
        ErrList().clear();
        showMessages();
    }
    return results;
}

void CData_t_::setVariante(const CVLIndizes_t_& SelVLIndizes) {
    if (SelVLIndizes.kind() != evProjekt)
        Variante()->readBlockOf({SelVLIndizes.variant()});
    else if (!state_->variants->readBlockOf(Variante()->keys()))
        goToFirstVariant();
}

// An unknown name counts as not typed. A named variant is looked up in the clone, so asking about
// another one does not change the current one.
bool CData_t_::isManuellHeizwaerme(const QString& sVariante) const {
    if (!sVariante.isEmpty() && !state_->variants->readBlockOf({sVariante}))
        return false;
    return ((sVariante.isEmpty() ? Variante() : state_->variants)->integer("eFlag") & EV_QHUser) != 0;
}

// A text already present is dropped without a signal, so a doubt raised for several strands
// appears once.
void CData_t_::addPlausText(const QString& sText) {
    if (state_->plausibilityTexts.contains(sText))
        return;
    state_->plausibilityTexts << sText;
    Q_EMIT plausibilityChanged();
}

const QStringList& CData_t_::plausibilityTexts() const {
    return state_->plausibilityTexts;
}

void CData_t_::clearPlausibility() {
    state_->plausibilityTexts.clear();
    Q_EMIT plausibilityChanged();
}

// Two texts A and B give "1.) A" and "2.) B", each followed by an empty line; without texts the
// result is empty.
QString CData_t_::getPlausTxt() const {
    QString all;
    for (int number = 0; const QString& text : state_->plausibilityTexts)
        all += QString::number(++number) + ".) " + text + "\r\n\r\n";
    return all;
}

// Ignored when there are no components, when the row is not the current one, or when the kind is
// unknown, since a proposal is found again only by its kind.
void CData_t_::AddProposal(int lPos) {
    const RecordsetPtr component = EVCalc().Didiraz();
    if (component->isEmpty() || lPos != component->ActualPos() || component->integer("ElTyp") == ZQ_BA_Unbekannt)
        return;
    corelib::Values values = component->Template();
    // Membership in a group belongs to the one component, so this bit is removed and the other
    // flags are kept.
    values[component->position("Flags")] = component->integer("Flags") & ~partscalc::ZQ_GRUPPENMITGLIED;
    state_->proposals[component->integer("ElTyp")] = std::move(values);
}

bool CData_t_::GetProposal() {
    const RecordsetPtr component = EVCalc().Didiraz();
    const auto proposal = state_->proposals.find(component->integer("ElTyp"));
    if (component->isEmpty() || proposal == state_->proposals.end())
        return false;
    // Starts behind the key columns, so the component keeps its own identity: with two key
    // columns, copying begins at column 2.
    for (int column = component->KeyCount(); column < std::ssize(proposal->second); ++column)
        component->setValue(column, proposal->second[column]);
    component->update();
    return true;
}

// A failure is shown and then looks to the caller like a plant without strands.
bool CData_t_::ReadAnlage(plant::PlantKind eValue, Kind eKind) {
    bool hasStrands = false;
    core::guarded("EVData->ReadAnlage", [&] { hasStrands = EVCalc4701().tables().ReadAnlage(eValue, setOf(eKind)); });
    return hasStrands;
}

void CData_t_::CopyAnlage(Kind from, const QString& sName) {
    core::guarded("EVData->CopyAnlage", [&] { EVCalc4701().tables().CopyAnlage(setOf(from), sName); });
}

// The tree is renewed only if the plant was really taken; after an error or a refusal it stays as
// it is.
bool CData_t_::getAnlageFromKatalog(const QString& sCatName, bool& bQuit) {
    bool taken = false;
    core::guarded("EVData->getAnlageFromKatalog",
                  [&] { taken = EVCalc4701().tables().getAnlageFromKatalog(sCatName, bQuit); });
    if (taken)
        UpdateTree();
    return taken;
}

void CData_t_::GotoAnlageDef(plant::PlantKind anlageTyp) {
    using enum plant::PlantKind;
    // Heating, for example, requests tab 4. A kind that is not listed leaves the requested
    // definition tab as it was.
    static const std::map<plant::PlantKind, int> definitionTabs{{HotWater, 2}, {Ventilation, 3}, {Heating, 4}};
    plantPage.nAnlageTabSoll = 1;
    if (definitionTabs.contains(anlageTyp))
        plantPage.nAnlageDefTabSoll = definitionTabs.at(anlageTyp);
    // The whole request has to be complete before showNode, which makes the page appear.
    plantPage.sAnlageDefStrangSoll = Strang()->text("Strang");
    showNode(CVLIndizes_t_(Variante()->text("Variante"), evAnlage));
}

// The connected slot writes its answer into the referenced node during the emit, so a queued
// connection would come too late; with no listener the default node is returned.
CVLIndizes_t_ CData_t_::FireOnGetTreeSelVLIndizes() {
    CVLIndizes_t_ selected;
    Q_EMIT OnGetTreeSelVLIndizes(selected);
    return selected;
}

// The tree may select a node above the one wanted, so the selection is asked back and the page
// shown is that of the node really selected.
void CData_t_::showNode(const CVLIndizes_t_& node) {
    Q_EMIT OnSetTreeSelNode(node);
    Q_EMIT OnNodeClick(FireOnGetTreeSelVLIndizes());
}

// The message is shown first, because passing on the kind may close the window.
void CData_t_::zqThrow(corelib::ZqErrorKind_t_ eKind, const core::Error& aErr) const {
    aErr.show();
    ZqModulProp().zqThrow(eKind);
}

}  // namespace energymod
