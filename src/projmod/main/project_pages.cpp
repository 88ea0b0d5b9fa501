/*
 * Shows the data of the selected project or module on tabs, and reads it only when its tab is in
 * front. A new selection unbinds the pages it affects and marks them as due; then the front page
 * is bound, and the others wait until the user turns to them. Except for the addresses, pages are
 * built at their first showing, and until then their marks are kept in pending_. All pages draw on
 * the same connections, so they must let go of their records before these are closed.
 */
#include "projmod/main/project_pages.h"

#include "applib/modules/module_registry.h"
#include "corehub/database/file_check.h"
#include "corelib/records/recordset.h"
#include "platform/core/error.h"
#include "platform/core/ui.h"
#include "platform/forms/style.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/pages/addresses.h"
#include "projmod/pages/catalogue_page.h"
#include "projmod/pages/description.h"
#include "projmod/pages/overview.h"
#include "projmod/pages/picture.h"
#include "projmod/pages/status.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QTabBar>

#include <limits>

namespace projmod {
namespace {

/// The captions of the tabs, and the keys of the address records.
constexpr const char* addressRoles[] = {"Projekt", "Planer", "Bauherr", "Architekt", "Bauleiter"};

// An empty list gives an empty column, which buildPage fills later. The holder has no parent until
// it is added to a tab or another column.
QWidget* columnOf(std::initializer_list<QWidget*> parts) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    for (QWidget* part : parts)
        layout->addWidget(part);
    return holder;
}

// With hasData true the page is left empty but due, and bindFrontPage fills it when it is next in
// front. With false it stays empty.
void unbind(RecordPage& page, bool hasData) {
    page.SetRSToNothing();
    page.setRecordsetNotUpdate(hasData);
}

}  // namespace

ProjectPages::ProjectPages(Services& services)
    : services_(services), databases_(services), tsAdressKartei(new QTabBar), addresses_(new Adressen(services)),
      faultNote_(new QLabel(this)) {
    setObjectName("tsProject");
    faultNote_->setObjectName("lFault");
    faultNote_->setWordWrap(true);
    faultNote_->setContentsMargins(forms::metrics::margin, forms::metrics::margin, forms::metrics::margin, 0);
    faultNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    faultNote_->setStyleSheet("color: #a00000");
    faultNote_->hide();
    tsAdressKartei->setObjectName("tsAdressKartei");
    tsAdressKartei->setExpanding(false);
    // Filled before the signal is connected below, because adding the first tab already changes
    // the current one, and the handler would look for a record with no project selected.
    for (const char* role : addressRoles)
        tsAdressKartei->addTab(role);
    QWidget* roles = columnOf({tsAdressKartei});
    roles->layout()->setContentsMargins(forms::metrics::margin, forms::metrics::margin, forms::metrics::margin, 0);

    // The order has to match the values of Tab, which are used as tab indexes throughout. The four
    // empty columns are filled by buildPage.
    addTab(columnOf({roles, addresses_}), "Adressen");
    addTab(columnOf({}), "Beschreibung");
    addTab(columnOf({}), GetMsg(Msg::TabStatus));
    addTab(columnOf({}), "Kataloge");
    addTab(columnOf({}), GetMsg(Msg::TabPicture));

    // Made first, so the page is there before it is bound.
    connect(this, &QTabWidget::currentChanged, this, &ProjectPages::buildPage);
    connect(this, &QTabWidget::currentChanged, this, &ProjectPages::MakeUpdateSelPage);
    connect(addresses_, &Adressen::FetchAdressDesc, this, [this](QString& role) { role = GetAdressDesc(); });
    connect(tsAdressKartei, &QTabBar::currentChanged, this, core::handler([this] {
                // The page is marked before the record is fetched. If fetching fails, it stays due
                // instead of showing the former role's data.
                unbind(*addresses_, true);
                addresses_->SetRecordset(SelectAdressRole());
            }));
}

