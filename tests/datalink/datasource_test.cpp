// Data sources that hold their values themselves or get them from their owner.
#include "corelib/xml/document.h"
#include "datalink/source/datasource.h"
#include "datalink/source/row_sorter.h"
#include "support/support.h"

#include <numeric>
#include <random>

namespace datalink {
namespace {

using core::Variant;
using testing::ElementsAre;
using testing_support::HasText;
using testing_support::ui;

// Three rows with a text and a thickness column. The values are given in the base unit, in which
// 1000 stands for 1 m, so Ziegel with 240 is shown as 0,24.
class Table : public testing::Test {
protected:
    Table() { layers.SetVariantArray({{"Putz", 15.0F}, {"Ziegel", 240.0F}, {"Dämmung", 120.0F}}); }

    // Reads by shown row, so the result follows the current sorting rather than the stored order.
    QStringList names() {
        QStringList shown;
        for (int row = 0; row < layers.GetCountRows(); ++row)
            shown << layers.ValueColRow("Name", row).toString();
        return shown;
    }

    CZQCMDatasource layers{
        {{.field = "Name", .type = TypA}, {.field = "Dicke", .unit = {Unit::Length2, ul2_m}, .decimals = 2}},
        dstVariantArray};
};

TEST_F(Table, StoresBaseUnitsAndShowsDisplayUnits) {
    // The column is found regardless of case, and the point is accepted as decimal sign although
    // the value is shown with a comma.
    EXPECT_TRUE(layers.setValueColRow("dicke", 0, "1.5"));
    EXPECT_EQ(layers.ValueNoConv(1, 0), Variant(1500.0F));
    EXPECT_THAT(layers.GetRowValues(0), ElementsAre("Putz", "1,50"));
}

// An asterisk marks a value that did not fit its field. It is passed over silently and emptied in
// the caller's row, while text that is no number is reported.
TEST_F(Table, BadInputAndOverflowMarkersWriteNothing) {
    layers.setValueColRow(1, 0, "*");
    RowValues marked{"*", {}};
    EXPECT_EQ(layers.SetRowValues(0, marked, false), noRow);
    EXPECT_THAT(marked, ElementsAre(Variant(), Variant()));
    EXPECT_EQ(ui().shown(), "");

    EXPECT_FALSE(layers.setValueColRow(1, 0, "dick"));
    // One bad value rejects the whole row, so "Gips" is not written either, and the variant that
    // may add a row adds none.
    EXPECT_EQ(layers.SetRowValues(0, {"Gips", "dick"}, false), noRow);
    EXPECT_EQ(layers.SetRowValues(0, {"Gips", "dick"}, true), noRow);
    EXPECT_EQ(ui().errors.size(), 3U);
    EXPECT_THAT(ui().shown(), HasText("Eingabe/Value: 'dick'\r\nFeld/Spaltenname: 'Dicke'"));
    EXPECT_EQ(layers.GetCountRows(), 3);
    EXPECT_THAT(layers.GetVariantArray().front(), ElementsAre("Putz", 15.0F));
}

TEST_F(Table, WrongRowsAndColumnsAreReported) {
    EXPECT_TRUE(layers.ValueColRow(0).isEmpty());
    EXPECT_TRUE(layers.ValueColRow(0, 3).isEmpty());
    EXPECT_TRUE(layers.ValueNoConv(7, 0).isEmpty());
    EXPECT_TRUE(layers.ValueNoConv("Farbe", 0).isEmpty());
    EXPECT_TRUE(layers.GetRowValues(3).empty());
    EXPECT_FALSE(layers.DeleteRow(3));
    layers.SetVariantArray({{"zu schmal"}});
    layers.SetCountCols(0);
    // One report for each of the eight calls, none of which throws or changes the table.
    EXPECT_EQ(ui().errors.size(), 8U);
    EXPECT_THAT(names(), ElementsAre("Putz", "Ziegel", "Dämmung"));
}

TEST_F(Table, AppendingAndDeletingKeepTheShownOrder) {
    layers.Sort("Dicke");
    // New rows go to the end of the shown order, whatever their value: 0 would belong in front,
    // but the answer is row 3.
    EXPECT_EQ(layers.SetRowValues(noRow, {"Folie", "0"}, true), 3);
    EXPECT_EQ(layers.SetRowValues(noRow, {{}, "0,05"}, true), 4);
    // A shorter row writes the columns it has, so the thickness of 50 stays.
    EXPECT_EQ(layers.SetRowValues(4, {"Luft"}, false), 4);
    // Row 2 is meant as shown. That is Ziegel, the thickest, and not the third row stored.
    EXPECT_TRUE(layers.DeleteRow(2));
    EXPECT_THAT(names(), ElementsAre("Putz", "Dämmung", "Folie", "Luft"));

    // Sorts again by the column chosen before, which now puts the added rows in place: 0, 15, 50,
    // 120.
    layers.Sort();
    EXPECT_THAT(names(), ElementsAre("Folie", "Putz", "Luft", "Dämmung"));
    // Case does not matter in the search, umlauts included, and the answer is again a shown row.
    EXPECT_EQ(layers.FindVariantArray({0}, {"DÄMMUNG"}), 3);
    EXPECT_EQ(layers.SearchSpecRow("Dicke", ssrMax), 3);
    layers.SetActualRow(2);
    EXPECT_EQ(layers.GetActualRow(), 2);

    // An empty name drops the sorting and brings back the stored order.
    layers.Sort("");
    EXPECT_THAT(names(), ElementsAre("Putz", "Dämmung", "Folie", "Luft"));
    EXPECT_EQ(ui().shown(), "");
}

// Each call gives a stored row and its shown position. Position 2 is still open at the first end,
// so the order is refused and the old one stays.
TEST_F(Table, AnIncompleteHandMadeOrderIsRefused) {
    layers.BeginnSelfMadeSort();
    layers.SetRowSelfMadeSort(2, 0);
    layers.SetRowSelfMadeSort(0, 1);
    layers.EndSelfMadeSort();
    EXPECT_THAT(ui().shown(), HasText("Für die Zeile 2"));
    EXPECT_THAT(names(), ElementsAre("Putz", "Ziegel", "Dämmung"));

    // The refused attempt has kept its two entries, so the missing one is enough.
    layers.SetRowSelfMadeSort(1, 2);
    layers.EndSelfMadeSort();
    EXPECT_THAT(names(), ElementsAre("Dämmung", "Putz", "Ziegel"));

    // A hand-made order has no keys to sort by again, and says so.
    ui().errors.clear();
    layers.Sort();
    EXPECT_THAT(ui().shown(), HasText("vIndexCol hat einen nicht korrekten Datentyp."));
    EXPECT_THAT(names(), ElementsAre("Dämmung", "Putz", "Ziegel"));
}

TEST_F(Table, GoesThroughXmlInShownOrder) {
    corelib::CZqXml xml(100);
    layers.WriteToZqXML(xml, "Wand/Schichten");
    layers.setVA(1, 0, 12.5F);
    layers.Sort("Name");
    // Writing to the same path again replaces the rows there, since reading finds three and not
    // six.
    layers.WriteToZqXML(xml, "Wand/Schichten");
    layers.InitVariantArray(0);

    ASSERT_TRUE(layers.ReadFromZqXML(xml, "Wand/Schichten"));
    EXPECT_THAT(names(), ElementsAre("Dämmung", "Putz", "Ziegel"));
    // Putz is now in row 1 with its changed value, so the order shown when writing has become the
    // order read.
    EXPECT_EQ(layers.VA(1, 1), Variant(12.5));

    const QString before = xml.XML();
    layers.ChangeFieldColName(1, " ");
    // A column without a name cannot be written, and the check comes before any change to the
    // document.
    layers.WriteToZqXML(xml, "Wand/Schichten");
    EXPECT_THAT(ui().shown(), HasText("Die Spalte 1 hat keinen Namen"));
    EXPECT_EQ(xml.XML(), before);
}

TEST_F(Table, HeaderRowsLastUntilTheColumnsAreMadeAnew) {
    layers.SetHeaderCountRows(1);
    layers.SetHeaderCaption(1, 0, "Dicke");
    // Adding a header row keeps the captions already set.
    layers.SetHeaderCountRows(2);
    layers.SetHeaderJoinCol(1, 1, -1);
    EXPECT_EQ(layers.GetHeaderCaption(1, 0), "Dicke");
    EXPECT_EQ(layers.GetHeaderJoinCol(1, 1), -1);
    // The count is the same as before, but setting it makes the columns anew and drops the header
    // rows. Asking for a caption then reports the overflow and gives an empty text.
    layers.SetCountCols(2);
    EXPECT_EQ(layers.GetHeaderCaption(1, 0), "");
    EXPECT_THAT(ui().shown(), HasText("Überlauf beim Array mit den Headern"));
}

TEST(Variables, AreCopiedComparedAndKeptInXml) {
    CZQCMDatasource form;
    form.SetControls({{"zqAn", {{.field = "bAn", .type = TypB}}},
                      {"zqTag", {{.field = "dTag", .type = TypD}}},
                      {"zqAnzahl", {{.field = "nAnzahl", .type = TypI, .min = 2}}}},
                     dstVar);
    EXPECT_FALSE(form.HasRows() || form.IsBoundWithDS());
    // Without a column the value goes to the first one, here bAn.
    form.setValue(true);
    form.setValueColRow("dTag", currentRow, "24.12.2004");
    const DatasourcePtr saved = form.Copy();

    corelib::CZqXml xml(100);
    form.WriteToZqXML(xml, "Eingaben");
    // A read that finds nothing answers false and still resets the values, which is why bAn
    // differs from the copy afterwards.
    EXPECT_FALSE(form.ReadFromZqXML(xml, "Fehlt"));
    EXPECT_FALSE(form.CompareCol(*saved, "bAn"));
    EXPECT_TRUE(form.ReadFromZqXML(xml, "Eingaben"));
    EXPECT_TRUE(form.CompareCol(*saved, "bAn"));
    // nAnzahl was not set and shows 2, its smallest allowed value.
    EXPECT_THAT(form.GetRowValues(currentRow), ElementsAre(true, "24.12.2004", "2"));
    EXPECT_EQ(ui().shown(), "");
}

TEST(Variables, ConversionsReportTheirFailuresAndAnswerEmpty) {
    CZQCMDatasource form({{.field = "fDicke", .unit = {Unit::Length1, ul1_mm}, .decimals = 1}}, dstVar);
    EXPECT_EQ(form.UnFormatData(0, "2.5"), Variant(0.0025F));
    // Shown in millimetres the value would be a thousand times larger and leave the float range.
    // It is answered with 0 and without a report.
    EXPECT_EQ(form.FormatData(0, 3e38F), Variant("0"));
    EXPECT_EQ(ui().shown(), "");

    EXPECT_TRUE(form.UnFormatData(0, "").isEmpty());
    EXPECT_THAT(ui().shown(), HasText("CZQCMDatasource->UnFormatData: "));
    EXPECT_THAT(ui().shown(), HasText("Feld/Spaltenname: 'fDicke'"));
    ui().errors.clear();
    // The form has one column, number 0. Both conversions report column 1 and answer empty, while
    // GetErrorString throws.
    EXPECT_TRUE(form.FormatData(1, 1).isEmpty());
    EXPECT_EQ(form.FormatInput(1, "1"), Variant(""));
    EXPECT_EQ(ui().errors.size(), 2U);
    EXPECT_THAT(ui().shown(), HasText("CZQCMDatasource->FormatInput: "));
    EXPECT_THROW(form.GetErrorString(1), core::Error);
}

TEST(Unbound, TheOwnerIsAskedOncePerRowAndSeesStoredValues) {
    CZQCMDatasource source({{.type = TypA}, {.unit = {Unit::Power, up_kw}, .decimals = 1}, {.type = TypI}});
    source.SetDSConst(0, "Kessel");
    source.SetDSUnbound(1);
    source.SetDSUnbound(2);
    std::vector<RowValues> seen;
    // The row arrives with its constant already filled in. The owner supplies stored units, so
    // 2500 is shown as 2,5 kW.
    QObject::connect(&source, &CZQCMDatasource::UnboundDataGet, [&](int row, RowValues& values) {
        seen.push_back(values);
        values[1] = 2500;
        values[2] = row;
    });
    QObject::connect(&source, &CZQCMDatasource::UnboundDataSet,
                     [&](int, RowValues& values) { seen.push_back(values); });

    EXPECT_THAT(source.GetRowValues(4), ElementsAre("Kessel", "2,5", "4"));
    EXPECT_EQ(source.SetRowValues(4, {{}, {}, "3"}, false), 4);
    // Two columns are unbound but the owner was asked once. When writing, it gets the converted 3
    // and empty values for the columns left out.
    EXPECT_THAT(seen, ElementsAre(RowValues{"Kessel", {}, {}}, RowValues{{}, {}, 3.0F}));
}

TEST(Sorting, FollowsTheAlphabetWithNumbersFirst) {
    // B and b are equal, as case is ignored. The exchange of rows 0 and 2 brings A forward and
    // leaves B behind b.
    EXPECT_THAT(sortedRows({{"B", "b", "A"}}, 3), ElementsAre(2, 1, 0));
    // Numbers come first by size, then texts with Öl sorted among the O words, before Zarge.
    EXPECT_THAT(sortedRows({{"Zarge", "Öl", 12, "außen", 3.5}}, 5), ElementsAre(4, 2, 3, 1, 0));
}

TEST(Sorting, LeavesTiesWhereAnExchangeSortDoes) {
    const std::vector<RowValues> pools = {
        {1, 2, 3}, {1, 2, 3, 4, 5, 6, 7, 8}, {"a", "A", "b", "", {}}, {-1, 0.5, 0, {}, "", "x", Variant::null()}};
    const ValueComparer compare;
    // A fixed seed gives the same rounds in each run, so a failing round number can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const RowValues& pool = pools[round % pools.size()];
        // From 0 to 39 rows out of small pools, which makes ties frequent and includes the empty
        // list.
        const int count = static_cast<int>(random() % 40);
        std::vector<KeyColumn> keys(1 + random() % 2);
        for (KeyColumn& key : keys)
            for (int row = 0; row < count; ++row)
                key.append(pool[random() % pool.size()]);

        std::vector<int> expected(count);
        std::iota(expected.begin(), expected.end(), 0);
        // The reference: each place is compared with all later ones and swapped at once if larger.
        // This does not keep equal rows in their original order, so a stable sort would give other
        // results.
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j) {
                const int first = compare(keys.front()[expected[i]], keys.front()[expected[j]]);
                // The second key decides when the first is equal. With one key column front and
                // back are the same, and the tie remains.
                if ((first != 0 ? first : compare(keys.back()[expected[i]], keys.back()[expected[j]])) > 0)
                    std::swap(expected[i], expected[j]);
            }
        ASSERT_EQ(sortedRows(keys, count), expected) << "round " << round;
    }
}

}  // namespace
}  // namespace datalink
