#include "projmod/main/project_pages.h"

#include "applib/modules/module_registry.h"
#include "corelib/records/recordset.h"
#include "platform/forms/style.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/pages/addresses.h"
#include "projmod/pages/catalogue_page.h"
#include "projmod/pages/description.h"
#include "projmod/pages/overview.h"
#include "projmod/pages/picture.h"
#include "projmod/pages/status.h"

#include <QScopedValueRollback>
#include <QTabBar>

namespace projmod {
namespace {

/// The captions of the tabs, and the keys of the address records.
constexpr const char* addressRoles[] = {"Projekt", "Planer", "Bauherr", "Architekt", "Bauleiter"};

QWidget* columnOf(std::initializer_list<QWidget*> parts) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    for (QWidget* part : parts)
        layout->addWidget(part);
    return holder;
}

void unbind(RecordPage& page, bool hasData) {
    page.SetRSToNothing();
    page.setRecordsetNotUpdate(hasData);
}

}  // namespace

ProjectPages::ProjectPages(Services& services)
    : databases_(services), tsAdressKartei(new QTabBar), addresses_(new Adressen(services)),
      description_(new Beschreibung), status_(new Bearbeitungsstand), overview_(new Projektuebersicht),
      catalogues_(new UCKataloge2_t_(services)), picture_(new UCPicture_t_) {
    setObjectName("tsProject");
    tsAdressKartei->setObjectName("tsAdressKartei");
    tsAdressKartei->setExpanding(false);
    for (const char* role : addressRoles)
        tsAdressKartei->addTab(role);
    QWidget* roles = columnOf({tsAdressKartei});
    roles->layout()->setContentsMargins(forms::metrics::margin, forms::metrics::margin, forms::metrics::margin, 0);

    addTab(columnOf({roles, addresses_}), "Adressen");
    addTab(columnOf({description_}), "Beschreibung");
    addTab(columnOf({status_, overview_}), GetMsg(Msg::TabStatus));
    addTab(catalogues_, "Kataloge");
    addTab(picture_, GetMsg(Msg::TabPicture));

    connect(this, &QTabWidget::currentChanged, this, &ProjectPages::MakeUpdateSelPage);
    connect(addresses_, &Adressen::FetchAdressDesc, this, [this](QString& role) { role = GetAdressDesc(); });
    connect(tsAdressKartei, &QTabBar::currentChanged, this, core::handler("CPRUCMain->tsAdressKartei_Click", [this] {
                unbind(*addresses_, true);
                addresses_->SetRecordset(SelectAdressRole());
            }));
}

ProjectPages::~ProjectPages() {
    disconnect(this);
    core::guarded("CPRUCMain->Terminate", [&] { release(); });
}

void ProjectPages::follow(const NodeDatabases& selection, SelectionChanges changes, bool isTemplate) {
    selection_ = selection;
    isTemplate_ = isTemplate;
    {
        const QScopedValueRollback following(following_, true);
        SetAllRSUpdates(changes);
        ShowAllRSUpdates();
    }
    MakeUpdateSelPage();
}

void ProjectPages::release() {
    for (RecordPage* page : std::initializer_list<RecordPage*>{addresses_, description_, status_})
        unbind(*page, false);
    overview_->FreeCM();
    catalogues_->FreeCM();
    databases_.CloseAll();
}

void ProjectPages::SetAllRSUpdates(SelectionChanges changes) {
    if (changes.project) {
        release();
        changes.projectFolder = changes.module = true;
        addresses_->setRecordsetNotUpdate(!selection_.project.isEmpty());
    }
    if (changes.projectFolder)
        overview_->setZqDsNotUpdate(showsProject());
    if (changes.module) {
        unbind(*status_, showsModule() && !isTemplate_);
        picture_->setPicNoUpdate(showsModule());
    }
    if (changes.projectFolder || changes.module)
        unbind(*description_, showsProject() || showsModule());
}

