/*
 * Describes the standard plants of the catalogue as plans and writes them into the catalogue
 * database. Each plan holds the codes of a variant, its air system and its strands, where a strand
 * is a plant kind with an optional edit. seedStandardPlants walks the plans, builds each strand
 * from the example dwelling's defaults, applies the edit and stores the resulting document with
 * rows for variant and plant. standardPlants gives just the codes of the same plans, so both stay
 * in step.
 */
#include "energymod/catalog/standard_plants.h"

#include "corehub/database/connection.h"
#include "corehub/database/row_table.h"
#include "corelib/xml/document.h"
#include "energycalc/data/plants.h"
#include "energycalc/databases.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/variant/plant_tables.h"

namespace energymod {
namespace {

using namespace plant;
using Edit = std::function<void(C4701Strang&)>;

/// A dwelling of this size and demand gives the default components their values; the catalogue stores none of it.
constexpr float exampleArea = 150;          ///< m²
constexpr float exampleHeatingDemand = 60;  ///< kWh/(m²·a)
constexpr float exampleHotWaterDemand = 12.5f;

struct StrandPlan {
    PlantKind kind;
    Edit edit;
};

struct PlantPlan {
    StandardPlant codes;
    energycalc::EvLuftAnlage_t_ air = energycalc::EV_KeineAnlage;
    std::vector<StrandPlan> strands;
};

// A plain cast, so both enumerations must give the same air system the same number.
AirSystem airOf(energycalc::EvLuftAnlage_t_ air) {
    return static_cast<AirSystem>(air);
}

// The new generator is added only after the removal, which goes by slot: it carries the Base slot
// too and would otherwise be removed with the old one.
void replaceBase(C4701Strang& strand, GeneratorKind kind) {
    const GeneratorPtr generator = getDefaultErzeuger(strand, kind);
    generator->ID = Slot::Base;
    RemoveErzeugerByID(strand.Erzeuger, Slot::Base);
    strand.Erzeuger.add(generator);
}

void condensing(C4701Strang& strand) {
    if (const auto boiler = strand.Erzeuger.first<C4701Kessel>())
        boiler->Typ = BoilerType::Condensing;
}

// The boiler stays in the base slot and the solar generator joins it in a slot of its own; a
// storage, where there is one, becomes a bivalent one.
void withSolar(C4701Strang& strand) {
    condensing(strand);
    const GeneratorPtr solar = getDefaultErzeuger(strand, GeneratorKind::Solar);
    solar->ID = Slot::Solar;
    strand.Erzeuger.add(solar);
    if (strand.Speicher)
        strand.Speicher->Typ = StorageType::BivalentSolar;
}

void heatPump(C4701Strang& strand) {
    replaceBase(strand, GeneratorKind::BrineWaterPump);
}

void electricDirect(C4701Strang& strand) {
    strand.Uebergabe->System = EmitterSystem::ElectricDirect;
    replaceBase(strand, GeneratorKind::Electric);
}

/// Small electric heaters at the taps: one short stub each, no central storage.
void decentralElectric(C4701Strang& strand) {
    strand.Verteilung->bDez = true;
    strand.Verteilung->TW_DezLTyp = PipeKind::UnderSinkStub;
    if (strand.Speicher)
        strand.Speicher->Typ = StorageType::ElectricSmall;
    replaceBase(strand, GeneratorKind::Electric);
}

// A plan with an air system also lists a Ventilation strand and the matching code, as plans 04 and
// 06 show; nothing here derives one from the other.
const std::vector<PlantPlan>& plans() {
    using enum PlantKind;
    static const std::vector<PlantPlan> all{
        {{"01 - NT-Kessel mit zentraler TW-Erwärmung", "NT", "zen", "", "", "HK", "a"},
         energycalc::EV_KeineAnlage,
         {{HotWater, {}}, {Heating, {}}}},
        {{"02 - BW-Kessel mit zentraler TW-Erwärmung", "BW", "zen", "", "", "HK", "a"},
         energycalc::EV_KeineAnlage,
         {{HotWater, condensing}, {Heating, condensing}}},
        {{"03 - BW-Kessel und solar unterstütze TW-Erwärmung", "BW", "zen", "TW", "", "HK", "a"},
         energycalc::EV_KeineAnlage,
         {{HotWater, withSolar}, {Heating, condensing}}},
        {{"04 - BW-Kessel + Lüftungsanlage mit WRG", "BW", "zen", "", "WRG", "HK", "a"},
         energycalc::EV_ZuUndAbluftAnlage,
         {{HotWater, condensing}, {Heating, condensing}, {Ventilation, {}}}},
        {{"05 - Wärmepumpe mit zentraler TW-Erwärmung", "WP", "zen", "", "", "HK", "i"},
         energycalc::EV_KeineAnlage,
         {{HotWater, heatPump}, {Heating, heatPump}}},
        {{"06 - dez. el. Direkthzg. m. Lü-Anlage, dez. TW-Erwärm.", "EH", "dez", "", "ABL", "EH", "i"},
         energycalc::EV_AbluftAnlage,
         {{HotWater, decentralElectric}, {Heating, electricDirect}, {Ventilation, {}}}},
    };
    return all;
}

// The order counts: area, demand and air system are set before createDefaultValues so that the
// defaults can draw on them, and the edit comes after it, or the defaults could overwrite it.
// Refresh then runs on the edited strand before the document is written.
QString strandXML(PlantKind kind, AirSystem air, const Edit& edit) {
    C4701Strang strand;
    strand.An = exampleArea;
    // Hot water gets 150 × 12.5 = 1875, heating and ventilation get 150 × 60 = 9000 kWh a year.
    strand.Qabs = exampleArea * (kind == PlantKind::HotWater ? exampleHotWaterDemand : exampleHeatingDemand);
    strand.qh_H = exampleHeatingDemand;
    strand.bIsWohngebaeude = true;
    strand.eLuftAnlage = air;
    strand.createDefaultValues(kind);
    if (edit)
        edit(strand);
    strand.Refresh();
    return strand.createXML().XML();
}

}  // namespace

const std::vector<StandardPlant>& standardPlants() {
    static const std::vector<StandardPlant> codes = [] {
        std::vector<StandardPlant> list;
        for (const PlantPlan& plan : plans())
            list.push_back(plan.codes);
        return list;
    }();
    return codes;
}

void seedStandardPlants(corehub::CZqConnection& catalogue) {
    using namespace energycalc;
    corehub::RowTable<EvCatVariante_t_> variants(catalogue);
    corehub::RowTable<EvCatAnlage_t_> plants(catalogue);
    corehub::RowTable<EvCatStrang_t_> strands(catalogue);
    catalogue.transact([&] {
        for (const PlantPlan& plan : plans()) {
            const StandardPlant& codes = plan.codes;
            EvCatVariante_t_ row{standardMaker, codes.name};
            row.bFix = true;
            row.sErzH = codes.sErzH;
            row.sErzTW = codes.sErzTW;
            row.sSolar = codes.sSolar;
            row.sLueftung = codes.sLueftung;
            row.sWUE = codes.sWUE;
            row.sAnord = codes.sAnord;
            row.eLuftAnlage = plan.air;
            variants.write(row);
            for (const StrandPlan& strand : plan.strands) {
                const QString plantKey = AnlageKeyEnumToStr(strand.kind);
                // Maker and name repeat in the plant and strand rows and tie them to their
                // variant; the strand also carries the plant key.
                plants.write({{plantKey}, standardMaker, codes.name});
                EvStrangData_t_ data{.Anlage = plantKey, .Strang = "Strang 1", .fQ = 100, .fAn = 100};
                data.XML = strandXML(strand.kind, airOf(plan.air), strand.edit);
                strands.write({data, standardMaker, codes.name});
            }
        }
    });
}

}  // namespace energymod
