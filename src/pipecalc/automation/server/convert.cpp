// Conversion of old nets into the calculation object's net.

#include "corehub/database/connection.h"
#include "corelib/errors/exception.h"
#include "pipecalc/automation/convert/rdb_reader.h"
#include "pipecalc/automation/convert/valve_kinds.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/automation/server/calc.h"
#include "pipecalc/automation/server/calc_state.h"
#include "pipecalc/net/module_file.h"
#include "pipecalc/net/net_file.h"

#include "corehub/exchange/old_format.h"
#include "corelib/text/ascii_fields.h"
#include "pipecalc/vdi/valve_reader.h"
#include "platform/core/encoding.h"
#include "platform/core/paths.h"

#include <QFile>
#include <QFileInfo>

#include <fstream>
#include <optional>
#include <sstream>

namespace pipecalc {

namespace {

constexpr QLatin1StringView oldNetSuffix(".rdb");

/// The valve kinds and types of old nets, kept beside the catalogue so that every conversion numbers them alike.
QString valveListsPath(const corehub::CZqConnection& catalogue) {
    const QFileInfo file(catalogue.Datasource());
    return file.absolutePath() + u'/' + file.completeBaseName();
}

/// Collects the valve kinds (maker and product codes) and types of old nets, numbering each as it is first met.
/// The old codes name no product of the current catalogue, so the valves keep catalogue indices 0.
class ValveNumbering {
public:
    explicit ValveNumbering(QString path) : path_(std::move(path)) {
        kinds_.readFile(path_);
        types_.readFile(path_);
    }

    std::optional<RdbValveIndices> operator()(const QString& maker, const QString& product, const QString& type) {
        RcArmaturenTyp_t_ key;
        key.sHerst.assign(maker);
        key.sArt.assign(product);
        key.sTyp.assign(type);
        number(kinds_, static_cast<const RcArmaturenArt_t_&>(key));
        number(types_, key);
        return std::nullopt;
    }

    void save() const {
        kinds_.writeFile(path_);
        types_.writeFile(path_);
    }

private:
    template <class List, class Record>
    static void number(List& list, const Record& key) {
        if (list.find(key))
            return;
        Record added = key;
        added.nNumber = static_cast<std::int32_t>(list.size()) + 1;
        list.insert(added);
    }