// May be called any number of times, since a page that exists is left alone. A new page takes over
// the mark and the visibility that were decided before it existed.
void ProjectPages::buildPage(int tab) {
    auto add = [this, tab](QWidget* page) { widget(tab)->layout()->addWidget(page); };
    switch (tab) {
    case tkBeschreibung:
        if (description_)
            return;
        add(description_ = new Beschreibung);
        description_->setRecordsetNotUpdate(pending_.description);
        description_->setVisible(showsProject() || showsModule());
        break;
    case tkBearbeitStProjUeber:
        // Status and overview share a tab and are made together, so testing one pointer is enough
        // for both here and in ShowAllRSUpdates. The selection decides which of the two is
        // visible.
        if (status_)
            return;
        add(status_ = new Bearbeitungsstand);
        add(overview_ = new Projektuebersicht);
        status_->setRecordsetNotUpdate(pending_.status);
        overview_->setZqDsNotUpdate(pending_.overview);
        status_->setVisible(showsModule());
        overview_->setVisible(showsProject());
        break;
    case tkKataloge:
        if (!catalogues_)
            add(catalogues_ = new UCKataloge2_t_(services_));
        break;
    case tkBild:
        if (picture_)
            return;
        add(picture_ = new UCPicture_t_);
        picture_->setPicNoUpdate(pending_.picture);
        break;
    default: break;
    }
}

// The mark goes to the page once it exists and to pending_ before that, so callers need not know
// whether the tab has ever been opened.
void ProjectPages::markDescription(bool stale) {
    if (description_)
        unbind(*description_, stale);
    else
        pending_.description = stale;
}

void ProjectPages::markStatus(bool stale) {
    if (status_)
        unbind(*status_, stale);
    else
        pending_.status = stale;
}

ProjectPages::~ProjectPages() {
    // Cuts the tab signal off from this object's own slots, so that taking the tabs down does not
    // build or bind pages again.
    disconnect(this);
    // Guarded, because an exception that leaves a destructor ends the program.
    core::guarded([&] { release(); });
}

void ProjectPages::follow(const NodeDatabases& selection, SelectionChanges changes, bool isTemplate) {
    selection_ = selection;
    isTemplate_ = isTemplate;
    {
        // Hiding or leaving a tab below changes the current one and so calls MakeUpdateSelPage,
        // which returns at once while this is set. The front page is thus bound a single time,
        // after all marks and tabs are right. The former value comes back even if an exception is
        // thrown.
        const QScopedValueRollback following(following_, true);
        SetAllRSUpdates(changes);
        ShowAllRSUpdates();
    }
    MakeUpdateSelPage();
}

// The connections are closed last, when the pages no longer hold records from them. Nothing is
// left marked, so whoever goes on using the pages has to mark them anew, as SetAllRSUpdates does.
void ProjectPages::release() {
    unbind(*addresses_, false);
    markDescription(false);
    markStatus(false);
    if (overview_)
        overview_->FreeCM();
    if (catalogues_)
        catalogues_->FreeCM();
    databases_.CloseAll();
}

void ProjectPages::SetAllRSUpdates(SelectionChanges changes) {
    if (changes.project) {
        release();
        // A new project makes everything below it new as well, and release has just cleared all
        // marks. If only the module changes, the addresses and the overview keep what they show.
        changes.projectFolder = changes.module = true;
        addresses_->setRecordsetNotUpdate(!selection_.project.isEmpty());
    }
    if (changes.projectFolder) {
        if (overview_)
            overview_->setZqDsNotUpdate(showsProject());
        else
            pending_.overview = showsProject();
    }
    if (changes.module) {
        // Templates have no status tab, so nothing is marked for them.
        markStatus(showsModule() && !isTemplate_);
        if (picture_)
            picture_->setPicNoUpdate(showsModule());
        else
            pending_.picture = showsModule();
    }
    // The description belongs to the module if one is selected and otherwise to the project, so
    // either change makes it stale.
    if (changes.projectFolder || changes.module)
        markDescription(showsProject() || showsModule());
}

void ProjectPages::ShowAllRSUpdates() {
    const bool hasPicture =
        !isTemplate_ && showsModule() && applib::CZqModulDefs::ShowPicInPR(moduleCodeOf(selection_.module));
    // For a template all three are hidden, which leaves the addresses and the description.
    const std::pair<Tab, bool> optional[] = {
        {tkBearbeitStProjUeber, !isTemplate_}, {tkKataloge, !isTemplate_}, {tkBild, hasPicture}};
    // The catalogue page reads every module file, so it does not follow the selection around.
    if (currentIndex() == tkKataloge)
        setCurrentIndex(tkAdressen);
    for (const auto& [tab, present] : optional) {
        // Leaves the tab before it is hidden; otherwise Qt would choose the next current tab
        // itself.
        if (!present && currentIndex() == tab)
            setCurrentIndex(tkAdressen);
        if (isTabVisible(tab) != present)
            setTabVisible(tab, present);
    }

    setTabText(tkBeschreibung, showsModule()    ? GetMsg(Msg::TabModuleDescription)
                               : showsProject() ? "Beschreibung-Projekt"
                                                : "Beschreibung");
    setTabText(tkBearbeitStProjUeber, GetMsg(showsProject() ? Msg::TabProjectOverview : Msg::TabStatus));
    if (description_)
        description_->setVisible(showsProject() || showsModule());
    if (status_) {
        status_->setVisible(showsModule());
        overview_->setVisible(showsProject());
    }
}

