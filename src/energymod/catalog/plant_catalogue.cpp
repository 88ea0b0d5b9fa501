#include "energymod/catalog/plant_catalogue.h"

#include "corehub/exchange/record_exchange.h"
#include "energycalc/databases.h"
#include "energycalc/enums.h"
#include "energymod/catalog/button_row.h"
#include "energymod/catalog/calc_listing.h"
#include "energymod/catalog/strand_descriptions.h"
#include "energymod/charts/expenditure_chart.h"
#include "energymod/hub/data_hub.h"
#include "energymod/hub/plant_files.h"
#include "energymod/plant/standard/reference_plants.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"
#include "platform/chart/chart_view.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "platform/forms/controls.h"
#include "uikit/grid/grid.h"
#include "uikit/helpers/errors.h"
#include "uikit/layout/chart_maximiser.h"

#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>

namespace energymod {

int frmKatalog::rememberedTab = 0;

namespace {

using corelib::ZqDbKind_Catalog;
using uikit::Grid;
using Col = uikit::GridColumn;

constexpr char listName[] = "zqKatalog";
constexpr char tableName[] = "zqAnlageData";
constexpr int areaColumns = 11;
constexpr int smallScreenWidth = 800;
constexpr int smallScreenHeight = 600;
constexpr const char* exportTitle = "Exportieren unter...";
constexpr const char* importTitle = "Importieren von...";

enum Tab { SchemeTab, HotWaterTab, HeatingTab, VentilationTab, TableTab, ChartTab };

const std::array<QStringList, 7> headingTips{{
    {"Bezeichnung der Anlagenvariante"},
    {"Erzeuger Heizung", "NT: Gas/Öl Niedertemperatur-Kessel", "BW: Gas/Öl Brennwert-Kessel", "WP: Strom : Wärmepumpe",
     "EH: Strom : Elektorheizung", "FW: Fern- und Nahwärme"},
    {"Erzeuger Trinkwasser", "zen: zentral", "dez: dezentral"},
    {"Solaranlage", "TW: solare Unterstützung der Trinkwasserbereitung",
     "TWH: solare Unterstützung der Trinkwasserbereitung und Heizung"},
    {"Lüftung", "ABL: Abluftanlage mit/ohne Wärmepumpe", "WRG: Zu-/Abluftanlage ausschließlich mit Wärmerückgewinnung",
     "WP: Zu-/Abluftanlage mit Wärmepumpe und ggf. mit Wärmerückgewinnung"},
    {"Wärmeübergabe", "HK: freie Heizfläche", "FBH: integrierte Heizflächen (z.B. Fußbodenheizung)",
     "EH: Elektroheizung", "LH: Luftheizung"},
    {"Lage des Wärmeerzeugers", "a: überwiegend außerhalb der thermische gedämmten Hülle",
     "i: überwiegend innerhalb der thermisch gedämmten Hülle"},
}};

/// The plant scheme, painted from what the catalogue plant's strands have switched on.
class SchemeView final : public QWidget {
public:
    SchemeView(C4701Haus& house, QWidget* parent) : QWidget(parent), house_(house) {
        setObjectName("picSchemaBild");
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::white);
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // As wide as one and a half times its height, centred.
        const double height = std::min<double>(this->height(), width() / 1.5);
        const QRectF area((width() - 1.5 * height) / 2, (this->height() - height) / 2, 1.5 * height, height);
        house_.Refresh(painter, area);
    }

private:
    C4701Haus& house_;
};

/// The proposed file: the module file's folder and the name, with the extension.
QString proposedFile(const CData_t_& data, const QString& name) {
    return core::joinPath(QFileInfo(data.EVDB()).path(), name + ".zqd");
}

QString askFile(core::FileRequest::Kind kind, const QString& title, const QString& proposed) {
    return core::ui().chooseFile(
        {.kind = kind, .title = title, .start = proposed, .filter = "zq Data File (*.zqd)", .defaultSuffix = "zqd"});
}

void refusal(const QString& text, const QString& title) {
    core::ui().message({.text = text, .icon = core::Icon::Critical, .title = title});
}

}  // namespace

