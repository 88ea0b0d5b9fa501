/*
 * Declares the tables that module and project files share and joins them with a module's own into
 * a `DatabaseDef`. `projectDatabase` builds on `moduleDatabase`, so a change to the shared list
 * reaches both kinds of file. The declarations only describe a layout; `createDatabase` turns them
 * into tables.
 */
#include "corehub/database/shared_tables.h"

namespace corehub {

using namespace columns;

TableDef tables::Beschreibung() {
    return {"Beschreibung", {int32("ID")}, {longText("Beschreibung"), int32("Katalogtyp")}};
}

TableDef tables::Optionen(const std::vector<Field>& moduleColumns) {
    TableDef table{"Optionen",
                   {int16("ID")},
                   {flag("bProjectDescription"), flag("bHeader"), flag("bFooter"), flag("bDate"), flag("bTime"),
                    flag("bActDate"), flag("bActTime"), date("dteDate"), date("dteTime"), flag("bPage"), int16("lPage"),
                    int32("lPageTopMargin"), int32("lPageLeftMargin"), longText("rtxtHeader"),
                    longText("imgLogoNormal"), longText("imgLogoWide"), int32("eHeader")}};
    // A module's columns go behind the 17 shared data columns, so the shared ones keep their
    // positions in every module; the first own column is the 18th.
    table.data.insert(table.data.end(), moduleColumns.begin(), moduleColumns.end());
    return table;
}

TableDef tables::ZqIntelliSense() {
    // The three texts form the key together, so a proposal list belongs to one combination of
    // them.
    return {"ZqIntelliSense",
            {text("ParentName", 60), text("CtrlName", 60), text("FieldColName", 60)},
            {longText("IntelliValues")}};
}

TableDef tables::Bearbeitungsstand() {
    return {"Bearbeitungsstand",
            {int32("ID")},
            {date("Beginn"), date("Abgabe"), int32("Tage"), date("Ende"), text("Bearbeiter", 30)}};
}

TableDef tables::Bearbeitungsaenderungen() {
    return {"Bearbeitungsaenderungen", {int32("ID")}, {date("Datum"), text("Bearbeiter", 30), longText("Bemerkung")}};
}

// The conversion of old projects fills the columns by position.
TableDef tables::AdressKartei() {
    return {"AdressKartei",
            {text("AdressBez", 20)},
            {text("Name", 60), text("Name2", 60), text("Strasse", 60), text("Land", 3), text("Plz", 10),
             text("Ort", 45), text("Telefon", 30), text("Telefax", 30), text("Handy", 30), text("EMail", 100),
             text("AP", 60)}};
}

// `version` applies to the database alone; the shared tables keep `firstVersion`.
DatabaseDef moduleDatabase(const std::vector<TableDef>& ownTables, int version,
                           const std::vector<Field>& optionColumns) {
    DatabaseDef definition{{tables::Beschreibung(), tables::Optionen(optionColumns), tables::ZqIntelliSense(),
                            tables::Bearbeitungsstand(), tables::Bearbeitungsaenderungen()},
                           version};
    // Parents must precede their children, so with the shared tables in front an own table may
    // name one of them as its parent.
    definition.tables.insert(definition.tables.end(), ownTables.begin(), ownTables.end());
    return definition;
}

DatabaseDef projectDatabase(const std::vector<TableDef>& ownTables, int version) {
    // No option columns are passed on, so `Optionen` has just the shared ones here.
    DatabaseDef definition = moduleDatabase(ownTables, version);
    // Comes last, behind the own tables, which therefore cannot have it as their parent.
    definition.tables.push_back(tables::AdressKartei());
    return definition;
}

}  // namespace corehub
