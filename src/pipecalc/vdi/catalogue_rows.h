/// The rows of the valve catalogue: the product data of the manufacturers, one table per record kind of the
/// product-data files, in SI units (m, m³/s, Pa). Every row below the maker carries the maker's short code;
/// every row below a product the product key (maker, main group I, main group II).
#pragma once

#include "corehub/database/row_record.h"
#include "pipecalc/vdi/valve_types.h"

#include <array>

namespace pipecalc {

using corehub::Columns;
using corehub::KeyText;
using corehub::TableShape;

inline constexpr int makerCodeLength = 3;
inline constexpr int makerNameLength = 30;
inline constexpr int dateLength = 8;
inline constexpr int remarkLength = 160;
inline constexpr int nameLength = 60;
inline constexpr int settingNameLength = 20;
inline constexpr int tgaKeyLength = 36;
inline constexpr int vectorSize = 30;
inline constexpr int fittingVectorSize = 4;

/// Maker, main group I and main group II: the three keys that lead every table of a product.
struct VdiProductKey {
    QString HsKurz;
    std::int32_t IndexHI = 0;
    std::int32_t IndexHII = 0;

    bool operator==(const VdiProductKey&) const = default;
};

/// Accessory vector: which accessories of a list go with the row, and whether each is fixed.
template <int Size>
struct VdiVector {
    std::array<std::int32_t, Size> Vec{};
    std::array<bool, Size> fix{};

    bool operator==(const VdiVector&) const = default;
};

/// 010: the maker.
struct VdiMaker {
    QString HsKurz;
    std::int32_t Nummer = 0;
    QString Name;
    QString Datum;  ///< DDMMYYYY or blank
    QString Bemerkung;
    bool zqData = false;  ///< entered by hand rather than read from a file

    bool operator==(const VdiMaker&) const = default;
};

/// 100: main group I, the valve kind of the maker. Index 1 holds the one-pipe valves.
struct VdiMainGroup {
    QString HsKurz;
    std::int32_t IndexHI = 0;
    QString Bez;

    bool operator==(const VdiMainGroup&) const = default;
};

/// 110: main group II, the product.
struct VdiProduct {
    VdiProductKey key;
    QString Bez;

    bool operator==(const VdiProduct&) const = default;
};

/// 160: an actuator of the product, with its accessory vector.
struct VdiProductVector {
    VdiProductKey key;
    std::int32_t Index = 0;
    QString Bez;
    VdiVector<vectorSize> vector;

    bool operator==(const VdiProductVector&) const = default;
};

/// 200, 300, 400, 500: a product variant; `Satzart` is the record kind divided by 100.
struct VdiVariant {
    VdiProductKey key;
    std::int32_t Satzart = 0;
    std::int32_t IndexPr = 0;
    QString Bez;

    bool operator==(const VdiVariant&) const = default;
};

/// 250, 350, 450, 550: a kind of variant.
struct VdiVariantKind {
    VdiProductKey key;
    std::int32_t Satzart = 0;
    std::int32_t Index = 0;
    QString Bez;

    bool operator==(const VdiVariantKind&) const = default;
};

/// 260, 360, 460, 560: the accessory vector of a variant.
struct VdiVariantVector {
    VdiProductKey key;
    std::int32_t Satzart = 0;
    std::int32_t Index = 0;
    QString Bez;
    VdiVector<vectorSize> vector;

    bool operator==(const VdiVariantVector&) const = default;
};

/// 700: the basic data of one nominal size of the product.
struct VdiValveBasics {
    VdiProductKey key;
    std::int32_t IndexPr = 0;
    float DN = 0;    ///< m
    float kvs = 0;   ///< m³/s
    float Diff = 0;  ///< permissible pressure, Pa
    std::int32_t ArmaTyp = RcVdiVentType_UNDEF;

    bool operator==(const VdiValveBasics&) const = default;
};

/// Leads the rows of one nominal size.
struct VdiValveKey {
    VdiProductKey key;
    std::int32_t IndexPr = 0;
    std::int32_t Index = 0;

    bool operator==(const VdiValveKey&) const = default;
};

/// 710.01: presetting of a thermostatic, lockshield, balancing or one-pipe valve.
struct VdiTypeDataA {
    VdiValveKey id;
    float RegDiff = 0;  ///< proportional band, K
    QString EinstA;     ///< name of the presetting, blank where only the number counts
    float FEinstA = 0;
    float SchrittA = 0;  ///< step between generated presettings, 0 for none
    float kvBypass = 0;  ///< m³/s
    float kv = 0;        ///< m³/s
    float PMax = 0;      ///< Pa

    bool operator==(const VdiTypeDataA&) const = default;
};

/// 710.02: a set pressure of a differential-pressure valve.
struct VdiTypeDataB {
    VdiValveKey id;
    float PSoll = 0;  ///< Pa
    QString EinstB;
    float FEinstB = 0;
    float SchrittB = 0;

