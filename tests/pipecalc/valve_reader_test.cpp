/*
 * Imports valve data files into a catalogue and checks the stored rows, the progress events and
 * the refusals. A file is a run of lines, each a record type and values split by semicolons, and a
 * line belongs to the parent lines above it: 010 maker, 100 main group, 110 product, 700 nominal
 * size, 710 type data. Each test starts from a new catalogue that already holds the sample valves,
 * and a refused file must leave the catalogue as it was.
 */
#include "corehub/database/container.h"
#include "pipecalc/first_start.h"
#include "pipecalc/vdi/sample_valves.h"
#include "pipecalc/vdi/valve_reader.h"
#include "platform/core/files.h"
#include "support/support.h"

#include <gtest/gtest.h>

using namespace pipecalc;
using testing_support::errorOf;
using testing_support::tempPath;

namespace {

// One call of the import's callback. The fields stand in the order of the callback's arguments,
// since import() fills them by position.
struct Event {
    QString maker;
    int indexHI;
    QString textHI;
    int indexHII;
    QString textHII;
    int line;

    bool operator==(const Event&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Event;
// without it a failed comparison prints raw bytes.
void PrintTo(const Event& event, std::ostream* stream) {
    *stream << event.maker.toStdString() << ' ' << event.indexHI << ' ' << event.textHI.toStdString() << ' '
            << event.indexHII << ' ' << event.textHII.toStdString() << ' ' << event.line;
}

class ValveImport : public testing::Test {
protected:
    ValveImport() {
        // Without a table list the new catalogue comes filled with the sample valves, so counts
        // taken before an import are not zero.
        createCatalogue(path);
        connection = container.getZqProjectConnection(path);
        catalogue.emplace(*connection);
    }

    /// Imports `content` as maker "Bei" and keeps the events.
    void import(const QByteArray& content) {
        const QString file = tempPath("import.tga");
        core::writeFile(file, content);
        events.clear();
        readVDI(*connection, file, sampleMaker, [this](auto&&... values) { events.push_back({values...}); });
    }

    // Sizes of twelve tables in a fixed order, compared before and after an import to see whether
    // rows were added or lost.
    std::vector<std::size_t> rowCounts() const {
        return {catalogue->makers.read().size(),     catalogue->mainGroups.read().size(),
                catalogue->products.read().size(),   catalogue->productVectors.read().size(),
                catalogue->variants.read().size(),   catalogue->valveBasics.read().size(),
                catalogue->typeA.read().size(),      catalogue->typeB.read().size(),
                catalogue->typeC.read().size(),      catalogue->typeD.read().size(),
                catalogue->tgaNumbers.read().size(), catalogue->tgaData.read().size()};
    }

    const QString path = tempPath("Katalog_RC.zq3");
    corehub::CZqDbContainer container;
    corehub::ConnectionPtr connection;
    std::optional<ValveCatalogue> catalogue;
    std::vector<Event> events;
};

// Cuts the sample before the semicolon that ends the third value of its last 710.01 line. The
// offset of 8 skips the line break and "710.01;", and the three nested searches step over one
// value each, so the line ends as 710.01;a;b;c and its fourth value is missing.
QByteArray sampleCutInItsLastTypeALine() {
    const QByteArray sample = sampleValveFile();
    const qsizetype last = sample.lastIndexOf("\n710.01;");
    return sample.left(sample.indexOf(';', sample.indexOf(';', sample.indexOf(';', last + 8) + 1) + 1));
}

// Counts from 1: an offset before the first line break gives 1, and one just behind a break gives
// the next line.
int lineOf(const QByteArray& content, qsizetype offset) {
    return static_cast<int>(content.left(offset).count('\n')) + 1;
}

}  // namespace

TEST_F(ValveImport, ANewCatalogueHoldsTheSampleValves) {
    const std::vector<VdiMaker> makers = catalogue->makers.read();
    ASSERT_EQ(makers.size(), 1U);
    EXPECT_EQ(makers[0].HsKurz, "Bei");
    EXPECT_EQ(makers[0].Name, "Beispielarmaturen (erfunden)");
    EXPECT_EQ(makers[0].Datum, "01012024");
    EXPECT_TRUE(makers[0].Bemerkung.contains("erfunden", Qt::CaseInsensitive) ||
                makers[0].Bemerkung.contains("Erfundene"));
    EXPECT_EQ(catalogue->mainGroups.read().size(), 3U);
    EXPECT_EQ(catalogue->products.read().size(), 11U);
    std::set<std::int32_t> types;
    for (const VdiValveBasics& valve : catalogue->valveBasics.read())
        types.insert(valve.ArmaTyp);
    EXPECT_EQ(types.size(), 11U);
    const std::optional<VdiValveBasics> evs = catalogue->basics({"Bei", 1, 1}, 1);
    ASSERT_TRUE(evs);
    EXPECT_FLOAT_EQ(evs->DN, 0.015F);
    EXPECT_FLOAT_EQ(evs->kvs, 1.0F / 3600);
    EXPECT_FLOAT_EQ(evs->Diff, 100000);

    const std::vector<std::size_t> before = rowCounts();
    import(sampleValveFile());
    // Importing the same maker again replaces its rows; if it added to them, the counts would
    // grow.
    EXPECT_EQ(rowCounts(), before);
}

TEST_F(ValveImport, CompletesThePresettingsOfAThermostaticValve) {
    import(sampleValveFile());
    const std::vector<VdiTypeDataA> rows = catalogue->typeA.read({"Bei", 2, 1, 2});
    ASSERT_EQ(rows.size(), 22U);
    const auto found =
        std::ranges::find_if(rows, [](const VdiTypeDataA& row) { return row.RegDiff == 2 && row.FEinstA == 2.5F; });
    ASSERT_NE(found, rows.end());
    EXPECT_NEAR(found->kv * 3600, 0.24, 1e-6);
    EXPECT_TRUE(found->EinstA.isEmpty());
    EXPECT_EQ(rows.front().id.Index, 1);
    EXPECT_EQ(rows.front().RegDiff, 1);  // numbered by curve, then by setting
    EXPECT_EQ(rows.back().id.Index, 22);
    EXPECT_EQ(rows.back().FEinstA, 6);

    std::vector<Event> completed;
    // A negative line marks an event that belongs to no line of the file; the whole sample gives
    // one such event, for the presettings that were filled in.
    std::ranges::copy_if(events, std::back_inserter(completed), [](const Event& event) { return event.line < 0; });
    EXPECT_EQ(completed, (std::vector<Event>{{"Bei", 2, "2/1", 10, "12", -1}}));
    EXPECT_EQ(events.front(), (Event{"Bei", 1, "Einrohr-Armaturen", 1, "EVS", 3}));

    // A second pass finds nothing to add.
    ValveCatalogue again(*connection);
    // The reader gets no file name because nothing is read here: only the grouping runs over the
    // stored rows, and any event it sent would fail the test.
    Rc_VDIo_3805_Read_t_ reader("", "Bei", again, [](auto&&...) { FAIL(); });
    RcVdiODA_710_t_::groupRowsByKey(reader);
    EXPECT_EQ(catalogue->typeA.read({"Bei", 2, 1, 2}).size(), 22U);
}

TEST_F(ValveImport, ABadFileChangesNothing) {
    const QByteArray sample = sampleValveFile();
    const QByteArray head = "010;1;Test;;\n100;2;Heizk\xF6rperarmaturen\n110;1;TV\n";
    const QByteArray cut = sampleCutInItsLastTypeALine();
    struct Case {
        QByteArray content;
        QString message;
    };
    const std::vector<Case> cases{
        {head + "160;1;x;" + QByteArray("0;").repeated(59) + "0\n200;1;y\n800;" +
             "020101010000000000000000000000000100;;\n700;1;15;1.0;1000;1\n710.01;1;2;;1;0;0;0.1;0\n"
             "700;2;15;1,6;1000;1\n",
         "VdiOReadError: Wrong number format in line: 9 at position: 3"},
        {"010;1;BSP;Beispiel GmbH;01012024\n", "VdiOReadError: Wrong value in line: 1 at position: 3"},
        {cut, QString("VdiOReadError: Wrong value in line: %1 at position: 4").arg(lineOf(cut, cut.size()))},
        {"", "VdiOReadError: Unknown record type in line: 1 at position: 1"},
        {head + "710.01;1;2;;1;0;0;0.1;0\n", "VdiOReadError: Wrong record order in line: 4 at position: 1"},
        {"100;1;x\n", "VdiOReadError: Wrong record order in line: 1 at position: 1"},
        {head + "110;1;again\n", "VdiOReadError: Duplicate key in line: 4 at position: 1"},
        {head + "700;1;15;1;1000;12\n", "VdiOReadError: Wrong value in line: 4 at position: 5"},
        {head + "700;1;0;1;1000;1\n", "VdiOReadError: Wrong value in line: 4 at position: 2"},
        {head + "700;1;15;1;1000;1\n710.01;1;2;;1;0;0;0;0\n", "VdiOReadError: Wrong value in line: 5 at position: 7"},
        {head + "700;1;15;1;1000;5\n710.02;1;50;;1;0\n100;3;z\n", "VdiOReadError: Missing type data in line: 4"},
        {head + "700;1;15;1;1000;1\n710.01;1;2;;1;0;0;0.1;0\n800;0201;;\n",
         "VdiOReadError: Wrong TGA number in line: 6 at position: 1"},
        {head + "800;020100000000000000000000000000000300;;\n700;1;15;1;1000;11\n",
         "VdiOReadError: Wrong TGA number in line: 4 at position: 1"},
        {head + "800;0301000000000000000000000000000001aa;;\n",
         "VdiOReadError: Wrong TGA number in line: 4 at position: 1"},
        {head + "700;1;15;1;1000;11\n800;0201+1010000000000000000000000000100;;\n",
         "VdiOReadError: Wrong TGA number in line: 5 at position: 1"},
        {head + "710.07;1\n", "VdiOReadError: Unknown record type in line: 4 at position: 1"},
        {head + "123;1\n", "VdiOReadError: Unknown record type in line: 4 at position: 1"},
        {head + "700;1;15;1e3;1000;1\n", "VdiOReadError: Wrong number format in line: 4 at position: 3"},
        {head + "700;1;15;;1000;11\n", "VdiOReadError: Wrong value in line: 4 at position: 3"},
        {head + "700;1;15;1;1" + QByteArray(40, '0') + ";11\n", "VdiOReadError: Wrong value in line: 4 at position: 4"},
        {head + "700;1;15;1;1000", "VdiOReadError: Wrong value in line: 4 at position: 5"},
        {"010;1;B", "VdiOReadError: Wrong value in line: 1 at position: 3"},
        {"010;1;" + QByteArray(31, 'x') + ";;\n", "VdiOReadError: Wrong string format in line: 1 at position: 2"},
    };
    // The file is compared byte for byte, so the fixture's connection is closed first, and each
    // case opens a connection of its own and closes it before the bytes are read.
    connection->close();
    const QByteArray before = core::readFile(path);
    for (const Case& bad : cases) {
        corehub::CZqDbContainer other;
        const corehub::ConnectionPtr open = other.getZqProjectConnection(path);
        const QString file = tempPath("bad.tga");
        core::writeFile(file, bad.content);
        EXPECT_EQ(errorOf([&] { readVDI(*open, file, "Bei", {}); }).description(), bad.message)
            << bad.content.right(60).toStdString();
        open->close();
        EXPECT_EQ(core::readFile(path), before) << bad.message.toStdString();
    }
}

TEST_F(ValveImport, ReportsEveryProductAndEveryThousandLines) {
    import("010;1;x;;\n100;2;Heizk\xF6rperarmaturen\n110;4;TV\n" + QByteArray("600;1;skipped\n").repeated(1200));
    // The file has 1203 lines, so one thousand mark is passed, and its event repeats the product
    // last read. Lines of type 600 are skipped without an error but still count.
    EXPECT_EQ(events, (std::vector<Event>{{"Bei", 2, QString::fromUtf8("Heizkörperarmaturen"), 4, "TV", 3},
                                          {"Bei", 2, QString::fromUtf8("Heizkörperarmaturen"), 4, "TV", 1000}}));
}

TEST_F(ValveImport, TakesLinesWithoutVectorsAndAFileWithoutAFinalLineBreak) {
    import("010;1;Kurz;;\n100;2;x\n110;1;TV\n160;1;ohne\n200;1;\n700;1;15;1;1000;11\n"
           "800;020101010000000000000000000000000100;;");
    EXPECT_EQ(catalogue->productVectors.read({"Bei", 2, 1}).size(), 1U);
    EXPECT_EQ(catalogue->tgaData.read({"Bei", 2, 1}).front().Text, "");
    // The sample's maker had a date; the empty one shows that the import replaced the maker's row.
    EXPECT_EQ(catalogue->makers.read().front().Datum, "");
}

TEST_F(ValveImport, AMissingFileCannotBeOpened) {
    EXPECT_EQ(errorOf([&] { readVDI(*connection, tempPath("none.tga"), "Bei", {}); }).description(),
              "couldn't open file");
    // The comma operator runs import() first, which leaves import.tga on disk, so the second call
    // fails for the blank maker and not for a missing file.
    EXPECT_EQ(
        errorOf([&] { import("010;1;x;;\n"), readVDI(*connection, tempPath("import.tga"), " ", {}); }).description(),
        "VdiOReadError: Herst is empty");
}

TEST_F(ValveImport, ADamagedFileIsRefusedWholeWithItsNameAndPlace) {
    const QByteArray sample = sampleValveFile();
    const auto cutAt = [&](double share) { return sample.left(static_cast<qsizetype>(sample.size() * share)); };
    QByteArray nul = sample;
    // Replaces the m, at offset 4, with a zero byte; QByteArray keeps its length, so the text does
    // not end there.
    nul[nul.indexOf("Thermostatkopf") + 4] = '\0';
    QByteArray flipped = sample;
    flipped[flipped.indexOf("Heizk")] ^= 0x40;  // "H" becomes a control character
    struct Case {
        QByteArray content;
        QString message;
    };
    // Both cuts end inside a line of vector values, which is either left out whole or given whole.
    const std::vector<Case> cases{
        {cutAt(0.1), "VdiOReadError: Vector cut short in line: 14 at position: 25"},
        {cutAt(0.5), "VdiOReadError: Vector cut short in line: 68 at position: 62"},
        {nul, "VdiOReadError: Wrong character in line: 4 at position: 2"},
        {flipped, "VdiOReadError: Wrong character in line: 12 at position: 2"},
    };
    const QString file = tempPath("Beispiel_kaputt.tga");
    const std::vector<std::size_t> before = rowCounts();
    for (const Case& damaged : cases) {
        core::writeFile(file, damaged.content);
        try {
            readVDI(*connection, file, sampleMaker, {});
            ADD_FAILURE() << "taken: " << damaged.message.toStdString();
        } catch (const VdiFileRefusal& refusal) {
            EXPECT_EQ(refusal.description(), damaged.message);
            EXPECT_TRUE(refusal.text().startsWith("Die Datei 'Beispiel_kaputt.tga'")) << refusal.text().toStdString();
            // Turns the place in the technical message into the wording of the German one: "14 at
            // position: 25" becomes "14, Position 25".
            const QString place =
                refusal.description().section("in line: ", 1).replace(" at position: ", ", Position ");
            EXPECT_TRUE(refusal.text().contains("Zeile " + place + ": ")) << refusal.text().toStdString();
            EXPECT_TRUE(refusal.text().endsWith("Der Katalog bleibt, wie er war."));
        }
        EXPECT_EQ(rowCounts(), before);
    }
}

TEST_F(ValveImport, ALineOutOfOrderNamesTheLineItLacks) {
    const QByteArray head = "010;1;Test;;\n100;2;x\n";
    const QString file = tempPath("order.tga");
    // Each case leaves out one parent: 010 above 100, 100 above 110, 110 above 800 and 700 above
    // 710.01. The text must name the absent line, which the position alone does not tell.
    for (const auto& [content, lacking] : std::vector<std::pair<QByteArray, QString>>{
             {"100;1;x\n", "Zeile 1, Position 1: Über der Zeile fehlt die Zeile 010 des Herstellers."},
             {"010;1;Test;;\n110;1;x\n", "Zeile 2, Position 1: Über der Zeile fehlt die Zeile 100 ihrer Hauptgruppe."},
             {head + "800;020100000000000000000000000000000100;;\n",
              "Zeile 3, Position 1: Über der Zeile fehlt die Zeile 110 ihres Produkts."},
             {head + "110;1;TV\n710.01;1;2;;1;0;0;0.1;0\n",
              "Zeile 4, Position 1: Über der Zeile fehlt die Zeile 700 ihrer Nennweite."}}) {
        core::writeFile(file, content);
        try {
            readVDI(*connection, file, sampleMaker, {});
            ADD_FAILURE() << lacking.toStdString();
        } catch (const VdiFileRefusal& refusal) {
            EXPECT_TRUE(refusal.text().contains(lacking)) << refusal.text().toStdString();
        }
    }
}
