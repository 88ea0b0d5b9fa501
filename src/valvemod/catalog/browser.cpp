/*
 * Lets the user choose a valve from the catalogue through linked grids for maker, kind and type,
 * and turns the choice into ValveKeys. A new row in the type grid leads to productChanged, which
 * splits the number of an article into parts, sets current, filter and real values from them and
 * tells the open tab. Only the tab in front exists; openTab frees the old one and makes the next.
 * CreateCM must come first, as it binds the tables; setData leaves the answer in `result_`, and
 * FreeCM hands it out when the window closes.
 */
#include "valvemod/catalog/browser.h"

#include "applib/display.h"
#include "pipecalc/quick/valve_calc.h"
#include "platform/forms/controls.h"
#include "valvemod/data/data_context.h"
#include "valvemod/import/import_dialog.h"
#include "valvemod/rules/valve_types.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace valvemod {

using Col = uikit::GridColumn;

namespace {

constexpr int helpContext = 27000;
/// `Satzart` of the variants that are body forms, connections and materials.
constexpr int designRecord = 2;
constexpr int connectionRecord = 3;
constexpr int materialRecord = 4;
/// Parts 0 to 6 are the product's properties.
constexpr int propertyCount = 7;

// Fills up but never cuts: 7 at width 2 gives "07", while 123 stays "123" and would shift whatever
// follows in an article number.
QString padded(int value, int width) {
    return QString::number(value).rightJustified(width, u'0');
}

corelib::Values productKeys(const corelib::IZqRecordset& product) {
    return {product.Value(0), product.Value(1), product.Value(2)};
}

/// A part passes against a value that is 0 or less, or when it is no number.
bool passes(int part, int value) {
    // So a part of 3 fails against 5, but passes against 0, and a part of -1 passes against 5.
    return value <= 0 || part < 0 || part == value;
}

}  // namespace

