/// The records of a product-data file, one class per record kind, each bound to a table. A data class holds the
/// fields of a line in column order; its persistent class adds the table: its name is a prefix given at
/// construction and the kind's base name. Keys compare field by field, texts without regard to the case of A to
/// Z, so that with a key count n only the first n key fields decide.
#pragma once

#include "corelib/vdi/article_number.h"
#include "corelib/vdi/columns.h"
#include "corelib/xml/document.h"

#include <memory>
#include <tuple>

namespace corelib {

/// The key of every record below the main product groups.
class ZqVdiKey_t_ {
public:
    // Records are also reachable through this base, so the destructor is virtual and deleting
    // through it destroys the whole record.
    virtual ~ZqVdiKey_t_() = default;

    // Takes over the three key fields only; the further index fields of a derived record stay as
    // they are.
    ZqVdiKey_t_ setKey(const ZqVdiKey_t_& other);
    // The pointer is dereferenced unchecked, so it must not be null; the same holds for the
    // pointer form of isEqualKey.
    ZqVdiKey_t_ setKey(const ZqVdiKey_t_* other) { return setKey(*other); }
    // Compares just the three shared fields, even when called on a record with a longer key. Two
    // ZqVdiDA_600_t_ rows with lIndex 1 and 2 under the same main group count as equal here, while
    // their key() tuples differ.
    bool isEqualKey(const ZqVdiKey_t_& other) const;
    bool isEqualKey(const ZqVdiKey_t_* other) const { return isEqualKey(*other); }

    ZqFixedString_t_<3> m_sHerst;
    std::int32_t m_lIndexHauptI = 0;
    std::int32_t m_lIndexHauptII = 0;

protected:
    // Derived records call this before naming any column of their own, which puts the shared
    // fields at the front, where the key is expected. The order here must match keyTie.
    template <class V>
    void keyColumns(V& column) {
        column("sHerst", m_sHerst);
        column("lIndexHauptI", m_lIndexHauptI);
        column("lIndexHauptII", m_lIndexHauptII);
    }
    // The tuple holds references to the members, not values: it follows later changes of the
    // record and must not be used after the record is gone.
    auto keyTie() const { return std::tie(m_sHerst, m_lIndexHauptI, m_lIndexHauptII); }
};

/// The common data of the main product groups 100 and 110.
class ZqVdiData_t_ {
public:
    // Has no key of its own; ZqVdiDA_100_t_ and ZqVdiDA_110_t_ each put their key in front of it.
    virtual ~ZqVdiData_t_() = default;

    std::int32_t m_lNum = 0;
    ZqFixedString_t_<60> m_sText60;
    ZqFixedString_t_<20> m_sText20A;
    ZqFixedString_t_<20> m_sText20B;
    ZqFixedString_t_<8> m_sText8;
    ZqFixedString_t_<160> m_sText160;

protected:
    // Has to run after the key columns, since everything past the key count is taken as data.
    template <class V>
    void dataColumns(V& column) {
        column("lNum", m_lNum);
        column("sText60", m_sText60);
        column("sText20A", m_sText20A);
        column("sText20B", m_sText20B);
        column("sText8", m_sText8);
        column("sText160", m_sText160);
    }
};

/// The accessory part of the accessory lines.
class ZqVdiZub_t_ {
public:
    virtual ~ZqVdiZub_t_() = default;

    // Part of the key in the accessory records, where it tells apart the accessories of one owner;
    // the other fields of this class are plain data.
    std::int32_t m_lZubNum1 = 0;
    std::int32_t m_lZubNum2 = 0;
    float m_fZubNum3 = 0;
    bool m_bZubFlagF = false;  ///< the field is a lower-case "f"
    ZqFixedString_t_<1> m_sZubCode;

protected:
    template <class V>
    void zubColumns(V& column) {
        // Must stay the first column of this part. The accessory records end their key with
        // m_lZubNum1, so the border between keys and data runs between this column and the next.
        column("lZubNum1", m_lZubNum1);
        column("lZubNum2", m_lZubNum2);
        column("fZubNum3", m_fZubNum3);
        column("bZubFlagF", m_bZubFlagF);
        column("sZubCode", m_sZubCode);
    }
};

// The root of the ownership tree: its table has no parent, and the other tables hang below it
// directly or through the main product groups.
class ZqVdiDA_010_t_ {
public:
    virtual ~ZqVdiDA_010_t_() = default;

    // Each record class in this header starts its key with this field, which ties its rows to a
    // manufacturer.
    ZqFixedString_t_<3> m_sHerst;
    std::int32_t m_lNum = 0;
    ZqFixedString_t_<6> m_sText6;
    ZqFixedString_t_<30> m_sText30;
    ZqFixedString_t_<8> m_sText8;
    // A QString instead of a fixed string, so the type sets no length for this text.
    QString m_sLongText;
    ZqFixedString_t_<160> m_sText160;
    bool m_bFlag = false;

