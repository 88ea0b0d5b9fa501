/*
 * Fills the menus and toolbar on construction, and creates the data context and the element
 * control on loading. Commands store pending input before they open a dialog. A request from
 * another module records its sender and moves the control to the element asked for; when the user
 * takes an element over, the answer goes to that sender, who is then forgotten. The control refers
 * to the data context, which therefore has to be created before it and destroyed after it.
 */
#include "partsmod/main_control.h"

#include "corehub/database/file_check.h"
#include "partscalc/first_start.h"

#include "applib/modules/common_tools.h"
#include "applib/modules/module_properties.h"
#include "corelib/xml/document.h"
#include "partsmod/editors/materials_dialog.h"
#include "partsmod/elements/element_control.h"
#include "partsmod/reports/print_dialog.h"
#include "platform/forms/style.h"
#include "uikit/helpers/errors.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace partsmod {

namespace {

constexpr int barVersion = 1;
constexpr int messageVersion = 100;
constexpr char printTool[] = "tPrint";
constexpr char materialsTool[] = "BaustCat";

}  // namespace

// The layout is made here because FormLoad() adds the element control to it.
CBTUCMain::CBTUCMain() {
    constexpr int margin = forms::metrics::rowGap;
    (new QVBoxLayout(this))->setContentsMargins(margin, margin, margin, 0);
    fillBar();
}

// Defined here because the header only declares CUCBTElement, and the unique_ptr needs the
// complete type to delete it.
CBTUCMain::~CBTUCMain() = default;

void CBTUCMain::fillBar() {
    using Names = applib::CZQActiveBar;
    using Kind = forms::Band::Kind;
    constexpr auto separator = forms::Band::separator;
    const QStringList clipboard{Names::MNU_CUT_TOOLNAME, Names::MNU_COPY_TOOLNAME, Names::MNU_PASTE_TOOLNAME};
    // One list serves both the edit menu and the popup band, so the two offer the same commands.
    const QStringList editing =
        clipboard + QStringList{Names::MNU_DELETE_TOOLNAME, Names::MNU_ROWINSERT_TOOLNAME, separator,
                                Names::MNU_SELECTIONLIST_TOOLNAME, Names::MNU_SELECTIONLISTSORT_TOOLNAME};

    forms::Bar& bar = GetActiveBar();
    applib::addCommonTools(bar, barVersion);
    bar.addTool({.name = printTool, .caption = "Dr&ucken...", .tip = "Drucken...", .icon = "print"});
    bar.addTool({.name = materialsTool, .caption = "&Baustoffe...", .tip = "Baustoffe...", .icon = "catalogue"});
    // A menu is a tool whose subBand names the popup band to open, so that name has to match the
    // band added below.
    bar.addTool({.name = "tProjekt", .caption = "&Projekt", .subBand = "bdProjekt"});
    bar.addTool({.name = "tEdit", .caption = "&Bearbeiten", .subBand = "bdEdit"});
    bar.addTool({.name = "Catalog", .caption = "&Katalog", .subBand = "bdData"});
    bar.addTool({.name = "tOptionen", .caption = "&Optionen", .subBand = "bdOptionen"});

    bar.addBand({"bdMainMenu", "Menüleiste", Kind::MenuBar, {"tProjekt", "tEdit", "Catalog", "tOptionen"}});
    bar.addBand({"bdProjekt",
                 "PopupBand1",
                 Kind::Popup,
                 {Names::MNU_PROJVERW_TOOLNAME, printTool, separator, Names::MNU_EXITMODUL_TOOLNAME}});
    bar.addBand({"bdEdit", "Bearbeiten", Kind::Popup, editing});
    bar.addBand({"bdData", "Daten", Kind::Popup, {materialsTool}});
    bar.addBand({"bdOptionen", "PopupBand1", Kind::Popup, {Names::MNU_ZQINTELLISENSE_TOOLNAME}});
    bar.addBand({"Standard", "Standard", Kind::ToolBar, QStringList{printTool, separator} + clipboard});
    bar.addBand({Names::MNU_ZQPOPUP_BANDNAME, "ZQPopup", Kind::Popup, editing});
}

bool CBTUCMain::FormLoad(applib::CZqModulProp& ZqModulProp) {
    try {
        // The file is checked before the data context is built. If either step throws, data_ stays
        // empty, no control is created, and the host gets false once the user has seen the reason.
        corehub::requireSoundFile(ZqModulProp.FullModulPath(), partscalc::moduleDatabase());
        data_.emplace(ZqModulProp);
    } catch (const core::Refusal& refusal) {
        uikit::ShowLoadError(refusal.text());
        return false;
    } catch (const core::Error& error) {
        uikit::ShowLoadError(error.description());
        return false;
    }
    elements_ = std::make_unique<CUCBTElement>(*data_, ElementOptions());
    layout()->addWidget(elements_.get());
    connect(elements_.get(), &CUCBTElement::OnClickClose, this, &CBTUCMain::minimiseWindow);
    connect(elements_.get(), &CUCBTElement::OnClickUebernehmen, this,
            [this](BtElemGroup_t_ group, const QString& shortName) {
                core::guarded([&] { answerRequest(group, shortName); });
            });
    return true;
}