CRUCVdiVent_t_::CRUCVdiVent_t_(RvData_t_& data, QWidget* parent)
    : Form("CRUCVdiVent", parent), data_(data), calc_(data.ZqRCCalc()) {
    auto [left, right] = body().columns<2>({1, 2});
    zqHersteller_ = left.source(1).grid(
        "zqHersteller",
        {Col::text("KB", {.field = "HsKurz", .maxChars = 3, .noProposals = true, .width = 39}),
         Col::text("Hersteller", {.field = "Name", .maxChars = 30, .noProposals = true, .width = 80})},
        {.AllowAddNew = false, .AllowUpdate = false, .AllowDelete = false, .HierarchicalSuccessor = "zqHaupt1"});
    zqHaupt1_ = left.source(2).grid(
        "zqHaupt1",
        {Col::integer("Idx", {.field = "IndexHI", .maxChars = 2, .noProposals = true, .width = 30}),
         Col::text("Armaturenart", {.field = "Bez", .maxChars = 60, .noProposals = true, .width = 80})},
        {.AllowAddNew = false, .AllowUpdate = false, .AllowDelete = false, .HierarchicalSuccessor = "zqHaupt2"});
    // The names must be filled in before the type column below takes them.
    datalink::CEnumsCollection typeNames;
    FillArmaTypEnums(typeNames, false);
    zqHaupt2_ = left.source(3).grid(
        "zqHaupt2",
        {Col::integer("Idx", {.field = "IndexHII", .maxChars = 2, .noProposals = true, .width = 30}),
         Col::text("Armaturentyp", {.field = "Bez", .maxChars = 60, .noProposals = true, .width = 80}),
         Col::choice("Typ", {.field = "ValveType", .noProposals = true, .width = 40}, typeNames)
             .computed([this](int row) { return core::Variant(valveTypeOf(row)); })},
        {.AllowAddNew = false, .AllowUpdate = false, .AllowDelete = false});

    tabs_ = right.fill(new QTabWidget);
    // The pages stay empty here. Page and kind share their index, by which openTab finds both.
    for (const VdiTabKind& kind : vdiTabs()) {
        auto* page = new QWidget;
        (new QVBoxLayout(page))->setContentsMargins({});
        tabs_->addTab(page, kind.title);
    }

    auto buttons = body().row();
    buttons.button("Schliessen ", [this] { Q_EMIT closeMe(); });
    cmdSet_ = buttons.button("Übernehmen", [this] { setData(true); });
    cmdSet_->setToolTip("gewähltes Ventil übernehmen");
    cmdSet_->setObjectName("cmdSet");
    buttons.button("Importieren...", [this] { import(); })->setToolTip("Katalogdaten (VDI 3805-2) einlesen");
    // A button that stays pressed while the catalogue is edited.
    cbEdit_ = buttons.button("Editieren", [this] {
        // The button alone decides for the makers' grid. The two product grids also depend on the
        // current maker, which applyEditState checks.
        zqHersteller_->SetEditabled(cbEdit_->isChecked());
        applyEditState();
    });
    cbEdit_->setCheckable(true);
    cbEdit_->setObjectName("cbEdit");
    buttons.stretch();
    buttons.button("Hilfe", [] { applib::CallHelpFile(helpContext); });

    connect(zqHaupt2_, &uikit::Grid::OnRowChange, this, [this](int, int, int, int lNewZqDsRow) {
        core::guarded([&] {
            // A row below 0 means that no type is selected, so there is no valve to take over.
            valid_ = lNewZqDsRow >= 0;
            productChanged();
        });
    });
    // Another maker may have other rights: isEditing depends on the current maker's flag.
    connect(zqHersteller_, &uikit::Grid::OnRowChange, this, [this] { applyEditState(); });
    // A double click takes the valve like the button does, except that it doesn't close the window
    // when no valid type is selected.
    for (uikit::Grid* grid : {zqHersteller_, zqHaupt1_, zqHaupt2_})
        connect(grid, &uikit::Grid::OnDClicked, this, [this] { core::guarded([this] { setData(false); }); });
    connect(zqHersteller_, &uikit::Grid::OnFetchRowReadOnlyCells, this,
            [this](int, int lZqDsRow, std::vector<bool>& readOnly) {
                corelib::IZqRecordset& makers = *calc_.VentHerst();
                // The grid asks for rows in any order, and the current maker must not change
                // through that, so the position is put back at the end.
                corelib::KeepPosition keep(makers);
                if (readOnly.size() > 1 && makers.goToPos(lZqDsRow))
                    readOnly[1] = !makers.flag("zqData");
            });
    connect(zqHersteller_, &uikit::Grid::OnAfterUpdate, this, [this](int, int, bool bNew) {
        if (!bNew)
            return;
        // A maker entered in the grid gets the flag that isActualEditable tests, which opens its
        // products for editing.
        corelib::IZqRecordset& makers = *calc_.VentHerst();
        makers.setValue("zqData", true);
        makers.update();
    });
    connect(zqHaupt1_, &uikit::Grid::OnAfterUpdate, this, [this](int, int, bool bNew) {
        if (bNew)
            return;
        // The index of the kind is part of each article number below it, so all listed types are
        // renumbered. renewTgaNr works on the current product, hence the loop moves the table
        // itself, and `keep` restores it.
        corelib::IZqRecordset& products = *calc_.VentProd2();
        corelib::KeepPosition keep(products);
        for (int i = 0; products.goToPos(i); ++i)
            renewTgaNr();
    });
    connect(zqHaupt2_, &uikit::Grid::OnAfterUpdate, this, [this](int, int, bool bNew) {
        if (bNew) {
            valid_ = true;
            productChanged();
        } else {
            // A changed type may have a new index, which its article numbers must follow. A new
            // type instead goes through productChanged like a selection.
            renewTgaNr();
        }
    });
    // Connected after the pages were added, because adding the first page already changes the
    // current index, and no tab may open before CreateCM.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { core::guarded([&] { openTab(index); }); });
}

CRUCVdiVent_t_::~CRUCVdiVent_t_() {
    // The tab holds a pointer to this browser and is bound to its tables, so it goes first.
    closeTab();
    if (cm().MustCallFree())
        cm().Free(false);
}

int CRUCVdiVent_t_::valveTypeOf(int row) {
    corelib::IZqRecordset& products = *calc_.VentProd2();
    if (!products.isOpen())
        return eArmaTyp;
    // Works on a clone, so that drawing the column doesn't move the product data which the tabs
    // and setData read.
    corelib::RecordsetPtr data = calc_.VentProdDat()->clone();
    corelib::KeepPosition keep(products);
    // A row without product data shows the default type.
    if (!products.goToPos(row) || !data->readBlockOf(productKeys(products)))
        return eArmaTyp;
    return data->integer("ArmaTyp");
}