    template <class V>
    void columns(V& column) {
        column("sHerst", m_sHerst);
        column("lNum", m_lNum);
        column("sText6", m_sText6);
        column("sText30", m_sText30);
        column("sText8", m_sText8);
        column("sLongText", m_sLongText);
        column("sText160", m_sText160);
        column("bFlag", m_bFlag);
    }
    // A tie of one field is still a tuple, so keyCount works here as elsewhere and gives 1.
    auto key() const { return std::tie(m_sHerst); }
};

// Does not derive from ZqVdiKey_t_, because a row at this level has no lIndexHauptII. Its two key
// fields are the first two of that key, which lets the rows of ZqVdiDA_110_t_ belong to one of
// these.
class ZqVdiDA_100_t_ : public ZqVdiData_t_ {
public:
    ZqFixedString_t_<3> m_sHerst;
    std::int32_t m_lIndexHauptI = 0;

    template <class V>
    void columns(V& column) {
        column("sHerst", m_sHerst);
        column("lIndexHauptI", m_lIndexHauptI);
        // The key columns above are named by hand and have to stay ahead of this call.
        dataColumns(column);
    }
    auto key() const { return std::tie(m_sHerst, m_lIndexHauptI); }
};

// The first level with the complete three-field key. The tables keyed through ZqVdiKey_t_ below it
// are owned by this one, whose own key is exactly those three fields.
class ZqVdiDA_110_t_ : public ZqVdiKey_t_, public ZqVdiData_t_ {
public:
    template <class V>
    void columns(V& column) {
        keyColumns(column);
        dataColumns(column);
    }
    auto key() const { return keyTie(); }
};

/// Variants 160, 200, 300, 400 and 500.
class ZqVdiDA_2_3_4_500_t_ : public ZqVdiKey_t_ {
public:
    // Several kinds of variant share one table, so the type belongs to the key: two lines with
    // lIndex 1 but different types remain two rows.
    std::int16_t m_nRecordType = 0;
    std::int32_t m_lIndex = 0;
    ZqFixedString_t_<60> m_sText60;

    template <class V>
    void columns(V& column) {
        keyColumns(column);
        column("nRecordType", m_nRecordType);
        column("lIndex", m_lIndex);
        column("sText60", m_sText60);
    }
    // Joins the three shared references with two more, which makes a key count of 5. The order has
    // to repeat that of columns(), as the layout marks the first five columns as keys.
    auto key() const { return std::tuple_cat(keyTie(), std::tie(m_nRecordType, m_lIndex)); }
};

// One accessory of a variant. The key is that of the variant, with its lIndex held as m_lIndex500,
// plus m_lZubNum1, so a variant can have many accessories.
class ZqVdiDA_2_3_4_500Zub_t_ : public ZqVdiKey_t_, public ZqVdiZub_t_ {
public:
    std::int16_t m_nRecordType = 0;
    std::int32_t m_lIndex500 = 0;

    template <class V>
    void columns(V& column) {
        keyColumns(column);
        column("nRecordType", m_nRecordType);
        column("lIndex500", m_lIndex500);
        // Must follow lIndex500 directly: the key count is 6, so the sixth column, lZubNum1 from
        // this call, is still a key and lZubNum2 is the first data column.
        zubColumns(column);
    }
    auto key() const { return std::tuple_cat(keyTie(), std::tie(m_nRecordType, m_lIndex500, m_lZubNum1)); }
};

/// Kinds of variants 250 … 560.
class ZqVdiDA_2_3_4_5X0_t_ : public ZqVdiKey_t_ {
public:
    // This one data class serves two tables, ZqBaseVdiDA_2_3_4_550_t_ and
    // ZqBaseVdiDA_2_3_4_560_t_; a change to its fields changes both.
    std::int16_t m_nRecordType = 0;
    // Takes the place that lIndex has in the key of ZqVdiDA_2_3_4_500_t_; m_lIndex then counts
    // within it.
    std::int32_t m_lIndex500 = 0;
    std::int32_t m_lIndex = 0;
    ZqFixedString_t_<60> m_sText60;

