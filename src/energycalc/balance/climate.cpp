/*
 * Loads the climate table from the program's resources on first use and answers lookups by zone,
 * exposure and tilt class. `readClimate` cuts the text into lines, `readLine` takes each apart
 * through `Line` and stores its monthly values, and `climate()` keeps the result until the program
 * ends. The lookups return references into that one table, so callers neither own nor change it. A
 * malformed line throws out of the lookup that started the loading.
 */
#include "energycalc/balance/climate.h"

#include "corelib/errors/exception.h"

#include <QFile>
#include <QStringList>

namespace energycalc {
namespace {

constexpr int exposureCount = 9;

// An empty optional means that no line gave the values, which keeps a gap apart from a value of
// zero.
struct Zone {
    std::optional<Monthly> temperatures;
    std::array<std::array<std::optional<Monthly>, tiltClassCount>, exposureCount> irradiance;
};

using Climate = std::array<Zone, EvZone_LAST>;

/// The words of one line of the file.
class Line {
public:
    explicit Line(const QString& text) : text_(text), words_(text.split(u' ', Qt::SkipEmptyParts)) {}

    QString word() {
        require(!words_.isEmpty());
        return words_.takeFirst();
    }
    int indexIn(const QStringList& names, const QString& name) const {
        require(names.contains(name));
        return static_cast<int>(names.indexOf(name));
    }
    double number() {
        bool ok = false;
        const double value = word().toDouble(&ok);
        require(ok);
        return value;
    }
    // Has to be read last: words left over after the final month make the line malformed.
    Monthly months() {
        Monthly values;
        for (double& value : values)
            value = number();
        require(words_.isEmpty());
        return values;
    }
    void require(bool condition) const {
        if (!condition)
            throw core::Error("Fehlerhafte Zeile in den Klimadaten: " + text_);
    }

private:
    QString text_;
    QStringList words_;
};

void readLine(Line line, Climate& climate) {
    static const QStringList quantities{"temperature", "irradiance"};
    // In the order of `Exposure`, because the position found here is the index that `irradiance`
    // later takes from the enumerator: "SE" stands at 2, as does `Exposure::SouthEast`.
    static const QStringList exposures{"H", "S", "SE", "SW", "E", "W", "NW", "NE", "N"};
    static const QStringList tilts{"30", "45", "60", "90"};

    const bool isTemperature = line.indexIn(quantities, line.word()) == 0;
    const double number = line.number();
    // Checked before the cast, since a negative or too large number would index outside the array.
    // NaN fails the comparison too.
    line.require(number >= 0 && number < static_cast<double>(climate.size()));
    Zone& zone = climate[static_cast<std::size_t>(number)];
    if (isTemperature) {
        zone.temperatures = line.months();
        return;
    }
    const QString directions = line.word();
    const QString tilt = line.word();
    const int tiltClass = tilt == "0" ? 0 : line.indexIn(tilts, tilt);
    const Monthly values = line.months();
    // One line can serve several directions: "SE,SW" with tilt "45" fills tilt class 1 of both.
    for (const QString& direction : directions.split(u','))
        zone.irradiance[line.indexIn(exposures, direction)][tiltClass] = values;
}

Climate readClimate() {
    QFile file(":/energycalc/climate.txt");
    ZQ_PARANOIA_CHECK(file.open(QIODevice::ReadOnly));
    Climate climate;
    for (const QString& text : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (const QString content = text.section(u'#', 0, 0).trimmed(); !content.isEmpty())
            readLine(Line(content), climate);
    }
    for (Zone& zone : climate) {
        ZQ_CHECK(zone.temperatures.has_value());
        // A horizontal surface has only the first tilt class.
        auto& horizontal = zone.irradiance[static_cast<int>(Exposure::Horizontal)];
        std::fill(horizontal.begin() + 1, horizontal.end(), Monthly());
    }
    // The balance dereferences these values without asking. Filling the horizontal classes above
    // lets them pass too.
    for (const auto& tilts : climate[EvZone_Deutschland].irradiance)
        ZQ_CHECK(std::ranges::all_of(tilts, &std::optional<Monthly>::has_value));
    return climate;
}

const Climate& climate() {
    // Initialised once, even with several threads. If reading throws, the next call tries again.
    static const Climate data = readClimate();
    return data;
}

}  // namespace

Exposure getHimmelsrichtungIndex(ZqHimmelsrichtung_t_ direction) {
    switch (direction) {
    case ZQ_HR_Nord: return Exposure::North;
    case ZQ_HR_NordOst: return Exposure::NorthEast;
    case ZQ_HR_Ost: return Exposure::East;
    case ZQ_HR_SuedOst: return Exposure::SouthEast;
    case ZQ_HR_Sued: return Exposure::South;
    case ZQ_HR_SuedWest: return Exposure::SouthWest;
    case ZQ_HR_West: return Exposure::West;
    case ZQ_HR_NordWest: return Exposure::NorthWest;
    case ZQ_HR_Horizontal: return Exposure::Horizontal;
    default: ZQ_UNREACH("unknown eHimmelsrichtung");
    }
}

int daysOf(int month) {
    static constexpr std::array<int, monthCount> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days.at(month);
}

// 24 h over 1000 W per kW is 0.024, so January gives 0.024 · 31 = 0.744 kWh.
double kilowattHoursPerWatt(int month) {
    return 0.024 * daysOf(month);
}

const Monthly& outsideTemperatures(EvZone_t_ zone) {
    return *climate().at(zone).temperatures;
}

const std::optional<Monthly>& irradiance(EvZone_t_ zone, Exposure exposure, int tiltClass) {
    return climate().at(zone).irradiance.at(static_cast<std::size_t>(exposure)).at(tiltClass);
}

}  // namespace energycalc
