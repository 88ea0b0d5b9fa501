/// The whole energy window on the example project's house, with its variants "Standard" and "Effizienz".
#pragma once

#include "energymod/example/example_file.h"
#include "window_fixture.h"

#include <QFile>

namespace energymod {

class ExampleWindow : public EnergyWindow {
protected:
    void SetUp() override {
        QFile::remove(file.path());
        createExampleFile(file.path());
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