    template <class V>
    void columns(V& column) {
        keyColumns(column);
        column("nRecordType", m_nRecordType);
        column("lIndex500", m_lIndex500);
        column("lIndex", m_lIndex);
        column("sText60", m_sText60);
    }
    auto key() const { return std::tuple_cat(keyTie(), std::tie(m_nRecordType, m_lIndex500, m_lIndex)); }
};

// Accessories for both tables of ZqVdiDA_2_3_4_5X0_t_, likewise one data class bound to two base
// names.
class ZqVdiDA_2_3_4_5X0Zub_t_ : public ZqVdiKey_t_, public ZqVdiZub_t_ {
public:
    std::int16_t m_nRecordType = 0;
    std::int32_t m_lIndex500 = 0;
    // Corresponds to m_lIndex in ZqVdiDA_2_3_4_5X0_t_, renamed because here it points to the owner
    // and does not number the row itself.
    std::int32_t m_lIndex5X0 = 0;

    template <class V>
    void columns(V& column) {
        keyColumns(column);
        column("nRecordType", m_nRecordType);
        column("lIndex500", m_lIndex500);
        column("lIndex5X0", m_lIndex5X0);
        zubColumns(column);
    }
    // The longest key in this header, with 3 + 4 = 7 fields; the last is the first column of
    // zubColumns.
    auto key() const { return std::tuple_cat(keyTie(), std::tie(m_nRecordType, m_lIndex500, m_lIndex5X0, m_lZubNum1)); }
};

/// A function with the texts of its continuation lines 610.
class ZqVdiDA_600_t_ : public ZqVdiKey_t_ {
public:
    std::int32_t m_lIndex = 0;
    QString m_sLongText;
    ZqFixedString_t_<160> m_sText160;
    // The continuation texts live in the row of their function, so the 610 lines have no table of
    // their own.
    QString m_sLongText610;

    template <class V>
    void columns(V& column) {
        keyColumns(column);
        column("lIndex", m_lIndex);
        column("sLongText", m_sLongText);
        column("sText160", m_sText160);
        column("sLongText610", m_sLongText610);
    }
    auto key() const { return std::tuple_cat(keyTie(), std::tie(m_lIndex)); }
};

// Unlike the variant records it has no record type in the key, which is the shared key plus the
// two indexes, 5 fields in all.
class ZqVdiDA_720_t_ : public ZqVdiKey_t_ {
public:
    std::int32_t m_lIndex500 = 0;
    std::int32_t m_lIndex = 0;
    // The braces set all 15 numbers to 0; without them a new record would hold indeterminate
    // values.
    std::array<std::int32_t, 15> m_alNum{};

    template <class V>
    void columns(V& column) {
        keyColumns(column);
        column("lIndex500", m_lIndex500);
        column("lIndex", m_lIndex);
        // The array goes to the visitor as a whole under one name, so how its elements become
        // columns is decided there.
        column("alNum", m_alNum);
    }
    auto key() const { return std::tuple_cat(keyTie(), std::tie(m_lIndex500, m_lIndex)); }
};

// Shaped like ZqVdiDA_2_3_4_5X0_t_ but without the record type, and so with 5 key fields instead
// of 6.
class ZqVdiDA_760_t_ : public ZqVdiKey_t_ {
public:
    std::int32_t m_lIndex500 = 0;
    std::int32_t m_lIndex = 0;
    ZqFixedString_t_<60> m_sText60;

    template <class V>
    void columns(V& column) {
        keyColumns(column);
        column("lIndex500", m_lIndex500);
        column("lIndex", m_lIndex);
        column("sText60", m_sText60);
    }
    auto key() const { return std::tuple_cat(keyTie(), std::tie(m_lIndex500, m_lIndex)); }
};

// One accessory of a ZqVdiDA_760_t_ row: m_lIndex500 and m_lIndex760 repeat that row's two
// indexes, and m_lZubNum1 completes a key of 6 fields.
class ZqVdiDA_760Zub_t_ : public ZqVdiKey_t_, public ZqVdiZub_t_ {
public:
    std::int32_t m_lIndex500 = 0;
    std::int32_t m_lIndex760 = 0;

    template <class V>
    void columns(V& column) {
        keyColumns(column);
        column("lIndex500", m_lIndex500);
        column("lIndex760", m_lIndex760);
        // As in the other accessory records, the last key column comes out of this call, so
        // nothing may be named between it and lIndex760.
        zubColumns(column);
    }
    auto key() const { return std::tuple_cat(keyTie(), std::tie(m_lIndex500, m_lIndex760, m_lZubNum1)); }
};

/// An article number, with the manufacturer's own numbers of its 810 lines as a document in the row.
class ZqVdiDA_800_t_ : public ZqVdiKey_t_ {
public:
    /// One 810 line.
    struct ArtikelNo_t_ {
        // Stored as the ID of the line's branch, whereas the texts below become leaves of that
        // branch.
        std::int32_t m_lArtNr = 0;
        ZqFixedString_t_<35> m_sHerstNr;
        ZqFixedString_t_<15> m_sDataNr;
        ZqFixedString_t_<30> m_sStLbNr;
        ZqFixedString_t_<30> m_sEanNr;
        ZqFixedString_t_<15> m_sGrafik;
        ZqFixedString_t_<160> m_sRem;
    };

