/// The pipe-network catalogue that the program makes at its first start. It appears at its path only when complete.
/// A calculation run reads its rows from it.
#pragma once

#include "corehub/database/schema.h"
#include "pipecalc/catalog/seed.h"
#include "pipecalc/quick/catalogue_tables.h"

namespace pipecalc {

struct RcCalcCatalog;

/// Makes a catalogue of the parts' tables, then seeds them in the order of the parts.
void createCatalogue(const QString& path, const std::vector<CataloguePart>& parts);

/// The catalogue of the pipe networks and the valves, "Katalog_RC.zq3".
void createCatalogue(const QString& path);

/// Every row of the catalogue at `path` that a calculation run works with, in key order: pipe series,
/// insulations, components, fluid states and the catalogue's sizing strategies. Throws when it cannot be opened.
RcCalcCatalog readCatalogue(const QString& path);
/// The same rows from a catalogue already open.
RcCalcCatalog readCatalogue(corehub::CZqConnection& connection);

}  // namespace pipecalc
