#include "corehub/database/connection.h"
#include "corelib/vdi/reader.h"
#include "support/database.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace corelib;
using testing_support::errorOf;
using testing_support::TestDatabase;

namespace {

std::vector<corehub::TableDef> recordTables() {
    std::vector<corehub::TableDef> tables;
    for (const VdiTableLayout& layout : vdiRecordTables("Vdi"))
        tables.push_back({layout.name, layout.keys, layout.data, layout.parent});
    return tables;
}

struct Switches {
    bool zub = true;
    bool with600 = true;
    bool with970 = true;
    bool with960 = true;
};

class TestDb final : public ZqVdiDb_t_ {
public:
    TestDb(corehub::CZqConnection& connection, Switches switches) : switches_(switches) {
        openRSs(
            [&connection](std::unique_ptr<ZqBaseObj_t_> record) { return connection.getCTable(std::move(record)); });
    }
    void openRSs(const Connection& connection) override {
        openRSsKernel("Vdi", connection, step, 24, switches_.zub, switches_.with600, switches_.with970,
                      switches_.with960);
        openRSsProdData("Vdi", connection, step, 24, true, true);
    }

    std::int16_t step = 0;
    std::vector<std::int16_t> steps;

private:
    void showProgress(std::int16_t nStep, std::int16_t) override { steps.push_back(nStep); }
    Switches switches_;
};

/// Keeps the valve lines as they came, and stops where it is told to.
class TestReader final : public Zq_VDI_3805_Read_t_ {
public:
    TestReader(QIODevice& file, ZqVdiDb_t_& db) : Zq_VDI_3805_Read_t_(file, "ABC", &db) {}

    std::vector<std::uint32_t> progress;
    QStringList valveLines;
    std::uint32_t stopAt = 0;

private:
    void readDA_700() override { valveLines << QString("700 in %1/%2").arg(m_lIndexHauptI).arg(m_lIndexHauptII); }
    void readDA_710(std::int32_t subNumber) override { valveLines << QString("710.%1").arg(subNumber); }
    void setProgress(std::uint32_t line) override {
        progress.push_back(line);
        if (line != 0 && line == stopAt)
            stoppRead();
    }
};

const QByteArray sample = "010;1;ABC;Armaturen ABC;01012024;lang;Bemerkung\n"
                          "100;2;1;Heizk\xF6rper\n"
                          "110;1;1;Ventile\n"
                          "200;3;Durchgang\n"
                          "250;4;Art\n"
                          "260;5;Art zwei\n"
                          "360;6;Vektor\n"
                          "200.01;7;8;1.5;f;X\n"
                          "600;1;Regeln;kurz\n"
                          "610;1;a\n"
                          "610;2;b\n"
                          "610;3;c\n"
                          "700;1;15\n"
                          "710.01;1\n"
                          "800;1;001001;Ventil DN 15\n"
                          "810;1;H1;D1;S1;E1;G1;R1\n"
                          "810;2;H2\n"
                          "810;3;H3\n"
                          "900;4;0;Zubeh\xF6r;;;;Kurz\n"
                          "970;9;Geo\n"
                          "970.02;1;;;;;;;;;;;;;;;;;;;;;;7;10;20;30;40\n"
                          "970.03;1;;;;;;;;;;;;;;;;;;;;;;7\n";

class VdiReader : public testing::Test {
protected:
    /// The reader's error, if any.
    std::optional<QString> read(const QByteArray& content, Switches switches = {}, bool articles = true,
                                std::uint32_t stopAt = 0) {
        TestDb db(*database.connection, switches);
        QBuffer file;
        file.setData(content);
        file.open(QIODevice::ReadOnly);
        TestReader reader(file, db);
        reader.stopAt = stopAt;
        try {
            reader.startRead(articles);
        } catch (const core::Error& error) {
            valveLines = reader.valveLines;
            return error.description();
        }
        valveLines = reader.valveLines;
        progress = reader.progress;
        return std::nullopt;
    }

