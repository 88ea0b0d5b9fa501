/// Fills a new project from an old-format one, module kind by module kind, through the calculation servers.
#pragma once

#include "projmod/common/wait_window.h"
#include "projmod/conversion/dialogs.h"

#include <memory>

namespace corelib {
class CZqUsedKeys_t_;
}

namespace projmod {

class CalcServer;
class Services;
struct OldKind;

/// Throws unless the converter is installed, and a server for every kind of which the old project has data.
void requireConverters(const Services& services, const QString& sOldProjectFolder);

class ConversionChain {
public:
    /// `request.sConvertPath` is a project that has only its own file so far.
    ConversionChain(Services& services, QString sOldProjectFolder, ConvertRequest request);

    /// Ends early, keeping what is done, if the user says so after an error log. A failure with the description
    /// or the rooms is shown and gives false in the end; any other is thrown.
    bool run();

private:
    enum class Flow { GoOn, Stop };
    struct Module {
        QString file;
        QString oldData;  ///< path without extension
    };

    void ConvPR();
    Flow ConvRB();
    Flow convertKind(const OldKind& kind);
    std::vector<Module> createModules(const OldKind& kind);
    Flow provideCatalogue(const OldKind& kind, const QString& moduleFile);
    Flow convertModule(const OldKind& kind, const Module& module, corelib::CZqUsedKeys_t_& usedKeys);

    std::unique_ptr<CalcServer> openServer(const QString& code, const QString& moduleFile);
    bool melts(const OldKind& kind) const;
    QString oldBase() const;
    QString templateOf(const QString& code) const;
    QString newFileOf(const QString& code) const;
    QString projectCatalogueOf(const QString& code) const;

    /// `caption` is a template that takes the kind's description.
    void showWait(const char* caption, const QString& code, bool withProgress = false);
    void ShowConvertProgress(const QString& sTblName, int nCur, int nMax, const QString& code);
    Flow ShowConvertErrors(const QString& database, const QString& code);

    Services& services_;
    const QString oldFolder_;
    const ConvertRequest request_;
    std::optional<frmWait_t_> wait_;
};

}  // namespace projmod
