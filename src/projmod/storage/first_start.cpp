/*
 * Builds new databases with `corehub::createDatabase`, which takes the path, the table definitions
 * and, for project files, a callback that writes the first records through the new connection. The
 * empty project file and the example share one schema and differ only in what their callbacks
 * write.
 */
#include "projmod/storage/first_start.h"

#include "corehub/database/connection.h"
#include "corehub/database/shared_tables.h"

namespace projmod {
namespace {

// The record is chosen before the value is set, so the text lands under key 1, where
// `GetRsProjectBeschreibung` looks for it.
void describe(corehub::CZqConnection& connection, const QString& text) {
    const corelib::RecordsetPtr description = connection.getTable("Beschreibung");
    description->seek({1});
    description->setValue("Beschreibung", text);
    description->update();
}

}  // namespace

void createCatalogue(const QString& path) {
    using namespace corehub::columns;
    const corehub::TableDef staff{.name = "Bearbeiter", .keys = {text("KurzBez", 3)}, .data = {text("Name", 30)}};
    corehub::createDatabase(path, {{staff, corehub::tables::AdressKartei()}});
}

void createProjectFile(const QString& path) {
    // The empty text is written all the same, so that the description record is dealt with in a
    // new project as in the example.
    corehub::createDatabase(path, corehub::projectDatabase(),
                            [](corehub::CZqConnection& connection) { describe(connection, {}); });
}

void createExampleFile(const QString& path) {
    // The values stand in column order and the first is the key, so blanks in the middle must
    // stay: in the second row the empty tenth value keeps the mail address in eleventh place. A
    // row may end early, as the first does after seven values.
    const std::vector<corelib::Values> addresses{
        {"Projekt", "Einfamilienhaus Muster", "Neubau", "Lindenstraße 12", "D", "12345", "Musterstadt"},
        {"Planer", "Ingenieurbüro Beispiel", "Technische Gebäudeausrüstung", "Am Markt 3", "D", "12345", "Musterstadt",
         "01234 5678-0", "01234 5678-9", "", "planung@example.org", "Dipl.-Ing. Petra Beispiel"},
        {"Bauherr", "Erika und Max Mustermann", "", "Gartenweg 7", "D", "12345", "Musterstadt", "01234 24680", "", "",
         "mustermann@example.org", "Erika Mustermann"},
        {"Architekt", "Architekturbüro Entwurf", "", "Uferstraße 21", "D", "12347", "Musterstadt", "01234 13579", "",
         "", "entwurf@example.org", "Jonas Entwurf"},
        {"Bauleiter", "Musterbau GmbH", "", "Industriering 40", "D", "12349", "Musterstadt", "01234 97531", "", "",
         "bauleitung@example.org", "Karl Polier"},
    };
    corehub::createDatabase(path, corehub::projectDatabase(), [&](corehub::CZqConnection& connection) {
        describe(connection, "Neubau eines frei stehenden Einfamilienhauses in Massivbauweise.\r\n\r\n"
                             "Das Projekt dient zum Ausprobieren; alle Namen und Adressen sind erfunden. Ein "
                             "Doppelklick auf eine Anlage im Projektbaum öffnet sie.");
        const corelib::RecordsetPtr table = connection.getTable("AdressKartei");
        for (const corelib::Values& address : addresses) {
            // Seeks by the row's key before the whole row is set. The five keys differ; a repeated
            // one would seek the same record again.
            table->seek({address.front()});
            table->setTemplate(address);
            table->update();
        }
    });
}

}  // namespace projmod
