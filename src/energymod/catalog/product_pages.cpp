/*
 * Builds the catalogue's pages for the current product and translates between the product's stored
 * XML document and the fields shown. One static table describes each product group; it drives the
 * controls of ProductDataPage as well as the writer that fills a plant component and lets it
 * create the document. Reading goes from the record through the document's leaves into variables,
 * and a change goes back through the writer and is stored at once. The description page uses the
 * same record, with columns of its own for text and picture name. RefreshUC has to run after the
 * current product or the edit switch changes.
 */
#include "energymod/catalog/product_pages.h"

#include "corelib/xml/document.h"
#include "energymod/catalog/product_archive.h"
#include "energymod/hub/data_hub.h"
#include "energymod/plant/strand/defaults.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "platform/forms/panel.h"
#include "platform/forms/picture_file.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace energymod {
namespace {

using namespace plant;

// Used for the documents written here and passed again to initXML when they are read back, so both
// sides change together with this number.
constexpr int documentVersion = 100;
constexpr char descriptionName[] = "zqProdBesch";
const QString noMakerPicture = "Hersteller hat für dieses Produkt kein Bild bereitgestellt.";
const QString cannotShowPicture = "Die Bilddatei kann nicht angezeigt werden.";

using Values = std::function<float(const QString& column)>;

/// The product documents hold efficiencies as fractions; the pages show them in per cent.
const datalink::DisplayUnit percent{datalink::Unit::Relation, datalink::ur_Perc100};
/// The boiler's auxiliary powers are typed and kept in kW, as its rated power is; this is the label they carry.
const datalink::DisplayUnit auxiliaryPowerUnit{"kWh/m²a"};

}  // namespace

// One number field of a page. The column is the name under which the value travels between the
// page's variables and the writer, the leaf is where RefreshUC finds it in the document, and the
// two can differ: the boiler's Leistung is read from Q. The tables fill the members by position,
// so their order matters.
struct ProductField {
    const char* control;
    const char* caption;
    const char* column;
    const char* leaf;
    // Index into the page's frames, counted from 0; an index without a frame title makes the
    // page's constructor throw.
    int frame;
    int decimals;
    datalink::DisplayUnit unit;
    std::optional<float> max;
    int maxChars;
    const char* tip;
};

/// A page of product values, described as data: its frames, its fields and how the component is written.
struct ProductGroupPage {
    QString group;
    QString name;
    QStringList frames;
    const char* typeControl;
    const char* typeColumn;
    const char* typeCaption;
    const char* typeTip;
    uikit::Entries types;
    float defaultType;
    std::vector<ProductField> fields;
    /// Writes the component's product branch, from the page's values and the maker's texts.
    std::function<void(corelib::CZqXml&, const Values&, const std::array<QString, 3>&)> write;
};

