/*
 * Looks workers up in the staff table, adds them, and keeps the current one in the globals and the
 * last one in the user's ini file. At the start ReadIniWorker supplies a name, SetPropBearbeiter
 * makes it current and PrepareWorkerTemplate then sees to the template folder. Each function that
 * needs the table opens it for itself, so nothing is held open between calls.
 */
#include "projmod/tree/workers.h"

#include "applib/ini/ini_file.h"
#include "corehub/database/connection.h"
#include "corelib/records/recordset.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/common/recent_modules.h"
#include "projmod/common/services.h"
#include "projmod/storage/copying.h"
#include "projmod/storage/first_start.h"

namespace projmod {
namespace {

constexpr const char* workerKey = "Bearbeiter";

applib::CzqIniManager userIni() {
    return applib::CzqIniManager(applib::CZqGlobals::GetZQIniFile());
}

/// The staff table, read as a whole and open for as long as this lives.
class Staff {
public:
    explicit Staff(Services& services)
        : catalogue_(services.ZqDbContainer(), services.GetPRCatalogPath()),
          table_(catalogue_->getTable("Bearbeiter")) {
        table_->readBlock(0);
    }

    corelib::IZqRecordset* operator->() const { return table_.get(); }

    // On success the table stays on the row found, and SetPropBearbeiter reads the names from
    // there.
    bool find(const QString& shortName) const {
        for (bool more = table_->First(); more; more = table_->Next())
            if (sameName(table_->text("KurzBez"), shortName))
                return true;
        return false;
    }

    void add(const QString& shortName, const QString& name) const {
        table_->clearVars();
        table_->setValue("KurzBez", shortName);
        table_->setValue("Name", name);
        table_->update();
    }

private:
    // Declared before the table, so that the connection is opened first and closed last.
    corehub::ConnectionLease catalogue_;
    corelib::RecordsetPtr table_;
};

}  // namespace

bool ExistsWorker(Services& services, const QString& sKurzBez) {
    return core::traced("mProjectManagerGlobal->ExistsWorker", [&] { return Staff(services).find(sKurzBez); });
}

QString GetFirstWorker(Services& services) {
    const Staff staff(services);
    // An empty table gets the default worker, so that there is a first row to read.
    if (staff->isEmpty())
        staff.add(defaultWorker, "Talvero");
    staff->First();
    return staff->text("KurzBez");
}

bool addWorker(Services& services, const QString& sKurzBez) {
    // If CreateNewWorker refuses, the table stays untouched and lists no worker without a
    // template. The short name also serves as the full name at first.
    if (!CreateNewWorker(sKurzBez))
        return false;
    Staff(services).add(sKurzBez, sKurzBez);
    return true;
}

void SetPropBearbeiter(Services& services, const QString& sKurzBez) {
    core::traced("mProjectManagerGlobal->SetPropBearbeiter", [&] {
        const Staff staff(services);
        if (!staff.find(sKurzBez))
            throw core::Error("Bearbeiter '" + sKurzBez + "' nicht gefunden!");
        services.ZqGlobals().setKurzBezBearbeiter(staff->text("KurzBez"));
        services.ZqGlobals().setLangBezBearbeiter(staff->text("Name"));
    });
}

void WriteIniWorker(const QString& sKurzBez) {
    userIni().WriteString(iniSection, workerKey, sKurzBez);
}

QString ReadIniWorker(Services& services) {
    const QString remembered = userIni().GetString(iniSection, workerKey).trimmed();
    // With no name remembered, the first worker is taken without a word; a remembered one who is
    // gone from the table is reported first.
    if (!remembered.isEmpty()) {
        if (ExistsWorker(services, remembered))
            return remembered;
        core::ui().inform(messageText(Msg::FormerWorkerGone, {remembered, services.GetPRCatalogPath()}));
    }
    return GetFirstWorker(services);
}

// An existing folder is filled up from the general template if there is one, and counts as ready
// even without it. A missing folder is announced and created; false means that this failed and
// there is no template to work with.
bool PrepareWorkerTemplate(const Services& services) {
    const QString path = services.GetWorkerVorgabePath();
    // The worker's name is taken from the last part of the path, so folder and project bear the
    // same name.
    const QString worker = baseName(path);
    if (core::folderExists(path)) {
        if (core::folderExists(services.GetVorgabeProjectPath()))
            CopyProject(services.GetVorgabeProjectPath(), parentFolder(path), worker, {.bTemplateFill = true});
        return true;
    }
    core::ui().inform(messageText(Msg::TemplateFolderMissing, {path, worker}));
    if (CreateNewWorker(worker))
        return true;
    core::ui().warn(messageText(Msg::TemplateFolderNotCreated, {path, worker}));
    return false;
}

QString workerTemplateOf(const Services& services, const QString& sModul) {
    return modulePath(services.GetWorkerVorgabePath(), services.ZqGlobals().KurzBezBearbeiter(), sModul);
}

}  // namespace projmod