    bool operator==(const VdiTypeDataB&) const = default;
};

/// 710.03: kv of a differential-pressure valve.
struct VdiTypeDataC {
    VdiValveKey id;
    float kv = 0;      ///< m³/s
    float kvSchr = 0;  ///< m³/s
    float PAbw = 0;    ///< Pa
    QString EinstC;
    float FEinstC = 0;
    float SchrittC = 0;
    float VMax = 0;  ///< m³/s, 0 for no limit

    bool operator==(const VdiTypeDataC&) const = default;
};

/// 710.04: a flow setting of a flow regulator.
struct VdiTypeDataD {
    VdiValveKey id;
    float Soll = 0;  ///< m³/s
    QString EinstD;
    float FEinstD = 0;
    float SchrittD = 0;
    float PWirk = 0;  ///< Pa

    bool operator==(const VdiTypeDataD&) const = default;
};

/// 710.05: a pipe connection fitting.
struct VdiFitting {
    VdiValveKey id;
    QString RohrMat;
    QString RMatBez;
    std::int32_t IndAnsch = 0;
    std::int32_t IndGeh = 0;
    std::int32_t IndOber = 0;
    float DNAussen = 0;  ///< m
    float Staerke = 0;   ///< m
    std::int32_t Anzahl = 0;
    VdiVector<fittingVectorSize> vector;

    bool operator==(const VdiFitting&) const = default;
};

/// 760: an accessory vector of one nominal size.
struct VdiValveVector {
    VdiValveKey id;
    QString ZubBez;
    VdiVector<vectorSize> vector;

    bool operator==(const VdiValveVector&) const = default;
};

/// 800: an article number of the product.
struct VdiTgaNumber {
    VdiProductKey key;
    QString TgaNr;

    bool operator==(const VdiTgaNumber&) const = default;
};

/// 800: the name and further data of an article number.
struct VdiTgaData {
    VdiProductKey key;
    QString TgaNr;
    QString Text;
    QString ZusData;

    bool operator==(const VdiTgaData&) const = default;
};

/// 900: an accessory of the maker.
struct VdiAccessory {
    QString HsKurz;
    std::int32_t IndexZub = 0;
    QString Text;