namespace {

template <class Product>
void writeProduct(corelib::CZqXml& xml, Product product, const std::array<QString, 3>& texts) {
    product.Hersteller = texts[0];
    product.HerstellerHaupt = texts[1];
    product.HerstellerTyp = texts[2];
    xml.reset();
    product.createProdXML(xml);
}

// Built once on first use and not changed afterwards. Pages keep references to its elements and
// pageOf hands out pointers to them, so the list has to stay constant for the life of the program.
const std::vector<ProductGroupPage>& groupPages() {
    static const std::vector<ProductGroupPage> pages{
        {.group = "Kessel",
         .name = "CEVUC4701ProdKessel",
         .frames = {"Kessel", "EnEV-Trinkwasser", "EnEV-Heizung"},
         .typeControl = "zqKesselTyp",
         .typeColumn = "KesselTyp",
         .typeCaption = "Kessel-Typ",
         .typeTip = "Um welchen Kesseltyp es sich handelt",
         .types = {{1, "Konstanttemperatur-Kessel"},
                   {2, "Niedertemperatur-Heizkessel"},
                   {4, "Brennwert-Kessel"},
                   {3, "Niedertemperatur-Kombikessel"},
                   {5, "Brennwert-Kombikessel"}},
         .defaultType = 0,
         .fields = {{"zqLeistung",
                     "Kessel-Nennleistung",
                     "Leistung",
                     "Q",
                     0,
                     1,
                     "kW",
                     {},
                     6,
                     "Kessel-Nennwärmeleistung nach Hersteller"},
                    {"zqqb70", "Bereitschaftswärmeverlust bei einer mittlerer Kesseltemperatur von 70°C", "qB70",
                     "qb70", 0, 4, "", 1.f, 6,
                     "Bereitschafts-Wärmeverlust des Kessels bei\r\neiner mittleren Kesseltemperatur von 70°C "
                     "\r\nnach Hersteller"},
                    {"zqqelekTW",
                     "Hilfsenergieleistung bei 100%-Volllast",
                     "qelekTW",
                     "PHETW",
                     1,
                     4,
                     auxiliaryPowerUnit,
                     {},
                     5,
                     "Elektrische Leistungsaufnahme des Kessels \r\nim Trinkwasserbetrieb bei 100%-Volllast nach "
                     "Hersteller"},
                    {"zqEta",
                     "Wirkungsgrad bei 100%-Volllast",
                     "Eta",
                     "Eta",
                     1,
                     1,
                     percent,
                     {},
                     6,
                     "Wirkungsgrad des Kessels bei 100-Vollast nach Hersteller"},
                    {"zqtm30", "Rücklauftemperatur bei 30%-Teillast", "tm30", "t30", 2, 1, "°C", 100.f, 5,
                     "mittlere Rücklauftemperatur bei 30%-Teillast nach Hersteller"},
                    {"zqqelekH",
                     "Hilfsenergieleistung bei 30%-Teillast",
                     "qelek",
                     "PHE",
                     2,
                     4,
                     auxiliaryPowerUnit,
                     {},
                     5,
                     "Elektrische Leistungsaufnahme des Kessels \r\nim Heizungsbetrieb bei 30%- Teillast nach "
                     "Hersteller"},
                    {"zqEta30",
                     "Wirkungsgrad bei 30%-Teillast",
                     "Eta30",
                     "Eta30",
                     2,
                     1,
                     percent,
                     {},
                     5,
                     "Wirkungsgrad des Kessels bei 30%-Teillast nach Hersteller"}},
         .write =
             [](corelib::CZqXml& xml, const Values& value, const std::array<QString, 3>& texts) {
                 // The component starts from its defaults, so properties without a field on the
                 // page still have a value when the document is created. The lines below overwrite
                 // just what the page knows.
                 C4701Kessel boiler = getDefaultProdKessel();
                 // The type travels as a float like the other values; 4.0 from the list becomes 4
                 // and thus the enumerator of that number, so the numbers in the types list must
                 // match BoilerType.
                 boiler.Typ = static_cast<BoilerType>(static_cast<int>(value("KesselTyp")));
                 boiler.qn = value("Leistung");
                 boiler.H_t30 = value("tm30");
                 boiler.setPHE(value("qelek"));
                 boiler.PHETW = value("qelekTW");
                 boiler.setQb70(value("qB70"));
                 boiler.setEta30(value("Eta30"));
                 boiler.setEta100(value("Eta"));
                 writeProduct(xml, std::move(boiler), texts);
             }},
        {.group = "Speicher",
         .name = "CEVUC4701ProdSpeicher",
         .frames = {"Speicher"},
         .typeControl = "zqTyp",
         .typeColumn = "Typ",
         .typeCaption = "Typ",
         .typeTip = "",
         .types = {{1, "indirekt beheizter Speicher"},
                   {2, "bivalenter Solarspeicher"},
                   {5, "Elektro-Kleinspeicher"},
                   {3, "Elektro-Nachtspeicher"},
                   {4, "Elektro-Tagesspeicher"},
                   {6, "gas beheizter Speicher"},
                   {7, "Pufferspeicher"}},
         .defaultType = 1,
         .fields = {{"zqInhalt", "Nenninhalt", "Inhalt", "V", 0, 0, "l", {}, 7, "Speicher-Nenninhalt nach Hersteller"},
                    {"zqVsol",
                     "Vsolar",
                     "Vsol",
                     "Vsol",
                     0,
                     1,
                     "l",
                     {},
                     7,
                     "Speicher-Nenninhalt des (untenliegenden)\r\nSolarteils des Speichers"},
                    {"zqqbs",
                     "Bereitschafts- Wärmeverlust",
                     "qbs",
                     "qbs",
                     0,
                     2,
                     "kWh/d",
                     {},
                     5,
                     "Bereitschafts-Wärmeverlust nach Hersteller"}},
         .write =
             [](corelib::CZqXml& xml, const Values& value, const std::array<QString, 3>& texts) {
                 C4701Speicher storage = getDefaultProdSpeicher();
                 storage.Typ = static_cast<StorageType>(static_cast<int>(value("Typ")));
                 storage.V = value("Inhalt");
                 storage.Vsol = value("Vsol");
                 storage.setQbs(value("qbs"));
                 writeProduct(xml, std::move(storage), texts);
             }},
        {.group = "Solaranlagen",
         .name = "CEVUC4701ProdSolar",
         .frames = {"Korrekturwerte"},
         .typeControl = "zqSolTyp",
         .typeColumn = "SolTyp",
         .typeCaption = "Kollektor",
         .typeTip = "Welcher Kollektortyp wird verwendet",
         .types = {{1, "Flachkollektor"}, {2, "Röhrenkollektor"}},
         .defaultType = 0,
         .fields = {{"zqEinstrKorrekt",
                     "Einstrahlwinkelkorrektur",
                     "EinstrKorrekt",
                     "IAM50",
                     0,
                     2,
                     "",
                     {},
                     5,
                     "Einstrahlwinkelkorrektur bei Theta=50° nach Hersteller"},
                    {"zqKonvFaktor",
                     "Konversionsfaktor",
                     "KonvFaktor",
                     "Eta0",
                     0,
                     3,
                     "",
                     {},
                     6,
                     "Konversionsfaktor nach Hersteller"},
                    {"zqCP",
                     "effektive Wärmekapazität",
                     "CP",
                     "C",
                     0,
                     1,
                     "kJ/m²K",
                     {},
                     5,
                     "effektive Wärmekapazität nach Hersteller"},
                    {"zqk1",
                     "Wärmedurchgangskoeffizient k1",
                     "k1",
                     "k1",
                     0,
                     3,
                     "W/m²K",
                     {},
                     5,
                     "Wärmedurchgangskoeffizient nach Hersteller"},
                    {"zqk2",
                     "Wärmedurchgangskoeffizient k2",
                     "k2",
                     "k2",
                     0,
                     4,
                     "W/m²K",
                     {},
                     6,
                     "Wärmedurchgangskoeffizient nach Hersteller"},
                    {"zqLeistung",
                     "Leistung der Pumpe",
                     "Leistung",
                     "P",
                     0,
                     0,
                     "W",
                     {},
                     4,
                     "Nennleistungaufnahme der Solarpumpe nach Hersteller"}},
         .write =
             [](corelib::CZqXml& xml, const Values& value, const std::array<QString, 3>& texts) {
                 C4701Solar solar = getDefaultProdSolar();
                 solar.Typ = static_cast<CollectorType>(static_cast<int>(value("SolTyp")));
                 solar.IAM50 = value("EinstrKorrekt");
                 solar.Eta0 = value("KonvFaktor");
                 solar.C = value("CP");
                 solar.k1 = value("k1");
                 solar.k2 = value("k2");
                 // The pump's power comes from the column Leistung, which is the rated power in
                 // the boiler's table. Column names need to be unique within a group only.
                 solar.PumpeP = value("Leistung");
                 writeProduct(xml, std::move(solar), texts);
             }},
    };
    return pages;
}

// The name given is trimmed and then compared with case: " Kessel " finds the boiler page,
// "kessel" does not. Null means that the group has no values, and the callers turn that into an
// empty document or no page.
const ProductGroupPage* pageOf(const QString& group) {
    for (const ProductGroupPage& page : groupPages())
        if (page.group == group.trimmed())
            return &page;
    return nullptr;
}

}  // namespace