void CRUCVdiVent_t_::CreateCM(std::optional<ValveKeys> keys, bool bEdit) {
    keys_ = std::move(keys);
    cbEdit_->setVisible(bEdit);
    if (keys_) {
        // productChanged uses this number once, in place of the article number it would look up.
        startTga_ = keys_->sTGA.trimmed();
        // The order of the five values must match the list that setData writes.
        lAntriebZub = keys_->accessories[0];
        lGehaeuseZub = keys_->accessories[1];
        lDnZub = keys_->accessories[2];
        lMatZubIndex = keys_->accessories[3];
        lMatZub = keys_->accessories[4];
        valveKind_ = keys_->eValveKind;
    } else {
        valveKind_ = valveKind_free;
        cmdSet_->setEnabled(false);
    }
    // An answer from an earlier run must not come back if the user now closes without choosing.
    result_.reset();
    eArmaTyp = 1;

    corelib::IZqRecordset& makers = *calc_.VentHerst();
    makers.readBlock(0);
    datalink::RowValues start;
    if (keys_)
        start = {keys_->sHerst, keys_->nIndexHI, keys_->nIndexHII};
    // Creating the controls can already select rows and so reach productChanged; IsCallCreate
    // keeps it from clearing the accessories set above.
    cm().Create({calc_.VentHerst(), calc_.VentProd1(), calc_.VentProd2()}, {.keyValues = start});

    corelib::IZqRecordset& product = *calc_.VentProd2();
    // The grids may have settled on another row if the wanted product isn't in the catalogue, so
    // all three keys are compared.
    const bool positioned = keys_ && product.Ok() && product.text("HsKurz") == keys_->sHerst.trimmed() &&
                            product.integer("IndexHI") == keys_->nIndexHI &&
                            product.integer("IndexHII") == keys_->nIndexHII;
    valid_ = product.Ok();
    if (!positioned) {
        // The number handed in belongs to another product and must not be applied to this one. The
        // parts are reset, and productChanged starts from the product that is really selected.
        startTga_.clear();
        for (int part = 0; part < valvePartCount; ++part) {
            setCurTga(part, getTgaPart({}, part));
            setFilterTga(part, 0);
        }
        productChanged();
    }
    applyEditState();
    // Comes last, since the new tab reads the product, the parts and the edit state at once.
    openTab(tabs_->currentIndex());
}

std::optional<ValveKeys> CRUCVdiVent_t_::FreeCM() {
    // The tab is bound to the browser's tables, so it is freed before the browser's own controls.
    closeTab();
    if (cm().MustCallFree())
        cm().Free();
    return result_;
}

// The real value follows the last of the two setters to run, so the order of setFilterTga and
// setCurTga matters.
void CRUCVdiVent_t_::setFilterTga(int part, int value) {
    filter_.at(part) = value;
    setRealTga(part, value);
}

void CRUCVdiVent_t_::setCurTga(int part, int value) {
    current_.at(part) = value;
    setRealTga(part, value);
}

void CRUCVdiVent_t_::setRealTga(int part, int value) {
    // A negative part is no number. The real value then keeps what it had, and so can't become
    // negative here.
    if (value >= 0)
        real_.at(part) = value;
}

bool CRUCVdiVent_t_::isActualEditable() const {
    const corelib::IZqRecordset& makers = *calc_.VentHerst();
    return makers.Ok() && makers.flag("zqData");
}

bool CRUCVdiVent_t_::isEditing() const {
    // isHidden is asked instead of isVisible because CreateCM runs before the window is shown,
    // when nothing is visible yet.
    return !cbEdit_->isHidden() && cbEdit_->isChecked() && isActualEditable();
}

QString CRUCVdiVent_t_::getEinst() const {
    return keys_ && keys_->hasEinst ? keys_->sEinst.trimmed() : QString();
}

void CRUCVdiVent_t_::setEinst(const QString& sVal) {
    if (keys_ && keys_->hasEinst)
        keys_->sEinst = sVal;
}

