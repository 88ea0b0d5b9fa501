/*
 * Shows one group of materials at a time from the local or the global catalogue, and hands back
 * the group and name of the row taken. The group and the catalogue are held by `browser_`;
 * `materials()` follows its kind, so after a switch of catalogue it returns another record set,
 * which `showBlock()` must bind to the grid. `choose()` runs the window, and `apply()` fills
 * `taken_`.
 */
#include "partsmod/editors/materials_dialog.h"

#include "partscalc/data/elements.h"
#include "partscalc/data/material_groups.h"
#include "partsmod/functions.h"
#include "platform/forms/icons.h"
#include "uikit/grid/grid.h"
#include "uikit/helpers/errors.h"

#include <QPushButton>

namespace partsmod {

using namespace partscalc;
using corelib::ZqDbKind_Catalog;
using uikit::Grid;

namespace {

// The grid is created under this name and later looked up by it in the control manager.
constexpr char gridName[] = "zqtgrBaustoffkataloge";

/// The groups that the catalogue shows, with their pictures.
constexpr std::array<std::pair<BtBsGroup_t_, const char*>, 9> pictures{{
    {ZQ_BS_GR_Putze, "material_plaster"},
    {ZQ_BS_GR_Grossformatig, "material_concrete"},
    {ZQ_BS_GR_Bauplatten, "material_board"},
    {ZQ_BS_GR_Mauerwerk, "module_bt"},
    {ZQ_BS_GR_Waermedaemmstoff, "material_insulation"},
    {ZQ_BS_GR_Holz, "material_wood"},
    {ZQ_BS_GR_Belaege, "material_covering"},
    {ZQ_BS_GR_LuftschichtenUnbelueftet, "material_air"},
    {ZQ_BS_GR_Sonstiges, "material_other"},
}};

std::vector<CatalogueBrowser::Group> catalogueGroups() {
    std::vector<CatalogueBrowser::Group> groups;
    // `materialGroups` is indexed by the value of the group, so its entries must keep the order of
    // the enumeration.
    for (const auto& [group, picture] : pictures)
        groups.push_back({group, materialGroups[static_cast<std::size_t>(group)].catalogue, picture});
    return groups;
}

}  // namespace

frmBaustoffe_t_::frmBaustoffe_t_(const CBTData_t_& BTData, bool bOnlyGlobal, const Material& start)
    : Dialog("frmBaustoffe_t_", "Baustoffe"), data_(BTData), onlyGlobal_(bOnlyGlobal),
      browser_(body(), catalogueGroups(), "Baustoffkatalog-Lokal", "Baustoffkatalog-Global") {
    setWindowIcon(forms::icon("catalogue"));
    forms::setHelpTopic(this, "BT#2060");
    addGrid();
    addButtons();
    resize(720, 480);

    browser_.setGroup(start.group);
    // Starts in the global catalogue if only that is allowed or if the local one yields no block
    // for the group. `materials()` may then be another record set, so the block is read again
    // below before it is bound.
    if (onlyGlobal_ || !materials()->readBlockOf({browser_.group()}))
        browser_.setKind(ZqDbKind_Catalog);
    materials()->readBlockOf({browser_.group()});
    bind({materials()}, data_.ZqRsIntelligence());
    showBlock(start.name);
    // Set last, so that choosing the starting group and catalogue above cannot call `showBlock()`
    // before the grid is bound.
    browser_.onGroupChosen = [this] { showBlock(); };
    browser_.onCatalogueChosen = [this] { catalogueChosen(); };
    grid_->setFocus();
}

// The grid outlives the members of this class, as it is destroyed with the base's widgets; a late
// signal must not reach handlers that use them.
frmBaustoffe_t_::~frmBaustoffe_t_() {
    grid_->disconnect(this);
}

void frmBaustoffe_t_::addGrid() {
    using Col = uikit::GridColumn;
    const auto value = [](const QString& caption, uikit::Settings settings) {
        settings.min = 0;
        settings.width = 70;
        return Col::number(caption, settings).fixed();
    };
    grid_ = browser_.page().grid(
        gridName,
        {Col::text("Baustoff", {.field = "Name", .maxChars = nameLength, .width = 200}),
         value("Dichte", {.field = "Dichte", .unit = datalink::Unit::Density, .decimals = 1, .maxChars = 6}),
         value("Lamda", {.field = "Lambda", .unit = "W/mK", .decimals = 3, .maxChars = 5}),
         value("Diff-Wid.", {.field = "DWiderstMax", .maxChars = 7})},
        {.AllowAddNew = false, .AllowUpdate = false, .AllowDelete = false});
    // `take_` is created by `addButtons()`, which runs after this; the handler must not be called
    // before that.
    const auto followRow = [this] { take_->setEnabled(grid_->GetCurrentZqDsRow() >= 0); };
    connect(grid_, &Grid::OnRowChange, this, followRow);
    connect(grid_, &Grid::OnAfterUpdate, this, followRow);
    connect(grid_, &Grid::OnDClicked, this, [this] { accept(); });
    // Enter takes the material only while the grid is read-only; during editing the key is left to
    // the grid. Setting `key` to 0 keeps the grid from handling it as well.
    connect(grid_, &Grid::OnKeyDown, this, [this](int& key) {
        if (!grid_->AllowUpdate() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            key = 0;
            accept();
        }
    });
    connect(grid_, &Grid::zqError, this, [this](corelib::ZqErrorKind_t_ kind, const corelib::CZqErrObject& error) {
        uikit::ShowErrObject(error);
        if (kind != corelib::ZqErrorKind_resume)
            reject();
    });
}

void frmBaustoffe_t_::addButtons() {
    take_ = addOk("Übernehmen");
    addCancel();
    QPushButton* edit = addButton("Editieren", [this] {
        grid_->EndEdit();
        grid_->SetEditabled(!grid_->AllowUpdate());
        grid_->setFocus();
    });
    edit->setCheckable(true);
    edit->setIcon(forms::icon("edit"));
    addHelp();
}

std::optional<Material> frmBaustoffe_t_::choose() {
    const bool taken = run();
    cm().Free();
    return taken ? std::optional(taken_) : std::nullopt;
}

// When only the global catalogue is allowed, a switch to the local one is undone after a message.
// The grid was not touched, so it needs no redraw.
void frmBaustoffe_t_::catalogueChosen() {
    if (!onlyGlobal_ || browser_.kind() == ZqDbKind_Catalog)
        return showBlock();
    mBT::ShowMsgOnlyGlobalCatalog();
    browser_.setKind(ZqDbKind_Catalog);
}

void frmBaustoffe_t_::showBlock(const QString& name) {
    grid_->EndEdit();
    // A name is sought in the current group. If it is empty or not found, the whole group is read
    // and row 0 becomes current.
    const bool found = !name.isEmpty() && materials()->seek({browser_.group(), name});
    if (!found)
        materials()->readBlockOf({browser_.group()});
    const int row = found ? materials()->ActualPos() : 0;
    if (cm().GetZqRecordsetCtl(gridName) != materials())
        cm().ChangeZqRecordset(gridName, materials());
    grid_->ZqRedrawAll({.CurrentRow = row, .otherRows = true});
    // Set here too, since moving from one block to another can leave the row number as it was.
    take_->setEnabled(grid_->GetCurrentZqDsRow() >= 0);
}

bool frmBaustoffe_t_::apply() {
    // The record set need not stand on the grid's row, so it is moved there before the name is
    // read; if that fails, nothing is taken.
    if (!materials()->goToPos(grid_->GetCurrentZqDsRow()))
        return false;
    taken_ = {static_cast<BtBsGroup_t_>(browser_.group()), materials()->text("Name")};
    return true;
}

}  // namespace partsmod