// Returned by reference so that a caller can set it. Setting it tells no page: the locks follow at
// the next RefreshUC, while a double click on the picture reads the switch at that moment.
bool& editFlag() {
    static bool editing = false;
    return editing;
}

QString defaultProductXML(const QString& group) {
    const ProductGroupPage* page = pageOf(group);
    if (!page)
        return {};
    // A new boiler is a low-temperature one, the others of their first type; all values 0.
    const float type = page->group == "Kessel" ? 2 : 1;
    return productXML(group, {{page->typeColumn, type}}, {});
}

QString productXML(const QString& group, const std::map<QString, float>& values, const std::array<QString, 3>& texts) {
    const ProductGroupPage* page = pageOf(group);
    if (!page)
        return {};
    QStringList columns{page->typeColumn};
    for (const ProductField& field : page->fields)
        columns << field.column;
    // Unknown columns are refused before anything is built, since the writer asks only for names
    // it knows and a misspelt one would silently count as 0. Giving Leistung for Speicher throws,
    // for Kessel it is accepted.
    for (const auto& [column, value] : values)
        if (!columns.contains(column))
            throw core::Error(QString("Die Produktgruppe '%1' kennt den Wert '%2' nicht.").arg(group, column));
    corelib::CZqXml xml(documentVersion);
    page->write(
        xml,
        [&](const QString& column) {
            const auto found = values.find(column);
            return found != values.end() ? found->second : 0.f;
        },
        texts);
    return xml.XML();
}