void ProjectPages::ShowAllRSUpdates() {
    const bool hasPicture =
        !isTemplate_ && showsModule() && applib::CZqModulDefs::ShowPicInPR(moduleCodeOf(selection_.module));
    const std::pair<Tab, bool> optional[] = {
        {tkBearbeitStProjUeber, !isTemplate_}, {tkKataloge, !isTemplate_}, {tkBild, hasPicture}};
    // The catalogue page reads every module file, so it does not follow the selection around.
    if (currentIndex() == tkKataloge)
        setCurrentIndex(tkAdressen);
    for (const auto& [tab, present] : optional) {
        if (!present && currentIndex() == tab)
            setCurrentIndex(tkAdressen);
        if (isTabVisible(tab) != present)
            setTabVisible(tab, present);
    }

    setTabText(tkBeschreibung, showsModule()    ? GetMsg(Msg::TabModuleDescription)
                               : showsProject() ? "Beschreibung-Projekt"
                                                : "Beschreibung");
    setTabText(tkBearbeitStProjUeber, GetMsg(showsProject() ? Msg::TabProjectOverview : Msg::TabStatus));
    description_->setVisible(showsProject() || showsModule());
    status_->setVisible(showsModule());
    overview_->setVisible(showsProject());
}

HelpPage ProjectPages::helpPage() const {
    using enum HelpPage;
    switch (selection_.project.isEmpty() ? tkAdressen : currentIndex()) {
    case tkBeschreibung: return UCHelpBeschr;
    case tkBearbeitStProjUeber: return showsProject() ? UCHelpProjUeber : UCHelpBearb;
    case tkKataloge: return UCHelpKataloge;
    default: return UCHelpAdressen;
    }
}

void ProjectPages::MakeUpdateSelPage() {
    if (following_ || selection_.project.isEmpty())
        return;
    const forms::WaitCursor busy;
    try {
        bindFrontPage();
    } catch (const std::exception&) {
        // Stepping past a damaged file must not bring a box each time. The page stays empty, locked and marked.
    }
}

void ProjectPages::bindFrontPage() {
    const QString folder = parentFolder(selection_.project);
    switch (currentIndex()) {
    case tkAdressen:
        if (addresses_->RecordsetNotUpdate())
            addresses_->SetRecordset(SelectAdressRole());
        break;
    case tkBeschreibung:
        if (description_->RecordsetNotUpdate())
            description_->SetRS(descriptionRecord());
        break;
    case tkBearbeitStProjUeber:
        if (status_->RecordsetNotUpdate()) {
            databases_.GetModulConnection(selection_.module);
            status_->SetRS(databases_.GetRsBearbeitungsstand(), databases_.GetRsBearbeitungsaenderungen());
        }
        if (overview_->ZqDsNotUpdate())
            overview_->CreateCM(folder);
        break;
    case tkKataloge: catalogues_->CreateCM(folder); break;
    case tkBild:
        if (picture_->PicNoUpdate())
            picture_->MakeUpdate(selection_.module);
        break;
    }
}

/// Every role that is looked at gets a record.
corelib::RecordsetPtr ProjectPages::SelectAdressRole() {
    databases_.GetProjectConnection(selection_.project);
    corelib::RecordsetPtr addresses = databases_.GetRsAdressKartei();
    if (!addresses->seek({GetAdressDesc()}))
        addresses->update();
    return addresses;
}

corelib::RecordsetPtr ProjectPages::descriptionRecord() {
    if (showsModule())
        databases_.GetModulConnection(selection_.module);
    else
        databases_.GetProjectConnection(selection_.project);
    corelib::RecordsetPtr record =
        showsModule() ? databases_.GetRsModulBeschreibung() : databases_.GetRsProjectBeschreibung();
    if (record->isEmpty()) {
        record->clearVars();
        record->setValue("ID", 1);
        record->update();
    }
    return record;
}

QString ProjectPages::GetAdressDesc() const {
    return addressRoles[tsAdressKartei->currentIndex()];
}

}  // namespace projmod
