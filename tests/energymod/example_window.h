/// The whole energy window on the example project's house, with its variants "Standard" and "Effizienz".
#pragma once

#include "corehub/database/schema.h"
#include "corehub/database/shared_tables.h"
#include "energymod/example/example_file.h"
#include "window_fixture.h"

#include <QFile>

namespace energymod {

class ExampleWindow : public EnergyWindow {
protected:
    void SetUp() override {
        QFile::remove(file.path());
        createExampleFile(file.path());
        // The project's own file, which every project folder has beside the files of its modules.
        const QString project = file.sProjectPfad + "/" + file.sModulname + "_PR.zq3";
        QFile::remove(project);
        corehub::createDatabase(project, corehub::projectDatabase());
        reopen();
    }

    static CVLIndizes_t_ heating(const QString& variant) { return CVLIndizes_t_(variant, evStrangH, "Strang 1"); }

    /// The strand documents as the file holds them, by variant.
    std::map<QString, QString> strandDocuments() const {
        std::map<QString, QString> documents;
        for (const auto& row : StoredResults(data()).strands)
            documents[row.Variante + ':' + row.Anlage + ':' + row.Strang] = row.XML;
        return documents;
    }
};

}  // namespace energymod
