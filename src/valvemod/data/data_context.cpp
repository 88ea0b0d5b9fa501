/*
 * Opens the module file through the calculation object and keeps the window's remembered state
 * beside it. `init` wraps `open`, which checks the files, opens them, makes sure of a project
 * record and then loads the start configuration and the proposals from it, in that order. Changes
 * to the start configuration stay in the XML in memory until `SaveXML` puts them into the project
 * record, which the destructor of the data object does at the end.
 */
#include "valvemod/data/data_context.h"

#include "applib/modules/module_properties.h"
#include "applib/windows/splash_window.h"
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corehub/database/file_check.h"
#include "pipecalc/quick/catalogue_tables.h"
#include "pipecalc/quick/module_file.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "uikit/helpers/errors.h"

#include <QDir>

namespace valvemod {

namespace {
constexpr int xmlVersion = 100;
constexpr char lastRowBranch[] = "WBLastRow";
constexpr char lastRowLeave[] = "LastRow";
}  // namespace

CXMLStartConfig_t_::CXMLStartConfig_t_(corelib::RecordsetPtr project, const QString& file)
    : project_(std::move(project)) {
    try {
        xml_.initXML(project_->Value("sStartConfig").toString(), xmlVersion);
    } catch (const std::exception&) {
        // The document stays loaded after that refusal, and tells its version; the window then does not open, so
        // that the newer state is never written over.
        if (xml_.isInitialized() && xml_.version() > xmlVersion)
            throw core::refusedFile(file, QString("Der Zustand ihres Fensters (die Startkonfiguration) wurde von einer "
                                                  "neueren Programm-Version gespeichert (Version %1; dieses Programm "
                                                  "kennt Version %2).")
                                              .arg(xml_.version())
                                              .arg(xmlVersion));
        // Every other fault goes on unchanged to `init`, which shows it and returns false.
        throw;
    }
}

void CXMLStartConfig_t_::SaveXML() {
    project_->setValue("sStartConfig", xml_.XML());
    project_->update();
}

// A stored row 0 and a missing branch give the same answer, so a caller cannot tell them apart.
int CXMLStartConfig_t_::GetWBLastRow() {
    xml_.reset();
    if (!xml_.getFirstBranch(lastRowBranch))
        return 0;
    return xml_.leaveInt(lastRowLeave);
}

void CXMLStartConfig_t_::SetWBLastRow(int lLastRow) {
    xml_.reset();
    // Every branch of this name goes before the new one is added; an old one left in front would
    // be what `GetWBLastRow` finds first.
    while (xml_.getFirstBranch(lastRowBranch))
        xml_.delCurBranch();
    xml_.addBranch(lastRowBranch, [&] { xml_.addLeave(lastRowLeave, lLastRow); });
}

RvData_t_::RvData_t_(applib::CZqModulProp& ZqModulProp)
    : properties_(&ZqModulProp), calc_(std::make_unique<pipecalc::CZqValveCalc>()) {}

bool RvData_t_::init() {
    const auto showProgress = [this](int nCur, int nMax) { applib::ShowSplash(*properties_, 1, 1, nCur, nMax); };
    try {
        open(showProgress);
        return true;
    } catch (const core::Refusal& refusal) {
        showProgress(0, 0);
        // `open` may fail after the start configuration was made, at the proposals for example.
        // Without this reset the destructor would still save into a file whose load was refused.
        startConfig_.reset();
        uikit::ShowLoadError(refusal.text());
        return false;
    } catch (...) {
        showProgress(0, 0);
        startConfig_.reset();
        uikit::ShowLoadError();
        return false;
    }
}

void RvData_t_::open(const std::function<void(int, int)>& showProgress) {
    const QString base = QDir(properties_->ProjektPfad()).filePath(properties_->Modulname());
    // A damaged or foreign module file or catalogue is refused by its name and fault before anything opens it, so
    // that neither is stamped or changed.
    corehub::CZqDbContainer& container = globals_.ZqDbContainer();
    const QString file = properties_->FullModulPath();
    corehub::requireSoundFile(file, pipecalc::quick::moduleDatabase());
    if (const QString catalogue = container.catalogPath(file, "rc"); core::fileExists(catalogue))
        corehub::requireSoundFile(catalogue, pipecalc::catalogueDatabase());
    {
        // The block bounds the life of the connection: progress reaches the splash window only
        // while `initRv` runs.
        const pipecalc::EventConnection progress(calc_->willOpen, showProgress);
        calc_->initRv(container, base);
    }

    const corelib::RecordsetPtr project = calc_->Projekt();
    if (!project->readBlock(0)) {
        project->clearVars();
        project->setValue("ID", 1);
        project->update();
    }
    // The constructor reads `sStartConfig` from the current project record, so this must follow
    // the step above that creates a missing record.
    startConfig_ = std::make_unique<CXMLStartConfig_t_>(project, file);
    proposals_ = calc_->ZqConnection(corelib::ZqDbKind_Project)->getTable("ZqIntelliSense", false);
    proposals_->readBlock(0);
}

RvData_t_::~RvData_t_() {
    // Empty after a failed `init` or when `init` was never called; then nothing is written. The
    // guard keeps a failed save from throwing out of the destructor.
    if (startConfig_)
        core::guarded([this] { startConfig_->SaveXML(); });
}

void RvData_t_::zqErrThrow(corelib::ZqErrorKind_t_ eKind, const corelib::CZqErrObject& aErr) const {
    corelib::CZqErrDialog().zqErrThrow(properties_->frmMDIChild(), aErr, eKind);
}

}  // namespace valvemod
