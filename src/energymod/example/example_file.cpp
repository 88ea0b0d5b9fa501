/*
 * Creates a project file with a sample house in two variants and fits each with plants.
 * `addBuildings` first writes the project, variants, facades and components as plain rows while
 * the database is being created. `PlantFitter` then opens the finished file, calculates, and for
 * each design creates default strands that `equip` adapts and saves. The `designs` table drives
 * both stages, and a design's name is the key that ties facades, components and plants to their
 * variant.
 */
#include "energymod/example/example_file.h"

#include "corehub/database/container.h"
#include "corelib/messages/message_list.h"
#include "energycalc/calc.h"
#include "energycalc/databases.h"
#include "energymod/hub/defaults.h"
#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/hub.h"
#include "energymod/plant/variant/plant_tables.h"
#include "partscalc/calc.h"

#include <QFileInfo>

namespace energymod {
namespace {

using namespace energycalc;
using corehub::RowTable;
using plant::PlantKind;

// The house has a ground floor and an attic under a 45° roof, whose ridge runs from east to west. In m.
constexpr float length = 11;
constexpr float depth = 9;
constexpr float eavesHeight = 3.8F;
// The slope over half the depth at 45°: 4.5 m × √2 ≈ 6.36 m.
constexpr float rafterLength = 6.36F;
// A rectangle of 9 × 3.8 = 34.2 m² and a triangle 4.5 m high of 20.25 m², together 54.45 m². Times
// the length of 11 m this also gives the volume, about 599 m³. The quarter holds for a 45° roof
// only, so another pitch changes this line as well as `rafterLength`.
constexpr float gableArea = depth * eavesHeight + depth * depth / 4;

constexpr const char* strandName = "Strang 1";

struct Design {
    const char* name;
    const char* description;
    const char* wall;
    const char* roof;
    const char* window;
    const char* frenchWindow;
    bool efficient;  ///< has floor heating, solar hot water and heat recovery
};

// The descriptions are stored with the variants, while `equip` and `addBuildings` set the actual
// equipment. Temperatures, heating surfaces, solar and ventilation named here have to be kept in
// step with them by hand.
constexpr std::array designs{
    Design{"Standard",
           "Kalksandstein mit 14 cm Dämmung, Zweischeibenglas.\r\nGas-Brennwertkessel, Heizkörper 55/45 °C.", "AW1",
           "DA1", "AF1", "AF2", false},
    Design{"Effizienz",
           "Kalksandstein mit 20 cm Dämmung, Dreischeibenglas.\r\n"
           "Gas-Brennwertkessel, Fußbodenheizung 35/28 °C, Solaranlage, Lüftung mit Wärmerückgewinnung.",
           "AW2", "DA2", "AF3", "AF3", true}};

// One component before it becomes a row. A wall of 11 by 3.8 m gives both sizes, while a gable
// passes width 0 and its 54.45 m² as `height`, since it is no rectangle.
struct Surface {
    BtBauteilArt_t_ kind;
    const char* element;
    ZqHimmelsrichtung_t_ direction;
    float width;  ///< without one, `height` is the area
    float height;
    std::uint16_t count = 1;
};

// Walls are given with their full area, 11 × 3.8 = 41.8 m² on the long sides; the windows and
// doors in them are rows of their own. The order here becomes the order of the lines in the file.
std::vector<Surface> wallsOf(const Design& design) {
    const auto windows = [&](ZqHimmelsrichtung_t_ direction, std::uint16_t count) {
        return Surface{ZQ_BA_Aussenfenster, design.window, direction, 1.26F, 1.26F, count};
    };
    return {windows(ZQ_HR_Nord, 2),
            {ZQ_BA_Aussentuere, "AT1", ZQ_HR_Nord, 1.1F, 2.13F},
            {ZQ_BA_Aussenwand, design.wall, ZQ_HR_Nord, length, eavesHeight},
            windows(ZQ_HR_Ost, 4),
            {ZQ_BA_Aussenwand, design.wall, ZQ_HR_Ost, 0, gableArea},
            windows(ZQ_HR_Sued, 2),
            {ZQ_BA_Aussenfenster, design.frenchWindow, ZQ_HR_Sued, 2.01F, 2.13F, 2},
            {ZQ_BA_Aussenwand, design.wall, ZQ_HR_Sued, length, eavesHeight},
            windows(ZQ_HR_West, 4),
            {ZQ_BA_Aussenwand, design.wall, ZQ_HR_West, 0, gableArea}};
}

std::vector<Surface> roofOf(const Design& design) {
    return {{ZQ_BA_Dach, design.roof, ZQ_HR_Nord, length, rafterLength},
            {ZQ_BA_Aussenfenster, "DF1", ZQ_HR_Sued, 0.78F, 1.18F, 2},
            {ZQ_BA_Dach, design.roof, ZQ_HR_Sued, length, rafterLength}};
}

// Translates a surface into a row, without its keys and line number, which `addBuildings` adds.
// The tilt is in degrees: 90 for walls, 45 for the roof, 0 for the floor.
EvBauteil_t_ componentOf(const Surface& surface, float tilt) {
    EvBauteil_t_ row;
    const auto place = [&](partscalc::BtElemGroup_t_ group, EvBauteilTyp_t_ position, float absorption) {
        row.element = {group, surface.element};
        row.eBauteilTyp = position;
        row.AbsKoeff = absorption;
        row.Flags = group == partscalc::ZQ_GR_FensterTueren ? partscalc::ZQ_ABZUGSFLAECHE : 0;
    };
    switch (surface.kind) {
    case ZQ_BA_Aussenwand: place(partscalc::ZQ_GR_Aussenwand, EV_Aussenwand, 0.5F); break;
    case ZQ_BA_Aussenfenster: place(partscalc::ZQ_GR_FensterTueren, EV_Aussenfenster, 0); break;
    case ZQ_BA_Aussentuere: place(partscalc::ZQ_GR_FensterTueren, EV_Aussentuer, 0.5F); break;
    case ZQ_BA_Dach: place(partscalc::ZQ_GR_Daecher, EV_DachAussen, 0.8F); break;
    // Takes the floor, and any other kind without a case of its own.
    default: place(partscalc::ZQ_GR_FussbodenDecken, EV_FBErdeOhneRanddaemmung, 0);
    }
    row.ElTyp = surface.kind;
    row.HiRichtu = surface.direction;
    row.Neigung = tilt;
    row.AnzBT = surface.count;
    // With a width, `height` goes to `Hoehe`; without one it is the area and goes to `A_BT`. The
    // other of the two keeps its default.
    row.Breite = surface.width;
    (surface.width > 0 ? row.Hoehe : row.A_BT) = surface.height;
    row.fF_S = surface.kind == ZQ_BA_Aussenfenster ? 0.9F : 0;
    return row;
}

void addBuildings(corehub::CZqConnection& file) {
    RowTable<EvProjekt_t_>(file).write({.Dummy = 1,
                                        .sBezeichnung = "Einfamilienhaus",
                                        .sGemarkung = "Musterstadt",
                                        .sFlurstueck = "214/7",
                                        .nBaujahr = 2003,
                                        .nVollgeschosse = 1});
    RowTable<EvVariante_t_> variants(file);
    RowTable<EvFassade_t_> facades(file);
    RowTable<EvBauteil_t_> components(file);
    for (int variantNumber = 0; const Design& design : designs) {
        // `OrderNum` starts at 1, as it does for the facades of each variant.
        variants.write({.Variante = design.name,
                        .OrderNum = ++variantNumber,
                        .eFlag = EV_Nachtabschaltung | EV_Dichtheitspruefung,
                        .fVolumen = length * gableArea,
                        .eSpeicher = EV_SpeicherPauschalSchwer,
                        .fCWirk = 50,
                        .fCWirkNacht = 18,
                        .eePArt = EV_EpBerechnen,
                        .eLuftAnlage = design.efficient ? EV_ZuUndAbluftAnlage : EV_KeineAnlage,
                        .sDesc = design.description});

        int facadeNumber = 0;
        const auto add = [&](const char* name, const std::vector<Surface>& surfaces, float tilt, float perimeter) {
            // The row is written with its keys alone, then read back after `CreateDefFassaden`, so
            // that the second write keeps what the row holds by then and changes only the fields
            // set below. `value` throws if the row is not found.
            facades.write({design.name, name});
            CreateDefFassaden(*facades.recordset(), design.name, name);
            EvFassade_t_ facade = facades.find({design.name, name}).value();
            facade.OrderNum = ++facadeNumber;
            facade.fPerimeter = perimeter;
            facade.eBruecken = BrueckenMitNachweis;
            facades.write(facade);

            std::vector<EvBauteil_t_> rows;
            for (const Surface& surface : surfaces) {
                EvBauteil_t_& row = rows.emplace_back(componentOf(surface, tilt));
                row.Variante = design.name;
                row.Fassade = name;
                // The size after adding the row, so lines count from 1 within each facade.
                row.Zeile = static_cast<int>(rows.size());
            }
            components.writeLines({design.name, name}, rows);
        };
        add("Wände", wallsOf(design), 90, 0);
        add("Dach", roofOf(design), 45, 0);
        // The floor alone has a perimeter: 2 × (11 + 9) = 40 m around 99 m².
        add("Boden", {{ZQ_BA_Fussboden, "FB1", ZQ_HR_Horizontal, length, depth}}, 0, 2 * (length + depth));
    }
}

/// The house has no cellar, so everything stands inside the envelope.
void equip(plant::C4701Strang& strand, const Design& design) {
    using namespace plant;
    strand.Verteilung->OrtBereichV = Location::Inside;
    // Strands without a boiler among their generators are left as they are here.
    if (const auto boiler = strand.Erzeuger.first<C4701Kessel>()) {
        boiler->Typ = BoilerType::Condensing;
        boiler->H_Aufstellort = Location::Inside;
        boiler->setEfpWE(Carrier::NaturalGas);
    }
    if (strand.AnlageTyp == PlantKind::HotWater) {
        strand.Speicher->Aufstellort = Location::Inside;
        if (design.efficient) {
            strand.Speicher->Typ = StorageType::BivalentSolar;
            // The storage type and the solar generator belong together. The generator gets its
            // slot before it joins the strand's list.
            const GeneratorPtr solar = getDefaultErzeuger(strand, GeneratorKind::Solar);
            solar->ID = Slot::Solar;
            strand.Erzeuger.add(solar);
        }
    } else if (strand.AnlageTyp == PlantKind::Ventilation) {
        strand.Uebergabe->System = EmitterSystem::AirBelow20;
        strand.Venti = getDefaultVenti(strand);
    } else if (design.efficient) {
        // Neither hot water nor ventilation is left at this point, so these temperatures and those
        // of the last branch concern heating. The simpler design changes only the temperatures and
        // keeps the default emitters.
        strand.Verteilung->setTemperatures({35, 28});
        strand.Uebergabe->System = EmitterSystem::Floor;
        strand.Uebergabe->Regelung = RoomControl::Electronic;
    } else {
        strand.Verteilung->setTemperatures({55, 45});
    }
    // Refreshing comes after the last change and before saving, so that the stored XML is that of
    // the refreshed strand.
    strand.Refresh();
    strand.saveXMLInDatabase();
}

/// Opens the file without a window.
class PlantFitter final : public plant::PlantHub {
public:
    // The components' database lies beside the project: "Haus_EV.zq3" leads to "Haus_BT.zq3". Only
    // the last "_EV" counts, so one in a folder's name does no harm. `components_` is opened
    // before `initCalc` takes it, and the project and variant are read before the plants are set
    // up.
    explicit PlantFitter(const QString& path) : folder_(QFileInfo(path).path()) {
        components_.init(container_, path.left(path.lastIndexOf("_EV")) + "_BT.zq3");
        energy_.init(container_, path);
        energy_.initCalc(components_);
        energy_.Projekt()->readBlock(0);
        energy_.Variante()->readBlock(0);
        plants_.InitClass(*this, messages_);
    }

