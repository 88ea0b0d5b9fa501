/*
 * Compares the module's own plant calculation with published reference figures and writes the
 * outcome to text files. onScratchCopy brackets the work: it keeps the record positions, opens a
 * transaction that is not committed here, and recalculates once that has ended. Inside it,
 * listPlants loads one catalogue plant after another, calculates, and has comparisonLine form the
 * row and add its deviations to the table behind deviations(). WriteDeltaAll clears that table,
 * runs the listing for each sample and then prints the means from it. GetETraegerList stands apart
 * and ranks the energy carriers in use.
 */
#include "energymod/catalog/calc_listing.h"

#include "corehub/database/connection.h"
#include "energycalc/enums.h"
#include "energymod/hub/data_hub.h"
#include "energymod/hub/vocabulary.h"
#include "energymod/plant/standard/reference_plants.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"
#include "platform/core/encoding.h"
#include "platform/core/files.h"
#include "platform/core/locale.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "platform/forms/controls.h"

#include <cfenv>

namespace energymod {
namespace {

using corelib::ZqDbKind_Catalog;
using plant::ReferenceQuantity;

/// What a deviation reads when there is no reference value to compare with.
constexpr double noReference = 99999;
constexpr float hotWaterPerArea = 12.5f;  ///< kWh/(m²·a), at every sample point
constexpr std::array<float, 6> sampleDemands{40, 50, 60, 70, 80, 90};
constexpr std::array<float, 4> sampleAreas{100, 150, 200, 300};

/// Halves to the even neighbour, as the listings have always rounded.
double rounded(double value, int decimals) {
    // nearbyint follows the rounding mode of the thread, so the mode is set for this one call and
    // then put back. With 2 decimals 0.125 becomes 12.5, then 12, and gives 0.12, while 0.375
    // becomes 37.5, then 38, and gives 0.38.
    const double scale = std::pow(10.0, decimals);
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double result = std::nearbyint(value * scale) / scale;
    std::fesetround(mode);
    return result;
}

/// The short text of a single-precision value in the user's notation.
QString number(double value) {
    return core::numberText(static_cast<float>(value));
}

class Listing {
public:
    void line(const QString& text = {}) { text_ += text + "\r\n"; }
    void write(const QString& path) const { core::writeFile(path, core::toWindows1252(text_)); }

private:
    QString text_;
};

QString projectFile(const CData_t_& data, const QString& name) {
    return core::joinPath(data.projectFolder(), name);
}

/// One plant: own values, reference values and both deviations. Adds to the deviation table. Where the plant's own
/// figures are no results, as when a product of its catalogue is missing, they are left empty and not compared.
QString comparisonLine(CData_t_& data, const QString& catalogueName, int position, bool ownFigures) {
    plant::C4701Variante& model = data.EVCalc4701();
    const QString id = plant::AnlageNameToID(catalogueName);
    // Ids of two characters are compared to two decimals, all others to one. The expenditure
    // factor has two decimals in either case.
    const int decimals = id.trimmed().size() == 2 ? 2 : 1;
    const float area = model.An();
    const float demand = model.q(plant::PlantKind::Heating);
    // A quantity that the reference table lacks at this area and demand becomes 0, which the loop
    // below takes as nothing to compare with.
    const auto reference = [&](ReferenceQuantity quantity) {
        return static_cast<double>(plant::GetAnlageTable(id, quantity).at(area, demand).value_or(0));
    };

    // Heat, auxiliary energy and e_P stand in this order in all four arrays, and the accumulation
    // below relies on it.
    const std::array<double, 3> own{rounded(model.QESummeA(plant::Energy::Heat), decimals),
                                    rounded(model.QESummeA(plant::Energy::Auxiliary), decimals),
                                    rounded(data.Variante()->single("feP"), 2)};
    const std::array<double, 3> published{rounded(reference(ReferenceQuantity::HeatEnergy), decimals),
                                          rounded(reference(ReferenceQuantity::AuxiliaryEnergy), decimals),
                                          rounded(reference(ReferenceQuantity::ExpenditureFactor), 2)};
    std::array<double, 3> absolute{};
    std::array<double, 3> percent{};
    for (std::size_t i = 0; i < own.size(); ++i) {
        // The test for 0 also guards the division. A deviation is positive where the own value is
        // the lower one: 50 published and 48 calculated give 2 and 4 %. Without a comparison both
        // read 99999.
        const bool compared = ownFigures && published[i] != 0;
        absolute[i] = compared ? rounded(published[i] - own[i], 3) : noReference;
        percent[i] = compared ? rounded(absolute[i] / published[i] * 100, 3) : noReference;
    }

    // The row goes by position, not by id, so the samples of a plant meet in one row only while
    // the catalogue list keeps its order.
    DeviationRow& row = deviations().at(position);
    row.id = id;
    // Magnitudes are added so that deviations of opposite sign don't cancel out. The 99999 of a
    // missing comparison is added as well, so a plant that is compared at no sample ends with a
    // mean of 99999.
    row.heat += std::abs(absolute[0]);
    row.auxiliary += std::abs(absolute[1]);
    row.factor += std::abs(absolute[2]);

    QStringList fields{id.size() == 2 ? ' ' + id : id};
    // An omitted figure still takes its field, so each line has 13 fields and the columns stay in
    // place.
    for (const double value : own)
        fields << (ownFigures ? number(value) : QString());
    for (const auto& group : {published, absolute, percent})
        for (const double value : group)
            fields << number(value);
    return fields.join('\t');
}

/// Runs every catalogue plant on the current variant and writes the comparison. Inside the caller's transaction.
void listPlants(CData_t_& data, const QString& fileName) {
    plant::C4701Variante& model = data.EVCalc4701();
    Listing listing;
    // These sizes are read before the first catalogue plant is loaded.
    listing.line("An :" + number(model.An()) + " m²");
    listing.line("QTW:" + number(model.q(plant::PlantKind::HotWater)) + " kWh/m²a");
    listing.line("QH :" + number(model.q(plant::PlantKind::Heating)) + " kWh/m²a");
    listing.line();
    listing.line(
        "      |        Talvero        |      DIN V 4701-10    |    Abweichung abs     |    Abweichung in %    |");
    listing.line(
        "      |  Endenergie   |  ep   |  Endenergie   |  ep   |  Endenergie   |  ep   |  Endenergie   |  ep   |");
    listing.line(
        "Anlage|  [kWh/m²a]    |  [-]  |  [kWh/m²a]    |  [-]  |  [kWh/m²a]    |  [-]  |      [%]      |  [%]  |");
    listing.line(
        "      |  WE   |   HE  |       |  WE   |   HE  |       |  WE   |   HE  |       |  WE   |   HE  |       |");
    listing.line(
        "------+---------------+-------+---------------+-------+---------------+-------+---------------+-------+");

    const auto plants = model.tables().cataloguePlants();
    for (int position = 0; position < std::ssize(plants); ++position) {
        bool hadNoPlant = true;
        // Loading and calculating come before comparisonLine, which takes its own figures from the
        // model and from the variant's feP.
        data.getAnlageFromKatalog(plants[static_cast<std::size_t>(position)].Variante, hadNoPlant);
        const std::optional<energycalc::VariantResults> results = data.calcEnEVAll();
        // A calculation that failed was shown, and the plant is listed with what the variant holds.
        const bool ownFigures =
            !results || (!results->primaryEnergy.plantsIncomplete && plantsAssessed(*data.Variante()));
        listing.line(comparisonLine(data, plants[static_cast<std::size_t>(position)].Variante, position, ownFigures));
        core::ui().keepAlive();
    }
    listing.write(projectFile(data, fileName));
}

/// Whatever `work` changes in the project is taken back, and the window shows the user's own results again.
void onScratchCopy(CData_t_& data, const std::function<void()>& work) {
    const forms::WaitCursor wait;
    {
        // Declared before the transaction and therefore destroyed after it: the rows are back to
        // their old state before the record positions are restored.
        corelib::KeepPosition positions[]{corelib::KeepPosition(*data.Variante()),
                                          corelib::KeepPosition(*data.Anlage()), corelib::KeepPosition(*data.Strang()),
                                          corelib::KeepPosition(*data.Variante(ZqDbKind_Catalog))};
        const corehub::Transaction scratch(*data.EVCalc().ZqConnection(corelib::ZqDbKind_Project));
        work();
        (void)positions;
    }
    // Must stay outside the block, since it has to calculate from the user's own rows. If `work`
    // throws, the destructors above still run but this line is not reached.
    data.calcEnEVAll();
}

}  // namespace

DeviationRow& DeviationTable::at(int position) {
    // The table starts with 79 rows, and position 79 makes it 80. Growing may move the rows, so a
    // reference got earlier must not be kept across calls. A negative position makes at() throw.
    if (position >= std::ssize(rows_))
        rows_.resize(static_cast<std::size_t>(position) + 1);
    return rows_.at(static_cast<std::size_t>(position));
}

DeviationTable& deviations() {
    static DeviationTable table;
    return table;
}

void WriteCalcListing(CData_t_& data, const QString& fileName) {
    onScratchCopy(data, [&] { listPlants(data, fileName); });
}

void WriteDeltaAll(CData_t_& data) {
    // A single listing adds to the same table, so sums left from earlier runs would otherwise
    // enter the means.
    deviations().clear();
    onScratchCopy(data, [&] {
        constexpr int typedSizes = energycalc::EV_AnUser | energycalc::EV_QTWUser | energycalc::EV_QHUser;
        for (const float demand : sampleDemands) {
            for (const float area : sampleAreas) {
                corelib::IZqRecordset& variant = *data.Variante();
                // The row holds yearly totals, the samples are per m²: 150 m² at a demand of 60
                // give 1875 for hot water and 9000 for heating.
                variant.setValue("fQTW", area * hotWaterPerArea);
                variant.setValue("fQh", area * demand);
                variant.setValue("fAN", area);
                // The flags are added with OR, so the variant's other flags stay set.
                variant.setValue("eFlag", variant.integer("eFlag") | typedSizes);
                variant.update();
                // Each sample gets a file of its own, from "40-100.txt" to "90-300.txt", demand
                // first.
                listPlants(data, QString("%1-%2.txt").arg(demand).arg(area));
            }
        }
    });

    Listing summary;
    summary.line("mittlere absolute Abweichung aller Stichprobendaten");
    summary.line();
    summary.line("Stichprobendaten:");
    summary.line();
    QString areas = "An";
    for (const float area : sampleAreas)
        areas += '\t' + number(area);
    summary.line(areas + '\t');
    QString demands = "qh";
    for (const float demand : sampleDemands)
        demands += '\t' + number(demand);
    summary.line(demands + '\t');
    summary.line();
    summary.line("      |    Abweichung abs     |");
    summary.line("      |  Endenergie   |  ep   |");
    summary.line("Anlage|  [kWh/m²a]    |  [-]  |");
    summary.line("      |  WE   |   HE  |       |");
    summary.line("------+---------------+-------+");
    // 6 demands times 4 areas make 24 samples, so heat deviations that sum to 12 are printed as
    // 0.5.
    constexpr double samples = sampleDemands.size() * sampleAreas.size();
    for (const DeviationRow& row : deviations().rows()) {
        // A row that no plant reached has an empty id and is printed as "0" with zero deviations.
        summary.line(QStringList{row.id.isEmpty() ? "0" : row.id, number(rounded(row.heat / samples, 2)),
                                 number(rounded(row.auxiliary / samples, 2)), number(rounded(row.factor / samples, 2))}
                         .join('\t'));
    }
    summary.write(projectFile(data, "DeltaAll.txt"));
}

std::vector<plant::Carrier> GetETraegerList(const CData_t_& data) {
    struct Use {
        plant::Carrier carrier;
        float energy;
    };
    std::vector<Use> used;
    // Carrier number 0 is never asked for.
    for (int number = 1; number < plant::carrierCount; ++number) {
        const auto carrier = static_cast<plant::Carrier>(number);
        if (const float energy = data.EVCalc4701().ETraeger(carrier); energy > 0)
            used.push_back({carrier, energy});
    }
    // The list was built in ascending order of carrier and a stable sort keeps that order among
    // equals: 500 for carrier 1, 800 for 3 and 500 for 4 give 3, 1, 4.
    std::ranges::stable_sort(used, std::greater{}, &Use::energy);
    std::vector<plant::Carrier> carriers;
    for (const Use& use : used)
        carriers.push_back(use.carrier);
    return carriers;
}

}  // namespace energymod
