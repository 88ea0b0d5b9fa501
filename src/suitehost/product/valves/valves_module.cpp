#include "suitehost/product/valves/valves_module.h"

#include "corelib/project/environment.h"
#include "pipecalc/automation/server/calc.h"
#include "pipecalc/first_start.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/module_file.h"
#include "pipecalc/quick/module_file.h"
#include "pipecalc/quick/valve_calc.h"
#include "pipecalc/vdi/sample_valves.h"
#include "valvemod/main/main_control.h"
#include "valvemod/sheet/example_basket.h"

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

void omnivarValvesExample(const QString& path) {
    valvemod::createExampleFile(path);
}

void omnivarNetTemplate(const QString& path) {
    pipecalc::createRcModuleFile(path);
}

void omnivarNetExample(const QString& path) {
    pipecalc::createExampleNet(path);
}

namespace {

/// A quick-sizing module file as the project manager sees it: it has a catalogue to reduce, and no old data.
class ValvesServer final : public projmod::CalcServer {
public:
    void init(corehub::CZqDbContainer& ZqDbContainer, const QString& sModulPath) override {
        QString project = sModulPath;
        if (project.endsWith(pipecalc::quick::moduleSuffix, Qt::CaseInsensitive))
            project.chop(static_cast<qsizetype>(std::strlen(pipecalc::quick::moduleSuffix)));
        calc_.initRv(ZqDbContainer, project);
    }
    void convert(const QString& /*sPath*/, corelib::ZqDbKind_t_ /*eKind*/) override {
        throw core::Error("Die Schnellauslegung kennt keine Daten alter Fassungen.");
    }
    void meltCatalog(corelib::CZqUsedKeys_t_& aUsedKeys, bool bMelt) override { calc_.meltCatalog(aUsedKeys, bMelt); }

private:
    pipecalc::CZqValveCalc calc_;
};

/// A pipe-network module file as the project manager sees it: its net's valves decide what of the catalogue a
/// packed project keeps, and it takes over old catalogues.
class NetsServer final : public projmod::CalcServer {
public:
    void init(corehub::CZqDbContainer& ZqDbContainer, const QString& sModulPath) override {
        QString project = sModulPath;
        if (project.endsWith(pipecalc::rcModuleSuffix, Qt::CaseInsensitive))
            project.chop(static_cast<qsizetype>(std::strlen(pipecalc::rcModuleSuffix)));
        calc_.init(ZqDbContainer, project);
    }
    void convert(const QString& sPath, corelib::ZqDbKind_t_ eKind) override {
        const pipecalc::EventConnection progress(calc_.willConvert,
                                                 [this](const QString& sTblName, int nCur, int nMax) {
                                                     if (willConvert)
                                                         willConvert(sTblName, nCur, nMax);
                                                 });
        calc_.convert(sPath, eKind);
    }
    void meltCatalog(corelib::CZqUsedKeys_t_& aUsedKeys, bool bMelt) override { calc_.meltCatalog(aUsedKeys, bMelt); }

private:
    pipecalc::CZqCalc calc_;
};

}  // namespace

projmod::CalcServer* omnivarValvesServer() {
    return new ValvesServer;
}

projmod::CalcServer* omnivarNetsServer() {
    return new NetsServer;
}