    // Has to be asked for, since declaring the copy constructor takes away the implicit default
    // one.
    ZqVdiDA_800_t_() = default;
    /// The copy builds a document of its own when it first needs one.
    ZqVdiDA_800_t_(const ZqVdiDA_800_t_& other);
    // No move operations are declared, so a temporary is copied as well. A new member has to be
    // added both here and in the copy constructor, or copies will lose it.
    ZqVdiDA_800_t_& operator=(const ZqVdiDA_800_t_& other);

    /// Appends one article number to `xml` at its current branch.
    static void addArtikelNo(CZqXml& xml, const ArtikelNo_t_& artNo);
    /// Takes the text of `xml` as the row's document.
    void saveArtikelNo(const CZqXml& xml);
    // Starts a pass over the article numbers and fills artNo with the first one. If there is none
    // it returns false and leaves artNo unchanged. Calls change the position in the row's
    // document, so two passes over one row object cannot be interleaved.
    bool firstArtikelNo(ArtikelNo_t_& artNo);
    // Goes on from the last number read, so a pass begins with firstArtikelNo; false marks the end
    // and leaves artNo unchanged.
    bool nextArtikelNo(ArtikelNo_t_& artNo);

    std::int32_t m_lIndex = 0;
    ZqVdiTGAnr_t_ m_TgaNr;
    ZqFixedString_t_<160> m_sText160;
    // The stored form of the 810 lines and the only trace of them among the columns. A row without
    // article numbers may leave it empty.
    QString m_sArtikelNoXml;

    template <class V>
    void columns(V& column) {
        keyColumns(column);
        column("lIndex", m_lIndex);
        column("TgaNr", m_TgaNr);
        column("sText160", m_sText160);
        column("sArtikelNoXml", m_sArtikelNoXml);
    }
    auto key() const { return std::tuple_cat(keyTie(), std::tie(m_lIndex)); }

private:
    void initXml();
    // Reads the branch the document stands on, so it may be called only after a search for a
    // branch has succeeded.
    void getArtikelNo(ArtikelNo_t_& artNo) const;

    // A working document made from m_sArtikelNoXml when first needed, and null until then. It is
    // not a column, and since a unique_ptr cannot be copied, the copy operations are written by
    // hand.
    std::unique_ptr<CZqXml> m_pXml;
};

// An owned record of the main product group with a key of 4 fields. Its index reappears as
// m_lIndex850 in ZqVdiDA_860_t_.
class ZqVdiDA_850_t_ : public ZqVdiKey_t_ {
public:
    std::int32_t m_lIndex = 0;
    std::array<ZqFixedString_t_<6>, 3> m_asText6;
    std::array<std::int32_t, 3> m_alNum{};
    std::array<ZqFixedString_t_<1>, 2> m_asText1;
    ZqFixedString_t_<160> m_sText160;

    template <class V>
    void columns(V& column) {
        keyColumns(column);
        column("lIndex", m_lIndex);
        // Text and number alternate, as a plain array column could not express: asText60, alNum0,
        // asText61, alNum1, asText62, alNum2. The bound comes from m_alNum, so m_asText6 must have
        // the same length.
        for (std::size_t i = 0; i < m_alNum.size(); ++i) {
            column("asText6" + QString::number(i), m_asText6[i]);
            column("alNum" + QString::number(i), m_alNum[i]);
        }
        column("asText1", m_asText1);
        column("sText160", m_sText160);
    }
    auto key() const { return std::tuple_cat(keyTie(), std::tie(m_lIndex)); }
};

// Sits below a ZqVdiDA_850_t_ row by its key, yet its table is owned by that of the main product
// group, as the 850 table is.
class ZqVdiDA_860_t_ : public ZqVdiKey_t_ {
public:
    std::int32_t m_lIndex850 = 0;
    std::int32_t m_lIndex = 0;
    std::array<ZqFixedString_t_<6>, 3> m_asText6;
    std::array<std::int32_t, 3> m_alNumA{};
    std::array<std::int32_t, 3> m_alNumB{};
    ZqFixedString_t_<160> m_sText160;