bool CBTUCMain::FormQueryUnload(applib::UnloadMode) {
    // After a failed load there is no control to finish.
    if (elements_)
        elements_->FreeCM();
    // The control goes before the data it refers to.
    elements_.reset();
    data_.reset();
    return true;
}

void CBTUCMain::FormActivate() {
    // The left operand is tested first, so an activation without a loaded control does not use up
    // the first one.
    if (elements_ && !std::exchange(activated_, true))
        elements_->SetCheckValue(true);
}

QSize CBTUCMain::sizeHint() const {
    // The hint builds on the present size: a window of 800 by 600 whose editor lacks 120 by 0 asks
    // for 920 by 600.
    return elements_ ? size() + elements_->missingRoom() : ModuleControl::sizeHint();
}

void CBTUCMain::ABToolClick(const QString& sToolName) {
    core::guarded([&] {
        // Input still being typed is stored first, so that printing and the materials dialog work
        // with it. This also happens before an unknown tool name is rejected.
        elements_->finishInput();
        if (sToolName == materialsTool)
            editMaterials();
        else if (sToolName == printTool)
            frmBTAusdruck_t_(*data_, elements_->state(), this).ShowForm();
        else
            throw core::Error("Toolname '" + sToolName + "' kann nicht zugeordnet werden");
    });
}

void CBTUCMain::editMaterials() {
    frmBaustoffe_t_(*data_, false).choose();
    // Recalculates whatever choose() answered, since materials may have been edited in the dialog
    // without one being picked.
    elements_->recalculate();
}

void CBTUCMain::ReceiveZqModulMsg(const QString& sSenderDBPath, corelib::CZqXml& ZqMsgXML) {
    core::guarded([&] {
        // Set before the message is read, so even a rejected request keeps a later first
        // activation from pressing the buttons.
        activated_ = true;
        setSender(sSenderDBPath);
        ZqMsgXML.reset();
        // A message without this branch counts as BT_SMMM_None and is rejected like an unknown
        // number.
        const int id = ZqMsgXML.getFirstBranch("BT_SMMM") ? ZqMsgXML.getCurBranchID().toInt() : partscalc::BT_SMMM_None;
        if (id != partscalc::BT_SMMM_SelectElement)
            throw core::Error("Unbekannte BtZqModulMsg_t_ " + QString::number(id));
        const auto group = static_cast<BtElemGroup_t_>(ZqMsgXML.getLeave("BtElemGroup").toInt());
        // Group 0 leaves the control on the element it shows.
        elements_->SetSelBTElement(group, ZqMsgXML.getLeave("Kurzbez").toString());
    });
}

void CBTUCMain::answerRequest(BtElemGroup_t_ group, const QString& shortName) {
    corelib::CZqXml answer(messageVersion);
    answer.addBranch("MMMTyp", [&] { answer.addLeave("Modul", "BT"); });
    answer.addBranch("BT_RMMM", partscalc::BT_RMMM_SelectElement, [&] {
        answer.addLeave("BtElemGroup", group);
        answer.addLeave("Kurzbez", shortName);
    });
    data_->ZqModulProp()->SendZqModulMsg(senderPath_, answer);
    // The sender is cleared only after sending, so if that throws, the request stays open and the
    // user can take over again.
    setSender({});
}

// An empty path means that nobody waits for an answer. Path and button change together here, so
// that taking over is on offer only while there is someone to send to.
void CBTUCMain::setSender(const QString& path) {
    senderPath_ = path;
    elements_->setEnabledUebernehmen(!path.isEmpty());
}

void CBTUCMain::minimiseWindow() {
    QMdiSubWindow* window = nullptr;
    // Climbs to the nearest enclosing subwindow. If the control is not inside one, nothing is
    // minimised.
    for (QWidget* outer = parentWidget(); outer && !window; outer = outer->parentWidget())
        window = qobject_cast<QMdiSubWindow*>(outer);
    if (!window)
        return;
    window->showMinimized();
    // A minimised window stays the active one, and the menu bar with its commands would go on acting on it while
    // the user works in the window shown beside it: the one used last before it takes over.
    QMdiArea* area = window->mdiArea();
    if (!area)
        return;
    // The list runs from the window activated longest ago to the latest, so it is searched
    // backwards. With the history A, B and this window, B is activated, or A if B is minimised or
    // hidden. If no other window qualifies, the activation stays as it is.
    const QList<QMdiSubWindow*> used = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto other = used.rbegin(); other != used.rend(); ++other)
        if (*other != window && (*other)->isVisible() && !(*other)->isMinimized())
            return area->setActiveSubWindow(*other);
}

}  // namespace partsmod
