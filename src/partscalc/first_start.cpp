/*
 * Builds the component databases from a material list in the program's resources and from sample
 * tables in the code. The create functions pass a table definition and, except for the empty
 * module file, a callback that fills the new database through `SampleWriter`. The writer stores an
 * element, then its layers or window data, and then has the element calculated from what the
 * database holds, so that order must stay. The catalogue receives all materials, the example file
 * only those that its layers use.
 */
#include "partscalc/first_start.h"

#include "corehub/database/shared_tables.h"
#include "corelib/errors/exception.h"
#include "partscalc/data/climate.h"
#include "partscalc/server/component_database.h"

#include <QFile>

namespace partscalc {
namespace {

// Reads lines of five cells separated by semicolons: group, name, density, conductivity and
// largest diffusion resistance. One bad line stops the whole reading with an error that quotes it.
std::vector<BtBaustoff_t_> readMaterials() {
    QFile file(":/partscalc/materials.txt");
    ZQ_PARANOIA_CHECK(file.open(QIODevice::ReadOnly));
    std::vector<BtBaustoff_t_> materials;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // The hash sign must be the first character of the line; with a blank before it the line
        // is read as data.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cells = line.split(u';');
        // `value` gives an empty string for a missing cell, and the conversions turn that or
        // unreadable text into 0. A line cut short therefore reaches the check below instead of
        // reading past the list.
        const BtBaustoff_t_ material{static_cast<BtBsGroup_t_>(cells.value(0).toInt()), cells.value(1).trimmed(),
                                     cells.value(2).toFloat(), cells.value(3).toFloat(), cells.value(4).toFloat()};
        // Valid groups run from 1 to 10. A conductivity or resistance of 0, which is also what a
        // failed conversion leaves, is refused, while the density may be 0.
        if (material.Gruppe <= ZQ_BS_GR_Unbekannt || material.Gruppe > ZQ_BS_GR_Sonstiges ||
            material.Name.size() > nameLength || material.Lambda <= 0 || material.DWiderstMax <= 0)
            throw core::Error("Fehlerhafte Zeile in den Baustoffdaten: " + line);
        materials.push_back(material);
    }
    return materials;
}

// `material` must match a name in the material list exactly. The thickness is in millimetres here
// but stored in metres: 175 becomes 0.175.
struct SampleLayer {
    const char* material;
    float millimetres;
};

// Layers are listed from the inside to the outside, the plaster of the room first in an outer
// wall, and are numbered in that order.
struct BuildUp {
    ElementKey id;
    const char* name;
    float insideResistance;
    float outsideResistance;
    std::vector<SampleLayer> layers;
};

// A width and height of 0 mean a window without a fixed size. The frame share is a percentage: 30
// leaves 70 for the glazing.
struct SampleWindow {
    const char* shortName;
    const char* name;
    float width;
    float height;
    float frameShare;
    float uValue;
    float gValue;
};

// clang-format off
const std::vector<BuildUp>& houseBuildUps() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Lists and strings on the heap rule out a `constexpr` table like those of the windows.
    static const std::vector<BuildUp> buildUps{
        {{ZQ_GR_Aussenwand, "AW1"}, "Kalksandstein mit 14 cm WDVS", 0.13F, 0.04F,
         {{"Kalkgipsputz", 15}, {"Kalksandstein 1800", 175}, {"Polystyrol EPS 035", 140}, {"Leichtputz", 10}}},
        {{ZQ_GR_Aussenwand, "AW2"}, "Kalksandstein mit 20 cm WDVS", 0.13F, 0.04F,
         {{"Kalkgipsputz", 15}, {"Kalksandstein 1800", 175}, {"Polystyrol EPS 032", 200}, {"Leichtputz", 10}}},
        {{ZQ_GR_Innenwand, "IW1"}, "Kalksandstein 11,5 cm", 0.13F, 0.13F,
         {{"Kalkgipsputz", 15}, {"Kalksandstein 1800", 115}, {"Kalkgipsputz", 15}}},
        {{ZQ_GR_FussbodenDecken, "FB1"}, "Bodenplatte auf Erdreich", 0.17F, 0,
         {{"Fliesen", 10}, {"Zementestrich", 50}, {"PE-Folie", 0.4F}, {"Polystyrol EPS 035", 100},
          {"Stahlbeton", 200}}},
        {{ZQ_GR_FussbodenDecken, "DE1"}, "Oberste Geschossdecke", 0.1F, 0.1F,
         {{"Gipsputz", 10}, {"Stahlbeton", 180}, {"Mineralwolle 035", 180}}},
        {{ZQ_GR_Daecher, "DA1"}, "Steildach mit 20 cm Dämmung", 0.1F, 0.1F,
         {{"Gipskartonplatte", 12.5F}, {"PE-Folie", 0.2F}, {"Mineralwolle 040", 200},
          {"Unterspannbahn diffusionsoffen", 0.5F}}},
        {{ZQ_GR_Daecher, "DA2"}, "Steildach mit 28 cm Dämmung", 0.1F, 0.1F,
         {{"Gipskartonplatte", 12.5F}, {"PE-Folie", 0.2F}, {"Mineralwolle 035", 220},
          {"Holzfaserdämmplatte 045", 60}}},
    };
    return buildUps;
}

