#include "energymod/catalog/product_catalogue.h"

#include "corelib/records/recordset_functions.h"
#include "energymod/catalog/button_row.h"
#include "energymod/catalog/exchange_window.h"
#include "energymod/catalog/product_pages.h"
#include "energymod/hub/data_hub.h"
#include "platform/forms/icons.h"
#include "uikit/grid/grid.h"
#include "uikit/helpers/errors.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace energymod {
namespace {

using uikit::Grid;
using Col = uikit::GridColumn;

constexpr std::array<const char*, 4> gridNames{"zqGruppe", "zqHerst", "zqProdI", "zqProdII"};
constexpr const char* plainCaption = "Herstellerkatalog";
constexpr const char* editCaption = "*** Herstellerkatalog kann editiert werden ***";

}  // namespace

frmHerstKat::frmHerstKat(CData_t_& data, std::optional<ProductChoice> preset)
    : Dialog("frmHerstKat", plainCaption), data_(data), preset_(std::move(preset)) {
    setObjectName("frmHerstKat");
    forms::setHelpTopic(this, "EV#3304");
    addGrids();
    addButtons();

    corelib::IZqRecordset& products = *data_.ProdHauptII();
    if (products.isEmpty())
        products.setTemplate(products.keys());
    datalink::RowValues keys;
    if (preset_)
        keys = {preset_->group, preset_->key.KeyProdHerst, preset_->key.KeyProdHauptI, preset_->key.KeyProdHauptII};
    data_.Prod()->readBlock(0);
    cm().Create({data_.Prod(), data_.ProdHerst(), data_.ProdHauptI(), data_.ProdHauptII()},
                {.proposals = data_.ZqRsIntelligence(), .parentName = objectName(), .keyValues = keys});
    // A plant page may choose only among the products of its own group.
    grids_[0]->setEnabled(!preset_);
    take_->setEnabled(preset_.has_value());
    showDisplayCtl();
    followProduct();
    showEditMode();
    resize(1000, 620);
}

frmHerstKat::~frmHerstKat() {
    for (Grid* grid : grids_)
        grid->disconnect(this);
}

std::optional<ProductChoice> frmHerstKat::InitForm(CData_t_& data, std::optional<ProductChoice> preset) {
    std::optional<ProductChoice> chosen = preset;
    core::guarded([&] {
        frmHerstKat dialog(data, preset);
        const bool taken = dialog.run();
        if (dialog.page_)
            dialog.page_->cm().Free();
        dialog.cm().Free();
        if (taken)
            chosen = dialog.taken_;
    });
    return chosen;
}

void frmHerstKat::addGrids() {
    auto [lists, pages] = body().columns<2>({3, 8});
    const auto number = [](const QString& caption, const QString& field) {
        return Col::integer(caption, {.field = field, .maxChars = 3, .width = 32}).fixed();
    };
    grids_[0] = lists.source(1).grid(
        gridNames[0], {Col::text("Komponententyp", {.field = "ProdName", .maxChars = 30})},
        {.AllowAddNew = false, .AllowUpdate = false, .AllowDelete = false, .HierarchicalSuccessor = gridNames[1]});
    grids_[1] = lists.source(2).grid(gridNames[1],
                                     {Col::text("KB", {.field = "HsKurz", .maxChars = 3, .width = 39}).fixed(),
                                      Col::text("Hersteller", {.field = "Name", .maxChars = 30, .width = 100}),
                                      Col::text("Stand", {.field = "RevDat", .maxChars = 8, .width = 50})},
                                     {.HierarchicalSuccessor = gridNames[2]});
    grids_[2] = lists.source(3).grid(
        gridNames[2],
        {number("Index", "IndexHI"), Col::text("Warenhauptgruppe", {.field = "Bez", .maxChars = 60, .width = 120})},
        {.HierarchicalSuccessor = gridNames[3]});
    grids_[3] =
        lists.source(4).grid(gridNames[3], {number("Index", "IndexHII"),
                                            Col::text("Produkt", {.field = "Bez", .maxChars = 60, .width = 120})});
    for (Grid* grid : grids_) {
        grid->setMinimumHeight(95);
        connect(grid, &Grid::OnDClicked, this, [this] { accept(); });
        connect(grid, &Grid::zqError, this,
                [](corelib::ZqErrorKind_t_, const corelib::CZqErrObject& error) { uikit::ShowErrObject(error); });
    }
    connect(grids_[3], &Grid::OnRowChange, this, core::handler([this] {
                showDisplayCtl();
                followProduct();
            }));
    connect(grids_[3], &Grid::OnAfterUpdate, this, [this](int, int, bool isNew, int) {
        if (isNew)
            core::guarded([this] { newProduct(); });
    });

    tabs_ = new QTabWidget(pages.widget());
    tabs_->setObjectName("TabStrip1");
    tabs_->addTab(new QWidget, "Beschreibung");
    tabs_->addTab(new QWidget, "Daten");
    pages.fill(tabs_);
    connect(tabs_, &QTabWidget::currentChanged, this, core::handler([this] { showDisplayCtl(); }));
}

