/*
 * Collects the processing status of a project's modules by opening their files one after another,
 * and turns a status into a colour. FillProjectStatus gets the paths from GetProjectModulFiles and
 * hands each to readStatus, wrapped in orSkip so that one unreadable file does not end the run.
 */
#include "projmod/storage/project_status.h"

#include "applib/modules/module_registry.h"
#include "corehub/database/container.h"
#include "corelib/project/naming.h"
#include "projmod/common/names.h"
#include "projmod/storage/module_files.h"

namespace projmod {
namespace {

std::optional<ModuleStatus> readStatus(const QString& file) {
    const applib::CZqModulDef& kind = applib::CZqModulDefs::GetZqModulDef(moduleCodeOf(file));
    // A kind without m_bMulti counts just for the file named like its project folder: in "Haus"
    // that is the module "Haus", and a stray "Alt" is passed over.
    const bool listed =
        kind.m_bMulti || sameName(corelib::CPRFunc_t_::FileNameToModulName(file), baseName(parentFolder(file)));
    if (!listed || !kind.m_bIsModulWithBearbeitungsstand)
        return std::nullopt;
    // A connection of its own, so that no recordset of a page or a module is moved.
    const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(file);
    const corelib::RecordsetPtr status = connection->getTable("Bearbeitungsstand");
    if (!status->readBlock(0))
        return std::nullopt;
    return ModuleStatus{fileName(file), status->date("Beginn"), status->date("Abgabe"), status->integer("Tage"),
                        status->date("Ende")};
}

void orSkip(const QString& path, QStringList& skipped, const std::function<void()>& read) {
    try {
        read();
    } catch (const core::Error&) {
        skipped << path;
    }
}

}  // namespace

std::vector<ModuleStatus> FillProjectStatus(const QString& sProjectPath, QStringList& skipped) {
    QStringList files;
    orSkip(sProjectPath, skipped, [&] { files = GetProjectModulFiles(sProjectPath); });
    std::vector<ModuleStatus> found;
    for (const QString& file : files) {
        orSkip(file, skipped, [&] {
            if (const auto status = readStatus(file))
                found.push_back(*status);
        });
    }
    return found;
}

// The order of the tests decides: -3 days without an end is red, the same -3 with an end set is
// green, and 0 days with a deadline set is green.
std::optional<QColor> GetStatusColor(int days, core::Date deadline, core::Date end) {
    if (!isSet(end) && days < 0)
        return Qt::red;
    if (isSet(end) || isSet(deadline))
        return Qt::green;
    return std::nullopt;
}

}  // namespace projmod