// Pages

ProductPage::ProductPage(CData_t_& data, const QString& name) : Form(name, nullptr, forms::Frame::Bare), data_(data) {
    setObjectName(name);
}

CEVUC4701ProdTBesch::CEVUC4701ProdTBesch(CData_t_& data) : ProductPage(data, "CEVUC4701ProdTBesch") {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    picture_ = new QLabel(row);
    picture_->setObjectName("picBild");
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameShape(QFrame::StyledPanel);
    picture_->installEventFilter(this);
    // A child of the picture label outside any layout, so its place is set by hand in placePicture
    // and on the label's Resize event.
    noPicture_ = new QLabel(noMakerPicture, picture_);
    noPicture_->setObjectName("lblNoPic");
    noPicture_->setWordWrap(true);
    noPicture_->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture_);
    auto* text = new QWidget(row);
    layout->addWidget(text, 1);
    body().fill(row);
    description_ = forms::Panel::on(text).textArea();
    description_->setObjectName(descriptionName);
    description_->installEventFilter(this);
    RefreshUC();
}

// The hand cursor is only a hint; eventFilter decides by the edit switch whether a double click
// loads a picture. The read-only state has more weight, as storeDescription stores nothing while
// it is set.
void CEVUC4701ProdTBesch::LockUC(bool locked) {
    picture_->setCursor(locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
    description_->setReadOnly(locked);
}

void CEVUC4701ProdTBesch::RefreshUC() {
    const corelib::IZqRecordset& product = *data_.ProdHauptII();
    const bool hasValues = !product.isEmpty() && !product.text("XML").trimmed().isEmpty();
    LockUC(!hasValues || !editFlag());
    description_->setPlainText(product.isEmpty() ? QString() : product.text("Beschreibung"));
    // The text just loaded is not an edit; if it counted as one, the next loss of focus would
    // write it back to the record.
    description_->document()->setModified(false);
    const QString name = product.isEmpty() ? QString() : product.text("Bild").trimmed();
    const QString file = core::joinPath(productPictureFolder(), name);
    // Both are cleared before the file is looked at, so a failure further down leaves no picture
    // of the previous product.
    shown_ = QPixmap();
    drawing_.clear();
    const bool there = !name.isEmpty() && core::isPlainName(name) && core::fileExists(file);
    if (there) {
        QFile opened(core::resolvePath(file));
        // A file that cannot be opened goes on as empty bytes instead of raising an error;
        // whatever readPicture does not report as Shown leaves shown_ null.
        const QByteArray bytes = opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray();
        const forms::PictureFile picture = forms::readPicture(bytes);
        if (picture.state == forms::PictureFile::State::Shown) {
            shown_ = QPixmap::fromImage(picture.image);
            if (picture.drawing)
                drawing_ = bytes;
        }
    }
    noPicture_->setText(there ? cannotShowPicture : noMakerPicture);
    // Without a product there is no picture to miss.
    noPicture_->setVisible(!product.isEmpty() && shown_.isNull());
    placePicture();
}

// Fits the picture to the page's height. It starts from shown_ or drawing_ each time and not from
// the pixmap last displayed, because scaling a scaled picture again would lose sharpness with each
// resize.
void CEVUC4701ProdTBesch::placePicture() {
    // Upright, in the proportion of a sheet of paper.
    const int height = std::max(1, this->height());
    // A page 400 pixels high gives a width of 282, the fraction being cut off. At a height of 1
    // the width is 0, so the room below is empty and nothing is drawn.
    picture_->setFixedWidth(static_cast<int>(height / std::sqrt(2.0)));
    noPicture_->setGeometry(picture_->rect().adjusted(8, 8, -8, -8));
    const QSize room = picture_->size() - QSize(4, 4);
    if (shown_.isNull() || room.isEmpty()) {
        picture_->setPixmap(QPixmap());
        return;
    }
    if (drawing_.isEmpty()) {
        picture_->setPixmap(shown_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return;
    }
    // A drawing is drawn at the size it is shown, in the screen's pixels, so that its lines stay sharp.
    const qreal ratio = picture_->devicePixelRatioF();
    // A room of 278 by 396 at a ratio of 1.5 is requested as 417 by 594 pixels; setting the ratio
    // on the pixmap makes the label treat it as 278 by 396 again instead of showing it too large.
    QPixmap drawn = QPixmap::fromImage(forms::readPicture(drawing_, (QSizeF(room) * ratio).toSize()).image);
    drawn.setDevicePixelRatio(ratio);
    picture_->setPixmap(drawn);
}

void CEVUC4701ProdTBesch::resizeEvent(QResizeEvent* event) {
    ProductPage::resizeEvent(event);
    placePicture();
}

// The double click is consumed, while loss of focus and resizing are only observed and go on to
// the base class, so the widgets can still handle them.
bool CEVUC4701ProdTBesch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && event->type() == QEvent::MouseButtonDblClick && editFlag()) {
        core::guarded([this] { loadPicture(); });
        return true;
    }
    if (watched == description_ && event->type() == QEvent::FocusOut && description_->document()->isModified())
        core::guarded([this] { storeDescription(); });
    if (watched == picture_ && event->type() == QEvent::Resize)
        noPicture_->setGeometry(picture_->rect().adjusted(8, 8, -8, -8));
    return ProductPage::eventFilter(watched, event);
}