const std::vector<BuildUp>& catalogueBuildUps() {
    // The short names follow a different pattern from those of the house, "W01" instead of "AW1",
    // so no key occurs in both sets.
    static const std::vector<BuildUp> buildUps{
        {{ZQ_GR_Aussenwand, "W01"}, "Dämmziegel 36,5 cm", 0.13F, 0.04F,
         {{"Kalkgipsputz", 15}, {"Wärmedämmziegel 0,12", 365}, {"Leichtputz", 20}}},
        {{ZQ_GR_Aussenwand, "W02"}, "Porenbeton 30 cm", 0.13F, 0.04F,
         {{"Gipsputz", 10}, {"Porenbetonstein 350", 300}, {"Leichtputz", 15}}},
        {{ZQ_GR_Aussenwand, "W03"}, "Zweischalig mit Kerndämmung", 0.13F, 0.04F,
         {{"Kalkgipsputz", 15}, {"Kalksandstein 1800", 175}, {"Mineralwolle 035", 120}, {"Vollziegel 1800", 115}}},
        {{ZQ_GR_Aussenwand, "W04"}, "Altbau Vollziegel 38 cm", 0.13F, 0.04F,
         {{"Kalkputz", 20}, {"Vollziegel 1800", 380}, {"Kalkzementputz", 20}}},
        {{ZQ_GR_Innenwand, "I01"}, "Ständerwand 10 cm", 0.13F, 0.13F,
         {{"Gipskartonplatte", 25}, {"Mineralwolle 040", 50}, {"Gipskartonplatte", 25}}},
        {{ZQ_GR_FussbodenDecken, "B01"}, "Kellerdecke, unten gedämmt", 0.17F, 0.17F,
         {{"Parkett", 15}, {"Zementestrich", 50}, {"Polystyrol Trittschall 045", 30}, {"Stahlbeton", 180},
          {"Mineralwolle 035", 80}}},
        {{ZQ_GR_Daecher, "D01"}, "Flachdach auf Stahlbeton", 0.1F, 0.04F,
         {{"Gipsputz", 10}, {"Stahlbeton", 200}, {"Bitumenbahn", 4}, {"Polystyrol EPS 035", 180},
          {"Kunststoff-Dachbahn", 1.5F}}},
    };
    return buildUps;
}

// Sizes are in metres. The door has neither frame share nor g-value, so it offers no solar gain
// through glass.
constexpr SampleWindow houseWindows[]{
    {"AF1", "Fenster 1,26 x 1,26",         1.26F, 1.26F, 30, 1.3F, 0.6F},
    {"AF2", "Fenstertür 2,01 x 2,13",      2.01F, 2.13F, 25, 1.3F, 0.6F},
    {"AF3", "Fenster dreifach verglast",   0,     0,     30, 0.9F, 0.5F},
    {"DF1", "Dachfenster 0,78 x 1,18",     0.78F, 1.18F, 35, 1.4F, 0.6F},
    {"AT1", "Haustür 1,10 x 2,13",         1.1F,  2.13F, 0,  1.8F, 0},
};

// No entry has a size, so a component row that uses one keeps the width and height typed there.
constexpr SampleWindow catalogueWindows[]{
    {"F01", "Einfachverglasung",           0, 0, 30, 5.0F, 0.87F},
    {"F02", "Zweischeiben-Isolierglas",    0, 0, 30, 2.7F, 0.75F},
    {"F03", "Zweischeiben-Wärmeschutzglas", 0, 0, 30, 1.3F, 0.6F},
    {"F04", "Dreischeiben-Wärmeschutzglas", 0, 0, 30, 0.9F, 0.5F},
    {"T01", "Außentür gedämmt",            0, 0, 0,  1.8F, 0},
};
// clang-format on

/// Writes samples, calculated and with the materials they need.
class SampleWriter {
public:
    // The material list is read once for each writer and kept, because every layer looks up its
    // material in it.
    explicit SampleWriter(corehub::CZqConnection& connection) : database_(connection), materials_(readMaterials()) {}

