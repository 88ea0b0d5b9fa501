/*
 * Looks for a reason to refuse a file before it is opened as a database of a given definition. The
 * checks run from the store's own test, through the presence of the template table, to the
 * recorded versions, and the first fault ends the search. An empty string means "no fault" at each
 * stage, which `requireSoundFile` turns into a plain return.
 */
#include "corehub/database/file_check.h"

#include "corehub/database/table_names.h"
#include "corehub/recordset/table_description.h"
#include "platform/core/locale.h"
#include "platform/store/database.h"
#include "platform/store/schema.h"

namespace corehub {
namespace {

/// The version that `definition` gives the table of that stored name; `nullopt` for a table it does not know.
std::optional<int> knownVersion(const DatabaseDef& definition, const QString& stored) {
    // The version table has a row of its own, whose number stands for the database as a whole.
    if (stored == schemaTableOf(versionTable))
        return definition.version;
    for (const TableDef& table : definition.tables)
        if (schemaTableOf(normalTableName(table.name)) == stored)
            return table.version;
    return std::nullopt;
}

QString newerFault(store::Database& database, const DatabaseDef& definition) {
    // Without a version table there is nothing to compare, so the file passes this check.
    if (!store::hasTable(database, versionTable))
        return {};
    for (store::Query row(database, "SELECT Name, Version FROM zqversions"); row.step();) {
        const QString stored = normalTableName(row.text(0));
        const std::optional<int> known = knownVersion(definition, stored);
        // Tables unknown to the definition and versions up to the known one pass: with 100 known,
        // 100 is accepted and 101 refused.
        if (!known || row.integer(1) <= *known)
            continue;
        // Without its last two characters the stored name can be compared with `versionTable` and
        // shown to the user.
        const QString table = stored.chopped(2);
        if (table == versionTable)
            return core::localized("Die Datei wurde von einer neueren Programm-Version gespeichert (Version %1; dieses "
                                   "Programm kennt Version %2).",
                                   "It was saved by a newer version of the program (version %1; this program knows "
                                   "version %2).")
                .arg(row.integer(1))
                .arg(*known);
        return core::localized(
                   "Die Tabelle '%1' der Datei wurde von einer neueren Programm-Version gespeichert (Version %2; "
                   "dieses Programm kennt Version %3).",
                   "Its table '%1' was saved by a newer version of the program (version %2; this program "
                   "knows version %3).")
            .arg(table)
            .arg(row.integer(1))
            .arg(*known);
    }
    return {};
}

}  // namespace

QString fileFault(const QString& path, const DatabaseDef& definition) {
    if (QString fault = store::fileFault(path); !fault.isEmpty())
        return fault;
    try {
        store::Database database(path);
        if (!store::hasTable(database, templateTable))
            return core::localized("Die Datei ist eine Datenbank, aber keine dieses Programms.",
                                   "It is a database, but not one of this program.");
        return newerFault(database, definition);
    } catch (const core::Error& error) {
        // A `core::Error` while opening or querying becomes the fault's text, so callers have one
        // result to test.
        return error.description();
    }
}

void requireSoundFile(const QString& path, const DatabaseDef& definition) {
    if (const QString fault = fileFault(path, definition); !fault.isEmpty())
        throw core::refusedFile(path, fault);
}

}  // namespace corehub
