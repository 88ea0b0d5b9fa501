#include "suitehost/product/valves/valves_module.h"

#include "corelib/project/environment.h"
#include "pipecalc/first_start.h"
#include "pipecalc/quick/module_file.h"
#include "pipecalc/vdi/sample_valves.h"
#include "valvemod/main/main_control.h"

#include <QDir>
#include <QFileInfo>

applib::ModuleControl* omnivarValvesWindow() {
    return new valvemod::CRVUCMain;
}

void omnivarValvesCatalogue(const QString& path) {
    pipecalc::createCatalogue(path);
    // Beside the catalogue, where the import of product data looks first, so that a new user finds a file to try.
    const QString sample = QDir(corelib::ZqPaths().CatalogPath()).filePath(pipecalc::sampleFileName);
    if (!QFileInfo::exists(sample))
        pipecalc::writeSampleValveFile(sample);
}

void omnivarValvesTemplate(const QString& path) {
    pipecalc::quick::createModuleFile(path);
}
