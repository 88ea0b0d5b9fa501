/*
 * Brings projects, templates and catalogues into a new layout by renaming their files and folders.
 * StartProg handles the catalogue folder and the templates, UmstProject a single project; the
 * renames go through renameWithRetry, which lets the user try again while something is in use. A
 * project's renames are kept in a journal, so that they can be taken back if the user gives up.
 * The order matters: within a project the folder is renamed after its files, and in StartProg the
 * file that marks work as pending goes last. Nested steps share one progress window.
 */
#include "projmod/conversion/folder_layout.h"

#include "applib/ini/ini_file.h"
#include "applib/modules/module_registry.h"
#include "corelib/messages/template.h"
#include "corelib/project/environment.h"
#include "corelib/project/naming.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "projmod/common/names.h"
#include "projmod/common/wait_window.h"
#include "projmod/storage/catalogues.h"
#include "projmod/storage/module_files.h"
#include "projmod/storage/questions.h"

#include <QScopedValueRollback>

namespace projmod {
namespace {

using applib::CZqModulDefs;
using corelib::ConvertMsg;

constexpr const char* pleaseWait = "Bitte warten...";
constexpr const char* iniSection = "Ravuveverurivuved";
constexpr int recentModules = 5;

/// The user has given up on a step that keeps failing, and needs no further message.
class Abandoned : public core::Error {
public:
    Abandoned() : Error("Die Umstellung wurde abgebrochen.") {}
};

QString extensionOf(const QString& path) {
    return QFileInfo(fileName(path)).suffix();
}

bool isThere(const QString& path) {
    return core::fileExists(path) || core::folderExists(path);
}

// A path that does not exist counts as free, so the target name can be asked about as well as the
// source.
void requireFree(const QString& path) {
    if (core::folderExists(path) ? ShareFileInProjectFolder(path) : core::fileExists(path) && ShareFile(path))
        throw core::Error(QString("Auf '%1' wird noch zugegriffen.").arg(path));
}

void rename(const QString& from, const QString& to) {
    // QDir::rename only answers false on failure. The exception is what makes retrying ask the
    // user.
    if (!QDir().rename(core::resolvePath(from), core::resolvePath(to)))
        throw core::Error(QString("'%1' lässt sich nicht in '%2' umbenennen.").arg(fileName(from), fileName(to)));
}

// Repeats the step until it succeeds or the user answers with something other than Ok. Each
// attempt starts from the beginning, so a step should leave things as it found them when it
// throws. Errors other than core::Error pass straight through, and Abandoned leaves the loop
// because it is thrown from the handler.
void retrying(const QString& path, const std::function<void()>& step) {
    for (;;) {
        try {
            return step();
        } catch (const core::Error& error) {
            const QString text =
                (core::folderExists(path) ? "Das Verzeichnis" : "Die Datei") +
                ConvertMsg("@@n@@@@1, Pfad@@@@n@@kann nicht umbenannt werden.@@n@@@@n@@Wahrscheinlich benutzt ein "
                           "anderer Anwender noch die Datei/das Verzeichnis.@@n@@Bitte sorgen Sie dafür das der andere "
                           "Anwender sein Programm beendet@@n@@und drücken Sie danach den 'Ok'-Button.@@n@@"
                           "Fehlermeldung: @@2,Fehlermeldung@@",
                           {path, error.description()});
            if (core::ui().message({text, core::Icon::Critical, core::Buttons::OkCancel}) != core::Answer::Ok)
                throw Abandoned();
        }
    }
}

/// Whatever holds the new name steps aside. Answers where it went; empty if there was nothing.
QString renameWithRetry(const QString& from, const QString& to) {
    QString aside;
    retrying(from, [&] {
        requireFree(from);
        requireFree(to);
        // Worked out anew at each attempt, since the folder may have changed while the message was
        // open. If the target, its .bak and its .bak2 all exist, the present holder goes to .bak3.
        aside = isThere(to) ? to + ".bak" : QString();
        for (int number = 2; isThere(aside); ++number)
            aside = to + ".bak" + QString::number(number);
        if (!aside.isEmpty())
            rename(to, aside);
        try {
            rename(from, to);
        } catch (const core::Error&) {
            // Without this, the next attempt would find the name free and answer that nothing was
            // moved aside, and the caller would lose track of the earlier file.
            if (!aside.isEmpty())
                rename(aside, to);
            throw;
        }
    });
    return aside;
}

/// Copies what only `source` has.
void completeFrom(const QString& source, const QString& target) {
    // A source that does not exist lists nothing, so the call then changes nothing.
    const QDir listing(core::resolvePath(source));
    for (const QString& name : listing.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString copy = core::joinPath(target, name);
        // What the target already has is kept. A folder found on both sides is gone through, so
        // that a file missing deep inside it still arrives.
        if (!isThere(copy))
            core::copyPath(listing.filePath(name), copy);
        else if (core::folderExists(copy))
            completeFrom(listing.filePath(name), copy);
    }
}

/// Answers the project of the previous layout in which the worker was last; empty if there is none.
QString UmstIniFile(const QString& sFolder) {
    const applib::CzqIniManager ini(core::joinPath(sFolder, "PR.INI"));
    if (!core::fileExists(ini.IniFile))
        return {};
    // The entry may name a project or a module file in one, and is rewritten to the name it will
    // have after the conversion. This variable keeps the old path, which the answer needs because
    // the folder still has its old name.
    const QString last = ini.GetString(iniSection, "Pfad");
    const bool isProject = hasExtension(last, extension::previousLayout);
    if (isProject)
        ini.WriteString(iniSection, "Pfad", modUmstellung::NewProjectPath(last));
    else if (CZqModulDefs::IsProjectModul(extensionOf(last)))
        ini.WriteString(iniSection, "Pfad", modUmstellung::NewProjectFilePath(last));
    // Modul0 to Modul4 are dropped, not translated.
    for (int index = 0; index < recentModules; ++index)
        ini.DeleteKey(iniSection, "Modul" + QString::number(index));

    const QString project = isProject ? last : parentFolder(last);
    return hasExtension(project, extension::previousLayout) && core::folderExists(project) ? project : QString();
}

bool succeeds(const char* routine, const std::function<bool()>& work) {
    try {
        // This handler must stand before the general one, which would show a message for a
        // cancellation that the user chose.
        return work();
    } catch (const Abandoned&) {
        return false;
    } catch (...) {
        core::showCaught(routine);
        return false;
    }
}

}  // namespace

modUmstellung::modUmstellung() = default;
modUmstellung::~modUmstellung() = default;

QString modUmstellung::NewProjectPath(const QString& p) {
    return corelib::CPRFunc_t_::ProjNameToPath(parentFolder(p), baseName(p));
}

QString modUmstellung::NewFilePath(const QString& p) {
    return modulePath(parentFolder(p), baseName(p), extensionOf(p));
}

// Both parts change: the folder is renamed as a project and the file as a module within it.
QString modUmstellung::NewProjectFilePath(const QString& p) {
    return core::joinPath(NewProjectPath(parentFolder(p)), fileName(NewFilePath(p)));
}

bool modUmstellung::StartProg() {
    return succeeds("modConvZqToZq3->StartProg", [&] {
        const corelib::ZqPaths paths;
        // This file marks work still to be done. Once it has its new name, later starts answer
        // true here without opening a window.
        const QString pending = core::joinPath(paths.CatalogPath(), JoinExtension(catalogueName, projectCode));
        if (!core::fileExists(pending))
            return true;
        ShowProgressForm();
        showStep("Vorbereitung...");
        UmstKataloge(paths.CatalogPath(), false);
        convertTemplates(paths.VorgabePath());
        // Last of all, so that an interrupted conversion goes on at the next start.
        convertFile(pending, NewFilePath(pending));
        // The window stays open with this text until UnloadProgressForm is called.
        showStep(pleaseWait);
        return true;
    });
}

bool modUmstellung::UmstProject(const QString& sPath) {
    return convertProject(sPath, true);
}

bool modUmstellung::convertProject(const QString& sPath, bool ask) {
    // During StartProg the window is there already, and a project converted on the way must not
    // close it.
    const bool ownsWindow = !window_;
    std::vector<Rename> done;
    // Declared after the vector and therefore ended before it, so journal_ is not left pointing to
    // a list that is gone.
    const QScopedValueRollback journal(journal_, &done);
    const bool converted = succeeds("modConvZqToZq3->UmstProject", [&] {
        try {
            return convertProjectFolder(sPath, ask);
        } catch (const Abandoned&) {
            // Only the user's giving up leads here; any other error goes on to succeeds, which
            // shows it.
            takeBack(sPath, done);
            return false;
        }
    });
    if (ownsWindow)
        UnloadProgressForm();
    return converted;
}

bool modUmstellung::convertProjectFolder(const QString& sPath, bool ask) {
    const QString target = NewProjectPath(sPath);
    if (ask && isThere(target) &&
        !confirmLoss(ConvertMsg("Das Projekt@@n@@@@1, Pfad auf das alte Projekt@@@@n@@stammt aus einer früheren "
                                "Version. Bei seiner Umstellung wird das Projekt@@n@@@@2, Pfad auf das "
                                "Projekt@@@@n@@mit allen Anlagen unwiderruflich ersetzt.@@n@@"
                                "Soll es trotzdem umgestellt werden?",
                                {sPath, target})))
        return false;
    ShowProgressForm();
    // The journal's paths lie below sPath, and takeBack can use them only while the folder still
    // has that name.
    convertContents(sPath);
    showStep(sPath);
    const QString replaced = renameWithRetry(sPath, target);
    journal_->push_back({sPath, target, replaced});
    // The replaced project is deleted only when the new one is in its place. If that fails, the
    // conversion still counts as done.
    if (!replaced.isEmpty())
        core::guarded("modConvZqToZq3->UmstProject", [&] { core::removePath(replaced); });
    // In a template completed from its twin, what the renames moved aside are the copies the completion has just
    // made, or what an earlier start left. Kept, each would travel with every module file made from the template,
    // as one of its companions.
    if (!ask)
        for (const Rename& rename : *journal_)
            if (!rename.aside.isEmpty() && rename.from != sPath)
                core::guarded("modConvZqToZq3->UmstProject", [&] {
                    // The journal recorded the path below sPath, but the folder is now called
                    // target. relativeFilePath merely compares the two paths, so it works although
                    // sPath is gone: x/y.bak below the old folder is removed as x/y.bak below the
                    // new one.
                    const QString inside =
                        QDir(core::resolvePath(sPath)).relativeFilePath(core::resolvePath(rename.aside));
                    core::removePath(core::joinPath(target, inside));
                });
    showStep(pleaseWait);
    return true;
}

void modUmstellung::takeBack(const QString& sPath, const std::vector<Rename>& done) {
    QStringList kept;
    // The latest rename is undone first, so each step finds the names as its rename left them.
    for (auto last = done.rbegin(); last != done.rend(); ++last) {
        const Rename& rename = *last;
        // What was moved aside can return only after the converted file has given up the name,
        // hence the order of the two renames. A failure is noted and the loop goes on with the
        // others.
        const bool back =
            QDir().rename(core::resolvePath(rename.to), core::resolvePath(rename.from)) &&
            (rename.aside.isEmpty() || QDir().rename(core::resolvePath(rename.aside), core::resolvePath(rename.to)));
        if (!back)
            kept << fileName(rename.from) + " -> " + fileName(rename.to);
    }
    if (kept.isEmpty())
        core::ui().inform(ConvertMsg("Die Umstellung des Projekts@@n@@@@1, Pfad auf das alte Projekt@@@@n@@wurde "
                                     "abgebrochen. Das Projekt ist unverändert geblieben.",
                                     {sPath}));
    else
        core::ui().warn(ConvertMsg("Die Umstellung des Projekts@@n@@@@1, Pfad auf das alte Projekt@@@@n@@wurde "
                                   "abgebrochen. Diese Dateien tragen schon ihre neuen Namen:@@n@@@@2, Dateien@@",
                                   {sPath, kept.join("\r\n")}));
}

void modUmstellung::convertContents(const QString& sPath) {
    const QStringList files = filesIn(sPath);
    for (const QString& module : files) {
        // The list dates from before the renames, so an entry may already have been renamed as the
        // companion of another file.
        if (!CZqModulDefs::IsProjectModul(extensionOf(module)) || !core::fileExists(module))
            continue;
        // The companions go first: after an interruption it is the module file that leads to them.
        for (const QString& file : files)
            if (file != module && fileName(file).startsWith(fileName(module), Qt::CaseInsensitive) &&
                core::fileExists(file) && !corelib::CPRFunc_t_::IsZqFile(file))
                convertFile(file, modulePath(sPath, baseName(module), extensionOf(file)));
        // Companions are files whose names begin with the module's full name, as Haus.RC_a does
        // with Haus.RC. They keep the spelling of their extension, while that of the module is put
        // into capitals.
        convertFile(module, modulePath(sPath, baseName(module), extensionOf(module).toUpper()));
    }
    if (const QString catalogues = projectCatalogueFolder(sPath); core::folderExists(catalogues))
        UmstKataloge(catalogues, true);
}

void modUmstellung::convertTemplates(const QString& folder) {
    const QDir listing(core::resolvePath(folder));
    for (const QString& name : listing.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = listing.filePath(name);
        if (!hasExtension(path, extension::previousLayout))
            continue;
        // These two are made at the first start, and hold templates that the older folders lack.
        const bool merged = sameName(name, "zq.zq") || sameName(name, "Vorgabe.zq");
        // The folder under the new name will be replaced without a question, so whatever only it
        // contains is first copied into the old one.
        if (merged)
            completeFrom(NewProjectPath(path), path);
        convertProject(path, !merged);
        // The template folder has its new name by now, so its PR.INI is looked for there. The
        // project named in it is converted like one the user chose, with the question before a
        // loss.
        if (const QString lastProject = UmstIniFile(NewProjectPath(path)); !lastProject.isEmpty())
            UmstProject(lastProject);
    }
}

void modUmstellung::UmstKataloge(const QString& sFolder, bool bWithPR) {
    // Lock files with the extension ldb are passed over. Without bWithPR the file with projectCode
    // is left out too, because StartProg needs it as its mark until everything else is done.
    for (const QString& file : filesIn(sFolder)) {
        const QString code = extensionOf(file);
        if (sameName(baseName(file), catalogueName) && !sameName(code, "ldb") &&
            (bWithPR || !sameName(code, projectCode)))
            convertFile(file, NewFilePath(file));
    }
}

void modUmstellung::convertFile(const QString& from, const QString& to) {
    showStep(from);
    const QString aside = renameWithRetry(from, to);
    // Without a journal, as for the catalogues that StartProg renames itself, a rename is not
    // taken back when the user gives up.
    if (journal_)
        journal_->push_back({from, to, aside});
}

void modUmstellung::ShowProgressForm() {
    if (!window_)
        window_ = std::make_unique<frmWait_t_>();
}

void modUmstellung::UnloadProgressForm() {
    window_.reset();
}

void modUmstellung::showStep(const QString& text) {
    if (!window_)
        return;
    window_->SetCaption(text);
    // Set after the caption, because SetCaption can put its text into the title bar as well.
    window_->setWindowTitle("Umstellung von Projekten");
}

}  // namespace projmod
