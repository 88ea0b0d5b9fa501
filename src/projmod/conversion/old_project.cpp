#include "projmod/conversion/old_project.h"

#include "applib/ini/ini_file.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/common/services.h"
#include "projmod/common/tree_access.h"
#include "projmod/conversion/chain.h"
#include "projmod/storage/copying.h"
#include "projmod/storage/module_files.h"
#include "projmod/storage/questions.h"

#include <QDir>

namespace projmod {
namespace {

constexpr const char* routine = "ProjectManagerTree->ConvertOldProject";

std::optional<ConvertRequest> askForRequest(const Services& services, const QString& oldFolder) {
    constexpr const char* section = "Ravuveverurivuved";
    constexpr const char* key = "OldCatPath";
    const applib::CzqIniManager ini(core::joinPath(services.GetVorgabeProjectPath(), "PR.INI"));
    const auto request = frmConvertOldProject().showForm(oldFolder, ini.GetString(section, key));
    if (!request)
        return std::nullopt;
    if (!request->sOldCatPath.isEmpty())
        ini.WriteString(section, key, request->sOldCatPath);

    const QString& target = request->sConvertPath;
    if (core::isInside(oldFolder, target))
        throw core::Error("Das alte Projekt liegt in dem Projekt, das ersetzt werden soll.");
    if (core::folderExists(target) &&
        !confirmLoss(messageText(Msg::ConversionTargetExists, {baseName(target), parentFolder(target)}),
                     core::Icon::Information))
        return std::nullopt;
    return request;
}

bool isReplaceable(const QString& target) {
    if (!core::folderExists(target) || !ShareFileInProjectFolder(target))
        return true;
    core::ui().inform(messageText(Msg::ConversionTargetNotDeletable, {target}));
    return false;
}

/// The project is built under a hidden name and takes the one the user chose only at the end; what the user is
/// told names it by the chosen one.
class NamingTarget final : public core::Ui {
public:
    NamingTarget(QString staged, QString target)
        : shown_(core::ui()), staged_(std::move(staged)), target_(std::move(target)) {}

    core::Answer message(const core::Message& message) override {
        core::Message named = message;
        named.text = name(message.text);
        return shown_.message(named);
    }
    void showError(const core::ErrorReport& report) override {
        core::ErrorReport named = report;
        named.description = name(report.description);
        for (QString& entry : named.errorList)
            entry = name(entry);
        shown_.showError(named);
    }
    QString chooseFile(const core::FileRequest& request) override { return shown_.chooseFile(request); }
    void showHelp(const QString& topic) override { shown_.showHelp(topic); }
    void beep() override { shown_.beep(); }
    void keepAlive() override { shown_.keepAlive(); }

private:
    QString name(QString text) const {
        for (const auto& [from, to] :
             {std::pair{staged_, target_}, std::pair{parentFolder(staged_), parentFolder(target_)}})
            text.replace(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)).replace(from, to);
        return text;
    }

    core::Ui& shown_;
    const QString staged_;
    const QString target_;
};

bool convert(Services& services, const QString& oldFolder, ConvertRequest request) {
    const QString target = request.sConvertPath;
    if (!isReplaceable(target))
        return false;
    core::Staging staging(target);
    request.sConvertPath = staging.path();
    NamingTarget naming(staging.path(), target);
    const core::UiScope named(naming);
    const QString templates = services.GetWorkerVorgabePath();
    if (!CreateNewProjectOrModul(modulePath(templates, baseName(templates), projectCode), staging.path()))
        return false;

    if (!ConversionChain(services, oldFolder, request).run() && core::folderExists(target)) {
        core::ui().warn("Die Konvertierung ist unvollständig. Das bestehende Projekt\r\n" + target +
                        "\r\nwurde deshalb nicht ersetzt.");
        return false;
    }
    if (!isReplaceable(target))
        return false;
    staging.commit();
    return true;
}

}  // namespace

void ConvertOldProject(Services& services, TreeAccess& tree) {
    core::guarded(routine, [&] {
        const QString oldFolder = tree.GetPath();
        if (tree.selectedKind() != NodeKind::ntOldProject)
            throw core::Error(oldFolder.isEmpty() ? "Kein Knoten ausgewählt."
                                                  : "Ausgewählter Knoten ist kein alter Projektknoten");
        requireConverters(services, oldFolder);
        tree.WriteLastSelTreeNode();
        const std::optional<ConvertRequest> request = askForRequest(services, oldFolder);
        if (!request)
            return;

        tree.CloseAllDBs();
        bool converted = false;
        core::guarded(routine, [&] { converted = convert(services, oldFolder, *request); });
        if (converted)
            tree.RefreshAndSelectPath(request->sConvertPath);
        else
            tree.MakeEventProjectNodeClick();
    });
}

}  // namespace projmod