void CRUCVdiVent_t_::productChanged() {
    corelib::IZqRecordset& product = *calc_.VentProd2();
    QString number;
    if (!startTga_.isEmpty()) {
        // Taken and emptied in one step, so the next product gets its own number.
        number = std::exchange(startTga_, {});
    } else if (valid_ && product.Ok()) {
        corelib::IZqRecordset& tgaData = *calc_.VentTGAData();
        // After the read the table stands in the product's block, and the article found there
        // supplies the number.
        if (tgaData.readBlockOf(productKeys(product)))
            number = tgaData.text("TgaNr");
    }
    if (!number.isEmpty()) {
        for (int part = 0; part < valvePartCount; ++part) {
            setCurTga(part, getTgaPart(number, part));
            // Setting the filter to 0 also sets the real value to 0, so nothing of the product
            // before is left when setFilter runs. That call then puts the parts with a current
            // value back.
            setFilterTga(part, 0);
        }
        setFilter(true);
    }
    // Ticks belong to one product and are dropped with it. While the controls are being created
    // they are those that CreateCM took from the keys, and must stay.
    if (!cm().IsCallCreate())
        lAntriebZub = lGehaeuseZub = lDnZub = lMatZubIndex = lMatZub = 0;
    if (tab_) {
        tab_->changeProduct();
        tab_->setEdit(isEditing());
    }
}

// Each part takes the first value it can get: the current one, then the real one unless
// `bInitOptional` is set, then the one in the table that offers the part. A part that finds none
// keeps its filter.
void CRUCVdiVent_t_::setFilter(bool bInitOptional) {
    for (int part = 0; part <= ValvePart_Zubehoer; ++part) {
        if (curTga(part) >= 0) {
            setFilterTga(part, curTga(part));
        } else if (realTga(part) > 0 && !bInitOptional) {
            setFilterTga(part, realTga(part));
        } else if (part == ValvePart_Zubehoer) {
            // The accessory vector depends on the size as well, so it is read with the DN as
            // fourth key and not through getSubRs.
            corelib::IZqRecordset& product = *calc_.VentProd2();
            corelib::IZqRecordset& vectors = *calc_.VentZubVec();
            if (!product.Ok())
                continue;
            corelib::Values keys = productKeys(product);
            keys.push_back(curTga(ValvePart_DN));
            if (vectors.readBlockOf(keys))
                setFilterTga(part, vectors.integer("Index"));
        } else if (valid_) {
            QString key;
            const corelib::RecordsetPtr values = getSubRs(part, key);
            if (values->Ok() && values->BlockSize() > 0)
                setFilterTga(part, values->Value(key).toInt());
        }
    }
}

// The returned table is the one that the calculation and the tabs use, not a copy, so this call
// moves it for them too.
corelib::RecordsetPtr CRUCVdiVent_t_::getSubRs(int eKind, QString& sKey) {
    struct Offer {
        corelib::RecordsetPtr table;
        const char* key;
        int record;  ///< `Satzart`, or 0 for a table read with three keys
    };
    Offer offer;
    switch (eKind) {
    case ValvePart_Antrieb: offer = {calc_.VentHauptZubVec(), "Index", 0}; break;
    case ValvePart_Bauform: offer = {calc_.VentProdVar(), "IndexPr", designRecord}; break;
    case ValvePart_Garnitur_Variant: offer = {calc_.VentVarArt(), "Index", designRecord}; break;
    case ValvePart_Garnitur_Gehaeuse: offer = {calc_.VentVarZubVec(), "Index", designRecord}; break;
    case ValvePart_Anschlussart: offer = {calc_.VentProdVar(), "IndexPr", connectionRecord}; break;
    case ValvePart_Werkstoff: offer = {calc_.VentProdVar(), "IndexPr", materialRecord}; break;
    case ValvePart_Oberflaeche: offer = {calc_.VentVarArt(), "Index", materialRecord}; break;
    default: throw core::Error(core::errc::objectBase, "unkown ValvePart", "getSubRs()");
    }
    sKey = offer.key;
    corelib::Values keys = productKeys(*calc_.VentProd2());
    // Tables that hold several kinds of records need the record type as fourth key; the others are
    // read with the product's three.
    if (offer.record > 0)
        keys.push_back(offer.record);
    // An empty block isn't reported here; the caller has to check the table.
    offer.table->readBlockOf(keys);
    return offer.table;
}

// Returns how many properties miss the filter and collects the flags of those that pass. If two of
// the seven differ, the result is 2 and `eFlags` holds the flags of the other five.
int CRUCVdiVent_t_::testFilter(const QString& sTGA, int& eFlags) const {
    eFlags = 0;
    int failing = 0;
    for (int part = 0; part < propertyCount; ++part) {
        if (passes(getTgaPart(sTGA, part), filterTga(part)))
            eFlags |= getValveFlagPart(part);
        else
            ++failing;
    }
    return failing;
}