    QStringList rows(const QString& table) const { return database.stored("Vdi" + table); }

    TestDatabase database{recordTables()};
    QStringList valveLines;
    std::vector<std::uint32_t> progress;
};

}  // namespace

TEST_F(VdiReader, StoresEveryLineWithTheContextOfTheLinesAbove) {
    ASSERT_EQ(read(sample), std::nullopt);
    EXPECT_EQ(rows("Hersteller"), QStringList{"ABC|1|ABC|Armaturen ABC|01012024|lang|Bemerkung|0"});
    EXPECT_EQ(rows("ProdHauptII"), QStringList{"ABC|2|1|1|Ventile||||"});
    EXPECT_EQ(rows("ProdVariante"), QStringList{"ABC|2|1|200|3|Durchgang"});
    EXPECT_EQ(rows("Variantenart1"), (QStringList{"ABC|2|1|250|3|4|Art", "ABC|2|1|260|3|5|Art zwei"}));
    EXPECT_EQ(rows("Variantenart2"), QStringList{"ABC|2|1|360|3|6|Vektor"});
    EXPECT_EQ(rows("ProdVarZubQuer"), QStringList{"ABC|2|1|200|3|7|8|1.5|-1|X"});
    EXPECT_EQ(rows("Funktionen"), QStringList{"ABC|2|1|1|Regeln|kurz|a\nb\nc"});
    EXPECT_EQ(rows("ProduktZub"), QStringList{"ABC|4|0|Zubehör||||Kurz|||||0||"});
    EXPECT_EQ(rows("GestaltDaten").size(), 2);
    EXPECT_EQ(rows("GestDatBeg"),
              (QStringList{"ABC|9|2|1|1|10", "ABC|9|2|1|2|20", "ABC|9|2|1|3|30", "ABC|9|2|1|4|40"}));
    EXPECT_EQ(valveLines, (QStringList{"700 in 2/1", "710.1"}));
    EXPECT_EQ(progress, (std::vector<std::uint32_t>{3, 0}));
}

TEST_F(VdiReader, ConsecutiveFunctionsKeepTheirOwnContinuationTexts) {
    const QByteArray head = "010;1;ABC;Armaturen ABC\n100;2;1;Heizk\xF6rper\n110;1;1;Ventile\n";
    ASSERT_EQ(read(head + "600;1;Eins;kurz\n610;1;a\n610;2;b\n600;2;Zwei;kurz\n610;1;c\n"), std::nullopt);
    EXPECT_EQ(rows("Funktionen"), (QStringList{"ABC|2|1|1|Eins|kurz|a\nb", "ABC|2|1|2|Zwei|kurz|c"}));
    // A function without continuation lines before one with them.
    ASSERT_EQ(read(head + "600;1;Eins;kurz\n600;2;Zwei;kurz\n610;1;c\n700;1;15\n"), std::nullopt);
    EXPECT_EQ(rows("Funktionen"), (QStringList{"ABC|2|1|1|Eins|kurz|", "ABC|2|1|2|Zwei|kurz|c"}));
}

TEST_F(VdiReader, KeepsTheArticleNumbersOfAnArticleInItsRow) {
    ASSERT_EQ(read(sample), std::nullopt);
    auto& article = dynamic_cast<ZqBaseVdiDA_800_t_&>(
        *database.connection->getCTable(std::make_unique<ZqBaseVdiDA_800_t_>("Vdi"))->attached());
    article.m_sHerst = "ABC";
    ASSERT_TRUE(article.readBlock(1));
    EXPECT_EQ(article.m_TgaNr.trimmed(), "001001");
    ZqVdiDA_800_t_ copy = article;
    ZqVdiDA_800_t_::ArtikelNo_t_ number;
    QStringList numbers;
    for (bool more = copy.firstArtikelNo(number); more; more = copy.nextArtikelNo(number))
        numbers << QString::number(number.m_lArtNr) + number.m_sHerstNr.trimmed() + number.m_sRem.trimmed();
    EXPECT_EQ(numbers, (QStringList{"1H1R1", "2H2", "3H3"}));
    EXPECT_EQ(number.m_sHerstNr.text().size(), 35);

    ASSERT_EQ(read(sample, {}, false), std::nullopt);
    ASSERT_TRUE(article.readBlock(1));
    EXPECT_FALSE(ZqVdiDA_800_t_(article).firstArtikelNo(number));
}

