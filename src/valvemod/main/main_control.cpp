/*
 * Builds the menus and tool bars of the valve module and ties the life of its data object to that
 * of the sheet shown in the window. FormLoad creates the data first and the sheet over it; release
 * takes them down in the reverse order. The sheet is created even when the data did not open, so
 * tool clicks and activations test loaded_ as well as sheet_ before they reach it. The two dialogs
 * work on the same data object as the sheet.
 */
#include "valvemod/main/main_control.h"

#include "applib/modules/common_tools.h"
#include "applib/modules/module_properties.h"
#include "platform/forms/style.h"
#include "uikit/helpers/errors.h"
#include "valvemod/catalog/valve_form.h"
#include "valvemod/data/data_context.h"
#include "valvemod/reports/print_dialog.h"
#include "valvemod/sheet/sheet.h"

#include <QVBoxLayout>

namespace valvemod {

namespace {
constexpr int barVersion = 1;
constexpr char printTool[] = "tPrint";
constexpr char catalogueTool[] = "tVentile";
}  // namespace

CRVUCMain::CRVUCMain() {
    (new QVBoxLayout(this))->setContentsMargins({});
    fillBar();
}

CRVUCMain::~CRVUCMain() {
    release();
}

// Tools are registered by name and the bands then refer to those names, so one tool can stand in a
// menu and in the tool bar. The editing list serves the edit menu and the popup band alike; a
// change to it shows in both.
void CRVUCMain::fillBar() {
    using Names = applib::CZQActiveBar;
    using Kind = forms::Band::Kind;
    constexpr auto separator = forms::Band::separator;
    const QStringList clipboard{Names::MNU_CUT_TOOLNAME, Names::MNU_COPY_TOOLNAME, Names::MNU_PASTE_TOOLNAME};
    const QStringList editing =
        clipboard + QStringList{Names::MNU_DELETE_TOOLNAME, separator, Names::MNU_SELECTIONLIST_TOOLNAME};

    forms::Bar& bar = GetActiveBar();
    applib::addCommonTools(bar, barVersion);
    bar.addTool({.name = printTool, .caption = "Dr&ucken...", .tip = "Warenkorb drucken", .icon = "print"});
    bar.addTool({.name = catalogueTool, .caption = "&Ventile...", .tip = "Ventilkatalog", .icon = "catalogue"});
    bar.addTool({.name = "tProjekt", .caption = "&Projekt", .subBand = "bdProjekt"});
    bar.addTool({.name = "tEdit", .caption = "&Bearbeiten", .subBand = "bdEdit"});
    bar.addTool({.name = "tKatalog", .caption = "&Katalog", .subBand = "bdKatalog"});
    bar.addTool({.name = "tOptionen", .caption = "&Optionen", .subBand = "bdOptionen"});

    bar.addBand({"bdMainMenu", "Menüleiste", Kind::MenuBar, {"tProjekt", "tEdit", "tKatalog", "tOptionen"}});
    bar.addBand({"bdProjekt",
                 "Projekt",
                 Kind::Popup,
                 {Names::MNU_PROJVERW_TOOLNAME, printTool, separator, Names::MNU_EXITMODUL_TOOLNAME}});
    bar.addBand({"bdEdit", "Bearbeiten", Kind::Popup, editing});
    bar.addBand({"bdKatalog", "Katalog", Kind::Popup, {catalogueTool}});
    bar.addBand({"bdOptionen", "Optionen", Kind::Popup, {Names::MNU_ZQINTELLISENSE_TOOLNAME}});
    bar.addBand({"Standard", "Standard", Kind::ToolBar, QStringList{printTool, catalogueTool, separator} + clipboard});
    bar.addBand({Names::MNU_ZQPOPUP_BANDNAME, "ZQPopup", Kind::Popup, editing});
}

bool CRVUCMain::FormLoad(applib::CZqModulProp& ZqModulProp) {
    bool loaded = false;
    core::guarded([&] {
        data_ = std::make_unique<RvData_t_>(ZqModulProp);
        loaded = data_->init();
        sheet_ = new UCMain(*data_);
        layout()->addWidget(sheet_);
        // A file that did not open has been reported by its name and cause; the sheet has nothing to bind to, and
        // telling so as a fault of the program would only hide that report.
        if (loaded)
            sheet_->CreateCM();
    });
    loaded_ = loaded;
    // The window keeps the caption the host gave it: only that one says that the file works with catalogues of
    // its own project.
    return loaded;
}

bool CRVUCMain::FormQueryUnload(applib::UnloadMode) {
    release();
    return true;
}

// The sheet is built on *data_, so it has to go first; left to the widget tree it would be deleted
// by the base class, after data_ is gone. FormQueryUnload and the destructor may both come here:
// the exchange leaves sheet_ null, so a second pass finds nothing to do.
void CRVUCMain::release() {
    if (sheet_)
        core::guarded([this] { sheet_->FreeCM(); });
    delete std::exchange(sheet_, nullptr);
    data_.reset();
}

void CRVUCMain::FormActivate() {
    // The exchange stands last, so an activation before a successful load does not use up the one
    // StartCalc.
    if (sheet_ && loaded_ && !std::exchange(activated_, true))
        sheet_->StartCalc();
}

QSize CRVUCMain::sizeHint() const {
    return sheet_ ? sheet_->sizeHint() : ModuleControl::sizeHint();
}

void CRVUCMain::ABToolClick(const QString& sToolName) {
    if (!sheet_ || !loaded_)
        return;
    core::guarded([&] {
        // Comes before the dialogs open, since they read the same data as the sheet. It also runs
        // for a tool name that matches neither branch.
        sheet_->cm().WriteValueFocus();
        if (sToolName.compare(printTool, Qt::CaseInsensitive) == 0) {
            frmRVPrint_t_(*data_, this).ShowForm();
        } else if (sToolName.compare(catalogueTool, Qt::CaseInsensitive) == 0) {
            frmVdiVent_t_(*data_, this).ShowForm({}, true);
            sheet_->RefreshAfterCat();
        }
    });
}

}  // namespace valvemod
