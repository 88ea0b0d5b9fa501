/*
 * Fills a temporary components file with identical four-layer walls, then times printing their
 * details to PDF, for 1,000 walls against 100. The walls are written in one transaction, and only
 * afterwards are the data object and the print dialog created on them. All of this happens before
 * the timed loop, so a measured run is one print: collecting the parts, laying them out and
 * exporting the document.
 */
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corelib/project/environment.h"
#include "partscalc/data/climate.h"
#include "partscalc/first_start.h"
#include "partsmod/reports/print_dialog.h"
#include "platform/report/export/export.h"
#include "printout/frame/report_frame.h"
#include "support/ratio.h"

#include <QTemporaryDir>

namespace {

using partsmod::CBTData_t_;
constexpr auto project = corelib::ZqDbKind_Project;

/// A components file with as many outer walls of four layers, and the print dialog set to their details.
class WallProject {
public:
    explicit WallProject(int wallCount) {
        corelib::createDefaultEnvironment();
        partscalc::createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_BT.zq3");
        partscalc::createExampleFile(folder_.filePath("Haus_BT.zq3"));
        calc_.init(container_, folder_.filePath("Haus_BT.zq3"));
        calc_.ZqConnection(project)->transact([&] {
            // The index becomes a three-character base 36 key, so 0 gives "000" and 999 gives
            // "0RR"; keys stay distinct and of equal length up to 46,655.
            for (int i = 0; i < wallCount; ++i)
                addWall(QString::number(i, 36).rightJustified(3, '0').toUpper());
        });
        data_.emplace(calc_);
        dialog_.emplace(*data_, partsmod::ElementState());
        corelib::IZqRecordset& options = *dialog_->BTPrint().ZqRsOptionen();
        for (const char* field : {"bProjectDescription", "bBaustoffe", "bBauteileZusFas"})
            options.setValue(field, false);
        options.update();
    }

    /// Reads, calculates, lays out and writes the PDF file.
    void print() {
        // A new frame for each run keeps the pages of one print out of the next; the PDF path
        // stays the same.
        printout::ReportFrame frame(dialog_->ZqPrint());
        dialog_->addParts(frame);
        frame.run();
        report::exportDocument(frame.document(), report::Format::Pdf, folder_.filePath("Bauteile.pdf"));
    }

private:
    static void write(const corelib::RecordsetPtr& table, const corelib::Values& keys,
                      const std::vector<std::pair<QString, core::Variant>>& values) {
        table->seek(keys);
        for (const auto& [field, value] : values)
            table->setValue(field, value);
        table->update();
    }

    void addWall(const QString& shortName) {
        std::vector<std::pair<QString, core::Variant>> values{
            {"Name", "Wand " + shortName}, {"R_Innen", 0.13}, {"R_Aussen", 0.04}};
        for (const auto& [field, value] : partscalc::standardClimateFields())
            values.emplace_back(field, value);
        write(calc_.Element(project), {1, shortName}, values);
        const std::tuple<int, const char*, double> layers[] = {{1, "Kalkgipsputz", 0.015},
                                                               {4, "Kalksandstein 1800", 0.175},
                                                               {5, "Polystyrol EPS 035", 0.12},
                                                               {1, "Leichtputz", 0.01}};
        const corelib::RecordsetPtr wall = calc_.Wand(project);
        // Incremented before use, so the layers take the keys 1 to 4 in the order of the array,
        // under the wall's own key.
        int line = 0;
        for (const auto& [group, material, thickness] : layers)
            write(wall, {1, shortName, ++line}, {{"BsGruppe", group}, {"BSName", material}, {"Dicke", thickness}});
        wall->updateBlock();
    }

    // Members are destroyed in reverse order: the dialog goes before the data it was built on,
    // then the calculation, the container and last the folder with the file.
    QTemporaryDir folder_;
    corehub::CZqDbContainer container_;
    partscalc::ZqCalc calc_;
    std::optional<CBTData_t_> data_;
    std::optional<partsmod::frmBTAusdruck_t_> dialog_;
};

bench::Body printWalls(int wallCount) {
    return [=](benchmark::State& state) {
        WallProject walls(wallCount);
        for ([[maybe_unused]] auto iteration : state)
            walls.print();
    };
}

// Ten times the walls cost about 10 times as much if printing grows linearly; quadratic growth
// would come near 100.
const bench::Ratio walls("Component details: print 1,000 : 100 walls", 13, printWalls(1000), printWalls(100));

}  // namespace
