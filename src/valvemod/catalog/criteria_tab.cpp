// The tab "Produktkriterien": the property filter of the browser and the variants of the product with the
// properties each one meets.

#include "valvemod/catalog/criteria_tab.h"

#include "pipecalc/quick/valve_calc.h"

namespace valvemod {

using Col = uikit::GridColumn;

namespace {

// The properties are parts 0 to 6 of the article code, so one index serves as row of `zqProd`, as
// part number for the browser and as index into `properties`.
constexpr int propertyCount = 7;
// Column of part p is `colFirstProperty + p`, so part 3 stands in column 5. `colName` follows the
// last property, 2 + 7 = 9, and must move with the number of properties.
constexpr int colFirstProperty = 2;  ///< of the variant list: `A`
constexpr int colName = 9;
constexpr QColor met{0, 255, 0};
constexpr QColor unmet{255, 0, 0};

struct Property {
    const char* shortName;
    const char* name;
};
// The order must follow the part numbers, since the position is passed on as the part. The short
// names also serve as field names in the variant list.
constexpr Property properties[propertyCount] = {
    {"A", "Antrieb"},       {"B", "Bauform"},   {"GV", "Garnitur-Var."}, {"GG", "Garnitur-Geh."},
    {"AA", "Anschlussart"}, {"W", "Werkstoff"}, {"O", "Oberfläche"}};

}  // namespace

CRCUCVdiProd_t_::CRCUCVdiProd_t_() : VdiTab("CRCUCVdiProd_t_") {
    zqProd_ = body().source(1).grid(
        "zqProd",
        {Col::text({}, {.field = "DescShort", .maxChars = 2, .locked = true, .noProposals = true, .width = 28}),
         Col::text({}, {.field = "Desc", .locked = true, .noProposals = true, .width = 75}),
         Col::choice("Eigenschaftsfilter", {.field = "Choice", .noProposals = true, .width = 80}),
         Col::choice("Eigenschaften des Ventils in der Ventilliste",
                     {.field = "Used", .locked = true, .noProposals = true, .width = 80})},
        {.AllowAddNew = false, .AllowDelete = false, .EventFetchDLItems = true});
    auto buttons = body().row();
    cmdReset_ = buttons.button("Eigenschaftsfilter löschen", [this] {
        for (int part = 0; part < propertyCount; ++part)
            browser_->setFilterTga(part, 0);
        showFilter();
    });
    cmdActualValve_ = buttons.button("Eigenschaftsfilter setzen", [this] {
        browser_->setFilter(false);
        showFilter();
    });
    cmdActualValve_->setToolTip("Eigenschaften des aktuellen Ventils der Ventilliste in Eigenschaftsfilter übernehmen");
    // Both columns have width 0 but are needed: `chooseVariant` reads the article number from
    // column 0, and the list is sorted by `WrongHits`.
    std::vector<Col> columns{Col::text({}, {.field = "TgaNr", .noProposals = true, .width = 0}),
                             Col::integer({}, {.field = "WrongHits", .noProposals = true, .width = 0})};
    for (const Property& property : properties)
        columns.push_back(Col::check(property.shortName, {.field = property.shortName, .locked = true, .width = 22}));
    columns.push_back(Col::text(
        "Ventilliste", {.field = "Name", .locked = true, .doubleClick = 1, .noProposals = true, .width = 320}));
    zqVent_ = body().source(2).grid(
        "zqVent", columns, {.AllowAddNew = false, .AllowUpdate = false, .AllowDelete = false, .EventGetCell = true});
    Label1_ = notice("Produktkriterien werden für manuell hinzugefügte Ventile nicht unterstüzt");
    lblNoType_ = notice("kein Armaturentyp ausgewählt");

    // A change in the filter grid hands all seven rows back to the browser, then tests the
    // variants again. The filter column itself already shows the new values, so `showFilter` is
    // not needed.
    connect(&cm(), &uikit::CzqControlManager::DoCalc, this, [this](const QString& sCtlName) {
        if (sCtlName != "zqProd")
            return;
        for (int part = 0; part < propertyCount; ++part)
            browser_->setFilterTga(part, dsProd_->VA(2, part).toInt());
        fillValveList();
    });
    // Locks the filter cell, column 2, if no valve type is current or the catalogue offers no
    // values for the row's part. `browser_` is null until `CreateCM`, hence the early return.
    connect(zqProd_, &uikit::Grid::OnFetchRowReadOnlyCells, this, [this](int, int lZqDsRow, std::vector<bool>& cells) {
        if (cells.size() <= 2 || !browser_)
            return;
        bool none = !browser_->isValid();
        if (!none && lZqDsRow >= 0 && lZqDsRow < propertyCount) {
            QString key;
            none = browser_->getSubRs(lZqDsRow, key)->BlockSize() == 0;
        }
        cells[2] = none;
    });
    // Each property row offers the values of its own part.
    connect(zqProd_, &uikit::Grid::OnFetchDLItems, this, [this](int, int row, QString& items) {
        datalink::CEnumsCollection list;
        core::guarded([&] { fillValues(zqProd_->RowToZqDsRow(row), list); });
        items = list.GetStrDLItems();
    });
    // Colours columns 2 to 8 by their stored flag; the name column and rows without a data row
    // keep their look.
    connect(zqVent_, &uikit::Grid::OnGetCell, this, [this](int col, int row) {
        const int ds = zqVent_->RowToZqDsRow(row);
        if (!dsVent_ || col < colFirstProperty || col >= colName || ds < 0)
            return;
        zqVent_->cell()->setBackColor(dsVent_->VA(col, ds).toBool() ? met : unmet);
    });
    connect(&cm(), &uikit::CzqControlManager::BeforeShowZqToolTip, this,
            [](const QString& sCtlName, int col, int, QString& text, int&, int&) {
                if (sCtlName != "zqVent" || col < colFirstProperty || col >= colName)
                    return;
                text = QString("Eigenschaft: '") + properties[col - colFirstProperty].name +
                       "'\r\ngrün: erfüllt\r\nrot: nicht erfüllt";
            });
    // Row changes that come while the grids are being bound, or when they are not bound, must not
    // overwrite the browser's current parts.
    connect(zqVent_, &uikit::Grid::OnRowChange, this, [this](int, int, int, int lNewZqDsRow) {
        if (!cm().MustCallFree() || cm().IsCallCreate())
            return;
        chooseVariant(lNewZqDsRow);
    });
    connect(zqVent_, &uikit::Grid::OnDClicked, this, [this] { core::guarded([this] { browser_->setData(false); }); });
}

CRCUCVdiProd_t_::~CRCUCVdiProd_t_() {
    if (cm().MustCallFree())
        cm().Free(false);
}

// Keeps a pointer to the browser, which the handlers and the other methods use from here on, so
// this must run before `changeProduct`.
void CRCUCVdiProd_t_::CreateCM(CRUCVdiVent_t_& browser) {
    browser_ = &browser;
    dsProd_ = uikit::tableFor(*zqProd_, propertyCount);
    dsVent_ = uikit::tableFor(*zqVent_);
    bind({dsProd_, dsVent_});
}

void CRCUCVdiProd_t_::FreeCM() {
    if (cm().MustCallFree())
        cm().Free();
}

void CRCUCVdiProd_t_::setEdit(bool) {}

// Three cases: a catalogue product fills both grids, one of a maker entered by hand shows its
// notice instead, and without a valve type the other notice appears, though not while the controls
// are still being created. `layOutParts` then derives the visibility of the controls from the
// notices, so it comes last.
void CRCUCVdiProd_t_::changeProduct() {
    if (browser_->isValid()) {
        lblNoType_->hide();
        if (browser_->isActualEditable()) {
            Label1_->show();
        } else {
            Label1_->hide();
            dsProd_->InitWithDefValues();
            for (int row = 0; row < propertyCount; ++row) {
                dsProd_->setVA(0, row, properties[row].shortName);
                dsProd_->setVA(1, row, properties[row].name);
            }
            showFilter();
        }
    } else if (!cm().IsCallCreate()) {
        lblNoType_->show();
    }
    layOutParts();
}

void CRCUCVdiProd_t_::showFilter() {
    for (int row = 0; row < propertyCount; ++row)
        dsProd_->setVA(2, row, browser_->filterTga(row));
    zqProd_->ZqRedrawAll();
    fillValveList();
}

// Rebuilds the list from the article numbers of the current product, sorts the fitting variants to
// the top and picks a row among them. The grid is hidden meanwhile; `layOutParts` at the end
// decides whether it shows again.
void CRCUCVdiProd_t_::fillValveList() {
    zqVent_->hide();
    dsVent_->Sort(QString());
    dsVent_->InitVariantArray(0, false);
    pipecalc::CZqValveCalc& calc = browser_->calc();
    corelib::IZqRecordset& product = *calc.VentProd2();
    const corelib::Values keys{product.Value(0), product.Value(1), product.Value(2)};
    // A clone, so that looking up sizes does not move the position of the calculation's own record
    // set.
    const corelib::RecordsetPtr data = calc.VentProdDat()->clone();
    // Gives nothing if the product has no record for the size index.
    const auto sizeOf = [&](int index) -> std::optional<float> {
        if (data->readBlockOf({keys[0], keys[1], keys[2], index}))
            return data->single("DN");
        return std::nullopt;
    };
    const float currentSize = sizeOf(browser_->curTga(ValvePart_DN)).value_or(0);
    corelib::IZqRecordset& tgaData = *calc.VentTGAData();
    std::vector<datalink::RowValues> rows;
    int fitting = 0;
    if (tgaData.readBlockOf(keys)) {
        for (int i = 0; tgaData.goToPos(i); ++i) {
            const QString number = tgaData.text("TgaNr");
            int flags = 0;
            const int wrong = browser_->testFilter(number, flags);
            if (wrong == 0)
                ++fitting;
            // The values must stand in the order of the grid's columns: number, failures, seven
            // flags, name.
            datalink::RowValues row{number, wrong};
            for (int part = 0; part < propertyCount; ++part)
                row.push_back((flags & getValveFlagPart(part)) != 0);
            QString name = tgaData.text("Text").trimmed();
            // A variant without text is named by its size: a stored 0.05 gives "DN 50". Rounding
            // keeps a float just below 50 from becoming 49. Without a size record the name stays
            // empty.
            if (name.isEmpty())
                if (const std::optional<float> size = sizeOf(getTgaPart(number, ValvePart_DN)))
                    name = "DN " + QString::number(std::lround(*size * 1000));
            row.push_back(name);
            rows.push_back(std::move(row));
        }
    }
    const int count = static_cast<int>(rows.size());
    dsVent_->SetVariantArray(std::move(rows));
    dsVent_->SetHeaderCaption(colName, 0,
                              "Ventilliste: " + QString::number(fitting) + " von " + QString::number(count) +
                                  " Ventilen erfüllen den Eigenschaftsfilter");
    // Variants with 0 failures come first, so rows 0 to `fitting` - 1 are the fitting ones; the
    // loop below relies on this.
    dsVent_->Sort("WrongHits");
    int current = 0;
    // Keeps the current size if a fitting variant has it, taking the first such row, otherwise row
    // 0. Sizes are compared rather than indexes; exact equality works because both come from the
    // same `DN` field.
    for (int row = 0; row < fitting; ++row) {
        const std::optional<float> size =
            sizeOf(getTgaPart(dsVent_->ValueNoConv("TgaNr", row).toString(), ValvePart_DN));
        if (size && *size == currentSize) {
            current = row;
            break;
        }
    }
    zqVent_->ZqRedrawAll({.CurrentRow = current, .lTopRow = 0, .otherRows = true});
    layOutParts();
}

// Makes the variant of a data row the browser's current one by splitting its article number into
// parts. The "Used" column then shows its properties, with negative parts shown as 0.
void CRCUCVdiProd_t_::chooseVariant(int dsRow) {
    if (dsRow < 0) {
        for (int part = 0; part <= ValvePart_Zubehoer; ++part)
            browser_->setCurTga(part, 0);
    } else {
        const QString number = dsVent_->VA(0, dsRow).toString();
        for (int part = 0; part < valvePartCount; ++part)
            browser_->setCurTga(part, getTgaPart(number, part));
    }
    for (int row = 0; row < propertyCount; ++row)
        dsProd_->setVA(3, row, std::max(browser_->curTga(row), 0));
    // Redraws without a row change event, as only the displayed values have changed.
    zqProd_->ZqRedrawAll({.bEventRowChange = false, .bKeepBufZqDsRows = true});
}

// Fills the choices for one property row. Without a current valve type, or outside the seven rows,
// the list stays empty.
void CRCUCVdiProd_t_::fillValues(int row, datalink::CEnumsCollection& list) {
    if (!browser_ || !browser_->isValid())
        return;
    if (row < 0 || row >= propertyCount)
        return;
    QString key;
    const corelib::RecordsetPtr values = browser_->getSubRs(row, key);
    // The entry has value 0, so a filter of 0 shows this text; the filter cell is locked in the
    // same case.
    if (values->BlockSize() == 0) {
        list.AddEnum(0, noValues);
        return;
    }
    list.AddEnum(0, "??");
    std::vector<int> seen;
    for (int i = 0; values->goToPos(i); ++i) {
        const int value = values->Value(key).toInt();
        if (std::ranges::find(seen, value) != seen.end() || value == 0)
            continue;
        seen.push_back(value);
        list.AddEnum(value, values->text("Bez").trimmed().replace("=", "\\="));
    }
}

// The missing valve type takes precedence over the notice on manual entries, so at most one notice
// stands, and the controls show only without either. `isHidden` is asked because `isVisible` would
// also be false while the tab itself is not yet shown.
void CRCUCVdiProd_t_::layOutParts() {
    const bool noType = !lblNoType_->isHidden();
    if (noType)
        Label1_->hide();
    const bool shown = !noType && Label1_->isHidden();
    zqProd_->setVisible(shown);
    cmdReset_->setVisible(shown);
    cmdActualValve_->setVisible(shown);
    zqVent_->setVisible(shown);
}

}  // namespace valvemod