frmKatalog::frmKatalog(CData_t_& data) : Dialog("frmKatalog", "Anlagenkatalog"), data_(data) {
    setObjectName("frmKatalog");
    forms::setHelpTopic(this, "EV#3300");
    addList();
    addTabs();
    QPushButton* close = addButton("Schliessen", [this] { reject(); });
    take_ = addOk("Übernehmen");
    placeButtons({close, take_, nullptr, addHelp()});
    addKeys();

    tableSource_ = uikit::tableFor(*table_);
    bind({data_.Variante(ZqDbKind_Catalog), tableSource_});

    // The plant that the variant was taken from, else the first.
    const QString taken = data_.Variante()->text("aAnlageKat");
    int row = 0;
    if (!taken.isEmpty() && catalogue().seek({energycalc::standardMaker, taken}) && catalogue().Ok())
        row = catalogue().ActualPos();
    catalogue().readBlockOf({energycalc::standardMaker});
    list_->ZqRedrawAll({.CurrentRow = row, .bEventRowChange = false, .otherRows = true});
    loading_ = false;
    fillTable();
    tabs_->setCurrentIndex(std::clamp(rememberedTab, 0, tabs_->count() - 1));
    refreshForm();
    connect(tabs_, &QTabWidget::currentChanged, this, core::handler([this] {
                rememberedTab = tabs_->currentIndex();
                refreshForm();
            }));
    resize(760, 660);
}

frmKatalog::~frmKatalog() {
    list_->disconnect(this);
}

void frmKatalog::InitForm(CData_t_& data) {
    core::guarded([&] {
        frmKatalog dialog(data);
        dialog.run();
        dialog.cm().Free();
    });
}

corelib::IZqRecordset& frmKatalog::catalogue() const {
    return *data_.Variante(ZqDbKind_Catalog);
}

void frmKatalog::addList() {
    const auto code = [](const QString& heading, const QString& field) {
        return Col::text(heading, {.field = field, .maxChars = 3, .locked = true, .width = 40}).fixed();
    };
    list_ = body().grid(listName,
                        {Col::text("Bezeichnung", {.field = "Variante", .maxChars = 60, .width = 666}),
                         code("ErzH", "sErzH"), code("ErzTW", "sErzTW"), code("Solar", "sSolar"),
                         code("Lüft", "sLueftung"), code("WÜ", "sWUE"), code("Anord", "sAnord"),
                         // Hidden: the examples are told from the user's plants by the rules, not by a column.
                         Col::check("Fix", {.field = "bFix", .width = 0})},
                        {.AllowAddNew = false, .AllowUpdate = false, .AllowDelete = true, .AllowImportExport = true});
    list_->setMinimumHeight(170);

    connect(list_, &Grid::OnRowChange, this, core::handler([this] {
                if (loading_)
                    return;
                fillTable();
                refreshForm();
            }));
    connect(list_, &Grid::OnDClicked, this, [this] { accept(); });
    connect(list_, &Grid::OnImport, this, [this] { importPlants(); });
    connect(list_, &Grid::OnExport, this, [this] { exportPlants(); });
    connect(list_, &Grid::zqError, this,
            [](corelib::ZqErrorKind_t_, const corelib::CZqErrObject& error) { uikit::ShowErrObject(error); });

    using uikit::CzqControlManager;
    connect(&cm(), &CzqControlManager::BeforeDeleteRowZqTreGrd02, this,
            [this](const QString&, datalink::CZQCMDatasource& rows, int position, const core::Variant&, bool& cancel) {
                core::guarded([&] {
                    if (rows.ValueNoConv("bFix", position).toBool()) {
                        cancel = true;
                        refused_ = true;
                    }
                });
            });
    connect(&cm(), &CzqControlManager::AfterDeleteZqTreGrd, this, [this](const QString&) {
        core::guarded([&] {
            if (std::exchange(refused_, false))
                core::ui().message({.text = "Die Anlagenbeispiele nach DIN 4701-10 können nicht gelöscht werden!",
                                    .icon = core::Icon::Information,
                                    .title = "Hinweis"});
            fillTable();
            refreshForm();
        });
    });
    connect(&cm(), &CzqControlManager::BeforeShowZqToolTip, this,
            [](const QString& control, int column, int row, QString& text, int&, int&) {
                if (control.compare(listName, Qt::CaseInsensitive) == 0 && row < 0)
                    text = column >= 0 && column < std::ssize(headingTips) ? headingTips[column].join("\r\n") : "";
            });
}

