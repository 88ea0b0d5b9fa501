/*
 * Finds, adds, copies and deletes the variants, plants and strands of the project and of the
 * catalogue. The shared recordsets hold the current position, and the keys of a plant are built
 * from the variant on which they stand. setVariante therefore has to come before ReadAnlage, which
 * setStrang calls before it looks for a strand. The row tables read and write plain rows over the
 * same connections. Copying between the two sets replaces whole plants and runs in transactions,
 * so that a failure leaves no half-copied variant.
 */
#include "energymod/plant/variant/plant_tables.h"

#include "corelib/records/recordset_functions.h"
#include "energycalc/calc.h"
#include "energycalc/databases.h"
#include "energymod/plant/standard/tables.h"

namespace plant {
namespace {

using corelib::IZqRecordset;
using corelib::Values;

corelib::ZqDbKind_t_ kindOf(TableSet set) {
    return set == TableSet::Project ? corelib::ZqDbKind_Project : corelib::ZqDbKind_Catalog;
}

// `keys` is a copy, so the caller's list stays as it was.
Values extended(Values keys, const QString& key) {
    keys.emplace_back(key);
    return keys;
}

/// Goes to the record, which is added blank if it is missing.
void provide(IZqRecordset& recordset, const Values& keys) {
    if (recordset.seek(keys))
        return;
    recordset.update();
    // Goes to the record just added, so callers find the recordset on it in either case.
    recordset.seek(keys);
}

/// A recordset of its own on the products; each table of their chain is opened after its parent.
corelib::RecordsetPtr openProducts(corehub::CZqConnection& catalogue) {
    corelib::RecordsetPtr table;
    for (const char* name : {"EVC_Prod", "EVC_ProdHerst", "EVC_ProdHauptI", "EVC_ProdHauptII"})
        table = catalogue.getTable(name);
    // The clone has a position of its own, so looking up a product does not move the shared
    // recordset.
    return table->clone();
}

}  // namespace

QString AnlageKeyEnumToStr(PlantKind kind) {
    switch (kind) {
    case PlantKind::HotWater: return "TW";
    case PlantKind::Heating: return "H";
    case PlantKind::Ventilation: return "L";
    default: throw core::Error("CData_t_->AnlageKeyEnumToStr: Anlagetyp nicht gefunden");
    }
}

PlantKind AnlageKeyStrToEnum(const QString& key) {
    // Compares the trimmed key with the text of each known kind, so " TW " is found. Anything
    // else, an empty key included, gives None and does not throw.
    const auto found = std::ranges::find(plantKinds, key.trimmed(), AnlageKeyEnumToStr);
    return found != plantKinds.end() ? *found : PlantKind::None;
}

// calc_ is declared first and so initialised first, which connection() relies on for the members
// after it.
PlantTables::PlantTables(energycalc::ZqCalc& calc)
    : calc_(calc), projects_(connection(TableSet::Project)), variants_(connection(TableSet::Project)),
      strands_(connection(TableSet::Project)), makers_(connection(TableSet::Catalogue)),
      catalogueVariants_(connection(TableSet::Catalogue)), catalogueStrands_(connection(TableSet::Catalogue)),
      products_(openProducts(connection(TableSet::Catalogue))) {}

IZqRecordset& PlantTables::Variante(TableSet set) const {
    return *calc_.Variante(kindOf(set));
}

IZqRecordset& PlantTables::Anlage(TableSet set) const {
    return *calc_.Anlage(kindOf(set));
}

IZqRecordset& PlantTables::Strang(TableSet set) const {
    return *calc_.Strang(kindOf(set));
}

corehub::CZqConnection& PlantTables::connection(TableSet set) const {
    return *calc_.ZqConnection(kindOf(set));
}

QString PlantTables::currentMaker() const {
    const QString maker = makers_.current().KurzBez;
    return maker.isEmpty() ? energycalc::standardMaker : maker;
}

// The variant's keys come from the recordset's position: variant and plant in the project, with
// the maker in front in the catalogue.
Values PlantTables::plantKeys(TableSet set, PlantKind kind) const {
    return extended(Variante(set).keys(), AnlageKeyEnumToStr(kind));
}

bool PlantTables::setVariante(TableSet set, const QString& name) {
    IZqRecordset& variants = Variante(set);
    const bool project = set == TableSet::Project;
    const bool found = project ? variants.readBlockOf({name}) : variants.seek({currentMaker(), name});
    // The dependent recordsets are read anew even if the variant was not found, so they do not
    // stay on the previous one.
    corelib::ReadZqRsMembers({&variants, &Anlage(set)});
    if (project)
        corelib::ReadZqRsMembers({&variants, calc_.Fassade().get()});
    return found;
}

// The result speaks of the strands, not of the plant row: a plant without strands gives false
// although its row exists. Only the project gets a missing row; the catalogue is left as it is.
bool PlantTables::ReadAnlage(PlantKind kind, TableSet set) {
    const Values keys = plantKeys(set, kind);
    if (!Anlage(set).readBlockOf(keys) && set == TableSet::Project) {
        provide(Anlage(set), keys);
        Anlage(set).readBlockOf(keys);
    }
    return Strang(set).readBlockOf(keys);
}

bool PlantTables::setStrang(TableSet set, PlantKind kind, const QString& name) {
    if (!ReadAnlage(kind, set))
        return false;
    // ReadAnlage has brought the recordset to the plant's block, so only the name is left to set
    // before the search.
    Strang(set).setValue("Strang", name);
    return Strang(set).goTo();
}

// The order matters: the variant must exist and be current before plantKeys can name its plant,
// and ReadAnlage adds the plant row before the strand goes under it.
void PlantTables::provideStrand(const QString& variant, PlantKind kind, const QString& name) {
    constexpr TableSet project = TableSet::Project;
    provide(Variante(project), {variant});
    setVariante(project, variant);
    ReadAnlage(kind, project);
    provide(Strang(project), extended(plantKeys(project, kind), name));
}

bool PlantTables::deleteStrands(TableSet set, PlantKind kind) {
    // Narrows the recordset to this plant's strands, so delBlock removes no others. The plant row
    // itself stays.
    if (!Strang(set).readBlockOf(plantKeys(set, kind)))
        return false;
    Strang(set).delBlock();
    return true;
}

void PlantTables::CopyAnlage(TableSet from, const QString& sName) {
    const TableSet to = from == TableSet::Project ? TableSet::Catalogue : TableSet::Project;
    // replacePlant moves the target's recordsets. The keepers are declared before the transaction
    // and so destroyed after it, which means that they go back once a failed copy has been rolled
    // back.
    const corelib::KeepPosition keepPlant(Anlage(to));
    const corelib::KeepPosition keepStrand(Strang(to));
    corehub::Transaction transaction(connection(to));
    if (to == TableSet::Project) {
        energycalc::EvVariante_t_ row = variant();
        row.aAnlageKat = catalogueVariant().Variante;
        row.eFlag &= ~energycalc::EV_ePUser;
        storeVariant(row);
    }
    // Each kind is replaced, even by an empty list, so a plant missing in the source loses its
    // strands in the target.
    for (PlantKind kind : plantKinds)
        replacePlant(to, sName, kind, strands(from, kind));
    transaction.commit();
}

void PlantTables::replacePlant(TableSet set, const QString& variantName, PlantKind kind,
                               const std::vector<StrandRow>& source) {
    const bool project = set == TableSet::Project;
    const QString plantKey = AnlageKeyEnumToStr(kind);
    const Values keys =
        project ? Values{variantName, plantKey} : Values{energycalc::standardMaker, variantName, plantKey};
    if (Anlage(set).seek(keys))
        Anlage(set).del();
    provide(Anlage(set), keys);

    // The catalogue knows no building, so its strands have shares but no sizes.
    const energycalc::EvVariante_t_ building = project ? variant() : energycalc::EvVariante_t_{};
    // Two strands in a building with fAN 300 and fQh 15000 get a share of 0.5 each: fAn and fQ 50,
    // An 150, Q 7500 and qn 50 for heating.
    const double share = quotient(1, source.size());
    StrandRow row{.Anlage = plantKey};
    row.fAn = row.fQ = 100 * share;
    row.An = share * building.fAN;
    row.Q = share * (kind == PlantKind::HotWater ? building.fQTW : building.fQh);
    // An is 0 for catalogue strands, and the test avoids dividing by it.
    row.qn = row.An > 0 ? row.Q / row.An : 0;
    for (std::size_t index = 0; index < source.size(); ++index) {
        row.Strang = QString("Strang %1").arg(index + 1);
        row.XML = source[index].XML;
        if (project)
            strands_.write({row, variantName});
        else
            catalogueStrands_.write({row, energycalc::standardMaker, variantName});
    }
}

// Looks the plant up before anything moves, so an unknown name changes nothing. On success the
// catalogue recordset stays on the plant found.
bool PlantTables::getAnlageFromKatalog(const QString& sCatName, bool& bQuit) {
    using namespace energycalc;
    if (!catalogueVariants_.find({currentMaker(), sCatName}))
        return false;
    setVariante(TableSet::Catalogue, sCatName);
    const EvCatVariante_t_ source = catalogueVariant();
    // Asked before the copy, which replaces these strands. bQuit is only ever cleared here, so the
    // caller has to start it at true.
    if (std::ranges::any_of(plantKinds, [&](PlantKind kind) { return !strands(TableSet::Project, kind).empty(); }))
        bQuit = false;

    corehub::Transaction transaction(connection(TableSet::Project));
    CopyAnlage(TableSet::Catalogue, variant().Variante);
    for (PlantKind kind : plantKinds) {
        for (StrandRow& strand : strands(TableSet::Project, kind)) {
            // Marks the even shares from CopyAnlage as typed and drops the other bits: 0x1 | 0x2
            // gives 0x3.
            strand.lFlag = AreaShareTyped | DemandShareTyped;
            storeStrand(TableSet::Project, strand);
        }
    }
    // Read again after the copy, which has stored the catalogue name and cleared a flag; an older
    // copy of the row would undo that.
    EvVariante_t_ row = variant();
    // Only the EV_fpRed bit is taken from the catalogue plant; the variant's other flags stay.
    row.eFlag = (row.eFlag & ~EV_fpRed) | (source.eFlag & EV_fpRed);
    if (row.has(EV_fpRed))
        row.eHeizung = EV_ElSpeicherheizsystem;
    // A variant left without ventilation strands gets EV_KeineAnlage, whatever the catalogue row
    // says.
    row.eLuftAnlage = strands(TableSet::Project, PlantKind::Ventilation).empty() ? EV_KeineAnlage : source.eLuftAnlage;
    row.sFileName = source.Bild.trimmed();
    storeVariant(row);
    transaction.commit();
    return true;
}

bool PlantTables::isResidential() const {
    return projects_.find({}).value_or(energycalc::EvProjekt_t_{}).eGebaeudeart == energycalc::EV_Wohngebaeude;
}

// Copying into StrandRow drops the owner's keys. storeStrand adds them again from the current
// variant, so that variant must not change between reading and storing.
std::vector<StrandRow> PlantTables::strands(TableSet set, PlantKind kind) const {
    const auto plain = [](const auto& rows) { return std::vector<StrandRow>(rows.begin(), rows.end()); };
    const Values keys = plantKeys(set, kind);
    return set == TableSet::Project ? plain(strands_.read(keys)) : plain(catalogueStrands_.read(keys));
}

void PlantTables::storeStrand(TableSet set, const StrandRow& row) {
    if (set == TableSet::Project)
        return strands_.change({row, variant().Variante});
    const energycalc::EvCatVariante_t_ owner = catalogueVariant();
    catalogueStrands_.change({row, owner.KurzBez, owner.Variante});
}

std::vector<energycalc::EvCatVariante_t_> PlantTables::cataloguePlants() const {
    return catalogueVariants_.read({currentMaker()});
}

std::optional<energycalc::EvCatVariante_t_> PlantTables::findCataloguePlant(const QString& name) const {
    return catalogueVariants_.find({energycalc::standardMaker, name});
}

void PlantTables::storeCataloguePlant(const energycalc::EvCatVariante_t_& row) {
    // Adds the maker's row first where it is missing, so no catalogue plant is filed under a maker
    // without one.
    if (!makers_.find({row.KurzBez}))
        makers_.write({.KurzBez = row.KurzBez});
    catalogueVariants_.write(row);
}

QString PlantTables::productXML(const QString& group, const ProductKey& key) const {
    const bool found = products_->readBlockOf({group, key.KeyProdHerst, key.KeyProdHauptI, key.KeyProdHauptII});
    // The XML is read only after a hit, as otherwise the recordset does not stand on the wanted
    // product.
    return found ? products_->text("XML") : QString();
}

}  // namespace plant