    bool operator==(const VdiAccessory&) const = default;
};

inline constexpr const char* makerTableName = "RCC_Hersteller";
inline constexpr const char* mainGroupTableName = "RCC_ProdHauptI";
inline constexpr const char* productTableName = "RCC_ProdHauptII";
inline constexpr const char* basicsTableName = "RCC_Armaturen_Grunddaten";

// clang-format off
inline TableShape shapeOf(const VdiMaker&) { return {makerTableName}; }
inline TableShape shapeOf(const VdiMainGroup&) { return {mainGroupTableName, makerTableName}; }
inline TableShape shapeOf(const VdiProduct&) { return {productTableName, mainGroupTableName}; }
inline TableShape shapeOf(const VdiProductVector&) { return {"RCC_ZubehoervektorH", productTableName}; }
inline TableShape shapeOf(const VdiVariant&) { return {"RCC_Produktvariante", productTableName}; }
inline TableShape shapeOf(const VdiVariantKind&) { return {"RCC_Variantenart", productTableName}; }
inline TableShape shapeOf(const VdiVariantVector&) { return {"RCC_Zubehoervektor", productTableName}; }
inline TableShape shapeOf(const VdiValveBasics&) { return {basicsTableName, productTableName}; }
inline TableShape shapeOf(const VdiTypeDataA&) { return {"RCC_Typspezifische_Daten_A", basicsTableName}; }
inline TableShape shapeOf(const VdiTypeDataB&) { return {"RCC_Typspezifische_Daten_B", basicsTableName}; }
inline TableShape shapeOf(const VdiTypeDataC&) { return {"RCC_Typspezifische_Daten_C", basicsTableName}; }
inline TableShape shapeOf(const VdiTypeDataD&) { return {"RCC_Typspezifische_Daten_D", basicsTableName}; }
inline TableShape shapeOf(const VdiFitting&) { return {"RCC_Zubehoer_f", basicsTableName}; }
inline TableShape shapeOf(const VdiValveVector&) { return {"RCC_ZubehoervektorTyp", basicsTableName}; }
inline TableShape shapeOf(const VdiTgaNumber&) { return {"RCC_TGANr", productTableName}; }
inline TableShape shapeOf(const VdiTgaData&) { return {"RCC_TGAData", productTableName}; }
inline TableShape shapeOf(const VdiAccessory&) { return {"RCC_Produktzubehoer", makerTableName}; }

inline auto keyOf(const VdiProductKey& key) { return std::tuple(KeyText{key.HsKurz}, key.IndexHI, key.IndexHII); }
inline auto keyOf(const VdiValveKey& id) { return std::tuple_cat(keyOf(id.key), std::tuple(id.IndexPr, id.Index)); }
inline auto keyOf(const VdiMaker& row) { return std::tuple(KeyText{row.HsKurz}); }
inline auto keyOf(const VdiMainGroup& row) { return std::tuple(KeyText{row.HsKurz}, row.IndexHI); }
inline auto keyOf(const VdiProduct& row) { return keyOf(row.key); }
inline auto keyOf(const VdiProductVector& row) { return std::tuple_cat(keyOf(row.key), std::tuple(row.Index)); }
inline auto keyOf(const VdiVariant& row) { return std::tuple_cat(keyOf(row.key), std::tuple(row.Satzart, row.IndexPr)); }
inline auto keyOf(const VdiVariantKind& row) { return std::tuple_cat(keyOf(row.key), std::tuple(row.Satzart, row.Index)); }
inline auto keyOf(const VdiVariantVector& row) { return std::tuple_cat(keyOf(row.key), std::tuple(row.Satzart, row.Index)); }
inline auto keyOf(const VdiValveBasics& row) { return std::tuple_cat(keyOf(row.key), std::tuple(row.IndexPr)); }
template <class Row>
requires requires(Row row) { row.id; }
auto keyOf(const Row& row) { return keyOf(row.id); }
inline auto keyOf(const VdiTgaNumber& row) { return std::tuple_cat(keyOf(row.key), std::tuple(KeyText{row.TgaNr})); }
inline auto keyOf(const VdiTgaData& row) { return std::tuple_cat(keyOf(row.key), std::tuple(KeyText{row.TgaNr})); }
inline auto keyOf(const VdiAccessory& row) { return std::tuple(KeyText{row.HsKurz}, row.IndexZub); }
// clang-format on

void describe(Columns& column, VdiMaker& row);
void describe(Columns& column, VdiMainGroup& row);
void describe(Columns& column, VdiProduct& row);
void describe(Columns& column, VdiProductVector& row);
void describe(Columns& column, VdiVariant& row);
void describe(Columns& column, VdiVariantKind& row);
void describe(Columns& column, VdiVariantVector& row);
void describe(Columns& column, VdiValveBasics& row);
void describe(Columns& column, VdiTypeDataA& row);
void describe(Columns& column, VdiTypeDataB& row);
void describe(Columns& column, VdiTypeDataC& row);
void describe(Columns& column, VdiTypeDataD& row);
void describe(Columns& column, VdiFitting& row);
void describe(Columns& column, VdiValveVector& row);
void describe(Columns& column, VdiTgaNumber& row);
void describe(Columns& column, VdiTgaData& row);
void describe(Columns& column, VdiAccessory& row);

using RcZqBaseVdiODA_010_t_ = corehub::RowRecord<VdiMaker>;
using RcZqBaseVdiODA_100_t_ = corehub::RowRecord<VdiMainGroup>;
using RcZqBaseVdiODA_110_t_ = corehub::RowRecord<VdiProduct>;
using ZqBaseVdiODA_160_t_ = corehub::RowRecord<VdiProductVector>;
using ZqBaseVdiODA_2_3_4_500_t_ = corehub::RowRecord<VdiVariant>;
using ZqBaseVdiODA_2_3_4_550_t_ = corehub::RowRecord<VdiVariantKind>;
using ZqBaseVdiODA_2_3_4_560_t_ = corehub::RowRecord<VdiVariantVector>;
using RcZqBaseVdiODA_700_t_ = corehub::RowRecord<VdiValveBasics>;
using RcZqBaseVdiODA_710_1_t_ = corehub::RowRecord<VdiTypeDataA>;
using RcZqBaseVdiODA_710_2_t_ = corehub::RowRecord<VdiTypeDataB>;
using RcZqBaseVdiODA_710_3_t_ = corehub::RowRecord<VdiTypeDataC>;
using RcZqBaseVdiODA_710_4_t_ = corehub::RowRecord<VdiTypeDataD>;
using RcZqBaseVdiODA_710_5_t_ = corehub::RowRecord<VdiFitting>;
using RcZqBaseVdiODA_760_t_ = corehub::RowRecord<VdiValveVector>;
using ZqBaseVdiODA_800_t_ = corehub::RowRecord<VdiTgaNumber>;
using ZqBaseVdiODA_800Zus_t_ = corehub::RowRecord<VdiTgaData>;
using ZqBaseVdiODA_900_t_ = corehub::RowRecord<VdiAccessory>;

/// The 17 tables, parents before their children.
std::vector<corehub::TableDef> valveCatalogueTables();

}  // namespace pipecalc
