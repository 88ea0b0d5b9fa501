/*
 * Binds the members of each catalogue row to named table columns, with a fixed length for texts.
 * The key columns shared by many rows go through describeKey and the accessory vectors through
 * describeVector, so those names are spelled in one place. The list of table definitions is built
 * from the same row types.
 */
#include "pipecalc/vdi/catalogue_rows.h"

#include <QByteArray>

namespace pipecalc {
namespace {

constexpr int fittingMaterialLength = 2;
constexpr int fittingNameLength = 20;

/// "Vec00" … and "Vec00fix" …, which must outlive the declarations that point at them.
const std::vector<QByteArray>& vectorNames(bool fixed) {
    // Pads the index to two digits: 7 gives Vec07 or Vec07fix, and the last index is 29.
    static const auto names = [](bool withFix) {
        std::vector<QByteArray> list;
        for (int i = 0; i < vectorSize; ++i)
            list.push_back(QByteArray("Vec") + QByteArray::number(i).rightJustified(2, '0') + (withFix ? "fix" : ""));
        return list;
    };
    // Filled once on first use and not changed afterwards, so the character pointers taken from
    // the strings stay valid.
    static const std::vector<QByteArray> plain = names(false);
    static const std::vector<QByteArray> fix = names(true);
    return fixed ? fix : plain;
}

// Size may be at most vectorSize, because the name lists hold no more entries. A size of 4 gives
// Vec00 to Vec03, followed by Vec00fix to Vec03fix.
template <int Size>
void describeVector(Columns& column, VdiVector<Size>& vector) {
    for (int i = 0; i < Size; ++i)
        column(vectorNames(false)[i].constData(), vector.Vec[i]);
    for (int i = 0; i < Size; ++i)
        column(vectorNames(true)[i].constData(), vector.fix[i]);
}

void describeKey(Columns& column, VdiProductKey& key) {
    column.text<makerCodeLength>("HsKurz", key.HsKurz);
    column("IndexHI", key.IndexHI);
    column("IndexHII", key.IndexHII);
}

// Five columns in the order of keyOf: the product key, then the nominal size, then the row within
// that size.
void describeKey(Columns& column, VdiValveKey& id) {
    describeKey(column, id.key);
    column("IndexPr", id.IndexPr);
    column("Index", id.Index);
}

}  // namespace

// Each table stands after the parent that its shapeOf names, for example the basic data before the
// type data, fittings and valve vectors. A new table has to keep to this order.
std::vector<corehub::TableDef> valveCatalogueTables() {
    using corehub::tableOf;
    return {tableOf<VdiMaker>(),         tableOf<VdiMainGroup>(),   tableOf<VdiProduct>(),
            tableOf<VdiProductVector>(), tableOf<VdiVariant>(),     tableOf<VdiVariantKind>(),
            tableOf<VdiVariantVector>(), tableOf<VdiValveBasics>(), tableOf<VdiTypeDataA>(),
            tableOf<VdiTypeDataB>(),     tableOf<VdiTypeDataC>(),   tableOf<VdiTypeDataD>(),
            tableOf<VdiFitting>(),       tableOf<VdiValveVector>(), tableOf<VdiTgaNumber>(),
            tableOf<VdiTgaData>(),       tableOf<VdiAccessory>()};
}

void describe(Columns& column, VdiMaker& row) {
    column.text<makerCodeLength>("HsKurz", row.HsKurz);
    column("Nummer", row.Nummer);
    column.text<makerNameLength>("Name", row.Name);
    column.text<dateLength>("Datum", row.Datum);
    column.text<remarkLength>("Bemerkung", row.Bemerkung);
    column("zqData", row.zqData);
}

// Lists its key columns itself, since describeKey would also bind IndexHII, which this row lacks.
void describe(Columns& column, VdiMainGroup& row) {
    column.text<makerCodeLength>("HsKurz", row.HsKurz);
    column("IndexHI", row.IndexHI);
    column.text<nameLength>("Bez", row.Bez);
}

void describe(Columns& column, VdiProduct& row) {
    describeKey(column, row.key);
    column.text<nameLength>("Bez", row.Bez);
}

// Index tells the vectors of one product apart. The row has 65 columns: three for the product,
// Index, Bez and twice 30 for the vector.
void describe(Columns& column, VdiProductVector& row) {
    describeKey(column, row.key);
    column("Index", row.Index);
    column.text<nameLength>("Bez", row.Bez);
    describeVector(column, row.vector);
}

// Four record kinds share this table, so Satzart is part of the key: 300 is stored as 3, and a
// variant of kind 200 may use the same IndexPr without a clash.
void describe(Columns& column, VdiVariant& row) {
    describeKey(column, row.key);
    column("Satzart", row.Satzart);
    column("IndexPr", row.IndexPr);
    column.text<nameLength>("Bez", row.Bez);
}

void describe(Columns& column, VdiVariantKind& row) {
    describeKey(column, row.key);
    column("Satzart", row.Satzart);
    column("Index", row.Index);
    column.text<nameLength>("Bez", row.Bez);
}

void describe(Columns& column, VdiVariantVector& row) {
    describeKey(column, row.key);
    column("Satzart", row.Satzart);
    column("Index", row.Index);
    column.text<nameLength>("Bez", row.Bez);
    describeVector(column, row.vector);
}

// The key ends at IndexPr because a nominal size has one row here; the type data add Index below
// it.
void describe(Columns& column, VdiValveBasics& row) {
    describeKey(column, row.key);
    column("IndexPr", row.IndexPr);
    column("DN", row.DN);
    column("kvs", row.kvs);
    column("Diff", row.Diff);
    column("ArmaTyp", row.ArmaTyp);
}

// The presettings of one nominal size share IndexPr and differ in Index.
void describe(Columns& column, VdiTypeDataA& row) {
    describeKey(column, row.id);
    column("RegDiff", row.RegDiff);
    column.text<settingNameLength>("EinstA", row.EinstA);
    column("FEinstA", row.FEinstA);
    column("SchrittA", row.SchrittA);
    column("kvBypass", row.kvBypass);
    column("kv", row.kv);
    column("PMax", row.PMax);
}

void describe(Columns& column, VdiTypeDataB& row) {
    describeKey(column, row.id);
    column("PSoll", row.PSoll);
    column.text<settingNameLength>("EinstB", row.EinstB);
    column("FEinstB", row.FEinstB);
    column("SchrittB", row.SchrittB);
}

// Flow coefficients are held in m³/s, so a kv of 3.6 m³/h is stored as 0.001.
void describe(Columns& column, VdiTypeDataC& row) {
    describeKey(column, row.id);
    column("kv", row.kv);
    column("kvSchr", row.kvSchr);
    column("PAbw", row.PAbw);
    column.text<settingNameLength>("EinstC", row.EinstC);
    column("FEinstC", row.FEinstC);
    column("SchrittC", row.SchrittC);
    column("VMax", row.VMax);
}

void describe(Columns& column, VdiTypeDataD& row) {
    describeKey(column, row.id);
    column("Soll", row.Soll);
    column.text<settingNameLength>("EinstD", row.EinstD);
    column("FEinstD", row.FEinstD);
    column("SchrittD", row.SchrittD);
    column("PWirk", row.PWirk);
}

// The vector is the short one with four places, which adds eight columns.
void describe(Columns& column, VdiFitting& row) {
    describeKey(column, row.id);
    column.text<fittingMaterialLength>("RohrMat", row.RohrMat);
    column.text<fittingNameLength>("RMatBez", row.RMatBez);
    column("IndAnsch", row.IndAnsch);
    column("IndGeh", row.IndGeh);
    column("IndOber", row.IndOber);
    column("DNAussen", row.DNAussen);
    column("Staerke", row.Staerke);
    column("Anzahl", row.Anzahl);
    describeVector(column, row.vector);
}

void describe(Columns& column, VdiValveVector& row) {
    describeKey(column, row.id);
    column.text<nameLength>("ZubBez", row.ZubBez);
    describeVector(column, row.vector);
}

// TgaNr belongs to the key, so a product can have many article numbers but each only once.
void describe(Columns& column, VdiTgaNumber& row) {
    describeKey(column, row.key);
    column.text<tgaKeyLength>("TgaNr", row.TgaNr);
}

// Uses the same key and text length as the article numbers, so a row here can be matched to its
// number.
void describe(Columns& column, VdiTgaData& row) {
    describeKey(column, row.key);
    column.text<tgaKeyLength>("TgaNr", row.TgaNr);
    column.text<remarkLength>("Text", row.Text);
    column.text<remarkLength>("ZusData", row.ZusData);
}

// Keyed by maker and IndexZub without a product, so an accessory belongs to the maker as a whole.
void describe(Columns& column, VdiAccessory& row) {
    column.text<makerCodeLength>("HsKurz", row.HsKurz);
    column("IndexZub", row.IndexZub);
    column.text<remarkLength>("Text", row.Text);
}

}  // namespace pipecalc
