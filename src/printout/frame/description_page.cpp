/*
 * Lays out the description page while the report object is being constructed: names and
 * descriptions of project and module first, then the addresses of the people involved. The
 * constructor leases one connection to the module file and one to the project file and reads
 * through recordsets cloned from their tables. Both leases end with the constructor, so all
 * reading has to happen in it.
 */
#include "printout/frame/description_page.h"

#include "applib/globals.h"
#include "corehub/database/container.h"

namespace printout {
namespace {

constexpr int captionLeft = 57;  ///< twips

struct Role {
    const char* key;
    const char* heading;
};

// The key is what the address table is searched for, the heading is what gets printed. The order
// here is the order on the page.
constexpr Role roles[] = {{"Projekt", "Adresse des Projektes"},
                          {"Planer", "Adresse des Planers"},
                          {"Bauherr", "Adresse des Bauherrn"},
                          {"Architekt", "Adresse des Architekten"},
                          {"Bauleiter", "Adresse des Bauleiters"}};

/// A recordset of its own: open pages stand on the shared one.
corelib::RecordsetPtr tableOf(corehub::CZqConnection& connection, const QString& name) {
    return connection.getTable(name)->clone();
}

// If the read fails the text is empty, and the page still shows the caption and its colon.
QString descriptionIn(corehub::CZqConnection& connection) {
    const corelib::RecordsetPtr table = tableOf(connection, "Beschreibung");
    return table->readBlockOf({1}) ? table->text("Beschreibung") : QString();
}

}  // namespace

zqrptDesc_t_::zqrptDesc_t_(const ModuleNames& names) {
    const applib::CZqGlobals globals;
    const corehub::ConnectionLease module(globals.ZqDbContainer(), names.sFullModulPath);
    const corehub::ConnectionLease project(globals.ZqDbContainer(), names.sFullProjModulPath);

    // The page carries no title of its own; the contents name it.
    report::Section& start = addBand(0);
    // The band has height 0 and only carries the page break, which thus falls before the first
    // entries.
    start.newPageBefore = true;
    start.contents = {"Projektbeschreibung"};
    addEntries({{"Projekt", names.sProjName},
                {"Beschr.", descriptionIn(*project)},
                {"Anlage", names.sModulName},
                {"Beschr.", descriptionIn(*module)}});
    // The temporary pointer holds the recordset just until this call returns, so addAddresses must
    // not keep the reference.
    addAddresses(*tableOf(*project, "AdressKartei"));
}

void zqrptDesc_t_::addAddresses(corelib::IZqRecordset& addresses) {
    // "D", "80331" and "Ulm" become "D  /  80331  /  Ulm". An empty part keeps its separators, so
    // the positions stay readable.
    const auto joined = [&](const char* first, const char* second, const char* third) {
        return QStringList{addresses.text(first).trimmed(), addresses.text(second).trimmed(),
                           addresses.text(third).trimmed()}
            .join("  /  ");
    };
    for (const Role& role : roles) {
        // The seek also moves to the record that the lines below read, so it has to precede the
        // test of the name. A role with no record or no name loses its heading too.
        if (!addresses.seek({role.key}) || addresses.text("Name").isEmpty())
            continue;
        addHeading(role.heading);
        addEntries({{"Name", addresses.text("Name")},
                    {"AP", addresses.text("AP")},
                    {"Strasse", addresses.text("Strasse")},
                    {"Land/PLZ/Ort", joined("Land", "Plz", "Ort")},
                    {"Tel/Fax/Handy", joined("Telefon", "Telefax", "Handy")},
                    {"eMail", addresses.text("EMail")}});
    }
}

// Puts all entries into one band, in three columns: caption from 57, colon from 1417, text from
// 1587 to the right edge. The band's height serves as the top of the next row and grows with each,
// so the third row starts two row heights down.
void zqrptDesc_t_::addEntries(std::initializer_list<Entry> entries) {
    using report::rowHeight;
    report::Section& band = addBand(0);
    for (const Entry& entry : entries) {
        band.label({captionLeft, band.height, 1417 - captionLeft, rowHeight}, entry.caption);
        band.label({1417, band.height, 170, rowHeight}, ":");
        band.field({1587, band.height, report::contentWidth - 1587, rowHeight}, entry.text);
        band.height += rowHeight;
    }
}

}  // namespace printout