void frmKatalog::addTabs() {
    const uikit::Panel scheme = body().tab("Schema");
    tabs_ = scheme.tabWidget();
    scheme_ = scheme.fill(new SchemeView(house_, scheme.widget()));
    std::size_t index = 0;
    for (const char* title : {"Trinkwasser", "Heizung", "Lüftung"}) {
        const uikit::Panel tab = body().tab(title);
        auto* view = tab.fill(new StrandDescriptions(tab.widget()));
        view->setObjectName(QString("CEVUC4701TSysBesch%1").arg(index + 1));
        descriptions_[index++] = view;
    }

    const uikit::Panel table = body().tab("Tabelle");
    std::vector<Col> columns{Col::number("qh", {.field = "qh", .unit = "kWh/m²a", .locked = true, .width = 80})};
    for (int area = 1; area <= areaColumns; ++area)
        columns.push_back(Col::number(QString("A%1").arg(area), {.field = QString("A%1").arg(area),
                                                                 .decimals = 2,
                                                                 .maxChars = 6,
                                                                 .blankZero = true,
                                                                 .locked = true,
                                                                 .width = 42}));
    table_ =
        table.source(2).grid(tableName, columns, {.AllowAddNew = false, .AllowUpdate = false, .AllowDelete = false});

    const uikit::Panel chart = body().tab("Grafik");
    chart_ = chart.fill(new chart::ChartView(chart.widget()));
    chart_->setObjectName("Pesgoa1");
    new uikit::ZqMaxGrafik(chart_);
}

void frmKatalog::addKeys() {
    const auto listing = [this](QKeySequence keys, auto tool) {
        for (const QKeySequence& sequence : {keys, QKeySequence(keys[0].toCombined() | Qt::SHIFT)}) {
            auto* shortcut = new QShortcut(sequence, this);
            connect(shortcut, &QShortcut::activated, this, [this, tool] {
                if (core::guarded([&] { tool(); }))
                    reject();
            });
        }
    };
    listing(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), [this] { WriteCalcListing(data_, "evcalc.txt"); });
    listing(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Y), [this] { WriteDeltaAll(data_); });
}

void frmKatalog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    const QScreen* screen = this->screen();
    if (screen && screen->size().width() <= smallScreenWidth && screen->size().height() <= smallScreenHeight)
        move(x(), screen->geometry().top());
}

QString frmKatalog::selectedPlant() const {
    const int row = list_->GetCurrentZqDsRow();
    if (row < 0 || !catalogue().goToPos(row))
        return {};
    return catalogue().text("Variante");
}

bool frmKatalog::selectedIsExample() const {
    return !selectedPlant().isEmpty() && catalogue().flag("bFix");
}

void frmKatalog::fillTable() {
    const plant::ReferenceTable table =
        plant::GetAnlageTable(plant::AnlageNameToID(selectedPlant()), plant::ReferenceQuantity::ExpenditureFactor);
    std::vector<datalink::RowValues> rows;
    for (std::size_t demand = 0; demand < table.demands.size(); ++demand) {
        datalink::RowValues row{table.demands[demand]};
        for (std::size_t area = 0; area < static_cast<std::size_t>(areaColumns); ++area) {
            const bool given = area < table.areas.size() && demand < table.rows.size() &&
                               area < table.rows[demand].size() && table.rows[demand][area];
            row.push_back(given ? core::Variant(*table.rows[demand][area]) : core::Variant());
        }
        rows.push_back(std::move(row));
    }
    tableSource_->SetVariantArray(rows);
    for (int area = 1; area <= areaColumns; ++area) {
        const auto index = static_cast<std::size_t>(area - 1);
        tableSource_->SetHeaderCaption(area, 0,
                                       index < table.areas.size() ? core::numberText(table.areas[index]) : QString());
    }
    cm().RefreshCtl(tableName);
    chart_->setChart(CEVePGrafik{}.drawGrafik(table));
    chart_->setTooltips(
        [this](const chart::Hit& hit) { return CEVePGrafik::toolTip(std::get<chart::XYChart>(chart_->chart()), hit); });
}