    template <class V>
    void columns(V& column) {
        keyColumns(column);
        column("lIndex850", m_lIndex850);
        column("lIndex", m_lIndex);
        // Three columns per round, nine in all: asText60, alNumA0, alNumB0, then the same with 1
        // and 2. The three arrays must keep the same length, since only m_alNumA sets the bound.
        for (std::size_t i = 0; i < m_alNumA.size(); ++i) {
            column("asText6" + QString::number(i), m_asText6[i]);
            column("alNumA" + QString::number(i), m_alNumA[i]);
            column("alNumB" + QString::number(i), m_alNumB[i]);
        }
        column("sText160", m_sText160);
    }
    auto key() const { return std::tuple_cat(keyTie(), std::tie(m_lIndex850, m_lIndex)); }
};

// Belongs to a manufacturer and not to a main product group, so it declares sHerst itself in place
// of deriving from ZqVdiKey_t_.
class ZqVdiDA_900_t_ {
public:
    virtual ~ZqVdiDA_900_t_() = default;

    ZqFixedString_t_<3> m_sHerst;
    std::int32_t m_lIndex = 0;
    std::int32_t m_lNum = 0;
    // The letters A, B and C only keep apart fields of the same width; their columns are not
    // adjacent, so the order in columns() is the one to follow.
    ZqFixedString_t_<30> m_sText30A;
    ZqFixedString_t_<8> m_sText8;
    ZqVdiTGAnr_t_ m_TgaNr;
    ZqFixedString_t_<35> m_sText35;
    ZqFixedString_t_<15> m_sText15A;
    ZqFixedString_t_<30> m_sText30B;
    ZqFixedString_t_<30> m_sText30C;
    ZqFixedString_t_<160> m_sText160;
    ZqFixedString_t_<20> m_sText20A;
    float m_fNum = 0;
    ZqFixedString_t_<20> m_sText20B;
    ZqFixedString_t_<15> m_sText15B;

    template <class V>
    void columns(V& column) {
        column("sHerst", m_sHerst);
        column("lIndex", m_lIndex);
        column("lNum", m_lNum);
        column("sText30A", m_sText30A);
        column("sText8", m_sText8);
        column("TgaNr", m_TgaNr);
        column("sText35", m_sText35);
        column("sText15A", m_sText15A);
        column("sText30B", m_sText30B);
        column("sText30C", m_sText30C);
        column("sText160", m_sText160);
        column("sText20A", m_sText20A);
        column("fNum", m_fNum);
        column("sText20B", m_sText20B);
        column("sText15B", m_sText15B);
    }
    // Two key fields, so lNum is the first data column.
    auto key() const { return std::tie(m_sHerst, m_lIndex); }
};

// Hangs on a ZqVdiDA_900_t_ row by sHerst and m_lIndex900, with m_lIndex numbering the rows under
// it. The owning table is nevertheless the manufacturer's.
class ZqVdiDA_920_t_ {
public:
    virtual ~ZqVdiDA_920_t_() = default;

    ZqFixedString_t_<3> m_sHerst;
    std::int32_t m_lIndex900 = 0;
    std::int32_t m_lIndex = 0;
    std::int32_t m_lNumA = 0;
    std::int32_t m_lNumB = 0;
    std::array<QString, 3> m_asLongText1;
    std::array<QString, 3> m_asLongText2;
    std::array<QString, 3> m_asLongText3;

    template <class V>
    void columns(V& column) {
        column("sHerst", m_sHerst);
        column("lIndex900", m_lIndex900);
        column("lIndex", m_lIndex);
        column("lNumA", m_lNumA);
        column("lNumB", m_lNumB);
        // The three arrays are named one after another, so all of the first comes before the
        // second, unlike the alternating columns of ZqVdiDA_850_t_.
        column("asLongText1_", m_asLongText1);
        column("asLongText2_", m_asLongText2);
        column("asLongText3_", m_asLongText3);
    }
    auto key() const { return std::tie(m_sHerst, m_lIndex900, m_lIndex); }
};

// Keyed by manufacturer and index alone, without any reference to a product.
class ZqVdiDA_960_t_ {
public:
    virtual ~ZqVdiDA_960_t_() = default;

    ZqFixedString_t_<3> m_sHerst;
    std::int32_t m_lIndex = 0;
    ZqFixedString_t_<15> m_sText15;
    ZqFixedString_t_<2> m_sText2;
    QString m_sLongTextA;
    QString m_sLongTextB;
    QString m_sLongTextC;

    template <class V>
    void columns(V& column) {
        column("sHerst", m_sHerst);
        column("lIndex", m_lIndex);
        column("sText15", m_sText15);
        column("sText2", m_sText2);
        column("sLongTextA", m_sLongTextA);
        column("sLongTextB", m_sLongTextB);
        column("sLongTextC", m_sLongTextC);
    }
    auto key() const { return std::tie(m_sHerst, m_lIndex); }
};

// The head record of the 970 family: the 970.01 to 970.04 records repeat its sHerst and lIndex,
// the latter as m_lIndex970, at the start of their own keys.
class ZqVdiDA_970_t_ {
public:
    virtual ~ZqVdiDA_970_t_() = default;

