// Conversion of old nets into the calculation object's net.

#include "corehub/database/connection.h"
#include "corelib/errors/exception.h"
#include "pipecalc/catalog/valve_kinds.h"
#include "pipecalc/convert/rdb_reader.h"
#include "pipecalc/objects/elem_list_object.h"
#include "pipecalc/server/calc.h"
#include "pipecalc/server/calc_state.h"

#include <QFileInfo>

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

}  // namespace

void CZqCalc::convert(const QString& sPath, Kind eKind) {
    corelib::entryPoint(0, [&] {
        State& s = state();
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
        numbering.save();
        willConvert(QString(), 0, 0);
    });
}

}  // namespace pipecalc