    // Only for a database that offers the materials themselves for choice; `add` brings along
    // those that its samples need.
    void addAllMaterials() {
        for (const BtBaustoff_t_& material : materials_)
            database_.materialTable.write(material);
    }

    void add(std::span<const BuildUp> buildUps, std::span<const SampleWindow> windows) {
        for (const BuildUp& buildUp : buildUps)
            addBuildUp(buildUp);
        for (const SampleWindow& window : windows)
            addWindow(window);
    }

private:
    /// With the climate that the editor gives a new element.
    static BtElement_t_ newElement(const ElementKey& id, const QString& name) {
        // The remaining fields start at their defaults. The surface resistances are set later, and
        // only for elements with layers.
        BtElement_t_ element{.id = id, .Name = name};
        setStandardClimate(element);
        return element;
    }

    void addBuildUp(const BuildUp& buildUp) {
        BtElement_t_ element = newElement(buildUp.id, buildUp.name);
        element.R_Innen = buildUp.insideResistance;
        element.R_Aussen = buildUp.outsideResistance;
        // The element goes first, since layers are children of its row.
        database_.elementTable.write(element);

        std::vector<BtWandschicht_t_> lines;
        for (const SampleLayer& layer : buildUp.layers) {
            // The search is by name alone and takes the first match in whatever group. A name that
            // is not in the list is an error in the sample tables and fails the check.
            const auto material = std::ranges::find(materials_, QString(layer.material), &BtBaustoff_t_::Name);
            ZQ_CHECK(material != materials_.end());
            // The same material is written again whenever another layer uses it: "Kalkgipsputz"
            // occurs twice in "IW1" alone. This relies on `write` accepting a key that is already
            // stored.
            database_.materialTable.write(*material);
            // Numbers start at 1, as the size is read before the line is added. The fields after
            // the thickness keep their defaults, the layer's own `Lambda` among them.
            lines.push_back({element.id, static_cast<std::int32_t>(lines.size() + 1), material->Gruppe, material->Name,
                             layer.millimetres / 1000});
        }
        database_.layerTable.writeLines({element.id.Gruppe, element.id.KurzBez}, lines);
        calculate(element);
    }

    void addWindow(const SampleWindow& window) {
        const BtElement_t_ element = newElement({ZQ_GR_FensterTueren, window.shortName}, window.name);
        database_.elementTable.write(element);
        // Two joints along the width and two along the height make up the perimeter. For "AF1" the
        // joint length in a component row becomes 2 × 1.26 + 2 × 1.26 = 5.04 m.
        database_.windowTable.write({.owner = element.id,
                                     .Breite = window.width,
                                     .Hoehe = window.height,
                                     .RaAnteil = window.frameShare,
                                     .kvGesamt = window.uValue,
                                     .gVerglas = window.gValue,
                                     .FugenW = 2,
                                     .FugenS = 2});
        calculate(element);
    }

    // The calculator is given the database and the bare element, not the layers or the window, so
    // those must be stored before this call. `store` then writes the results back.
    void calculate(const BtElement_t_& element) {
        database_.store(ElementCalculator(database_).calculate(element, ElementCalculator::Scope::Complete));
    }

    ComponentDatabase database_;
    std::vector<BtBaustoff_t_> materials_;
};

}  // namespace

corehub::DatabaseDef moduleDatabase() {
    using namespace corehub::columns;
    // Columns for the choices made in printing, which a module file has in addition to the
    // component tables.
    const std::vector<Field> printChoices{int32("eKindCat"),    flag("bBaustoffe"),  flag("bBauteileZusFas"),
                                          flag("bBauteileDet"), int16("GrafikTemp"), int16("GrafikGlaser")};
    return corehub::moduleDatabase(componentTables(), corehub::firstVersion, printChoices);
}

void createModuleFile(const QString& path) {
    corehub::createDatabase(path, moduleDatabase());
}

// Just the component tables: the catalogue has no print choices and is not built by
// `corehub::moduleDatabase`.
corehub::DatabaseDef catalogueDatabase() {
    return {componentTables()};
}

void createCatalogue(const QString& path) {
    corehub::createDatabase(path, catalogueDatabase(), [](corehub::CZqConnection& connection) {
        SampleWriter writer(connection);
        writer.addAllMaterials();
        writer.add(catalogueBuildUps(), catalogueWindows);
    });
}

// Leaves out `addAllMaterials`, so the file contains only materials that occur in a layer of the
// house.
void createExampleFile(const QString& path) {
    corehub::createDatabase(path, moduleDatabase(), [](corehub::CZqConnection& connection) {
        SampleWriter(connection).add(houseBuildUps(), houseWindows);
    });
}

}  // namespace partscalc