    ZqFixedString_t_<3> m_sHerst;
    std::int32_t m_lIndex = 0;
    ZqFixedString_t_<60> m_sText60;
    ZqFixedString_t_<100> m_sText100;
    ZqFixedString_t_<4> m_sText4;
    std::array<QString, 3> m_asLongText1;
    std::array<QString, 3> m_asLongText2;
    std::array<QString, 3> m_asLongText3;
    // Ten texts here against three in the arrays above; the length is part of the type, and
    // changing it changes what the visitor gets to see.
    std::array<QString, 10> m_asLongText4;

    template <class V>
    void columns(V& column) {
        column("sHerst", m_sHerst);
        column("lIndex", m_lIndex);
        column("sText60", m_sText60);
        column("sText100", m_sText100);
        column("sText4", m_sText4);
        column("asLongText1_", m_asLongText1);
        column("asLongText2_", m_asLongText2);
        column("asLongText3_", m_asLongText3);
        column("asLongText4_", m_asLongText4);
    }
    auto key() const { return std::tie(m_sHerst, m_lIndex); }
};

// One of the detail records of a ZqVdiDA_970_t_ row, with m_lIndex telling apart the details under
// the same m_lIndex970.
class ZqVdiDA_97001_t_ {
public:
    virtual ~ZqVdiDA_97001_t_() = default;

    ZqFixedString_t_<3> m_sHerst;
    std::int32_t m_lIndex970 = 0;
    std::int32_t m_lIndex = 0;
    std::int32_t m_lNum = 0;
    ZqFixedString_t_<1> m_sText1;
    ZqFixedString_t_<20> m_sText20;
    ZqFixedString_t_<4> m_sText4;
    ZqFixedString_t_<10> m_sText10;
    ZqFixedString_t_<2> m_sText2;
    QString m_sLongTextA;
    QString m_sLongTextB;
    QString m_sLongTextC;
    std::array<QString, 3> m_asLongText1;
    std::array<QString, 3> m_asLongText2;
    std::array<QString, 3> m_asLongText3;
    std::array<QString, 6> m_asLongText4;

    template <class V>
    void columns(V& column) {
        column("sHerst", m_sHerst);
        column("lIndex970", m_lIndex970);
        column("lIndex", m_lIndex);
        column("lNum", m_lNum);
        column("sText1", m_sText1);
        column("sText20", m_sText20);
        column("sText4", m_sText4);
        column("sText10", m_sText10);
        column("sText2", m_sText2);
        column("sLongTextA", m_sLongTextA);
        column("sLongTextB", m_sLongTextB);
        column("sLongTextC", m_sLongTextC);
        column("asLongText1_", m_asLongText1);
        column("asLongText2_", m_asLongText2);
        column("asLongText3_", m_asLongText3);
        column("asLongText4_", m_asLongText4);
    }
    auto key() const { return std::tie(m_sHerst, m_lIndex970, m_lIndex); }
};

/// Shapes 970.02 and 970.03, told apart by the record type 2 or 3.
class ZqVdiDA_97002_03_t_ {
public:
    virtual ~ZqVdiDA_97002_03_t_() = default;

    ZqFixedString_t_<3> m_sHerst;
    std::int32_t m_lIndex970 = 0;
    // Part of the key because both shapes share this table: a 970.02 line and a 970.03 line that
    // both have lIndex 1 differ only by the 2 or 3 held here.
    std::int16_t m_nRecordType = 0;
    std::int32_t m_lIndex = 0;
    ZqFixedString_t_<1> m_sText1;
    ZqFixedString_t_<4> m_sText4;
    std::array<QString, 3> m_asLongText1;
    std::array<QString, 3> m_asLongText2;
    std::array<QString, 3> m_asLongText3;
    std::array<QString, 10> m_asLongText4;
    // Stands after the arrays in the columns too, so it must not be moved up to the other numbers.
    std::int32_t m_lNum = 0;

    template <class V>
    void columns(V& column) {
        column("sHerst", m_sHerst);
        column("lIndex970", m_lIndex970);
        column("nRecordType", m_nRecordType);
        column("lIndex", m_lIndex);
        column("sText1", m_sText1);
        column("sText4", m_sText4);
        column("asLongText1_", m_asLongText1);
        column("asLongText2_", m_asLongText2);
        column("asLongText3_", m_asLongText3);
        column("asLongText4_", m_asLongText4);
        column("lNum", m_lNum);
    }
    auto key() const { return std::tie(m_sHerst, m_lIndex970, m_nRecordType, m_lIndex); }
};

/// One number of the open list at the end of a shape line.
class ZqVdiDA_97002_03Beg_t_ {
public:
    virtual ~ZqVdiDA_97002_03Beg_t_() = default;

