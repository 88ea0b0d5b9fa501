#include "suitehost/shell/start/first_start.h"

#include "corelib/project/environment.h"
#include "corelib/project/naming.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/settings.h"

#include <QFileInfo>

namespace suitehost {
namespace {

using corelib::CPRFunc_t_;

/// Keeps an example that the user has deleted from coming back.
constexpr const char* exampleMadeKey = "start/example";
/// The same for the default worker's template project: one that has gone later is told by the project manager.
constexpr const char* workerTemplateMadeKey = "start/workerTemplate";

void makeMissing(const QString& folder, const std::vector<StartFile>& files) {
    for (const StartFile& file : files) {
        const QString path = core::joinPath(folder, file.name);
        if (core::fileExists(path))
            continue;
        core::makeFolder(QFileInfo(path).absolutePath());
        core::Staging staging(path);
        file.make(staging.path());
        staging.commit();
    }
}

void makeExample(const QString& folder, const std::vector<StartFile>& files) {
    if (files.empty() || core::setting(exampleMadeKey))
        return;
    if (!core::folderExists(folder)) {
        core::Staging staging(folder);
        core::makeFolder(staging.path());
        for (const StartFile& file : files)
            file.make(core::joinPath(staging.path(), file.name));
        staging.commit();
    }
    core::setSetting(exampleMadeKey, "made");
}

}  // namespace

void prepareUserFolders(const Product& product) {
    corelib::createDefaultEnvironment();
    const corelib::ZqPaths paths;
    if (const int code = paths.Error())
        throw core::Error("Fehler in Enviroment.asc: " + QString::number(code) + "\r\n" + paths.fault());

    for (const QByteArray& name : product.dataFolderVariables)
        if (qEnvironmentVariableIsEmpty(name.constData()))
            qputenv(name.constData(), core::dataFolder().toLocal8Bit());
    makeMissing(core::dataFolder(), product.dataFiles);
    makeMissing(paths.CatalogPath(), product.catalogues);
    makeMissing(CPRFunc_t_::ProjNameToPath(paths.VorgabePath(), "Vorgabe"), product.templates);
    // The template folder holds a template project for each worker, and so one for the worker the program starts
    // with.
    if (!product.defaultWorker.isEmpty() && !core::setting(workerTemplateMadeKey)) {
        core::makeFolder(CPRFunc_t_::ProjNameToPath(paths.VorgabePath(), product.defaultWorker));
        core::setSetting(workerTemplateMadeKey, "made");
    }
    // One can work without the example.
    core::guarded([&] { makeExample(CPRFunc_t_::ProjNameToPath(paths.ProjectPath(), "Beispiel"), product.example); });
}

}  // namespace suitehost