    void addPlants(const Design& design) {
        // All plants of one design are written within a single `transact`, calculations included.
        energy_.ZqConnection(corelib::ZqDbKind_Project)->transact([&] {
            plants_.setVariante(design.name);
            // The building is calculated before the first strand is created and equipped.
            calcEnEVAll();
            for (const PlantKind kind : plant::plantKinds) {
                // Only the efficient design has a ventilation system, matching `eLuftAnlage` in
                // `addBuildings`.
                if (kind == PlantKind::Ventilation && !design.efficient)
                    continue;
                // `equip` works on the current strand, so it has to follow the creation directly.
                plants_.createDefaultStrang(design.name, kind, strandName);
                equip(*plants_.getAktStrang(), design);
            }
            // The heat recovery changes the demand, and that the plants in turn.
            calcEnEVAll();
            calcEnEVAll();
        });
    }

private:
    ZqCalc& EVCalc() override { return energy_; }
    // Nobody looks on; the window calculates again and has the messages then.
    void addPlausText(const QString&) override {}
    void showMessages() override {}
    QString projectFolder() const override { return folder_; }

    // The building comes first, then the plants, then the building again; the result returned is
    // that of the last step, after the plants.
    std::optional<VariantResults> calcEnEVAll() override {
        energy_.getCalcResultsVariante();
        plants_.Calc();
        return energy_.getCalcResultsVariante(false);
    }

    // The order of the members matters on closing: they are destroyed from the last to the first,
    // so `plants_` goes before the messages it was given, and both calculations go before the
    // container they were opened in.
    QString folder_;
    corehub::CZqDbContainer container_;
    partscalc::ZqCalc components_;
    ZqCalc energy_;
    corelib::CZqErrList messages_;
    plant::C4701Variante plants_;
};

}  // namespace

// The rows must be complete before the fitter opens the file, since its constructor already reads
// the project and a variant. One fitter serves both designs and switches variant in `addPlants`.
void createExampleFile(const QString& path) {
    corehub::createDatabase(path, moduleDatabase(), addBuildings);
    PlantFitter fitter(path);
    for (const Design& design : designs)
        fitter.addPlants(design);
}

}  // namespace energymod