void frmKatalog::refreshForm() {
    core::guarded("frmKatalog->RefreshForm", [this] {
        const QString plant = selectedPlant();
        take_->setEnabled(!plant.isEmpty());
        const bool example = selectedIsExample();
        switch (tabs_->currentIndex()) {
        case SchemeTab: showScheme(); break;
        case HotWaterTab:
        case HeatingTab:
        case VentilationTab: showDescriptions(tabs_->currentIndex()); break;
        // Only the examples have published figures; the tab of a plant of the user's stays empty.
        case TableTab: table_->setVisible(example); break;
        case ChartTab: chart_->setVisible(example); break;
        default: break;
        }
    });
}

void frmKatalog::showScheme() {
    house_.Reset();
    const QString plant = selectedPlant();
    if (!plant.isEmpty() && data_.EVCalc4701().tables().setVariante(plant::TableSet::Catalogue, plant))
        data_.EVCalc4701().setHausData(house_, plant::TableSet::Catalogue, {"Strang 1", "Strang 1", "Strang 1"});
    scheme_->update();
}

void frmKatalog::showDescriptions(int tab) {
    StrandDescriptions& view = *descriptions_.at(static_cast<std::size_t>(tab - HotWaterTab));
    view.clearForm();
    const QString plant = selectedPlant();
    plant::PlantTables& tables = data_.EVCalc4701().tables();
    if (plant.isEmpty() || !tables.setVariante(plant::TableSet::Catalogue, plant))
        return;
    const auto kind = static_cast<plant::PlantKind>(tab);
    const std::vector<plant::StrandRow> strands = tables.strands(plant::TableSet::Catalogue, kind);
    view.bShowName = strands.size() > 1;
    for (const plant::StrandRow& row : strands) {
        if (row.XML.trimmed().isEmpty())
            continue;
        plant::C4701Strang strand;
        strand.AnlageTyp = kind;
        strand.importXML(row.XML);
        strand.Bezeichnung = row.Strang.trimmed();
        view.append(strand);
    }
}

bool frmKatalog::apply() {
    const QString plant = selectedPlant();
    if (plant.isEmpty())
        return false;
    cm().Free();
    bool hadNoPlant = true;
    data_.getAnlageFromKatalog(plant, hadNoPlant);
    data_.transact([this] {
        corelib::IZqRecordset& variant = *data_.Variante();
        variant.setValue("eFlag", variant.integer("eFlag") & ~energycalc::EV_ePUser);
        variant.update();
    });
    return true;
}

void frmKatalog::exportPlants() {
    core::guarded([this] {
        QString path = askFile(core::FileRequest::Kind::Save, exportTitle, proposedFile(data_, "EV_Anlage"));
        if (path.isEmpty())
            return;
        // The file is replaced only once the new one is complete, so it is checked here and never deleted.
        if (core::fileExists(path) && core::isWriteProtected(path))
            return refusal("Zugriff verweigert", exportTitle);
        const forms::WaitCursor wait;
        const int current = list_->GetCurrentZqDsRow();
        corehub::CZqExport file;
        file.init(plantFileDescription, plantFileVersion);
        pushLeaves(data_, file);
        for (int row = 0; row < catalogue().BlockSize(); ++row) {
            if (!list_->IsSelectedRow(row) || !catalogue().goToPos(row))
                continue;
            catalogue().readBlock(2);
            file.add();
            catalogue().readBlockOf({energycalc::standardMaker});
        }
        catalogue().goToPos(current);
        try {
            file.exportFile(path);
        } catch (const core::Error& error) {
            refusal("Zugriff verweigert\n\n" + error.description(), exportTitle);
        }
    });
}

void frmKatalog::importPlants() {
    core::guarded([this] {
        const QString path = askFile(core::FileRequest::Kind::Open, importTitle, proposedFile(data_, "EV_Anlage"));
        if (path.isEmpty())
            return;
        const forms::WaitCursor wait;
        try {
            ImportAnlagenKatalog(data_, path);
        } catch (const core::Error&) {
            refusal("Zugriff verweigert oder Datei von falschem Typ", importTitle);
        }
        catalogue().readBlockOf({energycalc::standardMaker});
        list_->ZqRedrawAll({.otherRows = true});
        fillTable();
        refreshForm();
    });
}

}  // namespace energymod