    ZqFixedString_t_<3> m_sHerst;
    std::int32_t m_lIndex970 = 0;
    std::int16_t m_nRecordType = 0;
    // Matches m_lIndex of the shape, for either record type in spite of the name. The first four
    // key fields together equal the shape's whole key.
    std::int32_t m_lIndex97002 = 0;
    // Tells apart the entries of one shape: a list of three numbers becomes three rows that differ
    // in this key field, each with its number in m_lNum.
    std::int32_t m_lPos = 0;
    std::int32_t m_lNum = 0;

    template <class V>
    void columns(V& column) {
        column("sHerst", m_sHerst);
        column("lIndex970", m_lIndex970);
        column("nRecordType", m_nRecordType);
        column("lIndex97002", m_lIndex97002);
        column("lPos", m_lPos);
        column("lNum", m_lNum);
    }
    auto key() const { return std::tie(m_sHerst, m_lIndex970, m_nRecordType, m_lIndex97002, m_lPos); }
};

// Another detail record below ZqVdiDA_970_t_, with the same three-field key form as
// ZqVdiDA_97001_t_ but its own table.
class ZqVdiDA_97004_t_ {
public:
    virtual ~ZqVdiDA_97004_t_() = default;

    ZqFixedString_t_<3> m_sHerst;
    std::int32_t m_lIndex970 = 0;
    std::int32_t m_lIndex = 0;
    std::array<QString, 4> m_asLongText1;
    std::array<QString, 4> m_asLongText2;
    std::array<QString, 4> m_asLongText3;
    QString m_sLongText;
    std::array<QString, 4> m_asLongText4;
    ZqFixedString_t_<80> m_sText80;

    template <class V>
    void columns(V& column) {
        column("sHerst", m_sHerst);
        column("lIndex970", m_lIndex970);
        column("lIndex", m_lIndex);
        column("asLongText1_", m_asLongText1);
        column("asLongText2_", m_asLongText2);
        column("asLongText3_", m_asLongText3);
        // This single text comes between the third and the fourth array; grouping it with the
        // other single texts would shift the columns after it.
        column("sLongText", m_sLongText);
        column("asLongText4_", m_asLongText4);
        column("sText80", m_sText80);
    }
    auto key() const { return std::tie(m_sHerst, m_lIndex970, m_lIndex); }
};

/// The persistent class of a data class: the table is the prefix followed by the kind's base name.
template <class Self, class Data>
class ZqBaseVdiDA : public Data, public Record<Self> {
public:
    using DataClass = Data;

    // The prefix is read as UTF-8. With "X_" a ZqBaseVdiDA_010_t_ is bound to the table
    // "X_Hersteller"; without an argument it is "Hersteller". vdiRecordTables forms its names the
    // same way, so both need the same prefix to meet.
    explicit ZqBaseVdiDA(const char* prefix = "") : Record<Self>(QString::fromUtf8(prefix) + Self::baseName) {}

    /// The class's own name, whatever the prefix.
    static QString getTblName() { return Self::className; }
    /// The number of key fields.
    static constexpr int keyCount() { return std::tuple_size_v<decltype(std::declval<const Data&>().key())>; }