// On the address tab this is the bar with the roles, not the form below it, which addressPage
// gives.
QWidget* ProjectPages::GetSelPage() const {
    return currentIndex() == tkAdressen ? static_cast<QWidget*>(tsAdressKartei) : currentWidget();
}

QWidget* ProjectPages::addressPage() const {
    return addresses_;
}

HelpPage ProjectPages::helpPage() const {
    using enum HelpPage;
    // Without a project the help is that of the addresses, whichever tab is in front. The picture
    // tab has no help page of its own and gets the same one.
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
        faultNote_->hide();
        // Once the page could be bound, its files are forgotten here, so that a fault which
        // returns later is told again.
        for (const QString& file : frontFiles())
            toldFaults_.remove(file);
    } catch (const std::exception& failure) {
        // The page stays empty, locked and marked, and the next look at it tries again.
        tellFault(failure);
    }
}

// The project's file is in the list on every tab, the module's only where the tab shows module
// data. The order counts, as tellFault names the first file with a fault.
QStringList ProjectPages::frontFiles() const {
    const bool ofModule = currentIndex() == tkBearbeitStProjUeber || currentIndex() == tkBild ||
                          (currentIndex() == tkBeschreibung && showsModule());
    QStringList files{selection_.project};
    if (ofModule && showsModule())
        files << selection_.module;
    return files;
}

void ProjectPages::tellFault(const std::exception& failure) {
    QString text;
    QString told;
    // A fault in one of the files explains more than the exception it led to, so the files are
    // asked first and the exception's own text is the fallback.
    for (const QString& file : frontFiles())
        if (const QString cause = corehub::fileFault(file, {.version = std::numeric_limits<int>::max()});
            !cause.isEmpty()) {
            text = core::refusedFile(file, cause).text();
            told = file;
            break;
        }
    if (text.isEmpty()) {
        const auto* error = dynamic_cast<const core::Error*>(&failure);
        text = error ? error->description() : QString::fromLocal8Bit(failure.what());
        // Without a faulty file the text serves as its own key, so the same cause is not told
        // twice.
        told = text;
    }
    faultNote_->setText(text);
    if (QLayout* column = currentWidget() ? currentWidget()->layout() : nullptr) {
        // One label serves all tabs and moves to the top of the column in front. The index is -1
        // if it is not in this column yet, so that case is covered too.
        if (auto* stack = qobject_cast<QBoxLayout*>(column); stack && stack->indexOf(faultNote_) != 0)
            stack->insertWidget(0, faultNote_);
        faultNote_->show();
    }
    // The note on the page is renewed at every attempt, but the message box appears only if the
    // text differs from the one last told for this file. Turning to the same broken page twice
    // gives one box.
    if (toldFaults_.value(told) != text) {
        toldFaults_.insert(told, text);
        core::ui().fail(text);
    }
}

void ProjectPages::bindFrontPage() {
    const QString folder = parentFolder(selection_.project);
    // Makes sure that the page's pointers are set before they are used below, whichever way the
    // tab came to the front.
    buildPage(currentIndex());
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
            // The connection to the module has to be made before its two record sets are asked
            // for.
            databases_.GetModulConnection(selection_.module);
            status_->SetRS(databases_.GetRsBearbeitungsstand(), databases_.GetRsBearbeitungsaenderungen());
        }
        if (overview_->ZqDsNotUpdate())
            overview_->CreateCM(folder);
        break;
    // The catalogues carry no mark and are read each time the tab is bound. ShowAllRSUpdates
    // leaves this tab first, so a mere change of selection does not cause that.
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
    // The key is the caption of the role's tab, and a role without a record is given one on the
    // spot.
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
    // The page needs a record to edit, so an empty table gets its first one, with the ID 1.
    if (record->isEmpty()) {
        record->clearVars();
        record->setValue("ID", 1);
        record->update();
    }
    return record;
}

QString ProjectPages::GetAdressDesc() const {
    // The tabs were made from the same array, so the index fits: tab 2 gives Bauherr. Changing a
    // string there would also change the key, and records stored under the old one would no longer
    // be found.
    return addressRoles[tsAdressKartei->currentIndex()];
}

}  // namespace projmod
