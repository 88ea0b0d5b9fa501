/// The example house with its project file, the print driver opened on it, and a run of the reports.
#pragma once

#include "../example_fixture.h"
#include "corehub/database/schema.h"
#include "corehub/database/shared_tables.h"
#include "energymod/reports/driver/print_driver.h"
#include "energymod/reports/driver/report_sequence.h"
#include "printout/frame/report_frame.h"
#include "printout/print_service.h"

namespace energymod {

// The constructor prepares the project file and its addresses before it opens the driver. A
// derived fixture may close the driver and open it again, and the destructor goes by the flag.
class Printing : public ExampleHub {
protected:
    Printing() {
        const QString projectFile = file.sProjectPfad + "/Haus_PR.zq3";
        // A file left by an earlier test is removed, so the database is created anew.
        QFile::remove(projectFile);
        corehub::createDatabase(projectFile, corehub::projectDatabase());
        const corehub::ConnectionLease project(applib::CZqGlobals().ZqDbContainer(), projectFile);
        const corelib::RecordsetPtr addresses = project->getTable("AdressKartei");
        testing_support::put(
            addresses, {"Projekt"},
            {{"Name", "Familie Muster"}, {"Strasse", "Lindenstraße 12"}, {"Plz", "12345"}, {"Ort", "Musterstadt"}});
        testing_support::put(addresses, {"Planer"},
                             {{"Name", "Ingenieurbüro Beispiel"},
                              {"AP", "Dipl.-Ing. A. Muster"},
                              {"Strasse", "Hauptstr. 1"},
                              {"Land", "D"},
                              {"Plz", "12345"},
                              {"Ort", "Berlin"}});
        open();
    }

    ~Printing() override {
        // Free is due only for an open driver; after close it has already been called.
        if (opened)
            print.Free();
    }

    void open() {
        // The driver comes first, because the service is initialised with the driver's option
        // record.
        print.Init(*data);
        opened = true;
        service.Init(print.ZqRsOptionen(), data->EVDB(), "Energieeinsparverordnung");
    }

    void close() {
        print.Free();
        opened = false;
    }

    // Needs an open driver. The values are set one by one and written with a single update.
    void setOptions(const testing_support::NamedValues& values) {
        for (const auto& [column, value] : values)
            print.ZqRsOptionen()->setValue(column, value);
        print.ZqRsOptionen()->update();
    }

    /// Every report, for all variants.
    void chooseEverything() {
        setOptions({{"bAlleVarianten", true},
                    {"bProjektdaten", true},
                    {"bVergleich", true},
                    {"bVariante", true},
                    {"bVarianteGrafik", true},
                    {"bMonatsbilanz", true},
                    {"bTransWaerme", true},
                    {"bFassaden", true},
                    {"bErnergieAusweis", true},
                    {"bAnlage", true},
                    {"bAnlageDetail", true}});
    }

    /// Lays out a whole run and gives the text of its pages.
    QStringList run(const std::map<StepsKL_t_, MakeReport>& parts = sequenceParts()) {
        // Each call builds its own frame, so a second run starts with no pages of the first.
        printout::ReportFrame frame(service);
        addReportSequence(frame, print, parts);
        frame.run();
        QStringList pages;
        for (const report::Page& page : frame.document().pages)
            pages << page.plainText();
        // The frame ends with this call, so its document is kept in the fixture for the contents
        // checks and the export.
        document = frame.document();
        return pages;
    }

    printout::CZqPrint service;
    CEVPrint_t_ print;
    // True from open to close.
    bool opened = false;
    report::Document document;
};

}  // namespace energymod