void CEVUC4701ProdTBesch::storeDescription() {
    corelib::IZqRecordset& product = *data_.ProdHauptII();
    // Reset before the checks and the update, so one change leads to one attempt; if the update
    // throws, the next loss of focus does not try again.
    description_->document()->setModified(false);
    if (product.isEmpty() || description_->isReadOnly())
        return;
    // Stored with CR LF. Line ends are first brought to LF, because replacing directly would turn
    // an existing CR LF into CR CR LF.
    product.setValue("Beschreibung", description_->toPlainText().replace("\r\n", "\n").replace("\n", "\r\n"));
    product.update();
}

void CEVUC4701ProdTBesch::loadPicture() {
    const QString chosen = core::ui().chooseFile(
        {.kind = core::FileRequest::Kind::Open,
         .title = "Produktbild laden",
         .filter = "Alle Dateien (*.*);;JPEG File Interchange Format(*.jpg *.jpeg);;Windows Metadateien (*.wmf);;"
                   "Windows Bitmap (*.bmp)"});
    if (chosen.isEmpty())
        return;
    corelib::IZqRecordset& product = *data_.ProdHauptII();
    const QString name = QFileInfo(chosen).fileName();
    // Picture failures are not reported: the page shows what is stored.
    try {
        if (!product.isEmpty()) {
            const QString folder = productPictureFolder();
            core::makeFolder(folder);
            // Copied before the record is touched, so if copying throws, the product keeps its
            // former picture name.
            core::copyPath(chosen, core::joinPath(folder, name));
            product.setValue("Bild", name);
            product.update();
        }
    } catch (const core::Error&) {
    }
    RefreshUC();
}

// The caller has to take over the page, since it is created without a parent. The layout passed on
// lives in the static table, so the reference kept by the page stays valid.
ProductDataPage* ProductDataPage::create(CData_t_& data, const QString& group) {
    const ProductGroupPage* layout = pageOf(group);
    return layout ? new ProductDataPage(data, *layout) : nullptr;
}