    QString path_;
    RcArmaturenArtList_t_ kinds_;
    RcArmaturenTypList_t_ types_;
};

/// The steps of the catalogue conversion: the table filled, the old record type and its format, and where it
/// comes from. Record type 0 reads the dump of the step before again.
struct CatalogueStep {
    int number;
    const char* table;
    int recordType;
    const char* format;
    bool fromValveCatalogue;  ///< the old VDI catalogue, else the old pipe-net catalogue
    bool own;                 ///< a table of the pipe-net catalogue, else of the valve catalogue
};

constexpr int catalogueSteps = 35;

// The twelve pipe-net tables are numbered by the converter from 1 in the order of the new catalogue.
// clang-format off
constexpr CatalogueStep pipeNetSteps[] = {
    {1, "RCC_RohrHerst", 1, "100", false, true},
    {2, "RCC_RohrMaterial", 2, "100", false, true},
    {3, "RCC_RohrReihe", 3, "100", false, true},
    {4, "RCC_DaemmHerst", 4, "100", false, true},
    {5, "RCC_DaemmMat", 5, "100", false, true},
    {6, "RCC_DaemmReihe", 6, "100", false, true},
    {7, "RCC_KompHerst", 7, "100", false, true},
    {8, "RCC_KompGruppe", 8, "100", false, true},
    {9, "RCC_KompProdukt", 9, "100", false, true},
    {10, "RCC_KompNennweite", 10, "100", false, true},
    {11, "RCC_WaermeTraeger", 11, "100", false, true},
    {12, "RCC_WaermeZustand", 12, "100", false, true},
};
// The old catalogue's own valve tables, numbered on by the converter after the pipe-net tables: makers, main groups,
// products, basic data and presettings of valves that came without product data.
constexpr CatalogueStep ownValveSteps[] = {
    {13, "RCC_Hersteller", 13, "100", false, false},
    {14, "RCC_ProdHauptI", 14, "100", false, false},
    {15, "RCC_ProdHauptII", 15, "100", false, false},
    {16, "RCC_Armaturen_Grunddaten", 16, "100", false, false},
    {17, "RCC_Typspezifische_Daten_A", 17, "100", false, false},
};
constexpr CatalogueStep valveSteps[] = {
    {20, "RCC_ProdHauptI", 31100, "100", true, false},
    {21, "RCC_ProdHauptII", 31110, "100", true, false},
    {22, "RCC_ZubehoervektorH", 31160, "100", true, false},
    {23, "RCC_Produktvariante", 31500, "100", true, false},
    {24, "RCC_Variantenart", 31550, "100", true, false},
    {25, "RCC_Zubehoervektor", 31560, "100", true, false},
    {26, "RCC_Armaturen_Grunddaten", 700, "101", true, false},
    {27, "RCC_Typspezifische_Daten_A", 711, "101", true, false},
    {28, "RCC_Typspezifische_Daten_B", 712, "101", true, false},
    {29, "RCC_Typspezifische_Daten_C", 713, "101", true, false},
    {30, "RCC_Typspezifische_Daten_D", 714, "101", true, false},
    {31, "RCC_Zubehoer_f", 715, "101", true, false},
    {32, "RCC_ZubehoervektorTyp", 760, "101", true, false},
    {33, "RCC_TGANr", 31800, "100", true, false},
    {34, "RCC_TGAData", 0, "100", true, false},
    {35, "RCC_Produktzubehoer", 31900, "100", true, false},
};
// clang-format on
constexpr int makerRecordType = 31010;

/// The old VDI catalogue lies in the folder "ha" beside the old catalogue, under the same name.
QString oldValveCataloguePath(const QString& oldCatalogue) {
    const qsizetype cut = std::max(oldCatalogue.lastIndexOf(u'\\'), oldCatalogue.lastIndexOf(u'/'));
    if (cut < 0)
        return QStringLiteral("ha/") + oldCatalogue;
    return oldCatalogue.left(cut + 1) + QStringLiteral("ha") + oldCatalogue.mid(cut);
}

/// Deletes the makers of the dump that the catalogue has already, and lists them in the maker table's log. A dump
/// that cannot be read replaces nobody; the import that follows reports what is wrong with it.
void replaceKnownMakers(corelib::IZqRecordset& makers, const QString& dump) {
    std::ifstream file(dump.toStdString(), std::ios::binary);
    if (!file)
        return;
    bool logged = false;
    try {
        corelib::zq_convert::ZqStrStream_t_ line;
        std::int32_t number = 0;
        while (corelib::zq_convert::convertCurLine(line, file, number, dump)) {
            corelib::zq_convert::skipAsc(line, 1);
            const QString maker = corelib::zq_convert::getZqString(line, 3);
            if (!makers.readBlockOf({maker}))
                continue;
            QFile log(makers.ErrLogPath());
            if (log.open(QIODevice::Append)) {
                if (!logged)
                    log.write("rcc_vdi_valves:\n");
                log.write(("'" + maker + "'\n").toLocal8Bit());
                logged = true;
            }
            makers.del();
        }
    } catch (const core::Error&) {  // NOLINT(bugprone-empty-catch): a broken dump line ends the replacement only
    }
}

/// Notes in the maker table's log why the old catalogue's own valves were left out.
void logSkippedOwnValves(const corelib::IZqRecordset& makers, int step, const char* table, const QString& reason) {
    QFile log(makers.ErrLogPath());
    if (!log.open(QIODevice::Append))
        return;
    log.write(core::toWindows1252(QStringLiteral("rcc_own_valves:\r\nstep %1 of %2, table %3: %4\r\n")
                                      .arg(step)
                                      .arg(catalogueSteps)
                                      .arg(QString::fromLatin1(table), reason)));
}

}  // namespace

void CZqCalc::convertCatalogue(const QString& sPath) {
    State& s = state();
    namespace zc = corehub::zq_convert;
    const QString converter = zc::converterPath(s.frame.paths().ProgPath);
    if (!core::fileExists(converter))
        corelib::ZqExceptionError_t_::sendErrorInfo(
            0, QStringLiteral("the converter of old catalogues is not installed: %1").arg(converter));
    const QString dump = corelib::zq_convert::getTempFile();
    const QString valvePath = oldValveCataloguePath(sPath);
    corehub::CZqConnection& catalogue = *s.catalogue;
    const auto tableOf = [&](const CatalogueStep& step) { return catalogue.getTable(step.table, true); };
    const auto announce = [&](const CatalogueStep& step) {
        willConvert(QString::fromLatin1(step.table), step.number, catalogueSteps);
    };
    const auto dumpOld = [&](const CatalogueStep& step, int recordType) {
        const zc::OldDatabase old{QString::fromLatin1(rcModuleShort), QString::fromLatin1(step.format),
                                  step.fromValveCatalogue ? valvePath : sPath};
        zc::convertOldDbToAsc(s.frame, old, recordType, dump);
    };
    // The step under way, kept by value: the steps of the makers live only inside the transaction.
    std::optional<std::pair<int, const char*>> current;
    const auto convertTable = [&](const CatalogueStep& step) {
        current.emplace(step.number, step.table);
        announce(step);
        dumpOld(step, step.recordType);
        const corelib::RecordsetPtr table = tableOf(step);
        table->clearCache();
        zc::convertAscToNewDb(*table, dump, true);
    };
    try {
        // One transaction: a failing step takes back every table converted before it.
        catalogue.transact([&] {
            for (const CatalogueStep& step : pipeNetSteps) {
                convertTable(step);
            }
            // The own valve tables come whole or not at all, and an old catalogue without them, or with a table
            // that does not read, still has its product data converted.
            try {
                catalogue.transact([&] {
                    for (const CatalogueStep& step : ownValveSteps) {
                        convertTable(step);
                    }
                });
            } catch (const core::Error& error) {
                logSkippedOwnValves(*tableOf(ownValveSteps[0]), current->first, current->second, error.description());
            }
            const CatalogueStep makers{18, "RCC_Hersteller", makerRecordType, "100", true, false};
            current.emplace(makers.number, makers.table);
            announce(makers);
            dumpOld(makers, makerRecordType);
            const corelib::RecordsetPtr makerTable = tableOf(makers);
            replaceKnownMakers(*makerTable, dump);
            const CatalogueStep makersRead{19, "RCC_Hersteller", makerRecordType, "100", true, false};
            current.emplace(makersRead.number, makersRead.table);
            announce(makersRead);
            zc::convertAscToNewDb(*makerTable, dump, true);
            for (const CatalogueStep& step : valveSteps) {
                current.emplace(step.number, step.table);
                announce(step);
                const corelib::RecordsetPtr table = tableOf(step);
                if (step.recordType != 0) {
                    dumpOld(step, step.recordType);
                    table->clearCache();
                }
                zc::convertAscToNewDb(*table, dump, true);
            }
            current.reset();
            // The presettings the old data left out are generated for every maker, as after reading product data.
            ValveCatalogue valves(catalogue);
            for (const VdiMaker& maker : valves.makers.read()) {
                Rc_VDIo_3805_Read_t_ reader({}, maker.HsKurz, valves,
                                            [this](const QString& h, int i1, const QString& t1, int i2,
                                                   const QString& t2,
                                                   int line) { willReadVDI(h, i1, t1, i2, t2, line); });
                RcVdiODA_710_t_::groupRowsByKey(reader);
            }
        });
    } catch (core::Error& error) {
        if (current)
            error.prepend(QStringLiteral("step %1 of %2, table %3: nothing was converted: ")
                              .arg(current->first)
                              .arg(catalogueSteps)
                              .arg(QString::fromLatin1(current->second)));
        throw;
    }
}

void CZqCalc::convert(const QString& sPath, Kind eKind) {
    corelib::entryPoint(0, [&] {
        State& s = state();
        if (eKind == corelib::ZqDbKind_Catalog) {
            convertCatalogue(sPath);
            willConvert(QString(), 0, 0);
            return;
        }
        if (eKind != corelib::ZqDbKind_Project)
            ZQ_UNREACH("unknown eKind");
        const QString path = sPath.endsWith(oldNetSuffix, Qt::CaseInsensitive) ? sPath : sPath + oldNetSuffix;
        if (!QFileInfo(path).isFile())
            corelib::ZqExceptionError_t_::sendErrorInfo(0, QStringLiteral("can't open file: %1").arg(path));
        ZQ_CHECK(s.catalogue);
        ValveNumbering numbering(valveListsPath(*s.catalogue));
        // The old net takes the place of the object's; a file that does not read leaves it empty.
        net_ = std::make_unique<RcNetElemList_t_>();
        auto read = std::make_unique<RcNetElemList_t_>();
        readRdbNetFile(path, *read, std::ref(numbering));
        // Neighbours are resolved as after loading; what the net lacks is the calculation's to report.
        corelib::ZqFrame_t_ findings;
        read->init(&findings, corelib::ZqModulRC);
        net_ = std::move(read);
        // Into the net file that `init` loads, so that the module file opens with the converted net.
        net_->save(s.projectPath + rcNetFileSuffix, rcVersion);
        numbering.save();
        willConvert(QString(), 0, 0);
    });
}

}  // namespace pipecalc