TEST_F(VdiReader, AFaultLeavesTheTablesAsTheyWere) {
    ASSERT_EQ(read(sample), std::nullopt);
    const QStringList before = rows("Funktionen") + rows("Hersteller") + rows("ProdVariante");
    struct Case {
        QByteArray tail;
        QString message;
    };
    const std::vector<Case> cases{
        {"500.2;1", "VdiReadError: Unknown record type in line: 23 at position: 1"},
        {"720;1", "VdiReadError: Unknown record type in line: 23 at position: 1"},
        {"760;1", "VdiReadError: Unknown record type in line: 23 at position: 1"},
        {"970.5;1", "VdiReadError: Unknown record type in line: 23 at position: 1"},
        {"5000;1", "VdiReadError: Wrong character in line: 23"},
        {"200;100;x", "VdiReadError: Wrong number format in line: 23 at position: 1"},
    };
    for (const Case& fault : cases) {
        EXPECT_EQ(read(sample + fault.tail), fault.message) << fault.tail.constData();
        EXPECT_EQ(rows("Funktionen") + rows("Hersteller") + rows("ProdVariante"), before);
    }
    EXPECT_EQ(read(""), "VdiReadError: Unknown record type in line: 1 at position: 1");
    // A record of kind 610 before any of kind 600 is a fault of the file that the reader's own check catches.
    EXPECT_THAT(read("010;1;ABC\n100;1\n110;1;1;x\n610;1;a"),
                testing::Optional(testing_support::HasText("ZQ_CHECK: ")));
    EXPECT_EQ(read(sample, {}, true, 3), "VdiReadError: Reading of VDI-file terminated by user");
    EXPECT_EQ(rows("Funktionen") + rows("Hersteller") + rows("ProdVariante"), before);
}

TEST_F(VdiReader, ClosedTablesAreSkipped) {
    ASSERT_EQ(read(sample, {.zub = false, .with600 = true, .with970 = false, .with960 = false}), std::nullopt);
    EXPECT_TRUE(rows("ProdVarZubQuer").isEmpty());
    EXPECT_TRUE(rows("GestaltDaten").isEmpty());
    EXPECT_EQ(rows("ProdVariante").size(), 1);
    // Without the function table only the maker is read.
    ASSERT_EQ(read(sample, {.with600 = false}), std::nullopt);
    EXPECT_EQ(rows("Hersteller").size(), 1);
    EXPECT_TRUE(rows("ProdHauptI").isEmpty());
}

TEST(VdiRecords, KeysCompareByTheirFirstFieldsWithoutCase) {
    ZqBaseVdiDA_2_3_4_500_t_ a;
    ZqBaseVdiDA_2_3_4_500_t_ b;
    a.m_sHerst = "abc";
    b.m_sHerst = "ABC";
    a.m_nRecordType = 200;
    b.m_nRecordType = 300;
    EXPECT_EQ(a.compare(b, 3), 0);
    EXPECT_EQ(a.compare(b, 4), -1);
    EXPECT_EQ(a.compare(b, 0), -1);
    b.m_nRecordType = 200;
    b.m_lIndex = 10;
    a.m_lIndex = 2;
    EXPECT_EQ(a.compare(b, 0), -1);  // numbers, not texts
    a.m_sText60 = "other";
    b.m_lIndex = 2;
    EXPECT_EQ(a.compare(b, 0), 0);  // data fields never count
    EXPECT_EQ(ZqBaseVdiDA_2_3_4_550_t_::getTblName(), "ZqBaseVdiDA_2_3_4_550_t_");
    EXPECT_EQ(ZqBaseVdiDA_010_t_("X").getTableName(), "XHersteller");
    ZqBaseVdiDA_010_t_ maker;
    EXPECT_THROW(maker.compare(a, 0), core::Error);
}