ProductDataPage::ProductDataPage(CData_t_& data, const ProductGroupPage& layout)
    : ProductPage(data, layout.name), layout_(layout) {
    std::vector<uikit::Panel> frames;
    for (const QString& title : layout_.frames)
        frames.push_back(body().group(title));
    frames.front().choice(layout_.typeControl, layout_.typeCaption,
                          {.field = layout_.typeColumn, .toolTip = layout_.typeTip}, layout_.types);
    for (const ProductField& field : layout_.fields) {
        uikit::Settings settings{.field = field.column, .decimals = field.decimals, .maxChars = field.maxChars};
        settings.unit = field.unit;
        settings.min = 0.0;
        if (field.max)
            settings.max = static_cast<double>(*field.max);
        settings.toolTip = field.tip;
        frames.at(static_cast<std::size_t>(field.frame)).number(field.control, field.caption, settings);
    }
    body().stretch();
    // The controls edit these variables and not the product record, which holds the values only
    // inside its XML text; RefreshUC and write() carry them across.
    values_ = cm().variables(1);
    bind({values_}, data_.ZqRsIntelligence());
    // Each reported change rewrites the document and updates the record at once; there is no
    // separate saving on this page.
    cm().onChange([this] { write(); });
    RefreshUC();
}

QStringList ProductDataPage::inputs() const {
    QStringList names{layout_.typeControl};
    for (const ProductField& field : layout_.fields)
        names << field.control;
    return names;
}

void ProductDataPage::LockUC(bool locked) {
    cm().LockedCtls(inputs(), locked);
}

void ProductDataPage::RefreshUC() {
    const corelib::IZqRecordset& product = *data_.ProdHauptII();
    const QString text = product.isEmpty() ? QString() : product.text("XML");
    corelib::CZqXml xml;
    // The order of the tests matters: the branch can only be taken after the text was parsed. A
    // blank, unreadable or branchless document counts as no values, so the page shows the defaults
    // and stays locked.
    const bool hasValues = !text.trimmed().isEmpty() && xml.initXML(text, documentVersion) && xml.takeFirstBranch();
    // The type's column is named differently by group, such as KesselTyp or SolTyp, but the leaf
    // read is Typ for each of them.
    values_->setValueNoConv(layout_.typeColumn, -1, hasValues ? xml.leaveInt("Typ") : layout_.defaultType);
    // Kept as the document has them, without conversion: an efficiency of 0.93 stays 0.93 here and
    // the field's unit shows it as 93.
    for (const ProductField& field : layout_.fields)
        values_->setValueNoConv(field.column, -1, hasValues ? static_cast<float>(xml.leaveNumber(field.leaf)) : 0.f);
    // The volume of a solar storage is its stand-by part; the label follows the stored product only.
    if (layout_.group == "Speicher") {
        if (forms::Label* caption = forms::captionOf(findChild<QWidget*>("zqInhalt")))
            caption->setText(hasValues && xml.leaveInt("Typ") == 2 ? "Vaux" : "Nenninhalt");
    }
    LockUC(!hasValues || !editFlag());
    // Follows the filling of the variables, because it reads the type from them to choose the
    // visible fields.
    EnableUC(true);
    cm().RefreshCtls();
}

// With false only the inputs are disabled and the visible fields stay as they are. Otherwise the
// return temperature is shown for the two condensing types 4 and 5, and Vsolar for the bivalent
// solar storage, type 2; solar plants have no such rule.
void ProductDataPage::EnableUC(bool enabled) {
    cm().SetEnabledCtls(enabled, inputs());
    if (!enabled)
        return;
    const int type = values_->ValueNoConv(layout_.typeColumn, -1).toInt();
    if (layout_.group == "Kessel")
        cm().VisibleCtl("zqtm30", type == 4 || type == 5);
    else if (layout_.group == "Speicher")
        cm().VisibleCtl("zqVsol", type == 2);
}

void ProductDataPage::write() {
    corelib::IZqRecordset& product = *data_.ProdHauptII();
    if (product.isEmpty())
        return;
    // The document carries the names of maker, main group and product, taken from the current rows
    // of the three levels; those rows must belong together when this runs.
    const std::array<QString, 3> texts{data_.ProdHerst()->text("Name"), data_.ProdHauptI()->text("Bez"),
                                       product.text("Bez")};
    // The document is built anew and not patched, so a property without a field gets the
    // component's default even if the stored document had another value.
    corelib::CZqXml xml(documentVersion);
    layout_.write(
        xml, [&](const QString& column) { return values_->ValueNoConv(column, -1).toFloat(); }, texts);
    product.setValue("XML", xml.XML());
    product.update();
    // The change may have been the type, which decides the visible fields. The storage caption is
    // not touched here; it follows at the next RefreshUC.
    EnableUC(true);
}

}  // namespace energymod
