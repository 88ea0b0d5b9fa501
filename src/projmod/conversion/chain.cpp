/*
 * Converts an old-format project into a new one by handing its files to calculation servers. The
 * description comes first, then the rooms, then the calculations in table order; a Stop chosen in
 * an error-log dialog skips what is left. For each calculation the module files are made from
 * templates, the project catalogue is provided if old ones are to be converted, and only then are
 * the modules converted and the catalogue melted. The steps share one optional wait window, which
 * is replaced at each step and taken away before a log is shown.
 */
#include "projmod/conversion/chain.h"

#include "applib/modules/module_registry.h"
#include "corehub/exchange/old_format.h"
#include "corelib/messages/template.h"
#include "corelib/project/naming.h"
#include "corelib/project/used_keys.h"
#include "platform/core/encoding.h"
#include "platform/core/paths.h"
#include "projmod/common/names.h"
#include "projmod/common/services.h"
#include "projmod/storage/catalogues.h"
#include "projmod/storage/copying.h"
#include "projmod/storage/file_batch.h"
#include "projmod/storage/module_files.h"
#include "projmod/storage/repair.h"

namespace projmod {

// The extensions decide whether the old project has data for the kind; the code picks the server,
// the template and the name of the new file. One old file can feed several kinds: a wx1 file calls
// for both BT and WB.
struct OldKind {
    QString code;
    QStringList extensions;  ///< an old file with any of them calls for the kind
    // Set for HK and RC only. Melting also needs a request that wants it and a folder of old
    // catalogues, see melts.
    bool meltable = false;
    QStringList catalogueCompanions{};  ///< what follows the catalogue's file name
};

namespace {

using applib::CZqModulDefs;
using corelib::ConvertMsg;

const OldKind description{projectCode, {"px1"}};
const OldKind rooms{"RB", {"bid"}};
/// In the order of conversion. The components lie in the old heat-demand and cooling-load files.
const OldKind calculations[] = {
    {"BT", {"wx1", "lx1"}}, {"WB", {"wx1"}}, {"HK", {"hx1"}, true}, {"RC", {"rx1"}, true, {"_a", "_t"}},
    {"KL", {"lx1"}},        {"AC", {"ax1"}}, {"TR", {"tx1"}},
};

constexpr const char* openingDatabase = "Öffne Datenbank für @@1, Anlagenbeschreibung@@...";
constexpr const char* openingCatalogue = "Öffne Projektkatalog für @@1, Anlagenbeschreibung@@...";
constexpr const char* creatingCatalogue = "Projektkatalog für @@1, Anlagenbeschreibung@@ anlegen...";
constexpr const char* copyingCatalogue = "Projektkatalog für @@1, Anlagenbeschreibung@@ kopieren...";
constexpr const char* meltingCatalogue = "Projektkatalog für @@1, Anlagenbeschreibung@@ abschmelzen...";

/// The names of the kind's data in the old project, one for each module file to be made.
QStringList oldNamesOf(const OldKind& kind, const QString& oldFolder) {
    QStringList names;
    for (const QString& file : filesIn(oldFolder)) {
        if (std::ranges::none_of(kind.extensions, [&](const QString& wanted) { return hasExtension(file, wanted); }))
            continue;
        // A multi-project kind takes every matching file, another kind just the one named like the
        // folder. With a folder Haus holding Alt.rx1 and Haus.rx1, the first case gives both names
        // and the second only Haus. An empty list means that the kind is skipped.
        if (CZqModulDefs::IsMultiProjectModul(kind.code))
            names << baseName(file);
        else if (sameName(baseName(file), baseName(oldFolder)))
            return {baseName(file)};
    }
    return names;
}

// The suffix follows the whole file name, extension included, so databases that differ only in
// their extension have separate logs.
QString errorLogOf(const QString& database) {
    return database + ".err.asc";
}

void copyCatalogue(const OldKind& kind, const QString& source, const QString& target) {
    FileBatch batch;
    batch.copy(source, target);
    // Companions are optional. For RC the source may have neighbours whose names end in _a and _t
    // after the full catalogue name; those that exist join the same batch before the commit.
    for (const QString& suffix : kind.catalogueCompanions)
        if (core::fileExists(source + suffix))
            batch.copy(source + suffix, target + suffix);
    batch.commit();
}

}  // namespace

void requireConverters(const Services& services, const QString& sOldProjectFolder) {
    if (const QString converter = corehub::zq_convert::converterPath(services.ZqPaths().ProgPath());
        !core::fileExists(converter))
        throw core::Refusal("Das Konvertierungsprogramm '" + converter + "' ist nicht installiert.");
    // Only kinds with data in the old folder need a server, so a project without tx1 files passes
    // even if there is none for TR. Called ahead of run, this reports a missing server before any
    // file has been emptied or created.
    const auto require = [&](const OldKind& kind) {
        if (!oldNamesOf(kind, sOldProjectFolder).isEmpty())
            requireServer(services.servers(), kind.code);
    };
    require(description);
    require(rooms);
    std::ranges::for_each(calculations, require);
}

ConversionChain::ConversionChain(Services& services, QString sOldProjectFolder, ConvertRequest request)
    : services_(services), oldFolder_(std::move(sOldProjectFolder)), request_(std::move(request)) {}

bool ConversionChain::run() {
    // If ConvRB throws, nothing is assigned here and the calculations still go on; the failure
    // then shows only in the result. A Stop, on the other hand, does not make the result false.
    Flow flow = Flow::GoOn;
    const bool described = core::guarded("ProjectManagerTree->ConvPR", [&] { ConvPR(); });
    const bool hasRooms = core::guarded("ProjectManagerTree->ConvRB", [&] { flow = ConvRB(); });
    for (const OldKind& kind : calculations)
        if (flow == Flow::GoOn)
            flow = convertKind(kind);
    // ConvPR leaves its window open, and in a project with nothing but a description no later step
    // would take it away.
    wait_.reset();
    return described && hasRooms;
}

void ConversionChain::ConvPR() {
    if (oldNamesOf(description, oldFolder_).isEmpty())
        return;
    // The project's own file exists already, so it is emptied and not copied from a template as
    // the rooms are.
    ClearAllTables(newFileOf(projectCode));
    showWait(openingDatabase, projectCode, true);
    openServer(projectCode, newFileOf(projectCode))->convert(oldBase(), corelib::ZqDbKind_Project);
}

ConversionChain::Flow ConversionChain::ConvRB() {
    if (oldNamesOf(rooms, oldFolder_).isEmpty())
        return Flow::GoOn;
    const QString file = newFileOf(rooms.code);
    core::copyPath(templateOf(rooms.code), file);
    ClearAllTables(file);
    showWait(openingDatabase, rooms.code, true);
    {
        // The block ends the server before the log is looked for. An old log must go before the
        // conversion, because ShowConvertErrors takes the mere presence of the file as a sign of
        // duplicates.
        const std::unique_ptr<CalcServer> server = openServer(rooms.code, file);
        core::removePath(errorLogOf(file));
        server->convert(oldBase(), corelib::ZqDbKind_Project);
    }
    return ShowConvertErrors(file, rooms.code);
}

ConversionChain::Flow ConversionChain::convertKind(const OldKind& kind) {
    const std::vector<Module> modules = createModules(kind);
    if (modules.empty())
        return Flow::GoOn;
    if (!request_.sOldCatPath.isEmpty()) {
        // This must precede provideCatalogue, which opens its server on the first of these module
        // files to fill the project's catalogue.
        for (const Module& module : modules)
            SetProjectCatalogType(module.file, corehub::ZqDbCatalogTypeLocal);
        if (provideCatalogue(kind, modules.front().file) == Flow::Stop)
            return Flow::Stop;
    }

    // One collection serves all modules of the kind, since they share one project catalogue. With
    // two HK modules both are converted before the catalogue is melted once; melting after the
    // first could not allow for what the second uses.
    corelib::CZqUsedKeys_t_ usedKeys;
    for (const Module& module : modules)
        if (convertModule(kind, module, usedKeys) == Flow::Stop)
            return Flow::Stop;
    if (melts(kind)) {
        showWait(meltingCatalogue, kind.code);
        // The list is not empty here, so the first module file can stand for all of them. The
        // server is a temporary and is gone before the catalogue is repaired.
        openServer(kind.code, modules.front().file)->meltCatalog(usedKeys, true);
        wait_.reset();
        DoDBRepComp({projectCatalogueOf(kind.code)}, true);
    }
    return Flow::GoOn;
}

std::vector<ConversionChain::Module> ConversionChain::createModules(const OldKind& kind) {
    std::vector<Module> modules;
    for (const QString& name : oldNamesOf(kind, oldFolder_)) {
        // A multi-project module keeps its old name; the single module of another kind is named
        // after the new project.
        const QString file = CZqModulDefs::IsMultiProjectModul(kind.code)
                                 ? modulePath(request_.sConvertPath, name, kind.code)
                                 : newFileOf(kind.code);
        // The creation has told the user why it failed; the conversion goes on without that file.
        if (!CreateNewProjectOrModul(templateOf(kind.code), request_.sConvertPath, fileName(file),
                                     services_.ZqGlobals().KurzBezBearbeiter()))
            continue;
        ClearAllTables(file);
        modules.push_back({file, core::joinPath(oldFolder_, name)});
    }
    return modules;
}

ConversionChain::Flow ConversionChain::provideCatalogue(const OldKind& kind, const QString& moduleFile) {
    const QString catalogue = projectCatalogueOf(kind.code);
    // An old catalogue is converted once; the result stays with it for the projects that follow.
    const QString cache = modulePath(request_.sOldCatPath, catalogueName, kind.code);
    // Without these files the cache counts as missing below, so the old catalogue is converted
    // again and the cache written anew. For RC the loop covers the catalogue itself and its _a and
    // _t companions.
    if (request_.bCatNewConv)
        for (const QString& suffix : QStringList{""} + kind.catalogueCompanions)
            core::removePath(cache + suffix);
    const bool cached = core::fileExists(cache);
    if (cached) {
        showWait(copyingCatalogue, kind.code);
        copyCatalogue(kind, cache, catalogue);
    }
    showWait(creatingCatalogue, kind.code);
    CopyCatalog(kind.code, services_.ZqPaths().CatalogPath(), parentFolder(catalogue), false);
    // A cached catalogue was repaired and its log shown when it was first converted, so nothing
    // more is to be done.
    if (cached)
        return Flow::GoOn;

    ClearAllTables(catalogue);
    showWait(openingCatalogue, kind.code, true);
    {
        // The log of an earlier conversion into the same catalogue would be shown as this one's.
        const std::unique_ptr<CalcServer> server = openServer(kind.code, moduleFile);
        core::removePath(errorLogOf(catalogue));
        server->convert(core::joinPath(request_.sOldCatPath, catalogueName), corelib::ZqDbKind_Catalog);
    }
    wait_.reset();
    DoDBRepComp({catalogue}, true);
    // A Stop leaves before the cache is written, so the next project that wants this catalogue
    // converts it again.
    if (ShowConvertErrors(catalogue, kind.code) == Flow::Stop)
        return Flow::Stop;

    // A cache that cannot be written ends the conversion like any other file that cannot be.
    showWait(copyingCatalogue, kind.code);
    copyCatalogue(kind, catalogue, cache);
    return Flow::GoOn;
}

ConversionChain::Flow ConversionChain::convertModule(const OldKind& kind, const Module& module,
                                                     corelib::CZqUsedKeys_t_& usedKeys) {
    showWait(openingDatabase, kind.code, true);
    {
        const std::unique_ptr<CalcServer> server = openServer(kind.code, module.file);
        core::removePath(errorLogOf(module.file));
        server->convert(module.oldData, corelib::ZqDbKind_Project);
        // The module's share in usedKeys is taken while its server is still open. The final call
        // with true comes from convertKind, after the last module.
        if (melts(kind))
            server->meltCatalog(usedKeys, false);
    }
    return ShowConvertErrors(module.file, kind.code);
}

std::unique_ptr<CalcServer> ConversionChain::openServer(const QString& code, const QString& moduleFile) {
    std::unique_ptr<CalcServer> server = makeServer(services_.servers(), code);
    // The callbacks hold this, so a server must not outlive the chain. The code is copied, since
    // the caller's string is known here only by reference.
    server->willConvert = [this, code](const QString& table, int current, int count) {
        ShowConvertProgress(table, current, count, code);
    };
    server->willReadVDI = [this](const QString& maker, int groupIndex, const QString& group, int subgroupIndex,
                                 const QString& subgroup, int line) {
        // Only calls with a negative line change the caption; those with a line number are passed
        // over.
        if (line >= 0 || !wait_)
            return;
        wait_->showForm(false);
        wait_->SetCaption(
            ConvertMsg(R"(Ventil: '@@1, Ventilename@@'\@@2, HauptgruppeI@@\@@3, Kurzbezeichnung HauptgruppeI@@)"
                       R"(\@@4,HauptgruppeII@@\@@5,Kurzbezeichnung HauptgruppeII@@)",
                       {maker.trimmed(), groupIndex, group.trimmed(), subgroupIndex, subgroup.trimmed()}));
    };
    server->init(services_.ZqGlobals().ZqDbContainer(), moduleFile);
    return server;
}

bool ConversionChain::melts(const OldKind& kind) const {
    // Without a project catalogue the server would reduce the standard one.
    return kind.meltable && request_.bMelt && !request_.sOldCatPath.isEmpty();
}

// The folder's name serves as the file name too: the folder Haus gives Haus/Haus, without an
// extension.
QString ConversionChain::oldBase() const {
    return core::joinPath(oldFolder_, baseName(oldFolder_));
}

QString ConversionChain::templateOf(const QString& code) const {
    const QString templates = services_.GetWorkerVorgabePath();
    return modulePath(templates, baseName(templates), code);
}

QString ConversionChain::newFileOf(const QString& code) const {
    return modulePath(request_.sConvertPath, baseName(request_.sConvertPath), code);
}

QString ConversionChain::projectCatalogueOf(const QString& code) const {
    return modulePath(projectCatalogueFolder(request_.sConvertPath), catalogueName, code);
}

void ConversionChain::showWait(const char* caption, const QString& code, bool withProgress) {
    // emplace destroys the old window before it builds the new one, so the chain never shows two
    // of its own.
    wait_.emplace(ConvertMsg(caption, {CZqModulDefs::GetModulDescription(code)}), withProgress);
}

void ConversionChain::ShowConvertProgress(const QString& sTblName, int nCur, int nMax, const QString& code) {
    // A zero nMax would divide by zero further down.
    if (nCur == 0 || nMax == 0 || !wait_)
        return;
    wait_->SetCaption(ConvertMsg("Konv. @@1, Anlagenbeschreibung@@: @@2, Tabellennamen in der Datenbank@@",
                                 {CZqModulDefs::GetModulDescription(code), sTblName}));
    // With 2 of 3 tables, 200.0 / 3 is 66.7 and the bar shows 67.
    wait_->SetProgressbar(core::roundToInt(nCur * 100.0 / nMax));
}

ConversionChain::Flow ConversionChain::ShowConvertErrors(const QString& database, const QString& code) {
    // The wait window keeps input from the host's windows, so it goes before the dialog asks
    // anything. Without a log no dialog is made and the answer is GoOn.
    wait_.reset();
    const QString log = errorLogOf(database);
    const bool stop =
        core::fileExists(log) && frmConvertError_t_().showForm(CZqModulDefs::GetModulDescription(code),
                                                               core::fromWindows1252(core::readFile(log)));
    return stop ? Flow::Stop : Flow::GoOn;
}

}  // namespace projmod
