/*
 * Pins down the forms a record takes: the blob in its row, the stored description of its table,
 * the values held by its fields, and a line of text. The same record is written once through
 * values and once through a `Line` object, and both must give the bytes in `chunk`. Damaged input
 * is made by altering that chunk or the description directly in SQL, past the recordset. The text
 * tests need no database: they give a record a stream, and the direction passed to `copyStruct`
 * decides whether it is read or written.
 */
#include "corelib/records/buffer.h"
#include "house.h"

#include <sstream>

namespace house {
namespace {

// The description has no parent, and its closing `true` goes with the numeric last key `Nr`, as
// for the walls in the house.
const corehub::TableDef allTypes{"Alles",
                                 {text("Name", 3), int32("Nr")},
                                 {text("Text", 4), single("Single"), int16("Kurz"), flag("Ja"), longText("Lang")},
                                 {},
                                 true};

struct Line : corelib::Record<Line> {
    Line() : Record("Alles") {}
    void copyStruct(CopyDirection direction) override {
        copyVars(direction, 0, Name, Nr, Text, Single, Kurz, Ja);
        // Given `ascIn`, the long text is read by `ascInMarked` but left out by `ascOutMarked`.
        // Its position 6 continues the count of the six fields before it.
        copyVar(Lang, 6, direction, ascIn);
    }
    auto key() const { return std::tie(Name, Nr); }

    Key Name;
    std::uint32_t Nr = 0;
    corelib::ZqFixedString_t_<4> Text;
    float Single = 0;
    std::int16_t Kurz = 0;
    bool Ja = false;
    QString Lang;
};

// In field order: Nr 2, "Tür " as four UTF-16 units with a terminator, 0.35 as a float, -2, true,
// then the long text's length of 4 bytes, followed by "Ö" and its terminator. The name is not in
// the blob.
const QByteArray chunk = QByteArray::fromHex("02000000 5400FC00720020000000 3333B33E FEFF 01 04000000 D6000000");

// Gives an empty array when the table has no row.
QByteArray storedBlob(TestDatabase& db) {
    store::Query row(db.connection->database(), "SELECT OtherFields FROM alles");
    return row.step() ? row.bytes(0).toByteArray() : QByteArray();
}

TEST(RecordFormat, ValuesAndObjectsMakeTheSameBytes) {
    for (const bool cacheMode : {false, true}) {
        TestDatabase db({allTypes});
        // Must be bound before the record is added; otherwise both rounds would write through
        // plain values.
        if (cacheMode)
            db.connection->bind<Line>();
        db.add("Alles", {{"A", 2, "Tür", "0.35", -2, true, "Ö"}});
        EXPECT_EQ(storedBlob(db).toHex(), chunk.toHex());
    }
}

TEST(RecordFormat, ADamagedBlobIsAnError) {
    TestDatabase db({allTypes});
    const RecordsetPtr lines = db.add("Alles", {{"A", 2}});
    // The long text's length starts at byte 21: 4 for Nr, 10 for the text, 4 for the float, 2 for
    // the short and 1 for the flag.
    const auto withLength = [](const char* hex) { return QByteArray(chunk).replace(21, 4, QByteArray::fromHex(hex)); };
    // Cut inside the text, one byte short, one byte too many, then three wrong lengths: all bits
    // set, nearly the largest positive int32, where adding an offset can overflow, and 3, which is
    // no whole number of UTF-16 units.
    for (const QByteArray& blob : {chunk.first(10), chunk.chopped(1), chunk + '\0', withLength("FFFFFFFF"),
                                   withLength("FEFFFF7F"), withLength("03000000")}) {
        store::Query(db.connection->database(), "UPDATE alles SET OtherFields = ?", {blob}).run();
        EXPECT_THAT(errorOf([&] { lines->readBlock(0); }).description(),
                    HasText("Ein Datensatz ihrer Tabelle 'alles' ist beschädigt"))
            << blob.toHex().data();
    }
}

TEST(RecordFormat, TheDescriptionIsRebuiltWhenMissingAndRefusedWhenDamaged) {
    TestDatabase db({allTypes});
    db.add("Alles", {{"A", 2}});
    store::Database& file = db.connection->database();
    file.execute("DELETE FROM ZqTemplate");
    EXPECT_EQ(db.stored("Alles").size(), 1);
    // The one updated row proves that reading has written the deleted description anew. Cut to 40
    // characters or bytes, it is reported as `BadDescription` and not quietly rebuilt.
    EXPECT_EQ(store::Query(file, "UPDATE ZqTemplate SET Template = substr(Template, 1, 40)").run(), 1);
    EXPECT_EQ(codeOf([&] { db.stored("Alles"); }), Code::BadDescription);
}

TEST(RecordFormat, ASchemaTableWithoutPrimaryKeyIsRefusedAndNotDescribed) {
    TestDatabase db({allTypes});
    store::Database& file = db.connection->database();
    file.execute("CREATE TABLE lose (A TEXT PRIMARY KEY, OtherFields BLOB)");
    // The keys are looked up in the companion table ending in _t. This one has no index whatever,
    // while the second has just a UNIQUE one, hence the two different codes.
    file.execute("CREATE TABLE lose_t (A TEXT)");
    file.execute("CREATE TABLE indiziert (A TEXT PRIMARY KEY, OtherFields BLOB)");
    file.execute("CREATE TABLE indiziert_t (A TEXT UNIQUE)");
    for (const auto& [table, code] : {std::pair{"lose", Code::NoKeys}, {"indiziert", Code::NoPrimaryKey}})
        EXPECT_EQ(codeOf([&] { db.connection->getTable(table); }), code) << table;
    // A refused table must leave no description behind that a later opening could take as valid.
    EXPECT_FALSE(store::Query(file, "SELECT 1 FROM ZqTemplate WHERE Name IN ('lose_t', 'indiziert_t')").step());
}

TEST(RecordFormat, ValuesAreConvertedToTheirField) {
    TestDatabase db({allTypes});
    const RecordsetPtr lines = db.table("Alles");
    // The order matters: 70000 does not fit 16 bits, so `Kurz` keeps the 2 set by the case before
    // it. Text is padded or cut to its 4 characters, and reading "1,5" stops at the comma.
    const std::tuple<const char*, core::Variant, core::Variant> cases[] = {
        {"Text", "ab", "ab  "}, {"Text", "abcdefg", "abcd"},     {"Single", "1.5", 1.5F},
        {"Single", "1,5", 1.F}, {"Kurz", 2.5, std::int16_t{2}},  {"Kurz", 70000, std::int16_t{2}},
        {"Ja", "-1", true},     {"Nr", core::Variant::null(), 0}};
    for (const auto& [field, given, held] : cases) {
        lines->setValue(field, given);
        EXPECT_EQ(lines->Value(field), held) << field;
    }
}

TEST(RecordFormat, AnObjectThatDoesNotFitItsTableIsRefused) {
    corehub::TableDef table = allTypes;
    // Text is field 2, counted from 0 with the keys included. The 4 in the message is the length
    // of the object's member, not the 5 of the column.
    table.data[0].size = 5;
    EXPECT_EQ(errorOf([&] { TestDatabase({table}).connection->bind<Line>(); }).description(),
              "MbError: Wrong length in DB-table: Alles, field no./length: 2/4");
    table.data[0] = int32("Text");
    EXPECT_EQ(errorOf([&] { TestDatabase({table}).connection->bind<Line>(); }).description(),
              "MbError: Wrong type in DB-table: Alles, field no.: 2");
}

struct Picture : corelib::Record<Picture> {
    Picture() : Record("Bild") {}
    void copyStruct(CopyDirection direction) override { copyVars(direction, 0, Nr, Data); }
    auto key() const { return std::tie(Nr); }