// Compares with the current values, not with the filter. The DN is no property and counts only on
// request.
bool CRUCVdiVent_t_::testCurTga(const QString& sTGA, bool bWithDN) const {
    for (int part = 0; part < propertyCount; ++part)
        if (!passes(getTgaPart(sTGA, part), curTga(part)))
            return false;
    return !bWithDN || passes(getTgaPart(sTGA, ValvePart_DN), curTga(ValvePart_DN));
}

// Finds the first article that passes the current values. The position is part of the result: the
// article table stays on that article and the product data on its size, where later code reads on.
std::optional<CRUCVdiVent_t_::ArticleInfo> CRUCVdiVent_t_::getActualData(const corelib::RecordsetPtr& rsZub,
                                                                         bool withAccessory) {
    corelib::IZqRecordset& product = *calc_.VentProd2();
    corelib::IZqRecordset& tgaData = *calc_.VentTGAData();
    if (!product.Ok() || !tgaData.readBlockOf(productKeys(product)))
        return std::nullopt;
    for (int i = 0; tgaData.goToPos(i); ++i) {
        if (!testCurTga(tgaData.text("TgaNr"), true))
            continue;
        ArticleInfo info{.text = tgaData.text("Text").trimmed()};
        if (withAccessory && rsZub)
            rsZub->readBlockOf(productKeys(product));
        corelib::IZqRecordset& data = *calc_.VentProdDat();
        corelib::Values keys = productKeys(product);
        keys.push_back(curTga(ValvePart_DN));
        // Without a record for this size the article still counts, and its DN keeps the default.
        if (data.readBlockOf(keys))
            info.DN = data.single("DN");
        return info;
    }
    return std::nullopt;
}

std::vector<CRUCVdiVent_t_::Accessory> CRUCVdiVent_t_::addZubVec(corelib::IZqRecordset& rsZub, const QString& sBez,
                                                                 int& lZubFlags, int lSize, QString* description) {
    std::vector<Accessory> shown;
    // The caller has set the keys with setTemplate or already stands on the record; if it isn't
    // found, the list is empty and the flags stay as they were.
    if (!rsZub.goTo())
        return shown;
    if (description && !sBez.isEmpty())
        *description = rsZub.text(sBez).trimmed();
    corelib::IZqRecordset& accessories = *calc_.VentProdZub();
    const QString maker = calc_.VentProd2()->text("HsKurz");
    for (int slot = 0; slot < lSize; ++slot) {
        // Slot 3 is read from "Vec03" and "Vec03fix", slot 12 from "Vec12" and "Vec12fix".
        const QString column = "Vec" + QString::number(slot).rightJustified(2, u'0');
        const int index = rsZub.integer(column);
        const bool fixed = rsZub.flag(column + "fix");
        if (index <= 0)
            continue;
        // An index that the maker's accessory list doesn't know has no text and gets no row.
        if (!accessories.readBlockOf({maker, index}))
            continue;
        // The bit follows the slot, not the row: slot 3 is 8 even if slots 0 to 2 are empty.
        // `lSize` must therefore fit into an int.
        const int bit = 1 << slot;
        // A fixed accessory counts as chosen, whatever was stored.
        if (fixed)
            lZubFlags |= bit;
        shown.push_back({index, fixed, (lZubFlags & bit) != 0, accessories.text("Text").trimmed()});
    }
    return shown;
}

// Rows are matched to slots by index because empty slots have no row. With 5 in slot 0, nothing in
// slot 1 and 9 in slot 2, a tick at 9 is in the second row but gives bit 2, so the result is 4.
int CRUCVdiVent_t_::saveZubFlags(corelib::IZqRecordset& rsZub, const std::vector<Accessory>& shown, int lSize) const {
    if (shown.empty())
        return 0;
    int flags = 0;
    for (int slot = 0; slot < lSize; ++slot) {
        const int index = rsZub.integer("Vec" + QString::number(slot).rightJustified(2, u'0'));
        if (index <= 0)
            continue;
        const auto row = std::ranges::find(shown, index, &Accessory::index);
        if (row != shown.end() && row->chosen)
            flags |= 1 << slot;
    }
    return flags;
}

