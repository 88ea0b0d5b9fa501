/*
 * Lets the user choose a climate region and shows the radiation and temperatures that belong to
 * it. The shared base page holds the lists for method and region; whenever one of them changes, or
 * the page is displayed, it checks whether the region is fixed and hands the project's current
 * region to the derived page. One derived page marks the region on two maps and writes a clicked
 * one back to the project, the other fills two read-only tables. The project's eZone is the one
 * place where the choice is kept, so both pages read it from there.
 */
#include "energymod/pages/building/climate_pages.h"

#include "energymod/hub/defaults.h"
#include "energymod/hub/vocabulary.h"
#include "energymod/pages/building/region_map.h"
#include "gridctl/engine/bound_grid.h"
#include "uikit/grid/grid.h"

#include <QEvent>

namespace energymod {
namespace {

using namespace energycalc;
using Col = uikit::GridColumn;

// Orientation and tilt take columns 0 and 1. The index serves both the grid's columns and the
// cells of a row, so a column added in front has to be counted here.
constexpr int firstMonthColumn = 2;
// Written into the cells by irradianceRows, searched for by showRegion and explained in the note
// below the tables, which is why all three use this constant.
constexpr const char* absent = "–";

/// `monthCaptions` off leaves the months' headings empty, for a table that stands under one that names them.
std::vector<Col> monthTable(const QStringList& captions, const Col& month, const QString& title,
                            bool monthCaptions = true) {
    // The months' names are the columns' field names too, and stay so when the captions are left
    // out.
    static const QStringList months{"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    // The widths are shares of the grid's room, so the table fills the page at any width.
    std::vector columns{Col::text(captions[0], {.field = "Orientierung", .locked = true, .width = 63}),
                        Col::text(captions[1], {.field = "Neigung", .locked = true, .width = 46})};
    for (const QString& name : months) {
        // Each month is a copy of the given column with its own field and caption. The reference
        // is used only until the next emplace_back, which may move the columns in memory.
        Col& column = columns.emplace_back(month.under(title));
        column.settings.field = name;
        column.settings.caption = monthCaptions ? name : QString();
    }
    return columns;
}

// Gives one horizontal row and then four tilts for each of eight directions, 33 rows in all. The
// cells are texts, so that a missing value can be shown as a dash.
std::vector<datalink::RowValues> irradianceRows(EvZone_t_ region) {
    static const std::pair<const char*, ZqHimmelsrichtung_t_> directions[]{
        {"Süd", ZQ_HR_Sued},  {"Süd-Ost", ZQ_HR_SuedOst},    {"Süd-West", ZQ_HR_SuedWest}, {"Ost", ZQ_HR_Ost},
        {"West", ZQ_HR_West}, {"Nord-West", ZQ_HR_NordWest}, {"Nord-Ost", ZQ_HR_NordOst},  {"Nord", ZQ_HR_Nord}};
    constexpr std::array tilts{"30°", "45°", "60°", "90°"};

    std::vector<datalink::RowValues> rows;
    const auto add = [&](const char* caption, const char* tiltText, ZqHimmelsrichtung_t_ direction, int tilt) {
        datalink::RowValues row{caption, tiltText};
        for (int month = 1; month <= monthCount; ++month) {
            // The tilt is passed as an index into the list and not in degrees: 0 stands for 30°
            // and 3 for 90°. Months count from 1.
            const std::optional<int> value = ZqCalc::Strahlung(region, month, direction, tilt);
            row.push_back(value ? QString::number(*value) : QString(absent));
        }
        rows.push_back(std::move(row));
    };
    add("Horizontal", "0°", ZQ_HR_Horizontal, 0);
    // The direction's name stands only in the second of its four rows, beside 45°, so that it
    // reads as a label for the whole block.
    for (const auto& [name, direction] : directions)
        for (int tilt = 0; tilt < std::ssize(tilts); ++tilt)
            add(tilt == 1 ? name : "", tilts[tilt], direction, tilt);
    return rows;
}

}  // namespace

// Starts the list of sources with the project; a derived page appends its own tables. Nothing is
// shown yet, as showRegion is pure virtual and the derived page's controls do not exist at this
// point.
ClimatePage::ClimatePage(CData_t_& data, const QString& name, const QString& regionTitle)
    : NodePage(data, name), sources_{data.Projekt()} {
    auto [left, right] = body().columns();
    left.group("Berechnungsverfahren").choice("zqcbBerechVer", {}, {.field = "eNachweis"}, entriesOf(FillEnumNachweis));
    regionGroup_ = right.group(regionTitle);
    regionGroup_.choice("zqDbRegion", {}, {.field = "eZone"}, entriesOf(FillEnumZone));
    cm().onChange([this] { applyChoice(); });
}

void ClimatePage::display(bool) {
    showValues(sources_);
    applyChoice();
}

// Called on display, after a change in a control and after a click on the map. The region is read
// last, so the derived page gets what the project holds after the check, and fixed_ is already up
// to date when showRegion asks for it.
void ClimatePage::applyChoice() {
    fixed_ = CheckNachweisZone(data());
    cm().LockedCtl("zqDbRegion", fixed_);
    cm().RefreshCtl("zqDbRegion");
    showRegion(static_cast<EvZone_t_>(data().Projekt()->integer("eZone")));
}

CEVUC4108ProjektRegion::CEVUC4108ProjektRegion(CData_t_& data)
    : ClimatePage(data, "CEVUC4108ProjektRegion", "Region (Referenzort)"),
      hoveredRegion_(regionGroup_.beside().fill(new forms::Label(entriesOf(FillEnumZone).GetDescription(0)), 0)) {
    hoveredRegion_->setObjectName("lblAuswahl");
    const auto halves = body().columns();
    for (const RegionMap::Theme theme : {RegionMap::Theme::States, RegionMap::Theme::Regions}) {
        // The number of maps made so far picks the half: 0 for the first theme, 1 for the second.
        // The map is therefore appended only after its place has been taken.
        RegionMap* map = halves[maps_.size()].fill(new RegionMap(theme));
        maps_.push_back(map);
        connect(map, &RegionMap::hovered, this, &CEVUC4108ProjektRegion::hover);
        connect(map, &RegionMap::clicked, this, [this](const QPointF& place) { core::guarded([&] { pick(place); }); });
    }
    body().note("Hinweis: Für Berechnungen nach EnEV darf keine spezielle Region eingestellt werden.\n"
                "Die Monatsbilanz rechnet immer mit dem Referenzklima Deutschland; die Region bestimmt nur die "
                "angezeigten Klimadaten. Die Karten sind schematisch.");
}

// The cursor tells whether a click has an effect: a hand where the region can be picked, an arrow
// where pick would return at once.
void CEVUC4108ProjektRegion::showRegion(EvZone_t_ region) {
    for (RegionMap* map : maps_) {
        map->setCursor(isRegionFixed() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        map->setChosen(region);
    }
}

// Pointing at one map moves the marker on both, so the same place can be compared on them. It
// changes nothing in the project and works with a fixed region too.
void CEVUC4108ProjektRegion::hover(const QPointF& place) {
    const QString name = entriesOf(FillEnumZone).GetDescription(regionAt(place));
    hoveredRegion_->setText(name);
    hoveredRegion_->setToolTip(name);
    for (RegionMap* map : maps_) {
        map->setMarker(place);
        map->setToolTip(name);
    }
}

// The choice is written to the project first, as applyChoice reads the region from there to update
// the list and both maps.
void CEVUC4108ProjektRegion::pick(const QPointF& place) {
    if (isRegionFixed())
        return;
    data().Projekt()->setValue("eZone", regionAt(place));
    data().Projekt()->update();
    applyChoice();
}

CEVUC4108ProjektKlima::CEVUC4108ProjektKlima(CData_t_& data) : ClimatePage(data, "CEVUC4108ProjektKlima", "Region") {
    const gridctl::GridProperties readOnly{.AllowAddNew = false, .AllowUpdate = false, .AllowDelete = false};
    // Texts, as a value may be absent.
    uikit::Grid* irradiance =
        body().source(2).grid("zqStrahl",
                              monthTable({"Orientierung", "Neigung"}, Col::text({}, {.locked = true, .width = 35}),
                                         " Durchschnittliche monatliche Strahlungsintensität [W/m²]"),
                              readOnly);
    uikit::Grid* temperature = body().source(3).grid(
        "zqTemp",
        monthTable({{}, {}}, Col::number({}, {.decimals = 1, .maxChars = 5, .locked = true, .width = 35}), {}, false),
        readOnly);
    // This table has a single row of values, so its height is fixed. A default row height of 20
    // gives 46.
    temperature->setFixedHeight(2 * temperature->GetDefRowHeight() + 6);
    absentNote_ = body().note(QString("%1 Für diese Region liegt der Wert nicht vor.").arg(absent));

    irradianceGrid_ = irradiance;
    temperatureGrid_ = temperature;
    irradiance->installEventFilter(this);
    temperature->installEventFilter(this);
    irradiance_ = uikit::tableFor(*irradiance);
    temperature_ = uikit::tableFor(*temperature);
    // Appended in the order of source(2) and source(3) above, after the project that the base page
    // put first.
    sources_.insert(sources_.end(), {irradiance_, temperature_});
    // The months' cells are texts, so their alignment to the right is set here, and set again
    // after each change of values.
    connect(&cm(), &uikit::CzqControlManager::AfterValueChange, this, [irradiance] {
        for (int month = 0; month < monthCount; ++month)
            irradiance->SetColAlignment(firstMonthColumn + month, grid::align::right);
    });
}

void CEVUC4108ProjektKlima::showRegion(EvZone_t_ region) {
    const std::vector<datalink::RowValues> rows = irradianceRows(region);
    irradiance_->SetVariantArray(rows);
    // January decides for the whole row: the note appears as soon as one row has the dash in its
    // first month.
    absentNote_->setVisible(std::ranges::any_of(
        rows, [](const datalink::RowValues& row) { return row[firstMonthColumn].toString() == absent; }));

    // The two leading texts fill the orientation and tilt columns, so that the first temperature
    // lands in firstMonthColumn.
    datalink::RowValues temperatures{"Temperatur", "°C"};
    for (int month = 1; month <= monthCount; ++month)
        temperatures.push_back(ZqCalc::Aussentemp(region, month));
    temperature_->SetVariantArray({temperatures});
    cm().RefreshCtls({"zqStrahl", "zqTemp"});
    // Comes after the refresh, so that the widths are taken over from the tables as they now
    // stand.
    alignTemperatures();
}

void CEVUC4108ProjektKlima::alignTemperatures() {
    // The radiation table leaves room for its scroll bar, which the single temperature row has no need of: the
    // temperatures take the radiation's column widths, so that each month stands under its own.
    grid::Axis& temperatures = temperatureGrid_->engine().sheet().cols();
    const grid::Axis& irradiances = irradianceGrid_->engine().sheet().cols();
    // Stops at the shorter of the two tables, so neither is addressed beyond its last column.
    for (int col = 0; col < temperatures.count() && col < irradiances.count(); ++col)
        temperatures.setSize(col, irradiances.size(col));
    temperatureGrid_->engine().redraw();
}

// Both grids are watched, since a new size of either one upsets the shared widths. The alignment
// is queued to run after the resize, and the event goes on to the base page.
bool CEVUC4108ProjektKlima::eventFilter(QObject* watched, QEvent* event) {
    // After the grids' own fitting to their new size.
    if ((watched == irradianceGrid_ || watched == temperatureGrid_) && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(
            this, [this] { core::guarded([&] { alignTemperatures(); }); }, Qt::QueuedConnection);
    return ClimatePage::eventFilter(watched, event);
}

}  // namespace energymod
