#include "../energy_fixture.h"
#include "energymod/catalog/calc_listing.h"
#include "energymod/catalog/standard_plants.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"
#include "platform/core/encoding.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <gmock/gmock.h>

namespace energymod {
namespace {

using plant::PlantKind;
using plant::TableSet;

class Listing : public EnergyHub {
protected:
    /// The boilers of the catalogue plant's heating take a product that the catalogue does not hold. False if it
    /// heats with none.
    bool loseBoilerProduct(const QString& plantName) {
        plant::PlantTables& tables = data->EVCalc4701().tables();
        tables.setVariante(TableSet::Catalogue, plantName);
        bool lost = false;
        data->transact([&] {
            for (plant::StrandRow row : tables.strands(TableSet::Catalogue, PlantKind::Heating)) {
                plant::C4701Strang strand;
                strand.AnlageTyp = PlantKind::Heating;
                strand.importXML(row.XML);
                const auto boiler = strand.Erzeuger.first<plant::C4701Kessel>();
                if (!boiler)
                    continue;
                boiler->CalcValue = plant::Basis::Catalogue;
                boiler->setProductKey({"XYZ", 1, 2});
                row.XML = strand.createXML().XML();
                tables.storeStrand(TableSet::Catalogue, row);
                lost = true;
            }
        });
        return lost;
    }

    QStringList listed() const {
        const QString path = core::joinPath(data->projectFolder(), "evcalc.txt");
        return core::fromWindows1252(core::readFile(path)).split("\r\n");
    }
};

TEST_F(Listing, APlantThatLacksItsProductIsNotComparedByItsOwnFigures) {
    seedStandardPlants(*data->EVCalc().ZqConnection(corelib::ZqDbKind_Catalog));
    enterHouse(*data);
    // A house of 150 m² with 60 kWh/m²a, where the published tables have their figures.
    data->transact([&] {
        corelib::IZqRecordset& variant = *data->Variante();
        variant.setValue("fAN", 150);
        variant.setValue("fQh", 150 * 60);
        variant.setValue("fQTW", 150 * 12.5);
        variant.setValue("eFlag", variant.integer("eFlag") | energycalc::EV_AnUser | energycalc::EV_QTWUser |
                                      energycalc::EV_QHUser);
        variant.update();
    });
    data->calcEnEVAll();
    const auto plants = data->EVCalc4701().tables().cataloguePlants();
    const auto lost =
        std::ranges::find_if(plants, [&](const auto& plant) { return loseBoilerProduct(plant.Variante); });
    ASSERT_NE(lost, plants.end());
    const int position = static_cast<int>(lost - plants.begin());
    const double summedBefore = deviations().at(position).auxiliary;
    WriteCalcListing(*data, "evcalc.txt");

    // Field 6 is the published HE, 9 its deviation from the own one.
    constexpr int head = 9;
    constexpr int publishedHE = 5;
    constexpr int deviationHE = 8;
    const QStringList lines = listed();
    ASSERT_GT(lines.size(), head + std::ssize(plants));
    const QStringList fields = lines[head + position].split('\t');
    ASSERT_EQ(fields.size(), 13);
    ASSERT_NE(fields[publishedHE], "0");
    // Own WE, HE and e_P stay empty beside the published ones, and nothing is compared with them.
    EXPECT_EQ(fields.mid(1, 3), QStringList({"", "", ""}));
    EXPECT_EQ(fields.mid(7), QStringList(6, "99999"));
    EXPECT_EQ(deviations().at(position).auxiliary - summedBefore, 99999);

    // The other plants are compared as ever.
    int compared = 0;
    for (int row = 0; row < std::ssize(plants); ++row) {
        const QStringList other = lines[head + row].split('\t');
        if (row == position || other[publishedHE] == "0")
            continue;
        EXPECT_NE(other[3], "");
        EXPECT_NE(other[deviationHE], "99999");
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace energymod