void CRUCVdiVent_t_::setData(bool bClose) {
    // Without a valid type the button closes the window with no answer, while a double click does
    // nothing.
    if (!valid_) {
        if (bClose)
            Q_EMIT closeMe();
        return;
    }
    // A refused kind leaves the window open, so the user can choose another valve.
    if (!IsValveKindAllowed(calc_, valveKind_, this))
        return;
    corelib::IZqRecordset& product = *calc_.VentProd2();
    ValveKeys answer{.sHerst = product.text("HsKurz"),
                     .nIndexHI = product.integer("IndexHI"),
                     .nIndexHII = product.integer("IndexHII")};
    corelib::IZqRecordset& data = *calc_.VentProdDat();
    // Only a known size gives a DN; otherwise `fDN` keeps its default.
    if (curTga(ValvePart_DN) > 0) {
        corelib::Values keys = productKeys(product);
        keys.push_back(curTga(ValvePart_DN));
        if (data.readBlockOf(keys))
            answer.fDN = data.single("DN");
    }
    // Each part has a fixed width: 3 and 12 open the number as "0312", and a DN part of 50 goes in
    // as "0050". Real values are used because setRealTga lets no negative one in, whose sign would
    // spoil the digits.
    QString number = padded(answer.nIndexHI, 2) + padded(answer.nIndexHII, 2);
    for (int part = ValvePart_Antrieb; part <= ValvePart_Anschlussart; ++part)
        number += padded(realTga(part), 2);
    number += "0000" + padded(realTga(ValvePart_Werkstoff), 2) + padded(realTga(ValvePart_Oberflaeche), 2);
    number += "00000000" + padded(realTga(ValvePart_DN), 4) + "00";
    answer.sTGA = number;
    // CreateCM reads these back by position, so the order must stay the same in both places.
    answer.accessories = {lAntriebZub, lGehaeuseZub, lDnZub, lMatZubIndex, lMatZub};
    answer.eValveKind = data.Ok() ? data.integer("ArmaTyp") : 0;
    if (keys_ && keys_->hasEinst) {
        answer.hasEinst = true;
        answer.sEinst = keys_->sEinst;
    }
    // Stored before the signal, because closing the window calls FreeCM, which returns it.
    result_ = answer;
    Q_EMIT closeMe();
}

void CRUCVdiVent_t_::ZqRedrawAll() {
    // Only the types' column changes: the product stays, and with it what its tabs hold.
    zqHaupt2_->ZqRedrawAll({.bEventRowChange = false});
}

void CRUCVdiVent_t_::closeTab() {
    if (!tab_)
        return;
    tab_->FreeCM();
    // `tab_` is null before the destructor runs, so code reached from there finds no tab instead
    // of a half-deleted one.
    delete std::exchange(tab_, nullptr);
}

void CRUCVdiVent_t_::openTab(int index) {
    // The tab widget reports -1 when it has no current page, which is refused here along with
    // indexes past the last kind.
    if (index < 0 || index >= std::ssize(vdiTabs()))
        throw core::Error(core::errc::objectBase, "unknown tab", "TabStrip1_Click()");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    closeTab();
    tab_ = vdiTabs()[index].make();
    tabs_->widget(index)->layout()->addWidget(tab_);
    // The tab needs the browser and its sources from CreateCM before changeProduct can read the
    // product, and the edit state applies to what that shows.
    tab_->CreateCM(*this);
    tab_->changeProduct();
    tab_->setEdit(isEditing());
    QApplication::restoreOverrideCursor();
}

void CRUCVdiVent_t_::applyEditState() {
    const bool editable = isEditing();
    zqHaupt1_->SetEditabled(editable);
    zqHaupt2_->SetEditabled(editable);
    if (tab_)
        tab_->setEdit(editable);
}

namespace {

// For each number, `renumber` decides: the same text leaves the record, an empty one deletes it,
// any other renames it.
void renumberIn(corelib::IZqRecordset& table, const corelib::Values& productKeys,
                const std::function<QString(const QString&)>& renumber) {
    // The numbers are taken first: renaming and deleting move the records of the block.
    QStringList numbers;
    if (table.readBlockOf(productKeys))
        for (int i = 0; table.goToPos(i); ++i)
            numbers << table.text("TgaNr");
    for (const QString& number : numbers) {
        const QString renumbered = renumber(number);
        if (renumbered == number)
            continue;
        // Each record is sought by its full key, as positions in the block no longer hold after a
        // rename or a deletion. One that is gone is passed over.
        corelib::Values keys = productKeys;
        keys.push_back(number);
        if (!table.seek(keys))
            continue;
        if (renumbered.isEmpty()) {
            table.del();
        } else {
            table.setValue("TgaNr", renumbered);
            table.rename();
        }
    }
}

}  // namespace