    std::uint32_t Nr = 0;
    QByteArray Data;
};

TEST(RecordFormat, AByteStreamTravelsInATextLineAsItsLengthAndHexDigits) {
    Picture record;
    record.Nr = 3;
    // The length 4 takes in the zero byte and the quote and leaves off the final "a". As hex
    // digits, neither can be mistaken for the end of the field.
    record.Data = QByteArray("\x00\x7f\xff\"a", 4);
    std::stringstream line;
    // The record is given a pointer, so the stream has to live as long as the record uses it.
    record.setStream(&line);
    record.copyStruct(Picture::ascOutAll);
    EXPECT_EQ(line.str(), "3\t4\t\"007fff22\"\t");

    Picture back;
    back.setStream(&line);
    back.copyStruct(Picture::ascInAll);
    EXPECT_EQ(back.Nr, 3u);
    EXPECT_EQ(back.Data, record.Data);

    // Too few digits, a digit that is none, a negative length, no quotes: each a wrong field format.
    for (const char* text : {"1\t4\t\"00ff\"\t", "1\t2\t\"0g11\"\t", "1\t-2\t\"\"\t", "1\t2\t00ff\t"}) {
        std::stringstream bad(text);
        back.setStream(&bad);
        EXPECT_THAT(errorOf([&] { back.copyStruct(Picture::ascInAll); }).description(), HasText("Wrong field format"))
            << text;
    }
    // The line ends after Nr, which is reported differently from a field that is there but
    // malformed.
    std::stringstream cut("1\t");
    back.setStream(&cut);
    EXPECT_THAT(errorOf([&] { back.copyStruct(Picture::ascInAll); }).description(), HasText("Unexpected end of line"));
}

TEST(RecordFormat, TextLinesAreWrittenAndReadBack) {
    // Gives the record a fresh stream per call. For writing, `text` is empty and the result is the
    // line written; the line number 7 shows up in error messages.
    const auto transfer = [](Line& record, const std::string& text, Line::CopyDirection direction) {
        std::stringstream line(text);
        record.setStream(&line);
        record.setLine(7);
        record.copyStruct(direction);
        return line.str();
    };
    const std::string marked = "\"x  \"\t5\t\"T\xFCr \"\t0.35\t-2\t1\t";
    // The length 3 says where the long text ends, so the quote inside a"b needs no escaping.
    const std::string all = marked + "3\t\"a\"b\"\t";
    Line record;
    transfer(record, all, Line::ascInMarked);
    EXPECT_EQ(record.Text.text(), "Tür ");
    EXPECT_EQ(transfer(record, "", Line::ascOutAll), all);
    EXPECT_EQ(transfer(record, "", Line::ascOutMarked), marked);

    // An empty long text is written as length 0 and read back as such.
    record.Lang.clear();
    const std::string empty = transfer(record, "", Line::ascOutAll);
    EXPECT_EQ(empty, marked + "0\t\"\"\t");
    // Set beforehand, so that an empty result proves that the length 0 was read and not skipped.
    record.Lang = "x";
    transfer(record, empty, Line::ascInAll);
    EXPECT_EQ(record.Lang, "");
    EXPECT_EQ(record.Kurz, -2);
    record.Lang = "a\"b";

    EXPECT_THAT(errorOf([&] { transfer(record, marked, Line::ascInAll); }).description(),
                HasText("Unexpected end of line for DB-table: Allesfound, line: 7"));
    // Positions count from 0: field 5 is the flag `Ja`, and 2 is no value for it.
    EXPECT_THAT(errorOf([&] { transfer(record, R"("x  " 5 "abcd" 1 1 2)", Line::ascInAll); }).description(),
                HasText("line/pos: 7/5"));
}

}  // namespace
}  // namespace house
