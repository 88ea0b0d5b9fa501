/*
 * Fills the accessory tabs, which share a header and a list of slots with ticks. For each product,
 * prepare clears the old display and looks for the matching article; the tab then seeks its vector
 * record, and addZubVec turns the slots into rows. When a tick changes, DoCalc packs the shown
 * rows back into a bit mask kept in the browser. That step reads the slots from the record the
 * vector table stands on, so the table must stay where the listing left it. CreateCM has to run
 * before changeProduct, as it sets the browser and the row sources.
 */
#include "valvemod/catalog/accessory_tabs.h"

#include "pipecalc/quick/valve_calc.h"

namespace valvemod {

using Col = uikit::GridColumn;
using datalink::Unit;

namespace {

// Slots become bits of an int, so 30 of them take bits 0 to 29 and stay clear of the sign.
constexpr int vectorSlots = 30;
constexpr int fittingSlots = 4;
// The order must match the columns of both zqZubVec grids and the rows that show builds.
enum SlotColumn { colIndex, colFixed, colChosen, colText };

const datalink::DisplayUnit mm{Unit::Length1, datalink::ul1_mm};

}  // namespace

// Record 0 adds no key, so this vector is found by four keys: the three of the product and the
// index.
const AccessoryVector& actuatorVector() {
    static const AccessoryVector vector{
        "CRCUCVdiZubAntrieb_t_",     "Antrieb", &pipecalc::CZqValveCalc::VentHauptZubVec, ValvePart_Antrieb, 0, "Bez",
        &CRUCVdiVent_t_::lAntriebZub};
    return vector;
}

// Record 2 goes in between, which makes five keys: the three of the product, 2 and the index.
const AccessoryVector& bodyVector() {
    static const AccessoryVector vector{"CRCUCVdiZubGehaeuse_t_",     "Gehäuse", &pipecalc::CZqValveCalc::VentVarZubVec,
                                        ValvePart_Garnitur_Gehaeuse,  2,         "Bez",
                                        &CRUCVdiVent_t_::lGehaeuseZub};
    return vector;
}

// The record is 0, but for this part changeProduct adds the current DN, so the keys are the three
// of the product, the DN and the index.
const AccessoryVector& sizeVector() {
    static const AccessoryVector vector{"CRCUCVdiZubDN_t_",     "Zubehör", &pipecalc::CZqValveCalc::VentZubVec,
                                        ValvePart_Zubehoer,     0,         "ZubBez",
                                        &CRUCVdiVent_t_::lDnZub};
    return vector;
}

AccessoryTab::AccessoryTab(const QString& name, const char* vectorCaption) : VdiTab(name) {
    header_ = new QWidget;
    auto header = uikit::Panel(forms::Panel::on(header_)).source(1);
    header.number("zqDN", "DN", {.field = "DN", .unit = mm, .locked = true, .noProposals = true});
    header.text("zqDesc", "Bezeichnung",
                {.field = "Desc", .type = datalink::TypA, .locked = true, .noProposals = true});
    // Whoever passes a caption must also pass `withAccessory` as true to prepare, and the other
    // way round, since prepare writes the "Zub" value that this box shows.
    if (vectorCaption)
        header.text("zqZub", vectorCaption,
                    {.field = "Zub", .type = datalink::TypA, .locked = true, .noProposals = true});
    body().add(header_);
    Label1_ = notice("Zubehör wird für manuell hinzugefügte Ventile nicht unterstüzt");
    lblNoType_ = notice("kein Armaturentyp ausgewählt");
}

AccessoryTab::~AccessoryTab() {
    if (cm().MustCallFree())
        cm().Free(false);
}

void AccessoryTab::FreeCM() {
    if (cm().MustCallFree())
        cm().Free();
}

void AccessoryTab::bindHeader(CRUCVdiVent_t_& browser, std::vector<uikit::Source> sources) {
    // Kept as a bare pointer, so the browser must outlive the tab.
    browser_ = &browser;
    dsInfo_ = cm().variables(1);
    // The header variables go in front because the header reads source 1, while the grids were
    // built for source 2 and up.
    sources.insert(sources.begin(), dsInfo_);
    bind(sources);
    connect(zqZubVec_, &uikit::Grid::OnFetchRowReadOnlyCells, this,
            [this](int, int lZqDsRow, std::vector<bool>& cells) {
                // A fixed accessory can't be unticked. The row is checked against both ends, as
                // the grid may ask for one that the source doesn't have.
                if (cells.size() > colChosen && lZqDsRow >= 0 && lZqDsRow < dsShow_->GetCountRows())
                    cells[colChosen] = dsShow_->VA(colFixed, lZqDsRow).toBool();
            });
}

bool AccessoryTab::prepare(const corelib::RecordsetPtr& vectors, bool withAccessory) {
    // Emptied before any of the returns below, so that a product without accessories doesn't show
    // those of the one before.
    dsShow_->InitVariantArray(0, false);
    // The header starts empty for each product, so that one without articles shows nothing of the one before.
    dsInfo_->setValueNoConv("DN", datalink::currentRow, 0.0F);
    dsInfo_->setValueNoConv("Desc", datalink::currentRow, QString());
    if (withAccessory)
        dsInfo_->setValueNoConv("Zub", datalink::currentRow, QString());
    if (!browser_->isValid()) {
        if (!cm().IsCallCreate())
            lblNoType_->show();
        return false;
    }
    lblNoType_->hide();
    Label1_->setVisible(browser_->isActualEditable());
    // isHidden tells what was set on the label itself. isVisible would be false as well while the
    // tab isn't on the screen yet.
    if (!Label1_->isHidden())
        return false;
    // This also moves tables: it leaves the product data on the article's size, which the fittings
    // tab reads its keys from.
    const std::optional<CRUCVdiVent_t_::ArticleInfo> article = browser_->getActualData(vectors, withAccessory);
    if (!article)
        return false;
    dsInfo_->setValueNoConv("DN", datalink::currentRow, article->DN);
    dsInfo_->setValueNoConv("Desc", datalink::currentRow, article->text);
    return true;
}

void AccessoryTab::show(const std::vector<CRUCVdiVent_t_::Accessory>& accessories) {
    std::vector<datalink::RowValues> rows;
    for (const CRUCVdiVent_t_::Accessory& accessory : accessories)
        rows.push_back({accessory.index, accessory.fixed, accessory.chosen, accessory.text});
    dsShow_->SetVariantArray(std::move(rows));
}

// The inverse of show. Ticks set by the user are in the source's rows, so they come back from
// here.
std::vector<CRUCVdiVent_t_::Accessory> AccessoryTab::shownAccessories() const {
    std::vector<CRUCVdiVent_t_::Accessory> shown;
    for (int row = 0; row < dsShow_->GetCountRows(); ++row)
        shown.push_back({dsShow_->VA(colIndex, row).toInt(), dsShow_->VA(colFixed, row).toBool(),
                         dsShow_->VA(colChosen, row).toBool(), dsShow_->VA(colText, row).toString()});
    return shown;
}

void AccessoryTab::layOutParts() {
    // prepare returns early without a valve type and doesn't touch Label1_, which may still be up
    // from the product before. The notice about the missing type wins.
    if (!lblNoType_->isHidden())
        Label1_->hide();
    const bool shown = lblNoType_->isHidden() && Label1_->isHidden();
    header_->setVisible(shown);
    zqZubVec_->setVisible(shown);
}

VectorTab::VectorTab(const AccessoryVector& vector) : AccessoryTab(vector.name, vector.caption), vector_(vector) {
    // The Index and Fixed columns have width 0: the user doesn't see them, but shownAccessories
    // and the read-only check need their values.
    zqZubVec_ = body().source(2).grid(
        "zqZubVec",
        {Col::integer({}, {.field = "Index", .noProposals = true, .width = 0}),
         Col::check({}, {.field = "Fixed", .width = 0}), Col::check({}, {.field = "Used", .width = 20}),
         Col::text("Zubehör", {.field = "Bez", .locked = true, .noProposals = true, .width = 80})},
        {.AllowAddNew = false, .AllowDelete = false});
    // Stays hidden until layOutParts knows that neither notice is up.
    zqZubVec_->hide();
    connect(&cm(), &uikit::CzqControlManager::DoCalc, this, [this](const QString& sCtlName) {
        if (sCtlName != "zqZubVec")
            return;
        const corelib::RecordsetPtr vectors = (browser_->calc().*vector_.table)();
        // The member pointer picks the flags to write, so one handler serves all three vectors.
        // The record in `vectors` is still the one that changeProduct sought.
        browser_->*vector_.flags = browser_->saveZubFlags(*vectors, shownAccessories(), vectorSlots);
    });
}

void VectorTab::CreateCM(CRUCVdiVent_t_& browser) {
    // The rows must exist before bindHeader passes them on as source 2.
    dsShow_ = uikit::tableFor(*zqZubVec_);
    bindHeader(browser, {dsShow_});
}

void VectorTab::changeProduct() {
    const corelib::RecordsetPtr vectors = (browser_->calc().*vector_.table)();
    if (prepare(vectors, true)) {
        corelib::IZqRecordset& product = *browser_->calc().VentProd2();
        corelib::Values keys{product.Value(0), product.Value(1), product.Value(2)};
        if (vector_.record > 0)
            keys.push_back(vector_.record);
        if (vector_.part == ValvePart_Zubehoer)
            keys.push_back(browser_->curTga(ValvePart_DN));
        keys.push_back(browser_->realTga(vector_.part));
        // This only sets the keys; the goTo in addZubVec does the search.
        vectors->setTemplate(keys);
        // A copy, because addZubVec sets the bits of fixed slots in it. The browser's own flags
        // are left as they are here.
        int flags = browser_->*vector_.flags;
        QString description;
        show(browser_->addZubVec(*vectors, vector_.bez, flags, vectorSlots, &description));
        dsInfo_->setValueNoConv("Zub", datalink::currentRow, description);
    }
    // Done for a failed prepare too, so that the emptied header and list reach the screen.
    cm().RefreshCtls({"zqDN", "zqDesc", "zqZub", "zqZubVec"});
    layOutParts();
}

CRCUCVdiZubMaterial_t_::CRCUCVdiZubMaterial_t_() : AccessoryTab("CRCUCVdiZubMaterial_t_", nullptr) {
    zqZub_ = body().source(2).grid(
        "zqZub",
        {Col::integer({}, {.field = "Index", .noProposals = true, .width = 0}),
         Col::text("KB", {.field = "Mat", .maxChars = 2, .locked = true, .noProposals = true, .width = 28}),
         Col::text("Bezeichnung",
                   {.field = "MatBez", .maxChars = 20, .locked = true, .noProposals = true, .width = 226}),
         Col::number("DN", {.field = "DN", .unit = mm, .decimals = 1, .maxChars = 5, .locked = true, .width = 36}),
         Col::number("Dicke",
                     {.field = "Thick", .unit = mm, .decimals = 2, .maxChars = 4, .locked = true, .width = 34}),
         Col::integer("Anzahl", {.field = "Count", .maxChars = 1, .locked = true, .width = 38})},
        {.AllowAddNew = false, .AllowUpdate = false, .AllowDelete = false});
    zqZubVec_ = body().source(3).grid(
        "zqZubVec",
        {Col::integer({}, {.field = "Index", .noProposals = true, .width = 0}),
         Col::check({}, {.field = "Fixed", .width = 0}), Col::check({}, {.field = "Used", .width = 20}),
         Col::text("Zubehör", {.field = "Bez", .locked = true, .noProposals = true, .width = 80})},
        {.AllowAddNew = false, .AllowDelete = false});
    connect(zqZub_, &uikit::Grid::OnRowChange, this, [this](int, int, int lZqDsRow, int lNewZqDsRow) {
        // Row changes while the controls are being created are ignored, as are those before
        // bindHeader has set the browser.
        if (!cm().IsCallCreate() && browser_)
            core::guarded([&] { onFittingChange(lZqDsRow, lNewZqDsRow); });
    });
    connect(&cm(), &uikit::CzqControlManager::DoCalc, this, [this](const QString& sCtlName) {
        // VentZub must still stand on the fitting that onFittingChange found, as its slot columns
        // give the bits their places.
        if (sCtlName == "zqZubVec")
            browser_->lMatZub = browser_->saveZubFlags(*browser_->calc().VentZub(), shownAccessories(), fittingSlots);
    });
}

void CRCUCVdiZubMaterial_t_::CreateCM(CRUCVdiVent_t_& browser) {
    dsZub_ = uikit::tableFor(*zqZub_);
    dsShow_ = uikit::tableFor(*zqZubVec_);
    bindHeader(browser, {dsZub_, dsShow_});
}

void CRCUCVdiZubMaterial_t_::changeProduct() {
    dsZub_->InitVariantArray(0, false);
    // The row to select: 0 if no article or no fittings were found, -1 if there are fittings but
    // none is the browser's choice, otherwise the row of that choice.
    int current = 0;
    pipecalc::CZqValveCalc& calc = browser_->calc();
    if (prepare(calc.VentZub(), false)) {
        corelib::IZqRecordset& data = *calc.VentProdDat();
        corelib::IZqRecordset& fittings = *calc.VentZub();
        std::vector<datalink::RowValues> rows;
        current = -1;
        // The fourth key is the size on which prepare left the product data, so this can't be
        // moved before it.
        if (data.Ok() && fittings.readBlockOf({data.Value(0), data.Value(1), data.Value(2), data.Value(3)})) {
            // An index below 1 stands for no restriction: 0 fits each wanted value, while 3 fits
            // only a wanted 3.
            const auto fits = [](int index, int wanted) { return index < 1 || index == wanted; };
            for (int i = 0; fittings.goToPos(i); ++i) {
                if (!fits(fittings.integer("IndAnsch"), browser_->realTga(ValvePart_Anschlussart)) ||
                    !fits(fittings.integer("IndGeh"), browser_->realTga(ValvePart_Werkstoff)) ||
                    !fits(fittings.integer("IndOber"), browser_->realTga(ValvePart_Oberflaeche)))
                    continue;
                // This counts listed rows, not records. If records 0 and 1 were passed over and
                // record 2 is the choice, the row is 0. It has to be taken before the push.
                if (fittings.integer("Index") == browser_->lMatZubIndex)
                    current = static_cast<int>(rows.size());
                rows.push_back({fittings.integer("Index"), fittings.text("RohrMat"), fittings.text("RMatBez"),
                                fittings.single("DNAussen"), fittings.single("Staerke"), fittings.integer("Anzahl")});
            }
        } else {
            current = 0;
        }
        dsZub_->SetVariantArray(std::move(rows));
    }
    cm().RefreshCtls({"zqDN", "zqDesc", "zqZubVec"});
    zqZub_->ZqRedrawAll({.CurrentRow = current});
    zqZub_->setVisible(lblNoType_->isHidden() && Label1_->isHidden());
    layOutParts();
}

void CRCUCVdiZubMaterial_t_::onFittingChange(int lZqDsRow, int lNewZqDsRow) {
    // Moving on from another fitting drops its ticks, as their bits belong to other slots. Coming
    // from no row keeps them, so that the ticks handed to the browser can be shown.
    if (lZqDsRow >= 0)
        browser_->lMatZub = 0;
    // Reset first, so that each path that finds no fitting leaves 0 as the choice.
    browser_->lMatZubIndex = 0;
    dsShow_->InitVariantArray(0, false);
    if (lNewZqDsRow < 0) {
        browser_->lMatZub = 0;
    } else {
        corelib::IZqRecordset& fittings = *browser_->calc().VentZub();
        corelib::IZqRecordset& data = *browser_->calc().VentProdDat();
        // Column 0 of the row holds the fitting's index, which completes the product and size keys
        // to a single record.
        fittings.setTemplate({data.Value(0), data.Value(1), data.Value(2), data.Value(3), dsZub_->VA(0, lNewZqDsRow)});
        if (fittings.goTo()) {
            browser_->lMatZubIndex = fittings.integer("Index");
            int flags = browser_->lMatZub;
            // A fitting has no describing column, so the name is empty and no description is asked
            // for.
            show(browser_->addZubVec(fittings, {}, flags, fittingSlots, nullptr));
        } else {
            browser_->lMatZub = 0;
        }
    }
    cm().RefreshCtl("zqZubVec");
}

}  // namespace valvemod
