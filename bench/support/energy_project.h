/// A project with an energy file of many facades, opened by its calculation servers.
#pragma once

#include "corehub/database/container.h"
#include "corehub/database/row_table.h"
#include "corelib/project/environment.h"
#include "energycalc/calc.h"
#include "energycalc/data/tables.h"
#include "energycalc/databases.h"
#include "partscalc/calc.h"
#include "partscalc/first_start.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace bench {

class EnergyProject {
public:
    /// The variants are named "0", "1" and so on.
    EnergyProject(int variantCount, int facadeCount) {
        createFiles(folder_.path(), variantCount, facadeCount);
        components_.init(container_, folder_.filePath("Haus_BT.zq3"));
        energy_.init(container_, folder_.filePath(energyFile));
        energy_.initCalc(components_);
        energy_.Variante()->readBlock(0);
    }

    /// The catalogues, the example's components as "Haus_BT.zq3" and the energy file "Haus_EV.zq3" in `folder`.
    /// Each facade has 50 rows, every other one a window.
    static void createFiles(const QString& folder, int variantCount, int facadeCount) {
        corelib::createDefaultEnvironment();
        partscalc::createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_BT.zq3");
        partscalc::createExampleFile(folder + "/Haus_BT.zq3");
        energycalc::createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_EV.zq3");
        corehub::createDatabase(folder + "/" + energyFile, energycalc::moduleDatabase(),
                                [&](corehub::CZqConnection& file) { fill(file, variantCount, facadeCount); });
    }

    static constexpr int rowsPerFacade = 50;

    /// `count` rows of 12 m² for a facade, every other one a deducted window.
    static std::vector<energycalc::EvBauteil_t_> windowsAndWalls(const energycalc::EvFassade_t_& facade,
                                                                 int count = rowsPerFacade) {
        using namespace energycalc;
        std::vector<EvBauteil_t_> rows(count, {.Variante = facade.Variante, .Fassade = facade.Fassade});
        for (int i = 0; i < count; ++i) {
            const bool isWindow = i % 2 == 0;
            EvBauteil_t_& row = rows[i];
            row.Zeile = i + 1;
            row.element = {isWindow ? partscalc::ZQ_GR_FensterTueren : partscalc::ZQ_GR_Aussenwand,
                           isWindow ? "AF1" : "AW1"};
            row.Flags = isWindow ? partscalc::ZQ_ABZUGSFLAECHE : 0;
            row.AnzBT = 1;
            row.A_BT = 12;
            row.HiRichtu = ZQ_HR_Sued;
            row.Neigung = 90;
        }
        return rows;
    }

    energycalc::ZqCalc& energy() { return energy_; }
    /// Gives the current variant another volume, which changes all of its results.
    void editVolume() { energy_.Variante()->setValue("fVolumen", ++volume_); }

    /// The transactions written to the energy file so far; SQLite counts them in the file's header.
    quint32 commits() const {
        constexpr int changeCounterOffset = 24;
        QFile file(folder_.filePath(energyFile));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return qFromBigEndian<quint32>(file.read(changeCounterOffset + 4).constData() + changeCounterOffset);
    }

private:
    static constexpr const char* energyFile = "Haus_EV.zq3";

    static void fill(corehub::CZqConnection& file, int variantCount, int facadeCount) {
        using namespace energycalc;
        using corehub::RowTable;
        RowTable<EvVariante_t_> variants(file);
        RowTable<EvFassade_t_> facades(file);
        RowTable<EvBauteil_t_> components(file);
        for (int v = 0; v < variantCount; ++v) {
            variants.write(
                {.Variante = QString::number(v), .eFlag = EV_Nachtabschaltung, .fCWirk = 50, .fCWirkNacht = 18});
            for (int f = 0; f < facadeCount; ++f) {
                const EvFassade_t_ facade{QString::number(v), QString::number(f)};
                facades.write(facade);
                components.writeLines({facade.Variante, facade.Fassade}, windowsAndWalls(facade));
            }
        }
    }

    QTemporaryDir folder_;
    corehub::CZqDbContainer container_;
    partscalc::ZqCalc components_;
    energycalc::ZqCalc energy_;
    int volume_ = 5000;
};

}  // namespace bench