TEST(VdiRecords, TablesHaveTheirColumnCounts) {
    std::map<QString, std::size_t> columns;
    for (const VdiTableLayout& table : vdiRecordTables())
        columns[table.name] = table.keys.size() + table.data.size();
    EXPECT_EQ(columns.size(), 24U);
    EXPECT_EQ(columns["Funktionen"], 7U);
    EXPECT_EQ(columns["ZubAuswahl1"], 13U);
    EXPECT_EQ(columns["ProdGeometrie"], 20U);
    EXPECT_EQ(columns["Bilddaten"], 7U);
    EXPECT_EQ(columns["GeoDaten"], 24U);
    EXPECT_EQ(columns["Anschlussdaten"], 27U);
    EXPECT_EQ(columns["GestaltDaten"], 26U);
    EXPECT_EQ(columns["GestDatBeg"], 6U);
    EXPECT_EQ(columns["Materialdaten"], 21U);
}

TEST(VdiRecords, OpeningFollowsTheSwitches) {
    TestDatabase database(recordTables());
    struct Probe final : ZqVdiDb_t_ {
        void openRSs(const Connection&) override {}
        void showProgress(std::int16_t step, std::int16_t) override { steps.push_back(step); }
        void open(const Connection& connection, Switches s) {
            openRSsKernel("Vdi", connection, step, 0, s.zub, s.with600, s.with970, s.with960);
        }
        std::int16_t step = 0;
        std::vector<std::int16_t> steps;
    };
    const auto connection = [&](std::unique_ptr<ZqBaseObj_t_> record) {
        return database.connection->getCTable(std::move(record));
    };
    Probe least;
    least.step = 5;
    least.open(connection, {false, false, false, false});
    EXPECT_EQ(least.steps, (std::vector<std::int16_t>{6, 7, 8, 9, 10, 11, 12}));
    EXPECT_NE(least.m_pDA800, nullptr);
    EXPECT_EQ(least.m_pDA600, nullptr);
    Probe all;
    all.open(connection, {});
    EXPECT_EQ(all.step, 21);
    Probe geometry;
    geometry.open(connection, {false, false, true, false});
    EXPECT_NE(geometry.m_pDA97004, nullptr);
    EXPECT_EQ(geometry.m_pDA920, nullptr);
    // Without a connection the first table fails with a check, after its step was reported.
    Probe unconnected;
    EXPECT_THROW(unconnected.open({}, {}), core::Error);
    EXPECT_EQ(unconnected.steps, std::vector<std::int16_t>{1});
    EXPECT_EQ(unconnected.m_pDA010, nullptr);
}

TEST_F(VdiReader, ALineBeforeTheLineItBelongsUnderIsNamedWithItsParent) {
    ASSERT_EQ(read(sample), std::nullopt);
    const QStringList before = rows("Funktionen") + rows("Hersteller") + rows("TGANr");
    const QByteArray head = "010;1;ABC;Armaturen ABC;01012024;lang;Bemerkung\n100;3;1;Neu\n";
    EXPECT_EQ(read(head + "600;1;Regeln;kurz\n"), "VdiReadError: Wrong RecordSet, no line 110 above it in line: 3");
    EXPECT_EQ(read(head + "110;1;1;x\n100;4;1;y\n800;1;001001;z\n"),
              "VdiReadError: Wrong RecordSet, no line 110 above it in line: 5");
    EXPECT_EQ(rows("Funktionen") + rows("Hersteller") + rows("TGANr"), before);
}