    // The column list of the data class serves both directions here and the table layout in
    // vdiRecordTables. A field left out of columns() is therefore neither in the table nor copied.
    void copyStruct(ZqBaseObj_t_::CopyDirection direction) override {
        // Needs a name, since columns() takes the visitor by non-const reference and a temporary
        // would not bind.
        VdiColumns visitor(*this, direction);
        Data::columns(visitor);
    }
};

// Passes the new class to its own base, which reads baseName and className from it. The base uses
// them only inside member functions, because the class is still incomplete when the base is
// instantiated. #Class turns the class name itself into the text that getTblName returns.
#define ZQ_VDI_RECORD(Class, DataClass, BaseName)                                                                      \
    class Class final : public ZqBaseVdiDA<Class, DataClass> {                                                         \
    public:                                                                                                            \
        static constexpr const char* baseName = BaseName;                                                              \
        static constexpr const char* className = #Class;                                                               \
        using ZqBaseVdiDA::ZqBaseVdiDA;                                                                                \
    };

// A new record kind needs an entry here, one in ZQ_VDI_TABLES and one in vdiRecordTables, at the
// same place in the last two. The base name is part of the table name, so changing it makes the
// class address a different table.
ZQ_VDI_RECORD(ZqBaseVdiDA_010_t_, ZqVdiDA_010_t_, "Hersteller")
ZQ_VDI_RECORD(ZqBaseVdiDA_100_t_, ZqVdiDA_100_t_, "ProdHauptI")
ZQ_VDI_RECORD(ZqBaseVdiDA_110_t_, ZqVdiDA_110_t_, "ProdHauptII")
ZQ_VDI_RECORD(ZqBaseVdiDA_2_3_4_500_t_, ZqVdiDA_2_3_4_500_t_, "ProdVariante")
ZQ_VDI_RECORD(ZqBaseVdiDA_2_3_4_500Zub_t_, ZqVdiDA_2_3_4_500Zub_t_, "ProdVarZubQuer")
ZQ_VDI_RECORD(ZqBaseVdiDA_2_3_4_550_t_, ZqVdiDA_2_3_4_5X0_t_, "Variantenart1")
ZQ_VDI_RECORD(ZqBaseVdiDA_2_3_4_550Zub_t_, ZqVdiDA_2_3_4_5X0Zub_t_, "VarZubQuer1")
ZQ_VDI_RECORD(ZqBaseVdiDA_2_3_4_560_t_, ZqVdiDA_2_3_4_5X0_t_, "Variantenart2")
ZQ_VDI_RECORD(ZqBaseVdiDA_2_3_4_560Zub_t_, ZqVdiDA_2_3_4_5X0Zub_t_, "VarZubQuer2")
ZQ_VDI_RECORD(ZqBaseVdiDA_600_t_, ZqVdiDA_600_t_, "Funktionen")
ZQ_VDI_RECORD(ZqBaseVdiDA_720_t_, ZqVdiDA_720_t_, "ProdGeometrie")
ZQ_VDI_RECORD(ZqBaseVdiDA_760_t_, ZqVdiDA_760_t_, "ProdZubehoer")
ZQ_VDI_RECORD(ZqBaseVdiDA_760Zub_t_, ZqVdiDA_760Zub_t_, "ProdZubQuer")
ZQ_VDI_RECORD(ZqBaseVdiDA_800_t_, ZqVdiDA_800_t_, "TGANr")
ZQ_VDI_RECORD(ZqBaseVdiDA_850_t_, ZqVdiDA_850_t_, "ZubAuswahl1")
ZQ_VDI_RECORD(ZqBaseVdiDA_860_t_, ZqVdiDA_860_t_, "ZubAuswahl2")
ZQ_VDI_RECORD(ZqBaseVdiDA_900_t_, ZqVdiDA_900_t_, "ProduktZub")
ZQ_VDI_RECORD(ZqBaseVdiDA_920_t_, ZqVdiDA_920_t_, "ProduktZubQuer")
ZQ_VDI_RECORD(ZqBaseVdiDA_960_t_, ZqVdiDA_960_t_, "Bilddaten")
ZQ_VDI_RECORD(ZqBaseVdiDA_970_t_, ZqVdiDA_970_t_, "GeoDaten")
ZQ_VDI_RECORD(ZqBaseVdiDA_97001_t_, ZqVdiDA_97001_t_, "Anschlussdaten")
ZQ_VDI_RECORD(ZqBaseVdiDA_97002_03_t_, ZqVdiDA_97002_03_t_, "GestaltDaten")
ZQ_VDI_RECORD(ZqBaseVdiDA_97002_03Beg_t_, ZqVdiDA_97002_03Beg_t_, "GestDatBeg")
ZQ_VDI_RECORD(ZqBaseVdiDA_97004_t_, ZqVdiDA_97004_t_, "Materialdaten")

#undef ZQ_VDI_RECORD

/// The 24 record classes in the order of their tables.
// clang-format off
#define ZQ_VDI_TABLES(X)                                                                            \
    X(010) X(100) X(110) X(2_3_4_500) X(2_3_4_500Zub) X(2_3_4_550) X(2_3_4_550Zub) X(2_3_4_560)     \
    X(2_3_4_560Zub) X(600) X(720) X(760) X(760Zub) X(800) X(850) X(860) X(900) X(920) X(960) X(970) \
    X(97001) X(97002_03) X(97002_03Beg) X(97004)
// clang-format on

/// A table of the record database: its name, its columns split into keys and data, and the table whose rows own
/// its rows, so that deleting a manufacturer takes everything below it.
struct VdiTableLayout {
    // The full table name, prefix included.
    QString name;
    // In key order, as many as keyCount() of the record class gives; the remaining columns follow
    // in data in the order of columns().
    std::vector<Field> keys;
    std::vector<Field> data;
    // The full name of the owning table with the same prefix, or empty for the manufacturer's
    // table, which has no owner.
    QString parent;
};

/// The 24 tables with the names that `prefix` gives them, parents first.
std::vector<VdiTableLayout> vdiRecordTables(const QString& prefix = {});

}  // namespace corelib