void frmHerstKat::addButtons() {
    take_ = addOk("Übernehmen");
    QPushButton* close = addButton("Schliessen", [this] { reject(); });
    QPushButton* import = addButton("Importieren", [this] { exchange(true); });
    QPushButton* exportTo = addButton("Exportieren", [this] { exchange(false); });
    edit_ = addButton("Editieren", [this] {
        editFlag() = edit_->isChecked();
        showEditMode();
    });
    edit_->setCheckable(true);
    edit_->setIcon(forms::icon("edit"));
    edit_->setChecked(editFlag());
    placeButtons({nullptr, take_, close, import, exportTo, edit_, addHelp()});
}

void frmHerstKat::showDisplayCtl() {
    // Only one page at a time; the old one ends once its events are through.
    if (page_) {
        page_->cm().Free();
        page_->hide();
        page_->parentWidget()->layout()->removeWidget(page_);
        page_->deleteLater();
        page_ = nullptr;
    }
    QWidget* host = tabs_->currentWidget();
    if (tabs_->currentIndex() == 0)
        page_ = new CEVUC4701ProdTBesch(data_);
    else
        page_ = ProductDataPage::create(data_, data_.Prod()->text("ProdName"));
    if (!page_)
        return;
    if (!host->layout())
        new QVBoxLayout(host);
    host->layout()->addWidget(page_);
    page_->LockUC(!editFlag());
    page_->RefreshUC();
}

void frmHerstKat::followProduct() {
    const corelib::IZqRecordset& products = *data_.ProdHauptII();
    take_->setEnabled(preset_ && !products.isEmpty() && !products.text("XML").trimmed().isEmpty());
}

void frmHerstKat::showEditMode() {
    setWindowTitle(editFlag() ? editCaption : plainCaption);
    if (page_) {
        page_->RefreshUC();
        if (!editFlag())
            page_->LockUC(true);
    }
    grids_[0]->SetEditabled(false);
    for (std::size_t level = 1; level < grids_.size(); ++level)
        grids_[level]->SetEditabled(editFlag());
}

void frmHerstKat::newProduct() {
    corelib::IZqRecordset& products = *data_.ProdHauptII();
    if (!products.isEmpty()) {
        products.setValue("XML", defaultProductXML(data_.Prod()->text("ProdName")));
        products.update();
    }
    if (page_)
        page_->RefreshUC();
}

void frmHerstKat::exchange(bool import) {
    for (Grid* grid : grids_)
        grid->EndEdit();
    const QString group = import ? frmImExport::Init(data_, frmImExport::Mode::Import)
                                 : frmImExport::Init(data_, frmImExport::Mode::Export, data_.Prod()->text("ProdName"),
                                                     data_.ProdHerst()->text("HsKurz"));
    if (import && !group.isEmpty()) {
        data_.Prod()->readBlock(0);
        const int row = std::max(0, static_cast<int>(QStringList{"Kessel", "Solaranlagen", "Speicher"}.indexOf(group)));
        grids_[0]->ZqRedrawAll({.CurrentRow = row, .otherRows = true});
    }
    for (std::size_t level = 1; level < grids_.size(); ++level)
        grids_[level]->ZqRedrawAll({.otherRows = true});
    if (page_)
        page_->RefreshUC();
}

ProductChoice frmHerstKat::currentKeys() const {
    return {data_.Prod()->text("ProdName"),
            {data_.ProdHerst()->text("HsKurz"), data_.ProdHauptI()->integer("IndexHI"),
             data_.ProdHauptII()->integer("IndexHII")}};
}

bool frmHerstKat::apply() {
    if (!take_->isEnabled())
        return false;
    taken_ = currentKeys();
    return true;
}

}  // namespace energymod