void renumberArticles(pipecalc::CZqValveCalc& calc, const corelib::Values& productKeys,
                      const std::function<QString(const QString&)>& renumber) {
    const corelib::RecordsetPtr tables[] = {calc.VentTGANr(), calc.VentTGAData()};
    // One transaction encloses both tables, as the numbers and the article texts are tied together
    // by the same number.
    tables[0]->transact([&] {
        for (const corelib::RecordsetPtr& table : tables)
            renumberIn(*table, productKeys, renumber);
    });
}

void CRUCVdiVent_t_::renewTgaNr() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Every article of the product carries the kind and type indexes, not only its first one.
    corelib::IZqRecordset& product = *calc_.VentProd2();
    const int kind = product.integer("IndexHI");
    const int type = product.integer("IndexHII");
    // Renumbering moves both tables, so their positions are kept until the end of this method.
    corelib::KeepPosition keepNumbers(*calc_.VentTGANr());
    corelib::KeepPosition keepTexts(*calc_.VentTGAData());
    // Only parts 0 and 1 are replaced. If the kind goes from 3 to 5 and the type stays 12, they
    // become 5 and 12, and the rest of each number stays. A number that is right already isn't
    // touched.
    renumberArticles(calc_, productKeys(product),
                     [&](const QString& number) { return setVdiOTgaPart(setVdiOTgaPart(number, 0, kind), 1, type); });
    QApplication::restoreOverrideCursor();
}

void CRUCVdiVent_t_::import() {
    frmImport3805_t_(data_, "tga", this).loadForm();
    QApplication::processEvents();
    zqHersteller_->ZqRedrawAll();
    // The kinds and types shown may belong to catalogue data that was replaced, so both grids are
    // drawn anew without a current row.
    zqHaupt1_->ZqRedrawAll({.CurrentRow = -1});
    zqHaupt2_->ZqRedrawAll({.CurrentRow = -1});
}

// The label lies over the whole tab and is in no layout, so its size is set by hand here and again
// on each resize. It starts hidden.
QLabel* VdiTab::notice(const QString& text) {
    auto* label = new QLabel(text, this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setGeometry(rect());
    label->hide();
    notices_.push_back(label);
    return label;
}

void VdiTab::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    for (QLabel* label : notices_)
        label->setGeometry(rect());
}

// The window

frmVdiVent_t_::frmVdiVent_t_(RvData_t_& data, QWidget* parent)
    : QDialog(parent), data_(data), browser_(new CRUCVdiVent_t_(data, this)) {
    setWindowTitle("Ventile");
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    (new QVBoxLayout(this))->addWidget(browser_);
    // Accepting the dialog leads to done, where the answer is fetched.
    connect(browser_, &CRUCVdiVent_t_::closeMe, this, &QDialog::accept);
    // Room for all six tabs and the widest grid of technical data, as far as the screen has it.
    constexpr QSize roomy{1120, 680};
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    // At most nine tenths of the screen, but never below the size hint. A screen of 1000 by 700
    // allows 900 by 630, so the window gets that instead of 1120 by 680, unless the hint is
    // larger.
    resize(roomy.boundedTo(screen * 9 / 10).expandedTo(sizeHint()));
}

frmVdiVent_t_::~frmVdiVent_t_() = default;

std::optional<ValveKeys> frmVdiVent_t_::ShowForm(std::optional<ValveKeys> keys, bool bEdit) {
    // Bound before exec, so the window opens with the product selected. exec returns after done
    // has stored the answer.
    browser_->CreateCM(std::move(keys), bEdit);
    exec();
    return answer_;
}

void frmVdiVent_t_::done(int result) {
    // Buttons, Escape and the close box all end here, and done may be called more than once. The
    // flag lets just the first call free the browser, so a later one can't overwrite the answer.
    if (!std::exchange(freed_, true))
        answer_ = browser_->FreeCM();
    QDialog::done(result);
}

}  // namespace valvemod
