/// The tables that the files of all modules have in common.
#pragma once

#include "corehub/database/schema.h"

namespace corehub {

namespace tables {
/// The module's description and where its catalogues are; one record, `ID` 1.
TableDef Beschreibung();
/// The print options, followed by a module's own choices; one record, `ID` 1.
TableDef Optionen(const std::vector<corelib::Field>& moduleColumns = {});
/// The input proposals.
TableDef ZqIntelliSense();
/// The processing status.
TableDef Bearbeitungsstand();
/// The history of changes.
TableDef Bearbeitungsaenderungen();
/// The project's addresses, one per role.
TableDef AdressKartei();
}  // namespace tables

/// A module file: the shared tables but `AdressKartei`, then the module's own.
DatabaseDef moduleDatabase(const std::vector<TableDef>& ownTables, int version = firstVersion,
                           const std::vector<corelib::Field>& optionColumns = {});

/// A project's own file: as a module file, with `AdressKartei`.
DatabaseDef projectDatabase(const std::vector<TableDef>& ownTables = {}, int version = firstVersion);

}  // namespace corehub
