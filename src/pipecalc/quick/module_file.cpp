/*
 * Describes the two tables of the quick sizing's own database and creates an empty file from that
 * description. The table definitions flow into the database definition, and the creation call
 * takes only that, so a column added to a table definition reaches every file made from then on.
 */
#include "pipecalc/quick/module_file.h"

#include "corehub/database/shared_tables.h"

namespace pipecalc::quick {

using namespace corehub::columns;

// `TGA` is as wide as the 36-character variant key in `ValveRef::sTGA`, so a whole key fits, open
// levels included.
corehub::TableDef basketTableDef() {
    return {.name = basketTable,
            .keys = {int32("DummyNr"), int32("ZeilenNr")},
            .data = {text("HsKurz", 3),
                     int16("IndexHI"),
                     int16("IndexHII"),
                     text("TGA", 36),
                     int32("AntriebZub"),
                     int32("GehaeuseZub"),
                     int32("DnZub"),
                     int32("MatZubIndex"),
                     int32("MatZub"),
                     single("DN"),
                     single("m"),
                     single("Leistung"),
                     single("tVorlauf"),
                     single("tRuecklauf"),
                     single("pDropEin"),
                     single("kvEin"),
                     single("xpEin"),
                     int32("InputpDropKV"),
                     text("EinstellEin", 20),
                     single("pDrosselDruck"),
                     single("kv"),
                     single("xp"),
                     text("Einstell", 20),
                     single("HKAnteil"),
                     single("pSolldruck"),
                     single("pRest"),
                     text("RaumNr", 10),
                     text("HKNr", 3)},
            .numeric = true};
}

corehub::TableDef projectTableDef() {
    return {.name = projectTable, .keys = {int16("ID")}, .data = {longText("sStartConfig")}};
}

// The call needs its `corehub::` prefix, since the plain name would mean this function itself. The
// column `Flags` takes the bits of `RvPrintFlags`; both options together give 3.
corehub::DatabaseDef moduleDatabase() {
    return corehub::moduleDatabase({basketTableDef(), projectTableDef()}, corehub::firstVersion, {int32("Flags")});
}

void createModuleFile(const QString& path) {
    corehub::createDatabase(path, moduleDatabase());
}

}  // namespace pipecalc::quick
