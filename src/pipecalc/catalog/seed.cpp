/*
 * Fills the pipe catalogue tables from text resources whose lines start with a tag and separate
 * their cells by ";". Each seeding function reads one resource, binds its records to the
 * connection, and for each line it knows the tag of assigns the fields, converts them to the units
 * of the records and calls `update()`. A bound record is reused from line to line, so a field that
 * is not assigned keeps the value of the line before. Malformed numbers and wrong cell counts
 * throw and end the seeding; lines with another tag are passed over.
 */
#include "pipecalc/catalog/seed.h"

#include "corehub/database/connection.h"
#include "corelib/errors/exception.h"
#include "pipecalc/catalog/component_catalog.h"
#include "pipecalc/catalog/fluid.h"
#include "pipecalc/catalog/pipe_catalog.h"
#include "pipecalc/catalog/strategy.h"
#include "pipecalc/quick/catalogue_tables.h"

#include <QFile>

#include <charconv>
#include <map>
#include <numbers>

namespace pipecalc {
namespace {

// The files give lengths in millimetres and kv per hour; the records hold metres and m³/s.
constexpr double perMillimetre = 0.001;
constexpr double perHour = 1.0 / 3600;

/// The lines of a resource file, without comments, split at ";".
std::vector<QStringList> readLines(const QString& name) {
    QFile file(":/pipecalc/" + name);
    ZQ_PARANOIA_CHECK(file.open(QIODevice::ReadOnly));
    std::vector<QStringList> lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // The "#" counts only in the first column; a line with blanks before it is read as data.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        // Empty cells are kept, so every cell stays at its index and `requireCells` can count
        // them. There is at least one cell, which lets the callers read `cells[0]` unchecked.
        lines.push_back(line.split(u';'));
    }
    return lines;
}

/// A number of the files, which use the point as separator.
double number(const QStringList& cells, int index) {
    // `value()` answers an empty text for an index past the end, which the check below then
    // rejects. The bytes need a variable of their own because `from_chars` works on pointers into
    // them.
    const QByteArray text = cells.value(index).trimmed().toLatin1();
    double value = 0;
    const auto result = std::from_chars(text.constData(), text.constData() + text.size(), value);
    // The whole cell has to be a number: "0,5" stops at the comma and "12mm" at the unit, and both
    // throw rather than pass as 0 or 12.
    if (text.isEmpty() || result.ec != std::errc() || result.ptr != text.constData() + text.size())
        throw core::Error("Fehlerhafte Zeile in den Beispieldaten des Rohrnetzes: " + cells.join(u';'));
    return value;
}

// Scaled as double and narrowed once at the end: "20" becomes 0.02.
float metres(const QStringList& cells, int index) {
    return static_cast<float>(number(cells, index) * perMillimetre);
}

// The count includes the tag and must match exactly, so a surplus ";" in a name is reported
// instead of shifting the cells behind it.
void requireCells(const QStringList& cells, int count) {
    if (cells.size() != count)
        throw core::Error("Fehlerhafte Zeile in den Beispieldaten des Rohrnetzes: " + cells.join(u';'));
}

/// A line "tag;code;name" of a table of codes with names.
template <class Record>
void seedKeyName(Record& record, const QStringList& cells) {
    requireCells(cells, 3);
    record.aKey.Main.assign(cells[1]);
    record.sName.assign(cells[2]);
    record.update();
}

void seedPipes(corehub::CZqConnection& connection) {
    auto& makers = connection.bind<RcBaseRohrHerst_t_>();
    auto& materials = connection.bind<RcBaseRohrMat_t_>();
    auto& series = connection.bind<RcBaseRohrReihe_t_>();
    struct Material {
        double roughness;
        double lambda;
        double density;
        double zeta;
    };
    // The material values that go into each pipe row, by maker and material code joined. The key
    // is the plain text of the cells, so a row must spell both codes just as its material line
    // does, blanks and case included.
    std::map<QString, Material> byCode;
    for (const QStringList& cells : readLines("pipes.txt")) {
        if (cells[0] == "MAKER") {
            seedKeyName(makers, cells);
        } else if (cells[0] == "MATERIAL") {
            requireCells(cells, 8);
            materials.aKey = {cells[1], cells[2]};
            materials.sName.assign(cells[3]);
            materials.update();
            byCode[cells[1] + cells[2]] = {number(cells, 4) * perMillimetre, number(cells, 5), number(cells, 6),
                                           number(cells, 7)};
        } else if (cells[0] == "ROW") {
            requireCells(cells, 6);
            // The material line has to come before its rows in the file; `at` throws for a
            // material not met yet.
            const Material& material = byCode.at(cells[1] + cells[2]);
            const double outer = number(cells, 4) * perMillimetre;
            const double wall = number(cells, 5) * perMillimetre;
            series.aKey = {cells[1], cells[2]};
            series.fDN = metres(cells, 3);
            series.nFlags = 0;
            series.fDa = static_cast<float>(outer);
            series.fS = static_cast<float>(wall);
            // The wall counts on both sides: 22 mm outside with a 1 mm wall leaves 20 mm inside.
            series.fDi = static_cast<float>(outer - 2 * wall);
            // The ring area π·(outer − wall)·wall times the density gives kg per metre. For 22 mm
            // and 1 mm that is π·0.021·0.001 = 0.000066 m², at 8900 kg/m³ about 0.59 kg/m.
            series.fGewicht = static_cast<float>(std::numbers::pi * (outer - wall) * wall * material.density);
            series.fK = static_cast<float>(material.roughness);
            series.fLambda = static_cast<float>(material.lambda);
            series.fZeta = static_cast<float>(material.zeta);
            series.update();
        }
    }
}

void seedInsulation(corehub::CZqConnection& connection) {
    auto& makers = connection.bind<RcBaseDaemmHerst_t_>();
    auto& materials = connection.bind<RcBaseDaemmMat_t_>();
    auto& series = connection.bind<RcBaseDaemmReihe_t_>();
    // Conductivity by maker and material code joined. The file gives it once per material, while
    // the table repeats it in each row, so here too the material line must precede its rows.
    std::map<QString, float> lambdas;
    for (const QStringList& cells : readLines("insulation.txt")) {
        if (cells[0] == "MAKER") {
            seedKeyName(makers, cells);
        } else if (cells[0] == "MATERIAL") {
            requireCells(cells, 5);
            materials.aKey = {cells[1], cells[2]};
            materials.sName.assign(cells[3]);
            materials.fValue = static_cast<float>(number(cells, 4));
            materials.update();
            lambdas[cells[1] + cells[2]] = materials.fValue;
        } else if (cells[0] == "ROW") {
            // Tag, maker, material and pipe size, then the ten thicknesses: 14 cells. None may be
            // left empty, since `metres` throws on an empty cell.
            requireCells(cells, 4 + insulationThicknessCount);
            series.aKey = {cells[1], cells[2]};
            series.fDiameter = metres(cells, 3);
            series.fLambda = lambdas.at(cells[1] + cells[2]);
            for (int i = 0; i < insulationThicknessCount; ++i)
                series.aValues[static_cast<std::size_t>(i)] = metres(cells, 4 + i);
            series.update();
        }
    }
}

// Names and rows are stored independently: no line is looked up from another, so a size row is not
// checked against the products read before it.
void seedComponents(corehub::CZqConnection& connection) {
    auto& makers = connection.bind<RcBaseKompHerst_t_>();
    auto& groups = connection.bind<RcBaseKompGrp_t_>();
    auto& products = connection.bind<RcBaseKompProd_t_>();
    auto& sizes = connection.bind<RcBaseKompNenn_t_>();
    for (const QStringList& cells : readLines("components.txt")) {
        if (cells[0] == "MAKER") {
            seedKeyName(makers, cells);
        } else if (cells[0] == "GROUP") {
            requireCells(cells, 4);
            groups.aKey = {cells[1], cells[2]};
            groups.sName.assign(cells[3]);
            groups.update();
        } else if (cells[0] == "PRODUCT") {
            requireCells(cells, 5);
            products.aKey = {cells[1], cells[2], cells[3]};
            products.sName.assign(cells[4]);
            products.update();
        } else if (cells[0] == "ROW") {
            requireCells(cells, 8);
            sizes.aKey = {cells[1], cells[2], cells[3]};
            sizes.fDN = metres(cells, 4);
            sizes.fZeta = static_cast<float>(number(cells, 5));
            // The drop is stored as the file gives it, so it must be in Pa there already.
            sizes.fDrop = static_cast<float>(number(cells, 6));
            // A kv of 3.6 m³/h is stored as 0.001 m³/s.
            sizes.fKv = static_cast<float>(number(cells, 7) * perHour);
            sizes.update();
        }
    }
}

void seedFluids(corehub::CZqConnection& connection) {
    auto& fluids = connection.bind<RcBaseWaermtr_t_>();
    auto& states = connection.bind<RcBaseWaermZust_t_>();
    for (const QStringList& cells : readLines("fluids.txt")) {
        if (cells[0] == "FLUID") {
            seedKeyName(fluids, cells);
        } else if (cells[0] == "STATE") {
            // Nothing is scaled here, unlike sizes and kv: the file has to hold °C, kg/m³, Pa·s
            // and J/(kg·K). The temperature is part of the key, so each state of a fluid needs its
            // own.
            requireCells(cells, 6);
            states.aKey.Main.assign(cells[1]);
            states.fTemp = static_cast<float>(number(cells, 2));
            states.fRho = static_cast<float>(number(cells, 3));
            states.fEta = static_cast<float>(number(cells, 4));
            states.fCp = static_cast<float>(number(cells, 5));
            states.update();
        }
    }
}

void seedStrategies(corehub::CZqConnection& connection) {
    auto& names = connection.bind<RcBaseStrategie_t_>();
    auto& rows = connection.bind<RcBaseStratReihe_t_>();
    for (const QStringList& cells : readLines("strategies.txt")) {
        if (cells[0] == "STRATEGY") {
            seedKeyName(names, cells);
        } else if (cells[0] == "ROW") {
            requireCells(cells, 7);
            rows.aKey.Main.assign(cells[1]);
            // The size is the one cell converted from millimetres; the four values after it are
            // stored as they stand in the file.
            rows.fDN = metres(cells, 2);
            rows.fR = static_cast<float>(number(cells, 3));
            rows.fW = static_cast<float>(number(cells, 4));
            rows.fWMin = static_cast<float>(number(cells, 5));
            rows.fWMax = static_cast<float>(number(cells, 6));
            rows.update();
        }
    }
}

}  // namespace

// Nothing is read or written until the returned function is called with a connection. The five
// steps share no data, but an exception in one keeps those after it from running.
CataloguePart pipeCataloguePart() {
    return {pipeCatalogueTables(), [](corehub::CZqConnection& connection) {
                seedPipes(connection);
                seedInsulation(connection);
                seedComponents(connection);
                seedFluids(connection);
                seedStrategies(connection);
            }};
}

}  // namespace pipecalc
